#pragma once

#include <cstdlib>
#include <memory>

// xcb hands replies, errors and key code lists over as malloc'ed blocks.
struct XcbFree {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbPtr = std::unique_ptr<T, XcbFree>;

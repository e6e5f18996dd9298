#include "export/Libav.h"

#include <dlfcn.h>

#include <QString>
#include <array>
#include <optional>

#include "frame/PeloramaError.h"

namespace {

// The libraries of the versions the program was built against, base library first.
constexpr std::array Libraries{
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
};

// The table, or what is missing.
struct Loaded {
    Libav table;
    QString missing;
};

Loaded load() {
    Loaded loaded;
    std::array<void*, Libraries.size()> handles{};
    for (std::size_t i = 0; i < Libraries.size(); ++i) {
        // Kept for the program's lifetime: the encoders' threads may outlive any one user.
        handles[i] = ::dlopen(Libraries[i], RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            loaded.missing = QString::fromLatin1(Libraries[i]);
            return loaded;
        }
    }
    const auto find = [&](const char* name) -> void* {
        for (void* handle : handles)
            if (void* symbol = ::dlsym(handle, name)) return symbol;
        return nullptr;
    };
#define PELORAMA_LIBAV_LOAD(name)                                         \
    loaded.table.name = reinterpret_cast<decltype(&::name)>(find(#name)); \
    if (!loaded.table.name && loaded.missing.isEmpty()) loaded.missing = QStringLiteral(#name);
    PELORAMA_LIBAV_FUNCTIONS(PELORAMA_LIBAV_LOAD)
#undef PELORAMA_LIBAV_LOAD
    return loaded;
}

}  // namespace

const Libav& Libav::get() {
    static const Loaded loaded = load();
    if (!loaded.missing.isEmpty())
        throw PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"),
                            QStringLiteral("Les bibliothèques FFmpeg ne sont pas installées (%1) : "
                                           "la vidéo ne peut être faite")
                                .arg(loaded.missing));
    return loaded.table;
}

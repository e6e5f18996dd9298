#include "export/EncoderPool.h"

EncoderPool::EncoderPool(int threads)
    : m_threads(threads < 1 ? 1 : threads), m_limit(2 * m_threads) {
    m_pool.setMaxThreadCount(m_threads);
}

EncoderPool::~EncoderPool() {
    // Until every job has returned, including its last touch of the mutex.
    m_pool.waitForDone();
}

void EncoderPool::submit(std::function<void()> job) {
    rethrowFailure();
    if (m_threads <= 1) {
        job();
        return;
    }
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_pending < m_limit || m_failure; });
        if (m_failure) std::rethrow_exception(m_failure);
        ++m_pending;
    }
    m_pool.start([this, job = std::move(job)] {
        std::exception_ptr failure;
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(m_mutex);
        if (failure && !m_failure) m_failure = failure;
        --m_pending;
        m_changed.notify_all();
    });
}

void EncoderPool::finish() {
    waitIdle();
    rethrowFailure();
}

void EncoderPool::waitIdle() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_pending == 0; });
}

void EncoderPool::rethrowFailure() {
    const std::lock_guard lock(m_mutex);
    if (m_failure) std::rethrow_exception(m_failure);
}

#pragma once

#include <QThreadPool>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>

// Runs the export's encoding jobs (PNG and GIF files) on worker threads while the
// interface thread goes on rendering. At most a few jobs wait at any time, so that a big
// tour never holds more than a handful of decoded slides in memory: submit() blocks
// until there is room. The first job that fails stops the export: its error is thrown
// by the next submit() or by finish().
class EncoderPool {
  public:
    // threads <= 1 runs every job at once on the calling thread.
    explicit EncoderPool(int threads);
    // Waits for the jobs still running; their errors are dropped.
    ~EncoderPool();
    EncoderPool(const EncoderPool&) = delete;
    EncoderPool& operator=(const EncoderPool&) = delete;

    void submit(std::function<void()> job);
    // Waits for every job; throws the first failure.
    void finish();

    int threads() const { return m_threads; }

  private:
    void waitIdle();
    void rethrowFailure();

    int m_threads;
    int m_limit;
    QThreadPool m_pool;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_pending = 0;
    std::exception_ptr m_failure;
};

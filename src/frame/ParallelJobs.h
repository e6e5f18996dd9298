#pragma once

#include <QtGlobal>
#include <atomic>
#include <functional>

// The same job for each of `count` items, spread over several threads: how pictures are
// prepared for a tour.
class ParallelJobs {
  public:
    // Told after each job: how many are done out of how many. Called from the worker
    // threads, one call at a time.
    using Progress = std::function<void(int done, int total)>;

    // Runs `job(i)` for every i below `count` on `threads` threads (0: every core) and
    // returns when all are over. Once `stop` is true, jobs not yet begun do nothing and
    // are not told to `progress`; a job may set it itself.
    static void run(qsizetype count, int threads, const std::function<void(qsizetype)>& job,
                    const Progress& progress = {}, const std::atomic<bool>* stop = nullptr);
};

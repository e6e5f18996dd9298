#include "frame/ParallelJobs.h"

#include <QMutex>
#include <QThread>
#include <QThreadPool>

void ParallelJobs::run(qsizetype count, int threads, const std::function<void(qsizetype)>& job,
                       const Progress& progress, const std::atomic<bool>* stop) {
    QMutex progressLock;
    int done = 0;
    QThreadPool pool;
    pool.setMaxThreadCount(threads > 0 ? threads : QThread::idealThreadCount());
    for (qsizetype i = 0; i < count; ++i) {
        pool.start([&, i] {
            if (stop && *stop) return;
            job(i);
            const QMutexLocker locker(&progressLock);
            ++done;
            if (progress) progress(done, int(count));
        });
    }
    pool.waitForDone();
}

/*
 * Post and the workers share one queue under one mutex; the destructor sets closing, wakes every
 * worker and joins them.
 */
#include "tools/stats-server/WorkerPool.h"

#include <algorithm>

namespace stats {

WorkerPool::WorkerPool(int threads)
{
    for (int i = 0; i < std::max(1, threads); ++i)
        this->threads.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(mutex);
        closing = true;
    }
    posted.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

void WorkerPool::Post(std::function<void()> job)
{
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
    }
    posted.notify_one();
}

void WorkerPool::Work()
{
    std::unique_lock lock(mutex);
    for (;;) {
        posted.wait(lock, [this] { return closing || !jobs.empty(); });
        // The wait ended with nothing queued, so closing must be set; queued jobs are drained
        // first.
        if (jobs.empty())
            return;
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        // Unlocked while the job runs, so other workers proceed and the job itself may call Post.
        lock.unlock();
        job();
        lock.lock();
    }
}

} // namespace stats

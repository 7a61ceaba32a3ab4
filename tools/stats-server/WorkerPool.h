#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace stats {

// A fixed number of threads that run posted jobs in the order they came. The server's jobs are whole
// requests only, so a worker never waits on a client.
class WorkerPool {
public:
    explicit WorkerPool(int threads);
    // Lets the jobs under way and those queued run to their end.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Post(std::function<void()> job);

private:
    void Work();

    std::mutex mutex;
    std::condition_variable posted;
    std::deque<std::function<void()>> jobs;
    bool closing = false;
    std::vector<std::thread> threads;
};

} // namespace stats

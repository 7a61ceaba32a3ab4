#pragma once

#include "tools/stats-server/HttpMessage.h"
#include "tools/stats-server/RequestReader.h"
#include "tools/stats-server/ServerOptions.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace stats {

class WorkerPool;

// Accepts and reads every connection on one thread with epoll, holding each to the limits, and hands
// only whole requests to a bounded pool of workers; their answers are written back by the loop. A
// client that trickles its request therefore holds a buffer and a descriptor, never a worker. Beyond
// the connection limit new clients are answered 503 and closed.
class ConnectionLoop {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    using LogSink = std::function<void(const std::string&)>;

    ConnectionLoop(const ServerLimits& limits, size_t maxBodyBytes, Handler handler, LogSink log);
    ~ConnectionLoop();
    ConnectionLoop(const ConnectionLoop&) = delete;
    ConnectionLoop& operator=(const ConnectionLoop&) = delete;

    // Binds and listens (port 0: any free port); false with error set when it cannot.
    bool Listen(const std::string& host, int port, std::string& error);
    [[nodiscard]] int Port() const { return port; }
    [[nodiscard]] size_t MaxConnections() const { return maxConnections; }
    // Connections open now, slow ones included; safe from any thread.
    [[nodiscard]] size_t ConnectionCount() const { return connectionCount; }

    // Serves on the calling thread until Stop; the answers under way are still written.
    void Run();
    // Safe from any thread, before or during Run.
    void Stop();

private:
    using Clock = std::chrono::steady_clock;
    struct Connection;
    struct Finished {
        uint64_t id = 0;
        std::string bytes;
        bool close = false;
    };

    void Accept();
    void PauseAccepting(Clock::time_point now);
    void OnEvent(Connection& connection, uint32_t events);
    void ReadFrom(Connection& connection);
    void AfterRead(Connection& connection, RequestReader::Status status);
    void Dispatch(Connection& connection);
    void Refuse(Connection& connection);
    void TakeFinished();
    void StartWriting(Connection& connection, std::string bytes, bool close);
    void WriteTo(Connection& connection);
    void Drain(Connection& connection);
    void Close(uint64_t id);
    void Watch(Connection& connection, uint32_t events);
    void Due(Clock::time_point when);
    void ExpireDue(Clock::time_point now);
    void BeginStopping();
    [[nodiscard]] bool HasAnswersUnderWay() const;
    [[nodiscard]] int WaitMilliseconds(Clock::time_point now) const;

    ServerLimits limits;
    size_t maxBodyBytes;
    Handler handler;
    LogSink log;
    size_t maxConnections = 0;
    int port = 0;

    int listenFd = -1;
    int epollFd = -1;
    int wakeFd = -1;
    std::unordered_map<uint64_t, std::unique_ptr<Connection>> connections;
    std::atomic<size_t> connectionCount = 0;
    uint64_t nextId = 2;
    size_t inFlight = 0;
    Clock::time_point nextDue = Clock::time_point::max();
    Clock::time_point acceptPausedUntil = Clock::time_point::min();
    bool acceptPaused = false;
    bool refusingLogged = false;

    std::atomic<bool> stopping = false;
    bool stopBegun = false;
    std::mutex finishedMutex;
    std::vector<Finished> finished;
    // Last, so that its workers are gone before anything they use.
    std::unique_ptr<WorkerPool> pool;
};

} // namespace stats

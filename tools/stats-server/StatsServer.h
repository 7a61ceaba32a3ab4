#pragma once

#include "tools/stats-server/HttpMessage.h"
#include "tools/stats-server/ServerOptions.h"
#include "tools/stats-server/StatsStore.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace stats {

class ConnectionLoop;

// Serves the game's reporting protocol: "/api/device" registers a device; "/api/event/gamestart" and
// "/api/event/pass" record a report and answer 403 when the device is not registered. Every report is
// recorded, refused ones too, so that the store shows what the game sent. For the operator, "GET /"
// serves a read-only page of charts drawn from "GET /api/summary?days=N".
class StatsServer {
public:
    // Reports are a few hundred bytes; this is the limit for every body, whatever its type.
    static constexpr size_t kMaxBodyBytes = 8192;
    // The summary's days, today included; a year and a day at most.
    static constexpr int64_t kDefaultSummaryDays = 14;
    static constexpr int64_t kMaxSummaryDays = 366;

    // Opens the database and binds the address; null with error set when either fails.
    [[nodiscard]] static std::unique_ptr<StatsServer> Open(const ServerOptions& options, std::string& error);
    ~StatsServer();
    StatsServer(const StatsServer&) = delete;
    StatsServer& operator=(const StatsServer&) = delete;

    [[nodiscard]] int Port() const { return port; }
    [[nodiscard]] StatsStore& Store() { return *store; }
    // Connections open now, slow ones included.
    [[nodiscard]] size_t ConnectionCount() const;

    // Serves on the calling thread until Stop.
    void Run();
    // Serves on a thread of its own until Stop or destruction.
    void Start();
    // Safe from any thread.
    void Stop();

private:
    StatsServer(std::unique_ptr<StatsStore> store, WallClock clock, std::filesystem::path pageFolder);
    [[nodiscard]] HttpResponse Handle(const HttpRequest& request);
    [[nodiscard]] HttpResponse Register(const HttpRequest& request);
    [[nodiscard]] HttpResponse Report(const HttpRequest& request, bool isPass);
    [[nodiscard]] HttpResponse Summary(const HttpRequest& request);
    [[nodiscard]] std::optional<HttpResponse> PageFile(const HttpRequest& request) const;

    WallClock clock;
    std::filesystem::path pageFolder;
    std::unique_ptr<StatsStore> store;
    // After the store, so that it and its workers are gone before the store is.
    std::unique_ptr<ConnectionLoop> loop;
    std::thread thread;
    int port = 0;
};

} // namespace stats

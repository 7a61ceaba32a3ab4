#include "tools/stats-server/StatsServer.h"

#include "tools/stats-server/ConnectionLoop.h"

#include <charconv>
#include <iostream>
#include <mutex>
#include <optional>

namespace stats {

namespace {

constexpr const char* kTextType = "text/plain";

std::mutex logMutex;

void LogLine(const std::string& line)
{
    std::lock_guard lock(logMutex);
    std::cerr << "stats-server: " << line << '\n';
}

std::optional<int64_t> WholeNumber(const std::string& text)
{
    int64_t value = 0;
    auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (code != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

HttpResponse Answer(int status, const std::string& text)
{
    return { .status = status, .body = text + "\n", .contentType = kTextType };
}

// The form fields a report must carry, or the answer that says which is wrong.
std::optional<EventRecord> ReadReport(const HttpRequest& req, bool isPass, HttpResponse& refusal)
{
    EventRecord event;
    event.kind = isPass ? "pass" : "gamestart";
    event.deviceId = req.ParamValue("device_id");
    if (event.deviceId.empty()) {
        refusal = Answer(400, "missing device_id");
        return std::nullopt;
    }
    auto gameId = WholeNumber(req.ParamValue("game_id"));
    if (!gameId) {
        refusal = Answer(400, "game_id must be a whole number");
        return std::nullopt;
    }
    event.gameId = *gameId;
    if (!req.HasParam("data")) {
        refusal = Answer(400, "missing data");
        return std::nullopt;
    }
    event.data = req.ParamValue("data");
    if (isPass) {
        event.eventCount = WholeNumber(req.ParamValue("event_count"));
        if (!event.eventCount) {
            refusal = Answer(400, "event_count must be a whole number");
            return std::nullopt;
        }
    }
    return event;
}

} // namespace

std::unique_ptr<StatsServer> StatsServer::Open(const ServerOptions& options, std::string& error)
{
    auto store = StatsStore::Open(options.db, error);
    if (!store)
        return nullptr;
    std::unique_ptr<StatsServer> stats(new StatsServer(std::move(store)));
    stats->loop = std::make_unique<ConnectionLoop>(
        options.limits, kMaxBodyBytes,
        [server = stats.get()](const HttpRequest& request) { return server->Handle(request); }, LogLine);
    if (!stats->loop->Listen(options.host, options.port, error))
        return nullptr;
    stats->port = stats->loop->Port();
    return stats;
}

StatsServer::StatsServer(std::unique_ptr<StatsStore> store)
    : store(std::move(store))
{
}

StatsServer::~StatsServer()
{
    Stop();
    loop.reset();
}

size_t StatsServer::ConnectionCount() const
{
    return loop->ConnectionCount();
}

HttpResponse StatsServer::Handle(const HttpRequest& request)
{
    HttpResponse response { .status = 404, .body = {}, .contentType = {} };
    if (request.method == "POST" && request.path == "/api/device")
        response = Register(request);
    else if (request.method == "POST" && request.path == "/api/event/gamestart")
        response = Report(request, false);
    else if (request.method == "POST" && request.path == "/api/event/pass")
        response = Report(request, true);
    std::string device = request.ParamValue("device_id");
    LogLine(Shown(request.remoteAddr) + " " + Shown(request.method) + " " + Shown(request.path)
        + (device.empty() ? "" : " device=" + Shown(device)) + " -> " + std::to_string(response.status));
    return response;
}

HttpResponse StatsServer::Register(const HttpRequest& request)
{
    std::string device = request.ParamValue("device_id");
    if (device.empty())
        return Answer(400, "missing device_id");
    if (!store->Register(device))
        return Answer(500, "the device could not be stored");
    return Answer(200, "registered");
}

HttpResponse StatsServer::Report(const HttpRequest& request, bool isPass)
{
    HttpResponse refusal;
    auto event = ReadReport(request, isPass, refusal);
    if (!event)
        return refusal;
    event->accepted = store->IsRegistered(event->deviceId);
    // Returns once the report is on disk, in a commit shared with the reports that came meanwhile.
    if (!store->Record(*event))
        return Answer(500, "the report could not be stored");
    if (!event->accepted)
        return Answer(403, "device not registered");
    return Answer(200, "ok");
}

void StatsServer::Run()
{
    LogLine("listening on port " + std::to_string(port) + ", at most "
        + std::to_string(loop->MaxConnections()) + " connections");
    loop->Run();
}

void StatsServer::Start()
{
    if (!thread.joinable())
        thread = std::thread([this] { loop->Run(); });
}

void StatsServer::Stop()
{
    if (loop)
        loop->Stop();
    if (thread.joinable())
        thread.join();
}

} // namespace stats

#include "tools/stats-server/StatsServer.h"

#include "tools/stats-server/GuardedHttpServer.h"

#include <httplib.h>

#include <charconv>
#include <iostream>
#include <mutex>
#include <optional>
#include <sys/socket.h>

namespace stats {

namespace {

constexpr const char* kTextType = "text/plain";
static_assert(StatsServer::kMaxBodyBytes == CPPHTTPLIB_FORM_URL_ENCODED_PAYLOAD_MAX_LENGTH);

std::mutex logMutex;

void LogLine(const std::string& line)
{
    std::lock_guard lock(logMutex);
    std::cerr << "stats-server: " << line << '\n';
}

// A field from a client as one log line may show it: anything but printable ASCII escaped, so that no
// value can end the line or steer the terminal, and long values cut short.
std::string Shown(const std::string& text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    static constexpr size_t kMaxShown = 256;
    std::string shown;
    for (size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\')
            shown += "\\\\";
        else if (c == '\n')
            shown += "\\n";
        else if (c >= 0x20 && c < 0x7F)
            shown += static_cast<char>(c);
        else
            shown += { '\\', 'x', kHex[c >> 4], kHex[c & 0xF] };
    }
    if (text.size() > kMaxShown)
        shown += "... (" + std::to_string(text.size()) + " bytes)";
    return shown;
}

std::optional<int64_t> WholeNumber(const std::string& text)
{
    int64_t value = 0;
    auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (code != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

void Answer(httplib::Response& res, int status, const std::string& text)
{
    res.status = status;
    res.set_content(text + "\n", kTextType);
}

// The form fields a report must carry; an empty optional means the request was answered already.
std::optional<EventRecord> ReadReport(const httplib::Request& req, httplib::Response& res, bool isPass)
{
    EventRecord event;
    event.kind = isPass ? "pass" : "gamestart";
    event.deviceId = req.get_param_value("device_id");
    if (event.deviceId.empty()) {
        Answer(res, 400, "missing device_id");
        return std::nullopt;
    }
    auto gameId = WholeNumber(req.get_param_value("game_id"));
    if (!gameId) {
        Answer(res, 400, "game_id must be a whole number");
        return std::nullopt;
    }
    event.gameId = *gameId;
    if (!req.has_param("data")) {
        Answer(res, 400, "missing data");
        return std::nullopt;
    }
    event.data = req.get_param_value("data");
    if (isPass) {
        event.eventCount = WholeNumber(req.get_param_value("event_count"));
        if (!event.eventCount) {
            Answer(res, 400, "event_count must be a whole number");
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
    auto server = std::make_unique<GuardedHttpServer>(options.limits, LogLine);
    std::unique_ptr<StatsServer> stats(new StatsServer(std::move(store), std::move(server)));
    stats->Route();
    if (options.port == 0) {
        stats->port = stats->server->bind_to_any_port(options.host);
    } else if (stats->server->bind_to_port(options.host, options.port)) {
        stats->port = options.port;
    }
    if (stats->port <= 0) {
        error = "cannot listen on " + options.host + ":" + std::to_string(options.port)
            + " (is the address valid and the port free?)";
        return nullptr;
    }
    if (!stats->server->ApplyListenBacklog())
        LogLine("the listen queue could not be deepened; bursts of connections may be refused");
    return stats;
}

StatsServer::StatsServer(std::unique_ptr<StatsStore> store, std::unique_ptr<GuardedHttpServer> server)
    : store(std::move(store))
    , server(std::move(server))
{
}

StatsServer::~StatsServer()
{
    Stop();
}

void StatsServer::Route()
{
    // httplib's default lets a second server bind the same port and quietly take half the reports;
    // only a restart's lingering connections should be tolerated.
    server->set_socket_options([](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Replies are a single small write; without this, delayed acknowledgements add 40 ms to each.
    server->set_tcp_nodelay(true);
    server->set_payload_max_length(kMaxBodyBytes);
    // Load generators and the game reuse connections; the idle time is one of the server's limits.
    server->set_keep_alive_max_count(10000);

    server->Post("/api/device", [this](const httplib::Request& req, httplib::Response& res) {
        std::string device = req.get_param_value("device_id");
        if (device.empty())
            return Answer(res, 400, "missing device_id");
        if (!store->Register(device))
            return Answer(res, 500, "the device could not be stored");
        Answer(res, 200, "registered");
    });
    for (bool isPass : { false, true }) {
        const char* path = isPass ? "/api/event/pass" : "/api/event/gamestart";
        server->Post(path, [this, isPass](const httplib::Request& req, httplib::Response& res) {
            auto event = ReadReport(req, res, isPass);
            if (!event)
                return;
            event->accepted = store->IsRegistered(event->deviceId);
            if (!store->Record(*event))
                return Answer(res, 500, "the report could not be stored");
            if (!event->accepted)
                return Answer(res, 403, "device not registered");
            Answer(res, 200, "ok");
        });
    }
    server->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::string device = req.get_param_value("device_id");
        LogLine(Shown(req.remote_addr) + " " + Shown(req.method) + " " + Shown(req.path)
            + (device.empty() ? "" : " device=" + Shown(device)) + " -> " + std::to_string(res.status));
    });
}

void StatsServer::Run()
{
    LogLine("listening on port " + std::to_string(port));
    server->listen_after_bind();
}

void StatsServer::Start()
{
    if (thread.joinable())
        return;
    thread = std::thread([this] { server->listen_after_bind(); });
    while (!server->is_running() && thread.joinable())
        std::this_thread::yield();
}

void StatsServer::Stop()
{
    server->stop();
    if (thread.joinable())
        thread.join();
}

} // namespace stats

/*
 * Answers the reporting protocol and the operator's page over HTTP. Open builds the store first,
 * then the server, then the connection loop, which passes each request to Handle; Handle picks the
 * method by verb and path and logs the outcome. Registrations and reports are checked here before
 * they reach the store, so the store sees only well-formed text and numbers. The summary turns the
 * store's sparse bucket counts into a full series of days and minutes. Run serves on the caller's
 * thread and Start on one of its own; Stop ends either.
 */
#include "tools/stats-server/StatsServer.h"

#include "tools/stats-server/ConnectionLoop.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

namespace stats {

namespace {

constexpr const char* kTextType = "text/plain";

// Keeps lines whole when several threads log at once.
std::mutex logMutex;

void LogLine(const std::string& line)
{
    std::lock_guard lock(logMutex);
    std::cerr << "stats-server: " << line << '\n';
}

// The whole text must be a decimal number that fits 64 bits: "-5" passes, while "+5", " 5", "5x"
// and an overflowing value give nothing.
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

// Well-formed UTF-8 without NUL: what every store keeps as text unchanged. Anything else is refused
// before it reaches a store, where it would fail the commit of every report that shares it.
bool IsText(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == 0)
            return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte sets the length: 0xE2 starts a three-byte character. Continuation bytes
        // (0x80 to 0xBF), 0xC0, 0xC1 and bytes above 0xF4 cannot lead, and get 0.
        size_t length = c >= 0xC2 && c <= 0xDF ? 2
            : c >= 0xE0 && c <= 0xEF           ? 3
            : c >= 0xF0 && c <= 0xF4           ? 4
                                               : 0;
        // A character cut off by the end of the text is refused here, before its later bytes are
        // read.
        if (length == 0 || i + length > text.size())
            return false;
        auto second = static_cast<unsigned char>(text[i + 1]);
        // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
        unsigned char low = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
        unsigned char high = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
        if (second < low || second > high)
            return false;
        for (size_t k = 2; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

// Rounds down for a positive divisor, where plain division rounds towards zero: -1 / 86400 is 0
// with remainder -1, so the result is -1, the day before 1970 began.
int64_t FloorDivide(int64_t value, int64_t by)
{
    return value / by - (value % by < 0 ? 1 : 0);
}

// Takes days since 1970-01-01 in UTC: 0 gives "1970-01-01" and 19723 gives "2024-01-01".
std::string DateOf(int64_t day)
{
    std::chrono::year_month_day date { std::chrono::sys_days { std::chrono::days { day } } };
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

int64_t SystemSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Finds the folder next to the executable, whatever the working directory is. If the link cannot
// be read, "page" is taken relative to the working directory.
std::filesystem::path PageBesideProgram()
{
    std::error_code failed;
    auto program = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::filesystem::path("page") : program.parent_path() / "page";
}

// The page's files by the only paths that serve them; no part of a request ever names a file.
struct PageEntry {
    const char* path;
    const char* file;
    const char* type;
};
constexpr PageEntry kPageFiles[] = {
    { "/", "index.html", "text/html; charset=utf-8" },
    { "/page.js", "page.js", "text/javascript; charset=utf-8" },
    { "/page.css", "page.css", "text/css; charset=utf-8" },
    { "/favicon.svg", "favicon.svg", "image/svg+xml" },
    { "/uPlot.iife.min.js", "uPlot.iife.min.js", "text/javascript; charset=utf-8" },
    { "/uPlot.min.css", "uPlot.min.css", "text/css; charset=utf-8" },
};

// The page runs only its own files and asks only this server.
const Fields kPageHeaders {
    { "Content-Security-Policy",
        "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; img-src 'self'; "
        "frame-ancestors 'none'; base-uri 'none'; form-action 'none'" },
    { "X-Content-Type-Options", "nosniff" },
    { "Cache-Control", "no-store" },
    { "Referrer-Policy", "no-referrer" },
};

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
    if (!IsText(event.deviceId)) {
        refusal = Answer(400, "device_id must be UTF-8 text");
        return std::nullopt;
    }
    auto gameId = WholeNumber(req.ParamValue("game_id"));
    if (!gameId) {
        refusal = Answer(400, "game_id must be a whole number");
        return std::nullopt;
    }
    event.gameId = *gameId;
    // Only the presence of data is required; unlike device_id, an empty value is not refused.
    if (!req.HasParam("data")) {
        refusal = Answer(400, "missing data");
        return std::nullopt;
    }
    event.data = req.ParamValue("data");
    if (!IsText(event.data)) {
        refusal = Answer(400, "data must be UTF-8 text");
        return std::nullopt;
    }
    // A game start leaves eventCount without a value, which the SQLite store writes as NULL.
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
    // The store stamps records with the same clock that Summary reads, so that both agree on which
    // bucket is the current one.
    WallClock clock = options.clock ? options.clock : SystemSeconds;
    auto store
        = StatsStore::Open(options.db, { .clock = clock, .retryFor = options.limits.storeRetryFor }, error);
    if (!store)
        return nullptr;
    std::unique_ptr<StatsServer> stats(new StatsServer(
        std::move(store), clock, options.pageFolder.empty() ? PageBesideProgram() : options.pageFolder));
    // The handler keeps a bare pointer to the server. It stays valid because the server cannot be
    // copied and its destructor removes the loop before the other members go.
    stats->loop = std::make_unique<ConnectionLoop>(
        options.limits, kMaxBodyBytes,
        [server = stats.get()](const HttpRequest& request) { return server->Handle(request); }, LogLine);
    if (!stats->loop->Listen(options.host, options.port, error))
        return nullptr;
    stats->port = stats->loop->Port();
    return stats;
}

StatsServer::StatsServer(std::unique_ptr<StatsStore> store, WallClock clock, std::filesystem::path pageFolder)
    : clock(std::move(clock))
    , pageFolder(std::move(pageFolder))
    , store(std::move(store))
{
}

// Stop joins the thread that may still be inside loop->Run(), so the loop can then be destroyed.
// Its handler uses the store, which is why the loop goes first.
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
    // This 404 stands for any method and path not matched below, including a GET for which
    // PageFile has no entry.
    HttpResponse response { .status = 404, .body = {}, .contentType = {} };
    if (request.method == "POST" && request.path == "/api/device")
        response = Register(request);
    else if (request.method == "POST" && request.path == "/api/event/gamestart")
        response = Report(request, false);
    else if (request.method == "POST" && request.path == "/api/event/pass")
        response = Report(request, true);
    else if (request.method == "GET" && request.path == "/api/summary")
        response = Summary(request);
    else if (request.method == "GET")
        response = PageFile(request).value_or(response);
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
    if (!IsText(device))
        return Answer(400, "device_id must be UTF-8 text");
    // Registering a known device succeeds as well, so a game that repeats the call gets 200 again.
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
    auto registered = store->FindDevice(event->deviceId);
    // A store that cannot be asked is a failure, never a refusal the game would take as final.
    if (!registered)
        return Answer(500, "the report could not be stored");
    // Set before Record, because the refused report is stored too and carries this flag.
    event->accepted = *registered;
    // Returns once the report is on disk, in a commit shared with the reports that came meanwhile.
    if (!store->Record(*event))
        return Answer(500, "the report could not be stored");
    // The 403 is sent only after the refused report is stored; if storing fails, the answer is 500
    // instead.
    if (!event->accepted)
        return Answer(403, "device not registered");
    return Answer(200, "ok");
}

HttpResponse StatsServer::Summary(const HttpRequest& request)
{
    int64_t days = kDefaultSummaryDays;
    if (request.HasParam("days")) {
        auto asked = WholeNumber(request.ParamValue("days"));
        if (!asked || *asked < 1 || *asked > kMaxSummaryDays)
            return Answer(400, "days must be a whole number from 1 to " + std::to_string(kMaxSummaryDays));
        days = *asked;
    }
    constexpr int64_t kDay = 86400;
    constexpr int64_t kMinute = 60;
    constexpr int64_t kHourMinutes = 60;
    const int64_t now = clock();
    // The current day is the last of the series. With now = 1000000000 and days = 2, today is day
    // 11574 and firstDay is 11573. The query starts at 11573 * 86400 = 999907200, a day boundary,
    // so the first bucket is a whole day.
    const int64_t firstDay = FloorDivide(now, kDay) - days + 1;
    // The same for minutes: the current minute is 16666666, so the hour starts at 16666607 and
    // covers 60 buckets, the last one still filling.
    const int64_t firstMinute = FloorDivide(now, kMinute) - kHourMinutes + 1;
    auto perDay = store->CountSince(kDay, firstDay * kDay);
    auto perMinute = store->CountSince(kMinute, firstMinute * kMinute);
    if (!perDay || !perMinute)
        return Answer(500, "the statistics could not be read");

    struct Counts {
        int64_t registrations = 0;
        int64_t gameStarts = 0;
        int64_t passes = 0;
    };
    // Merges the rows of one bucket, which come in no promised order, one for each kind. A kind
    // other than "device" and "gamestart" is added to passes.
    auto gather = [](const std::vector<BucketCount>& counts) {
        std::map<int64_t, Counts> buckets;
        for (const BucketCount& count : counts) {
            Counts& bucket = buckets[count.bucket];
            (count.kind == "device"             ? bucket.registrations
                    : count.kind == "gamestart" ? bucket.gameStarts
                                                : bucket.passes)
                += count.count;
        }
        return buckets;
    };
    auto fill = [](nlohmann::json& entry, const Counts& counts) {
        entry["registrations"] = counts.registrations;
        entry["gameStarts"] = counts.gameStarts;
        entry["passes"] = counts.passes;
    };
    auto byDay = gather(*perDay);
    auto byMinute = gather(*perMinute);
    nlohmann::json summary { { "now", now }, { "days", nlohmann::json::array() },
        { "lastHour", nlohmann::json::array() } };
    // The store returns no row for an empty day; byDay[day] then creates zero counts, so the page
    // gets an entry for each day. A record made after now was read may fall in a later bucket,
    // which is not visited.
    for (int64_t day = firstDay; day < firstDay + days; ++day) {
        nlohmann::json entry { { "date", DateOf(day) } };
        fill(entry, byDay[day]);
        summary["days"].push_back(std::move(entry));
    }
    for (int64_t minute = firstMinute; minute < firstMinute + kHourMinutes; ++minute) {
        // Sent as the minute's start in seconds, so 16666607 becomes 999996420.
        nlohmann::json entry { { "minute", minute * kMinute } };
        fill(entry, byMinute[minute]);
        summary["lastHour"].push_back(std::move(entry));
    }
    return { .status = 200,
        .body = summary.dump() + "\n",
        .contentType = "application/json",
        .headers = { { "Cache-Control", "no-store" }, { "X-Content-Type-Options", "nosniff" } } };
}

// Gives nothing for a path outside the table, but a 404 with an explanation for a listed file that
// cannot be opened. Files are read anew on each request, so a replaced file is served without a
// restart.
std::optional<HttpResponse> StatsServer::PageFile(const HttpRequest& request) const
{
    for (const PageEntry& entry : kPageFiles) {
        if (request.path != entry.path)
            continue;
        std::ifstream file(pageFolder / entry.file, std::ios::binary);
        if (!file)
            return Answer(404, "the operator's page is not installed beside the server");
        std::ostringstream text;
        text << file.rdbuf();
        return HttpResponse {
            .status = 200, .body = text.str(), .contentType = entry.type, .headers = kPageHeaders
        };
    }
    return std::nullopt;
}

void StatsServer::Run()
{
    LogLine("keeping the records in " + store->Describe());
    LogLine("listening on port " + std::to_string(port) + ", at most "
        + std::to_string(loop->MaxConnections()) + " connections");
    loop->Run();
}

void StatsServer::Start()
{
    // A second Start while the thread is still held does nothing; assigning over a joinable thread
    // would end the program.
    if (!thread.joinable())
        thread = std::thread([this] { loop->Run(); });
}

void StatsServer::Stop()
{
    // The loop is told to stop before the join, since the thread ends only when loop->Run()
    // returns.
    if (loop)
        loop->Stop();
    if (thread.joinable())
        thread.join();
}

} // namespace stats

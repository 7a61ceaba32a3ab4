/*
 * Connects the game to the desktop: it opens addresses in an external program, keeps the
 * clipboard, and works out a device id that stays the same between runs where it can. OpenURL
 * checks and records an address and, outside headless runs, forks an opener whose exit is
 * collected by a later Tick. Failure callbacks and advertising id answers are queued and delivered
 * from Tick, so a caller is not re-entered from its own request. The device id is worked out on
 * first use, from the machine id and user name or else from a random id kept in the data folder.
 */
#include "engine/app/Application.h"

#include "engine/app/Sha1.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <random>
#include <sstream>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

// Entries must be in lower case, because IsAllowedUrl lowers the scheme before it compares.
constexpr std::array<std::string_view, 4> kAllowedSchemes { "mailto", "http", "https", "market" };
constexpr std::string_view kIdentifierFile = "device-id";
constexpr size_t kIdentifierLength = 40;

// Gives for example "Desktop Linux x86_64", or plain "Desktop" when uname fails.
std::string ReadDeviceModel()
{
    utsname name {};
    if (uname(&name) != 0)
        return "Desktop";
    return std::string("Desktop ") + name.sysname + " " + name.machine;
}

std::string AccountName()
{
    // getpwuid_r puts the strings that entry points to in this buffer, so the name is copied into
    // the returned string before the buffer goes away. Without a passwd entry the numeric user id
    // stands in for the name.
    std::array<char, 4096> buffer {};
    passwd entry {};
    passwd* found = nullptr;
    uid_t uid = geteuid();
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    return std::to_string(uid);
}

std::string Trimmed(std::string text)
{
    auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    // base() of the reverse iterator is the position just after the last non-space character, so
    // this cuts the tail only. Text made of spaces alone becomes empty here, and the second erase
    // then has nothing to do.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), isSpace).base(), text.end());
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), isSpace));
    return text;
}

// A file that cannot be opened gives the same empty string as an empty file;
// DeviceUniqueIdentifier takes both to mean that there is no machine id.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsIdentifier(std::string_view text)
{
    return text.size() == kIdentifierLength && std::all_of(text.begin(), text.end(), [](char c) {
        // The cast matters: isxdigit is undefined for negative values, which a plain char can hold
        // when the file contains other bytes.
        return std::isxdigit(static_cast<unsigned char>(c));
    });
}

std::string RandomIdentifier()
{
    // A fresh device needs an id no other device has, so this draws from the system's entropy
    // rather than the game's seeded generator.
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    while (id.size() < kIdentifierLength) {
        // Each draw supplies eight hex digits, four bits at a time from the low end, so 40 digits
        // take five draws.
        uint32_t bits = device();
        for (int i = 0; i < 8 && id.size() < kIdentifierLength; ++i, bits >>= 4)
            id += kHex[bits & 0xF];
    }
    return id;
}

// Reads a file of the data folder without following a link; nullopt with error when it is refused.
std::optional<std::string> ReadOwnFile(const std::filesystem::path& path, std::string& error)
{
    int fd = DataFolder::Open(path, O_RDONLY, error);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    // The id is 40 characters; anything much longer is not one and is not read further.
    while (text.size() < 4096 && (got = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(got));
    ::close(fd);
    // A read error ends the loop just as the end of the file does; the caller's IsIdentifier check
    // then rejects whatever is too short.
    return text;
}

// Writes a temporary file beside path and renames it over path, so a crash leaves the old id or
// the new one, never half of one.
bool WriteFileReplacing(const std::filesystem::path& path, const std::string& text, std::string& error)
{
    if (!DataFolder::Prepare(path.parent_path(), error))
        return false;
    auto temporary = path;
    temporary += ".tmp";
    int fd = DataFolder::Open(temporary, O_WRONLY | O_CREAT | O_TRUNC, error);
    if (fd < 0)
        return false;
    // A short write counts as a failure. The fsync comes before the rename so that the new name
    // does not take effect ahead of the data it points to.
    bool written
        = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = fmt::format("{} cannot be written ({})", path.string(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::string Lowered(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

Application::Application()
    : Application(Settings {})
{
}

Application::Application(Settings settings)
    : settings(std::move(settings))
    , deviceModel(ReadDeviceModel())
{
}

Application::~Application()
{
    // The game that asked is gone by now: nobody is left to tell of a failure.
    ReapOpeners(Report::Nothing);
}

void Application::Tick(FramePhase phase)
{
    // Everything queued is handled in the input phase alone; the other phases of a frame do
    // nothing here.
    if (phase != FramePhase::Input)
        return;
    ReapOpeners(Report::Failures);
    AnswerAdvertisingIdRequests();
}

bool Application::IsAllowedUrl(std::string_view url)
{
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return false;
    // Control characters have no place in an address and could split it for the opener.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
        return false;
    std::string scheme = Lowered(url.substr(0, colon));
    return std::find(kAllowedSchemes.begin(), kAllowedSchemes.end(), scheme) != kAllowedSchemes.end();
}

bool Application::OpenURL(std::string_view url)
{
    return OpenURL(url, {});
}

bool Application::OpenURL(std::string_view url, OpenFailed onFailed)
{
    if (!IsAllowedUrl(url)) {
        size_t colon = url.find(':');
        // Logs the scheme rather than the whole address, cut to 32 characters because the text
        // before the colon can be of any length.
        Log::Warn("Refused to open an address with the scheme \"{}\"",
            colon == std::string_view::npos ? std::string_view("(none)")
                                            : url.substr(0, std::min<size_t>(colon, 32)));
        return false;
    }
    // Recorded before the launch, so OpenedUrls also lists addresses whose opener fails later. In
    // headless runs onFailed is dropped, as nothing is started that could fail.
    openedUrls.emplace_back(url);
    if (!settings.headless)
        Launch(openedUrls.back(), std::move(onFailed));
    return true;
}

void Application::Launch(const std::string& url, OpenFailed onFailed)
{
    // The address goes to the opener as a single argument, with no shell to reinterpret it.
    std::string program = settings.urlOpener;
    std::array<char*, 3> argv { program.data(), const_cast<char*>(url.c_str()), nullptr };
    pid_t pid = fork();
    if (pid < 0) {
        Log::Error("Could not open the address: {}", std::strerror(errno));
        // Told on the next frame, as an opener's failure would be, so the caller is not re-entered.
        if (onFailed)
            failedOpens.push_back(std::move(onFailed));
        return;
    }
    if (pid == 0) {
        // The opener's input and output go to /dev/null, so it neither reads the game's terminal
        // nor writes to it.
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execvp(argv[0], argv.data());
        // Reached only when execvp fails. The status 127 is seen by ReapOpeners as a failed run,
        // and _exit skips the exit handlers and stream buffers copied from the game by the fork.
        _exit(127);
    }
    openers.push_back({ pid, std::move(onFailed) });
}

void Application::ReapOpeners(Report report)
{
    // Starts with the launches whose fork failed, so they are reported together with the openers
    // that ended badly.
    std::vector<OpenFailed> failed = std::move(failedOpens);
    failedOpens.clear();
    std::erase_if(openers, [&failed](Opener& opener) {
        int status = 0;
        // WNOHANG keeps the frame from waiting: 0 means the opener is still running and stays
        // listed. Exit status 3 or death by a signal queues onFailed, status 0 drops the entry
        // quietly, and so does an error from waitpid.
        pid_t result = waitpid(opener.pid, &status, WNOHANG);
        if (result == 0)
            return false;
        bool exitedBadly = result == opener.pid && WIFEXITED(status) && WEXITSTATUS(status) != 0;
        if (exitedBadly)
            Log::Warn("The address opener ended with status {}", WEXITSTATUS(status));
        bool failedRun = exitedBadly || (result == opener.pid && WIFSIGNALED(status));
        if (failedRun && opener.onFailed)
            failed.push_back(std::move(opener.onFailed));
        return true;
    });
    if (report == Report::Nothing)
        return;
    // Run last, on a list of their own: a callback may well open another address.
    for (OpenFailed& onFailed : failed)
        onFailed();
}

std::string Application::Clipboard() const
{
    return clipboardGetter ? clipboardGetter() : clipboard;
}

void Application::SetClipboard(std::string text)
{
    if (clipboardSetter)
        clipboardSetter(text);
    else
        clipboard = std::move(text);
}

// Getter and setter are tested separately, so pass both or neither; with only one, reads and
// writes would go to different clipboards. Text sent to a backend is not kept in the in-memory
// clipboard.
void Application::SetClipboardBackend(ClipboardGetter getter, ClipboardSetter setter)
{
    clipboardGetter = std::move(getter);
    clipboardSetter = std::move(setter);
}

void Application::SetScreenSize(int width, int height)
{
    settings.screenWidth = width;
    settings.screenHeight = height;
}

const std::string& Application::DeviceUniqueIdentifier()
{
    // Kept for the rest of the run, so the id stays the same even when a random one could not be
    // stored.
    if (!uniqueIdentifier.empty())
        return uniqueIdentifier;
    std::string machineId = Trimmed(ReadFile(settings.machineIdFile));
    if (!machineId.empty()) {
        std::string user = settings.userName.empty() ? AccountName() : settings.userName;
        // The line break keeps the two parts apart: without it "ab" with "c" and "a" with "bc"
        // would hash alike. Changing this text or its trimming changes the id of existing
        // installations.
        uniqueIdentifier = Sha1Hex(machineId + "\n" + user);
    } else {
        uniqueIdentifier = StoredRandomIdentifier();
    }
    return uniqueIdentifier;
}

std::string Application::StoredRandomIdentifier() const
{
    if (settings.dataFolder.empty()) {
        Log::Warn("No data folder to keep the device id in; it will change on the next run");
        return RandomIdentifier();
    }
    auto path = settings.dataFolder / kIdentifierFile;
    std::error_code ec;
    std::string error;
    if (DataFolder::IsLink(path)) {
        Log::Error("{} is a symbolic link, which the game does not follow; the device id will change on the "
                   "next run until it is removed",
            path.string());
        return RandomIdentifier();
    }
    // An unreadable or malformed file is not fatal: both cases fall through to the code below,
    // which makes a new id and replaces the file.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        if (auto stored = ReadOwnFile(path, error)) {
            std::string id = Trimmed(*stored);
            if (IsIdentifier(id))
                return id;
            Log::Warn("The stored device id in {} is unreadable; making a new one", path.string());
        } else {
            Log::Warn("The stored device id cannot be read: {}; making a new one", error);
        }
    }
    std::string id = RandomIdentifier();
    if (!WriteFileReplacing(path, id + "\n", error))
        Log::Error("Could not store the device id: {}; it will change on the next run", error);
    return id;
}

void Application::RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback)
{
    if (!callback)
        return;
    // The frame is stored so that the answer comes strictly later: a request made in frame 12 is
    // answered in frame 13 at the earliest, even if this frame's Tick is still to come.
    int64_t frame = Engine::Exists() ? Engine::Current().frameCount : 0;
    advertisingIdRequests.push_back({ std::move(callback), frame });
}

void Application::AnswerAdvertisingIdRequests()
{
    if (advertisingIdRequests.empty())
        return;
    int64_t frame = Engine::Current().frameCount;
    // Due requests are moved to a list of their own before any callback runs, since a callback
    // that asks again appends to advertisingIdRequests.
    std::vector<PendingAdvertisingId> due;
    std::erase_if(advertisingIdRequests, [&](PendingAdvertisingId& pending) {
        if (pending.requestedAtFrame >= frame)
            return false;
        due.push_back(std::move(pending));
        return true;
    });
    // Callbacks may ask again; those requests wait for the next frame.
    static const std::string kError(kNoAdvertisingId);
    for (auto& pending : due)
        pending.callback("", false, kError);
}

} // namespace engine

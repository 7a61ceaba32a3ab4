#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace NetAndNoti {

// The reporting protocol's fixed names, and the base addresses of the statistics servers, which are a
// build setting: the host fills them from the configuration's "backend/urls" before the game scene loads.
class NetConfig {
public:
    NetConfig() = delete;

    static constexpr int GameId = 39;
    static constexpr int Port = 7070;
    static constexpr std::string_view Api_Regist = "/api/device";
    static constexpr std::string_view Api_GameStart = "/api/event/gamestart";
    static constexpr std::string_view Api_PassLevel = "/api/event/pass";
    static constexpr std::string_view Param_DeviceId = "device_id";
    static constexpr std::string_view Param_GameId = "game_id";
    static constexpr std::string_view Param_Data = "data";
    static constexpr std::string_view LevelType_Step = "by_step";
    static constexpr std::string_view event_count = "event_count";
    static constexpr int SuccessCode = 200;
    static constexpr int FailCode = 403;

    // A server that accepts the connection and never answers must not hold an exchange for ever, and
    // the reports are worth little after a minute: 5 s to connect, 15 s for the whole exchange.
    static constexpr double kConnectTimeoutSeconds = 5;
    static constexpr double kTransferTimeoutSeconds = 15;

    // The base addresses in report order, with no trailing slash.
    [[nodiscard]] static const std::vector<std::string>& Urls();
    // Keeps every address that passes CheckUrl (a trailing slash dropped, so that the paths join
    // cleanly) and skips any other entry. False, with error naming the skipped entries, when one was
    // skipped.
    static bool SetUrls(const std::vector<std::string>& urls, std::string& error);

    // What is wrong with a server's base address, which must be http or https, a host name and an
    // optional port and path, with no user name or password, query, fragment, space or control
    // character; nothing when it is fine.
    [[nodiscard]] static std::optional<std::string> CheckUrl(std::string_view url);
    // The address as it may appear in a message or a log: a user name and password are hidden and
    // control characters escaped.
    [[nodiscard]] static std::string Shown(std::string_view url);

private:
    static std::vector<std::string>& Storage();
};

} // namespace NetAndNoti

#pragma once

#include <optional>
#include <string>
#include <string_view>

// The build settings the shell needs, filled by the host from the configuration at start-up
// ("feedback/address", "storePage/host").
class GameSettings {
public:
    GameSettings() = delete;

    // Keeps each value only when its check passes, so no link the shell builds can carry more than
    // the one address it was meant to.
    static void Set(std::string feedbackAddress, std::string storePageHost);
    [[nodiscard]] static const std::string& FeedbackAddress();
    [[nodiscard]] static const std::string& StorePageHost();

    // What is wrong with a feedback address, which must be one mailbox (name@host); nothing when it
    // is fine.
    [[nodiscard]] static std::optional<std::string> CheckFeedbackAddress(std::string_view address);
    // What is wrong with a store page host, which must be an http or https address of a host (a port
    // and a path allowed) with no user name, query or fragment; nothing when it is fine.
    [[nodiscard]] static std::optional<std::string> CheckStorePageHost(std::string_view host);
    // What is wrong with the port (after a colon in the authority) and the path of a web address, as
    // the store page and the statistics servers both check them; nothing when both are plain.
    [[nodiscard]] static std::optional<std::string> CheckPortAndPath(
        std::string_view authority, std::string_view path);
};

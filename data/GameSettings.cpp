/*
 * Holds the feedback address and the store page address for the whole run and checks them by
 * strict character rules. Set puts each value through its check and stores an empty string in
 * place of one that fails, so a getter gives back either a checked value or an empty one. A check
 * returns the text of the first problem it finds, or nullopt when there is none.
 */
#include "data/GameSettings.h"

#include "engine/web/HostName.h"

#include <algorithm>

namespace {

struct Values {
    std::string feedbackAddress;
    std::string storePageHost;
};

Values& Current()
{
    static Values values;
    return values;
}

} // namespace

void GameSettings::Set(std::string feedbackAddress, std::string storePageHost)
{
    // A filled optional is the bad case here; the message itself is not kept.
    if (CheckFeedbackAddress(feedbackAddress))
        feedbackAddress.clear();
    if (CheckStorePageHost(storePageHost))
        storePageHost.clear();
    Current() = { std::move(feedbackAddress), std::move(storePageHost) };
}

const std::string& GameSettings::FeedbackAddress()
{
    return Current().feedbackAddress;
}

const std::string& GameSettings::StorePageHost()
{
    return Current().storePageHost;
}

std::optional<std::string> GameSettings::CheckFeedbackAddress(std::string_view address)
{
    size_t at = address.find('@');
    // Exactly one @ is allowed: none at all fails the first test, and "a@b@c" fails the second.
    if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos)
        return "must be one mail address, name@host";
    // Only the characters that need no escaping in a mailto link, so the address cannot add a second
    // recipient or header (",", "?", "&", "%").
    std::string_view name = address.substr(0, at);
    // Dots may only separate parts, so ".a", "a." and "a..b" are refused, and the name may have 1
    // to 64 characters.
    bool plainName = !name.empty() && name.size() <= 64 && name.front() != '.' && name.back() != '.'
        && name.find("..") == std::string_view::npos && std::all_of(name.begin(), name.end(), [](char c) {
               return engine::IsAsciiLetterOrDigit(c) || c == '.' || c == '_' || c == '-' || c == '+';
           });
    if (!plainName)
        return "must be one mail address whose name holds only letters, digits and . _ - +";
    if (!engine::IsHostName(address.substr(at + 1)))
        return "must be one mail address whose host is a host name";
    return std::nullopt;
}

std::optional<std::string> GameSettings::CheckStorePageHost(std::string_view host)
{
    // Stays empty when neither scheme matches and also when nothing follows the scheme, so one
    // test below covers both. The match is case-sensitive.
    std::string_view rest;
    for (std::string_view scheme : { std::string_view("https://"), std::string_view("http://") }) {
        if (host.starts_with(scheme))
            rest = host.substr(scheme.size());
    }
    if (rest.empty())
        return "must be an http or https address, e.g. https://play.google.com";
    // Without a slash, find gives npos and min turns it into the full length, leaving an empty
    // path. A rest of "host:8080/app" splits into "host:8080" and "/app".
    size_t slash = std::min(rest.find('/'), rest.size());
    std::string_view authority = rest.substr(0, slash);
    std::string_view path = rest.substr(slash);
    size_t colon = authority.find(':');
    std::string_view name = authority.substr(0, colon);
    if (!engine::IsHostName(name))
        return "must name a host (no user name, no spaces or control characters)";
    return CheckPortAndPath(authority, path);
}

std::optional<std::string> GameSettings::CheckPortAndPath(std::string_view authority, std::string_view path)
{
    size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
        std::string_view port = authority.substr(colon + 1);
        // The order matters: std::stoi only sees one to five digits, so it can neither throw nor
        // overflow. "65535" passes, while "65536" and a colon with nothing after it fail.
        bool number = !port.empty() && port.size() <= 5
            && std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })
            && std::stoi(std::string(port)) <= 65535;
        if (!number)
            return "has a port that is not a number from 0 to 65535";
    }
    // An empty path passes, since all_of is true for an empty range.
    bool plainPath = std::all_of(path.begin(), path.end(), [](char c) {
        return engine::IsAsciiLetterOrDigit(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    });
    if (!plainPath)
        return "must have no query or fragment, and its path only letters, digits and / - . _ ~";
    return std::nullopt;
}

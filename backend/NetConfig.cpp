/*
 * Keeps one process-wide list of server base addresses and decides what may enter it. SetUrls
 * trims each entry, tests it with CheckUrl and replaces the list with those that pass. Urls
 * returns a reference to that same list, so a later SetUrls changes what its holders see. Rejected
 * entries reach the error text through Shown, which hides credentials.
 */
#include "backend/NetConfig.h"

#include "data/GameSettings.h"
#include "engine/web/HostName.h"

#include <algorithm>
#include <fmt/format.h>

namespace NetAndNoti {

namespace {

// The part after the scheme; empty when the scheme is not http or https.
std::string_view AfterScheme(std::string_view url)
{
    for (std::string_view scheme : { std::string_view("https://"), std::string_view("http://") }) {
        if (url.starts_with(scheme))
            return url.substr(scheme.size());
    }
    return {};
}

} // namespace

std::vector<std::string>& NetConfig::Storage()
{
    static std::vector<std::string> urls;
    return urls;
}

const std::vector<std::string>& NetConfig::Urls()
{
    return Storage();
}

std::optional<std::string> NetConfig::CheckUrl(std::string_view url)
{
    if (std::any_of(
            url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F || c == ' '; }))
        return "must hold no spaces or control characters";
    std::string_view rest = AfterScheme(url);
    if (rest.empty())
        return "is not an http or https address";
    // Without a slash, find returns npos and min turns it into the length, leaving the path empty;
    // "host:7070/api" splits into "host:7070" and "/api".
    size_t slash = std::min(rest.find('/'), rest.size());
    std::string_view authority = rest.substr(0, slash);
    std::string_view path = rest.substr(slash);
    if (authority.find('@') != std::string_view::npos)
        return "must not carry a user name or password";
    size_t colon = authority.find(':');
    if (!engine::IsHostName(authority.substr(0, colon)))
        return "does not name a host";
    return GameSettings::CheckPortAndPath(authority, path);
}

std::string NetConfig::Shown(std::string_view url)
{
    std::string visible(url);
    size_t start = visible.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    // A password may itself hold a slash, so everything up to the last "@" is hidden.
    size_t at = visible.rfind('@');
    if (at != std::string::npos && at >= start)
        visible.replace(start, at - start, "***");
    std::string shown;
    // The unsigned type keeps bytes from 0x80 up, as in UTF-8 text, from comparing below 0x20.
    for (unsigned char c : visible) {
        if (c < 0x20 || c == 0x7F)
            shown += fmt::format("\\x{:02X}", c);
        else
            shown += static_cast<char>(c);
    }
    return shown;
}

bool NetConfig::SetUrls(const std::vector<std::string>& urls, std::string& error)
{
    std::vector<std::string> accepted;
    std::string rejected;
    for (std::string url : urls) {
        while (!url.empty() && url.back() == '/')
            url.pop_back();
        if (!CheckUrl(url)) {
            accepted.push_back(std::move(url));
            continue;
        }
        rejected += rejected.empty() ? "'" : ", '";
        rejected += Shown(url) + "'";
    }
    // The list is replaced even when entries were rejected; if none passed, it becomes empty.
    Storage() = std::move(accepted);
    if (rejected.empty())
        return true;
    error = "backend/urls: not an http or https address of a host: " + rejected;
    return false;
}

} // namespace NetAndNoti

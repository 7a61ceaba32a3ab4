#include "backend/NetConfig.h"

namespace NetAndNoti {

namespace {

bool IsWebAddress(std::string_view url)
{
    for (std::string_view scheme : { std::string_view("http://"), std::string_view("https://") }) {
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme)
            return url.find_first_of(" \t\r\n/?#", scheme.size()) != scheme.size();
    }
    return false;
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

bool NetConfig::SetUrls(const std::vector<std::string>& urls, std::string& error)
{
    std::vector<std::string> accepted;
    std::string rejected;
    for (std::string url : urls) {
        while (!url.empty() && url.back() == '/')
            url.pop_back();
        if (IsWebAddress(url)) {
            accepted.push_back(std::move(url));
            continue;
        }
        rejected += rejected.empty() ? "'" : ", '";
        rejected += url + "'";
    }
    Storage() = std::move(accepted);
    if (rejected.empty())
        return true;
    error = "backend/urls: not an http or https address: " + rejected;
    return false;
}

} // namespace NetAndNoti

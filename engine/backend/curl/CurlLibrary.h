#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

// The parts of libcurl the web client calls, opened with dlopen on the first request so that a
// game which sends none never pays for loading curl's TLS and protocol stack at start.
class CurlLibrary {
public:
    static constexpr const char* kSystemName = "libcurl.so.4";

    // The library of that name, opened and initialised once per process; none, with the reason in
    // error, when it is not installed or lacks a function. The name is always fixed in code.
    [[nodiscard]] static const CurlLibrary* Open(const std::string& name, std::string& error);

    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_multi_init) multiInit = nullptr;
    decltype(&::curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&::curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&::curl_multi_perform) multiPerform = nullptr;
    decltype(&::curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&::curl_multi_strerror) multiStrerror = nullptr;
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_escape) easyEscape = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    decltype(&::curl_free) free = nullptr;
};

} // namespace engine

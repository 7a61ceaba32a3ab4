#include "engine/backend/curl/CurlLibrary.h"

#include <dlfcn.h>
#include <map>
#include <memory>

namespace engine {

namespace {

template <typename Function>
bool Bind(void* handle, const char* symbol, Function& function, std::string& error)
{
    function = reinterpret_cast<Function>(dlsym(handle, symbol));
    if (!function)
        error = std::string("it has no ") + symbol;
    return function != nullptr;
}

std::unique_ptr<CurlLibrary> Load(const std::string& name, std::string& error)
{
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = name + " cannot be loaded: " + (why ? why : "unknown error");
        return nullptr;
    }
    auto curl = std::make_unique<CurlLibrary>();
    bool bound = Bind(handle, "curl_global_init", curl->globalInit, error)
        && Bind(handle, "curl_multi_init", curl->multiInit, error)
        && Bind(handle, "curl_multi_cleanup", curl->multiCleanup, error)
        && Bind(handle, "curl_multi_add_handle", curl->multiAddHandle, error)
        && Bind(handle, "curl_multi_remove_handle", curl->multiRemoveHandle, error)
        && Bind(handle, "curl_multi_perform", curl->multiPerform, error)
        && Bind(handle, "curl_multi_info_read", curl->multiInfoRead, error)
        && Bind(handle, "curl_multi_strerror", curl->multiStrerror, error)
        && Bind(handle, "curl_easy_init", curl->easyInit, error)
        && Bind(handle, "curl_easy_cleanup", curl->easyCleanup, error)
        && Bind(handle, "curl_easy_setopt", curl->easySetopt, error)
        && Bind(handle, "curl_easy_getinfo", curl->easyGetinfo, error)
        && Bind(handle, "curl_easy_escape", curl->easyEscape, error)
        && Bind(handle, "curl_easy_strerror", curl->easyStrerror, error)
        && Bind(handle, "curl_free", curl->free, error);
    if (!bound) {
        error = name + " is not a usable libcurl: " + error;
        dlclose(handle);
        return nullptr;
    }
    if (CURLcode code = curl->globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        error = name + " could not start: " + curl->easyStrerror(code);
        return nullptr;
    }
    // The library stays loaded for the rest of the run: curl's TLS stack does not survive unloading.
    return curl;
}

} // namespace

const CurlLibrary* CurlLibrary::Open(const std::string& name, std::string& error)
{
    static std::map<std::string, std::unique_ptr<CurlLibrary>> opened;
    if (auto it = opened.find(name); it != opened.end())
        return it->second.get();
    auto curl = Load(name, error);
    if (!curl)
        return nullptr;
    return opened.emplace(name, std::move(curl)).first->second.get();
}

} // namespace engine

/*
 * Loads libcurl at run time and hands out a table of its functions. Open asks OpenOnce for the
 * library by name; if none is stored yet, Load opens it, binds the functions and runs curl's
 * global initialisation, and after a success later calls get the same object. A null result leaves
 * the reason in error.
 */
#include "engine/backend/curl/CurlLibrary.h"

#include "engine/backend/LoadedLibrary.h"

#include <memory>

namespace engine {

namespace {

std::unique_ptr<CurlLibrary> Load(const std::string& name, std::string& error)
{
    void* handle = loaded::OpenHandle(name, error);
    if (!handle)
        return nullptr;
    auto curl = std::make_unique<CurlLibrary>();
    // The chain stops at the first function not found, so error names that one.
    bool bound = loaded::Bind(handle, "curl_global_init", curl->globalInit, error)
        && loaded::Bind(handle, "curl_multi_init", curl->multiInit, error)
        && loaded::Bind(handle, "curl_multi_cleanup", curl->multiCleanup, error)
        && loaded::Bind(handle, "curl_multi_add_handle", curl->multiAddHandle, error)
        && loaded::Bind(handle, "curl_multi_remove_handle", curl->multiRemoveHandle, error)
        && loaded::Bind(handle, "curl_multi_perform", curl->multiPerform, error)
        && loaded::Bind(handle, "curl_multi_info_read", curl->multiInfoRead, error)
        && loaded::Bind(handle, "curl_multi_strerror", curl->multiStrerror, error)
        && loaded::Bind(handle, "curl_easy_init", curl->easyInit, error)
        && loaded::Bind(handle, "curl_easy_cleanup", curl->easyCleanup, error)
        && loaded::Bind(handle, "curl_easy_setopt", curl->easySetopt, error)
        && loaded::Bind(handle, "curl_easy_getinfo", curl->easyGetinfo, error)
        && loaded::Bind(handle, "curl_easy_escape", curl->easyEscape, error)
        && loaded::Bind(handle, "curl_easy_strerror", curl->easyStrerror, error)
        && loaded::Bind(handle, "curl_free", curl->free, error);
    if (!bound) {
        error = name + " is not a usable libcurl: " + error;
        dlclose(handle);
        return nullptr;
    }
    // Global initialisation has to come before the other curl work, so the table is handed out
    // only once it has succeeded.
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
    // The returned pointer belongs to OpenOnce's static map, so callers must not delete it.
    return loaded::OpenOnce<CurlLibrary>(name, error, Load);
}

} // namespace engine

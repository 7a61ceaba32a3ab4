#pragma once

#include <dlfcn.h>
#include <map>
#include <memory>
#include <string>

// Opening a system library on first use, for the backends whose libraries the game loads late.
namespace engine::loaded {

// The library of that fixed name, loaded now; null, with the loader's reason in error, when it
// cannot be.
inline void* OpenHandle(const std::string& name, std::string& error)
{
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = name + " cannot be loaded: " + (why ? why : "unknown error");
    }
    return handle;
}

// Looks one function up; false, naming it in error, when the library lacks it.
template <typename Function>
bool Bind(void* handle, const char* symbol, Function& function, std::string& error)
{
    function = reinterpret_cast<Function>(dlsym(handle, symbol));
    if (!function)
        error = std::string("it has no ") + symbol;
    return function != nullptr;
}

// One loaded library per name for the rest of the run: load builds it the first time it is asked
// for, and a failed load is tried again on the next call.
template <typename Library, typename Loader>
const Library* OpenOnce(const std::string& name, std::string& error, Loader load)
{
    static std::map<std::string, std::unique_ptr<Library>> opened;
    if (auto it = opened.find(name); it != opened.end())
        return it->second.get();
    std::unique_ptr<Library> library = load(name, error);
    if (!library)
        return nullptr;
    return opened.emplace(name, std::move(library)).first->second.get();
}

} // namespace engine::loaded

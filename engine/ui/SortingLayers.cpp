/*
 * Holds the layer names in one shared list where a name's position is its drawing order, with the
 * default layer fixed at index 0. Define rebuilds the list, and lookups scan it from the front.
 */
#include "engine/ui/SortingLayers.h"

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace engine {

namespace {

std::vector<std::string>& Names()
{
    static std::vector<std::string> names { std::string(SortingLayers::kDefault) };
    return names;
}

int Find(std::string_view name)
{
    const std::vector<std::string>& names = Names();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

void SortingLayers::Define(std::initializer_list<std::string_view> names)
{
    std::vector<std::string>& defined = Names();
    defined.assign(1, std::string(kDefault));
    for (std::string_view name : names) {
        // Find sees the list as built so far, so a repeated name keeps its first place: A,
        // Default, B, A gives Default 0, A 1, B 2.
        if (Find(name) < 0)
            defined.emplace_back(name);
    }
}

int SortingLayers::IndexOf(std::string_view name)
{
    if (int i = Find(name); i >= 0)
        return i;
    Log::Warn("unknown sorting layer \"{}\", drawn as Default", std::string(name));
    return 0;
}

bool SortingLayers::IsKnown(std::string_view name)
{
    return Find(name) >= 0;
}

} // namespace engine

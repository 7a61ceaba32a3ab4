#include "engine/ui/SortingLayers.h"

#include "engine/core/Log.h"

#include <string>

namespace engine {

int SortingLayers::IndexOf(std::string_view name)
{
    for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i) {
        if (kNames[i] == name)
            return i;
    }
    Log::Warn("unknown sorting layer \"{}\", drawn as Default", std::string(name));
    return 0;
}

bool SortingLayers::IsKnown(std::string_view name)
{
    for (std::string_view known : kNames) {
        if (known == name)
            return true;
    }
    return false;
}

} // namespace engine

#include "app/GameInspector.h"

namespace app {

using nlohmann::ordered_json;

// The table is not in the scene yet.
ordered_json GameInspector::Table() const
{
    return nullptr;
}

ordered_json GameInspector::ScoreClock() const
{
    return nullptr;
}

} // namespace app

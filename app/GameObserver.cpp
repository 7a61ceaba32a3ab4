/*
 * Turns a button's name into the screen point to press, and a screen point back into the name of
 * the object on top there. The name lookup scans the world's objects, keeps the active buttons
 * that match, and answers only when exactly one is left; none, several or a malformed path ends in
 * an exception whose text says why. The reverse lookup asks the event system and reports a miss as
 * an empty string instead of throwing.
 */
#include "app/GameObserver.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <stdexcept>
#include <vector>

namespace app {

using nlohmann::ordered_json;

namespace {

// The ancestors, outermost first, each at any depth above the one after it.
bool HasAncestorsNamed(const engine::GameObject& object, const std::vector<std::string_view>& ancestors)
{
    // Matched from the innermost name outwards. For "GoodsBox/Tile0/OnClickBtn" left starts at 2,
    // drops to 1 at Tile0 and to 0 at GoodsBox, and other levels in between are passed over. With
    // no ancestors given, the result is true at once.
    size_t left = ancestors.size();
    for (const engine::Transform* t = object.transform().Parent(); t && left > 0; t = t->Parent()) {
        if (t->gameObject().Name() == ancestors[left - 1])
            --left;
    }
    return left == 0;
}

} // namespace

engine::Vec2 GameObserver::ButtonCentre(std::string_view name) const
{
    // "Ancestor/Name" or a longer path such as "GoodsBox/Tile0/OnClickBtn".
    std::vector<std::string_view> ancestors;
    std::string_view leaf = name;
    for (size_t slash = leaf.find('/'); slash != std::string_view::npos; slash = leaf.find('/')) {
        ancestors.push_back(leaf.substr(0, slash));
        leaf = leaf.substr(slash + 1);
    }
    // Catches a leading or doubled slash: "/Play" would yield one empty ancestor.
    for (std::string_view part : ancestors) {
        if (part.empty())
            throw std::runtime_error("a button is named 'Name' or 'Ancestor/Name'");
    }
    std::vector<engine::GameObject*> found;
    for (const auto& object : engine.GetWorld().Objects()) {
        if (object->Name() != leaf || !object->ActiveInHierarchy() || object->IsDestroyed())
            continue;
        if (!object->GetComponent<engine::Button>())
            continue;
        if (!HasAncestorsNamed(*object, ancestors))
            continue;
        found.push_back(object.get());
    }
    if (found.empty())
        throw std::runtime_error("no active button named '" + std::string(name) + "'");
    // Duplicates are refused rather than settled by world order, which would make the pressed
    // button depend on how the scene was built.
    if (found.size() > 1)
        throw std::runtime_error("the button name '" + std::string(name) + "' is ambiguous ("
            + std::to_string(found.size()) + " active buttons); name an ancestor as 'Ancestor/Name'");
    return engine::RectTransform::Of(*found.front()).ScreenPoint();
}

std::string GameObserver::TopmostAt(engine::Vec2 point) const
{
    auto* events = engine::EventSystem::Current();
    if (!events)
        return {};
    auto hits = events->RaycastAll(point);
    return hits.empty() ? std::string {} : hits.front().gameObject->Name();
}

} // namespace app

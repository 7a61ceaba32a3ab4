#include "app/GameObserver.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <stdexcept>

namespace app {

using nlohmann::ordered_json;

namespace {

bool HasAncestorNamed(const engine::GameObject& object, std::string_view name)
{
    for (const engine::Transform* t = object.transform().Parent(); t; t = t->Parent()) {
        if (t->gameObject().Name() == name)
            return true;
    }
    return false;
}

} // namespace

engine::Vec2 GameObserver::ButtonCentre(std::string_view name) const
{
    std::string_view ancestor;
    std::string_view leaf = name;
    if (size_t slash = name.rfind('/'); slash != std::string_view::npos) {
        ancestor = name.substr(0, slash);
        leaf = name.substr(slash + 1);
        if (ancestor.find('/') != std::string_view::npos)
            throw std::runtime_error("a button is named 'Name' or 'Ancestor/Name'");
    }
    std::vector<engine::GameObject*> found;
    for (const auto& object : engine.GetWorld().Objects()) {
        if (object->Name() != leaf || !object->ActiveInHierarchy() || object->IsDestroyed())
            continue;
        if (!object->GetComponent<engine::Button>())
            continue;
        if (!ancestor.empty() && !HasAncestorNamed(*object, ancestor))
            continue;
        found.push_back(object.get());
    }
    if (found.empty())
        throw std::runtime_error("no active button named '" + std::string(name) + "'");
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

#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace app {

// Reads the running game for the automation protocol: the parts of the state snapshot, and the
// screen points of buttons and cards. Each subsystem's part lives in its own file
// (GameObserver_Table.cpp, GameObserver_Shell.cpp...); a part whose feature is not in the
// scene is null.
class GameObserver {
public:
    explicit GameObserver(engine::Engine& engine)
        : engine(engine)
    {
    }

    [[nodiscard]] nlohmann::ordered_json Table() const;
    [[nodiscard]] nlohmann::ordered_json ScoreClock() const;
    [[nodiscard]] nlohmann::ordered_json Economy() const;
    [[nodiscard]] nlohmann::ordered_json Panels() const;
    [[nodiscard]] nlohmann::ordered_json Tip() const;
    [[nodiscard]] nlohmann::ordered_json Menu() const;
    [[nodiscard]] nlohmann::ordered_json AdsState() const;
    // The giveaway board, the prize counters, the key box panel and the prize pop-up.
    [[nodiscard]] nlohmann::ordered_json Prizes() const;
    [[nodiscard]] nlohmann::ordered_json Tasks() const;
    [[nodiscard]] nlohmann::ordered_json CashOut() const;
    [[nodiscard]] nlohmann::ordered_json Balloon() const;
    // The shop's tabs and tiles, the owned lists, the choices and what the table shows of them.
    [[nodiscard]] nlohmann::ordered_json Shop() const;
    // The player's statistics and the statistics panel; null without a store.
    [[nodiscard]] nlohmann::ordered_json Stats() const;
    // The card the keyboard's focus ring is drawn around, or null.
    [[nodiscard]] nlohmann::ordered_json Focus() const;
    // Adds "leaderboard", "share" and "labels" (the shown gradient labels) to the snapshot.
    void AddSocial(nlohmann::ordered_json& state) const;

    // The centre, in reference-canvas pixels, of the one active object of that name carrying a
    // button; "Ancestor/Name" narrows by an ancestor at any depth. Throws std::runtime_error with
    // a clear reason when there is none or more than one.
    [[nodiscard]] engine::Vec2 ButtonCentre(std::string_view name) const;
    // The name of the topmost object the event system finds at a point ("" when none).
    [[nodiscard]] std::string TopmostAt(engine::Vec2 point) const;

private:
    // The first live component of that type in the world, else null.
    template <class T> [[nodiscard]] T* FindComponent() const
    {
        for (const auto& object : engine.GetWorld().Objects()) {
            if (object->IsDestroyed())
                continue;
            if (auto* component = object->GetComponent<T>())
                return component;
        }
        return nullptr;
    }

    engine::Engine& engine;
};

} // namespace app

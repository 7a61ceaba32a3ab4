#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace app {

// Obeys the headless automation protocol: one JSON command per line in, exactly one JSON reply
// per line out. A blank or malformed line, one holding a NUL byte or an unknown op gets an ok:false
// reply and the game goes on.
class AutomationDriver {
public:
    explicit AutomationDriver(engine::Engine& engine);

    // Runs one command line and returns its reply (one line of compact JSON, no line break).
    [[nodiscard]] std::string Execute(std::string_view line);
    [[nodiscard]] bool QuitRequested() const { return quit; }

    // The snapshot of the `state` op; a part of the game the current scene does not hold is null.
    [[nodiscard]] nlohmann::ordered_json Snapshot() const;

private:
    using Handler = std::function<nlohmann::ordered_json(const nlohmann::json&)>;

    nlohmann::ordered_json Frames(const nlohmann::json& command);
    nlohmann::ordered_json Wait(const nlohmann::json& command);
    nlohmann::ordered_json Touch(const nlohmann::json& command);
    nlohmann::ordered_json Press(const nlohmann::json& command);
    nlohmann::ordered_json TapCard(const nlohmann::json& command);
    nlohmann::ordered_json DragCard(const nlohmann::json& command);
    nlohmann::ordered_json Ads(const nlohmann::json& command);
    nlohmann::ordered_json OfferwallCredit(const nlohmann::json& command);
    nlohmann::ordered_json SetStore(const nlohmann::json& command);
    nlohmann::ordered_json Clock(const nlohmann::json& command);
    nlohmann::ordered_json Seed(const nlohmann::json& command);
    nlohmann::ordered_json Focus(const nlohmann::json& command);
    nlohmann::ordered_json Pause(const nlohmann::json& command);
    nlohmann::ordered_json Screenshot(const nlohmann::json& command);
    nlohmann::ordered_json Key(const nlohmann::json& command);
    nlohmann::ordered_json Quit(const nlohmann::json& command);

    engine::Engine& engine;
    std::map<std::string, Handler, std::less<>> handlers;
    bool quit = false;
};

// The table's automation ops, beside the table's part of the observer (AutomationDriver_Table.cpp);
// TapCard and DragCard hand their commands here.
nlohmann::ordered_json TableTapCard(engine::Engine& engine, const nlohmann::json& command);
nlohmann::ordered_json TableDragCard(engine::Engine& engine, const nlohmann::json& command);

// A point farther off the canvas than this, in pixels, is refused: past a float's range it could not
// be held.
inline constexpr double kFarthestPixel = 1'000'000;

} // namespace app

#pragma once

#include "app/Config.h"
#include "engine/render/WindowPlatform.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace app {

class AutomationDriver;

// Builds one running game: the engine with its systems, the player's store, the configuration,
// the scenes; then runs it in a window or hands it to the automation driver.
class GameHost {
public:
    struct Options {
        bool headless = true;
        std::filesystem::path dataDir;
        std::filesystem::path assetsDir;
        std::filesystem::path defaultConfig;
        std::optional<std::filesystem::path> configFile;
        // Settings from the command line, merged over both files.
        nlohmann::json configPatch;
        int fps = 60;
        int windowWidth = 540;
        int windowHeight = 960;
        // Reference pixels at the top and bottom kept clear of controls, for a notch or a gesture bar.
        int safeAreaTop = 0;
        int safeAreaBottom = 0;
        engine::WindowDrawing drawing = engine::WindowDrawing::Auto;
        std::string logLevel = "info";
        // Tests keep the player's store in memory instead of a file in the data folder.
        bool memoryStore = false;
        std::optional<uint32_t> seed;
    };

    // Why the game could not start; main turns it into the exit status.
    enum class StartFailure { Other, Configuration, Installation };

    // Null with error set to a message for the player when the game cannot start (a bad
    // configuration, a missing assets folder or a broken data table, an unopenable store), and
    // failure, when given, set to which of these it was.
    [[nodiscard]] static std::unique_ptr<GameHost> Create(
        const Options& options, std::string& error, StartFailure* failure = nullptr);
    ~GameHost();

    [[nodiscard]] engine::Engine& Engine() { return *engine; }
    [[nodiscard]] AutomationDriver& Driver() { return *driver; }
    [[nodiscard]] const app::Config& Settings() const { return config; }

    // The window loop until the player closes the window: frames at the target frame rate while
    // anything moves, and in between a sleep until the next input, the next routine due or the next
    // wake a component asked for, so a still table costs next to nothing. With a screenshot path, writes the
    // frame after that many seconds and quits.
    int RunWindow(const std::optional<std::filesystem::path>& screenshot, double screenshotAfter);
    // Headless: runs that many seconds of virtual time, writes a screenshot and quits.
    int RunFor(const std::filesystem::path& screenshot, double seconds);
    // Reads automation commands line by line until the input ends or a quit command.
    int RunScript(std::istream& in, std::ostream& out);

    // SIGTERM and SIGINT end the running loop as an orderly quit: rewards in the air are paid and
    // the store flushed, and the game exits 0.
    static void InstallQuitSignals();
    [[nodiscard]] static bool QuitSignalled();

private:
    GameHost(const Options& options, app::Config config);
    bool Start(std::string& error, StartFailure& failure);
    void SaveBeforeQuit();
    // Sleeps that long or until the window has an event or a quit signal came.
    static void RestUntilEvent(engine::WindowPlatform& window, double seconds);

    Options options;
    app::Config config;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<AutomationDriver> driver;
    engine::WindowPlatform* window = nullptr;
};

} // namespace app

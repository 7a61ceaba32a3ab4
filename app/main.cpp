/*
 * Starts the game from the command line. main() declares the options, parses them, refuses
 * combinations that cannot run, fills GameHost::Options and creates the host, which then runs in
 * one of four ways: in a window, headless up to a screenshot, or headless on a script from
 * standard input or from a file. The order matters: option values are read after parsing, and the
 * log and the quit signals are set up before the host. Failures found here go to stderr and end in
 * an exit code of 1, 2 or 3.
 */
#include "app/GameHost.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string_view>
#include <unistd.h>

namespace {

constexpr int kBadCommandLine = 2;
// A configuration file is part of the command that started the game, so it is refused the same way.
constexpr int kBadConfiguration = kBadCommandLine;
// The assets folder is missing or empty, or a data table in it is broken.
constexpr int kBrokenInstallation = 3;
constexpr int kCannotStart = 1;

std::filesystem::path ExecutableFolder()
{
    std::error_code error;
    // Linux keeps a link to the running program here, so the assets can be found whatever folder
    // the game is started from. If the link cannot be read, the current folder is used.
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

// The XDG data folder of the player, as desktops expect.
std::filesystem::path DefaultDataFolder()
{
    // A variable set to nothing counts as unset. With XDG_DATA_HOME at /data the folder is
    // /data/lucky-klondike; without it HOME is tried, and without both the current folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "lucky-klondike";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/lucky-klondike";
    return std::filesystem::current_path() / "lucky-klondike-data";
}

// "TOP,BOTTOM" in whole reference pixels, nothing else: no sign, no spaces, no third part.
std::optional<engine::Application::SafeArea> ParseSafeArea(std::string_view text)
{
    // The first comma splits the text, so "120,80,5" leaves "80,5" for the bottom, where the
    // number ends before the text does and is refused.
    size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    auto inset = [](std::string_view part) -> std::optional<int> {
        int value = 0;
        // from_chars takes no leading space or plus sign but does take a minus, hence the separate
        // test, which also refuses "-0". A number too large for int comes back as an error, and an
        // end short of the text means something followed the digits.
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || part.front() == '-' || error != std::errc() || end != part.data() + part.size()
            || value > engine::Application::kLargestSafeAreaInset)
            return std::nullopt;
        return value;
    };
    auto top = inset(text.substr(0, comma));
    auto bottom = inset(text.substr(comma + 1));
    if (!top || !bottom)
        return std::nullopt;
    return engine::Application::SafeArea { *top, *bottom };
}

} // namespace

// The game's own failures end in a message and an exit code below; anything else is a fault that
// should stop the program where it happened.
int main(int argc, char** argv) // NOLINT(bugprone-exception-escape)
{
    CLI::App cli { "Lucky Klondike: Klondike solitaire with rewards", "lucky-klondike" };
    cli.set_version_flag("--version", "Lucky Klondike 1.0.0");

    app::GameHost::Options options;
    std::string script;
    std::string window = "540x960";
    std::string screenshot;
    double after = 0;
    std::string dataDir, assetsDir, configFile;
    cli.add_flag("--headless", options.headless, "Run on a virtual clock with no window");
    options.headless = false;
    cli.add_option(
        "--script", script, "Automation commands, one JSON per line (FILE, or - for standard input)");
    cli.add_option("--data-dir", dataDir, "Folder of the player's store and log");
    cli.add_option("--assets", assetsDir, "Folder of the game's assets")->check(CLI::ExistingDirectory);
    cli.add_option("--config", configFile, "Configuration merged over the default one")
        ->check(CLI::ExistingFile);
    cli.add_option("--fps", options.fps, "Virtual frames per second in headless runs")
        ->check(CLI::Range(1, 1000));
    cli.add_option("--window", window, "Window size, WxH")->check([](const std::string& value) {
        int w = 0, h = 0;
        char x = 0;
        // Three fields must be read: "540x960" gives 540, x and 960. Either side may run from 100
        // to 8192, both ends included.
        if (std::sscanf(value.c_str(), "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w < 100 || h < 100
            || w > 8192 || h > 8192)
            return std::string("must be WIDTHxHEIGHT, e.g. 540x960");
        return std::string();
    });
    std::string safeArea;
    cli.add_option("--safe-area", safeArea,
           "Reference pixels at the top and the bottom of the screen kept clear of controls, for a notch or "
           "a gesture bar: TOP,BOTTOM (default 0,0)")
        ->check([](const std::string& value) {
            // The same parser judges the option here and reads it after parsing, so both agree on
            // what is valid.
            if (ParseSafeArea(value))
                return std::string();
            return "must be TOP,BOTTOM: two whole numbers of reference pixels from 0 to "
                + std::to_string(engine::Application::kLargestSafeAreaInset) + ", e.g. 120,80";
        });
    std::string renderer = "auto";
    cli.add_option("--renderer", renderer,
           "How the window draws: auto (accelerated with a GPU, else software), software (the game's own "
           "rasteriser, no GL) or accelerated (SDL's GPU renderer)")
        ->check(CLI::IsMember({ "auto", "software", "accelerated" }));
    std::string ads;
    cli.add_option(
           "--ads", ads, "How the simulated ad SDK answers videos: earn, end, skip, fail or unavailable")
        ->check(CLI::IsMember({ "earn", "end", "skip", "fail", "unavailable" }));
    cli.add_option("--screenshot", screenshot, "Write a PNG of the screen after --after seconds, then quit");
    cli.add_option("--after", after, "Seconds to run before the screenshot")->check(CLI::NonNegativeNumber);
    cli.add_option("--log-level", options.logLevel, "trace, debug, info, warn, error, critical or off")
        ->check(CLI::IsMember({ "trace", "debug", "info", "warn", "error", "critical", "off" }));

    try {
        // Help and version are exceptions too in CLI11, and kinds of ParseError, so they must be
        // caught before it or --help would end as a bad command line.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "lucky-klondike: " << e.what() << "\n(run with --help for the options)\n";
        return kBadCommandLine;
    }
    // The last part of main() relies on this check: in a headless run with no script, it
    // dereferences the screenshot path without testing it.
    if (options.headless && script.empty() && screenshot.empty()) {
        std::cerr << "lucky-klondike: --headless needs --script FILE (or -) or --screenshot PATH\n";
        return kBadCommandLine;
    }
    if (!options.headless && !script.empty()) {
        std::cerr << "lucky-klondike: --script drives the headless game; add --headless\n";
        return kBadCommandLine;
    }
    // A folder opens like a file but reads as empty, which would pass for a script with no commands.
    if (std::error_code ignored; script != "-" && std::filesystem::is_directory(script, ignored)) {
        std::cerr << "lucky-klondike: the script '" << script << "' is a folder, not a file of commands\n";
        return kBadCommandLine;
    }
    // The text is the default or has passed the option's check, so the number of fields read is
    // not tested again.
    std::sscanf(window.c_str(), "%dx%d", &options.windowWidth, &options.windowHeight);
    // Without the option the text has no comma, nothing is parsed, and the insets keep the
    // defaults of GameHost::Options.
    if (auto insets = ParseSafeArea(safeArea)) {
        options.safeAreaTop = insets->top;
        options.safeAreaBottom = insets->bottom;
    }
    // "auto" changes nothing here and leaves the default drawing of the options.
    if (renderer == "software")
        options.drawing = engine::WindowDrawing::Software;
    else if (renderer == "accelerated")
        options.drawing = engine::WindowDrawing::Accelerated;

    std::filesystem::path exe = ExecutableFolder();
    options.dataDir = dataDir.empty() ? DefaultDataFolder() : std::filesystem::path(dataDir);
    // Without --assets the path starts at the program: from /opt/game/bin it is
    // /opt/game/bin/../assets, that is /opt/game/assets.
    options.assetsDir = assetsDir.empty() ? exe / "../assets" : std::filesystem::path(assetsDir);
    options.defaultConfig = exe / "../config/default.json";
    if (!configFile.empty())
        options.configFile = configFile;
    if (!ads.empty())
        options.configPatch = { { "ads", { { "rewarded", ads } } } };

    // The log comes first, so that a failed start can be written to it.
    engine::Log::Init(options.dataDir, options.logLevel);
    app::GameHost::InstallQuitSignals();
    std::string error;
    auto failure = app::GameHost::StartFailure::Other;
    auto host = app::GameHost::Create(options, error, &failure);
    if (!host) {
        engine::Log::Error("The game cannot start: {}", error);
        std::cerr << "lucky-klondike: the game cannot start: " << error << '\n';
        // A start that failed leaves the data folder as it found it; the message went to stderr.
        engine::Log::DiscardNewFile();
        // A configuration failure ends in 2 and an installation failure in 3; the rest leaves the
        // switch and ends in 1.
        switch (failure) {
        case app::GameHost::StartFailure::Configuration:
            return kBadConfiguration;
        case app::GameHost::StartFailure::Installation:
            return kBrokenInstallation;
        case app::GameHost::StartFailure::Other:
            break;
        }
        return kCannotStart;
    }

    std::optional<std::filesystem::path> shot;
    if (!screenshot.empty())
        shot = screenshot;
    if (!options.headless)
        return host->RunWindow(shot, after);
    if (script.empty())
        return host->RunFor(*shot, after);
    if (script == "-")
        return host->RunScript(std::cin, std::cout);
    // A path that does not exist gets through the folder check, which ignores its error, and is
    // refused here.
    std::ifstream in(script);
    if (!in) {
        std::cerr << "lucky-klondike: cannot read the script '" << script << "'\n";
        return kBadCommandLine;
    }
    return host->RunScript(in, std::cout);
}

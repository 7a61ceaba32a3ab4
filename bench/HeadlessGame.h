#pragma once

#include "app/GameHost.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

// The whole game as the headless runs build it, on its loading screen; the build tree's assets and
// configuration are found beside the benchmark program.
inline std::unique_ptr<app::GameHost> StartHeadlessGame(benchmark::State& state)
{
    std::error_code ignored;
    std::filesystem::path build
        = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / "..";
    app::GameHost::Options options;
    options.headless = true;
    options.memoryStore = true;
    options.seed = 7;
    options.assetsDir = build / "assets";
    options.defaultConfig = build / "config/default.json";
    options.dataDir = std::filesystem::temp_directory_path();
    options.logLevel = "off";
    std::string error;
    auto host = app::GameHost::Create(options, error);
    if (!host)
        state.SkipWithError("the game could not start (run the build's bench from its build tree)");
    return host;
}

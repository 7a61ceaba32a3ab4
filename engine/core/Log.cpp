#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <memory>
#include <string>

namespace engine {

namespace {

std::shared_ptr<spdlog::logger>& Current()
{
    static std::shared_ptr<spdlog::logger> logger;
    return logger;
}

std::shared_ptr<spdlog::logger> MakeLogger(std::vector<spdlog::sink_ptr> sinks)
{
    auto logger = std::make_shared<spdlog::logger>("game", sinks.begin(), sinks.end());
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    logger->flush_on(spdlog::level::warn);
    return logger;
}

} // namespace

spdlog::logger& Log::Logger()
{
    if (!Current())
        InitStderrOnly();
    return *Current();
}

void Log::InitStderrOnly(std::string_view level)
{
    Current() = MakeLogger({ std::make_shared<spdlog::sinks::stderr_sink_mt>() });
    SetLevel(level);
}

void Log::Init(const std::filesystem::path& dataDir, std::string_view level)
{
    std::vector<spdlog::sink_ptr> sinks { std::make_shared<spdlog::sinks::stderr_sink_mt>() };
    // The console keeps to what a player should notice; the whole story is in the log file.
    sinks.front()->set_level(spdlog::level::warn);
    try {
        std::filesystem::create_directories(dataDir);
        sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>((dataDir / "game.log").string()));
    } catch (const std::exception& e) {
        sinks.front()->set_level(spdlog::level::trace);
        Current() = MakeLogger(sinks);
        Current()->error("The log file in '{}' could not be opened: {}", dataDir.string(), e.what());
        SetLevel(level);
        return;
    }
    Current() = MakeLogger(std::move(sinks));
    SetLevel(level);
}

bool Log::SetLevel(std::string_view level)
{
    static constexpr std::string_view kNames[]
        = { "trace", "debug", "info", "warn", "error", "critical", "off" };
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (kNames[i] == level) {
            Logger().set_level(static_cast<spdlog::level::level_enum>(i));
            return true;
        }
    }
    return false;
}

void Log::Flush()
{
    if (Current())
        Current()->flush();
}

} // namespace engine

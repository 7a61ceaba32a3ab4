#pragma once

#include <spdlog/spdlog.h>

#include <filesystem>
#include <string_view>

namespace engine {

// The platform log: standard error and, once a data folder is known, "game.log" in it. With a log
// file, standard error shows only warnings and errors; the file takes every line of the chosen level.
// Nothing is ever written to standard output, which belongs to the automation protocol.
class Log {
public:
    static void Init(const std::filesystem::path& dataDir, std::string_view level = "info");
    static void InitStderrOnly(std::string_view level = "info");
    // For a start that failed: the log goes on to standard error only, and the log file and the
    // folders Init made for it are removed again, so the data folder is left as it was found.
    static void DiscardNewFile();
    // Accepts trace, debug, info, warn, error, critical, off; false for anything else.
    static bool SetLevel(std::string_view level);
    static void Flush();

    template <class... Args> static void Info(spdlog::format_string_t<Args...> fmt, Args&&... args)
    {
        Logger().info(fmt, std::forward<Args>(args)...);
    }
    template <class... Args> static void Warn(spdlog::format_string_t<Args...> fmt, Args&&... args)
    {
        Logger().warn(fmt, std::forward<Args>(args)...);
    }
    template <class... Args> static void Error(spdlog::format_string_t<Args...> fmt, Args&&... args)
    {
        Logger().error(fmt, std::forward<Args>(args)...);
    }
    template <class... Args> static void Debug(spdlog::format_string_t<Args...> fmt, Args&&... args)
    {
        Logger().debug(fmt, std::forward<Args>(args)...);
    }

private:
    static spdlog::logger& Logger();
};

} // namespace engine

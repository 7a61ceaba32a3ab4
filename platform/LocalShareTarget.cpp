/*
 * Saves a captured screen as a new PNG in the player's pictures folder and reports the outcome,
 * with the reason for a failure, in a Saved value. Save takes the folder from the environment,
 * creates it if needed, then tries one file name after another until a write succeeds. A name
 * already taken only moves it on to the next, so earlier pictures stay.
 */
#include "platform/LocalShareTarget.h"

#include "engine/core/Log.h"
#include "engine/render/ScreenCapture.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace platform {

namespace {

constexpr int kAttempts = 100;

std::filesystem::path AbsoluteFromEnvironment(const char* name)
{
    // An unset, empty or relative variable gives an empty path, which the callers take as absent.
    const char* value = std::getenv(name);
    if (!value || !*value)
        return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

} // namespace

std::filesystem::path LocalShareTarget::PicturesFolder()
{
    // A relative folder would land wherever the game happened to start, so it is not used.
    if (std::filesystem::path pictures = AbsoluteFromEnvironment("XDG_PICTURES_DIR"); !pictures.empty())
        return pictures;
    if (std::filesystem::path home = AbsoluteFromEnvironment("HOME"); !home.empty())
        return home / "Pictures";
    return {};
}

std::string LocalShareTarget::FileName(const engine::LocalDateTime& moment, int attempt)
{
    char name[64];
    std::snprintf(name, sizeof name, "LuckyKlondike-%04d%02d%02d-%02d%02d%02d", moment.year, moment.month,
        moment.day, moment.hour, moment.minute, moment.second);
    std::string file = name;
    // Attempt 1 has no suffix and attempt 2 ends in "-2.png", so pictures of the same second stay
    // apart.
    if (attempt > 1)
        file += "-" + std::to_string(attempt);
    return file + ".png";
}

LocalShareTarget::Saved LocalShareTarget::Save(
    const std::vector<uint8_t>& png, const engine::LocalDateTime& moment)
{
    Saved saved;
    saved.folder = PicturesFolder();
    if (saved.folder.empty()) {
        saved.error = "there is no pictures folder (set XDG_PICTURES_DIR or HOME)";
        return saved;
    }
    if (png.empty()) {
        saved.error = "the screen could not be captured";
        return saved;
    }
    std::error_code error;
    std::filesystem::create_directories(saved.folder, error);
    if (error) {
        saved.error = error.message();
        return saved;
    }
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        std::filesystem::path file = saved.folder / FileName(moment, attempt);
        std::string reason;
        if (engine::ScreenCapture::WriteNewFile(file, png, reason)) {
            saved.ok = true;
            saved.file = file;
            return saved;
        }
        // Another picture (or a link) already has this name: try the next one, never over it.
        if (!std::filesystem::is_symlink(file, error) && !std::filesystem::exists(file, error)) {
            // Nothing holds this name, so the name was not the obstacle and another would hardly
            // help. A dangling link needs its own test above, since exists follows links and would
            // miss it.
            saved.error = reason;
            return saved;
        }
    }
    saved.error = "too many pictures of this second";
    return saved;
}

} // namespace platform

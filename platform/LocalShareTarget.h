#pragma once

#include "engine/core/WallClock.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Sharing on a desktop with no social network: the picture is saved into the player's pictures
// folder ($XDG_PICTURES_DIR, else ~/Pictures) and nothing is sent anywhere.
class LocalShareTarget {
public:
    struct Saved {
        bool ok = false;
        std::filesystem::path file; // the picture written
        std::filesystem::path folder; // where it went, or should have gone
        std::string error;
    };

    // Empty when neither variable gives an absolute folder.
    [[nodiscard]] static std::filesystem::path PicturesFolder();
    // The picture's name comes from the moment alone, so nothing from outside shapes the path.
    [[nodiscard]] static std::string FileName(const engine::LocalDateTime& moment, int attempt);
    static Saved Save(const std::vector<uint8_t>& png, const engine::LocalDateTime& moment);
};

} // namespace platform

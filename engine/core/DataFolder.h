#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The player's data folder and its files belong to the player alone: the folder is made 0700 and
// every file 0600, and no link in it is followed, so a link planted there cannot redirect a write.
class DataFolder {
public:
    // Makes the folder and any missing parent, each readable by the player alone; a folder that
    // exists already is left as it is. False with error naming the folder.
    [[nodiscard]] static bool Prepare(const std::filesystem::path& folder, std::string& error);
    // Opens a file of the data folder (open(2) flags; O_CREAT makes it 0600) without following a
    // link. Refuses a link, anything but a regular file, a file of another user and, when opened for
    // writing, a file the player made read-only; a wider mode is narrowed to 0600. -1 with error.
    [[nodiscard]] static int Open(const std::filesystem::path& file, int flags, std::string& error);
    // True when path itself is a symbolic link.
    [[nodiscard]] static bool IsLink(const std::filesystem::path& path);
};

} // namespace engine

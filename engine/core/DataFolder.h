#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The player's data folder and its files belong to the player alone: the folder is made 0700 and
// every file 0600, and no link in it is followed, so a link planted there cannot redirect a write.
// The folder itself may be reached through links (a home folder on another disk often is).
class DataFolder {
public:
    // Makes the folder and any missing parent, each readable by the player alone; a folder that
    // exists already is left as it is. The folders it made are appended to made, outermost first.
    // False with error naming the folder.
    [[nodiscard]] static bool Prepare(const std::filesystem::path& folder, std::string& error,
        std::vector<std::filesystem::path>* made = nullptr);
    // Opens a file of the data folder (open(2) flags; O_CREAT makes it 0600) without following a
    // link. Refuses a link, anything but a regular file, a file of another user and, when opened for
    // writing, a file the player made read-only; a wider mode is narrowed to 0600. -1 with error.
    [[nodiscard]] static int Open(const std::filesystem::path& file, int flags, std::string& error);
    // Checks a file of the data folder that another library opens for writing, without opening it:
    // true when it is absent or would pass Open for writing, else false with error naming it.
    [[nodiscard]] static bool CheckUsable(const std::filesystem::path& file, std::string& error);
    // True when path itself is a symbolic link.
    [[nodiscard]] static bool IsLink(const std::filesystem::path& path);
    // Removes folders that Prepare made, innermost first, each only while it is empty, so that a
    // start that failed leaves nothing of its own behind and never takes anything else with it.
    static void RemoveMade(const std::vector<std::filesystem::path>& made);
};

} // namespace engine

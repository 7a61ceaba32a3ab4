/*
 * Creates the player's folder and opens files in it, turning each failure into a message that can
 * be shown. Prepare has to succeed before Open can create a file, since Open makes no folders.
 * Open and CheckUsable share the tests in Refusal, but Open applies them to the descriptor it
 * holds and CheckUsable to the path alone. RemoveMade undoes Prepare from the list that Prepare
 * filled.
 */
#include "engine/core/DataFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr mode_t kFolderMode = S_IRWXU;
constexpr mode_t kFileMode = S_IRUSR | S_IWUSR;

std::string ModeText(mode_t mode)
{
    // The mask drops the file type bits, so a regular file's 0100444 prints as 0444.
    return fmt::format("{:04o}", static_cast<unsigned>(mode & 07777));
}

// Why a file of the folder is not the player's to use, or empty when it is.
std::string Refusal(const std::filesystem::path& file, const struct stat& info, bool writing)
{
    if (!S_ISREG(info.st_mode))
        return fmt::format("{} is not a regular file, which the game cannot use; remove it", file.string());
    if (info.st_uid != ::geteuid())
        return fmt::format("{} belongs to another user (uid {}), not to the player (uid {})", file.string(),
            info.st_uid, ::geteuid());
    // Checked by mode rather than by access, so that the player's choice holds even for root.
    if (writing && (info.st_mode & S_IWUSR) == 0)
        return fmt::format("{} is read-only (mode {}); make it writable again to save the game",
            file.string(), ModeText(info.st_mode));
    return {};
}

std::string LinkRefusal(const std::filesystem::path& file)
{
    return fmt::format("{} is a symbolic link, which the game does not follow; remove it", file.string());
}

} // namespace

bool DataFolder::Prepare(
    const std::filesystem::path& folder, std::string& error, std::vector<std::filesystem::path>* made)
{
    if (folder.empty())
        return true;
    std::filesystem::path path;
    // Grows the path one part at a time: /home/ann/save tries /, /home, /home/ann and then the
    // whole. Folders are recorded as they are made, so the list is right even when a later part
    // fails.
    for (const auto& part : folder) {
        path /= part;
        if (::mkdir(path.c_str(), kFolderMode) == 0) {
            // The umask may have taken bits away, never added them; this keeps the mode exact.
            ::chmod(path.c_str(), kFolderMode);
            if (made)
                made->push_back(path);
            continue;
        }
        if (errno != EEXIST) {
            error = fmt::format("the folder {} cannot be created ({})", path.string(), std::strerror(errno));
            return false;
        }
    }
    // EEXIST is also what mkdir reports for a plain file, so the end result is checked here. stat
    // follows links, which lets the folder itself be one.
    struct stat info { };
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = fmt::format("{} is not a folder", folder.string());
        return false;
    }
    return true;
}

int DataFolder::Open(const std::filesystem::path& file, int flags, std::string& error)
{
    bool writing = (flags & O_ACCMODE) != O_RDONLY;
    struct stat info { };
    // Captures info by reference, so it judges whatever the latest lstat or fstat filled in.
    auto refusal = [&] { return Refusal(file, info, writing); };
    // Non-blocking until it is known to be a regular file, so a planted pipe cannot hang the game.
    int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, kFileMode);
    if (fd < 0) {
        // Saved at once, because the lstat inside IsLink can overwrite errno.
        int reason = errno;
        // ELOOP is the usual answer to O_NOFOLLOW, but O_CREAT with O_EXCL reports a link as
        // EEXIST, hence the second test.
        if (reason == ELOOP || IsLink(file))
            error = LinkRefusal(file);
        else if (reason == EACCES && ::lstat(file.c_str(), &info) == 0 && !refusal().empty())
            error = refusal();
        else
            error = fmt::format("{} cannot be opened ({})", file.string(), std::strerror(reason));
        return -1;
    }
    // Examines the open descriptor rather than the path, so the answer holds for this very file
    // even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        error = fmt::format("{} cannot be examined ({})", file.string(), std::strerror(errno));
        ::close(fd);
        return -1;
    }
    if (std::string reason = refusal(); !reason.empty()) {
        error = std::move(reason);
        ::close(fd);
        return -1;
    }
    // Only takes bits away: 0644 becomes 0600, while a read-only 0444 becomes 0400 and stays
    // read-only.
    if ((info.st_mode & 07777 & ~kFileMode) != 0)
        ::fchmod(fd, info.st_mode & kFileMode);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool DataFolder::CheckUsable(const std::filesystem::path& file, std::string& error)
{
    struct stat info { };
    if (::lstat(file.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return true;
        error = fmt::format("{} cannot be examined ({})", file.string(), std::strerror(errno));
        return false;
    }
    // Tested before Refusal, which would report a link only as not being a regular file.
    if (S_ISLNK(info.st_mode)) {
        error = LinkRefusal(file);
        return false;
    }
    error = Refusal(file, info, true);
    return error.empty();
}

bool DataFolder::IsLink(const std::filesystem::path& path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

void DataFolder::RemoveMade(const std::vector<std::filesystem::path>& made)
{
    // Children come after their parents in the list, so it is walked backwards. The first folder
    // that cannot be removed ends the walk, as the folders around it are then not empty either.
    for (auto folder = made.rbegin(); folder != made.rend(); ++folder) {
        if (::rmdir(folder->c_str()) != 0)
            return;
    }
}

} // namespace engine

/*
 * Turns the engine's current frame into an RGB picture, that picture into PNG bytes in memory, and
 * those bytes into a new file. The steps share no state: each works on what the caller passes on
 * from the one before. Failure shows as an empty optional, an empty byte list, or false with a
 * reason. An empty byte list would still be written, as an empty file, so callers check the
 * encoder's result first.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

std::optional<ScreenCapture::Picture> ScreenCapture::Capture()
{
    RenderSystem* system = RenderSystem::Current();
    if (!system)
        return std::nullopt;
    // Built without a size, the renderer has the reference canvas as its target, so the picture's
    // dimensions do not depend on any window.
    SoftwareRenderer offscreen;
    system->DrawFrame(offscreen);
    Picture picture;
    picture.width = kReferenceWidth;
    picture.height = kReferenceHeight;
    size_t pixels = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    picture.rgb.resize(pixels * 3);
    const uint8_t* rgba = offscreen.Pixels();
    // Drops alpha: pixel 2 is read from bytes 8 to 10 and lands in bytes 6 to 8.
    for (size_t i = 0; i < pixels; ++i) {
        picture.rgb[i * 3] = rgba[i * 4];
        picture.rgb[i * 3 + 1] = rgba[i * 4 + 1];
        picture.rgb[i * 3 + 2] = rgba[i * 4 + 2];
    }
    return picture;
}

std::vector<uint8_t> ScreenCapture::EncodePng(const Picture& picture, std::string_view message)
{
    std::vector<uint8_t> bytes;
    // The row pointers below are not bounds-checked, so the buffer must match exactly: 1080 x 1920
    // needs 6,220,800 bytes.
    if (picture.width <= 0 || picture.height <= 0
        || picture.rgb.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3)
        return bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return bytes;
    }
    // libpng wants a mutable pointer, hence the copy; it is made before setjmp so that a jump back
    // skips no destructor.
    std::string text(message);
    // libpng errors in the calls below jump back here, and the partly filled bytes are discarded.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &bytes,
        [](png_structp writer, png_bytep data, png_size_t length) {
            auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(writer));
            out->insert(out->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
        8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_text description {};
    description.compression = PNG_TEXT_COMPRESSION_NONE;
    description.key = const_cast<char*>("Description");
    description.text = text.data();
    description.text_length = text.size();
    png_set_text(png, info, &description, 1);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y)
        png_write_row(
            png, picture.rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(picture.width) * 3);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

bool ScreenCapture::WriteNewFile(
    const std::filesystem::path& file, const std::vector<uint8_t>& bytes, std::string& error)
{
    // O_EXCL makes the existence check and the creation one step, and it fails on a link too; the
    // lstat below only picks the message.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        int openError = errno;
        struct stat existing { };
        if (openError == EEXIST && ::lstat(file.c_str(), &existing) == 0 && S_ISLNK(existing.st_mode))
            error = "the path is a symbolic link, which is never followed";
        else if (openError == EEXIST)
            error = "a file of that name already exists, and it is never replaced";
        else
            error = std::strerror(openError);
        return false;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from the count reached.
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = std::strerror(errno);
            ::close(fd);
            ::unlink(file.c_str());
            return false;
        }
        written += static_cast<size_t>(n);
    }
    // The picture counts as saved only once it is on disk.
    bool synced = ::fsync(fd) == 0;
    // Kept now because close may overwrite errno.
    int syncError = errno;
    bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        error = std::strerror(synced ? errno : syncError);
        ::unlink(file.c_str());
        return false;
    }
    return true;
}

} // namespace engine

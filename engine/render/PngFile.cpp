/*
 * Converts between RGBA8 pixels in memory and PNG files through libpng's simplified API. Writing
 * encodes the whole picture in memory before any file is created, and reading goes through
 * BeginRead, which parses the header, after which the caller either decodes the pixels or stops at
 * the size. Failures come back as empty results or false, with libpng's message as the reason.
 */
#include "engine/render/PngFile.h"

#include "engine/core/Log.h"
#include "engine/render/ScreenCapture.h"

#include <cstring>
#include <png.h>
#include <utility>

namespace engine {

std::vector<uint8_t> PngFile::Encode(int width, int height, const uint8_t* rgba, std::string& error)
{
    if (width <= 0 || height <= 0 || !rgba) {
        error = "the picture has no pixels";
        return {};
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // The first call only measures; the second fills a buffer of that size.
    png_alloc_size_t size = 0;
    std::vector<uint8_t> bytes;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr)) {
        bytes.resize(size);
        if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba, 0, nullptr)) {
            // The second call sets size to the bytes it really wrote, so the buffer is cut to that
            // length.
            bytes.resize(size);
            return bytes;
        }
    }
    error = image.message;
    png_image_free(&image);
    return {};
}

bool PngFile::Write(
    const std::filesystem::path& file, int width, int height, const uint8_t* rgba, std::string* error)
{
    std::string reason;
    std::vector<uint8_t> bytes = Encode(width, height, rgba, reason);
    // An empty result means encoding failed, and the file is then never touched; reason holds
    // whichever step's message applies.
    if (!bytes.empty() && ScreenCapture::WriteNewFile(file, bytes, reason))
        return true;
    Log::Error("Picture '{}' not written: {}", file.string(), reason);
    if (error)
        *error = std::move(reason);
    return false;
}

namespace {

// Reads the file's header into image; false with a log line when it is not a readable PNG.
bool BeginRead(const std::filesystem::path& file, png_image& image)
{
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        Log::Error("Picture '{}' could not be read: {}", file.string(), image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

} // namespace

std::optional<PngFile::Image> PngFile::Read(const std::filesystem::path& file)
{
    png_image image;
    if (!BeginRead(file, image))
        return std::nullopt;
    // The format must be set before PNG_IMAGE_SIZE, which computes the buffer from it: four bytes
    // a pixel here, so 10 x 5 takes 200. libpng converts other pixel layouts to it.
    image.format = PNG_FORMAT_RGBA;
    Image result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr)) {
        Log::Error("Picture '{}' could not be decoded: {}", file.string(), image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    return result;
}

std::optional<PngFile::Image> PngFile::ReadSize(const std::filesystem::path& file)
{
    png_image image;
    if (!BeginRead(file, image))
        return std::nullopt;
    Image result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    // No finish call follows to release the read state, so it is freed here.
    png_image_free(&image);
    return result;
}

} // namespace engine

#include "engine/render/PngFile.h"

#include "engine/core/Log.h"

#include <cstring>
#include <png.h>

namespace engine {

bool PngFile::Write(const std::filesystem::path& file, int width, int height, const uint8_t* rgba)
{
    if (width <= 0 || height <= 0 || !rgba) {
        Log::Error("Picture '{}' not written: it has no pixels", file.string());
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, file.c_str(), 0, rgba, 0, nullptr)) {
        Log::Error("Picture '{}' could not be written: {}", file.string(), image.message);
        png_image_free(&image);
        return false;
    }
    return true;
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
    png_image_free(&image);
    return result;
}

} // namespace engine

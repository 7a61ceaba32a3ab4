/*
 * Turns a canvas into a PNG file through libpng: it opens the file, packs the pixels, points
 * libpng at the rows and writes them.
 */
#include "PngFile.h"

#include <cstdio>
#include <memory>
#include <png.h>

namespace artgen {

bool PngFile::Save(const Canvas& canvas, const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    // The deleter closes the file on every return path below, the libpng error path included.
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out) {
        std::fprintf(stderr, "artgen: cannot write %s\n", file.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info covers both failures, since it is also null when the write struct could not be
    // made.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<uint8_t> pixels = canvas.ToRgba8();
    // Backgrounds are opaque: dropping the alpha channel makes them a quarter smaller and faster to write.
    bool opaque = canvas.IsOpaque();
    int channels = opaque ? 3 : 4;
    if (opaque) {
        // Packs in place: the write index never passes the read index, so no pixel is overwritten
        // before it is read. The third pixel moves from offset 8 to 6.
        for (size_t i = 0, o = 0; i < pixels.size(); i += 4, o += 3) {
            pixels[o] = pixels[i];
            pixels[o + 1] = pixels[i + 1];
            pixels[o + 2] = pixels[i + 2];
        }
    }
    // The rows point into the pixel buffer, which must not be resized from here on.
    std::vector<png_bytep> rows(static_cast<size_t>(canvas.Height()));
    for (int y = 0; y < canvas.Height(); ++y)
        rows[static_cast<size_t>(y)] = pixels.data() + static_cast<size_t>(y) * canvas.Width() * channels;
    // libpng reports errors by jumping back here, so this stands before the writing calls.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fprintf(stderr, "artgen: libpng failed on %s\n", file.c_str());
        return false;
    }
    png_init_io(png, out.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.Width()),
        static_cast<png_uint_32>(canvas.Height()), 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace artgen

#pragma once

#include "Canvas.h"

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// Saves pictures and sounds under the assets folder and lists each one in art-manifest.txt:
//   png <path> <width> <height>
//   wav <path> <sample rate> <sample frames>
// The manifest is written last, so its presence means the whole set was drawn.
class AssetWriter {
public:
    explicit AssetWriter(std::filesystem::path root);

    // path is the resource path without extension, e.g. "Solitaire/Cards/11".
    void Picture(const std::string& path, const Canvas& canvas);
    void Sound(const std::string& path, const std::vector<float>& samples);
    // A text file beside the art, not listed in the manifest; file is the path with its extension.
    void Text(const std::string& file, const std::string& content);
    [[nodiscard]] const std::filesystem::path& Root() const { return root; }
    [[nodiscard]] bool Finish();
    [[nodiscard]] bool Failed() const { return failed; }

private:
    std::filesystem::path root;
    std::vector<std::string> lines;
    bool failed = false;
};

} // namespace artgen

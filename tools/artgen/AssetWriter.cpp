/*
 * Writes generated pictures, sounds and texts under one root folder and gathers a manifest line
 * for each picture and sound. A failed write sets a flag and lets the run go on. Finish writes the
 * gathered lines out as the manifest only while that flag is clear, so it has to come after the
 * last save.
 */
#include "AssetWriter.h"

#include "PngFile.h"
#include "WavFile.h"

#include <cstdio>
#include <fstream>

namespace artgen {

AssetWriter::AssetWriter(std::filesystem::path root)
    : root(std::move(root))
{
    // An interrupted run must not leave an old manifest vouching for half-written files.
    std::error_code ignored;
    // Uses the member, as the parameter of the same name has been moved from.
    std::filesystem::remove(this->root / "art-manifest.txt", ignored);
}

void AssetWriter::Picture(const std::string& path, const Canvas& canvas)
{
    std::string file = path + ".png";
    if (!PngFile::Save(canvas, root / file))
        failed = true;
    // The line is added even after a failed save; the flag then stops Finish before any line is
    // written.
    lines.push_back(
        "png " + file + " " + std::to_string(canvas.Width()) + " " + std::to_string(canvas.Height()));
}

void AssetWriter::Sound(const std::string& path, const std::vector<float>& samples)
{
    std::string file = path + ".wav";
    if (!WavFile::Save(samples, root / file))
        failed = true;
    lines.push_back("wav " + file + " " + std::to_string(kSampleRate) + " " + std::to_string(samples.size()));
}

void AssetWriter::Text(const std::string& file, const std::string& content)
{
    std::ofstream out(root / file, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) {
        std::fprintf(stderr, "artgen: cannot write %s\n", (root / file).c_str());
        failed = true;
    }
}

bool AssetWriter::Finish()
{
    if (failed)
        return false;
    std::filesystem::path manifest = root / "art-manifest.txt";
    // The lines go to a side file, which the inner block closes before the rename gives it its
    // final name.
    std::filesystem::path partial = root / "art-manifest.txt.part";
    {
        std::ofstream out(partial, std::ios::binary);
        out << "# Pictures and sounds drawn by artgen; replace any file with art of the same size.\n";
        for (const std::string& line : lines)
            out << line << '\n';
        if (!out) {
            std::fprintf(stderr, "artgen: cannot write %s\n", partial.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, manifest, error);
    if (error) {
        std::fprintf(stderr, "artgen: cannot write %s: %s\n", manifest.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

} // namespace artgen

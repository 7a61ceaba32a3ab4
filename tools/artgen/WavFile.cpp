/*
 * Builds a whole WAV file in memory, a 44-byte header and then the samples, and writes it in one
 * call. The helpers append numbers low byte first whatever the host's byte order, as the format
 * requires. The sizes are computed up front, so the calls in Save must stay in the order of the
 * header's fields.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace artgen {

namespace {
void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}
} // namespace

bool WavFile::Save(const std::vector<float>& samples, const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // Counts what follows this field: 36 more header bytes and the data. Two samples give 4 data
    // bytes, 40 here and a 48-byte file.
    Put32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, 1); // PCM
    Put16(bytes, 1); // mono
    Put32(bytes, kSampleRate);
    Put32(bytes, kSampleRate * 2);
    Put16(bytes, 2);
    Put16(bytes, 16);
    PutTag(bytes, "data");
    Put32(bytes, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the product within int16_t: 1 becomes 32767 and -1 becomes -32767.
        auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        Put16(bytes, static_cast<uint16_t>(v));
    }
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this check covers it too.
    if (!out) {
        std::fprintf(stderr, "artgen: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

} // namespace artgen

/*
 * Reads a WAV file's format and frame count without decoding samples. After checking the RIFF/WAVE
 * signature, Read walks the chunks in file order, takes the format from the format chunk and skips
 * unknown chunks until the data chunk gives the length. The format must come before the data,
 * because frames are counted by its block size.
 */
#include "engine/audio/WavHeader.h"

#include <array>
#include <fstream>

namespace engine {

namespace {
uint32_t Le32(const uint8_t* p)
{
    // The top byte is widened first, since shifting a value of 0x80 or more by 24 would overflow
    // int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xfffe;
} // namespace

std::optional<WavHeader> WavHeader::Read(const std::filesystem::path& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    std::array<uint8_t, 12> riff {};
    // Tags are compared as little-endian numbers, so the bytes 52 49 46 46 of "RIFF" read as
    // 0x46464952.
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || Le32(riff.data()) != 0x46464952u
        || Le32(riff.data() + 8) != 0x45564157u) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    WavHeader header;
    uint16_t blockAlign = 0;
    bool haveFormat = false;
    for (;;) {
        std::array<uint8_t, 8> chunk {};
        if (!in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
            error = haveFormat ? "no data chunk" : "no format chunk";
            return std::nullopt;
        }
        uint32_t id = Le32(chunk.data());
        uint32_t size = Le32(chunk.data() + 4);
        if (id == 0x20746d66u) { // "fmt "
            std::array<uint8_t, 16> format {};
            if (size < format.size() || !in.read(reinterpret_cast<char*>(format.data()), format.size())) {
                error = "truncated format chunk";
                return std::nullopt;
            }
            uint16_t tag = Le16(format.data());
            header.channels = Le16(format.data() + 2);
            header.sampleRate = static_cast<int>(Le32(format.data() + 4));
            blockAlign = Le16(format.data() + 12);
            header.bitsPerSample = Le16(format.data() + 14);
            if (tag != kFormatPcm && tag != kFormatFloat && tag != kFormatExtensible) {
                error = "unsupported sample encoding " + std::to_string(tag);
                return std::nullopt;
            }
            // Rejecting a zero blockAlign here keeps the division at the data chunk defined.
            if (header.channels < 1 || header.channels > 8 || header.sampleRate <= 0 || blockAlign == 0
                || header.bitsPerSample == 0 || header.bitsPerSample % 8 != 0) {
                error = "inconsistent format chunk";
                return std::nullopt;
            }
            haveFormat = true;
            // Skips the rest of the format chunk plus the pad byte after an odd size: size 40
            // skips 24, size 17 skips 2. The check above that size is at least 16 keeps the
            // subtraction from wrapping.
            in.seekg(static_cast<std::streamoff>(size - format.size() + (size & 1)), std::ios::cur);
        } else if (id == 0x61746164u) { // "data"
            if (!haveFormat) {
                error = "data before the format chunk";
                return std::nullopt;
            }
            // A writer that was cut off leaves a size larger than the file; count what is there.
            auto start = in.tellg();
            in.seekg(0, std::ios::end);
            auto available = static_cast<uint64_t>(in.tellg() - start);
            // A trailing partial frame is dropped: 1002 bytes at blockAlign 4 give 250 frames.
            header.frames = std::min<uint64_t>(size, available) / blockAlign;
            return header;
        } else {
            in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
        }
        if (!in) {
            error = "truncated chunk";
            return std::nullopt;
        }
    }
}

} // namespace engine

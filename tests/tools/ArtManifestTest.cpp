#include "engine/audio/WavHeader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string kind;
    std::string path;
    uint64_t a = 0; // png: width, wav: sample rate
    uint64_t b = 0; // png: height, wav: frames
};

fs::path AssetsRoot()
{
    const char* assets = std::getenv("LK_ASSETS");
    return assets ? fs::path(assets) : fs::path("assets");
}

std::vector<Entry> ReadManifest()
{
    std::ifstream in(AssetsRoot() / "art-manifest.txt");
    std::vector<Entry> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        Entry e;
        fields >> e.kind >> e.path >> e.a >> e.b;
        entries.push_back(e);
    }
    return entries;
}

std::vector<uint8_t> ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

uint32_t Be32(const uint8_t* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

uint32_t Crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Walks the chunks of a PNG, checking every checksum; gives the size from IHDR, or an error text.
std::string CheckPng(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height)
{
    static const std::array<uint8_t, 8> signature { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    if (bytes.size() < 8 || !std::equal(signature.begin(), signature.end(), bytes.begin()))
        return "no PNG signature";
    size_t at = 8;
    bool sawData = false;
    while (at + 12 <= bytes.size()) {
        uint32_t length = Be32(&bytes[at]);
        if (at + 12 + length > bytes.size())
            return "truncated chunk";
        std::string type(
            bytes.begin() + static_cast<long>(at) + 4, bytes.begin() + static_cast<long>(at) + 8);
        if (Crc32(&bytes[at + 4], length + 4) != Be32(&bytes[at + 8 + length]))
            return "bad checksum in " + type;
        if (type == "IHDR") {
            width = Be32(&bytes[at + 8]);
            height = Be32(&bytes[at + 12]);
        }
        sawData |= type == "IDAT";
        if (type == "IEND")
            return sawData ? "" : "no image data";
        at += 12 + length;
    }
    return "no IEND chunk";
}

TEST(ArtManifestTest, ArtManifest_EveryListedFileIsAValidPictureOrSoundOfItsSize)
{
    auto entries = ReadManifest();
    ASSERT_FALSE(entries.empty()) << "no art-manifest.txt in " << AssetsRoot();
    for (const Entry& e : entries) {
        fs::path file = AssetsRoot() / e.path;
        ASSERT_TRUE(fs::is_regular_file(file)) << e.path;
        if (e.kind == "png") {
            uint32_t width = 0, height = 0;
            EXPECT_EQ(CheckPng(ReadFile(file), width, height), "") << e.path;
            EXPECT_EQ(width, e.a) << e.path;
            EXPECT_EQ(height, e.b) << e.path;
        } else {
            ASSERT_EQ(e.kind, "wav") << e.path;
            std::string error;
            auto header = engine::WavHeader::Read(file, error);
            ASSERT_TRUE(header) << e.path << ": " << error;
            EXPECT_EQ(header->channels, 1) << e.path;
            EXPECT_EQ(header->bitsPerSample, 16) << e.path;
            EXPECT_EQ(static_cast<uint64_t>(header->sampleRate), e.a) << e.path;
            EXPECT_EQ(header->frames, e.b) << e.path;
            EXPECT_GT(header->frames, 0u) << e.path;
        }
    }
}

TEST(ArtManifestTest, ArtManifest_ListsThePicturesAndClipsTheGameLoadsByName)
{
    std::set<std::string> listed;
    for (const Entry& e : ReadManifest())
        listed.insert(e.path);
    std::vector<std::string> expected;
    for (int rank = 1; rank <= 13; ++rank)
        for (int suit = 1; suit <= 4; ++suit)
            expected.push_back("Solitaire/Cards/" + std::to_string(rank) + std::to_string(suit) + ".png");
    for (const char* prize : { "sonytv", "macbook", "lv", "samsung", "applepad", "dyson", "switch", "philips",
             "gbp100ml", "rouge", "gold", "cash", "BackOfCard", "SpecialCard", "Recycle", "CardBack1",
             "CardBack2", "CardBack3", "Table1", "Table2", "Table3" })
        expected.push_back(std::string("Solitaire/Sprites/") + prize + ".png");
    for (const char* clip :
        { "MG_AC_BGM", "MG_AC_Button", "MG_AC_SpinDice", "MG_AC_SpinSlots", "MG_AC_Fly", "MG_AC_CAIDAI" })
        expected.push_back(std::string("MG_AudioClips/") + clip + ".wav");
    for (const std::string& path : expected)
        EXPECT_TRUE(listed.count(path)) << path;
}

} // namespace

#include "engine/app/Sha1.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Sha1Test, Sha1_MatchesPublishedDigestsAcrossBlockBoundaries)
{
    const std::pair<std::string, std::string> cases[] = {
        { "", "da39a3ee5e6b4b0d3255bfef95601890afd80709" },
        { "abc", "a9993e364706816aba3e25717850c26c9cd0d89d" },
        // 56 bytes: the length no longer fits the first block, so padding spills into a second.
        { "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
            "84983e441c3bd26ebaae4aa1f95129e5e54670f1" },
        { std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f" },
    };
    for (const auto& [input, digest] : cases)
        EXPECT_EQ(engine::Sha1Hex(input), digest) << "input of " << input.size() << " bytes";
}

} // namespace

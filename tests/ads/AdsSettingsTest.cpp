/*
 * Checks that loading the ads settings takes over the values of a good configuration and refuses a
 * bad one. Load reports success by its return value and names the offending entry in error, while
 * Current gives the settings in force. Those are shared by the whole process, so both tests put
 * back default settings at the end.
 */
#include "ads/AdsSettings.h"

#include "platform/SimulatedAdSdk.h"

#include <gtest/gtest.h>

using nlohmann::json;
using platform::SimulatedAdSdk;

namespace {

TEST(AdsSettings, AdsSettings_ReadsTheConfiguredAdsObject)
{
    json root = { { "ads",
        { { "appKey", "1a2b3c4d5" }, { "rewarded", "skip" }, { "interstitial", "none" },
            { "video_s", 2.5 } } } };
    std::string error;
    ASSERT_TRUE(AdsSettings::Load(root, true, error)) << error;
    const AdsSettings& settings = AdsSettings::Current();
    EXPECT_EQ(settings.appKey, "1a2b3c4d5");
    EXPECT_EQ(settings.sdk.behaviour.rewarded, SimulatedAdSdk::Rewarded::Skip);
    EXPECT_EQ(settings.sdk.behaviour.interstitial, SimulatedAdSdk::Interstitial::None);
    EXPECT_DOUBLE_EQ(settings.sdk.behaviour.videoSeconds, 2.5);
    EXPECT_FALSE(settings.sdk.interactive);
    AdsSettings::Set({});
}

TEST(AdsSettings, AdsSettings_BadValuesAreNamedAndChangeNothing)
{
    struct Case {
        json ads;
        const char* named;
    };
    // Each row breaks one entry: the key is absent, one character short or a number, a mode is an
    // unknown word or a boolean, and the length is zero or a string.
    const Case cases[] = {
        { { { "rewarded", "earn" } }, "ads/appKey" },
        { { { "appKey", "1a2b3c4d" } }, "ads/appKey" },
        { { { "appKey", 123456789 } }, "ads/appKey" },
        { { { "appKey", "1a2b3c4d5" }, { "rewarded", "always" } }, "ads/rewarded" },
        { { { "appKey", "1a2b3c4d5" }, { "interstitial", true } }, "ads/interstitial" },
        { { { "appKey", "1a2b3c4d5" }, { "video_s", 0 } }, "ads/video_s" },
        { { { "appKey", "1a2b3c4d5" }, { "video_s", "5" } }, "ads/video_s" },
    };
    // A recognisable key is put in force first, so that a refused load that still changed it would
    // show.
    AdsSettings before;
    before.appKey = "ABCDEF012";
    AdsSettings::Set(before);
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AdsSettings::Load(json { { "ads", c.ads } }, false, error)) << c.ads.dump();
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(AdsSettings::Current().appKey, "ABCDEF012");
    }
    std::string error;
    EXPECT_FALSE(AdsSettings::Load(json::object(), false, error));
    AdsSettings::Set({});
}

} // namespace

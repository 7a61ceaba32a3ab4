#include "scenes/SceneKit.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(double r, double g, double b)
{
    return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}

double Contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Dialogs of several heights, each checked against the header band of the generated frame picture.
TEST(SceneKit_Dialog, TitleIsCentredInTheHeaderBandAndReadableOnIt)
{
    auto picture = engine::PngFile::Read(
        std::filesystem::path(std::getenv("LK_ASSETS")) / "Solitaire/Sprites/Panel.png");
    ASSERT_TRUE(picture);
    // The header band is the run of orange rows down the picture's middle column.
    int x = picture->width / 2;
    int bandTop = -1;
    int bandBottom = -1;
    double darkest = 1;
    double lightest = 0;
    for (int y = 0; y < picture->height; ++y) {
        const uint8_t* p = &picture->rgba[(static_cast<size_t>(y) * picture->width + x) * 4];
        bool orange = p[0] > 180 && p[2] < 120 && p[3] == 255;
        if (!orange)
            continue;
        if (bandTop < 0)
            bandTop = y;
        bandBottom = y + 1;
        double luminance = Luminance(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0);
        darkest = std::min(darkest, luminance);
        lightest = std::max(lightest, luminance);
    }
    ASSERT_GT(bandBottom, bandTop);

    engine::Engine engine;
    engine::Resources::SetRoot(std::getenv("LK_ASSETS"));
    engine::Canvas& canvas = scenes::kit::OverlayCanvas("Canvas");
    for (float height : { 640.0f, 1100.0f, 1600.0f }) {
        engine::GameObject& frame = scenes::kit::Dialog(canvas.transform(), { 900, height }, "Settings");
        engine::GameObject* title = scenes::kit::FindBelow(frame.transform(), "Title");
        ASSERT_TRUE(title);
        auto& rect = engine::RectTransform::Of(*title);
        float scale = height / static_cast<float>(picture->height);
        float bandMiddleFromTop = (bandTop + bandBottom) / 2.0f * scale;
        float titleFromTop = height / 2 - rect.AnchoredPosition().y;
        EXPECT_NEAR(titleFromTop, bandMiddleFromTop, 3) << "dialog " << height;
        EXPECT_LE(rect.SizeDelta().y, (bandBottom - bandTop) * scale + 4) << "dialog " << height;

        engine::Color ink = title->GetComponent<engine::Text>()->color;
        double inkLuminance = Luminance(ink.r, ink.g, ink.b);
        EXPECT_GE(Contrast(inkLuminance, darkest), 4.5) << "dialog " << height;
        EXPECT_GE(Contrast(inkLuminance, lightest), 4.5) << "dialog " << height;
        engine::GameObject::Destroy(&frame);
    }
}

} // namespace

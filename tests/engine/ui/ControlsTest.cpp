#include "UiTestSupport.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class ControlsTest
    : public ::testing::Test
    , public uitest::UiFixture { };

TEST_F(ControlsTest, ToggleGroup_KeepsExactlyOneOn)
{
    Canvas& canvas = OverlayCanvas();
    auto* group = canvas.gameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        Image& image = AddImage(canvas.transform(), "tab" + std::to_string(i), 100, { -300.0f + 300 * i, 0 });
        auto* toggle = image.gameObject().AddComponent<Toggle>();
        toggle->graphic = &AddImage(image.transform(), "check", 50);
        toggle->SetGroup(group);
        toggle->onValueChanged.AddListener([&changes, i](bool) { ++changes[static_cast<size_t>(i)]; });
        toggles.push_back(toggle);
    }
    toggles[0]->SetIsOn(true);

    Tap({ 840, 960 }); // the third tab
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_TRUE(toggles[2]->graphic->Enabled());
    EXPECT_FALSE(toggles[0]->graphic->Enabled());
    EXPECT_EQ(changes, (std::vector<int> { 2, 0, 1 }));

    Tap({ 840, 960 }); // tapping the one that is on leaves it on
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
}

TEST_F(ControlsTest, Slider_ClampsNotifiesRealChangesAndSizesItsFill)
{
    Canvas& canvas = OverlayCanvas();
    Image& background = AddImage(canvas.transform(), "slider", 200);
    auto* slider = background.gameObject().AddComponent<Slider>();
    Image& fill = AddImage(background.transform(), "fill");
    fill.rectTransform().Stretch();
    slider->fillRect = &fill.rectTransform();
    slider->SetMaxValue(10);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    slider->SetValue(5);
    slider->SetValue(5);
    slider->SetValue(42);
    slider->SetValueWithoutNotify(2.5f);

    EXPECT_EQ(heard, (std::vector<float> { 5, 10 }));
    EXPECT_FLOAT_EQ(fill.rectTransform().Size().x, 50);

    slider->SetWholeNumbers(true);
    Tap({ 440 + 200 * 0.74f, 960 });
    EXPECT_FLOAT_EQ(slider->Value(), 7);
}

} // namespace
} // namespace engine

#include "scenes/PanelEffectsBuilder.h"

#include "effects/EffectPanel.h"
#include "effects/GradientText.h"
#include "effects/GradientTextShadow2.h"
#include "effects/Light.h"
#include "effects/LightImage.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/SceneKit.h"

#include <string_view>

using namespace engine;

namespace scenes {

namespace {

using Color8 = GradientTextShadow2::Color8;

// The fill colours count their channels from 0 to 255, the shadow's from 0 to 1. A distance of {
// 2, -2 } throws the shadow to the right and down.
struct LabelLook {
    Color8 top;
    Color8 bottom;
    Color shadow;
    Vec2 distance;
};
// Light gold over a dark bar, deep gold on the light panels.
constexpr LabelLook kBalanceLook { { 255, 255, 255, 255 }, { 255, 214, 90, 255 }, { 0, 0, 0, 0.55f },
    { 2, -2 } };
constexpr LabelLook kPrizeLook { { 255, 230, 110, 255 }, { 238, 132, 0, 255 }, { 0.42f, 0.2f, 0, 1 },
    { 3, -3 } };
constexpr LabelLook kWheelLook { { 255, 255, 255, 255 }, { 255, 200, 60, 255 }, { 0.25f, 0.1f, 0, 0.8f },
    { 2, -2 } };

constexpr std::string_view kVictoryTitle
    = "<gradient top=#FFF6B0 bottom=#F2A516 effect=#6B3A00 distance=3,-3>You Win!</gradient>";

// A part of the path may lie at any depth below the one before it: in TopBar/coinText the label
// sits inside a button of the bar. For ResultPanel/Frame the slash is at 11, so the second name
// starts at 12. A part that is not found ends the walk with null.
GameObject* Below(Transform& root, std::string_view path)
{
    Transform* at = &root;
    size_t begin = 0;
    while (at && begin <= path.size()) {
        size_t end = path.find('/', begin);
        std::string_view name
            = path.substr(begin, end == std::string_view::npos ? path.size() - begin : end - begin);
        GameObject* found = kit::FindBelow(*at, name);
        at = found ? &found->transform() : nullptr;
        if (end == std::string_view::npos)
            break;
        begin = end + 1;
    }
    return at ? &at->gameObject() : nullptr;
}

void Paint(GameObject* label, const LabelLook& look)
{
    // A label that already has a gradient keeps its first look.
    if (!label || !label->GetComponent<Text>() || label->GetComponent<GradientTextShadow2>())
        return;
    auto* gradient = label->AddComponent<GradientTextShadow2>();
    gradient->topColor = look.top;
    gradient->bottomColor = look.bottom;
    gradient->useEffect = true;
    gradient->effectColor = look.shadow;
    gradient->effectDistance = look.distance;
}

// The dialog's plain title gives way to a gradient one in the same place.
void GradientTitle(GameObject* title, std::string_view markup)
{
    auto* plain = title ? title->GetComponent<Text>() : nullptr;
    if (!plain)
        return;
    // Only the Text component is switched off, not its object: the gradient label is a child of
    // that object and would vanish with it.
    plain->SetEnabled(false);
    auto* label = kit::Fill("GradientTitle", title->transform()).AddComponent<GradientText>();
    label->fontSize = plain->fontSize + 16;
    label->alignment = plain->alignment;
    label->fontStyle = FontStyle::Bold;
    // The new title is 16 px larger in the same rectangle, so it may run past the edges instead of
    // wrapping.
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    label->raycastTarget = false;
    label->SetText(std::string(markup));
}

void Bounce(GameObject* frame)
{
    if (!frame || frame->GetComponent<EffectPanel>())
        return;
    frame->AddComponent<EffectPanel>()->sound_popup = Audio::Get().LoadClip("MG_AudioClips/MG_AC_PopUp");
}

void Spin(GameObject* rays)
{
    if (rays && !rays->GetComponent<LightImage>())
        rays->AddComponent<LightImage>();
}

} // namespace

void DecoratePanels(Transform& sceneRoot)
{
    for (std::string_view balance : { "coinText", "goldText", "cashText", "amazonTimesText" })
        Paint(Below(sceneRoot, "TopBar/" + std::string(balance)), kBalanceLook);
    Paint(Below(sceneRoot, "ResultPanel/text"), kPrizeLook);
    Paint(Below(sceneRoot, "MarqueePanel/goldNum"), kPrizeLook);
    if (GameObject* wheel = Below(sceneRoot, "RotateWheelPanel/wheel")) {
        // The names run from Segment0 to Segment11; a segment that is missing is passed over.
        for (int i = 0; i < 12; ++i)
            Paint(Below(wheel->transform(), "Segment" + std::to_string(i) + "/Text"), kWheelLook);
        Bounce(wheel);
    }

    if (GameObject* frame = Below(sceneRoot, "VictoryPanel/Frame")) {
        GradientTitle(Below(frame->transform(), "Title"), kVictoryTitle);
        Bounce(frame);
        // The new-best stars stand upright, swinging home if anything has turned them.
        for (std::string_view mark : { "scoreImg", "moveImg", "timeImg" }) {
            if (GameObject* star = Below(frame->transform(), mark))
                star->AddComponent<Light>();
        }
    }
    if (GameObject* frame = Below(sceneRoot, "ResultPanel/Frame")) {
        Bounce(frame);
        Spin(Below(frame->transform(), "Glow"));
    }
    for (std::string_view panel : { "BoxPanel", "OfferwallBoxPanel", "OfferwallListPanel" }) {
        if (GameObject* frame = Below(sceneRoot, std::string(panel) + "/Frame")) {
            Bounce(frame);
            Spin(Below(frame->transform(), "Glow"));
        }
    }
}

} // namespace scenes

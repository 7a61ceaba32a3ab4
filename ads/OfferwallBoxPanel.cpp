/*
 * Drives the box panel as a chain of stages; the handlers after SetType return when the stage is
 * not theirs. GetBtnEvent starts the closed box's animation, whose relay calls OnAnimEndEvent;
 * that activates the opened box, whose own relay calls OnOpenTouchCardButtonEvent. Touching the
 * card pays through OfferwallSDK and starts the flying icons, whose arrival starts the timed
 * close. A missing animation, opened box or icon flight shortens the chain rather than stopping
 * it.
 */
#include "ads/OfferwallBoxPanel.h"

#include "ads/OfferwallSDK.h"
#include "effects/PlayFlyToMenu.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

using namespace engine;

namespace {

void Show(Button* button, bool shown)
{
    if (button)
        button->gameObject().SetActive(shown);
}

void Show(const Ref<GameObject>& object, bool shown)
{
    if (GameObject* o = object.get())
        o->SetActive(shown);
}

// Goes depth-first to any level below root; a group on root itself is not collected.
void Collect(Transform& root, std::vector<CanvasGroup*>& groups)
{
    for (Transform* child : root.Children()) {
        if (auto* group = child->gameObject().GetComponent<CanvasGroup>())
            groups.push_back(group);
        Collect(*child, groups);
    }
}

} // namespace

std::string_view OfferwallBoxPanel::NameOf(Stage stage)
{
    switch (stage) {
    case Stage::Hidden:
        return "hidden";
    case Stage::Prepared:
        return "prepared";
    case Stage::Opening:
        return "opening";
    case Stage::Opened:
        return "opened";
    case Stage::Collecting:
        return "collecting";
    case Stage::Closing:
        return "closing";
    }
    return "hidden";
}

int OfferwallBoxPanel::IconsFor(BoxType type)
{
    switch (type) {
    case BoxType::Gold:
        return 20;
    case BoxType::Silver:
        return 10;
    default:
        return 5;
    }
}

// Leaves the stage and the closed box alone, so enabling and SetType can come in either order.
void OfferwallBoxPanel::OnEnable()
{
    UpdateCoinText();
    for (const Ref<GameObject>* opened : { &copperBox, &silverBox, &goldBox })
        Show(*opened, false);
    Show(touchCardButton, false);
    Show(confettiDirectionalRainbow, true);
    Show(confettiShowerRainbow, true);
}

void OfferwallBoxPanel::OnDisable()
{
    // Late animation events, coins still in flight and a running close find no matching stage
    // after this.
    stage = Stage::Hidden;
}

// Besides choosing the picture, resets what the last round may have changed: the closed box's
// scale, position and opacity, and the opened boxes' alpha that OnIconsArrived set to 0.
void OfferwallBoxPanel::SetType(BoxType boxType)
{
    lastBoxType = boxType;
    auto index = static_cast<size_t>(boxType);
    // A type without a sprite keeps the previous picture; a negative value would become a huge
    // size_t and fail the same test.
    if (boxImage && index < boxList.size())
        boxImage->sprite = boxList[index];
    Show(box, true);
    Show(getButton, true);
    Show(backButton, true);
    if (GameObject* closed = box.get()) {
        closed->transform().SetLocalScale({ 1, 1, 1 });
        RectTransform::Of(*closed).SetAnchoredPosition({ 0, 0 });
        if (auto* group = closed->GetComponent<CanvasGroup>())
            group->alpha = 1;
        if (auto* animator = closed->GetComponent<Animator>()) {
            // Held still until GetBtnEvent enables it again.
            animator->Stop();
            animator->SetEnabled(false);
        }
    }
    Show(touchCardButton, false);
    SetOpenedBoxAlpha(1);
    stage = Stage::Prepared;
}

void OfferwallBoxPanel::GetBtnEvent()
{
    if (stage != Stage::Prepared)
        return;
    Show(getButton, false);
    Show(backButton, false);
    // Set before the animation is looked up, because OnAnimEndEvent, called directly when there is
    // none, acts only in Opening.
    stage = Stage::Opening;
    GameObject* closed = box.get();
    auto* animator = closed ? closed->GetComponent<Animator>() : nullptr;
    if (!animator) {
        Log::Warn("OfferwallBoxPanel: the box has no opening animation; it opens at once");
        OnAnimEndEvent();
        return;
    }
    animator->SetEnabled(true);
    animator->Play(kCloseState);
}

void OfferwallBoxPanel::OnAnimEndEvent()
{
    if (stage != Stage::Opening)
        return;
    GameObject* opened = OpenedBox(lastBoxType);
    if (!opened) {
        // Nothing to show opening, so the touch card comes at once.
        OnOpenTouchCardButtonEvent();
        return;
    }
    opened->SetActive(true);
}

void OfferwallBoxPanel::OnOpenTouchCardButtonEvent()
{
    if (stage != Stage::Opening)
        return;
    Show(touchCardButton, true);
    OfferwallSDK& ledger = OfferwallSDK::Instance();
    if (const std::vector<Goods>* goods = ledger.GoodsOf(lastBoxType)) {
        // A box a killed game left here pays the award it showed, so the shown one is kept first.
        lastAwardCoin = ledger.GetGoodsAward(*goods);
        // The save comes before the amount is put on screen; a failure is logged and the opening
        // continues.
        if (!ledger.ShowAward(lastAwardCoin))
            Log::Error(
                "OfferwallBoxPanel: the award of {} could not be saved before it was shown", lastAwardCoin);
    }
    if (awardCoinText)
        awardCoinText->SetText("+" + std::to_string(lastAwardCoin));
    stage = Stage::Opened;
}

void OfferwallBoxPanel::OnTouchCardButtonEvent()
{
    if (stage != Stage::Opened)
        return;
    // Moved on before paying, so a second touch cannot credit the award again.
    stage = Stage::Collecting;
    Show(touchCardButton, false);
    OfferwallSDK& ledger = OfferwallSDK::Instance();
    if (!ledger.CollectAward(lastAwardCoin))
        Log::Error("OfferwallBoxPanel: the award of {} could not be saved; it is paid at the next start",
            lastAwardCoin);
    if (calls.showNotice)
        calls.showNotice();
    if (calls.sendLevelPassEvent)
        calls.sendLevelPassEvent("by_step", 0, false, 0, 1);
    UpdateCoinText();
    // The icons may land after the panel is destroyed, hence the Ref.
    Ref<OfferwallBoxPanel> self(this);
    auto arrived = [self] {
        if (OfferwallBoxPanel* panel = self.get())
            panel->OnIconsArrived();
    };
    if (PlayFlyToMenu* fly = playFlyToMenu.get())
        fly->OnAnimatorFlyToGold(transform().Position(), IconsFor(lastBoxType), arrived);
    else
        arrived();
}

void OfferwallBoxPanel::OnIconsArrived()
{
    // A panel hidden during the flight is back at Hidden and must not start a close.
    if (stage != Stage::Collecting || !IsActiveAndEnabled())
        return;
    stage = Stage::Closing;
    Show(backButton, true);
    SetOpenedBoxAlpha(0);
    StartCoroutine(AutoClose());
}

// Closes about 0.5 + 0.2 = 0.7 seconds after the icons arrive, the confetti going off at 0.5. The
// stage is tested again because it may have changed during the waits.
Routine OfferwallBoxPanel::AutoClose()
{
    co_await WaitForSeconds(kCloseWaitSeconds);
    Show(confettiDirectionalRainbow, false);
    Show(confettiShowerRainbow, false);
    co_await WaitForSeconds(kConfettiOffSeconds);
    if (stage == Stage::Closing && calls.closeOfferwallBoxPanel)
        calls.closeOfferwallBoxPanel();
}

// Prepared gives the box up and Closing merely skips the remaining wait; between them, while the
// award is being drawn or paid, back is ignored.
void OfferwallBoxPanel::OnBackBtnEvent()
{
    if (stage == Stage::Prepared) {
        // Leaving before the box is opened gives it up.
        if (!OfferwallSDK::Instance().ForfeitBox())
            Log::Error("OfferwallBoxPanel: the box left unopened could not be saved as gone");
    } else if (stage != Stage::Closing) {
        return;
    }
    // Together with the Hidden stage this keeps a waiting AutoClose from closing the panel again.
    StopAllCoroutines();
    stage = Stage::Hidden;
    if (calls.closeOfferwallBoxPanel)
        calls.closeOfferwallBoxPanel();
}

void OfferwallBoxPanel::UpdateCoinText()
{
    if (coinText)
        coinText->SetText(std::to_string(OfferwallSDK::Instance().TotalPlatformCoin()));
}

GameObject* OfferwallBoxPanel::OpenedBox(BoxType type) const
{
    switch (type) {
    case BoxType::Copper:
        return copperBox.get();
    case BoxType::Silver:
        return silverBox.get();
    case BoxType::Gold:
        return goldBox.get();
    case BoxType::None:
        break;
    }
    return nullptr;
}

// Only children named exactly "Image" are searched, and the alpha goes to groups beneath them, so
// renaming that object in the scene leaves the opened box unfaded.
void OfferwallBoxPanel::SetOpenedBoxAlpha(float alpha) const
{
    for (BoxType type : { BoxType::Copper, BoxType::Silver, BoxType::Gold }) {
        GameObject* opened = OpenedBox(type);
        if (!opened)
            continue;
        for (Transform* child : opened->transform().Children()) {
            if (child->gameObject().Name() != "Image")
                continue;
            std::vector<CanvasGroup*> groups;
            Collect(*child, groups);
            for (CanvasGroup* group : groups)
                group->alpha = alpha;
        }
    }
}

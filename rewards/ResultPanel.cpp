/*
 * Takes the wheel's prize on the first showing, shows its amount and runs the payout. The double,
 * free and no-thanks buttons all end in Pay, which starts the reward fly and waits for its end
 * event before asking for the next deal. Giving up skips the payout. The paid flag is shared by
 * these paths and keeps the prize from being paid twice.
 */
#include "rewards/ResultPanel.h"

#include "data/CashFormat.h"
#include "data/DataManager.h"
#include "data/EventUtil.h"
#include "data/Prize.h"
#include "data/SaveManager.h"
#include "effects/PopFlyReward.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <optional>

using namespace engine;

namespace {

void Show(Button* button, bool shown)
{
    if (button)
        button->gameObject().SetActive(shown);
}

void Usable(Button* button, bool usable)
{
    if (button)
        button->SetInteractable(usable);
}

} // namespace

void ResultPanel::OnEnable()
{
    if (!isSetUp) {
        isSetUp = true;
        SetUp();
    }
}

void ResultPanel::SetUp()
{
    SaveManager::FirstResult(1);
    // Only get2Button and noThanksButton are shown again by this class; the other two stay hidden.
    for (Button* button : { freeButton, get2Button, noThanksButton, giveUpButton })
        Show(button, false);
    DataManager& economy = DataManager::Instance();
    if (std::optional<Prize> won = economy.WheelPrize()) {
        prize = *won;
        resultNum = static_cast<int>(prize.Total());
        type = economy.wheelRewardData->type;
    } else {
        Log::Warn("The result panel was shown without a wheel prize");
    }
    Show(get2Button, true);
    StartCoroutine(ShowNoThanksButton());

    // An empty prize leaves the icon and label untouched.
    if (prize.kind == PrizeKind::Empty)
        return;
    if (icon)
        icon->sprite = calls.RewardIcon(prize.kind);
    ShowAmount();
}

void ResultPanel::ShowAmount()
{
    if (!text || prize.kind == PrizeKind::Empty)
        return;
    // Cash gets a dollar sign and Amazon a plus, so 20 reads "+20" there and plain "20" for gold.
    std::string label = std::to_string(resultNum);
    if (prize.kind == PrizeKind::Cash)
        label = "$" + FormatCash(resultNum);
    else if (prize.kind == PrizeKind::Amazon)
        label = "+" + label;
    text->SetText(label);
}

Routine ResultPanel::ShowNoThanksButton()
{
    co_await WaitForSeconds(1);
    Show(noThanksButton, true);
}

void ResultPanel::OnDoubleBtn()
{
    if (paid)
        return;
    // The panel may be destroyed while the video plays, so the callback holds a Ref and looks it
    // up again.
    Ref<ResultPanel> self(this);
    calls.ShowRewardedAd([self](bool earned) {
        ResultPanel* panel = self.get();
        // The other buttons stay usable during the video, so the prize may already have been paid
        // by now.
        if (!earned || !panel || panel->paid)
            return;
        Usable(panel->freeButton, false);
        Usable(panel->get2Button, false);
        Usable(panel->noThanksButton, false);
        // Doubled before Pay, which hands resultNum to the fly: a prize of 50 pays 100.
        panel->resultNum *= 2;
        // The label shows what the fly pays, not the amount before the video.
        panel->ShowAmount();
        panel->Pay();
    });
}

void ResultPanel::OnNoThanksBtn()
{
    Pay();
}

void ResultPanel::OnFreeBtn()
{
    Pay();
}

void ResultPanel::OnGiveUpBtn()
{
    calls.PlayNext();
}

void ResultPanel::Pay()
{
    // One payout per won game, however the buttons are pressed.
    if (paid)
        return;
    paid = true;
    for (Button* button : { freeButton, get2Button, noThanksButton, giveUpButton })
        Usable(button, false);
    // Connected before the fly starts, so an end event raised during that call is heard too.
    flyRewardEndConnection
        = EventUtil::Connect<EventEnum::FLY_REWARD_END>(this, &ResultPanel::OnFlyRewardEnd);
    std::optional<TYPE> kind = Prize::WalletOf(prize.kind);
    // A kind without a wallet has nothing to fly, so the next deal is asked for directly.
    if (!kind) {
        calls.PlayNext();
        return;
    }
    // The panel fills the screen, so its centre is the camera's view centre.
    Vec3 start
        = Camera::Main() ? Camera::MainScreenToWorld(RectTransform::Of(gameObject()).ScreenPoint()) : Vec3 {};
    start.z = 0;
    PopFlyReward::FlyIconOrCredit(resultNum, *kind, start);
}

void ResultPanel::OnFlyRewardEnd(TYPE kind)
{
    // Dropped first, so the end of a later fly cannot ask for another deal.
    flyRewardEndConnection.Disconnect();
    // Keys can lead to the box panel; the next deal then waits until that panel closes.
    if (kind == TYPE::Keys && DataManager::Instance().IsOpenBoxPanel) {
        gameObject().SetActive(false);
        closeBoxPanelConnection
            = EventUtil::Connect<EventEnum::CLOSE_BOX_PANEL>(this, &ResultPanel::OnCloseBoxPanel);
        return;
    }
    calls.PlayNext();
}

void ResultPanel::OnCloseBoxPanel()
{
    closeBoxPanelConnection.Disconnect();
    calls.PlayNext();
}

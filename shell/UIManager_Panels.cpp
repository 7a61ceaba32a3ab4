/*
 * Shows and hides the scene's panels by switching their game objects active or inactive. Two
 * helpers do the plain switching: Show ignores an empty reference, and ShowBuilt also refuses a
 * panel that carries the placeholder component. Some panels need more than the switch: the tip is
 * filled with text, the interstitial wait starts a countdown, the offerwall box fades through its
 * CanvasGroup, and the guide is destroyed on closing.
 */
#include "data/SaveManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "shell/PanelPlaceholder.h"
#include "shell/TipPanel2.h"
#include "shell/UIManager.h"

using namespace engine;

void UIManager::Show(const Panel& panel, bool shown)
{
    if (GameObject* object = panel.get())
        object->SetActive(shown);
}

void UIManager::ShowBuilt(const Panel& panel)
{
    // Only opening needs the placeholder test; closing goes through Show, since a placeholder is
    // meant to stay hidden anyway.
    GameObject* object = panel.get();
    if (object && !object->GetComponent<PanelPlaceholder>())
        object->SetActive(true);
}

void UIManager::OpenGuide()
{
    Show(guidePanel, true);
    // Marked as soon as the guide is asked for, not when it is closed, and even if guidePanel is
    // empty.
    SaveManager::Guide(1);
}

void UIManager::CloseGuide()
{
    // The guide is destroyed rather than deactivated, so OpenGuide cannot bring this object back
    // afterwards.
    if (GameObject* guide = guidePanel.get())
        GameObject::Destroy(guide);
}

void UIManager::OpenRotateWheelPanel()
{
    Show(RotateWheelPanel, true);
}

void UIManager::CloseRotateWheelPanel()
{
    Show(RotateWheelPanel, false);
}

void UIManager::OpenMarqueePanel()
{
    Show(MarqueePanel, true);
}

void UIManager::OpenResultPanbel()
{
    Show(ResultPanel, true);
}

void UIManager::OpenRateUsPanel()
{
    Show(RateUsPanel, true);
    SaveManager::FiveStar(1);
}

void UIManager::OpenGuideCashOutPanel()
{
    Show(GuideCashOutPanel, true);
}

void UIManager::OpenADLoadingPanel()
{
    ShowBuilt(ADLoadingPanel);
}

void UIManager::CloseADLoadingPanel()
{
    Show(ADLoadingPanel, false);
}

void UIManager::OpenWaitInterstitial(std::function<void()> cb)
{
    Show(WaitInterstitialPanel, true);
    // The callback is moved into the hook, which then decides when to run it; without a hook
    // nothing here calls it.
    if (WaitInterstitialCountdownHook)
        WaitInterstitialCountdownHook(std::move(cb));
}

void UIManager::CloseWaitInterstitial()
{
    Show(WaitInterstitialPanel, false);
}

void UIManager::OpenTipPanel(const TipPanelParameter& p)
{
    Show(TipPanel, true);
    // The object is activated before it is filled, so anything the dialog does on being enabled
    // comes before SetTextContent.
    if (GameObject* tip = TipPanel.get()) {
        if (auto* dialog = tip->GetComponent<TipPanel2>())
            dialog->SetTextContent(p);
    }
}

void UIManager::OpenTipPanel(const std::string& content, bool isAutoClose)
{
    // The remaining fields keep the defaults of TipPanelParameter.
    TipPanelParameter p;
    p.content = content;
    p.isAutoClose = isAutoClose;
    OpenTipPanel(p);
}

void UIManager::CloseTipPanel()
{
    Show(TipPanel, false);
}

void UIManager::OpenOfferwallListPanel()
{
    Show(OfferwallListPanel, true);
}

void UIManager::CloseOfferwallListPanel()
{
    Show(OfferwallListPanel, false);
}

void UIManager::OpenOfferwallBoxPanel(BoxType boxType)
{
    GameObject* box = OfferwallBoxPanel.get();
    if (!box)
        return;
    box->SetActive(true);
    if (OfferwallBoxSetTypeHook)
        OfferwallBoxSetTypeHook(boxType);
    auto* group = box->GetComponent<CanvasGroup>();
    if (!group)
        group = box->AddComponent<CanvasGroup>();
    // Alpha 1 over 0.3 seconds; after a completed close the group is at alpha 0.3, so the box
    // brightens from there.
    UITweens::Fade(*group, 1, 0.3f);
}

void UIManager::CloseOfferwallBoxPanel()
{
    GameObject* box = OfferwallBoxPanel.get();
    if (!box)
        return;
    auto* group = box->GetComponent<CanvasGroup>();
    if (!group)
        group = box->AddComponent<CanvasGroup>();
    // The callback runs after this method has returned, so it captures a copy of the reference and
    // calls the static Show, and needs no UIManager. The fade goes down to alpha 0.3, not 0; the
    // panel then disappears in one step.
    Panel panel = OfferwallBoxPanel;
    UITweens::Fade(*group, 0.3f, 0.3f).OnComplete([panel] { Show(panel, false); });
}

void UIManager::OpenTurntableBox()
{
    Show(TurntableBox, true);
}

void UIManager::CloseTurntableBox()
{
    Show(TurntableBox, false);
}

void UIManager::ShowStepRewardPanel()
{
    Show(StepRewardPanel, true);
}

void UIManager::ShowADRewardPanel()
{
    Show(ADRewardPanel, true);
}

void UIManager::CloseStepRewardPanel()
{
    Show(StepRewardPanel, false);
}

void UIManager::OpenEverydayTaskPanel()
{
    Show(EverydayTaskPanel, true);
}

void UIManager::OpenShopGoodsPanel()
{
    ShowBuilt(ShopGoodsPanel);
}

void UIManager::OpenShopCardPanel()
{
    ShowBuilt(ShopCardPanel);
}

void UIManager::OpenShopRewardPanel()
{
    ShowBuilt(ShopRewardPanel);
}

void UIManager::OpenPrivacyFullPanel()
{
    Show(PrivacyFullPanel, true);
}

void UIManager::OpenTaskPanel()
{
    ShowBuilt(TaskPanel);
}

void UIManager::OpenCashOutPanel()
{
    ShowBuilt(CashOutPanel);
}

void UIManager::CloseCashOutPanel()
{
    Show(CashOutPanel, false);
}

void UIManager::OpenRecordPanel()
{
    ShowBuilt(RecordPanel);
}

void UIManager::OpenBoxPanel()
{
    ShowBuilt(BoxPanel);
}

void UIManager::OpenPiecesPanel()
{
    ShowBuilt(PiecesPanel);
}

void UIManager::OpenBalluteButtonPanel()
{
    ShowBuilt(BalluteButtonPanel);
}

void UIManager::OpenBallutePanel()
{
    ShowBuilt(BallutePanel);
}

void UIManager::OpenGiveawaysPanel()
{
    ShowBuilt(GiveawaysPanel);
}

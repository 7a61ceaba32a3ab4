/*
 * Shows the star and coin balances and sells boxes for stars, with the ledger singleton holding
 * the figures and the hooks in calls opening and closing the other panels. A buy button leads to
 * BuyBox, which opens the tip prepared in Start when the stars fall short, and otherwise has the
 * ledger take the price before the box panel opens. A hook left unset is skipped, and the purchase
 * still goes through.
 */
#include "ads/OfferwallListPanel.h"

#include "ads/OfferwallSDK.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

#include <string>

using namespace engine;

void OfferwallListPanel::OnEnable()
{
    UpdateAll();
}

// The "Not enough stars" message belongs to this panel: closed with it, it would stand alone on the
// table offering stars for a box nobody is buying.
void OfferwallListPanel::OnDisable()
{
    // Start fills the content; while it is empty there is no message of this panel's to close.
    if (calls.closeTipText && !p.content.empty())
        calls.closeTipText(p.content);
}

void OfferwallListPanel::Start()
{
    p = TipPanelParameter {};
    p.content = "Not enough stars";
    p.isAutoClose = false;
    p.okLabel = std::nullopt;
    p.noLabel = "Get Stars";
    // The action travels with p to the tip panel, so it looks the panel up through the Ref when
    // pressed; a bare this could dangle by then.
    Ref<OfferwallListPanel> self(this);
    p.noAction = [self] {
        if (OfferwallListPanel* panel = self.get())
            panel->OnOpenOfferwallEvent();
    };
}

// Stars earned on the offerwall while the panel is up show at once.
void OfferwallListPanel::Update()
{
    UpdateAll();
}

void OfferwallListPanel::UpdateAll()
{
    const OfferwallSDK& ledger = OfferwallSDK::Instance();
    if (coinText)
        coinText->SetText(std::to_string(ledger.TotalPlatformCoin()));
    if (creditsText)
        creditsText->SetText(std::to_string(ledger.TotalCredits()));
}

void OfferwallListPanel::BuyCopperEvent()
{
    BuyBox(BoxType::Copper);
}

void OfferwallListPanel::BuySilverEvent()
{
    BuyBox(BoxType::Silver);
}

void OfferwallListPanel::BuyGoldEvent()
{
    BuyBox(BoxType::Gold);
}

void OfferwallListPanel::BuyBox(BoxType type)
{
    OfferwallSDK& ledger = OfferwallSDK::Instance();
    // The ledger's BuyBox stops the balance at 0 without checking it, so this test is what keeps
    // 400 stars from buying a 1000-star copper box.
    if (ledger.TotalCredits() < ledger.PriceOf(type)) {
        if (calls.openTipPanel)
            calls.openTipPanel(p);
        return;
    }
    if (!ledger.BuyBox(type)) {
        Log::Error("OfferwallListPanel: the box could not be saved, so it was not bought");
        return;
    }
    UpdateAll();
    if (calls.openOfferwallBoxPanel)
        calls.openOfferwallBoxPanel(type);
    if (calls.closeOfferwallListPanel)
        calls.closeOfferwallListPanel();
}

void OfferwallListPanel::OnOpenOfferwallEvent()
{
    if (calls.showOfferwall)
        calls.showOfferwall();
    gameObject().SetActive(false);
}

void OfferwallListPanel::OnBackBtnEvent()
{
    gameObject().SetActive(false);
}

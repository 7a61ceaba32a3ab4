/*
 * Turns an earned video into a drawn prize. OnOpenAD shares a Claim with the video's callback,
 * which settles it, pays through the static PayOut and then informs the panel, provided it still
 * exists and holds the same claim.
 */
#include "rewards/BallutePanel.h"

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

void BallutePanel::OnOpenAD()
{
    // One video at a time: a second press while one plays would pay twice.
    if (waiting || (claim && claim->paid))
        return;
    if (!showRewardedAd) {
        Log::Warn("BallutePanel: no ad front to show the video");
        return;
    }
    // Set before the request, so an answer given inside the call can still clear it.
    waiting = true;
    claim = std::make_shared<Claim>();
    Ref<BallutePanel> self(this);
    // The opener is copied into the callback because the panel that holds it may be gone when the
    // answer comes.
    showRewardedAd([self, claim = claim, open = openPiecesPanel](bool earned) {
        if (claim->settled)
            return;
        claim->settled = true;
        if (earned) {
            claim->paid = true;
            // The player watched for it, so it is paid even when the panel went meanwhile.
            PayOut(open);
        }
        if (BallutePanel* panel = self.get(); panel && panel->claim == claim)
            panel->OnVideoDone(earned);
    });
}

void BallutePanel::OnVideoDone(bool earned)
{
    waiting = false;
    if (earned)
        GameObject::Destroy(&gameObject());
}

void BallutePanel::PayOut(const std::function<void()>& openPiecesPanel)
{
    DataManager& economy = DataManager::Instance();
    std::optional<PiecesItem> prize = economy.GetRandomPieces();
    if (!prize) {
        Log::Error("BallutePanel: 没有可抽的奖品碎片");
        return;
    }
    Log::Info("BallutePanel: 气球奖励 {} x{}", prize->type, prize->num);
    if (openPiecesPanel)
        openPiecesPanel();
    economy.AddPiecesNumOfItem(*prize);
}

void BallutePanel::OnCloseBtn()
{
    // An unearned answer clears waiting, and only then can the player close the panel.
    if (waiting)
        return;
    GameObject::Destroy(&gameObject());
}

#include "rewards/BoxPanelOpener.h"

#include "data/DataManager.h"
#include "data/EventUtil.h"
#include "data/SaveManager.h"
#include "engine/core/Log.h"

using namespace engine;

void BoxPanelOpener::OnEnable()
{
    flyRewardEndConnection
        = EventUtil::Connect<EventEnum::FLY_REWARD_END>(this, &BoxPanelOpener::OnFlyRewardEnd);
}

void BoxPanelOpener::OnDisable()
{
    flyRewardEndConnection.Disconnect();
}

void BoxPanelOpener::OnFlyRewardEnd(TYPE kind)
{
    DataManager& economy = DataManager::Instance();
    if (kind != TYPE::Keys || economy.IsOpenBoxPanel || SaveManager::Keys() <= 0)
        return;
    if (!isResultShown || !isResultShown() || !openBoxPanel)
        return;
    // Taken at once, so the result panel (which hears the landing after us) waits for the boxes.
    economy.IsOpenBoxPanel = true;
    StartCoroutine(OpenAfterLanding());
}

Routine BoxPanelOpener::OpenAfterLanding()
{
    co_await WaitForSeconds(kLandingPause);
    if (openBoxPanel())
        co_return;
    // Without a box panel the result panel would wait for ever; let the deal go on.
    Log::Error("BoxPanelOpener: the key box panel could not be shown; the next deal starts");
    DataManager::Instance().IsOpenBoxPanel = false;
    EventUtil::Send<EventEnum::CLOSE_BOX_PANEL>();
}

#pragma once

#include "data/EventUtil.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
} // namespace engine

// The bar above the table: balances, collected keys, the moves of the deal in groups of five, the
// free hints and undos with their video marks, and buttons to the shop, tasks and offerwall.
class MenuPanel : public engine::Component {
public:
    engine::Text* coinText = nullptr;
    engine::Text* goldText = nullptr;
    engine::Text* cashText = nullptr;
    engine::Text* amazonTimesText = nullptr;
    engine::Slider* slider = nullptr;
    std::vector<engine::Button*> keyList;
    engine::Text* pointHintTimesText = nullptr;
    engine::Text* undoTimesText = nullptr;
    engine::GameObject* adHint = nullptr;
    engine::GameObject* hotHint = nullptr;
    engine::GameObject* adUndo = nullptr;
    engine::GameObject* hotUndo = nullptr;
    engine::GameObject* autoComplete = nullptr;
    engine::GameObject* autoCompleteAD = nullptr;

    void InitEvent();
    void OnCallStepAdd();
    void OnCallFlyRewardEnd(TYPE kind);
    void OnUpdateUndoTimes();
    void OnUpdatePointHintTimes();
    void UpdateSlider();
    void UpdateKey();
    // The slider's value after n moves of the deal.
    [[nodiscard]] static float SliderValue(int moves);

    void OnCashBtn();
    void OnGoldBtn();
    void OnAmazonBtn();
    void OnKeysBtn();
    void OnGiveawaysPanel();
    void OnGotoAlbums();
    void OnOpenEverydayTask();
    void OpenShopGoodsPanelBtn();
    void OpenPlatformListPanelBtn();
    void OpenPlatformTurntablePanelBtn();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void WriteBalances();

    EventConnection stepAddConnection;
    EventConnection flyRewardEndConnection;
    EventConnection updateUndoTimesConnection;
    EventConnection updatePointHintTimesConnection;
};

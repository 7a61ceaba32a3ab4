#pragma once

#include "data/BoxType.h"
#include "data/EventUtil.h"
#include "data/TipPanelParameter.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The switchboard of the game scene: it holds every panel, starts the scene up, shows the launch
// or the table, runs the economy's one-second clock, forwards pause and focus, and offers a reward
// panel every few card touches. Features open each other's panels only through it.
class UIManager : public engine::Component {
public:
    using Panel = engine::Ref<engine::GameObject>;

    static inline engine::Ref<UIManager> Instance;

    // Calls into parts of the game that are wired in by the scene builder, so the shell does not
    // depend on them: the ad front's Init and pause forwarding, the interstitial countdown panel
    // and the offerwall box panel's SetType.
    std::function<void()> InitAdFrontHook;
    std::function<void(bool)> AdPauseHook;
    std::function<void(std::function<void()>)> WaitInterstitialCountdownHook;
    std::function<void(BoxType)> OfferwallBoxSetTypeHook;

    Panel ADLoadingPanel;
    Panel TipPanel;
    Panel launchPanel;
    Panel gamePanel;
    Panel cardController;
    Panel gameController;
    Panel menuPanel;
    Panel guidePanel;
    Panel privacyPanel;
    Panel VictoryPanel;
    Panel RotateWheelPanel;
    Panel MarqueePanel;
    Panel ResultPanel;
    Panel RateUsPanel;
    Panel TaskPanel;
    Panel CashOutPanel;
    Panel RecordPanel;
    Panel BoxPanel;
    Panel PiecesPanel;
    Panel BalluteButtonPanel;
    Panel BallutePanel;
    Panel GiveawaysPanel;
    Panel GuideCashOutPanel;
    Panel StepRewardPanel;
    Panel EverydayTaskPanel;
    Panel ShopGoodsPanel;
    Panel ShopCardPanel;
    Panel ShopRewardPanel;
    Panel PrivacyFullPanel;
    Panel WaitInterstitialPanel;
    Panel ADRewardPanel;
    Panel OfferwallListPanel;
    Panel OfferwallBoxPanel;
    Panel TurntableBox;
    Panel audioRoot;

    void OpenGuide();
    void CloseGuide();
    void OpenRotateWheelPanel();
    void CloseRotateWheelPanel();
    void OpenMarqueePanel();
    void GoToGamePanel();
    void PlayNext();
    void OpenResultPanbel();
    void OpenRateUsPanel();
    void OpenGuideCashOutPanel();
    void OpenADLoadingPanel();
    void CloseADLoadingPanel();
    void OpenWaitInterstitial(std::function<void()> cb);
    void CloseWaitInterstitial();
    void OpenTipPanel(const TipPanelParameter& p);
    void OpenTipPanel(const std::string& content, bool isAutoClose);
    void CloseTipPanel();
    void OpenOfferwallListPanel();
    void CloseOfferwallListPanel();
    void OpenOfferwallBoxPanel(BoxType boxType);
    void CloseOfferwallBoxPanel();
    void OpenTurntableBox();
    void CloseTurntableBox();
    void ShowStepRewardPanel();
    void ShowADRewardPanel();
    void CloseStepRewardPanel();
    void OpenEverydayTaskPanel();
    void OpenShopGoodsPanel();
    void OpenShopCardPanel();
    void OpenShopRewardPanel();
    void OpenPrivacyFullPanel();
    // These open panels that later features bring; a panel still standing in for its feature stays hidden.
    void OpenTaskPanel();
    void OpenCashOutPanel();
    void CloseCashOutPanel();
    void OpenRecordPanel();
    void OpenBoxPanel();
    void OpenPiecesPanel();
    void OpenBalluteButtonPanel();
    void OpenBallutePanel();
    void OpenGiveawaysPanel();

    void OnUpdateCash();
    // Everything the event system finds under the first touch, topmost first; none when there is no
    // touch or nothing is hit.
    [[nodiscard]] std::optional<std::vector<engine::RaycastResult>> ClickObject() const;

    // One of the table's playing cards, or its stock, which a tap plays; nothing lying over them is.
    [[nodiscard]] static bool IsTableCard(const engine::GameObject& hit);
    // A panel other than the table and the bar and balloon over it is shown, asking for the player's taps.
    [[nodiscard]] bool IsPanelOverTable() const;

    // Every panel field by name, in declaration order, for the automation snapshot.
    [[nodiscard]] std::vector<std::pair<std::string, engine::GameObject*>> PanelFields() const;
    [[nodiscard]] int TouchNum() const { return touchNum; }
    [[nodiscard]] float TouchTime() const { return touchTime; }
    [[nodiscard]] bool IsShowADRewardPanel() const { return isShowADRewardPanel; }

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void StartCountDown();
    engine::Routine CountDown();
    engine::Routine ShowPanel();
    engine::Routine PlayNextGame();
    void CountTouch();
    static void Show(const Panel& panel, bool shown);
    // Shows a panel unless it still stands in for a feature that is not in the game.
    static void ShowBuilt(const Panel& panel);

    int touchNum = 0;
    int touchLength = 0;
    float touchTime = 0;
    bool isShowADRewardPanel = false;

    EventConnection updateCashConnection;
};

#include "shell/UIManager.h"

#include "data/DataManager.h"
#include "data/EventUtil.h"
#include "data/SaveManager.h"
#include "data/TableManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "shell/AudioManager.h"
#include "table/Card.h"
#include "table/CardController.h"

#include <algorithm>
#include <iterator>
#include <memory>

using namespace engine;

namespace {

// Without a table in the scene a new deal is a fresh load of the game scene, which is all the table's
// own new deal does after its bookkeeping.
void AskTableForNewDeal(CardController* table)
{
    if (table) {
        table->WinPanel_NewGame_function();
        return;
    }
    auto& scenes = Engine::Current().Scenes();
    scenes.LoadScene(scenes.GetActiveScene().Name());
}

// When the last reward offer closed, kept with the engine for the whole run: the switchboard is built
// afresh for every deal, and the wait between two offers spans deals.
struct OfferClock final : EngineSystem {
    float lastClosed = 0;

    static OfferClock& Current()
    {
        Engine& engine = Engine::Current();
        if (auto* clock = engine.GetSystem<OfferClock>())
            return *clock;
        return engine.AddSystem(std::make_unique<OfferClock>());
    }
};

bool IsShown(const UIManager::Panel& panel)
{
    return panel && panel->ActiveSelf();
}

} // namespace

void UIManager::Awake()
{
    Instance = this;
    touchTime = OfferClock::Current().lastClosed;

    if (auto error = TableManager::Instance().Init())
        Log::Error("UIManager: the data tables could not be loaded: {}", *error);
    DataManager::Instance().Init();
    DataManager::Instance().openRateUsPanelHook = [] {
        if (UIManager::Instance)
            UIManager::Instance->OpenRateUsPanel();
    };
    if (InitAdFrontHook)
        InitAdFrontHook();
    else
        Log::Warn("UIManager: no ad front is wired into this build");

    for (const Panel* panel : { &ADLoadingPanel, &TipPanel, &launchPanel, &gamePanel, &cardController,
             &gameController, &menuPanel, &guidePanel, &RotateWheelPanel, &MarqueePanel, &ResultPanel,
             &RateUsPanel, &TaskPanel, &CashOutPanel, &RecordPanel, &BoxPanel, &PiecesPanel,
             &BalluteButtonPanel, &BallutePanel, &GiveawaysPanel, &GuideCashOutPanel, &EverydayTaskPanel,
             &ShopGoodsPanel, &ShopCardPanel, &ShopRewardPanel, &WaitInterstitialPanel, &OfferwallListPanel,
             &OfferwallBoxPanel, &TurntableBox })
        Show(*panel, false);

    // Players expect to mute the game, so the audio service runs on the scene's audio root. The root
    // outlives the scene so that the music plays on across deals; a later load's root gives way to it.
    if (AudioManager* running = AudioManager::Instance.get(); running && running->go_root) {
        if (GameObject* root = audioRoot.get(); root && root != running->go_root)
            GameObject::Destroy(root);
        audioRoot = running->go_root;
    } else if (GameObject* root = audioRoot.get()) {
        auto* audio = root->GetComponent<AudioManager>();
        if (!audio)
            audio = root->AddComponent<AudioManager>();
        audio->Init(*root);
        GameObject::DontDestroyOnLoad(root);
    }

    StartCountDown();
}

void UIManager::OnEnable()
{
    updateCashConnection = EventUtil::Connect<EventEnum::UPDATE_CASH>(this, &UIManager::OnUpdateCash);
}

void UIManager::Start()
{
    if (DataManager::Instance().loadEnd)
        GoToGamePanel();
    else
        Show(launchPanel, true);
    Input::SetMultiTouchEnabled(false);
}

void UIManager::Update()
{
    CountTouch();
    // What the store has to tell the player (it cannot save, it was damaged) waits for a scene to show
    // it, and for the tip on screen to be read: it never replaces one, such as a refused purchase's.
    if (!IsShown(TipPanel)) {
        if (auto notice = SaveManager::TakeStoreNotice())
            OpenTipPanel(*notice, false);
    }
}

void UIManager::OnDisable()
{
    StopAllCoroutines();
}

void UIManager::OnApplicationPause(bool paused)
{
    if (AdPauseHook)
        AdPauseHook(paused);
}

void UIManager::OnApplicationFocus(bool focused)
{
    if (focused)
        DataManager::Instance().Update7Day();
}

void UIManager::OnUpdateCash()
{
    if (SaveManager::FirstCash() == 0)
        SaveManager::FirstCash(1);
}

std::optional<std::vector<RaycastResult>> UIManager::ClickObject() const
{
    auto* events = EventSystem::Current();
    if (!events || Input::TouchCount() == 0)
        return std::nullopt;
    auto hits = events->RaycastAll(Input::GetTouch(0).position);
    if (hits.empty())
        return std::nullopt;
    return hits;
}

void UIManager::CountTouch()
{
    // A touch lifted this frame is no longer down, so a quick second tap is a new touch.
    if (Input::TouchCount() == 0 || Input::GetTouch(0).phase == TouchPhase::Ended) {
        if (touchLength == 1)
            touchLength = 0;
        return;
    }
    if (touchLength == 1)
        return;
    touchLength = 1;
    // A tap on an open offer is meant for the offer, even where a card lies beneath it.
    if (IsShown(StepRewardPanel) || IsShown(ADRewardPanel))
        return;
    auto hits = ClickObject();
    if (!hits)
        return;
    // Only the topmost hit was touched: a card beneath a panel, a button or the balloon was not.
    const GameObject* top = hits->front().gameObject;
    if (!top || !IsTableCard(*top))
        return;
    ++touchNum;
    if (touchNum < Random::Range(6, 8))
        return;
    if (Time::RealtimeSinceStartup() - touchTime < Random::Range(10, 15))
        return;
    // An offer over another panel would take the taps meant for that panel; the touches counted
    // bring it at the first card touch with the table alone.
    if (IsPanelOverTable())
        return;
    if (isShowADRewardPanel) {
        isShowADRewardPanel = false;
        ShowADRewardPanel();
    } else {
        isShowADRewardPanel = true;
        ShowStepRewardPanel();
    }
    StartCoroutine(ShowPanel());
}

bool UIManager::IsTableCard(const GameObject& hit)
{
    if (hit.Name().find("Card") == std::string::npos)
        return false;
    if (hit.GetComponent<Card>())
        return true;
    CardController* table = CardController::instance.get();
    return table && table->btn_NextCard && &table->btn_NextCard->gameObject() == &hit;
}

bool UIManager::IsPanelOverTable() const
{
    const GameObject* table[] = { gamePanel.get(), cardController.get(), gameController.get(),
        menuPanel.get(), BalluteButtonPanel.get() };
    for (const auto& [name, panel] : PanelFields()) {
        if (!panel || !panel->ActiveInHierarchy())
            continue;
        if (std::find(std::begin(table), std::end(table), panel) == std::end(table))
            return true;
    }
    return false;
}

// Each second's tick starts the next one as a fresh routine, which waits at once.
void UIManager::StartCountDown()
{
    StartCoroutine(CountDown());
}

Routine UIManager::CountDown()
{
    co_await WaitForSeconds(1);
    DataManager::Instance().UpdateCountDown();
    StartCountDown();
}

Routine UIManager::ShowPanel()
{
    while (IsShown(StepRewardPanel) || IsShown(ADRewardPanel))
        co_await NextFrame();
    touchTime = static_cast<float>(Time::RealtimeSinceStartup());
    OfferClock::Current().lastClosed = touchTime;
    touchNum = 0;
}

Routine UIManager::PlayNextGame()
{
    co_await WaitForSeconds(1);
    AskTableForNewDeal(CardController::instance.get());
}

void UIManager::PlayNext()
{
    StartCoroutine(PlayNextGame());
}

void UIManager::GoToGamePanel()
{
    if (SaveManager::Privacy() == 1) {
        if (GameObject* privacy = privacyPanel.get())
            GameObject::Destroy(privacy);
    } else {
        Show(privacyPanel, true);
        SaveManager::Privacy(1);
    }
    Show(launchPanel, false);
    Show(gamePanel, true);
    Show(cardController, true);
    Show(gameController, true);
    Show(menuPanel, true);
}

std::vector<std::pair<std::string, GameObject*>> UIManager::PanelFields() const
{
    return {
        { "ADLoadingPanel", ADLoadingPanel.get() },
        { "TipPanel", TipPanel.get() },
        { "launchPanel", launchPanel.get() },
        { "gamePanel", gamePanel.get() },
        { "cardController", cardController.get() },
        { "gameController", gameController.get() },
        { "menuPanel", menuPanel.get() },
        { "guidePanel", guidePanel.get() },
        { "privacyPanel", privacyPanel.get() },
        { "VictoryPanel", VictoryPanel.get() },
        { "RotateWheelPanel", RotateWheelPanel.get() },
        { "MarqueePanel", MarqueePanel.get() },
        { "ResultPanel", ResultPanel.get() },
        { "RateUsPanel", RateUsPanel.get() },
        { "TaskPanel", TaskPanel.get() },
        { "CashOutPanel", CashOutPanel.get() },
        { "RecordPanel", RecordPanel.get() },
        { "BoxPanel", BoxPanel.get() },
        { "PiecesPanel", PiecesPanel.get() },
        { "BalluteButtonPanel", BalluteButtonPanel.get() },
        { "BallutePanel", BallutePanel.get() },
        { "GiveawaysPanel", GiveawaysPanel.get() },
        { "GuideCashOutPanel", GuideCashOutPanel.get() },
        { "StepRewardPanel", StepRewardPanel.get() },
        { "EverydayTaskPanel", EverydayTaskPanel.get() },
        { "ShopGoodsPanel", ShopGoodsPanel.get() },
        { "ShopCardPanel", ShopCardPanel.get() },
        { "ShopRewardPanel", ShopRewardPanel.get() },
        { "PrivacyFullPanel", PrivacyFullPanel.get() },
        { "WaitInterstitialPanel", WaitInterstitialPanel.get() },
        { "ADRewardPanel", ADRewardPanel.get() },
        { "OfferwallListPanel", OfferwallListPanel.get() },
        { "OfferwallBoxPanel", OfferwallBoxPanel.get() },
        { "TurntableBox", TurntableBox.get() },
    };
}

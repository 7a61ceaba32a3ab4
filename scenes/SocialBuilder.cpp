#include "scenes/SocialBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/SceneKit.h"
#include "shell/TipPanelParameter.h"
#include "shell/UIManager.h"
#include "social/LeaderBoardController.h"
#include "social/LeaderboardScreen.h"
#include "social/ShareFB.h"
#include "table/CardController.h"
#include "table/CountTime.h"
#include "table/GameController.h"

using namespace engine;

namespace scenes {

namespace {

// Above the panels and the tip, below the notice banner.
constexpr int kLeaderboardSortingOrder = 500;
constexpr int kRows = 10;
constexpr float kRowHeight = 78;

std::optional<LeaderBoardController::WonGame> WonGame()
{
    CountTime* clock = CountTime::instance.get();
    CardController* table = CardController::instance.get();
    if (!clock || !table || !clock->isWin)
        return std::nullopt;
    return LeaderBoardController::WonGame { clock->minute * 60 + clock->second, table->countMoves };
}

void ShowTip(const std::string& text)
{
    if (UIManager* board = UIManager::Instance.get())
        board->OpenTipPanel(TipPanelParameter { .content = text, .isAutoClose = false });
}

void BuildController()
{
    GameObject* object = GameObject::Create("LeaderBoardController");
    auto* controller = object->AddComponent<LeaderBoardController>();
    controller->wonGame = WonGame;
}

void BuildScreen(Transform& sceneRoot)
{
    Canvas& canvas = kit::OverlayCanvas("LeaderboardCanvas", &sceneRoot, kLeaderboardSortingOrder);
    auto* holder = canvas.gameObject().AddComponent<LeaderboardScreen>();
    GameObject& screen = kit::Fill("LeaderboardScreen", canvas.transform());
    kit::Picture(screen, "", kit::kDim);
    Transform& frame = kit::Dialog(screen.transform(), { 940, 1240 }, "Best Games").transform();
    Text& header = kit::Label(kit::Rect("Header", frame, { 0, 450 }, { 820, 70 }),
        "     Date              Time     Moves", 38, kit::kInk);
    header.alignment = TextAnchor::MiddleLeft;
    for (int i = 0; i < kRows; ++i) {
        float y = 370 - static_cast<float>(i) * kRowHeight;
        Text& row = kit::Label(
            kit::Rect("Row" + std::to_string(i + 1), frame, { 0, y }, { 820, 70 }), "", 42, kit::kInk);
        row.alignment = TextAnchor::MiddleLeft;
        holder->rows.push_back(&row);
    }
    holder->emptyText = &kit::Label(kit::Rect("Empty", frame, { 0, 100 }, { 820, 120 }),
        "Win a game to get on the board!", 46, kit::kInk);
    GameObject& close = kit::Rect("CloseLeaderboardUI", frame, { 0, -530 }, { 420, 120 });
    Image& image = kit::Picture(close, "Solitaire/Sprites/ButtonGreen");
    auto* button = close.AddComponent<Button>();
    button->targetGraphic = &image;
    Ref<LeaderboardScreen> ref(holder);
    button->onClick.AddListener([ref] {
        if (LeaderboardScreen* target = ref.get())
            target->CloseLeaderboardUI();
    });
    kit::Label(kit::Fill("Text", close.transform()), "CLOSE", 50);
    holder->screen = &screen;
}

} // namespace

void BuildSocial(Transform& sceneRoot)
{
    // Later loads bring a copy that gives way to the first at once.
    BuildController();
    GameObject* share = GameObject::Create("ShareFB", &sceneRoot);
    share->AddComponent<ShareFB>()->showTip = ShowTip;
    BuildScreen(sceneRoot);

    GameController::ShowLeaderboardHook = [] {
        if (LeaderBoardController* controller = LeaderBoardController::instance.get())
            controller->OpenLeaderboards();
    };
    GameController::ShareHook = [] {
        if (ShareFB* target = ShareFB::instance.get())
            target->OnShareFBClick();
    };
}

} // namespace scenes

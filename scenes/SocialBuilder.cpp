/*
 * Builds the local board of best games and connects it to the game controller's buttons.
 * BuildSocial makes the leaderboard controller, the share component and the screen, then finds the
 * GameController object by name and stores two hooks on it, so the table has to be built first.
 * Results reach the controller through WonGame, which reads the clock, the table and the
 * statistics keeper only when it is called. The hooks and the close button look up their targets
 * at each press and do nothing when the target is gone.
 */
#include "scenes/SocialBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/SceneKit.h"
#include "shell/StatisticsKeeper.h"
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
// The first row lies at 350 - 80 = 270 and the tenth at 270 - 9 * 74 = -396, which leaves the note
// at -450 clear. An eleventh row would fall at -470, on top of that note.
constexpr int kRows = 10;
constexpr float kRowHeight = 74;

// Gives the time in seconds and the moves of a won game, or nothing while the clock's win flag is
// unset or the clock or table is missing.
std::optional<LeaderBoardController::WonGame> WonGame()
{
    CountTime* clock = CountTime::instance.get();
    CardController* table = CardController::instance.get();
    if (!clock || !table || !clock->isWin)
        return std::nullopt;
    // The board holds games played out, counted in card moves as the statistics count them; a game the
    // automatic finish laid out from face-down cards is no result.
    StatisticsKeeper* keeper = StatisticsKeeper::instance.get();
    if (keeper && keeper->FinishedAutomatically())
        return std::nullopt;
    // A win at 3 minutes 25 seconds gives 3 * 60 + 25 = 205. Without a keeper the table's own
    // counter stands in for the card moves.
    return LeaderBoardController::WonGame { clock->minute * 60 + clock->second,
        keeper ? keeper->CardMoves() : table->countMoves };
}

// Finds the switchboard at the time of the tip, so this can be handed out before that object
// exists; without one the text is dropped.
void ShowTip(const std::string& text)
{
    if (UIManager* board = UIManager::Instance.get())
        board->OpenTipPanel(text, false);
}

void BuildController()
{
    // Created without a parent, so it stays outside the scene root's tree, unlike the share
    // component.
    GameObject* object = GameObject::Create("LeaderBoardController");
    auto* controller = object->AddComponent<LeaderBoardController>();
    // WonGame holds no pointers, so a controller kept from an earlier load still reads the clock
    // and table of the current one.
    controller->wonGame = WonGame;
}

void BuildScreen(Transform& sceneRoot)
{
    Canvas& canvas = kit::OverlayCanvas("LeaderboardCanvas", &sceneRoot, kLeaderboardSortingOrder);
    // The component sits on the canvas and not on the screen object it receives at the end, so
    // switching that object off leaves the component active.
    auto* holder = canvas.gameObject().AddComponent<LeaderboardScreen>();
    GameObject& screen = kit::Fill("LeaderboardScreen", canvas.transform());
    kit::Picture(screen, "", kit::kDim);
    Transform& frame = kit::Dialog(screen.transform(), { 940, 1240 }, "Best Games").transform();
    // Columns: the place and date on the left, the time and the moves right-aligned after it.
    auto cell
        = [&](std::string name, float y, float x, float width, std::string text, TextAnchor anchor) -> Text& {
        Text& label = kit::Label(
            kit::Rect(std::move(name), frame, { x, y }, { width, 70 }), std::move(text), 42, kit::kInk);
        label.alignment = anchor;
        return label;
    };
    float headerY = 350;
    cell("DateHeader", headerY, -170, 440, "Date", TextAnchor::MiddleLeft).fontStyle = FontStyle::Bold;
    cell("TimeHeader", headerY, 150, 180, "Time", TextAnchor::MiddleRight).fontStyle = FontStyle::Bold;
    cell("MovesHeader", headerY, 330, 180, "Moves", TextAnchor::MiddleRight).fontStyle = FontStyle::Bold;
    for (int i = 0; i < kRows; ++i) {
        float y = headerY - 80 - static_cast<float>(i) * kRowHeight;
        std::string row = "Row" + std::to_string(i + 1);
        // Rows are added from top to bottom, so rows[0] is the line named Row1.
        holder->rows.push_back({
            .date = &cell(row + "Date", y, -170, 440, "", TextAnchor::MiddleLeft),
            .time = &cell(row + "Time", y, 150, 180, "", TextAnchor::MiddleRight),
            .moves = &cell(row + "Moves", y, 330, 180, "", TextAnchor::MiddleRight),
        });
    }
    // The board counts as the statistics do, which the table's own counter does not.
    kit::Label(kit::Rect("MovesNote", frame, { 0, -450 }, { 840, 36 }),
        "Moves: cards moved, not counting stock draws or undos", 28, kit::kInk);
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
    auto* shareObject = GameObject::Create("ShareFB", &sceneRoot)->AddComponent<ShareFB>();
    shareObject->showTip = ShowTip;
    Ref<ShareFB> share(shareObject);
    BuildScreen(sceneRoot);

    GameObject* buttons = kit::FindBelow(sceneRoot, "GameController");
    auto* gameController = buttons ? buttons->GetComponent<GameController>() : nullptr;
    // Without a game controller both hooks stay unset, while the objects made above remain.
    if (!gameController)
        return;
    // Asks for the instance at each press, because the controller made in this load may have given
    // way to an earlier one. The share component belongs to this scene, so its hook can keep a
    // reference to it.
    gameController->ShowLeaderboardHook = [] {
        if (LeaderBoardController* controller = LeaderBoardController::instance.get())
            controller->OpenLeaderboards();
    };
    gameController->ShareHook = [share] {
        if (ShareFB* target = share.get())
            target->OnShareFBClick();
    };
}

} // namespace scenes

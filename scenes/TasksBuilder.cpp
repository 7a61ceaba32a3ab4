/*
 * Assembles the goal and reward dialogs in code. A Build function takes a panel object, adds its
 * component, creates the widgets below it and hands the component pointers to those it works with.
 * At play time control runs the other way: a button calls a method of its panel's component, and
 * the component reaches the rest of the game through the std::function fields filled here, which
 * look up UIManager or MaxAds at the moment of the call. BuildTasks runs the builders and also
 * sets the balloon's drawing order, its launcher and the menu's trophy icon. In the layout numbers
 * y grows upward.
 */
#include "scenes/TasksBuilder.h"

#include "ads/MaxAds.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "rewards/BalluteButtonPanel.h"
#include "rewards/BalluteButtonPanelLauncher.h"
#include "rewards/BalluteImage.h"
#include "rewards/BallutePanel.h"
#include "rewards/CashOutPanel.h"
#include "rewards/EverydayTaskPanel.h"
#include "rewards/GuideCashOutPanel.h"
#include "rewards/RecordPanel.h"
#include "rewards/TaskPanel.h"
#include "scenes/SceneKit.h"
#include "shell/TableCloth.h"
#include "shell/UIManager.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

using namespace engine;

namespace scenes {

namespace {

using namespace kit;

// This screen's captions are 48 px unless a button says otherwise.
constexpr kit::ButtonMaker<48> MakeButton;

// Level with the shell's dialogs when its canvas is missing.
constexpr Color kMessageBack { 0.1f, 0.1f, 0.1f, 0.85f };

// Calls the switchboard of the scene that is running when the call is made.
std::function<void()> Board(void (UIManager::*operation)())
{
    // Only the member pointer is captured, so the callback may be built before any UIManager
    // exists; with none running the call does nothing.
    return [operation] {
        if (UIManager* board = UIManager::Instance.get())
            (board->*operation)();
    };
}

// A short message on a dark plate, hidden until its panel shows it.
GameObject& Message(Transform& parent, Vec2 centre, Vec2 size, std::string text)
{
    // The plate is switched off only after its label is in place, and the caller stores the
    // returned object so that its component can switch it on.
    GameObject& plate = kit::Rect("tipPanel", parent, centre, size);
    Decoration(plate, "Solitaire/Sprites/PanelPlain", kMessageBack).type = Image::Type::Sliced;
    kit::Label(kit::Fill("Text", plate.transform()), std::move(text), 40);
    plate.SetActive(false);
    return plate;
}

void BuildEverydayTask(GameObject& panel)
{
    Transform& frame = Dialog(panel.transform(), { 900, 980 }, "Daily Task").transform();
    auto* task = panel.AddComponent<EverydayTaskPanel>();
    task->playNext = Board(&UIManager::PlayNext);
    // Written out instead of using Board, which takes only operations without arguments, while
    // OpenTipPanel needs a text and a flag.
    task->showTaskDone = [] {
        if (UIManager* board = UIManager::Instance.get())
            board->OpenTipPanel(
                "Well played! Today's task is done.\nCome back tomorrow for a new one.", true);
    };
    Decoration(kit::Rect("Glow", frame, { 0, 150 }, { 340, 340 }), "Solitaire/Sprites/Halo", kGold);
    // Shares its centre with the 340 px glow and is made after it, so the 240 px trophy lies on
    // top with a 50 px rim of light around it.
    task->trophyBtn = &MakeButton("trophyBtn", frame, { 0, 150 }, { 240, 240 },
        "Solitaire/Sprites/TaskTrophy", "", Call(task, &EverydayTaskPanel::OnTrophyBtn));
    // Starts empty; the component holds the pointer and supplies the wording.
    task->content = &kit::Label(kit::Rect("Content", frame, { 0, -80 }, { 780, 150 }), "", 42, kInk);
    task->playTaskBtn = &MakeButton("playTaskBtn", frame, { 0, -270 }, { 480, 140 },
        "Solitaire/Sprites/ButtonGreen", "PLAY", Call(task, &EverydayTaskPanel::OnPlayTaskBtn), 58);
    MakeButton("OnCloseBtn", frame, { 380, 420 }, { 90, 90 }, "Solitaire/Sprites/IconClose", "",
        Call(task, &EverydayTaskPanel::OnCloseBtn));
}

// One goal of the task panel: its icon, caption, bar and count.
struct Goal {
    // Height of the row's middle, from which BuildGoal derives the rest: with y = 100 the icon
    // sits at 100, the caption at 145 and the bar at 80.
    float y;
    std::string_view icon;
    std::string caption;
    // Object names given to the bar and to the count label inside it; they are not shown to the
    // player.
    std::string barName;
    std::string countName;
};

// Hands the bar and the count back through the two pointer references, so a caller can pass a
// component's fields directly and have them filled.
void BuildGoal(Transform& frame, const Goal& goal, Slider*& bar, Text*& count)
{
    Decoration(kit::Rect("Icon", frame, { -330, goal.y }, { 120, 120 }), goal.icon);
    kit::Label(kit::Rect("Caption", frame, { 60, goal.y + 45 }, { 600, 60 }), goal.caption, 40, kInk);
    bar = &kit::Bar(goal.barName, frame, { 60, goal.y - 20 }, { 600, 56 }, { 0.3f, 0.8f, 0.35f, 1 },
        "Solitaire/Sprites/PanelPlain", { 0.35f, 0.25f, 0.15f, 0.55f });
    // A child of the bar that fills it, so the count is drawn over the bar and moves with it.
    count = &kit::Label(kit::Fill(goal.countName, bar->transform()), "0", 38);
}

// The goals differ only in the data passed to BuildGoal. The 100 videos and 7 days are caption
// text here; no limit is handed to the bars, so changing a caption does not change a goal.
void BuildTask(GameObject& panel)
{
    Transform& frame = Dialog(panel.transform(), { 900, 1160 }, "Cash Out Tasks").transform();
    auto* task = panel.AddComponent<TaskPanel>();
    Decoration(kit::Rect("CashIcon", frame, { -250, 300 }, { 130, 130 }), "Solitaire/Sprites/IconCash");
    task->cashText = &kit::Label(kit::Rect("cashText", frame, { 70, 300 }, { 460, 120 }), "$0", 80, kInk);
    BuildGoal(frame, { 100, "Solitaire/Sprites/IconVideo", "Watch 100 videos", "videoSlider", "videoText" },
        task->videoSlider, task->videoText);
    BuildGoal(frame, { -110, "Solitaire/Sprites/TaskCalendar", "Play on 7 days", "daySlider", "dayText" },
        task->daySlider, task->dayText);
    MakeButton("OnCashOutBtn", frame, { 0, -320 }, { 520, 140 }, "Solitaire/Sprites/ButtonYellow", "CASH OUT",
        Call(task, &TaskPanel::OnCashOutBtn), 56);
    // Sits just under the button: the button ends at -320 - 70 = -390 and the plate begins at -470
    // + 60 = -410, leaving 20 px.
    task->tipPanel = &Message(frame, { 0, -470 }, { 800, 120 }, "Finish every task to cash out!");
    MakeButton("OnCloseBtn", frame, { 380, 510 }, { 90, 90 }, "Solitaire/Sprites/IconClose", "",
        Call(task, &TaskPanel::OnCloseBtn));
}

// A cash-out item: a plate with the balance's icon, its goal and the progress label "Text".
GameObject& CashOutItem(Transform& frame, std::string name, float y, std::string_view icon, std::string goal)
{
    // Made as a button but with an empty callback, so this function attaches no action to a tap on
    // the plate.
    Button& item
        = MakeButton(std::move(name), frame, { 0, y }, { 820, 210 }, "Solitaire/Sprites/PanelPlain", "", {});
    Decoration(kit::Rect("Icon", item.transform(), { -300, 0 }, { 140, 140 }), icon);
    kit::Label(kit::Rect("Goal", item.transform(), { 70, 40 }, { 560, 70 }), std::move(goal), 44, kInk);
    // The figures are a placeholder. Keep the object name "Text", which is the only handle given
    // to this label, as no pointer to it is returned.
    kit::Label(kit::Rect("Text", item.transform(), { 70, -40 }, { 560, 70 }), "(0/0)", 42,
        { 0.15f, 0.5f, 0.15f, 1 });
    return item.gameObject();
}

// Where the guide's bubbles point: above the gold item and above the record button.
constexpr Vec2 kGoldItemAt { 0, 290 };
// Used both to place the button and to aim the guide, so moving it here keeps the two together.
// For the gold item only y is shared: CashOutItem centres its plate at x = 0, so kGoldItemAt.x has
// to stay 0.
constexpr Vec2 kRecordBtnAt { -210, -440 };

// The component keeps a list per balance, and each list gets one item here. The plates stand at
// 290, 50 and -190, which is 240 apart for a height of 210, so 30 px stay free between them.
void BuildCashOut(GameObject& panel)
{
    Transform& frame = Dialog(panel.transform(), { 940, 1300 }, "Cash Out").transform();
    auto* cashOut = panel.AddComponent<CashOutPanel>();
    cashOut->openRecordPanel = Board(&UIManager::OpenRecordPanel);
    cashOut->openGuideCashOutPanel = Board(&UIManager::OpenGuideCashOutPanel);
    cashOut->gold.push_back(
        &CashOutItem(frame, "GoldItem", kGoldItemAt.y, "Solitaire/Sprites/IconGold", "Gold to $50"));
    cashOut->cash.push_back(
        &CashOutItem(frame, "CashItem", 50, "Solitaire/Sprites/IconCash", "Cash to $1000"));
    cashOut->amazon.push_back(
        &CashOutItem(frame, "AmazonItem", -190, "Solitaire/Sprites/IconAmazon", "Tokens to a gift card"));
    MakeButton("OnRecordBtn", frame, kRecordBtnAt, { 360, 130 }, "Solitaire/Sprites/ButtonBlue", "RECORD",
        Call(cashOut, &CashOutPanel::OnRecordBtn));
    MakeButton("CloseButton", frame, { 210, -440 }, { 360, 130 }, "Solitaire/Sprites/ButtonRed", "CLOSE",
        Call(cashOut, &CashOutPanel::OnCloseBtn));
    cashOut->tipPanel
        = &Message(frame, { 0, -560 }, { 820, 110 }, "Keep collecting! Reach the goal to cash out.");
    // The corner cross and the CLOSE button run the same handler, so both ways out behave alike.
    MakeButton("OnCloseBtn", frame, { 400, 580 }, { 90, 90 }, "Solitaire/Sprites/IconClose", "",
        Call(cashOut, &CashOutPanel::OnCloseBtn));
}

// Both bubbles start at the centre of the panel; the spots they belong to are the separate gt1 and
// gt2 points made in BuildGuideCashOut.
GameObject& Bubble(Transform& parent, std::string name, std::string text)
{
    GameObject& bubble = kit::Rect(std::move(name), parent, { 0, 0 }, { 600, 300 });
    Decoration(bubble, "Solitaire/Sprites/TaskBubble");
    kit::Label(kit::Rect("Text", bubble.transform(), { 0, 50 }, { 520, 120 }), std::move(text), 34, kInk);
    kit::Label(kit::Rect("Next", bubble.transform(), { 0, -30 }, { 520, 40 }), "Tap to continue", 28,
        { 0.6f, 0.4f, 0.1f, 1 });
    return bubble;
}

void BuildGuideCashOut(GameObject& panel)
{
    auto* guide = panel.AddComponent<GuideCashOutPanel>();
    // The whole screen is the next button, so a tap anywhere moves the guide on.
    Button& next = MakeButton("OnNextBtn", panel.transform(), { 0, 0 }, { 1080, 1920 }, "", "",
        Call(guide, &GuideCashOutPanel::OnNextBtn));
    // Black at 35 percent darkens the display behind the guide, whose panel is requested with
    // Dim::No. The dereference relies on MakeButton putting an Image on the button.
    next.gameObject().GetComponent<Image>()->color = { 0, 0, 0, 0.35f };
    // Replaces the 1080 by 1920 size given above, so the tap area follows the panel when the
    // window has another shape.
    RectTransform::Of(next.gameObject()).Stretch();
    // A bare point at (0, 540). A 300 px high bubble centred there reaches down to 390, about the
    // top edge of the gold plate at 290 + 105 = 395.
    guide->gt1 = &kit::Rect("gt1", panel.transform(), { kGoldItemAt.x, kGoldItemAt.y + 250 }, { 10, 10 })
                      .transform();
    // Works out to (-120, -225). A bubble centred there ends at -375, exactly the top of the
    // record button at -440 + 65.
    guide->gt2
        = &kit::Rect("gt2", panel.transform(), { kRecordBtnAt.x + 90, kRecordBtnAt.y + 215 }, { 10, 10 })
               .transform();
    // Created after the full-screen button, so the bubbles are drawn over its dark tint.
    guide->guide1 = &Bubble(panel.transform(), "guide1", "Each plate shows how close you are to its goal.");
    guide->guide2 = &Bubble(panel.transform(), "guide2", "Your cash-outs are listed in the record.");
}

void BuildRecord(GameObject& panel)
{
    Transform& frame = Dialog(panel.transform(), { 900, 1160 }, "Cash-out Record").transform();
    auto* record = panel.AddComponent<RecordPanel>();
    record->closeCashOutPanel = Board(&UIManager::CloseCashOutPanel);
    // The rows are fixed texts, not stored cash-outs. Another entry adds a row 150 px lower, and a
    // fifth at -310 would already run into the buttons, whose top is at -375.
    static constexpr std::string_view kRows[] = {
        "No cash-outs yet",
        "Reach a goal to make your first",
        "Gold, cash and gift cards count",
        "Good luck at the table!",
    };
    // Rows land at 290, 140, -10 and -160 and are named Record1 to Record4; imageList receives
    // their pictures in the same order, top to bottom.
    for (size_t i = 0; i < std::size(kRows); ++i) {
        GameObject& row = kit::Rect(
            "Record" + std::to_string(i + 1), frame, { 0, 290 - static_cast<float>(i) * 150 }, { 780, 124 });
        record->imageList.push_back(&Decoration(row, "Solitaire/Sprites/RecordRow"));
        kit::Label(
            kit::Rect("Text", row.transform(), { 50, 4 }, { 620, 90 }), std::string(kRows[i]), 38, kInk);
    }
    MakeButton("OnBackBtn", frame, { -210, -440 }, { 360, 130 }, "Solitaire/Sprites/ButtonBlue", "BACK",
        Call(record, &RecordPanel::OnBackBtn));
    MakeButton("OnCloseBtn", frame, { 210, -440 }, { 360, 130 }, "Solitaire/Sprites/ButtonRed", "CLOSE",
        Call(record, &RecordPanel::OnCloseBtn));
}

// The balloon keeps its whole picture inside the reference canvas, which every window shows in
// full, and stays off the menu bar at the top and the table's buttons at the bottom.
constexpr Vec2 kBalloonSize { 190, 260 };
// A named stop for the balloon's centre; the picture reaches 95 px to each side of it and 130 px
// up and down, so at x = 400 its right edge is at 495.
struct Waypoint {
    const char* name;
    Vec2 at;
};
// The order is binding: BuildBalluteButton assigns these entries to the component's fields by
// index, not by name.
constexpr Waypoint kWaypoints[] = {
    { "top", { 20, 500 } },
    { "bottom", { -30, -560 } },
    { "left", { -400, 120 } },
    { "right", { 400, -40 } },
    { "left2", { -380, -380 } },
    { "right2", { 390, 360 } },
};

void BuildBalluteButton(GameObject& panel)
{
    auto* balloon = panel.AddComponent<BalluteButtonPanel>();
    balloon->openBallutePanel = Board(&UIManager::OpenBallutePanel);
    Transform* points[std::size(kWaypoints)] = {};
    for (size_t i = 0; i < std::size(kWaypoints); ++i)
        points[i]
            = &kit::Rect(kWaypoints[i].name, panel.transform(), kWaypoints[i].at, { 10, 10 }).transform();
    // Indexes follow kWaypoints, so an entry inserted or moved there needs the same change here.
    balloon->top = points[0];
    balloon->bottom = points[1];
    balloon->left = points[2];
    balloon->right = points[3];
    balloon->left2 = points[4];
    balloon->right2 = points[5];
    // It rises from the lower left of the table.
    GameObject& btn = kit::Rect("btn", panel.transform(), { -380, -200 }, kBalloonSize);
    // Used in place of a plain Image because it also takes a test that tells whether an object is
    // a table card.
    auto* picture = btn.AddComponent<BalluteImage>();
    picture->sprite = TableCloth::Load("Solitaire/Sprites/Ballute");
    picture->isTableCard = [](const GameObject& hit) { return UIManager::IsTableCard(hit); };
    // Put together by hand rather than with MakeButton, since its target graphic has to be the
    // BalluteImage above.
    auto* button = btn.AddComponent<Button>();
    button->targetGraphic = picture;
    button->onClick.AddListener(Call(balloon, &BalluteButtonPanel::OnClickBtn));
    balloon->btn = &btn;
}

void BuildBallute(GameObject& panel)
{
    Transform& frame = Dialog(panel.transform(), { 900, 1000 }, "Balloon Gift!").transform();
    auto* reward = panel.AddComponent<BallutePanel>();
    // Passes the panel's own callback straight on to the ad call, so the bool result goes to the
    // panel and no reward is decided here.
    reward->showRewardedAd
        = [](std::function<void(bool)> onDone) { MaxAds::Instance().ShowRewardedAd(std::move(onDone)); };
    reward->openPiecesPanel = Board(&UIManager::OpenPiecesPanel);
    Decoration(kit::Rect("Glow", frame, { 0, 150 }, { 420, 420 }), "Solitaire/Sprites/Halo", kGold);
    Decoration(kit::Rect("Balloon", frame, { 0, 160 }, { 190, 260 }), "Solitaire/Sprites/Ballute");
    kit::Label(kit::Rect("Content", frame, { 0, -110 }, { 780, 140 }),
        "Watch a video to pop the balloon\nand win a prize piece!", 42, kInk);
    // The leading spaces push the caption to the right to make room for the video icon placed at x
    // = -180.
    Button& watch = MakeButton("OnOpenAD", frame, { 0, -300 }, { 520, 140 }, "Solitaire/Sprites/ButtonBlue",
        "    WATCH AD", Call(reward, &BallutePanel::OnOpenAD), 52);
    Decoration(kit::Rect("Video", watch.transform(), { -180, 0 }, { 80, 80 }), "Solitaire/Sprites/IconVideo");
    MakeButton("OnCloseBtn", frame, { 380, 430 }, { 90, 90 }, "Solitaire/Sprites/IconClose", "",
        Call(reward, &BallutePanel::OnCloseBtn));
}

// The launcher gets an object of its own under the scene root, so hiding the balloon's panel does
// not switch it off too.
void LetTheBalloonOut(Transform& sceneRoot)
{
    auto* launcher = GameObject::Create("BalluteButtonPanelLauncher", &sceneRoot)
                         ->AddComponent<BalluteButtonPanelLauncher>();
    // Asked afresh on every call. It answers false while there is no UIManager, no card table, or
    // a table that is hidden itself or through a parent.
    launcher->isTableShown = [] {
        UIManager* board = UIManager::Instance.get();
        GameObject* table = board ? board->cardController.get() : nullptr;
        return table && table->ActiveInHierarchy();
    };
    launcher->openBalluteButtonPanel = Board(&UIManager::OpenBalluteButtonPanel);
}

// The menu's daily task button shows the trophy.
void MarkDailyTaskButton(Transform& sceneRoot)
{
    // Without that button in the scene the icon is simply left out, so the menu has to be built
    // earlier.
    if (GameObject* button = FindBelow(sceneRoot, "OnOpenEverydayTask"))
        Decoration(kit::Rect("TrophyIcon", button->transform(), { 0, 0 }, { 70, 70 }),
            "Solitaire/Sprites/TaskTrophy");
}

} // namespace

void BuildTasks(Transform& sceneRoot)
{
    BuildEverydayTask(kit::FeaturePanel(sceneRoot, "EverydayTaskPanel", "TasksCanvas"));
    BuildTask(kit::FeaturePanel(sceneRoot, "TaskPanel", "TasksCanvas"));
    BuildCashOut(kit::FeaturePanel(sceneRoot, "CashOutPanel", "TasksCanvas"));
    // Comes without the usual dimming because BuildGuideCashOut lays its own tint over the screen.
    BuildGuideCashOut(kit::FeaturePanel(sceneRoot, "GuideCashOutPanel", "TasksCanvas", kit::Dim::No));
    BuildRecord(kit::FeaturePanel(sceneRoot, "RecordPanel", "TasksCanvas"));
    // Moved below to the place right after menuPanel: with the menu at 3 and the balloon at 8, it
    // goes to 4. Sibling indexes compare only children of one parent, so the move is skipped when
    // the parents differ or the menu is absent.
    GameObject& balloon = kit::FeaturePanel(sceneRoot, "BalluteButtonPanel", "TasksCanvas", kit::Dim::No);
    BuildBalluteButton(balloon);
    // The balloon floats over the table and the menu bar but under every dialog.
    if (GameObject* menu = FindBelow(sceneRoot, "menuPanel");
        menu && menu->transform().Parent() == balloon.transform().Parent())
        balloon.transform().SetSiblingIndex(menu->transform().GetSiblingIndex() + 1);
    BuildBallute(kit::FeaturePanel(sceneRoot, "BallutePanel", "TasksCanvas"));
    LetTheBalloonOut(sceneRoot);
    MarkDailyTaskButton(sceneRoot);
}

} // namespace scenes

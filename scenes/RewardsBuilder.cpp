/*
 * Builds the screens a player passes through after a win, and the notice banner that announces a
 * reward. Each panel builder takes a panel from kit::FeaturePanel, lays out its objects, attaches
 * one component, and hands that component closures and pointers to the objects it drives. The
 * panels reach UIManager, the ads and the icon registry through those closures, which look up
 * their target when called, so build order against the shell does not matter. The banner is a root
 * object of its own with its own canvas, kept apart from the scene's panels.
 */
#include "scenes/RewardsBuilder.h"

#include "ads/MaxAds.h"
#include "backend/NoticeHelper.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rewards/MarqueePanel.h"
#include "rewards/ResultPanel.h"
#include "rewards/RewardCalls.h"
#include "rewards/RotateWheelPanel.h"
#include "rewards/VictoryPanel.h"
#include "scenes/SceneKit.h"
#include "shell/ResourcesUI.h"
#include "shell/UIManager.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

using namespace engine;

namespace scenes {

namespace {

using namespace kit;

// This screen's captions are 46 px unless a button says otherwise.
constexpr kit::ButtonMaker<46> MakeButton;

// The panels' canvas when the shell's is not there yet: level with the shell's dialogs.
// The banner shows over every panel and over the reward fly.
constexpr int kNoticeSortingOrder = 600;
constexpr float kWheelSize = 820;
// From the wheel's centre to a segment's centre. A 110 px segment then reaches out to 290 + 55 =
// 345, inside the wheel's edge at 820 / 2 = 410.
constexpr float kSegmentRadius = 290;
// 360 / 12, for the twelve segments made in BuildWheel; the loop bound there and this angle have
// to change together.
constexpr float kSegmentDegrees = 30;
constexpr Vec2 kNoticeSize { 1000, 170 };
// The banner comes to rest just below the menu bar (the top 280 pixels), so the balances it speaks of
// stay in view.
constexpr float kNoticeRestTop = 288;

// From here on the plain name Sprite means this function within the file's unnamed namespace, so
// the class has to be written engine::Sprite, as RegistryIcon does.
std::shared_ptr<Sprite> Sprite(std::string_view name)
{
    return Sprites::Load("Solitaire/Sprites/" + std::string(name));
}

// Turns a UIManager method into a plain callback. The closure keeps the method pointer and no
// manager, so it can be made before the manager exists and kept after it is gone; a call made
// while there is none does nothing.
std::function<void()> Board(void (UIManager::*operation)())
{
    return [operation] {
        if (UIManager* board = UIManager::Instance.get())
            (board->*operation)();
    };
}

void ShowRewardedAd(std::function<void(bool)> onDone)
{
    MaxAds::Instance().ShowRewardedAd(std::move(onDone));
}

// The registry's fly icons by prize kind, with the generated picture for a scene without a registry.
struct KindIcon {
    PrizeKind kind;
    // A pointer to member, so the table can be a compile-time constant while the icon is read from
    // whichever registry is alive at the call.
    ResourcesUI::SpritePtr ResourcesUI::*field;
    std::string_view sprite;
};
constexpr KindIcon kKindIcons[] = {
    { PrizeKind::Gold, &ResourcesUI::Fly_Gold, "IconGold" },
    { PrizeKind::Cash, &ResourcesUI::Fly_Cash, "IconCash" },
    { PrizeKind::Amazon, &ResourcesUI::Fly_Amazon, "IconAmazon" },
    { PrizeKind::Keys, &ResourcesUI::Fly_Keys, "IconKey" },
};

// Finds the row for the kind, then prefers the live registry's field over the generated picture.
// For Keys that is Fly_Keys with a registry and IconKey without one. The fallback depends on the
// registry being there and not on its field: a field left empty is returned as it is.
std::shared_ptr<engine::Sprite> RegistryIcon(PrizeKind kind)
{
    for (const KindIcon& entry : kKindIcons) {
        if (entry.kind != kind)
            continue;
        if (ResourcesUI* registry = ResourcesUI::Instance.get())
            return registry->*entry.field;
        return Sprite(entry.sprite);
    }
    // A kind without a row in the table has no icon, so callers must be ready for null.
    return nullptr;
}

RewardCalls Calls()
{
    // Designated initializers have to follow the order in which the struct declares its members,
    // so a new entry goes in at its declared place.
    return {
        .openRotateWheelPanel = Board(&UIManager::OpenRotateWheelPanel),
        .openMarqueePanel = Board(&UIManager::OpenMarqueePanel),
        .openResultPanbel = Board(&UIManager::OpenResultPanbel),
        .playNext = Board(&UIManager::PlayNext),
        .showRewardedAd = ShowRewardedAd,
        .rewardIcon = RegistryIcon,
    };
}

// Lays out three result rows and two buttons. The component sits on the panel itself, while what
// it drives hangs below the dialog's frame, so it reaches those objects through the pointers
// stored here.
void BuildVictory(GameObject& panel)
{
    Transform& frame = Dialog(panel.transform(), { 900, 1040 }, "You Win!").transform();
    auto* victory = panel.AddComponent<VictoryPanel>();
    victory->calls = Calls();
    // One row of the result list. The two member pointers say which fields of VictoryPanel receive
    // the row's value label and its mark, so that a single loop can wire all the rows.
    struct Row {
        const char* caption;
        const char* value;
        const char* mark;
        Text* VictoryPanel::*text;
        GameObject* VictoryPanel::*img;
    };
    static constexpr Row kRows[] = {
        { "Score", "scoreText", "scoreImg", &VictoryPanel::scoreText, &VictoryPanel::scoreImg },
        { "Card moves", "moveText", "moveImg", &VictoryPanel::moveText, &VictoryPanel::moveImg },
        { "Time", "timeText", "timeImg", &VictoryPanel::timeText, &VictoryPanel::timeImg },
    };
    // The rows come out at 220, 50 and -120. Each is 130 high and the step is 170, which leaves 40
    // px between them.
    float y = 220;
    for (const Row& row : kRows) {
        GameObject& line = kit::Rect(std::string(row.caption) + "Row", frame, { 0, y }, { 760, 130 });
        Decoration(line, "Solitaire/Sprites/PanelPlain", { 1, 1, 1, 0.85f }).type = Image::Type::Sliced;
        Text& caption = kit::Label(
            kit::Rect("Caption", line.transform(), { -195, 0 }, { 310, 110 }), row.caption, 46, kInk);
        caption.alignment = TextAnchor::MiddleLeft;
        victory->*row.text
            = &kit::Label(kit::Rect(row.value, line.transform(), { 80, 0 }, { 260, 110 }), "0", 58, kInk);
        // Across the 760 px row, the value label covers -50 to 210 and this mark 235 to 365, just
        // inside the row's edge at 380.
        GameObject& mark = kit::Rect(row.mark, line.transform(), { 300, 0 }, { 130, 100 });
        Decoration(mark, "Solitaire/Sprites/NewBest");
        // The mark starts hidden; the pointer stored below is what lets the component switch it
        // on.
        mark.SetActive(false);
        victory->*row.img = &mark;
        y -= 170;
    }
    // This button covers -355 to 85 and the statistics button 100 to 380, so 15 px separate them;
    // widening either means moving the other.
    MakeButton("OnGetButton", frame, { -135, -370 }, { 440, 140 }, "Solitaire/Sprites/ButtonGreen", "COLLECT",
        Call(victory, &VictoryPanel::OnGetButton), 56);
    // Beside the way on, so the player can look at the statistics before collecting.
    MakeButton("OnStatisticsBtn", frame, { 240, -370 }, { 280, 120 }, "Solitaire/Sprites/ButtonBlue",
        "STATISTICS", Call(victory, &VictoryPanel::OnStatisticsBtn), 34);
}

void BuildWheel(GameObject& panel)
{
    Transform& root = panel.transform();
    kit::Label(kit::Rect("Title", root, { 0, 620 }, { 1000, 140 }), "Lucky Wheel", 90, kGold);
    auto* spinner = panel.AddComponent<RotateWheelPanel>();
    spinner->calls = Calls();
    GameObject& wheel = kit::Rect("wheel", root, { 0, 0 }, { kWheelSize, kWheelSize });
    Decoration(wheel, "Solitaire/Sprites/Wheel");
    spinner->wheel = &wheel.transform();
    // Segment i sits 30 * i degrees clockwise from the pointer, so turning the wheel by 30 * i
    // degrees (counter-clockwise) brings it up under the pointer.
    for (int i = 0; i < 12; ++i) {
        // Measured clockwise from the top, which is why sine gives x and cosine gives y. Segment 3
        // is at 90 degrees, so its centre is (290, 0), the wheel's right-hand side.
        float angle = static_cast<float>(i) * kSegmentDegrees * std::numbers::pi_v<float> / 180;
        Vec2 centre { kSegmentRadius * std::sin(angle), kSegmentRadius * std::cos(angle) };
        GameObject& segment
            = kit::Rect("Segment" + std::to_string(i), wheel.transform(), centre, { 110, 110 });
        // Positive angles turn counter-clockwise, hence the minus. The turn points a segment's
        // lower side at the hub: for segment 3 the caption's offset (0, -95) becomes (-95, 0),
        // which places it 290 - 95 = 195 px from the wheel's centre.
        segment.transform().SetLocalEulerAngles({ 0, 0, -static_cast<float>(i) * kSegmentDegrees });
        Decoration(segment, "");
        kit::Label(kit::Rect("Text", segment.transform(), { 0, -95 }, { 170, 70 }), "", 44);
    }
    spinner->gold = Sprite("IconGold");
    spinner->cash = Sprite("IconCash");
    spinner->amazon = Sprite("IconAmazon");
    spinner->keys = Sprite("IconKey");
    spinner->empty = Sprite("WheelEmpty");
    // Pointer and hub are children of the panel and not of the wheel, so they stand still while it
    // turns. The pointer covers 355 to 505 in height and so overlaps the wheel's upper edge, at
    // 410, by 55 px.
    Decoration(kit::Rect("Pointer", root, { 0, kWheelSize / 2 + 20 }, { 120, 150 }),
        "Solitaire/Sprites/WheelPointer");
    Decoration(kit::Rect("Hub", root, { 0, 0 }, { 150, 150 }), "Solitaire/Sprites/ButtonRound", kGold);
}

void BuildMarquee(GameObject& panel)
{
    Transform& frame = Dialog(panel.transform(), { 960, 980 }, "Multiply your prize!").transform();
    auto* reel = panel.AddComponent<MarqueePanel>();
    reel->calls = {
        .closeRotateWheelPanel = Board(&UIManager::CloseRotateWheelPanel),
        .openResultPanbel = Board(&UIManager::OpenResultPanbel),
        .showRewardedAd = ShowRewardedAd,
        .rewardIcon = RegistryIcon,
    };
    reel->icon
        = &Decoration(kit::Rect("icon", frame, { -150, 230 }, { 170, 170 }), "Solitaire/Sprites/IconGold");
    reel->goldNum = &kit::Label(kit::Rect("goldNum", frame, { 110, 230 }, { 360, 140 }), "", 80, kInk);

    // The reel's window sits on the strip's first station, where the chosen picture stops.
    GameObject& track = kit::Rect("Track", frame, { 0, -20 }, { 860, 190 });
    Decoration(track, "Solitaire/Sprites/PanelPlain", { 0.15f, 0.1f, 0.3f, 0.9f }).type = Image::Type::Sliced;
    // The strip is 60 px left of the track's centre, so the window at 360 in the strip appears at
    // 300 in the track.
    GameObject& strip = kit::Rect("Strip", track.transform(), { -60, 0 }, { 720, 150 });
    Decoration(
        kit::Rect("Window", strip.transform(), { 360, 0 }, { 150, 170 }), "Solitaire/Sprites/Halo", kGold);
    // The order carries meaning: picture i starts at station i and becomes entry i of ArardImgArr.
    // AniPosV3 needs a station for each picture listed here.
    static constexpr const char* kPictures[] = { "ReelX2", "ReelX3", "ReelX4", "ReelX5", "ReelX1" };
    for (size_t i = 0; i < std::size(kPictures); ++i) {
        GameObject& picture = kit::Rect(kPictures[i], strip.transform(), { 0, 0 }, { 120, 120 });
        Image& image = Decoration(picture, std::string("Solitaire/Sprites/") + kPictures[i]);
        // Taken from the component's own table, so the layout built here and the stations the
        // component holds cannot drift apart.
        Vec3 station = reel->AniPosV3[i];
        picture.transform().SetLocalPosition(station);
        reel->ArardImgArr.push_back(&image);
    }
    // With a null handler MakeButton adds no listener, so a press does nothing until one is added
    // through drowBtn.
    reel->drowBtn = &MakeButton(
        "drowBtn", frame, { 0, -250 }, { 520, 140 }, "Solitaire/Sprites/ButtonGreen", "SPIN", nullptr, 56);
    Decoration(kit::Rect("Video", reel->drowBtn->transform(), { -190, 0 }, { 80, 80 }),
        "Solitaire/Sprites/IconVideo");
    reel->closeBtn = &MakeButton("closeBtn", frame, { 0, -400 }, { 420, 110 }, "Solitaire/Sprites/ButtonGray",
        "COLLECT", Call(reel, &MarqueePanel::OnClosePanel), 44);
}

void BuildResult(GameObject& panel)
{
    // The dialog hangs in a container below the panel, while the component sits on the panel. The
    // container can therefore be hidden or scaled without switching off the component or changing
    // the panel's dimming.
    GameObject& container = kit::Fill("container", panel.transform());
    Transform& frame = Dialog(container.transform(), { 900, 1100 }, "Your Reward").transform();
    auto* result = panel.AddComponent<ResultPanel>();
    result->calls = Calls();
    result->container = &container;
    Decoration(kit::Rect("Glow", frame, { 0, 170 }, { 420, 420 }), "Solitaire/Sprites/Halo");
    result->icon
        = &Decoration(kit::Rect("icon", frame, { 0, 170 }, { 240, 240 }), "Solitaire/Sprites/IconGold");
    result->text = &kit::Label(kit::Rect("text", frame, { 0, -40 }, { 700, 140 }), "", 96, kInk);
    // The leading spaces belong to the centred caption and push its words to the right, away from
    // the video icon at -200.
    result->get2Button = &MakeButton("get2Button", frame, { 0, -240 }, { 560, 140 },
        "Solitaire/Sprites/ButtonGreen", "   DOUBLE x2", Call(result, &ResultPanel::OnDoubleBtn), 52);
    Decoration(kit::Rect("Video", result->get2Button->transform(), { -200, 0 }, { 80, 80 }),
        "Solitaire/Sprites/IconVideo");
    result->noThanksButton = &MakeButton("noThanksButton", frame, { 0, -400 }, { 420, 110 },
        "Solitaire/Sprites/ButtonGray", "NO THANKS", Call(result, &ResultPanel::OnNoThanksBtn), 42);
    // This button covers -400 to -40 and GIVE UP covers 40 to 400, while NO THANKS covers -210 to
    // 210 at the same height. NO THANKS must therefore not be shown together with either of the
    // other two.
    result->freeButton = &MakeButton("freeButton", frame, { -220, -400 }, { 360, 110 },
        "Solitaire/Sprites/ButtonBlue", "CLAIM", Call(result, &ResultPanel::OnFreeBtn), 42);
    result->giveUpButton = &MakeButton("giveUpButton", frame, { 220, -400 }, { 360, 110 },
        "Solitaire/Sprites/ButtonRed", "GIVE UP", Call(result, &ResultPanel::OnGiveUpBtn), 42);
    // All four start hidden, so whoever opens the panel has to switch on the ones that fit the
    // reward.
    for (Button* button :
        { result->freeButton, result->get2Button, result->noThanksButton, result->giveUpButton })
        button->gameObject().SetActive(false);
}

// The banner lives for the whole run, outside the game scene, so one is made on the first load.
void BuildNotice()
{
    if (NetAndNoti::NoticeHelper::Helper)
        return;
    GameObject* object = GameObject::Create("NoticeHelper");
    // Kept inactive until the end of the function, so that nothing runs or shows before the helper
    // has its holder and its sound.
    object->SetActive(false);
    RectTransform::Of(*object);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->sortingOrder = kNoticeSortingOrder;
    // The helper slides what it moves down by its height: a clear holder as tall as the banner's resting
    // place is low, hidden just above the top edge, with the banner at its foot.
    Vec2 holderSize { kNoticeSize.x, kNoticeRestTop + kNoticeSize.y };
    // The holder is 288 + 170 = 458 high and its centre is at 960 + 229 = 1189, so its lower edge
    // is at 960. After sliding down by its height it covers 502 to 960.
    GameObject& holder = kit::Rect("notice", object->transform(), { 0, 960 + holderSize.y / 2 }, holderSize);
    // The offset (170 - 458) / 2 = -144 sets the banner on the holder's lower edge. After the
    // slide it covers 502 to 672, which leaves the 288 px of kNoticeRestTop above it.
    GameObject& banner
        = kit::Rect("banner", holder.transform(), { 0, (kNoticeSize.y - holderSize.y) / 2 }, kNoticeSize);
    Decoration(banner, "Solitaire/Sprites/NoticeBanner");
    kit::Label(kit::Rect("Text", banner.transform(), { 40, 0 }, { 820, 120 }), "Reward collected!", 50);
    auto* helper = object->AddComponent<NetAndNoti::NoticeHelper>();
    helper->notice = &holder.transform();
    helper->audioEffect = object->AddComponent<AudioSource>();
    // Without this the clip could sound as soon as the object is switched on below.
    helper->audioEffect->SetPlayOnAwake(false);
    helper->audioEffect->SetClip(Audio::Get().LoadClip("MG_AudioClips/MG_AC_Notice"));
    object->SetActive(true);
}

} // namespace

// Call it once for a scene root: the panel builders do not look for earlier contents, so a second
// call would add every component and child again. BuildNotice alone checks for itself.
void BuildRewards(Transform& sceneRoot)
{
    BuildVictory(kit::FeaturePanel(sceneRoot, "VictoryPanel", "RewardsCanvas"));
    BuildWheel(kit::FeaturePanel(sceneRoot, "RotateWheelPanel", "RewardsCanvas"));
    BuildMarquee(kit::FeaturePanel(sceneRoot, "MarqueePanel", "RewardsCanvas"));
    BuildResult(kit::FeaturePanel(sceneRoot, "ResultPanel", "RewardsCanvas"));
    BuildNotice();
}

} // namespace scenes

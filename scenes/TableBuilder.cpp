/*
 * Builds the whole card table in code: the world-space canvas with its slots, buttons and
 * celebration, the CardController with its helper components, and the clock, score and store
 * objects. BuildTable creates the parts and writes them into the CardController's fields, so the
 * controller is made early and the slots before the celebration that flies from them. Presses run
 * from button listeners into the CardController or GameController. Parts built later, such as the
 * victory and settings panels, are reached through functions that look them up when called.
 */
#include "scenes/TableBuilder.h"

#include "ads/MaxAds.h"
#include "effects/PopFlyReward.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/SceneKit.h"
#include "shell/ResourcesUI.h"
#include "shell/StoreController.h"
#include "shell/TableCloth.h"
#include "shell/UIManager.h"
#include "table/Card.h"
#include "table/CardController.h"
#include "table/CardShadow.h"
#include "table/CountTime.h"
#include "table/DropHighlight.h"
#include "table/FinishAndWin.h"
#include "table/FlyCard.h"
#include "table/GameController.h"
#include "table/HintDisplay.h"
#include "table/Horizontal.h"
#include "table/ScoreController.h"
#include "table/TablePresenter.h"
#include "table/Target.h"

#include <functional>
#include <string>
#include <string_view>

namespace scenes {

namespace {

using engine::Vec2;
using engine::Vec3;

// World units; the table canvas maps 100 pixels to one unit, centred on the camera.
constexpr float kColumnX0 = -4.5f;
constexpr float kColumnStep = 1.5f;
// The top row lies above 550 in the cards' parent space, so the columns below can never be taken for it.
constexpr float kTopRowY = 5.6f;
constexpr float kColumnY = 2.8f;
constexpr Vec3 kStock { 4.5f, kTopRowY, 0 };
// The three waste places are 0.45 apart and a card is 1.43 wide, so cards lying there overlap and
// show a strip of 45 pixels.
constexpr Vec3 kWaste1 { 2.9f, kTopRowY, 0 };
constexpr Vec3 kWaste2 { 2.45f, kTopRowY, 0 };
constexpr Vec3 kWaste3 { 2.0f, kTopRowY, 0 };

// Card pictures are drawn 220 x 300 pixels before the card's 0.65 scale.
constexpr Vec2 kCardPixels { 220, 300 };
// The card picture at its scale: 220 * 0.65 = 143 and 300 * 0.65 = 195. A change of the scale has
// to be carried over to the sizes below as well.
constexpr Vec2 kCardOnTable { 143, 195 };
// A little smaller than the picture, so a drop counts where the player aims and not on a neighbour.
constexpr Vec2 kCardContact { 154, 240 };
// Slots are not scaled, so this is the card's contact box already reduced: 154 * 0.65 is about 100
// and 240 * 0.65 = 156.
constexpr Vec2 kSlotContact { 100, 156 };
constexpr Vec2 kButtonPixels { 150, 150 };
// The row of buttons along the bottom of the screen.
constexpr float kButtonsY = -7.9f;
// The shadow and the glow pictures are cards with a soft margin; the shadow falls down and right of
// a lifted card, in the card's own pixels.
constexpr Vec2 kShadowPixels { 270, 350 };
// A card at scale 0.65 shows this as about 12 pixels right and 16 down.
constexpr Vec3 kShadowOffset { 18, -24, 0 };
constexpr Vec2 kGlowOnTable { 176, 228 };
// Above the switchboard's panels (100) and their dialogs.
constexpr int kTableOverlayOrder = 30000;

// The position is set after parenting and in world units, so the constants above hold whatever the
// parent's own place is.
engine::GameObject* Child(const std::string& name, engine::Transform& parent, Vec3 worldPosition)
{
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->transform().SetPosition(worldPosition);
    return object;
}

// A null sprite leaves the picture unset for callers that assign their own, as the celebration
// does. Pass raycast as true only for things to be pressed, since other pictures would take
// touches from what lies under them.
engine::Image* AddImage(engine::GameObject& object, Vec2 size, const char* sprite, bool raycast)
{
    engine::RectTransform::Of(object).SetSizeDelta(size);
    auto* image = object.AddComponent<engine::Image>();
    if (sprite)
        image->sprite = TableCloth::Load(sprite);
    image->raycastTarget = raycast;
    return image;
}

// Makes one card with its picture, contact box and shadow; the table receives this function as
// cardTemplate and calls it for its cards. Rank, suit and scale are not set here.
engine::GameObject* CreateCardObject(engine::Transform* parent)
{
    engine::GameObject* object = engine::GameObject::Create("Card", parent);
    object->SetTag("Card");
    engine::RectTransform::Of(*object).SetSizeDelta(kCardPixels);
    auto* canvas = object->AddComponent<engine::Canvas>();
    // A canvas of its own lets each card be sorted by layer and order instead of by its place
    // among its siblings.
    canvas->overrideSorting = true;
    canvas->sortingLayerName = "Card";
    object->AddComponent<engine::Image>();
    auto* body = object->AddComponent<engine::BoxCollider2D>();
    body->size = kCardContact;
    // A trigger reports overlaps without pushing, so cards can lie on one another and on the
    // slots.
    body->isTrigger = true;
    object->AddComponent<Card>();
    // Below every moving card and above every resting one.
    engine::GameObject* shadow = engine::GameObject::Create("Shadow", &object->transform());
    shadow->transform().SetLocalPosition(kShadowOffset);
    auto* shadowCanvas = shadow->AddComponent<engine::Canvas>();
    shadowCanvas->overrideSorting = true;
    shadowCanvas->sortingLayerName = "Pick";
    shadowCanvas->sortingOrder = -1;
    AddImage(*shadow, kShadowPixels, "Solitaire/Sprites/CardShadow", false);
    shadow->AddComponent<CardShadow>();
    return object;
}

// Returns the button component so that the caller can keep it or hide its object. The picture
// takes raycasts, as it is the area that receives the press.
engine::Button* MakeButton(const std::string& name, engine::Transform& parent, Vec3 worldPosition, Vec2 size,
    const char* sprite, std::function<void()> onClick)
{
    engine::GameObject* object = Child(name, parent, worldPosition);
    AddImage(*object, size, sprite, true);
    auto* button = object->AddComponent<engine::Button>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

// A panel object of the overlay with a question and its two answers.
engine::GameObject* BuildQuestion(const std::string& name, engine::Transform& overlay,
    const std::string& question, const std::string& yesName, std::function<void()> yes,
    const std::string& noName, std::function<void()> no)
{
    engine::GameObject& panel = kit::Fill(name, overlay);
    kit::Picture(panel, "Solitaire/Sprites/PanelPlain", { 0, 0, 0, 0.6f });
    engine::GameObject& frame = kit::Rect("Frame", panel.transform(), { 0, 0 }, { 820, 560 });
    kit::Picture(frame, "Solitaire/Sprites/Panel");
    kit::Label(kit::Rect("Text", frame.transform(), { 0, 90 }, { 720, 200 }), question, 48);
    auto answer = [&](const std::string& buttonName, float x, const char* sprite, const char* caption,
                      std::function<void()> handler) {
        engine::GameObject& object = kit::Rect(buttonName, frame.transform(), { x, -150 }, { 300, 120 });
        kit::Picture(object, sprite);
        object.AddComponent<engine::Button>()->onClick.AddListener(std::move(handler));
        // The caption covers the whole button, so it must let touches through to the picture
        // beneath.
        kit::Label(kit::Rect("Label", object.transform(), { 0, 0 }, { 300, 120 }), caption, 44).raycastTarget
            = false;
    };
    answer(yesName, -180, "Solitaire/Sprites/ButtonGreen", "YES", std::move(yes));
    answer(noName, 180, "Solitaire/Sprites/ButtonRed", "NO", std::move(no));
    // Starts hidden; the returned pointer is how the table shows it later.
    panel.SetActive(false);
    return &panel;
}

// The switchboard's panel of that field, shown or hidden; the switchboard is built after the table.
void ShowSwitchboardPanel(engine::Ref<engine::GameObject> UIManager::*field, bool shown)
{
    // Both the switchboard and its panel field are read at the time of the call, so the caller may
    // be wired up before either exists. A missing one gives a warning and no change.
    UIManager* board = UIManager::Instance.get();
    if (!board || !(board->*field)) {
        engine::Log::Warn("The switchboard has no such panel to show");
        return;
    }
    (board->*field)->SetActive(shown);
}

// Searches the world's whole object list and stops at the first match, so the name has to be
// unique. Objects already destroyed may still be listed and are passed over.
void ShowNamedPanel(std::string_view name, bool shown)
{
    for (const auto& object : engine::Engine::Current().GetWorld().Objects())
        if (object->Name() == name && !object->IsDestroyed()) {
            object->SetActive(shown);
            return;
        }
    engine::Log::Warn("There is no {} in the scene", name);
}

// Columns count from 1: k = 1 gives -4.5, k = 4 gives 0 and k = 7 gives 4.5.
Vec3 ColumnPosition(int k)
{
    return { kColumnX0 + kColumnStep * static_cast<float>(k - 1), kColumnY, 0 };
}

// The four foundations share the x of the first four columns, from -4.5 to 0, which leaves the
// right side of the top row to the waste and the stock.
Vec3 TargetPosition(int k)
{
    return { kColumnX0 + kColumnStep * static_cast<float>(k - 1), kTopRowY, 0 };
}

// The celebration: 28 card pictures resting over the table, hidden until they fly out of the foundations.
void BuildCelebration(engine::Transform& root, CardController& table)
{
    engine::GameObject* object = Child("flycard_win", root, {});
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingLayerName = "UI";
    canvas->sortingOrder = 300;
    for (size_t i = 0; i < FlyCard::kFlights; ++i) {
        // Seven pictures to a row, with odd rows moved right by 0.4. For i = 9 that is row 1,
        // column 2: x = -4.5 + 3 + 0.4 = -1.1 and y = 1.6 - 2.1 = -0.5.
        int row = static_cast<int>(i / 7);
        int column = static_cast<int>(i % 7);
        Vec3 rest { kColumnX0 + kColumnStep * static_cast<float>(column) + (row % 2 == 0 ? 0.0f : 0.4f),
            1.6f - 2.1f * static_cast<float>(row), 0 };
        engine::GameObject* picture = Child("FlyCard" + std::to_string(i), object->transform(), rest);
        picture->transform().SetLocalScale({ CardController::kCardScale, CardController::kCardScale, 1 });
        // Ranks run on through 13 and start over, while the suit changes with each row: i = 9
        // gives rank 10 of suit 2. With 28 pictures the suit stays within 1 to 4; more would pass
        // it.
        int rank = static_cast<int>(i % 13) + 1;
        int suit = static_cast<int>(i / 7) + 1;
        engine::Image* image = AddImage(*picture, kCardPixels, nullptr, false);
        image->sprite = engine::Sprites::Load(Card::FacePath(rank, suit));
        // Only the picture is switched off, so the object keeps its resting place and can be moved
        // while unseen.
        image->SetEnabled(false);
    }
    auto* fly = object->AddComponent<FlyCard>();
    // Reads the foundations from the table, so this must run after all four entries of tar are
    // set.
    fly->tar1 = &table.tar[0]->transform();
    fly->tar2 = &table.tar[1]->transform();
    fly->tar3 = &table.tar[2]->transform();
    fly->tar4 = &table.tar[3]->transform();
    fly->sound_card = engine::AudioClip::Load("MG_AudioClips/MG_AC_Fly");
    object->SetActive(false);
    table.flycard_win = object;
}

} // namespace

engine::GameObject* BuildTable(engine::Transform& gameRoot)
{
    engine::GameObject* canvasObject = engine::GameObject::Create("TableCanvas", &gameRoot);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    // At 100 pixels to a unit this is 10.8 by 19.2 units, so the outer columns, reaching 4.5 +
    // 0.715 = 5.215, stay inside the half width of 5.4.
    engine::RectTransform::Of(*canvasObject).SetSizeDelta({ 1080, 1920 });
    engine::Transform& root = canvasObject->transform();

    // The camera looks higher by the top inset (see the game scene); the cloth stays on the whole
    // screen, and the buttons along the bottom rise above the bottom inset.
    const kit::Insets insets = kit::SafeArea();
    // At 100 pixels to a unit, insets of 80 above and 40 below put the camera at 0.8 and the
    // buttons at -7.9 + 1.2 = -6.7. The top inset counts for the buttons too, because raising the
    // camera raises the visible bottom edge by as much.
    const float cameraY = insets.top / engine::kPixelsPerUnit;
    const float bottomY = kButtonsY + (insets.top + insets.bottom) / engine::kPixelsPerUnit;
    // First child of the canvas, so everything made after it is drawn over the cloth. The store
    // controller gets this same object below.
    engine::GameObject* background = Child("BG916", root, { 0, cameraY, 0 });
    AddImage(*background, { 1080, 1920 }, "Solitaire/Sprites/Table1", false);

    engine::GameObject* tableObject = engine::GameObject::Create("CardController", &gameRoot);
    auto* table = tableObject->AddComponent<CardController>();
    // The helpers live on the table's own object and are linked both ways, so each pair exists and
    // goes together.
    auto* finish = tableObject->AddComponent<FinishAndWin>();
    finish->table = table;
    table->finisher = finish;
    auto* presenter = tableObject->AddComponent<TablePresenter>();
    presenter->table = table;
    table->presenter = presenter;
    auto* display = tableObject->AddComponent<HintDisplay>();
    display->table = table;
    table->display = display;
    table->FlyIconHook = PopFlyReward::FlyIconOrCredit;
    // The callback is handed on unchanged, so the table learns the outcome through the bool the ad
    // service passes to it.
    table->ShowRewardedAdHook
        = [](std::function<void(bool)> cb) { MaxAds::Instance().ShowRewardedAd(std::move(cb)); };

    // The rows are grouped so the layout for nearly square screens can lower each one as a whole.
    engine::Transform& columns = Child("Horizontal", root, {})->transform();
    engine::Transform& foundations = Child("Target", root, {})->transform();
    engine::Transform& waste = Child("Nextcard", root, {})->transform();
    // The col numbers count from 1 while the array counts from 0, so column 1 is hori[0]. The
    // foundations below follow the same rule.
    for (int k = 1; k <= 7; ++k) {
        engine::GameObject* slotObject = Child("hori" + std::to_string(k), columns, ColumnPosition(k));
        slotObject->SetTag("Horizontal");
        AddImage(*slotObject, kCardOnTable, "Solitaire/Sprites/EmptySlot", false);
        auto* body = slotObject->AddComponent<engine::BoxCollider2D>();
        body->size = kSlotContact;
        auto* slot = slotObject->AddComponent<Horizontal>();
        slot->col = k;
        table->hori[static_cast<size_t>(k - 1)] = slot;
    }
    for (int k = 1; k <= 4; ++k) {
        engine::GameObject* slotObject = Child("tar" + std::to_string(k), foundations, TargetPosition(k));
        slotObject->SetTag("Target");
        AddImage(*slotObject, kCardOnTable, "Solitaire/Sprites/FoundationSlot", false);
        auto* body = slotObject->AddComponent<engine::BoxCollider2D>();
        body->size = kSlotContact;
        auto* slot = slotObject->AddComponent<Target>();
        slot->col = k;
        table->tar[static_cast<size_t>(k - 1)] = slot;
    }
    table->CardsPos1 = &Child("CardsPos1", waste, kWaste1)->transform();
    table->CardsPos2 = &Child("CardsPos2", waste, kWaste2)->transform();
    table->CardsPos3 = &Child("CardsPos3", waste, kWaste3)->transform();
    // Lies exactly on the stock, whatever its name suggests, so a change of kStock moves it along
    // with the stock button.
    table->moveCardToHorizontal = &Child("moveCardToHorizontal", root, kStock)->transform();
    table->CardsPos = &Child("CardsPos", root, {})->transform();
    table->cardTemplate = CreateCardObject;

    // Over the resting cards and under the dragged ones.
    engine::GameObject* glow = Child("DropHighlight", root, {});
    auto* glowCanvas = glow->AddComponent<engine::Canvas>();
    glowCanvas->overrideSorting = true;
    glowCanvas->sortingLayerName = "HAT";
    glowCanvas->sortingOrder = 200;
    AddImage(*glow, kGlowOnTable, "Solitaire/Sprites/DropGlow", false);
    glow->AddComponent<DropHighlight>()->table = table;

    // The stock button sorts above the stock's cards, so it takes every touch over the stock.
    engine::GameObject* stockObject = Child("btn_NextCard", root, kStock);
    auto* stockCanvas = stockObject->AddComponent<engine::Canvas>();
    stockCanvas->overrideSorting = true;
    stockCanvas->sortingLayerName = "Card";
    stockCanvas->sortingOrder = 200;
    AddImage(*stockObject, kCardOnTable, "Solitaire/Sprites/BackOfCard", true);
    auto* stockButton = stockObject->AddComponent<engine::Button>();
    // The listener keeps a plain pointer, which fits as the button and the table both hang under
    // gameRoot and go with it.
    stockButton->onClick.AddListener([table] { table->NextCard_function(); });
    table->btn_NextCard = stockButton;

    // Below the stock, where the menu bar cannot cover it.
    engine::GameObject* movesObject = Child("moves", root, { 4.5f, 4.2f, 0 });
    engine::RectTransform::Of(*movesObject).SetSizeDelta({ 240, 60 });
    auto* moves = movesObject->AddComponent<engine::Text>();
    moves->fontSize = 40;
    moves->alignment = engine::TextAnchor::MiddleCenter;
    // The counter only shows a number, so it lets touches pass.
    moves->raycastTarget = false;
    moves->SetText("0");
    table->moves = moves;

    // The registry's pictures when it is already in the run, the same art by path otherwise.
    ResourcesUI* registry = ResourcesUI::Instance.get();
    // Both the registry and its picture are tested, as a registry may be there with the picture
    // still unset.
    table->BackOfCard = registry && registry->BackOfCard
        ? registry->BackOfCard
        : engine::Sprites::Load("Solitaire/Sprites/BackOfCard");
    table->SpecialCard = registry && registry->SpecialCard
        ? registry->SpecialCard
        : engine::Sprites::Load("Solitaire/Sprites/SpecialCard");
    table->backCard_replay = engine::Sprites::Load("Solitaire/Sprites/Recycle");
    table->Sound1 = engine::AudioClip::Load("MG_AudioClips/MG_AC_CardMove");
    table->Sound2 = engine::AudioClip::Load("MG_AudioClips/MG_AC_Button");
    table->Sound3 = engine::AudioClip::Load("MG_AudioClips/MG_AC_Deal");
    table->Sound3_Long = engine::AudioClip::Load("MG_AudioClips/MG_AC_FinishLong");
    table->Sound_win = engine::AudioClip::Load("MG_AudioClips/MG_AC_Win");

    // The table's own buttons along the bottom.
    table->btn_Undo = MakeButton("btn_Undo", root, { -3.0f, bottomY, 0 }, kButtonPixels,
        "Solitaire/Sprites/IconUndo", [table] { table->undo_function(); });
    table->btn_Hint = MakeButton("btn_Hint", root, { 0.0f, bottomY, 0 }, kButtonPixels,
        "Solitaire/Sprites/IconHint", [table] { table->PointHint(); });
    table->btn_AutoComplete = MakeButton("btn_AutoComplete", root, { 3.0f, bottomY, 0 }, kButtonPixels,
        "Solitaire/Sprites/IconAuto", [table] { table->OnAutoCompleteBtn(); });
    // Hidden from the start, so the table has to switch it on when finishing automatically is on
    // offer.
    table->btn_AutoComplete->gameObject().SetActive(false);

    // Needs the foundations made above, whose transforms it hands to the flying cards.
    BuildCelebration(root, *table);

    // BuildSocial finds this object by its name, so the name must stay the same in both places.
    engine::GameObject* gameControllerObject = Child("GameController", root, {});
    auto* gameController = gameControllerObject->AddComponent<GameController>();
    struct Link {
        const char* name;
        const char* sprite;
        // A pointer to a member function lets one loop build buttons that call different handlers.
        void (GameController::*handler)();
        // The store links have no address in this game; a button that could open nothing is not shown.
        bool shown = true;
    };
    // Small buttons between and beside the three large ones, clear of the menu bar at the top.
    static constexpr float kLinkX[] = { -4.6f, -1.5f, 1.5f, 4.6f };
    static constexpr Link kLinks[] = {
        { "f_ShowLeaderboard", "Solitaire/Sprites/IconLeaderboard", &GameController::f_ShowLeaderboard },
        { "f_ShareFB", "Solitaire/Sprites/IconShare", &GameController::f_ShareFB },
        { "f_MoreAppsURL", "Solitaire/Sprites/IconMoreApps", &GameController::f_MoreAppsURL, false },
        { "f_RateAppURL", "Solitaire/Sprites/IconRate", &GameController::f_RateAppURL, false },
    };
    for (size_t i = 0; i < std::size(kLinks); ++i) {
        engine::Button* link = MakeButton(kLinks[i].name, gameControllerObject->transform(),
            { kLinkX[i], bottomY, 0 }, { 80, 80 }, kLinks[i].sprite,
            [gameController, handler = kLinks[i].handler] { (gameController->*handler)(); });
        // A link that is not shown is still built with its handler, only inactive, so turning it
        // on takes no more than its flag.
        if (link && !kLinks[i].shown)
            link->gameObject().SetActive(false);
    }

    // Over everything else in the scene, so the finish can take every touch.
    engine::Canvas& lockCanvas = kit::OverlayCanvas("TableOverlay", &gameRoot, kTableOverlayOrder);
    engine::GameObject& lock = kit::Fill("PanelLock", lockCanvas.transform());
    // Fully transparent yet still a raycast target, so it stops touches without changing the view.
    kit::Picture(lock, "Solitaire/Sprites/PanelPlain", { 0, 0, 0, 0 }).raycastTarget = true;
    lock.SetActive(false);
    table->PanelLock = &lock;
    // The questions are made after the lock on the same canvas, so they lie above it and can still
    // be answered if both are active.
    table->PanelAskHint = BuildQuestion(
        "PanelAskHint", lockCanvas.transform(), "Watch a video for a hint?", "ShowAdsHint_Ans_Yes",
        [table] { table->ShowAdsHint_Ans_Yes(); }, "ShowAdsHint_Ans_No",
        [table] { table->ShowAdsHint_Ans_No(); });
    table->PanelAutoComplete = BuildQuestion(
        "PanelAutoComplete", lockCanvas.transform(), "Finish the game automatically?", "Ans_yes",
        [table] { table->Ans_yes(); }, "Ans_no", [table] { table->Ans_no(); });
    // Stored as functions because the panels do not exist yet when the table is built; each call
    // finds its panel anew.
    table->PanelVictory = [](bool shown) { ShowSwitchboardPanel(&UIManager::VictoryPanel, shown); };
    table->PanelSetting = [](bool shown) { ShowNamedPanel("SettingPanel", shown); };

    auto* clock = engine::GameObject::Create("CountTime", &gameRoot)->AddComponent<CountTime>();
    auto* score = engine::GameObject::Create("ScoreController", &gameRoot)->AddComponent<ScoreController>();
    // Score and table share this one clock, so both read the same time.
    score->clock = clock;
    table->clock = clock;
    table->score = score;
    auto* store = engine::GameObject::Create("StoreController", &gameRoot)->AddComponent<StoreController>();
    store->BG916 = background;
    // Pushed in the order of their numbers. The first table picture below is also the one the
    // background starts with, so entry 0 matches the opening look.
    for (const char* back :
        { "Solitaire/Sprites/CardBack1", "Solitaire/Sprites/CardBack2", "Solitaire/Sprites/CardBack3" })
        store->Back.push_back(engine::Sprites::Load(back));
    for (const char* theme :
        { "Solitaire/Sprites/Table1", "Solitaire/Sprites/Table2", "Solitaire/Sprites/Table3" })
        store->Table.push_back(TableCloth::Load(theme));
    // Returns the object that carries the CardController, not the canvas, so callers can get the
    // table's components from it.
    return tableObject;
}

} // namespace scenes

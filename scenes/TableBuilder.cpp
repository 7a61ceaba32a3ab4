#include "scenes/TableBuilder.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/ResourcesUI.h"
#include "shell/StoreController.h"
#include "table/Card.h"
#include "table/CardController.h"
#include "table/CountTime.h"
#include "table/Horizontal.h"
#include "table/ScoreController.h"
#include "table/Target.h"

#include <string>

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
constexpr Vec3 kWaste1 { 2.9f, kTopRowY, 0 };
constexpr Vec3 kWaste2 { 2.45f, kTopRowY, 0 };
constexpr Vec3 kWaste3 { 2.0f, kTopRowY, 0 };

// Card pictures are drawn 220 x 300 pixels before the card's 0.65 scale.
constexpr Vec2 kCardPixels { 220, 300 };
constexpr Vec2 kCardOnTable { 143, 195 };
// A little smaller than the picture, so a drop counts where the player aims and not on a neighbour.
constexpr Vec2 kCardContact { 154, 240 };
constexpr Vec2 kSlotContact { 100, 156 };

engine::GameObject* Child(const std::string& name, engine::Transform& parent, Vec3 worldPosition)
{
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->transform().SetPosition(worldPosition);
    return object;
}

engine::Image* AddImage(engine::GameObject& object, Vec2 size, const char* sprite, bool raycast)
{
    engine::RectTransform::Of(object).SetSizeDelta(size);
    auto* image = object.AddComponent<engine::Image>();
    if (sprite)
        image->sprite = engine::Sprites::Load(sprite);
    image->raycastTarget = raycast;
    return image;
}

engine::GameObject* CreateCardObject(engine::Transform* parent)
{
    engine::GameObject* object = engine::GameObject::Create("Card", parent);
    object->SetTag("Card");
    engine::RectTransform::Of(*object).SetSizeDelta(kCardPixels);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingLayerName = "Card";
    object->AddComponent<engine::Image>();
    auto* body = object->AddComponent<engine::BoxCollider2D>();
    body->size = kCardContact;
    body->isTrigger = true;
    object->AddComponent<Card>();
    return object;
}

Vec3 ColumnPosition(int k)
{
    return { kColumnX0 + kColumnStep * static_cast<float>(k - 1), kColumnY, 0 };
}

Vec3 TargetPosition(int k)
{
    return { kColumnX0 + kColumnStep * static_cast<float>(k - 1), kTopRowY, 0 };
}

} // namespace

engine::GameObject* BuildTable(engine::Transform& gameRoot)
{
    engine::GameObject* canvasObject = engine::GameObject::Create("TableCanvas", &gameRoot);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    engine::RectTransform::Of(*canvasObject).SetSizeDelta({ 1080, 1920 });
    engine::Transform& root = canvasObject->transform();

    engine::GameObject* background = Child("BG916", root, {});
    AddImage(*background, { 1080, 1920 }, "Solitaire/Sprites/Table1", false);

    engine::GameObject* tableObject = engine::GameObject::Create("CardController", &gameRoot);
    auto* table = tableObject->AddComponent<CardController>();

    for (int k = 1; k <= 7; ++k) {
        engine::GameObject* slotObject = Child("hori" + std::to_string(k), root, ColumnPosition(k));
        slotObject->SetTag("Horizontal");
        AddImage(*slotObject, kCardOnTable, "Solitaire/Sprites/EmptySlot", false);
        auto* body = slotObject->AddComponent<engine::BoxCollider2D>();
        body->size = kSlotContact;
        auto* slot = slotObject->AddComponent<Horizontal>();
        slot->col = k;
        table->hori[static_cast<size_t>(k - 1)] = slot;
    }
    for (int k = 1; k <= 4; ++k) {
        engine::GameObject* slotObject = Child("tar" + std::to_string(k), root, TargetPosition(k));
        slotObject->SetTag("Target");
        AddImage(*slotObject, kCardOnTable, "Solitaire/Sprites/FoundationSlot", false);
        auto* body = slotObject->AddComponent<engine::BoxCollider2D>();
        body->size = kSlotContact;
        auto* slot = slotObject->AddComponent<Target>();
        slot->col = k;
        table->tar[static_cast<size_t>(k - 1)] = slot;
    }
    table->CardsPos1 = &Child("CardsPos1", root, kWaste1)->transform();
    table->CardsPos2 = &Child("CardsPos2", root, kWaste2)->transform();
    table->CardsPos3 = &Child("CardsPos3", root, kWaste3)->transform();
    table->moveCardToHorizontal = &Child("moveCardToHorizontal", root, kStock)->transform();
    table->CardsPos = &Child("CardsPos", root, {})->transform();
    table->cardTemplate = CreateCardObject;

    // The stock button sorts above the stock's cards, so it takes every touch over the stock.
    engine::GameObject* stockObject = Child("btn_NextCard", root, kStock);
    auto* stockCanvas = stockObject->AddComponent<engine::Canvas>();
    stockCanvas->overrideSorting = true;
    stockCanvas->sortingLayerName = "Card";
    stockCanvas->sortingOrder = 200;
    AddImage(*stockObject, kCardOnTable, "Solitaire/Sprites/BackOfCard", true);
    auto* stockButton = stockObject->AddComponent<engine::Button>();
    stockButton->onClick.AddListener([table] { table->NextCard_function(); });
    table->btn_NextCard = stockButton;

    engine::GameObject* movesObject = Child("moves", root, { 4.0f, 7.0f, 0 });
    engine::RectTransform::Of(*movesObject).SetSizeDelta({ 240, 60 });
    auto* moves = movesObject->AddComponent<engine::Text>();
    moves->fontSize = 40;
    moves->alignment = engine::TextAnchor::MiddleCenter;
    moves->raycastTarget = false;
    moves->SetText("0");
    table->moves = moves;

    // The registry's pictures when it is already in the run, the same art by path otherwise.
    ResourcesUI* registry = ResourcesUI::Instance.get();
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

    engine::GameObject::Create("CountTime", &gameRoot)->AddComponent<CountTime>();
    engine::GameObject::Create("ScoreController", &gameRoot)->AddComponent<ScoreController>();
    auto* store = engine::GameObject::Create("StoreController", &gameRoot)->AddComponent<StoreController>();
    store->BG916 = background;
    for (const char* back :
        { "Solitaire/Sprites/CardBack1", "Solitaire/Sprites/CardBack2", "Solitaire/Sprites/CardBack3" })
        store->Back.push_back(engine::Sprites::Load(back));
    for (const char* theme :
        { "Solitaire/Sprites/Table1", "Solitaire/Sprites/Table2", "Solitaire/Sprites/Table3" })
        store->Table.push_back(engine::Sprites::Load(theme));
    return tableObject;
}

} // namespace scenes

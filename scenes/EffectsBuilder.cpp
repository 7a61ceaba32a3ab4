/*
 * Builds the sprite registry and the reward fly of the game scene. The registry is filled here,
 * and the fly gets its icons through RegistryIcon, which looks the registry up on each call.
 * FindMenuTargets is passed as a callback too, because BuildGameScene runs this builder before the
 * one for the panels, so there is no menu bar to search yet. Fixed screen points are handed over
 * as well, for targets that the search leaves empty.
 */
#include "scenes/EffectsBuilder.h"

#include "effects/PopFlyReward.h"
#include "effects/UIEffect.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "scenes/SceneKit.h"
#include "shell/GuidePanel.h"
#include "shell/MenuPanel.h"
#include "shell/ResourcesUI.h"
#include "shell/TableCloth.h"
#include "shell/UIManager.h"
#include "table/CardController.h"

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The fly draws above every panel, so icons stay visible while they cross the menu bar.
constexpr int kFlySortingOrder = 500;
constexpr int kGatheringPoints = 10;
constexpr float kGatheringRadius = 170;
constexpr float kIconScale = 0.75f;
// Top-of-screen points (reference pixels, y down) for when the menu bar has no such icon.
constexpr Vec2 kCashFallback { 540, 70 };
constexpr Vec2 kAmazonFallback { 880, 70 };
constexpr Vec2 kGoldFallback { 200, 70 };
constexpr Vec2 kKeySlotFallbacks[] = { { 760, 170 }, { 840, 170 }, { 920, 170 } };

// Adds the sprite folder to a bare name, so "IconCash" is loaded as "Solitaire/Sprites/IconCash".
std::shared_ptr<engine::Sprite> Sprite(const char* name)
{
    return TableCloth::Load(std::string("Solitaire/Sprites/") + name);
}

// Fills a freshly made registry. The lists are appended to, not replaced, so a second call on the
// same registry would double their entries.
void FillRegistry(ResourcesUI& registry)
{
    registry.Fly_Cash = Sprite("IconCash");
    registry.Fly_Amazon = Sprite("IconAmazon");
    registry.Fly_Gold = Sprite("IconGold");
    registry.Fly_Keys = Sprite("IconKey");
    registry.Pieces_Sonytv = Sprite("sonytv");
    registry.Pieces_Macbook = Sprite("macbook");
    registry.Pieces_Lv = Sprite("lv");
    registry.Pieces_Samsung = Sprite("samsung");
    registry.Pieces_Applepad = Sprite("applepad");
    registry.Pieces_Dyson = Sprite("dyson");
    registry.Pieces_Switch = Sprite("switch");
    registry.Pieces_Philips = Sprite("philips");
    registry.Pieces_Gbp100ml = Sprite("gbp100ml");
    registry.Pieces_Rouge = Sprite("rouge");
    registry.Pieces_Gold = Sprite("gold");
    registry.Pieces_Cash = Sprite("cash");
    // One entry per card back and theme of the shop tables.
    for (const char* back : { "CardBack1", "CardBack2", "CardBack3" })
        registry.Back.push_back(Sprite(back));
    for (const char* theme : { "Table1", "Table2", "Table3" })
        registry.Table.push_back(Sprite(theme));
    // Same order as the full tables above, so that one index picks a matching pair: index 1 is
    // Table2 and TableSmall2.
    for (const char* small : { "TableSmall1", "TableSmall2", "TableSmall3" })
        registry.SmallTable.push_back(Sprite(small));
    registry.BackOfCard = Sprite("CardBack1");
    registry.SpecialCard = Sprite("SpecialCard");
}

// Gives null when there is no registry and for a type outside the four cases, so the caller has to
// be ready for a missing icon.
std::shared_ptr<engine::Sprite> RegistryIcon(TYPE type)
{
    ResourcesUI* registry = ResourcesUI::Instance.get();
    if (!registry)
        return nullptr;
    switch (type) {
    case TYPE::Cash:
        return registry->Fly_Cash;
    case TYPE::AmazonToken:
        return registry->Fly_Amazon;
    case TYPE::Gold:
        return registry->Fly_Gold;
    case TYPE::Keys:
        return registry->Fly_Keys;
    }
    return nullptr;
}

// The first object of that name below root, at any depth, hidden ones included.
GameObject* Named(GameObject& root, std::string_view name)
{
    // A depth-first search with its own stack. Children are pushed last to first, so the first
    // child is taken off next: with children A and B, A and everything below it are checked before
    // B. The root itself is never pushed and so cannot match.
    std::vector<engine::Transform*> stack(
        root.transform().Children().rbegin(), root.transform().Children().rend());
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject().Name() == name)
            return &t->gameObject();
        for (auto child = t->Children().rbegin(); child != t->Children().rend(); ++child)
            stack.push_back(*child);
    }
    return nullptr;
}

// Lets a missing component pass through as null, which Assign then ignores.
GameObject* OwnerOf(const engine::Component* component)
{
    return component ? &component->gameObject() : nullptr;
}

// The first find wins: a field that is already set is kept, and a null find changes nothing. The
// order of the calls is therefore the order of preference, and a repeated search fills only the
// gaps.
void Assign(engine::Ref<GameObject>& field, GameObject* found)
{
    if (!field && found)
        field = found;
}

// The menu bar is the switchboard's; its balance icons, or else its balance labels and key
// buttons, are the fly's targets.
void FindMenuTargets(PopFlyReward& fly)
{
    // Without a switchboard or a menu panel, the search ends here and leaves the targets as they
    // were.
    UIManager* board = UIManager::Instance.get();
    GameObject* menu = board ? board->menuPanel.get() : nullptr;
    if (!menu)
        return;
    // Looked up here but tested only after the named icons, since those can be found without a
    // MenuPanel.
    MenuPanel* bar = menu->GetComponentInChildren<MenuPanel>(true);
    Assign(fly.CashIcon, Named(*menu, "CashIcon"));
    Assign(fly.AmazonTokenIcon, Named(*menu, "AmazonTokenIcon"));
    Assign(fly.GoldIcon, Named(*menu, "GoldIcon"));
    Assign(fly.KeyIcon1, Named(*menu, "KeyIcon1"));
    Assign(fly.KeyIcon2, Named(*menu, "KeyIcon2"));
    Assign(fly.KeyIcon3, Named(*menu, "KeyIcon3"));
    if (!bar)
        return;
    Assign(fly.CashIcon, OwnerOf(bar->cashText));
    Assign(fly.AmazonTokenIcon, OwnerOf(bar->amazonTimesText));
    Assign(fly.GoldIcon, OwnerOf(bar->goldText));
    engine::Ref<GameObject>* slots[] = { &fly.KeyIcon1, &fly.KeyIcon2, &fly.KeyIcon3 };
    // Stops at the shorter of the three slots and keyList: with two keys in the list, KeyIcon3
    // keeps whatever the search by name gave it.
    for (size_t i = 0; i < 3 && i < bar->keyList.size(); ++i)
        Assign(*slots[i], OwnerOf(bar->keyList[i]));
}

} // namespace

void BuildEffects(engine::Transform& sceneRoot)
{
    GameObject* registryObject = GameObject::Create("ResourcesUI", &sceneRoot);
    FillRegistry(*registryObject->AddComponent<ResourcesUI>());

    engine::Canvas& canvas = kit::OverlayCanvas("FlyCanvas", &sceneRoot, kFlySortingOrder);
    GameObject& effects = kit::Fill("PopFlyReward", canvas.transform());

    GameObject& tempQueue = kit::Fill("TempQueue", effects.transform());
    for (int i = 0; i < kGatheringPoints; ++i) {
        // A ring, every other point a little further out, so ten icons read as a burst.
        double angle = 2 * std::numbers::pi * i / kGatheringPoints;
        // Even points lie at radius 170 and odd ones at 127.5. For i = 1 the angle is 36 degrees,
        // which puts the point at about (103, 75).
        float radius = kGatheringRadius * (i % 2 == 0 ? 1.0f : 0.75f);
        Vec2 offset { radius * static_cast<float>(std::cos(angle)),
            radius * static_cast<float>(std::sin(angle)) };
        kit::Rect(std::to_string(i + 1), tempQueue.transform(), offset, { 10, 10 });
    }
    GameObject& pool = kit::Fill("Pool", effects.transform());
    // The fly's icons are drawn a little smaller than the art, about the size of the menu bar's icons.
    pool.transform().SetLocalScale({ kIconScale, kIconScale, 1 });

    // The component is added before its fields are set. That works because BuildGameScene keeps
    // the root inactive meanwhile, so the fly wakes with its queue, pool and callbacks in place.
    auto* fly = effects.AddComponent<PopFlyReward>();
    fly->TempQueue = &tempQueue;
    fly->Pool = &pool;
    fly->iconSource = RegistryIcon;
    fly->findTargets = FindMenuTargets;
    // This array is indexed by the numeric value of TYPE, so a change to that enumeration has to
    // keep these values within its size. Keys have an array of their own because there are three
    // slots for one type.
    fly->balanceFallbacks[static_cast<size_t>(TYPE::Cash)] = kCashFallback;
    fly->balanceFallbacks[static_cast<size_t>(TYPE::AmazonToken)] = kAmazonFallback;
    fly->balanceFallbacks[static_cast<size_t>(TYPE::Gold)] = kGoldFallback;
    for (size_t i = 0; i < 3; ++i)
        fly->keySlotFallbacks[i] = kKeySlotFallbacks[i];
    effects.AddComponent<UIEffect>();
}

} // namespace scenes

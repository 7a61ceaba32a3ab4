/*
 * Keeps the chosen table theme and card back as two indices in the preferences and applies them to
 * the scene. A choice moves its marker, is stored and flushed, and is applied last, because
 * SetUpDesk and SetUpCards read the index back from the store instead of taking it as an argument.
 * The component also offers itself as the current TableLook, whose interface has those two
 * methods.
 */
#include "shell/StoreController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "shell/ResourcesUI.h"
#include "table/Card.h"
#include "table/CardController.h"

namespace {

engine::KeyValueStore& Store()
{
    return engine::PlayerPrefs::Store();
}

// A stored choice outside the registry's list falls back to the first entry instead of failing.
std::shared_ptr<engine::Sprite> Entry(
    const std::vector<std::shared_ptr<engine::Sprite>>& list, int64_t index, const char* what)
{
    // Null tells the callers to keep the picture they already have.
    if (list.empty())
        return nullptr;
    if (index < 0 || index >= static_cast<int64_t>(list.size())) {
        engine::Log::Warn("The stored {} choice {} has no picture; the first one is shown", what, index);
        return list.front();
    }
    return list[static_cast<size_t>(index)];
}

} // namespace

void StoreController::Awake()
{
    // The presence of DESK alone decides whether both defaults are written; later reads of CARD
    // fall back to 0 by themselves.
    if (!Store().HasKey(DESK)) {
        Store().SetInt(DESK, 0);
        Store().SetInt(CARD, 0);
        Store().Flush();
    }
    // The first look to register stays; a further controller does not displace it.
    if (!TableLook::Current())
        TableLook::Register(this, LifeFlag());
}

void StoreController::OnDestroy()
{
    // Only the registered controller may clear the entry, or destroying another one would
    // unregister the look in use.
    if (TableLook::Current() == this)
        TableLook::Register(nullptr, nullptr);
}

// The markers start on the stored choices, so a returning player sees them where they left them.
void StoreController::Start()
{
    PlaceDeskMarker(static_cast<int>(Store().GetInt(DESK, 0)));
    PlaceCardMarker(static_cast<int>(Store().GetInt(CARD, 0)));
}

// Only the first three choices have a marker place; any other shows on the first one.
void StoreController::PlaceDeskMarker(int t)
{
    if (!Choose[0])
        return;
    // Pos holds the three desk places at 0 to 2 and the three card places at 3 to 5.
    engine::Transform* place = t == 2 ? Pos[2] : t == 1 ? Pos[1] : Pos[0];
    if (place)
        Choose[0]->transform().SetLocalPosition(place->LocalPosition());
}

void StoreController::PlaceCardMarker(int t)
{
    if (!Choose[1])
        return;
    engine::Transform* place = t == 2 ? Pos[5] : t == 1 ? Pos[4] : Pos[3];
    // The card marker sits beside its place: a place at (10, 20, 0) puts it at (60, 110, 0).
    if (place)
        Choose[1]->transform().SetLocalPosition(place->LocalPosition() + engine::Vec3 { 50, 90, 0 });
}

void StoreController::f_ChooseDesk(int t)
{
    PlaceDeskMarker(t);
    Store().SetInt(DESK, t);
    Store().Flush();
    SetUpDesk();
}

void StoreController::f_ChooseCard(int t)
{
    PlaceCardMarker(t);
    Store().SetInt(CARD, t);
    Store().Flush();
    SetUpCards();
}

const std::vector<std::shared_ptr<engine::Sprite>>& StoreController::Backs() const
{
    // The registry's list wins even when it is empty; the component's own list is used only when
    // there is no registry.
    return ResourcesUI::Instance ? ResourcesUI::Instance->Back : Back;
}

const std::vector<std::shared_ptr<engine::Sprite>>& StoreController::Themes() const
{
    return ResourcesUI::Instance ? ResourcesUI::Instance->Table : Table;
}

void StoreController::SetUpDesk()
{
    if (!BG916)
        return;
    if (auto* image = BG916->GetComponent<engine::Image>())
        if (auto sprite = Entry(Themes(), Store().GetInt(DESK, 0), "table theme"))
            image->sprite = sprite;
}

void StoreController::SetUpCards()
{
    SpecialList.clear();
    // If there is no picture, BackOfCard keeps its earlier value, and that one is handed to the
    // stock below.
    if (auto sprite = Entry(Backs(), Store().GetInt(CARD, 0), "card back"))
        BackOfCard = sprite;
    CardController* table = CardController::instance.get();
    if (!table)
        return;
    if (BackOfCard)
        table->SetStockImage(BackOfCard);
    for (auto& column : table->horizontal)
        SetUpCard(column);
}

void StoreController::SetUpCard(std::vector<Card*>& column)
{
    for (Card* card : column) {
        // Face-up cards do not show the back, so they are left alone. The column must not contain
        // null pointers.
        if (card->isBack)
            card->UnLoadImage();
    }
}

void StoreController::UpdateAll()
{
    SetUpDesk();
    SetUpCards();
}

/*
 * Brings the cards on screen in line with the model after the model has changed. ShowPlayed,
 * ShowRunPlayed, ShowRecycled and ShowTakenBack call ShowPiles before they work out positions,
 * because RestOf reads the model while locks, faces and orders are set through the table's card
 * lists, and both must agree on indices. A card's temp_Pos links layout with movement: layout code
 * writes the resting place there, and the deal, the glides and SettleRoutine read it, some of them
 * later. The lookup filled by CreateCard ties a card's value to its object.
 */
#include "table/TablePresenter.h"

#include "data/DataManager.h"
#include "data/SaveManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "table/Card.h"
#include "table/CardController.h"
#include "table/Horizontal.h"
#include "table/Target.h"

// Both arguments count from 1: number 12 of material 3 gives 2 * 13 + 11 = 37. Nothing is checked
// here, so callers must stay within 1 to 13 and 1 to 4.
size_t TablePresenter::IndexOf(int number, int material)
{
    return static_cast<size_t>((material - 1) * TableModel::kRanks + number - 1);
}

// Both parameters count from 0 while the card's fields count from 1: i = 2, j = 11 makes material
// 3, number 12, named Card_12_3. The stock's list and the lookup change only once both checks have
// passed.
void TablePresenter::CreateCard(int i, int j)
{
    if (!table->cardTemplate || !table->CardsPos) {
        engine::Log::Error("The table has no card template or card parent; no card is created");
        return;
    }
    engine::GameObject* object = engine::Instantiate(table->cardTemplate, table->CardsPos);
    Card* card = object->GetComponent<Card>();
    // The object already exists at this point, so it is destroyed instead of staying behind in the
    // scene.
    if (!card) {
        engine::Log::Error("The card template carries no Card");
        engine::GameObject::Destroy(object);
        return;
    }
    float scale = CardController::kCardScale;
    object->SetName("Card_" + std::to_string(j + 1) + "_" + std::to_string(i + 1));
    object->transform().SetPosition(StockPosition());
    object->transform().SetLocalEulerAngles({});
    object->transform().SetLocalScale({ scale, scale, scale });
    card->temp_Pos = StockPosition();
    card->newPos = card->temp_Pos;
    card->table = table;
    card->material = i + 1;
    card->number = j + 1;
    card->isSpecialCard = false;
    card->LoadImage();
    table->cards.push_back(card);
    card->site = CardSite::Horizontal;
    views[IndexOf(card->number, card->material)] = card;
}

Card* TablePresenter::ViewOf(const CardFace& face) const
{
    // IndexOf does not check its arguments, so the range is tested before the array is read. Null
    // also comes back for a valid card whose object was not created or has been forgotten.
    if (face.number < 1 || face.number > TableModel::kRanks || face.material < 1
        || face.material > TableModel::kSuits)
        return nullptr;
    return views[IndexOf(face.number, face.material)];
}

void TablePresenter::ShowPiles()
{
    const TableModel& model = table->Model();
    // Each list is rebuilt bottom first. A face without a view is skipped, which would shift the
    // cards above it, so code that pairs a list with the model by index needs a view for each
    // card.
    auto fill = [&](CardList& list, PileRef pile) {
        list.clear();
        for (const CardFace& face : model.At(pile).cards)
            if (Card* card = ViewOf(face))
                list.push_back(card);
    };
    fill(table->cards, { PileKind::Stock, 0 });
    fill(table->Nextcards, { PileKind::Waste, 0 });
    for (int n = 1; n <= TableModel::kColumns; ++n)
        fill(table->horizontalN(n), { PileKind::Column, n });
    for (int n = 1; n <= TableModel::kFoundations; ++n)
        fill(table->targetN(n), { PileKind::Foundation, n });
}

// Reads the model, not the view lists, so the move must already be applied there. A column or
// foundation number outside the table's range gives a default position.
engine::Vec3 TablePresenter::RestOf(PileRef pile, size_t index) const
{
    const TableModel& model = table->Model();
    switch (pile.kind) {
    case PileKind::Stock:
        return StockPosition();
    case PileKind::Waste: {
        size_t size = model.At(pile).cards.size();
        // With five cards in the waste, index 4 rests on CardsPos1, index 3 on CardsPos2 and
        // indices 0 to 2 together on CardsPos3. An index past the end counts as the top.
        size_t fromTop = index < size ? size - 1 - index : 0;
        engine::Transform* place = fromTop == 0 ? table->CardsPos1
            : fromTop == 1                      ? table->CardsPos2
                                                : table->CardsPos3;
        return place ? place->Position() : engine::Vec3 {};
    }
    case PileKind::Column: {
        const CardSlot* slot
            = TableModel::IsColumn(pile) ? table->hori[static_cast<size_t>(pile.index - 1)] : nullptr;
        engine::Vec3 rest = slot ? slot->temp_Pos : engine::Vec3 {};
        const std::vector<CardFace>& column = model.At(pile).cards;
        // Only the cards below the wanted one push it down: index 3 above two face-down cards and
        // one face-up card lies 2 * backHeight + minusHeight under the slot.
        for (size_t i = 0; i < index && i < column.size(); ++i)
            rest.y -= column[i].faceUp ? table->minusHeight : table->backHeight;
        return rest;
    }
    case PileKind::Foundation: {
        const CardSlot* slot
            = TableModel::IsFoundation(pile) ? table->tar[static_cast<size_t>(pile.index - 1)] : nullptr;
        return slot ? slot->temp_Pos : engine::Vec3 {};
    }
    }
    return {};
}

engine::Collider2D* TablePresenter::BodyOf(PileRef pile) const
{
    // Uses the view list, so ShowPiles must have run since the last change. An empty stock or
    // waste has no slot here and gives null.
    const CardList& list = table->ListOf(pile);
    if (!list.empty())
        return list.back()->mBody;
    const CardSlot* slot = nullptr;
    if (TableModel::IsColumn(pile))
        slot = table->hori[static_cast<size_t>(pile.index - 1)];
    else if (TableModel::IsFoundation(pile))
        slot = table->tar[static_cast<size_t>(pile.index - 1)];
    return slot ? slot->gameObject().GetComponent<engine::BoxCollider2D>() : nullptr;
}

void TablePresenter::LayOutDeal()
{
    ShowPiles();
    table->SpecialList.clear();
    for (int n = 1; n <= TableModel::kColumns; ++n) {
        CardList& list = table->horizontalN(n);
        for (size_t k = 0; k < list.size(); ++k) {
            Card* card = list[k];
            card->col = n;
            card->SetLayer("HAT");
            card->SetOrder(static_cast<int>(k));
            card->temp_Pos = RestOf({ PileKind::Column, n }, k);
            card->newPos = card->temp_Pos;
            card->newcol = card->col;
        }
        // The top card is left out; writing k + 1 < size instead of size - 1 keeps an empty column
        // from wrapping around. A full deal collects 0 + 1 + ... + 6 = 21 cards in SpecialList.
        for (size_t k = 0; k + 1 < list.size(); ++k) {
            if (list[k]->image)
                list[k]->image->sprite = table->BackOfCard;
            list[k]->isBack = true;
            table->SpecialList.push_back(list[k]);
        }
        if (!list.empty())
            list.back()->isLock = false;
    }
    CardList& special = table->SpecialList;
    // A value of -1 means that no card has been picked yet. Another value is kept, so the same
    // deal laid out again marks the same position in SpecialList; one outside the list marks no
    // card.
    if (table->rSpecial == -1)
        table->rSpecial = engine::Random::Range(0, static_cast<int>(special.size()));
    if (table->rSpecial >= 0 && table->rSpecial < static_cast<int>(special.size())) {
        Card* card = special[static_cast<size_t>(table->rSpecial)];
        card->isSpecialCard = true;
        card->SetSpecialCard();
    }
}

// LayOutDeal must run first: it fills the columns and sets the temp_Pos each card flies to. The
// cards are gathered at the origin before the routine starts, so those still waiting their turn
// already lie there.
void TablePresenter::ThrowDeal()
{
    engine::Vec3 origin
        = table->moveCardToHorizontal ? table->moveCardToHorizontal->Position() : StockPosition();
    for (auto& list : table->horizontal)
        for (Card* card : list)
            card->transform().SetPosition(origin);
    StartCoroutine(DealRoutine());
}

engine::Routine TablePresenter::DealRoutine()
{
    PlaySound(table->Sound3);
    // Play is not blocked meanwhile, so the cards are thrown from a copy of what the deal placed:
    // a move may change the columns between two throws.
    CardList dealt;
    for (const auto& list : table->horizontal)
        dealt.insert(dealt.end(), list.begin(), list.end());
    for (Card* card : dealt) {
        // A card the player has already picked up is not thrown, since the tween would pull
        // against the drag. Its pause still passes, so 28 cards take about 28 * 0.05 = 1.4 seconds
        // to leave.
        if (!card->isclicked_Bygroup)
            engine::Tweens::Move(card->transform(), card->temp_Pos, 0.3f);
        co_await engine::WaitForSeconds(0.05);
    }
}

// Refills the lists before reading them, so it can be called after any change to the model. Apart
// from the waste, which FanWaste sets gliding, it changes locks and faces without moving cards.
void TablePresenter::ShowState()
{
    ShowPiles();
    for (int n = 1; n <= TableModel::kColumns; ++n)
        ShowColumn({ PileKind::Column, n });
    FanWaste();
    for (int n = 1; n <= TableModel::kFoundations; ++n) {
        CardList& list = table->targetN(n);
        for (size_t i = 0; i + 1 < list.size(); ++i)
            list[i]->isLock = true;
        // The slot itself is open only while its pile is empty; after that the top card stands for
        // the pile, as in BodyOf.
        if (Target* slot = table->tar[static_cast<size_t>(n - 1)])
            slot->isLock = !list.empty();
        if (!list.empty()) {
            Card* top = list.back();
            top->isLock = false;
            top->isBack = false;
            top->LoadImage();
        }
    }
    // The stock gives up cards only through its button.
    for (Card* card : table->cards)
        card->isLock = true;
}

// Expects a column number from 1 to 7 and a list just filled by ShowPiles, because the list and
// the model's faces are read with the same index.
void TablePresenter::ShowColumn(PileRef column)
{
    CardList& list = table->ListOf(column);
    const std::vector<CardFace>& faces = table->Model().At(column).cards;
    if (Horizontal* slot = table->hori[static_cast<size_t>(column.index - 1)])
        slot->isLock = !list.empty();
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        Card* card = list[i];
        card->isLock = true;
        // A step taken back turns down the card its cards return onto.
        if (!faces[i].faceUp && !card->isBack) {
            card->isBack = true;
            card->UnLoadImage();
        }
    }
    if (list.empty())
        return;
    Card* last = list.back();
    // The view still holds the old face here while the model holds the new one, so the difference
    // shows that this card was just turned up. The test must come before isBack is overwritten
    // below, or OpenCard would not be called.
    if (last->isBack && faces.back().faceUp) {
        DataManager::Instance().OpenCard();
        engine::Log::Debug("翻开一张牌: {} {}", last->number, last->material);
    }
    last->isBack = !faces.back().faceUp;
    last->isLock = false;
    last->LoadImage();
}

void TablePresenter::FanWaste()
{
    // Each change to the waste moves the whole fan: after a draw the old top glides from the first
    // place to the second, and the third card joins those stacked on the last place.
    CardList& waste = table->Nextcards;
    size_t n = waste.size();
    for (size_t i = 0; i < n; ++i) {
        Card* card = waste[i];
        bool top = i + 1 == n;
        engine::Vec3 p = RestOf({ PileKind::Waste, 0 }, i);
        card->temp_Pos = p;
        card->Glide(p, 0.29f);
        // Only the top card of the waste is played; the fan shows the two below it.
        card->isLock = !top;
        // In the waste this flag follows the top position and not the model's face, so a covered
        // card counts as turned down until it is uncovered.
        card->isBack = !top;
    }
    for (size_t i = 0; i < n; ++i)
        waste[i]->SetOrder(static_cast<int>(i) + 1);
}

void TablePresenter::ShowPlayed(Card& card, PileRef pile)
{
    card.site = pile.kind == PileKind::Foundation ? CardSite::Target : CardSite::Horizontal;
    ShowPiles();
    // The model must already hold the card on this pile; for an empty pile the subtraction would
    // wrap around.
    size_t index = table->Model().At(pile).cards.size() - 1;
    card.temp_Pos = RestOf(pile, index);
    card.col = pile.index;
    card.currentLayer = "HAT";
    card.SetOrder(static_cast<int>(index));
    ShowState();
}

void TablePresenter::ShowRunPlayed(PileRef to, size_t count)
{
    ShowPiles();
    const CardList& column = table->ListOf(to);
    // The run is the last count cards: with 7 in the column and a count of 3, indices 4 to 6 are
    // updated. A count larger than the column starts at 0. The run's cards get their resting
    // places here but are not moved.
    for (size_t i = column.size() - std::min(count, column.size()); i < column.size(); ++i) {
        Card* card = column[i];
        card->temp_Pos = RestOf(to, i);
        card->newPos = card->temp_Pos;
        card->col = to.index;
        card->newcol = to.index;
        card->SetOrder(static_cast<int>(i));
    }
    ShowState();
}

// Must be called before the draw gives the card a new order, since ShowTakenBack restores exactly
// this value.
void TablePresenter::RememberStockOrder(const Card& card)
{
    stockOrder[IndexOf(card.number, card.material)] = card.Order();
}

// The recycled cards share one resting place, so index 0 serves for each. Locks and faces stay as
// they were.
void TablePresenter::ShowRecycled()
{
    ShowPiles();
    for (Card* card : table->cards) {
        card->temp_Pos = RestOf({ PileKind::Stock, 0 }, 0);
        card->Glide(card->temp_Pos, 0.3f);
    }
}

// Call it after the model's TakeBack, so that step.from names the pile the cards lie in again.
// That field must be set, and moving must not be empty for a draw or a single card from the waste.
void TablePresenter::ShowTakenBack(const undoMove& step, const CardList& moving)
{
    ShowPiles();
    PileRef from = *step.from;
    if (step.kind == UndoKind::Draw) {
        Card* card = moving.front();
        card->SetLayer("Card");
        card->SetOrder(stockOrder[IndexOf(card->number, card->material)]);
        card->temp_Pos = RestOf(from, 0);
        card->FlyToRest(0.5f, "Card");
        ShowState();
        // The stock holds at least the returned card now, so its button shows a card back again.
        SetStockImage(table->BackOfCard);
    } else if (step.kind == UndoKind::Recycle) {
        CardList& waste = table->Nextcards;
        // Cards below the top three are put on the last place at once, so that only the three
        // visible ones are seen gliding. With five cards, indices 0 and 1 are placed this way.
        if (waste.size() > 3 && table->CardsPos3)
            for (size_t i = 0; i + 3 < waste.size(); ++i)
                waste[i]->transform().SetPosition(table->CardsPos3->Position());
        ShowState();
        SetStockImage(table->backCard_replay);
    } else if (step.kind == UndoKind::Single && from.kind == PileKind::Waste) {
        // Column 0 marks a card that lies in no column. It gets no flight of its own, because
        // FanWaste inside ShowState glides it back.
        Card* card = moving.front();
        card->col = 0;
        card->newcol = 0;
        card->SetLayer("Card");
        ShowState();
    } else {
        // Back under the card they left, which a step that turned it up turns down again.
        const CardList& home = table->ListOf(from);
        // The returned cards are the last ones of the pile: two cards back on a column that now
        // holds six are indices 4 and 5. RestOf already sees the restored faces, so the spacing
        // allows for a card turned down again.
        for (size_t i = home.size() - std::min(moving.size(), home.size()); i < home.size(); ++i) {
            Card* card = home[i];
            card->col = from.index;
            card->newcol = from.index;
            card->SetLayer("UI");
            card->SetOrder(static_cast<int>(i));
            card->temp_Pos = RestOf(from, i);
            // The card owns its flight home, so that moving it again ends the flight instead of racing it.
            card->FlyToRest(0.5f, "HAT");
        }
        ShowState();
    }
}

// Face-down cards are skipped. The glides start together, each in a routine of its own, and each
// card's temp_Pos must be set beforehand.
void TablePresenter::SettleList(CardList& list)
{
    for (Card* card : list)
        if (table->IsFaceUp(*card))
            SettleCard(card, 0.2f);
}

void TablePresenter::SettleCard(Card* card, float time)
{
    StartCoroutine(SettleRoutine(card, time));
}

engine::Routine TablePresenter::SettleRoutine(Card* card, float time)
{
    // Cards live as long as the table, whose presenter owns this routine.
    card->Glide(card->temp_Pos, time).SetEase(engine::Ease::OutCubic);
    // The wait equals the glide's length, so the card keeps its current layer while moving and is
    // reported to DataManager only once the glide's time is over.
    co_await engine::WaitForSeconds(time);
    card->SetLayer("HAT");
    DataManager::Instance().SetCard(*card, static_cast<int>(card->site), "up");
}

engine::Vec3 TablePresenter::StockPosition() const
{
    return table->btn_NextCard ? table->btn_NextCard->transform().Position() : engine::Vec3 {};
}

engine::Image* TablePresenter::StockImage() const
{
    return table->btn_NextCard ? table->btn_NextCard->gameObject().GetComponent<engine::Image>() : nullptr;
}

void TablePresenter::SetStockImage(const std::shared_ptr<engine::Sprite>& sprite)
{
    if (engine::Image* stock = StockImage())
        stock->sprite = sprite;
}

// An empty stock keeps its button while the waste has cards, because the waste can still be
// recycled. The view lists are read, so ShowPiles must come first.
void TablePresenter::ShowStockButton()
{
    if (table->btn_NextCard)
        table->btn_NextCard->gameObject().SetActive(!table->cards.empty() || !table->Nextcards.empty());
}

// A missing clip or sound switched off means silence. Without a main camera the clip plays at a
// default position.
void TablePresenter::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) const
{
    if (!clip || !SaveManager::SoundOn())
        return;
    engine::Camera* camera = engine::Camera::Main();
    engine::Audio::PlayClipAtPoint(clip, camera ? camera->transform().Position() : engine::Vec3 {});
}

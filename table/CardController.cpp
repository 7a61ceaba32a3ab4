#include "table/CardController.h"

#include "data/DataManager.h"
#include "data/SaveManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "table/Card.h"
#include "table/CountTime.h"
#include "table/Horizontal.h"
#include "table/TableLook.h"
#include "table/TableModel.h"
#include "table/Target.h"
#include "table/WinnableDeals.h"

#include <algorithm>

void CardController::Awake()
{
    engine::Input::SetMultiTouchEnabled(false);
    rSpecial = -1;
}

void CardController::Start()
{
    engine::Time::SetTargetFrameRate(60);
    isTouchCardDown = false;
    isTouchCardUp = false;
    isclicked = false;
    minusHeight = 0.38f;
    countMoves = 0;
    countTimeShowHint = 3;
    if (!instance)
        instance = this;
    ClearTable();
    FirstList.clear();
    views = {};
    WinnableDeals& deals = WinnableDeals::Of(engine::Engine::Current());
    deals.Prepare();
    if (deals.IsOn() && !deals.IsReady()) {
        StartCoroutine(PlayCardsOnceProved());
        return;
    }
    PlayCards();
}

engine::Routine CardController::PlayCardsOnceProved()
{
    // Deals in a row can use up the proved ones; the worker usually has the next within a moment, and
    // an empty table for that moment is better than a deal that is not what the switch promised.
    WinnableDeals& deals = WinnableDeals::Of(engine::Engine::Current());
    deals.waiting = true;
    double waited = 0;
    while (!deals.IsReady() && waited < WinnableDeals::kWaitSeconds) {
        co_await engine::NextFrame();
        waited += engine::Time::UnscaledDeltaTime();
    }
    deals.waiting = false;
    PlayCards();
}

void CardController::OnDestroy()
{
    if (instance.get() == this)
        instance = nullptr;
}

void CardController::Update()
{
    GroupCardMove();
}

void CardController::PlayCards()
{
    for (int i = 0; i < TableModel::kSuits; ++i)
        for (int j = 0; j < TableModel::kRanks; ++j)
            CreateCard(i, j);
    randomCards();
    InitHorizontal();
    MoveCardToHorizontal();
    HintFunction();
    if (CountTime* clock = CountTime::instance.get())
        clock->StartCounting();
    if (TableLook* look = TableLook::Current()) {
        look->SetUpDesk();
        look->SetUpCards();
    } else
        engine::Log::Warn("No card-back set-up in the scene; the table keeps its default look");
}

void CardController::CreateCard(int i, int j)
{
    if (!cardTemplate || !CardsPos) {
        engine::Log::Error("The table has no card template or card parent; no card is created");
        return;
    }
    engine::GameObject* object = engine::Instantiate(cardTemplate, CardsPos);
    Card* card = object->GetComponent<Card>();
    if (!card) {
        engine::Log::Error("The card template carries no Card");
        engine::GameObject::Destroy(object);
        return;
    }
    object->SetName("Card_" + std::to_string(j + 1) + "_" + std::to_string(i + 1));
    object->transform().SetPosition(StockPosition());
    object->transform().SetLocalEulerAngles({});
    object->transform().SetLocalScale({ kCardScale, kCardScale, kCardScale });
    card->temp_Pos = StockPosition();
    card->newPos = card->temp_Pos;
    card->material = i + 1;
    card->number = j + 1;
    card->isSpecialCard = false;
    card->LoadImage();
    cards.push_back(card);
    card->site = CardSite::Horizontal;
    RememberView(card);
}

void CardController::RememberView(Card* card)
{
    if (card->number < 1 || card->number > TableModel::kRanks || card->material < 1
        || card->material > TableModel::kSuits)
        return;
    views[static_cast<size_t>((card->material - 1) * TableModel::kRanks + card->number - 1)] = card;
}

Card* CardController::ViewOf(const CardFace& face) const
{
    if (face.number < 1 || face.number > TableModel::kRanks || face.material < 1
        || face.material > TableModel::kSuits)
        return nullptr;
    return views[static_cast<size_t>((face.material - 1) * TableModel::kRanks + face.number - 1)];
}

std::optional<CardPlace> CardController::PlaceOf(const Card& card) const
{
    return model.Locate(card.number, card.material);
}

void CardController::ShowPiles()
{
    auto fill = [this](CardList& list, PileRef pile) {
        list.clear();
        for (const CardFace& face : model.At(pile).cards)
            if (Card* card = ViewOf(face))
                list.push_back(card);
    };
    fill(cards, { PileKind::Stock, 0 });
    fill(Nextcards, { PileKind::Waste, 0 });
    for (int n = 1; n <= TableModel::kColumns; ++n)
        fill(horizontalN(n), { PileKind::Column, n });
    for (int n = 1; n <= TableModel::kFoundations; ++n)
        fill(targetN(n), { PileKind::Foundation, n });
}

engine::Vec3 CardController::RestOf(PileRef pile, size_t index) const
{
    switch (pile.kind) {
    case PileKind::Stock:
        return StockPosition();
    case PileKind::Waste: {
        size_t size = model.At(pile).cards.size();
        size_t fromTop = index < size ? size - 1 - index : 0;
        engine::Transform* place = fromTop == 0 ? CardsPos1 : fromTop == 1 ? CardsPos2 : CardsPos3;
        return place ? place->Position() : engine::Vec3 {};
    }
    case PileKind::Column: {
        const CardSlot* slot = TableModel::IsColumn(pile) ? HoriSlot(pile.index) : nullptr;
        engine::Vec3 rest = slot ? slot->temp_Pos : engine::Vec3 {};
        const std::vector<CardFace>& column = model.At(pile).cards;
        for (size_t i = 0; i < index && i < column.size(); ++i)
            rest.y -= column[i].faceUp ? minusHeight : backHeight;
        return rest;
    }
    case PileKind::Foundation: {
        const CardSlot* slot = TableModel::IsFoundation(pile) ? TarSlot(pile.index) : nullptr;
        return slot ? slot->temp_Pos : engine::Vec3 {};
    }
    }
    return {};
}

void CardController::LayOut(const TableModel& position)
{
    model = position;
    model.TurnUpColumnTops();
    ShowPiles();
}

void CardController::randomCards()
{
    // The platform generator is never seeded by the game, so every deal differs.
    CardList created = cards;
    std::optional<std::vector<size_t>> proved
        = WinnableDeals::Of(engine::Engine::Current()).TakeProvedOrder();
    std::vector<size_t> order = proved && proved->size() == created.size()
        ? std::move(*proved)
        : TableModel::ShuffleOrder(created.size());
    for (size_t i = 0; i < order.size(); ++i)
        cards[i] = created[order[i]];
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i]->SetLayer("Card");
        cards[i]->SetOrder(static_cast<int>(i));
    }
    FirstList = cards;
}

void CardController::InitHorizontal()
{
    std::vector<CardFace> deck;
    deck.reserve(FirstList.size());
    for (const Card* card : FirstList)
        deck.push_back({ card->number, card->material, false });
    model.Deal(deck);
    ShowPiles();
    SpecialList.clear();
    for (int n = 1; n <= TableModel::kColumns; ++n)
        CreateCards(n, horizontalN(n));
    if (rSpecial == -1)
        rSpecial = engine::Random::Range(0, static_cast<int>(SpecialList.size()));
    if (rSpecial >= 0 && rSpecial < static_cast<int>(SpecialList.size())) {
        Card* special = SpecialList[static_cast<size_t>(rSpecial)];
        special->isSpecialCard = true;
        special->SetSpecialCard();
    }
}

void CardController::CreateCards(int len, CardList& list)
{
    for (size_t k = 0; k < list.size(); ++k) {
        list[k]->col = len;
        AddCardsToHorizontal(list, list[k], k);
    }
    for (size_t k = 0; k + 1 < list.size(); ++k) {
        if (list[k]->image)
            list[k]->image->sprite = BackOfCard;
        list[k]->isBack = true;
        SpecialList.push_back(list[k]);
    }
    if (!list.empty())
        list.back()->isLock = false;
}

void CardController::AddCardsToHorizontal(CardList& list, Card* card, size_t index)
{
    card->SetLayer("HAT");
    card->SetOrder(static_cast<int>(index));
    card->temp_Pos = RestOf({ PileKind::Column, card->col }, index);
    card->newPos = card->temp_Pos;
    card->newcol = card->col;
    static_cast<void>(list);
}

void CardController::MoveCardToHorizontal()
{
    engine::Vec3 origin = moveCardToHorizontal ? moveCardToHorizontal->Position() : StockPosition();
    for (auto& list : horizontal)
        for (Card* card : list)
            card->transform().SetPosition(origin);
    StartCoroutine(DealRoutine());
}

engine::Routine CardController::DealRoutine()
{
    PlaySound(Sound3);
    // Play is not blocked meanwhile, so the cards are thrown from a copy of what the deal placed:
    // a move may change the columns between two throws.
    CardList dealt;
    for (const auto& list : horizontal)
        dealt.insert(dealt.end(), list.begin(), list.end());
    for (Card* card : dealt) {
        if (!card->isclicked_Bygroup)
            engine::Tweens::Move(card->transform(), card->temp_Pos, 0.3f);
        co_await engine::WaitForSeconds(0.05);
    }
}

void CardController::UncheckIsLock()
{
    ShowPiles();
    for (int n = 1; n <= TableModel::kColumns; ++n)
        UpdateCardState({ PileKind::Column, n });
    SortListNextCard();
    for (int n = 1; n <= TableModel::kFoundations; ++n) {
        CardList& list = targetN(n);
        for (size_t i = 0; i + 1 < list.size(); ++i)
            list[i]->isLock = true;
        if (Target* slot = TarSlot(n))
            slot->isLock = !list.empty();
        if (!list.empty()) {
            Card* top = list.back();
            top->isLock = false;
            top->isBack = false;
            top->LoadImage();
        }
    }
    // The stock gives up cards only through its button.
    for (Card* card : cards)
        card->isLock = true;
}

void CardController::UpdateCardState(PileRef column)
{
    CardList& list = ListOf(column);
    const std::vector<CardFace>& faces = model.At(column).cards;
    if (Horizontal* slot = HoriSlot(column.index))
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
    if (last->isBack && faces.back().faceUp) {
        DataManager::Instance().OpenCard();
        engine::Log::Debug("翻开一张牌: {} {}", last->number, last->material);
    }
    last->isBack = !faces.back().faceUp;
    last->isLock = false;
    last->LoadImage();
}

int CardController::IndexIn(const CardList& list, const Card* card) const
{
    auto it = std::find(list.begin(), list.end(), card);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void CardController::AddMove()
{
    PlaySound(Sound1);
    ++countMoves;
    if (moves)
        moves->SetText(std::to_string(countMoves));
}

void CardController::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) const
{
    if (!clip || !SaveManager::SoundOn())
        return;
    engine::Camera* camera = engine::Camera::Main();
    engine::Audio::PlayClipAtPoint(clip, camera ? camera->transform().Position() : engine::Vec3 {});
}

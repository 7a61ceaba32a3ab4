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
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 13; ++j)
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
    SpecialList.clear();
    for (int n = 1; n <= 7; ++n)
        CreateCards(n, horizontalN(n), hori[static_cast<size_t>(n - 1)]);
    if (rSpecial == -1)
        rSpecial = engine::Random::Range(0, static_cast<int>(SpecialList.size()));
    if (rSpecial >= 0 && rSpecial < static_cast<int>(SpecialList.size())) {
        Card* special = SpecialList[static_cast<size_t>(rSpecial)];
        special->isSpecialCard = true;
        special->SetSpecialCard();
    }
}

void CardController::CreateCards(int len, CardList& list, Horizontal* slot)
{
    for (int k = 0; k < len && !cards.empty(); ++k) {
        Card* card = cards.front();
        card->col = len;
        AddCardsToHorizontal(list, card, slot);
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

void CardController::AddCardsToHorizontal(CardList& list, Card* card, Horizontal* slot)
{
    list.push_back(card);
    cards.erase(std::find(cards.begin(), cards.end(), card));
    card->SetLayer("HAT");
    card->SetOrder(static_cast<int>(list.size()) - 1);
    engine::Vec3 base = slot ? slot->temp_Pos : engine::Vec3 {};
    card->temp_Pos = { base.x, base.y - backHeight * static_cast<float>(list.size() - 1), base.z };
    card->newPos = card->temp_Pos;
    card->newcol = card->col;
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
    for (int n = 1; n <= 7; ++n)
        UpdateCardState(horizontalN(n), hori[static_cast<size_t>(n - 1)]);
    SortListNextCard();
    for (int n = 1; n <= 4; ++n) {
        CardList& list = targetN(n);
        if (!list.empty()) {
            Card* top = list.back();
            top->isLock = false;
            top->isBack = false;
            top->LoadImage();
        } else if (Target* slot = tar[static_cast<size_t>(n - 1)])
            slot->isLock = false;
    }
}

void CardController::UpdateCardState(CardList& list, Horizontal* slot)
{
    if (list.empty()) {
        if (slot)
            slot->isLock = false;
        return;
    }
    Card* last = list.back();
    if (last->isBack) {
        DataManager::Instance().OpenCard();
        engine::Log::Debug("翻开一张牌: {} {}", last->number, last->material);
    }
    last->isBack = false;
    last->isLock = false;
    last->LoadImage();
}

void CardController::removeFromCurrentList(Card* o)
{
    auto removeFrom = [o](CardList& list) {
        auto it = std::find(list.begin(), list.end(), o);
        if (it == list.end())
            return false;
        list.erase(it);
        return true;
    };
    if (removeFrom(Nextcards))
        return;
    for (auto& list : horizontal)
        if (removeFrom(list))
            return;
    for (auto& list : target)
        if (removeFrom(list))
            return;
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

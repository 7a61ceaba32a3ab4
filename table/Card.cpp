/*
 * Runs one playing card: its face, and the press, drag and release that move it. A press takes the
 * table's touch lock, Update makes the held card follow the pointer, and drop gathers what it
 * touches on the way. The release picks a destination and passes the move to CardController, after
 * which a single card glides to temp_Pos, its resting point, and EndSettle frees the lock. A
 * covered card in a column instead makes the table drag the whole run. Flights and settles are
 * timed by coroutines that must be stopped together with their tweens.
 */
#include "table/Card.h"

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprites.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "table/CardController.h"
#include "table/Horizontal.h"
#include "table/TableRules.h"
#include "table/Target.h"

#include <algorithm>

std::string Card::FacePath(int number, int material)
{
    // The two numbers are joined without a separator: number 10 with material 2 loads
    // "Solitaire/Cards/102".
    return "Solitaire/Cards/" + std::to_string(number) + std::to_string(material);
}

void Card::Awake()
{
    _canvas = gameObject().GetComponent<engine::Canvas>();
    mBody = gameObject().GetComponent<engine::BoxCollider2D>();
    image = gameObject().GetComponent<engine::Image>();
    isLock = true;
    // Until the table lays the card out, its starting position serves as the place to glide back
    // to.
    temp_Pos = transform().Position();
}

bool Card::DiffersInColour(const Card& other) const
{
    return ::DiffersInColour(material, other.material);
}

void Card::LoadImage()
{
    if (image)
        image->sprite = engine::Sprites::Load(FacePath(number, material));
    if (!isSpecialCard)
        return;
    // Cleared before the reward is paid, so turning the card up again pays nothing more.
    isSpecialCard = false;
    engine::Log::Debug("LoadImage: 抛出亮出特殊牌的奖励");
    RewardItem reward = DataManager::Instance().GetMainReward();
    if (table && table->FlyIconHook)
        table->FlyIconHook(reward.num, reward.type, transform().Position());
    else
        engine::Log::Error("LoadImage: no reward fly wired to the table; {} of kind {} is not paid",
            reward.num, static_cast<int32_t>(reward.type));
}

// Loads the same face as LoadImage but leaves isSpecialCard alone, so no reward is triggered.
void Card::ShowFace()
{
    if (image)
        image->sprite = engine::Sprites::Load(FacePath(number, material));
}

void Card::UnLoadImage()
{
    if (isSpecialCard) {
        SetSpecialCard();
        return;
    }
    // An ordinary back is whatever sprite the stock currently shows.
    if (image && table)
        if (engine::Image* stock = table->StockImage())
            image->sprite = stock->sprite;
}

void Card::SetSpecialCard()
{
    if (image && table)
        image->sprite = table->SpecialCard;
}

void Card::SetLayer(const std::string& layer)
{
    if (_canvas)
        _canvas->sortingLayerName = layer;
}

const std::string& Card::Layer() const
{
    // The method returns a reference, so the empty fallback has to outlive the call.
    static const std::string none;
    return _canvas ? _canvas->sortingLayerName : none;
}

void Card::SetOrder(int order)
{
    if (_canvas)
        _canvas->sortingOrder = order;
}

int Card::Order() const
{
    return _canvas ? _canvas->sortingOrder : 0;
}

void Card::FollowTo(engine::Vec3 point)
{
    // Update calls this every frame while the card is held; without the Kill, older tweens would
    // go on pulling towards earlier pointer positions.
    followTween.Kill();
    followTween = engine::Tweens::Move(transform(), point, 0.2f);
}

void Card::ClearPendingDrop()
{
    drop.ClearTies();
    newPos = temp_Pos;
    newcol = col;
    WhichKindOfAdd = AddKind::None;
}

void Card::OnPointerDown(const engine::PointerEventData&)
{
    double now = engine::Time::RealtimeSinceStartup();
    bool second = now - lastTapTime <= kDoubleTapSeconds;
    // The earlier tap is forgotten until OnPointerUp confirms this press as a tap. A press that
    // becomes a drag leaves -1e9 behind, so the press after it cannot count as a second tap.
    lastTapTime = -1e9;
    pressTime = now;
    doubleTapFoundation = 0;
    if (second && DoubleTap())
        return;
    pointerDown();
}

void Card::OnPointerUp(const engine::PointerEventData& eventData)
{
    engine::Vec2 slide = eventData.position - eventData.pressPosition;
    bool tap = slide.x * slide.x + slide.y * slide.y <= kTapSlopPixels * kTapSlopPixels;
    // Sliding away during the second press cancels the automatic move, and the release is judged
    // as an ordinary drop. This has to happen before pointerUp reads the value.
    if (!tap)
        doubleTapFoundation = 0;
    pointerUp();
    if (tap)
        lastTapTime = pressTime;
}

// True means the press is dealt with and OnPointerDown must not start another. The move home is
// only noted here; pointerUp plays it on release.
bool Card::DoubleTap()
{
    if (!table || !table->IsFree(*this))
        return false;
    std::optional<PileRef> pile = table->PileOf(*this);
    if (!pile)
        return false;
    // The first tap has already sent it home; the second must not play a move that takes it away.
    if (pile->kind == PileKind::Foundation) {
        table->StopHint();
        return true;
    }
    int foundation = FoundationFor();
    if (foundation == 0 || table->isTouchCardDown)
        return false;
    pointerDown();
    // pointerDown can refuse the press, and then there is no lift for a release to finish.
    if (isclicked)
        doubleTapFoundation = foundation;
    return true;
}

// Foundations count from 1, so 0 can mean that none accepts the card; the lowest accepting number
// wins.
int Card::FoundationFor() const
{
    if (!table)
        return 0;
    for (int k = 1; k <= TableModel::kFoundations; ++k)
        if (table->CanMoveTo(*this, { PileKind::Foundation, k }))
            return k;
    return 0;
}

void Card::PlayToFoundation(int foundation)
{
    // Checked again although FoundationFor already agreed, because the table may have changed
    // between press and release.
    if (!table || !table->CanMoveTo(*this, { PileKind::Foundation, foundation }))
        return;
    const CardList& pile = table->targetN(foundation);
    // targetN counts from 1 but tar from 0: foundation 3 is tar.at(2).
    Target* slot = table->tar.at(static_cast<size_t>(foundation - 1));
    if (pile.empty() && !slot)
        return;
    AddToTarget(pile.empty() ? slot->temp_Pos : pile.back()->temp_Pos, foundation);
}

bool Card::IsLifted() const
{
    return Layer() == "Pick" && (isclicked_Bygroup || engine::Tweens::IsTweening(transform()));
}

void Card::pointerDown()
{
    if (!table)
        return;
    table->StopHint();
    std::optional<CardPlace> place = table->PlaceOf(*this);
    bool free = table->IsFree(*this);
    // A card of the stock or the waste below its top can start nothing, and no release would free
    // the lock it took.
    if (!place || !table->IsFaceUp(*this) || table->isTouchCardDown || (!free && PileNumber() == 0))
        return;
    table->isTouchCardDown = true;
    drop.Press(engine::Input::MousePosition());
    if (free) {
        // A running flight is ended before the layer is read, so currentLayer records the layer
        // the flight was to end on and not the one used while flying.
        EndFlight();
        currentLayer = Layer();
        SetLayer("Pick");
        isclicked = true;
        isclicked_Bygroup = true;
        engine::Log::Debug("-----pointerDown---111--{}", newcol);
    } else {
        // A covered card outside the columns takes the lock but starts no drag: only a column gives up a run.
        if (place->pile.kind != PileKind::Column)
            return;
        isclicked = true;
        isclicked_Bygroup = true;
        table->isclicked = true;
        // The column and the chosen card tell the table which run is being lifted; they are set
        // before SwitchCanvasGroupCard, which gets no arguments.
        table->colIsChoose = place->pile.index;
        table->theObjectChoose = this;
        table->SwitchCanvasGroupCard();
        engine::Log::Debug("-----pointerDown---222--{}", newcol);
    }
    DataManager::Instance().SetCard(*this, static_cast<int>(site), "down");
}

std::optional<PileRef> Card::HoverDestination() const
{
    return drop.HoverDestination();
}

void Card::OnTriggerEnter2D(engine::Collider2D& other)
{
    drop.OnContact(other);
}

void Card::Update()
{
    if (!isclicked)
        return;
    engine::Vec3 pointer = engine::Camera::MainScreenToWorld(engine::Input::MousePosition());
    // Only x and y come from the pointer; the depth is fixed for as long as the card is dragged.
    FollowTo({ pointer.x, pointer.y, CardController::kDragDepth });
}

void Card::pointerUp()
{
    if (!table)
        return;
    // True only between a press that took the lock and its first release. While a card settles
    // isTouchCardUp stays set, so another release moves nothing.
    bool held = table->isTouchCardDown && !table->isTouchCardUp;
    bool free = table->IsFree(*this);
    int pileNumber = PileNumber();
    if (held && free) {
        table->isTouchCardUp = true;
        isclicked = false;
        isclicked_Bygroup = false;
        followTween.Kill();
        drop.SettleTies();
        bool aimed = drop.IsCarried() && drop.AdoptAimed();
        // A double tap goes first, then the pile the drag aimed at; TotalAdd handles what is left,
        // including a single tap.
        if (doubleTapFoundation != 0)
            PlayToFoundation(doubleTapFoundation);
        else if (aimed && WhichKindOfAdd == AddKind::HorizontalByContact)
            AddToHorizontal(newPos, newcol);
        else if (aimed)
            AddToTarget(newPos, newcol);
        else
            TotalAdd();
        doubleTapFoundation = 0;
        // temp_Pos is read after the move was tried, so a card that no pile accepted glides back
        // to where it lay.
        SwitchLayerBackAfterMoveCardBack(0.3f);
        ClearPendingDrop();
    } else if (held && pileNumber != 0) {
        table->isTouchCardUp = true;
        isclicked = false;
        isclicked_Bygroup = false;
        followTween.Kill();
        table->isclicked = false;
        drop.SettleTies();
        if (drop.IsCarried())
            drop.AdoptAimed();
        CardDrop::Contact pending = drop.DropOrPrepared();
        if (pending.body) {
            Card* owner = pending.body->gameObject().GetComponent<Card>();
            std::optional<PileRef> ownerPile = owner ? table->PileOf(*owner) : std::nullopt;
            // If the body met is a card, the pile it lies in now gives the column; otherwise, as
            // with an empty column, the number stored with the contact is used.
            table->target_col = ownerPile ? ownerPile->index : pending.newcol;
        }
        bool belowTopRow = transform().LocalPosition().y <= CardController::kTopRowLocalHeight;
        bool ontoColumn
            = pending.kind == AddKind::HorizontalByContact || pending.kind == AddKind::HorizontalByHint;
        // A run moves only onto a column other than its own, never onto a foundation, and only
        // when released at or below the top row's height.
        if (belowTopRow && pending.tag != "Target" && ontoColumn && pileNumber != pending.newcol
            && pending.body)
            table->AddGroupCardToHorizontal();
        // Called whether or not the run was moved.
        table->MoveGroupCardBackToTempPos_IEnumerator();
    }
    table->AfterRelease(*this);
}

int Card::PileNumber() const
{
    std::optional<PileRef> pile = table ? table->PileOf(*this) : std::nullopt;
    bool numbered = pile && (pile->kind == PileKind::Column || pile->kind == PileKind::Foundation);
    // Stock, waste and no pile at all give 0. Column 3 and foundation 3 both give 3, so callers
    // that care must check the kind too.
    return numbered ? pile->index : 0;
}

void Card::TotalAdd()
{
    // A contact of this touch decides the drop, played only while the card still touches what it met;
    // without one, a tap plays the move the hint search prepared, unless the card already lies on it.
    CardDrop::Contact pending = drop.DropOrPrepared();
    if (!pending.body)
        return;
    bool touching = mBody && mBody->IsTouching(*pending.body);
    // A contact needs the bodies to be touching still, and a prepared hint needs them apart; the
    // two mixed cases play nothing.
    if (touching != CardDrop::IsContact(pending.kind))
        return;
    if (pending.kind == AddKind::HorizontalByContact || pending.kind == AddKind::HorizontalByHint)
        AddToHorizontal(pending.newPos, pending.newcol);
    else if (pending.kind == AddKind::TargetByContact || pending.kind == AddKind::TargetByHint)
        AddToTarget(pending.newPos, pending.newcol);
}

namespace {

using EntryPoint = void (CardController::*)(Card*);
// Position matters in both tables: pile n is entry n - 1.
constexpr EntryPoint kToTarget[] = { &CardController::addToTarget1, &CardController::addToTarget2,
    &CardController::addToTarget3, &CardController::addToTarget4 };
constexpr EntryPoint kToHorizontal[] = { &CardController::addToHorizontal1, &CardController::addToHorizontal2,
    &CardController::addToHorizontal3, &CardController::addToHorizontal4, &CardController::addToHorizontal5,
    &CardController::addToHorizontal6, &CardController::addToHorizontal7 };

// Hands the card to the pile's named entry point, which plays, records and lays out the move.
void MoveThrough(Card& card, EntryPoint entry)
{
    if (CardController* table = card.table)
        (table->*entry)(&card);
}

} // namespace

// The resting point a drop aimed at is where the table lays the card out anyway, so only the pile counts.
void Card::AddToTarget(engine::Vec3 _temp, int _col)
{
    static_cast<void>(_temp);
    // A number outside 2 to 4 goes to the first foundation.
    int n = _col >= 2 && _col <= TableModel::kFoundations ? _col : 1;
    MoveThrough(*this, kToTarget[n - 1]);
}

void Card::AddToHorizontal(engine::Vec3 _temp, int _col)
{
    static_cast<void>(_temp);
    // A number outside 1 to 6 goes to the last column.
    int n = _col >= 1 && _col < TableModel::kColumns ? _col : TableModel::kColumns;
    // Column 7 fails the test above but falls back to 7 as well, so it reaches entry 6, as do 0
    // and 8.
    MoveThrough(*this, kToHorizontal[n - 1]);
}

void Card::SwitchLayerBackAfterMoveCardBack(float time)
{
    // Eased out, so a card sent back is seen flying home and setting down rather than sliding.
    Glide(temp_Pos, time).SetEase(engine::Ease::OutCubic);
    // Lasts as long as the glide, so the touch lock holds until the card is home.
    settleRoutine = StartCoroutine(SettleRoutine(time));
}

engine::Tween Card::Glide(engine::Vec3 to, float time)
{
    // The old flight's routine must be stopped first, or it would set its layer in the middle of
    // the new movement.
    EndFlight();
    engine::Tweens::Kill(transform());
    return engine::Tweens::Move(transform(), to, time);
}

void Card::FlyToRest(float time, const std::string& layer)
{
    Glide(temp_Pos, time);
    // Assigned after Glide, because Glide may end an earlier flight that still has to restore its
    // own layer.
    flightLayer = layer;
    flightRoutine = StartCoroutine(FlightRoutine(time));
}

engine::Routine Card::FlightRoutine(float time)
{
    co_await engine::WaitForSeconds(time);
    SetLayer(flightLayer);
}

// Cuts a flight short: the card gets its final layer at once but stays where it is, ready for the
// next movement or a drag.
void Card::EndFlight()
{
    if (!flightRoutine.IsRunning())
        return;
    StopCoroutine(flightRoutine);
    engine::Tweens::Kill(transform());
    SetLayer(flightLayer);
}

engine::Routine Card::SettleRoutine(float time)
{
    co_await engine::WaitForSeconds(time);
    EndSettle();
}

// Unlike EndFlight, this puts the card on its resting point at once and frees the touch lock
// without waiting for the timer.
void Card::FinishSettle()
{
    if (!settleRoutine.IsRunning())
        return;
    StopCoroutine(settleRoutine);
    engine::Tweens::Kill(transform());
    transform().SetPosition(temp_Pos);
    EndSettle();
}

void Card::EndSettle()
{
    // A card held again by now keeps its "Pick" layer.
    if (!isclicked_Bygroup)
        SetLayer(currentLayer);
    if (table) {
        // Both flags are cleared together: the first lets a new press in, the second lets its
        // release count.
        table->isTouchCardDown = false;
        table->isTouchCardUp = false;
    }
    DataManager::Instance().SetCard(*this, static_cast<int>(site), "up");
}

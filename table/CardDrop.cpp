/*
 * Works out where a carried card, or the run it heads, lands. OnContact filters collisions down to
 * legal piles, and Accept writes each as the card's pending drop and remembers those of the same
 * frame. Chosen settles such ties by overlap, while Aimed ignores contacts and measures overlap at
 * the finger. HoverDestination answers from the same sources without changing anything, and
 * DropOrPrepared falls back to the prepared hint move when there is no contact.
 */
#include "table/CardDrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "table/Card.h"
#include "table/CardController.h"
#include "table/Horizontal.h"
#include "table/TablePresenter.h"
#include "table/Target.h"

#include <algorithm>

std::optional<PileRef> CardDrop::HoverDestination() const
{
    CardController* table = card.table;
    if (!table || !card.isclicked || !card.mBody)
        return std::nullopt;
    // The aim counts only once the finger has really slid; before that, the contacts decide.
    std::optional<Contact> aimed = IsCarried() ? Aimed() : std::nullopt;
    Contact drop = aimed ? *aimed : Chosen();
    bool byContact = drop.kind == AddKind::TargetByContact || drop.kind == AddKind::HorizontalByContact;
    // A drop taken from contacts must still be touching, since the card may have moved on. An
    // aimed drop is exempt: it was measured at the finger, which the trailing card may not have
    // reached.
    if (!byContact || !drop.body || (!aimed && !card.mBody->IsTouching(*drop.body)))
        return std::nullopt;
    PileRef pile { drop.kind == AddKind::TargetByContact ? PileKind::Foundation : PileKind::Column,
        drop.newcol };
    std::optional<PileRef> own = table->PileOf(card);
    // Compared as whole piles, because column 2 and foundation 2 share the same number.
    if (!own || *own == pile)
        return std::nullopt;
    // A run goes only onto a column, and only from below the top row, as its release decides.
    if (!table->IsFree(card)
        && (pile.kind != PileKind::Column || drop.tag == "Target"
            || card.transform().LocalPosition().y > CardController::kTopRowLocalHeight))
        return std::nullopt;
    if (!table->CanMoveTo(card, pile))
        return std::nullopt;
    return pile;
}

void CardDrop::OnContact(engine::Collider2D& other)
{
    if (!card.isclicked)
        return;
    CardController* table = card.table;
    if (!table)
        return;
    engine::GameObject& object = other.gameObject();
    // Any other collider type gives null here. The drop is still recorded, but HoverDestination
    // reports no pile for a drop without a body.
    auto* box = dynamic_cast<engine::BoxCollider2D*>(&other);
    // A dragged run is judged by its head; the cards below it already follow one another.
    if (object.CompareTag("Card")) {
        Card* met = object.GetComponent<Card>();
        // Only a free card of a pile can be met, and never the carried card itself.
        if (!met || met == &card || !table->IsFree(*met))
            return;
        std::optional<PileRef> pile = table->PileOf(*met);
        if (!pile)
            return;
        if (pile->kind == PileKind::Foundation) {
            if (!table->CanMoveTo(card, *pile))
                return;
            // On a foundation the card comes to rest exactly where the met card rests.
            Accept({ met->temp_Pos, pile->index, AddKind::TargetByContact, "Card", box });
        } else if (pile->kind == PileKind::Column) {
            if (!table->CanMoveTo(card, *pile))
                return;
            engine::Vec3 below = met->temp_Pos;
            // In a column it rests one step lower: below a card at y 2.0 with a step of 0.3 it
            // lands at 1.7.
            below.y -= table->minusHeight;
            Accept({ below, pile->index, AddKind::HorizontalByContact, "Card", box });
        }
    } else if (object.CompareTag("Horizontal")) {
        Horizontal* slot = object.GetComponent<Horizontal>();
        // An empty column's slot takes the drop; compared as piles, as a king on foundation k carries k too.
        if (!slot || !TableModel::IsColumn({ PileKind::Column, slot->col })
            || !table->ListOf({ PileKind::Column, slot->col }).empty()
            || !table->CanMoveTo(card, { PileKind::Column, slot->col }))
            return;
        Accept({ slot->temp_Pos, slot->col, AddKind::HorizontalByContact, "Horizontal", box });
    } else if (object.CompareTag("Target")) {
        Target* slot = object.GetComponent<Target>();
        if (!slot || !TableModel::IsFoundation({ PileKind::Foundation, slot->col })
            || !table->ListOf({ PileKind::Foundation, slot->col }).empty()
            || !table->CanMoveTo(card, { PileKind::Foundation, slot->col }))
            return;
        Accept({ slot->temp_Pos, slot->col, AddKind::TargetByContact, "Target", box });
    }
}

void CardDrop::Accept(const Contact& drop)
{
    card.newPos = drop.newPos;
    card.newcol = drop.newcol;
    card.WhichKindOfAdd = drop.kind;
    card.PreviousTag = drop.tag;
    card.targetBody = drop.body;
    int64_t frame = engine::Time::FrameCount();
    // Contacts of one frame form a group. If A and B arrive in frame 100 they are tied; C in frame
    // 103 clears both and stands alone. The card's own fields always follow the latest contact.
    if (frame != contactFrame)
        tiedContacts.clear();
    contactFrame = frame;
    tiedContacts.push_back(drop);
}

namespace {

float OverlapArea(const engine::Box2D& a, const engine::Box2D& b)
{
    float width = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    float height = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    // Both extents must be positive, as two negative ones would multiply to a positive area for
    // boxes that are apart. Boxes spanning x 0 to 4 and 3 to 6, y 0 to 5 and 2 to 8, share 1 by 3,
    // an area of 3.
    return width > 0 && height > 0 ? width * height : 0;
}

} // namespace

CardDrop::Contact CardDrop::Chosen() const
{
    Contact pending { card.newPos, card.newcol, card.WhichKindOfAdd, card.PreviousTag, card.targetBody };
    // Only while the pending drop is still the last of them: a later contact or a hint search replaced it.
    if (tiedContacts.size() < 2 || !card.mBody || card.targetBody != tiedContacts.back().body
        || card.WhichKindOfAdd != tiedContacts.back().kind)
        return pending;
    engine::Box2D self = card.mBody->WorldBounds();
    // Starts from the latest contact and replaces it only for a strictly larger overlap, so an
    // earlier contact that merely equals it does not win. A contact without a body counts as zero.
    const Contact* best = &tiedContacts.back();
    float bestArea = best->body ? OverlapArea(self, best->body->WorldBounds()) : 0;
    for (const Contact& drop : tiedContacts) {
        float area = drop.body ? OverlapArea(self, drop.body->WorldBounds()) : 0;
        if (area > bestArea) {
            best = &drop;
            bestArea = area;
        }
    }
    return *best;
}

void CardDrop::SettleTies()
{
    // Chosen reads the ties, so it has to run before they are cleared; it returns a copy, which
    // outlives the clearing.
    Contact chosen = Chosen();
    tiedContacts.clear();
    card.newPos = chosen.newPos;
    card.newcol = chosen.newcol;
    card.WhichKindOfAdd = chosen.kind;
    card.PreviousTag = chosen.tag;
    card.targetBody = chosen.body;
}

bool CardDrop::IsCarried() const
{
    engine::Vec2 slide = engine::Input::MousePosition() - pressScreen;
    // Compares squares to avoid a root. Were the slop 10 pixels, a slide of 6 by 8 gives 100 and
    // is still a tap, while 7 by 8 gives 113 and carries.
    return slide.x * slide.x + slide.y * slide.y > Card::kTapSlopPixels * Card::kTapSlopPixels;
}

std::optional<CardDrop::Contact> CardDrop::Aimed() const
{
    CardController* table = card.table;
    if (!table || !card.mBody)
        return std::nullopt;
    // The card, and a run's head, rest where the finger is; the follow only trails behind it.
    engine::Vec3 pointer = engine::Camera::MainScreenToWorld(engine::Input::MousePosition());
    engine::Vec3 at = card.transform().Position();
    // Moves the card's box to the finger without moving the card: from (1, 1) to a pointer at (3,
    // 2) the box shifts by (2, 1).
    engine::Vec2 shift { pointer.x - at.x, pointer.y - at.y };
    engine::Box2D self = card.mBody->WorldBounds();
    self.min = self.min + shift;
    self.max = self.max + shift;

    std::optional<Contact> best;
    float bestArea = 0;
    // Weighs one pile against the best so far. Illegal piles drop out first, so a large overlap
    // with one cannot hide a legal neighbour.
    auto consider = [&](PileRef pile, AddKind kind) {
        if (!table->CanMoveTo(card, pile))
            return;
        const CardList& list = table->ListOf(pile);
        Contact drop;
        drop.newcol = pile.index;
        drop.kind = kind;
        // An empty pile has no card to measure against, so its slot supplies the position and the
        // collider. Pile numbers start at 1, the slot lists at 0.
        if (list.empty()) {
            CardSlot* slot = pile.kind == PileKind::Column
                ? static_cast<CardSlot*>(table->hori.at(static_cast<size_t>(pile.index - 1)))
                : static_cast<CardSlot*>(table->tar.at(static_cast<size_t>(pile.index - 1)));
            if (!slot)
                return;
            drop.newPos = slot->temp_Pos;
            drop.tag = pile.kind == PileKind::Column ? "Horizontal" : "Target";
            drop.body = slot->gameObject().GetComponent<engine::BoxCollider2D>();
        } else {
            const Card* top = list.back();
            drop.newPos = top->temp_Pos;
            if (pile.kind == PileKind::Column)
                drop.newPos.y -= table->minusHeight;
            drop.tag = "Card";
            drop.body = top->mBody;
        }
        if (!drop.body)
            return;
        // Equal within rounding, the latest contact keeps the drop.
        constexpr float kSameArea = 1e-4f;
        float area = OverlapArea(self, drop.body->WorldBounds());
        // The pending drop identifies the latest contact; the kind is compared along with the
        // body.
        bool latest = drop.body == card.targetBody && drop.kind == card.WhichKindOfAdd;
        if (area <= 0)
            return;
        // With a best of 2.0, an area of 1.5 loses, 2.00005 wins only as the latest contact, and
        // 2.5 wins outright.
        if (best && (area < bestArea - kSameArea || (area < bestArea + kSameArea && !latest)))
            return;
        best = drop;
        bestArea = area;
    };
    // Columns are weighed first, so on a tie a foundation takes over only if it was the latest
    // contact.
    for (int n = 1; n <= TableModel::kColumns; ++n)
        consider({ PileKind::Column, n }, AddKind::HorizontalByContact);
    // A run goes only onto a column.
    if (table->IsFree(card))
        for (int n = 1; n <= TableModel::kFoundations; ++n)
            consider({ PileKind::Foundation, n }, AddKind::TargetByContact);
    return best;
}

bool CardDrop::AdoptAimed()
{
    std::optional<Contact> aimed = Aimed();
    // Without an aim the pending drop and its ties stay as they were.
    if (!aimed)
        return false;
    // Old ties must go, or a later SettleTies could put another contact in place of the aimed
    // drop.
    tiedContacts.clear();
    card.newPos = aimed->newPos;
    card.newcol = aimed->newcol;
    card.WhichKindOfAdd = aimed->kind;
    card.PreviousTag = aimed->tag;
    card.targetBody = aimed->body;
    return true;
}

bool CardDrop::IsContact(AddKind kind)
{
    return kind == AddKind::TargetByContact || kind == AddKind::HorizontalByContact;
}

CardDrop::Contact CardDrop::DropOrPrepared() const
{
    // A contact made by this touch outranks the prepared hint move.
    if (IsContact(card.WhichKindOfAdd))
        return { card.newPos, card.newcol, card.WhichKindOfAdd, card.PreviousTag, card.targetBody };
    CardController* table = card.table;
    std::optional<CardController::PreparedDrop> prepared
        = table ? table->PreparedDropFor(card) : std::nullopt;
    // With nothing prepared, the kind None and the null body mark that there is no drop, even
    // though the position and number are still passed along.
    if (!prepared)
        return { card.newPos, card.newcol, AddKind::None, card.PreviousTag, nullptr };
    AddKind kind
        = prepared->pile.kind == PileKind::Foundation ? AddKind::TargetByHint : AddKind::HorizontalByHint;
    return { prepared->rest, prepared->pile.index, kind, "Card", prepared->body };
}

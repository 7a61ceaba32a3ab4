#include "shell/FocusRing.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "shell/CardTapPoint.h"
#include "table/Card.h"
#include "table/CardController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Whether a tap at the point would reach the card, not a panel or another card over it.
bool Reachable(const Card& card, engine::Vec2 point)
{
    auto* events = engine::EventSystem::Current();
    engine::GameObject* top = events ? events->RaycastTop(point) : nullptr;
    return top && (top == &card.gameObject() || top->transform().IsChildOf(card.transform()));
}

bool Playable(const Card& card)
{
    return !card.isBack && card.gameObject().ActiveInHierarchy();
}

} // namespace

std::vector<FocusRing::Candidate> FocusRing::Candidates() const
{
    std::vector<Candidate> found;
    CardController* table = CardController::instance.get();
    if (!table)
        return found;
    auto add = [&](const CardList& pile, size_t index) {
        Card* card = pile[index];
        if (!card || !Playable(*card))
            return;
        engine::Vec2 point = CardTapPoint(pile, index);
        if (Reachable(*card, point))
            found.push_back({ card, point });
    };
    for (const CardList& pile : table->target)
        if (!pile.empty())
            add(pile, pile.size() - 1);
    if (!table->Nextcards.empty())
        add(table->Nextcards, table->Nextcards.size() - 1);
    for (const CardList& pile : table->horizontal)
        for (size_t i = 0; i < pile.size(); ++i)
            add(pile, i);
    return found;
}

std::optional<FocusRing::Candidate> FocusRing::FocusedCandidate(Reach reach) const
{
    Card* card = focused.get();
    CardController* table = CardController::instance.get();
    if (!shown || !card || !table || !Playable(*card))
        return std::nullopt;
    auto pile = table->PileOf(*card);
    if (!pile || pile->kind == PileKind::Stock)
        return std::nullopt;
    const CardList& list = table->ListOf(*pile);
    auto index = static_cast<size_t>(std::find(list.begin(), list.end(), card) - list.begin());
    // Only the top of the waste and of a foundation can be played.
    if (index >= list.size() || (pile->kind != PileKind::Column && index + 1 != list.size()))
        return std::nullopt;
    engine::Vec2 point = CardTapPoint(list, index);
    if (reach == Reach::Tap && !Reachable(*card, point))
        return std::nullopt;
    return Candidate { card, point };
}

Card* FocusRing::Focused() const
{
    auto candidate = FocusedCandidate(Reach::Tap);
    return candidate ? candidate->card : nullptr;
}

std::optional<engine::Vec2> FocusRing::FocusedPoint() const
{
    auto candidate = FocusedCandidate(Reach::Tap);
    if (!candidate)
        return std::nullopt;
    return candidate->point;
}

Card* FocusRing::RingCard() const
{
    return frame && frame->ActiveSelf() ? focused.get() : nullptr;
}

void FocusRing::FocusOn(const Candidate& candidate)
{
    focused = candidate.card;
    lastPoint = candidate.point;
    shown = true;
}

void FocusRing::Step(int offset)
{
    std::vector<Candidate> candidates = Candidates();
    if (candidates.empty())
        return;
    auto at = std::find_if(candidates.begin(), candidates.end(),
        [&](const Candidate& c) { return shown && c.card == focused.get(); });
    if (at == candidates.end()) {
        // The first press only shows the ring, on the first or the last card.
        FocusOn(offset > 0 ? candidates.front() : candidates.back());
        return;
    }
    auto count = static_cast<long>(candidates.size());
    long index = ((at - candidates.begin()) + offset + count) % count;
    FocusOn(candidates[static_cast<size_t>(index)]);
}

void FocusRing::Next()
{
    Step(1);
}

void FocusRing::Previous()
{
    Step(-1);
}

void FocusRing::Move(Direction direction)
{
    std::vector<Candidate> candidates = Candidates();
    if (candidates.empty())
        return;
    auto current = FocusedCandidate(Reach::Tap);
    if (!current) {
        FocusOn(candidates.front());
        return;
    }
    // Screen pixels, y down.
    engine::Vec2 way { direction == Direction::Left ? -1.0f
            : direction == Direction::Right         ? 1.0f
                                                    : 0.0f,
        direction == Direction::Up         ? -1.0f
            : direction == Direction::Down ? 1.0f
                                           : 0.0f };
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& candidate : candidates) {
        float dx = candidate.point.x - current->point.x;
        float dy = candidate.point.y - current->point.y;
        float along = dx * way.x + dy * way.y;
        float across = std::abs(dx * way.y - dy * way.x);
        // Only cards within 45 degrees of the way count, so Down stays in its column.
        if (along < 1 || across > along)
            continue;
        // Straight ahead wins over a nearer card off to the side.
        float score = along + 3 * across;
        if (score < bestScore) {
            bestScore = score;
            best = &candidate;
        }
    }
    if (best)
        FocusOn(*best);
}

void FocusRing::Hide()
{
    shown = false;
}

void FocusRing::FollowFocus()
{
    if (!frame)
        return;
    CardController* table = CardController::instance.get();
    Card* card = focused.get();
    if (!shown || !table || !card) {
        frame->SetActive(false);
        return;
    }
    // A panel or a flying card over the focused one leaves the ring where it is.
    auto candidate = FocusedCandidate(Reach::Sight);
    if (!candidate) {
        // The card went face down or under another; the nearest card a tap can reach takes over.
        std::vector<Candidate> candidates = Candidates();
        if (candidates.empty()) {
            frame->SetActive(false);
            return;
        }
        auto distance = [&](const Candidate& c) {
            float dx = c.point.x - lastPoint.x;
            float dy = c.point.y - lastPoint.y;
            return dx * dx + dy * dy;
        };
        candidate = *std::min_element(candidates.begin(), candidates.end(),
            [&](const Candidate& a, const Candidate& b) { return distance(a) < distance(b); });
        FocusOn(*candidate);
        card = candidate->card;
    }
    lastPoint = candidate->point;
    // A run in a column moves with its top card, so the ring takes in the cards lying on it.
    CardBox box = BoxOf(*card);
    if (auto pile = table->PileOf(*card); pile && pile->kind == PileKind::Column) {
        const CardList& column = table->ListOf(*pile);
        auto at = std::find(column.begin(), column.end(), card);
        for (; at != column.end(); ++at) {
            CardBox next = BoxOf(**at);
            box = { std::min(box.left, next.left), std::max(box.right, next.right),
                std::min(box.bottom, next.bottom), std::max(box.top, next.top) };
        }
    }
    auto& rect = engine::RectTransform::Of(*frame);
    frame->SetActive(true);
    frame->transform().SetPosition({ (box.left + box.right) / 2, (box.bottom + box.top) / 2, 0 });
    // The frame's world size per pixel of its rectangle, measured, so any canvas scale works.
    auto corners = rect.GetWorldCorners();
    float worldWidth = corners[2].x - corners[0].x;
    float worldHeight = corners[2].y - corners[0].y;
    engine::Vec2 size = rect.SizeDelta();
    if (worldWidth <= 0 || worldHeight <= 0 || size.x <= 0 || size.y <= 0)
        rect.SetSizeDelta({ 100, 100 });
    else
        rect.SetSizeDelta(
            { (box.right - box.left) * size.x / worldWidth, (box.top - box.bottom) * size.y / worldHeight });
}

void FocusRing::LateUpdate()
{
    FollowFocus();
}

/*
 * Plays a tap or a drag on a card by queueing touch events and stepping the engine between them,
 * so the table reacts as it would to a finger. A command's rank and suit are first resolved to a
 * card in the table's piles, then to a screen point, preferably the one the observer's snapshot
 * gives. Command fields are checked by throwing before the first touch is queued, so a refused
 * command leaves no finger down. The reply's "hit" is read before that touch too, since stepping
 * can change what lies at the point.
 */
#include "app/AutomationDriver.h"
#include "app/GameObserver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/render/TouchQueue.h"
#include "engine/ui/RectTransform.h"
#include "table/Card.h"
#include "table/CardController.h"
#include "table/Horizontal.h"
#include "table/Target.h"

#include <cmath>
#include <stdexcept>

namespace app {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Both bounds are allowed values.
int WholeNumberIn(const json& command, const char* name, int low, int high)
{
    auto it = command.find(name);
    if (it == command.end())
        throw std::runtime_error(std::string("missing field '") + name + "'");
    // An unsigned number past int64_t's range turns negative when read here: 18446744073709551615
    // becomes -1, which a low bound of 1 refuses.
    if (!it->is_number_integer() || it->get<int64_t>() < low || it->get<int64_t>() > high)
        throw std::runtime_error(std::string("field '") + name + "' must be a whole number from "
            + std::to_string(low) + " to " + std::to_string(high));
    return it->get<int>();
}

CardController& Table()
{
    CardController* table = CardController::instance.get();
    if (!table)
        throw std::runtime_error("there is no card table in the scene");
    return *table;
}

// A null pile means the card was not found. The pile and index describe the table at the moment of
// the search, so they must be used before an engine step can move cards.
struct Located {
    const CardList* pile = nullptr;
    size_t index = 0;
};

// Searches cards, Nextcards, the horizontal piles and then the target piles, and returns the first
// match. It throws when there is none, so callers can use the pile without a null test.
Located Find(CardController& table, int rank, int suit)
{
    auto search = [&](const CardList& pile) -> Located {
        for (size_t i = 0; i < pile.size(); ++i)
            if (pile[i]->number == rank && pile[i]->material == suit)
                return { &pile, i };
        return {};
    };
    for (const CardList* pile : { &table.cards, &table.Nextcards }) {
        if (Located found = search(*pile); found.pile)
            return found;
    }
    for (const auto& pile : table.horizontal)
        if (Located found = search(pile); found.pile)
            return found;
    for (const auto& pile : table.target)
        if (Located found = search(pile); found.pile)
            return found;
    throw std::runtime_error("the card is in no pile");
}

engine::Vec2 ScreenOf(engine::Vec3 world)
{
    engine::Vec3 screen = engine::Camera::MainWorldToScreen(world);
    return { screen.x, screen.y };
}

// The point the snapshot reports as visible for that card.
engine::Vec2 CardPoint(engine::Engine& engine, const json& command)
{
    int rank = WholeNumberIn(command, "rank", 1, 13);
    int suit = WholeNumberIn(command, "suit", 1, 4);
    CardController& table = Table();
    // Done before the snapshot is taken, so a card in no pile is refused here, and the last line
    // has a place to fall back on.
    Located found = Find(table, rank, suit);
    GameObserver observer(engine);
    ordered_json snapshot = observer.Table();
    auto matches = [&](const ordered_json& card) { return card["rank"] == rank && card["suit"] == suit; };
    // These two are flat lists of cards, while the groups below hold a list for each pile and need
    // one more loop.
    for (const char* pile : { "stock", "waste" })
        for (const auto& card : snapshot[pile])
            if (matches(card))
                return { card["screen"][0].get<float>(), card["screen"][1].get<float>() };
    for (const char* group : { "columns", "foundations" })
        for (const auto& pile : snapshot[group])
            for (const auto& card : pile)
                if (matches(card))
                    return { card["screen"][0].get<float>(), card["screen"][1].get<float>() };
    // Reached when the snapshot lists no such card though a pile holds it; the card's own position
    // then serves.
    return ScreenOf((*found.pile)[found.index]->transform().Position());
}

// Resolves a drop target to a screen point: the last card of a pile, or the slot itself when the
// pile is empty. A column is looked at first, then a foundation, then x and y, so a command giving
// several uses the first of these.
engine::Vec2 Destination(const json& to)
{
    if (!to.is_object())
        throw std::runtime_error(
            "field 'to' must be {\"column\":n}, {\"foundation\":n} or {\"x\":..,\"y\":..}");
    CardController& table = Table();
    if (to.contains("column")) {
        int n = WholeNumberIn(to, "column", 1, 7);
        const CardList& pile = table.horizontalN(n);
        if (!pile.empty())
            return ScreenOf(pile.back()->transform().Position());
        // Columns count from 1 in commands and slots from 0 in the array, so column 7 reads entry
        // 6.
        Horizontal* slot = table.hori[static_cast<size_t>(n - 1)];
        if (!slot)
            throw std::runtime_error("the table has no slot for that column");
        return ScreenOf(slot->transform().Position());
    }
    if (to.contains("foundation")) {
        int n = WholeNumberIn(to, "foundation", 1, 4);
        const CardList& pile = table.targetN(n);
        if (!pile.empty())
            return ScreenOf(pile.back()->transform().Position());
        Target* slot = table.tar[static_cast<size_t>(n - 1)];
        if (!slot)
            throw std::runtime_error("the table has no slot for that foundation");
        return ScreenOf(slot->transform().Position());
    }
    auto x = to.find("x");
    auto y = to.find("y");
    if (x == to.end() || y == to.end() || !x->is_number() || !y->is_number())
        throw std::runtime_error(
            "field 'to' must be {\"column\":n}, {\"foundation\":n} or {\"x\":..,\"y\":..}");
    // A point past a float's range cannot be held; far off the canvas is still a point.
    for (const json* coordinate : { &*x, &*y })
        if (!(std::abs(coordinate->get<double>()) <= kFarthestPixel))
            throw std::runtime_error("field 'to' must be a point within 1000000 pixels of the canvas");
    return { x->get<float>(), y->get<float>() };
}

// The fewest frames stepped between the last move and the release, even when the card has already
// arrived.
constexpr int kHoldFrames = 5;
// Measured on the engine's clock.
constexpr double kLongestHoldSeconds = 3;
// Screen pixels of the reference canvas; a card this close is under the finger.
constexpr float kCloseEnoughPx = 1;

Card* DraggedCard(const json& command)
{
    int rank = WholeNumberIn(command, "rank", 1, 13);
    int suit = WholeNumberIn(command, "suit", 1, 4);
    Located found = Find(Table(), rank, suit);
    return (*found.pile)[found.index];
}

// False once the card is gone or no longer clicked, which ends the wait in TableDragCard early
// instead of running it to the cap.
bool IsOnItsWay(const engine::Ref<Card>& card, engine::Vec2 finger)
{
    Card* dragged = card.get();
    if (!dragged || !dragged->isclicked)
        return false;
    engine::Vec2 gap = ScreenOf(dragged->transform().Position()) - finger;
    // Compares squares to avoid a root: a gap of 3 by 4 pixels gives 25, above 1, so the card is
    // still travelling.
    return gap.x * gap.x + gap.y * gap.y > kCloseEnoughPx * kCloseEnoughPx;
}

} // namespace

ordered_json TableTapCard(engine::Engine& engine, const json& command)
{
    engine::Vec2 point = CardPoint(engine, command);
    GameObserver observer(engine);
    std::string hit = observer.TopmostAt(point);
    auto& queue = engine::TouchQueue::Install(engine);
    // The press and the release get a step each, so that they fall in separate frames.
    queue.Push({ engine::TouchEvent::Phase::Down, point });
    engine.Step();
    queue.Push({ engine::TouchEvent::Phase::Up, point });
    engine.Step();
    return { { "ok", true }, { "hit", hit } };
}

ordered_json TableDragCard(engine::Engine& engine, const json& command)
{
    engine::Vec2 from = CardPoint(engine, command);
    // Held by a Ref because the frames below may remove the card, and IsOnItsWay asks it again
    // after each of them.
    engine::Ref<Card> card = DraggedCard(command);
    auto to = command.find("to");
    if (to == command.end())
        throw std::runtime_error("missing field 'to'");
    // Fixed before the press, so the target stays put even if the piles change during the drag.
    engine::Vec2 end = Destination(*to);
    int frames = command.contains("frames") ? WholeNumberIn(command, "frames", 1, 100000) : 20;
    GameObserver observer(engine);
    std::string hit = observer.TopmostAt(from);
    auto& queue = engine::TouchQueue::Install(engine);
    queue.Push({ engine::TouchEvent::Phase::Down, from });
    engine.Step();
    // Counting from 1 makes t reach 1 on the last move. With 20 frames, a drag from x 100 to x 300
    // moves first to 110 and last to 300.
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        queue.Push({ engine::TouchEvent::Phase::Move, from + (end - from) * t });
        engine.Step();
    }
    // The card chases the finger with a short move restarted every frame, so after a long drag it is
    // still on its way; the release waits until it is under the finger, as a player's would. A card
    // that is not being dragged, or cannot get there, is released after the cap.
    double holdUntil = engine.GetClock().RealTime() + kLongestHoldSeconds;
    // The first five frames run whatever the clock says; only after them do the card's distance
    // and the time limit decide. No touch is queued here, so the finger rests at the end point.
    for (int i = 0; i < kHoldFrames || (IsOnItsWay(card, end) && engine.GetClock().RealTime() < holdUntil);
         ++i)
        engine.Step();
    queue.Push({ engine::TouchEvent::Phase::Up, end });
    engine.Step();
    return { { "ok", true }, { "hit", hit } };
}

} // namespace app

/*
 * Describes the card table and the score clock as JSON. Table() starts from the shared
 * CardController and turns its stock, waste, columns and foundations into lists through PileJson()
 * and CardJson(), then adds the state of touch, undo, hints, buttons and the win celebration.
 * ButtonJson() and WinnableDealJson() go to the engine instead of the controller. With no
 * controller or no clock the answer is null.
 */
#include "app/GameObserver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/CardTapPoint.h"
#include "table/Card.h"
#include "table/CardController.h"
#include "table/CountTime.h"
#include "table/FlyCard.h"
#include "table/WinnableDeals.h"

#include <algorithm>

namespace app {

using nlohmann::ordered_json;

namespace {

// The snapshot keeps printing sites and drop kinds as the numbers scripts already compare against.
template <typename Enum> [[nodiscard]] constexpr int SnapshotNumber(Enum value)
{
    return static_cast<int>(value);
}

// A card's pending drop: the contact of the touch in progress, else the move the hint search prepared.
ordered_json DropJson(const CardController& table, const Card& card)
{
    AddKind kind = card.WhichKindOfAdd;
    int newcol = card.newcol;
    // The hint is asked for when the card has no contact of its own, so a touch in progress wins.
    // A hint for foundation 2 gives TargetByHint with newcol 2; a hint for another kind of pile
    // counts as a column. With neither, the card's own newcol is written unchanged beside the
    // number of None.
    if (kind == AddKind::None)
        if (std::optional<PileRef> hint = table.HintFor(card)) {
            kind = hint->kind == PileKind::Foundation ? AddKind::TargetByHint : AddKind::HorizontalByHint;
            newcol = hint->index;
        }
    return { { "kind", SnapshotNumber(kind) }, { "newcol", newcol } };
}

ordered_json CardJson(const CardController& table, const CardList& pile, size_t index)
{
    // The index must lie inside the pile and the entry must not be null; the loop in PileJson()
    // takes care of the first.
    Card& card = *pile[index];
    engine::Vec3 p = card.transform().Position();
    engine::Vec2 screen = CardTapPoint(pile, index);
    return {
        { "rank", card.number },
        { "suit", card.material },
        { "faceUp", !card.isBack },
        { "locked", card.isLock },
        { "special", card.isSpecialCard },
        { "site", SnapshotNumber(card.site) },
        { "col", card.col },
        { "x", p.x },
        { "y", p.y },
        { "z", p.z },
        { "screen", { screen.x, screen.y } },
        { "layer", card.Layer() },
        { "order", card.Order() },
        { "shown", card.gameObject().ActiveInHierarchy() },
        { "image", card.image && card.image->sprite ? card.image->sprite->name : "" },
        { "drop", DropJson(table, card) },
    };
}

ordered_json PileJson(const CardController& table, const CardList& pile)
{
    ordered_json list = ordered_json::array();
    // Order in the list is order in the pile, and an empty pile gives an empty list.
    for (size_t i = 0; i < pile.size(); ++i)
        list.push_back(CardJson(table, pile, i));
    return list;
}

ordered_json ButtonJson(engine::Engine& engine, std::string_view name)
{
    for (const auto& object : engine.GetWorld().Objects()) {
        // The search goes on past destroyed objects and past namesakes without a Button, so the
        // first living button of that name answers. It walks the whole world when there is none,
        // and then gives null.
        if (object->Name() != name || object->IsDestroyed())
            continue;
        if (auto* button = object->GetComponent<engine::Button>())
            return { { "shown", object->ActiveInHierarchy() }, { "interactable", button->IsInteractable() } };
    }
    return nullptr;
}

// The switch, whether a proved deal waits for the next deal, and the seed of this deal when it was one.
ordered_json WinnableDealJson(engine::Engine& engine)
{
    WinnableDeals& deals = WinnableDeals::Of(engine);
    // No seed is written as null, which keeps it apart from a seed of 0.
    std::optional<uint32_t> seed = deals.DealtSeed();
    return { { "on", deals.IsOn() }, { "ready", deals.IsReady() },
        { "provedSeed", seed ? ordered_json(*seed) : ordered_json(nullptr) }, { "waiting", deals.waiting } };
}

} // namespace

ordered_json GameObserver::Table() const
{
    CardController* table = CardController::instance.get();
    if (!table)
        return nullptr;
    ordered_json columns = ordered_json::array();
    for (const auto& column : table->horizontal)
        columns.push_back(PileJson(*table, column));
    ordered_json foundations = ordered_json::array();
    for (const auto& foundation : table->target)
        foundations.push_back(PileJson(*table, foundation));
    // isTouchCardDown decides first: when false the table is free whatever isTouchCardUp says.
    // Down alone means held, both together mean settling.
    std::string touchLock = !table->isTouchCardDown ? "free" : table->isTouchCardUp ? "settling" : "held";
    std::string stockButton = "hidden";
    if (table->btn_NextCard && table->btn_NextCard->gameObject().ActiveInHierarchy()) {
        engine::Image* image = table->StockImage();
        // A visible stock button without an image or sprite reads as "back"; the sprite is tested
        // first so that a missing one cannot match a missing replay picture.
        stockButton = image && image->sprite && image->sprite == table->backCard_replay ? "replay" : "back";
    }
    ordered_json undoKinds = ordered_json::array();
    // Kinds are written in list order as the numbers of their enum, so renumbering it changes what
    // scripts see.
    for (const undoMove& step : table->listUndoInfo)
        undoKinds.push_back(static_cast<int>(step.kind));
    // A missing moves label, lock panel or celebration object becomes an empty text, false or 0
    // instead of null, so these fields keep one type.
    return {
        { "stock", PileJson(*table, table->cards) },
        { "waste", PileJson(*table, table->Nextcards) },
        { "columns", std::move(columns) },
        { "foundations", std::move(foundations) },
        { "countMoves", table->countMoves },
        { "movesLabel", table->moves ? table->moves->GetText() : "" },
        { "rSpecial", table->rSpecial },
        { "touchLock", touchLock },
        { "undoSteps", table->listUndoInfo.size() },
        { "undoKinds", std::move(undoKinds) },
        { "countTimeShowHint", table->countTimeShowHint },
        { "stockButton", stockButton },
        { "recycling", table->isLock_btn_NextCard },
        { "showingHint", table->IsShowingHint() },
        { "finishing", table->IsFinishing() },
        { "winnableDeal", WinnableDealJson(engine) },
        { "panelLock", table->PanelLock && table->PanelLock->ActiveInHierarchy() },
        { "celebration",
            { { "shown", table->flycard_win && table->flycard_win->ActiveInHierarchy() },
                { "flown",
                    table->flycard_win && table->flycard_win->GetComponent<FlyCard>()
                        ? table->flycard_win->GetComponent<FlyCard>()->Flown()
                        : 0 } } },
        { "buttons",
            {
                { "btn_Hint", ButtonJson(engine, "btn_Hint") },
                { "btn_Undo", ButtonJson(engine, "btn_Undo") },
                { "btn_AutoComplete", ButtonJson(engine, "btn_AutoComplete") },
                { "btn_NextCard", ButtonJson(engine, "btn_NextCard") },
            } },
    };
}

ordered_json GameObserver::ScoreClock() const
{
    CountTime* clock = CountTime::instance.get();
    if (!clock)
        return nullptr;
    return {
        { "minute", clock->minute },
        { "second", clock->second },
        { "lastSecond", clock->lastSecond },
        { "isWin", clock->isWin },
    };
}

} // namespace app

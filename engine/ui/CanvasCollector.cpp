/*
 * Gathers the enabled graphics of a world into batches, one for each canvas that sorts on its own,
 * and puts the batches in drawing order. Collect starts a depth-first walk at each parentless
 * object; Walk hands group alpha, raycast blocking, clip and current batch down the tree and
 * appends graphics as it meets them. Unused batches are then dropped and the rest sorted. Batches
 * and their lists are reused between calls, so the caller should pass the same vector each frame.
 */
#include "engine/ui/CanvasCollector.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// What an object inherits from those above it. It is passed by value, so a change made for one
// branch does not reach its siblings. The batch is an index because adding batches can move them
// in memory; -1 means no enabled canvas so far.
struct WalkState {
    int batch = -1;
    bool overlay = false;
    float alpha = 1;
    bool blocks = true;
    std::optional<Rect> clip;
};

// Areas that do not meet give a size of zero, which still clips, unlike having no clip at all. {0,
// 0, 100, 100} and {60, 80, 100, 100} give {60, 80, 40, 20}.
Rect Intersect(const Rect& a, const Rect& b)
{
    float left = std::max(a.x, b.x);
    float top = std::max(a.y, b.y);
    float right = std::min(a.x + a.width, b.x + b.width);
    float bottom = std::min(a.y + a.height, b.y + b.height);
    return { left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top) };
}

// The components of one object the walk cares about, found in one pass over the object.
struct UiParts {
    Canvas* canvas = nullptr;
    const RectMask2D* mask = nullptr;
    bool hasGroups = false;
    bool hasGraphics = false;
};

// Keeps the first canvas and the first mask. Groups and graphics may be several, so only their
// presence is noted and Walk goes over the components again for them.
UiParts FindParts(const GameObject& object)
{
    UiParts parts;
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed())
            continue;
        if (!parts.canvas && component->Is(ComponentKind::Canvas))
            parts.canvas = static_cast<Canvas*>(component.get());
        if (!parts.mask && component->Is(ComponentKind::RectMask))
            parts.mask = static_cast<const RectMask2D*>(component.get());
        parts.hasGroups = parts.hasGroups || component->Is(ComponentKind::CanvasGroup);
        parts.hasGraphics = parts.hasGraphics || component->Is(ComponentKind::Graphic);
    }
    return parts;
}

// The batches of this walk, made in storage kept from earlier walks.
class BatchList {
public:
    explicit BatchList(std::vector<CanvasBatch>& storage)
        : batches(storage)
    {
    }
    [[nodiscard]] size_t Size() const { return used; }
    // clear keeps the list's capacity. The other fields of a reused batch still hold old values,
    // so the caller must set all of them. The reference is good only until the next Add.
    CanvasBatch& Add()
    {
        if (used == batches.size())
            batches.emplace_back();
        CanvasBatch& batch = batches[used++];
        batch.graphics.clear();
        return batch;
    }
    CanvasBatch& operator[](size_t index) { return batches[index]; }
    // Drops the batches of earlier walks beyond this one's.
    void Finish() { batches.resize(used); }

private:
    std::vector<CanvasBatch>& batches;
    size_t used = 0;
};

// The order of steps matters: groups first, so they affect graphics on their own object; then the
// canvas, so its own graphics join its batch; then the graphics; then the mask; and last the
// children.
void Walk(const GameObject& object, WalkState state, BatchList& batches)
{
    if (!object.ActiveInHierarchy())
        return;
    UiParts parts = FindParts(object);
    if (parts.hasGroups) {
        for (const auto& component : object.Components()) {
            if (component->IsDestroyed() || !component->Is(ComponentKind::CanvasGroup))
                continue;
            const auto* group = static_cast<const CanvasGroup*>(component.get());
            if (!group->Enabled())
                continue;
            // Replaces what came from above instead of combining with it: alpha 0.5 under a group
            // of 0.5 gives 0.25, but 0.5 when parent groups are ignored.
            if (group->ignoreParentGroups) {
                state.alpha = group->alpha;
                state.blocks = group->blocksRaycasts;
            } else {
                state.alpha *= group->alpha;
                state.blocks = state.blocks && group->blocksRaycasts;
            }
        }
    }
    if (Canvas* canvas = parts.canvas; canvas && canvas->Enabled()) {
        // Only the root decides between overlay and world. A nested canvas that does not override
        // the sorting changes nothing here, and its graphics go on into the batch above.
        bool root = state.batch < 0;
        if (root)
            state.overlay = canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay;
        if (root || canvas->overrideSorting) {
            CanvasBatch& batch = batches.Add();
            batch.canvas = canvas;
            batch.overlay = state.overlay;
            batch.layer = canvas->SortingLayerIndex();
            batch.order = canvas->sortingOrder;
            state.batch = static_cast<int>(batches.Size()) - 1;
        }
    }
    // Without a canvas above, graphics are not drawn and masks are not gathered, but groups have
    // already been counted and will apply to a canvas further down.
    if (state.batch >= 0) {
        // A mask clips what lies below it, not its own graphic.
        if (parts.hasGraphics) {
            for (const auto& component : object.Components()) {
                if (component->IsDestroyed() || !component->Is(ComponentKind::Graphic))
                    continue;
                auto* graphic = static_cast<Graphic*>(component.get());
                if (graphic->Enabled())
                    batches[static_cast<size_t>(state.batch)].graphics.push_back(
                        { graphic, state.alpha, state.blocks, state.clip });
            }
        }
        if (const RectMask2D* mask = parts.mask; mask && mask->Enabled()) {
            Rect area = mask->ScreenRect();
            state.clip = state.clip ? Intersect(*state.clip, area) : area;
        }
    }
    for (const Transform* child : object.transform().Children())
        Walk(child->gameObject(), state, batches);
}

} // namespace

std::vector<CanvasBatch> CanvasCollector::Collect(const World& world)
{
    std::vector<CanvasBatch> batches;
    Collect(world, batches);
    return batches;
}

void CanvasCollector::Collect(const World& world, std::vector<CanvasBatch>& storage)
{
    BatchList batches(storage);
    for (const auto& object : world.Objects()) {
        // Children are reached through their parents, so starting from them too would collect them
        // twice.
        if (!object->transform().Parent() && !object->IsDestroyed())
            Walk(*object, {}, batches);
    }
    // Must come before the sort, or leftovers from an earlier call would be sorted in among the
    // new batches.
    batches.Finish();
    auto before = [](const CanvasBatch& a, const CanvasBatch& b) {
        if (a.overlay != b.overlay)
            return !a.overlay;
        if (a.layer != b.layer)
            return a.layer < b.layer;
        return a.order < b.order;
    };
    // Equal neighbours count as sorted, so batches that tie stay in hierarchy order.
    if (std::is_sorted(storage.begin(), storage.end(), before))
        return;
    // The order is found on indices, the position breaking ties as a stable sort would, and the
    // batches then moved once each into place: sorting the batches themselves moves their lists of
    // graphics through a buffer made each frame.
    thread_local std::vector<uint32_t> order;
    order.resize(storage.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        if (before(storage[a], storage[b]))
            return true;
        if (before(storage[b], storage[a]))
            return false;
        return a < b;
    });
    // order[k] is the batch that belongs at k; each cycle of that permutation is walked once.
    for (size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        // With order {2, 0, 1}, batch 0 is held, 2 moves to slot 0, 1 moves to slot 2, and the
        // held one goes into slot 1.
        CanvasBatch held = std::move(storage[start]);
        size_t at = start;
        while (order[at] != start) {
            size_t from = order[at];
            storage[at] = std::move(storage[from]);
            // Marks the slot as settled, so the outer loop skips it later.
            order[at] = static_cast<uint32_t>(at);
            at = from;
        }
        storage[at] = std::move(held);
        order[at] = static_cast<uint32_t>(at);
    }
}

} // namespace engine

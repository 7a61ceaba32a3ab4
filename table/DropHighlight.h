#pragma once

#include "engine/core/Component.h"
#include "table/CardPile.h"

#include <optional>

namespace engine {
class Image;
class Transform;
} // namespace engine

class Card;
class CardController;

// The glow over the pile a dragged card or run would be dropped on if released now. It asks the
// dragged card, which asks the rules, so it lights exactly the drops the release would carry out.
class DropHighlight : public engine::Component {
public:
    // The table whose drags it lights, handed in by the scene builder.
    CardController* table = nullptr;

    // The pile lit now, if any.
    [[nodiscard]] std::optional<PileRef> Lit() const { return lit; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    [[nodiscard]] Card* DraggedCard() const;
    // The top card of the pile, or its slot when it is empty.
    [[nodiscard]] engine::Transform* TopOf(PileRef pile) const;
    engine::Image* image = nullptr;
    std::optional<PileRef> lit;
};

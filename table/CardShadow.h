#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
} // namespace engine

class Card;

// The soft shadow a card casts while it is lifted: picked up, carried or flying back. It lies on the
// moving-card layer below every moving card, so a carried run shows one shadow under all of it.
class CardShadow : public engine::Component {
public:
    // The card whose shadow this is; the parent's card when not set.
    Card* card = nullptr;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Image* image = nullptr;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The empty place of a pile: where its first card goes, and whether a drop there is refused.
class CardSlot : public engine::Component {
public:
    int col = 0;
    bool isLock = false;
    engine::Vec3 temp_Pos;

protected:
    void Awake() override;
    [[nodiscard]] virtual bool LockedAtStart() const = 0;
};

// The slot of a column: locked while the column holds cards, so only an empty column takes a king.
class Horizontal : public CardSlot {
public:
    Horizontal() { isLock = true; }

protected:
    [[nodiscard]] bool LockedAtStart() const override { return true; }
};

// The slot of a foundation: unlocked while the foundation is empty, so an ace may be dropped there.
class Target : public CardSlot {
protected:
    [[nodiscard]] bool LockedAtStart() const override { return false; }
};

#pragma once

#include <memory>

// What the deal asks of the shop's card-back and theme set-up. The shop implements it; the table
// only knows this face of it, so the table does not depend on the shop.
class TableLook {
public:
    virtual ~TableLook() = default;
    virtual void SetUpDesk() = 0;
    virtual void SetUpCards() = 0;

    // The scene's set-up, read through its life flag so a torn-down scene leaves none behind.
    static void Register(TableLook* look, std::shared_ptr<const bool> alive)
    {
        current = look;
        currentAlive = std::move(alive);
    }
    [[nodiscard]] static TableLook* Current() { return currentAlive && *currentAlive ? current : nullptr; }

private:
    static inline TableLook* current = nullptr;
    static inline std::shared_ptr<const bool> currentAlive;
};

#pragma once

#include "engine/core/Component.h"

// Counts the games of the table into the player's statistics. It watches what the table shows
// rather than being called by it: a game begins with its first counted move, is won when the clock
// stops for the win, and is lost when the deal is restarted (the move counter or the clock goes
// back to zero) or replaced while unfinished. A new deal reloads the scene, so the loss of the
// replaced game, like that of a game cut short by quitting or a kill, is counted when the next
// keeper starts and finds it still open.
class StatisticsKeeper : public engine::Component {
public:
    // Whether the table's current game has been counted as played and has no result yet.
    [[nodiscard]] bool GameOpen() const { return gameOpen; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool gameOpen = false;
    // The game was won; it stays finished until the deal is restarted.
    bool finished = false;
    int lastMoves = 0;
    float lastClock = 0;
    int lastSeconds = 0;
    int savedSeconds = -1;
};

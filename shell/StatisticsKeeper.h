#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Counts the games of the table into the player's statistics. It watches what the table shows
// rather than being called by it: a game begins with its first counted move, is won when the clock
// stops for the win, and is lost when the deal is restarted (the move counter or the clock goes
// back to zero) or replaced while unfinished. A new deal reloads the scene, so the loss of the
// replaced game, like that of a game cut short by quitting or a kill, is counted when the next
// keeper starts and finds it still open.
//
// A game's moves are its card moves, the figure the victory panel shows: the table's own counter
// also counts draws from the stock, undos and the automatic finish's whole deck.
class StatisticsKeeper : public engine::Component {
public:
    static inline engine::Ref<StatisticsKeeper> instance;

    // Whether the table's current game has been counted as played and has no result yet.
    [[nodiscard]] bool GameOpen() const { return gameOpen; }
    // The card moves of the table's current game, or of the game just won.
    [[nodiscard]] int CardMoves() const;
    // The game was won by the automatic finish while cards were still face down or in the stock.
    [[nodiscard]] bool FinishedAutomatically() const { return automaticFinish; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool gameOpen = false;
    // The game was won; it stays finished until the deal is restarted.
    bool finished = false;
    int lastMoves = 0;
    float lastClock = 0;
    int lastSeconds = 0;
    int savedSeconds = -1;
    int savedMoves = -1;
    // The economy's card moves before the current game's first move, and at the last frame.
    int cardMovesBefore = 0;
    int lastCardMoves = 0;
    // Whether the table held a face-down card or a stock at the last frame before the finish ran.
    bool lastHadHiddenCards = false;
    bool finishSeen = false;
    bool automaticFinish = false;
};

#pragma once

#include "engine/core/Component.h"

#include <vector>

class Card;
class CardController;

using CardList = std::vector<Card*>;

// The automatic finish and the win: the finish button and its questions, the cascade of every card to
// its foundation, the check after each release, the win's scoring, the celebration and the victory panel.
// From the start of a finish or a win to the next deal or restart the piles belong to it.
class FinishAndWin : public engine::Component {
public:
    // The table it finishes, handed in by the scene builder.
    CardController* table = nullptr;

    void OnAutoCompleteBtn();
    void ShowOnAutoCompleteBtn();
    void Ans_yes();
    void Ans_no();
    void moveCardAutoComplete();
    static void BubbleSort(CardList& a);
    void TurnWin();
    void CheckWin();
    void win();
    void flycard();
    // Ends every sequence of the game a restart replaces.
    void Stop();

    [[nodiscard]] bool IsFinishing() const { return finishRoutine.IsRunning(); }
    [[nodiscard]] bool IsEndingGame() const { return IsFinishing() || winSequence.IsRunning() || hasWon; }

private:
    engine::Routine moveCardAutoCompleteRoutine();
    engine::Routine TurnWinRoutine();
    engine::Routine winRoutine();

    engine::RoutineHandle finishRoutine;
    engine::RoutineHandle winSequence;
    bool hasWon = false;
};

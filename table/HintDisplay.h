#pragma once

#include "engine/core/Component.h"
#include "table/CardPile.h"

#include <vector>

class Card;
class CardController;

using CardList = std::vector<Card*>;

// The hint button's display: after a charge or an earned video, it shows each prepared tap move in turn,
// runs first, by flying the cards to their destination and back; with none to show it draws or undoes.
class HintDisplay : public engine::Component {
public:
    // The table whose prepared moves it shows, handed in by the scene builder.
    CardController* table = nullptr;

    void PointHint();
    void ShowPointHint();
    void PointHintMini();
    void MoveHint(Card* o, PileRef to);
    void MoveGroupCardHint(Card* o, PileRef to);
    void moveGroupCard(CardList& _list, Card* o, PileRef to);
    void moveGroupCardBack(CardList& _list, Card* o);
    void ShowAdsHint_Ans_Yes();
    void ShowAdsHint_Ans_No();
    void StopHint();
    [[nodiscard]] bool IsShowingHint() const { return hintRoutine.IsRunning(); }

private:
    engine::Routine ShowPointHintRoutine();
    engine::Routine PointHintMiniRoutine();
    engine::Routine MoveHintRoutine(Card* o, PileRef to);
    engine::Routine MoveGroupCardHintRoutine(Card* o, PileRef to);

    engine::RoutineHandle hintRoutine;
};

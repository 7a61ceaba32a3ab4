/*
 * Passes the controller's hint requests on to display, which carries them out. The forwards call
 * it unchecked and so need it set, except StopHint and IsShowingHint, which also work without one.
 */
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "table/CardController.h"
#include "table/HintDisplay.h"

void CardController::PointHint()
{
    display->PointHint();
}

void CardController::ShowPointHint()
{
    display->ShowPointHint();
}

void CardController::PointHintMini()
{
    display->PointHintMini();
}

void CardController::MoveHint(Card* o, PileRef to)
{
    display->MoveHint(o, to);
}

void CardController::MoveGroupCardHint(Card* o, PileRef to)
{
    display->MoveGroupCardHint(o, to);
}

void CardController::moveGroupCard(CardList& _list, Card* o, PileRef to)
{
    display->moveGroupCard(_list, o, to);
}

void CardController::moveGroupCardBack(CardList& _list, Card* o)
{
    display->moveGroupCardBack(_list, o);
}

void CardController::StopHint()
{
    // The automatic finish calls this before it starts, so a table without a display must get
    // through here.
    if (display)
        display->StopHint();
}

bool CardController::IsShowingHint() const
{
    // Without a display the answer is false.
    return display && display->IsShowingHint();
}

void CardController::ShowAdsHint_Ans_Yes()
{
    display->ShowAdsHint_Ans_Yes();
}

void CardController::ShowAdsHint_Ans_No()
{
    display->ShowAdsHint_Ans_No();
}

/*
 * Searches the current model for moves and stores them in hints.
 */
#include "table/CardController.h"

void CardController::HintFunction()
{
    HintFinder::Find(model, hints);
}

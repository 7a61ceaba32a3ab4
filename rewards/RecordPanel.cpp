/*
 * Hides the history on either button; close also asks for the cash-out panel to close.
 */
#include "rewards/RecordPanel.h"

#include "engine/core/GameObject.h"

void RecordPanel::OnBackBtn()
{
    gameObject().SetActive(false);
}

void RecordPanel::OnCloseBtn()
{
    gameObject().SetActive(false);
    if (closeCashOutPanel)
        closeCashOutPanel();
}

/*
 * Waits for the table, then for the delay, and calls the opener; an unset table check skips the
 * first wait.
 */
#include "rewards/BalluteButtonPanelLauncher.h"

void BalluteButtonPanelLauncher::Start()
{
    StartCoroutine(LetOut());
}

engine::Routine BalluteButtonPanelLauncher::LetOut()
{
    if (isTableShown)
        co_await engine::WaitUntil(isTableShown);
    co_await engine::WaitForSeconds(kDelaySeconds);
    if (openBalluteButtonPanel)
        openBalluteButtonPanel();
}

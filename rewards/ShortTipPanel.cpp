/*
 * Shows a short message and hides it again through a coroutine.
 */
#include "rewards/ShortTipPanel.h"

#include "engine/core/GameObject.h"

using namespace engine;

void ShortTipPanel::Awake()
{
    if (tipPanel)
        tipPanel->SetActive(false);
}

void ShortTipPanel::OnDisable()
{
    if (tipPanel)
        tipPanel->SetActive(false);
}

void ShortTipPanel::ShowTip()
{
    if (!tipPanel)
        return;
    // Cancels the pending hide, or an earlier press's timer would cut this message short.
    StopAllCoroutines();
    tipPanel->SetActive(true);
    StartCoroutine(HideTip());
}

Routine ShortTipPanel::HideTip()
{
    co_await WaitForSeconds(kTipSeconds);
    if (tipPanel)
        tipPanel->SetActive(false);
}

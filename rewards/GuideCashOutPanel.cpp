/*
 * Shows two bubbles in turn, moving each to its mark when it has one. The active bubble is the
 * record of the current step, and a press on the second destroys the guide's object.
 */
#include "rewards/GuideCashOutPanel.h"

#include "engine/core/GameObject.h"

using namespace engine;

namespace {

void ShowAt(GameObject* bubble, const Transform* mark)
{
    if (!bubble)
        return;
    if (mark)
        bubble->transform().SetPosition(mark->Position());
    bubble->SetActive(true);
}

} // namespace

// Both must be hidden before OnEnable shows the first.
void GuideCashOutPanel::Awake()
{
    for (GameObject* bubble : { guide1, guide2 }) {
        if (bubble)
            bubble->SetActive(false);
    }
}

void GuideCashOutPanel::OnEnable()
{
    ShowAt(guide1, gt1);
}

void GuideCashOutPanel::OnNextBtn()
{
    if (guide1 && guide1->ActiveSelf()) {
        guide1->SetActive(false);
        ShowAt(guide2, gt2);
    } else if (guide2 && guide2->ActiveSelf()) {
        GameObject::Destroy(&gameObject());
    }
}

/*
 * Closing only deactivates the panel's object, so it can be shown again.
 */
#include "shell/PrivacyFullPanel.h"

#include "engine/core/GameObject.h"

void PrivacyFullPanel::OnCloseBtn()
{
    gameObject().SetActive(false);
}

/*
 * The play button destroys the notice, then has UIManager open the guide.
 */
#include "shell/PrivacyPanel.h"

#include "engine/core/GameObject.h"
#include "shell/UIManager.h"

void PrivacyPanel::OnPlayBtn()
{
    engine::GameObject::Destroy(&gameObject());
    if (UIManager::Instance)
        UIManager::Instance->OpenGuide();
}

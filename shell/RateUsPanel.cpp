/*
 * Each of the dialog's three buttons destroys it; five stars then also opens the store page.
 */
#include "shell/RateUsPanel.h"

#include "data/GameSettings.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "shell/SettingPanel.h"

using namespace engine;

std::string RateUsPanel::StorePageUrl()
{
    std::string id;
    if (auto* application = Engine::Current().GetSystem<Application>())
        id = application->Identifier();
    std::string host = GameSettings::StorePageHost();
    // Trailing slashes are dropped, so a host that ends in one or more still joins the path with a
    // single slash.
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host + "/store/apps/details?id=" + SettingPanel::MyEscapeURL(id);
}

void RateUsPanel::OnCloseBtn()
{
    GameObject::Destroy(&gameObject());
}

void RateUsPanel::On4StatsBtn()
{
    GameObject::Destroy(&gameObject());
}

void RateUsPanel::On5StatsBtn()
{
    GameObject::Destroy(&gameObject());
    // Both calls are static, so neither needs the dialog just destroyed.
    SettingPanel::OpenLink(StorePageUrl(), std::string(kStoreFailedTip));
}

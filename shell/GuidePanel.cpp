#include "shell/GuidePanel.h"

#include "effects/PopFlyReward.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

using namespace engine;

void GuidePanel::Start()
{
    UpdatePage();
}

void GuidePanel::UpdatePage()
{
    int last = static_cast<int>(toggleList.size()) - 1;
    if (index == 0) {
        if (leftBtn)
            leftBtn->SetActive(false);
    } else if (index == last) {
        if (rightBtn)
            rightBtn->SetActive(false);
    } else {
        if (rightBtn)
            rightBtn->SetActive(true);
        if (leftBtn)
            leftBtn->SetActive(true);
    }
    for (int i = 0; i < static_cast<int>(imageList.size()); ++i) {
        if (!imageList[i])
            continue;
        bool current = i == index;
        imageList[i]->gameObject().SetActive(current);
        if (current && i < static_cast<int>(toggleList.size()) && toggleList[i])
            toggleList[i]->SetIsOn(true);
    }
}

void GuidePanel::f_OnLeftBtn()
{
    // The buttons hide at the ends, so a press past them only comes from a stray call.
    index = std::max(index - 1, 0);
    UpdatePage();
}

void GuidePanel::f_OnRightBtn()
{
    index = std::min(index + 1, std::max(static_cast<int>(imageList.size()) - 1, 0));
    UpdatePage();
}

void GuidePanel::f_OnCloseBtn()
{
    GameObject::Destroy(&gameObject());
    // The fly credits the gift when its icons land, and the menu bar shows it then.
    if (FlyIconHook)
        FlyIconHook(kGiftCash, TYPE::Cash, Vec3 {});
    else
        PopFlyReward::FlyIconOrCredit(kGiftCash, TYPE::Cash, Vec3 {});
}

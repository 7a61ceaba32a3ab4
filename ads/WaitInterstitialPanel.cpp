#include "ads/WaitInterstitialPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

using namespace engine;

void WaitInterstitialPanel::Start()
{
    // A countdown asked for before the panel's first frame (the panel was hidden at start-up and is
    // only now shown) must not be hidden again, or its interstitial would never come.
    if (!isRun)
        gameObject().SetActive(false);
}

void WaitInterstitialPanel::UpdateCountdown(std::function<void()> cb)
{
    gameObject().SetActive(true);
    isRun = true;
    if (text)
        text->SetText("3");
    if (image)
        image->fillAmount = 1;
    callback = std::move(cb);
}

void WaitInterstitialPanel::Update()
{
    if (!isRun || !image)
        return;
    image->fillAmount = std::clamp(image->fillAmount - kDrainPerSecond * Time::DeltaTime(), 0.0f, 1.0f);
    if (image->fillAmount <= 0) {
        isRun = false;
        gameObject().SetActive(false);
        auto action = std::move(callback);
        callback = nullptr;
        if (action)
            action();
    } else if (image->fillAmount <= 0.3f) {
        if (text)
            text->SetText("1");
    } else if (image->fillAmount <= 0.6f) {
        if (text)
            text->SetText("2");
    }
}

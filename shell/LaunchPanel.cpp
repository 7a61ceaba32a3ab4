/*
 * Runs a loading bar driven by frames and a clock, not by real work. Start resets the widgets,
 * asks for the advertising identifier and starts WaitLoad, which advances the bar each frame; once
 * the slider reaches 1 it sets loadEnd, destroys the panel and has UIManager go to the game panel.
 * The identifier arrives through its own callback, and the bar does not wait for it.
 */
#include "shell/LaunchPanel.h"

#include "data/DataManager.h"
#include "data/SaveManager.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/UIManager.h"

#include <algorithm>

using namespace engine;

void LaunchPanel::Start()
{
    if (slider_loading)
        slider_loading->SetValue(0);
    if (auto* application = Engine::Current().GetSystem<Application>()) {
        // The answer may come after the panel is gone, so the callback holds a Ref and tests it
        // before touching the panel.
        Ref<LaunchPanel> self(this);
        application->RequestAdvertisingIdentifierAsync(
            [self](const std::string& id, bool trackingEnabled, const std::string& error) {
                if (self)
                    self->SetAdId(id, trackingEnabled, error);
            });
    }
    if (text_Des) {
        text_Des->SetText(
            "Google is not a sponsor nor is involved in any way  with these contests or sweepstakes.");
        if (!SaveManager::Get_Save_PackB())
            text_Des->SetText("");
    }
    if (text_loading)
        text_loading->SetText(LoadingText(0));
    StartCoroutine(WaitLoad());
}

void LaunchPanel::SetAdId(const std::string& advertisingId, bool trackingEnabled, const std::string& errorMsg)
{
    Log::Info("结果：{} error:{}", trackingEnabled ? "True" : "False", errorMsg);
    ifa = advertisingId;
}

Routine LaunchPanel::WaitLoad()
{
    int progress = 0;
    int speed = 1;
    float maxWaitTime = 5.0f;
    co_await NextFrame();
    while (true) {
        if (slider_loading && slider_loading->Value() >= 1) {
            DataManager::Instance().loadEnd = true;
            GameObject::Destroy(&gameObject());
            if (UIManager::Instance)
                UIManager::Instance->GoToGamePanel();
            co_return;
        }
        // Progress counts thousandths. At 60 frames a second, speed 1 reaches about 300 in 5 s,
        // then speed 50 fills the rest in 14 frames; the clamp stops it at 1000.
        progress = std::clamp(progress + speed, 0, 1000);
        if (slider_loading)
            slider_loading->SetValue(static_cast<float>(progress) * 0.001f);
        if (text_loading)
            text_loading->SetText(LoadingText(progress));
        if (SaveManager::Get_Save_PackB())
            speed = 10;
        // The frame's real length, whatever the time scale.
        float scale = Time::TimeScale();
        // Dividing by the scale undoes it; a scale of 0 would divide by zero, so the unscaled time
        // serves then.
        maxWaitTime -= scale > 0 ? Time::DeltaTime() / scale : Time::UnscaledDeltaTime();
        if (maxWaitTime <= 0)
            speed = 50;
        co_await NextFrame();
    }
}

std::string LaunchPanel::LoadingText(int progress)
{
    return "Loading..." + std::to_string(progress / 10) + "%";
}

#pragma once

#include "RewardsFixture.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

// A reward run with a small prize table: "dyson" is drawn every time (its region covers every draw
// but the last unit, which the piece draw never reaches), "lv" never.
class PrizeFixture : public RewardsFixture {
protected:
    PrizeFixture()
    {
        auto& pieces = TableManager::Instance().piecesList;
        pieces = { { .type = "dyson", .weight = 10, .num = 1, .first = 3, .max = 10 },
            { .type = "lv", .weight = 1, .num = 1, .first = -1, .max = 20 } };
        TableManager::Instance().ResetWeight();
    }

    static engine::GameObject* Child(engine::GameObject& parent, std::string name)
    {
        engine::GameObject* child = engine::GameObject::Create(std::move(name), &parent.transform());
        engine::RectTransform::Of(*child);
        return child;
    }
    static engine::Button* MakeButton(engine::GameObject& parent, std::string name)
    {
        return Child(parent, std::move(name))->AddComponent<engine::Button>();
    }
    static engine::Text* MakeText(engine::GameObject& parent, std::string name)
    {
        return Child(parent, std::move(name))->AddComponent<engine::Text>();
    }

    // Steps frame by frame until the condition holds; the seconds it took, or -1 after the limit.
    double SecondsUntil(const std::function<bool()>& condition, double limit = 30)
    {
        double start = engine::Time::GameTime();
        while (engine::Time::GameTime() - start < limit) {
            if (condition())
                return engine::Time::GameTime() - start;
            engine.Step();
        }
        return -1;
    }

    // A video the test settles by hand.
    std::function<void(std::function<void(bool)>)> HeldVideo()
    {
        return [this](std::function<void(bool)> onDone) {
            asked.push_back("ShowRewardedAd");
            heldVideo = std::move(onDone);
        };
    }

    std::function<void(bool)> heldVideo;
};

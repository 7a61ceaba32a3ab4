#pragma once

#include "data/StepReport.h"
#include "engine/core/Component.h"
#include "rewards/RewardCalls.h"

#include <functional>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The panel a won game ends on: the game's score, card moves and seconds with a mark beside each new
// best, and the button that opens the lucky wheel. Every showing closes the game in the economy once.
class VictoryPanel : public engine::Component {
public:
    engine::Text* scoreText = nullptr;
    engine::Text* moveText = nullptr;
    engine::Text* timeText = nullptr;
    engine::GameObject* scoreImg = nullptr;
    engine::GameObject* moveImg = nullptr;
    engine::GameObject* timeImg = nullptr;

    RewardCalls calls;
    // Opens the statistics over this panel, which stays open beneath; set by the scene.
    std::function<void()> openStatistics;

    void OnGetButton();
    void OnStatisticsBtn();

    // The new-best flags of the latest showing.
    [[nodiscard]] const StepReport& Flags() const { return flags; }

protected:
    void OnEnable() override;

private:
    StepReport flags;
};

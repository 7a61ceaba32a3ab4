#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class AudioSource;
class Transform;
} // namespace engine

namespace NetAndNoti {

// The notice banner: it slides down from the top edge with a sound and back up three seconds
// later. One helper serves the whole run; it survives the reload of the game scene, and copies
// made by later loads remove themselves.
class NoticeHelper : public engine::Component {
public:
    static constexpr double kMoveSeconds = 1;
    static constexpr double kShownSeconds = 3;

    static inline engine::Ref<NoticeHelper> Helper;

    engine::Transform* notice = nullptr;
    engine::AudioSource* audioEffect = nullptr;
    // Progress of a slide (0 to 1) to the share of the distance covered; ease-in-out by default.
    std::function<float(float)> moveCurve;

    void ShowNotice();
    void HideNotice();

    [[nodiscard]] float StartPosY() const { return startPosY; }
    [[nodiscard]] float NoticeHeight() const { return noticeHeight; }
    [[nodiscard]] int RunningMoves() const { return runningMoves; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Move(float destinationY, double duration);
    engine::Routine HideLater();
    void Measure();

    float startPosY = 0;
    float noticeHeight = 0;
    bool measured = false;
    int runningMoves = 0;
};

} // namespace NetAndNoti

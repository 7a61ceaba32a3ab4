#pragma once

#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

// A timeline of tweens, intervals and callbacks played as one tween. Tweens put into a sequence
// belong to it: the sequence advances them, and a tween already running cannot be added.
// A sequence is built before it starts (the frame after it is created); later changes are refused.
class Sequence : public Tween {
public:
    Sequence() = default;
    // A new, empty sequence registered with the current engine's tween runner.
    [[nodiscard]] static Sequence Create();

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the same time as the last appended tween.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything already in the timeline later by that much.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    Sequence& SetEase(Ease ease);
    Sequence& SetDelay(float seconds);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& OnComplete(std::function<void()> callback);
    Sequence& OnUpdate(std::function<void()> callback);
    Sequence& OnStepComplete(std::function<void()> callback);
    Sequence& SetUpdate(bool unscaledTime);
    Sequence& SetTarget(const Object* target);

private:
    explicit Sequence(std::shared_ptr<TweenCore> core)
        : Tween(std::move(core))
    {
    }
};

} // namespace engine

#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>

namespace engine {

class Object;

// A shared handle to a running tween. Copies refer to the same tween; an empty handle ignores
// every call. The setters return the handle so that a tween reads as one sentence:
//   Tweens::Move(card, slot, 0.3f).SetEase(Ease::OutQuad).OnComplete([this] { Settle(); });
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core)
        : core(std::move(core))
    {
    }

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops -1 repeats for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    // Called at the end of every loop, the last one included.
    Tween& OnStepComplete(std::function<void()> callback);
    // The end value is read as an offset from the start value.
    Tween& SetRelative(bool value = true);
    // An unscaled tween runs on real time and ignores the time scale.
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetTarget(const Object* target);

    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();

    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsComplete() const;
    // Seconds of one loop, or of every loop and the delay.
    [[nodiscard]] float Duration(bool includeLoops = true) const;
    [[nodiscard]] float Elapsed() const;

    [[nodiscard]] const std::shared_ptr<TweenCore>& Core() const { return core; }
    explicit operator bool() const { return core != nullptr; }

protected:
    std::shared_ptr<TweenCore> core;
};

} // namespace engine

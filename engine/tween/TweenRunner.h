#pragma once

#include "engine/core/Engine.h"

#include <memory>
#include <vector>

namespace engine {

class Object;
class TweenCore;

// Owns the running tweens and advances each once per frame, in the tween phase. Tweens added while
// the runner is advancing (from a callback) start on the next frame.
class TweenRunner : public EngineSystem {
public:
    // The current engine's runner, installed on first use.
    [[nodiscard]] static TweenRunner& Get();

    void Tick(FramePhase phase) override;
    // One frame's worth of progress: scaled tweens by scaledDelta, unscaled ones by unscaledDelta.
    void Advance(float scaledDelta, float unscaledDelta);

    void Add(std::shared_ptr<TweenCore> tween);
    // Kills the tweens whose target is that object; returns how many.
    int Kill(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    [[nodiscard]] bool IsTweening(const Object* target) const;
    [[nodiscard]] size_t ActiveCount() const;
    // A tween that is not paused moves on every frame, unless it loops for ever on a hidden object.
    [[nodiscard]] bool HasWorkNextFrame() const override;

private:
    template <class Visit> int ForEachLive(Visit visit);

    std::vector<std::shared_ptr<TweenCore>> running;
    std::vector<std::shared_ptr<TweenCore>> incoming;
    bool advancing = false;
};

} // namespace engine

#pragma once

namespace engine {

// Something that finishes over later frames: a scene load, a web request, an id lookup.
// A routine can co_await a std::shared_ptr to one.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    [[nodiscard]] virtual bool IsDone() const { return done; }
    [[nodiscard]] virtual float Progress() const { return done ? 1.0f : progress; }

    void Complete() { done = true; }
    void SetProgress(float value) { progress = value; }

private:
    bool done = false;
    float progress = 0;
};

} // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An animation player with named states. A state's clip is a factory that builds a tween sequence
// on the animator's object; Play stops the current clip and builds the new one from its start.
// At the end of every pass of a clip the animation event is raised with the state's name, which
// the game's relay components listen to. The player stops while disabled; when it is enabled again
// it plays the state asked for meanwhile, or else the default state.
class Animator : public Component {
public:
    using Clip = std::function<Sequence(GameObject& object)>;
    using EventListener = std::function<void(const std::string& state)>;

    void AddState(std::string name, Clip clip);
    // Played whenever the animator is enabled on an active object.
    void SetDefaultState(std::string name);
    void Play(const std::string& state);
    void Stop();

    [[nodiscard]] const std::string& CurrentState() const { return currentState; }
    [[nodiscard]] bool HasState(std::string_view name) const;
    [[nodiscard]] bool IsPlaying() const { return clip.IsPlaying(); }

    void OnAnimationEvent(EventListener listener);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartClip();
    void RaiseEvent(const std::string& state);

    std::map<std::string, Clip, std::less<>> states;
    std::string defaultState;
    std::string currentState;
    bool waitingForEnable = false;
    Sequence clip;
    std::vector<EventListener> listeners;
};

} // namespace engine

#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {

class AudioClip;

// A sound channel on a scene object: one clip, played once or in a loop, with its own volume and
// mute. Disabling or destroying the object stops it.
class AudioSource : public Component {
public:
    void SetClip(std::shared_ptr<AudioClip> value);
    [[nodiscard]] const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    // Takes effect at once, also on a sound already playing.
    void SetLoop(bool value);
    [[nodiscard]] bool Loop() const { return loop; }
    // A muted source keeps playing, unheard, so unmuting it is heard at once.
    void SetMute(bool value);
    [[nodiscard]] bool Mute() const { return mute; }
    void SetVolume(float value);
    [[nodiscard]] float Volume() const { return volume; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }
    [[nodiscard]] bool PlayOnAwake() const { return playOnAwake; }

    // Starts the clip from its beginning, restarting it if it was playing.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // False once a one-shot has run its length, when stopped, paused or without a clip.
    [[nodiscard]] bool IsPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    [[nodiscard]] float EffectiveVolume() const { return mute ? 0.0f : volume; }

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    float volume = 1;
    bool playOnAwake = false;
    int voice = 0;
};

} // namespace engine

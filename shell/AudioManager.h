#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shell/MG_PlayAudioType.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
} // namespace engine

// The game's audio service: a looping music channel and a growing pool of one-shot channels on one
// root object, muted from the stored music and sound switches. It lives as long as its root.
class AudioManager : public engine::Component {
public:
    static inline engine::Ref<AudioManager> Instance;
    // The fixed clip paths; a kind outside it is refused with an error.
    static const std::map<int, std::string>& dic_type_Path();

    std::map<int, std::shared_ptr<engine::AudioClip>> dic_type_ac;
    std::vector<engine::AudioSource*> as_all;
    engine::AudioSource* as_bgm = nullptr;
    engine::GameObject* go_root = nullptr;

    void Init(engine::GameObject& asRoot);
    engine::AudioSource* PlayOneShot(MG_PlayAudioType audioType);
    engine::AudioSource* PlayLoop(MG_PlayAudioType audioType);
    // true mutes, false unmutes.
    void SetMusicState(bool oldState);
    void SetSoundState(bool oldState);
    void PauseBgm(bool pause);
};

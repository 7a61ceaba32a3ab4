/*
 * Plays the music and the sound effects through AudioSource components on one root object. Init
 * must run first: it publishes the instance, stores the root and starts the music. Effects go
 * through PlayOneShot, which loads a clip on first use, keeps it in dic_type_ac and plays it on an
 * idle channel from as_all, adding a channel when all are busy. The music has its own channel
 * outside that pool, so the two switches act separately.
 */
#include "shell/AudioManager.h"

#include "data/SaveManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Readable name for the error log; a value without a case falls through to its number.
std::string KindName(MG_PlayAudioType type)
{
    switch (type) {
    case MG_PlayAudioType::BGM:
        return "BGM";
    case MG_PlayAudioType::Button:
        return "Button";
    case MG_PlayAudioType::SpinDice:
        return "SpinDice";
    case MG_PlayAudioType::SpinSlots:
        return "SpinSlots";
    case MG_PlayAudioType::Fly:
        return "Fly";
    case MG_PlayAudioType::CaiDai:
        return "CaiDai";
    }
    return std::to_string(static_cast<int>(type));
}

} // namespace

// Built on the first call and shared afterwards, so the returned reference stays valid.
const std::map<int, std::string>& AudioManager::dic_type_Path()
{
    static const std::map<int, std::string> paths {
        { static_cast<int>(MG_PlayAudioType::BGM), "MG_AudioClips/MG_AC_BGM" },
        { static_cast<int>(MG_PlayAudioType::Button), "MG_AudioClips/MG_AC_Button" },
        { static_cast<int>(MG_PlayAudioType::SpinDice), "MG_AudioClips/MG_AC_SpinDice" },
        { static_cast<int>(MG_PlayAudioType::SpinSlots), "MG_AudioClips/MG_AC_SpinSlots" },
        { static_cast<int>(MG_PlayAudioType::Fly), "MG_AudioClips/MG_AC_Fly" },
        { static_cast<int>(MG_PlayAudioType::CaiDai), "MG_AudioClips/MG_AC_CAIDAI" },
    };
    return paths;
}

void AudioManager::Init(GameObject& asRoot)
{
    Instance = this;
    go_root = &asRoot;
    as_bgm = asRoot.AddComponent<AudioSource>();
    int bgm = static_cast<int>(MG_PlayAudioType::BGM);
    auto clip = Audio::Get().LoadClip(dic_type_Path().at(bgm));
    // Cached like any other clip, so PlayOneShot with BGM would not load it again.
    dic_type_ac[bgm] = clip;
    as_bgm->SetClip(clip);
    as_bgm->SetLoop(true);
    as_bgm->SetPlayOnAwake(false);
    // Music that is switched off still plays, but muted, so SetMusicState can bring it back
    // without a restart.
    as_bgm->SetMute(!SaveManager::MusicOn());
    as_bgm->Play();
}

AudioSource* AudioManager::PlayOneShot(MG_PlayAudioType audioType)
{
    int kind = static_cast<int>(audioType);
    if (!dic_type_ac.contains(kind)) {
        auto path = dic_type_Path().find(kind);
        if (path == dic_type_Path().end()) {
            Log::Error(
                "Play MG_ShotAudio Error : audioPathDic not has this audio. type : {}", KindName(audioType));
            return nullptr;
        }
        if (path->second.empty()) {
            Log::Error("Play MG_ShotAudio Error : audioPathDic has key , but content is null.");
            return nullptr;
        }
        // A clip that is not found stays recorded as missing, so it is not looked for again.
        dic_type_ac[kind] = Audio::Get().LoadClip(path->second);
    }
    const auto& clip = dic_type_ac[kind];
    if (!clip) {
        Log::Error("Play MG_ShotAudio Error : loadedDic has key , but content is null.");
        return nullptr;
    }
    if (!go_root)
        return nullptr;
    AudioSource* source = nullptr;
    // Reuses the first channel that has finished. Three overlapping sounds need three channels; a
    // fourth, started after one ends, adds none.
    for (AudioSource* candidate : as_all) {
        if (!candidate->IsPlaying()) {
            source = candidate;
            break;
        }
    }
    if (!source) {
        source = go_root->AddComponent<AudioSource>();
        as_all.push_back(source);
    }
    source->SetClip(clip);
    // Needed on reuse, since PlayLoop may have left this channel looping.
    source->SetLoop(false);
    source->SetPlayOnAwake(false);
    source->SetMute(!SaveManager::SoundOn());
    source->Play();
    return source;
}

// Takes a pool channel, which stays occupied while the loop plays; the caller needs the returned
// pointer to stop it. Null means nothing was started.
AudioSource* AudioManager::PlayLoop(MG_PlayAudioType audioType)
{
    AudioSource* source = PlayOneShot(audioType);
    if (source)
        source->SetLoop(true);
    return source;
}

void AudioManager::SetMusicState(bool oldState)
{
    if (as_bgm)
        as_bgm->SetMute(oldState);
}

// Reaches idle channels too, but PlayOneShot sets the mute again from SaveManager, so the stored
// switch must change as well.
void AudioManager::SetSoundState(bool oldState)
{
    for (AudioSource* source : as_all)
        source->SetMute(oldState);
}

// Pausing leaves the mute untouched, and before Init it does nothing.
void AudioManager::PauseBgm(bool pause)
{
    if (!as_bgm)
        return;
    if (pause)
        as_bgm->Pause();
    else
        as_bgm->UnPause();
}

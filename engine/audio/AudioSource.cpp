/*
 * Drives one device voice from a component's settings. Play stores the voice number the device
 * returns, and the loop, mute and volume setters, Pause and Stop act on that voice while the
 * number is non-zero; otherwise the settings just wait for the next Play. Enabling can start the
 * clip, and disabling or destroying stops it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

void AudioSource::SetClip(std::shared_ptr<AudioClip> value)
{
    // As on other engines, changing the clip does not stop the one playing.
    clip = std::move(value);
}

void AudioSource::SetLoop(bool value)
{
    loop = value;
    if (voice != 0)
        Audio::Get().Device().SetLoop(voice, loop);
}

void AudioSource::SetMute(bool value)
{
    mute = value;
    // With volume 0.6, muting sends 0 and unmuting sends 0.6 again, as volume itself is untouched.
    if (voice != 0)
        Audio::Get().Device().SetVolume(voice, EffectiveVolume());
}

void AudioSource::SetVolume(float value)
{
    volume = std::clamp(value, 0.0f, 1.0f);
    if (voice != 0)
        Audio::Get().Device().SetVolume(voice, EffectiveVolume());
}

void AudioSource::Play()
{
    if (!clip) {
        Log::Warn("Audio source on '{}' has no clip to play", gameObject().Name());
        return;
    }
    if (!IsActiveAndEnabled())
        return;
    AudioDevice& device = Audio::Get().Device();
    if (voice != 0)
        device.Stop(voice);
    voice = device.Play(*clip, loop, EffectiveVolume());
}

void AudioSource::Stop()
{
    if (voice == 0)
        return;
    Audio::Get().Device().Stop(voice);
    // Zero turns a later Stop into a no-op, such as OnDestroy following OnDisable.
    voice = 0;
}

void AudioSource::Pause()
{
    if (voice != 0)
        Audio::Get().Device().Pause(voice, true);
}

void AudioSource::UnPause()
{
    if (voice != 0)
        Audio::Get().Device().Pause(voice, false);
}

bool AudioSource::IsPlaying() const
{
    // voice stays non-zero after a clip runs out, so the device has the final word.
    return voice != 0 && Audio::Get().Device().IsPlaying(voice);
}

void AudioSource::OnEnable()
{
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnDestroy()
{
    Stop();
}

} // namespace engine

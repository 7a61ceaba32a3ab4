/*
 * Simulates playback with a table of voices and the game clock. Play records a clip's length and
 * start time, and IsPlaying compares the time since start with that length; nothing runs in
 * between. Resuming a pause and ending a loop both move start forward, so that comparison stays
 * valid.
 */
#include "engine/audio/SilentAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

#include <cmath>

namespace engine {

// Without an engine the clock stands at 0, so voices do not advance.
double SilentAudioDevice::Now()
{
    return Engine::Exists() ? Time::GameTime() : 0.0;
}

std::unique_ptr<DeviceClip> SilentAudioDevice::Load(
    const std::filesystem::path& /*file*/, std::string& /*error*/)
{
    return std::make_unique<DeviceClip>();
}

// Paused voices survive the sweep, though IsPlaying is false for them, so they can resume.
int SilentAudioDevice::Play(const AudioClip& clip, bool loop, float volume)
{
    // Drop voices that have ended so a long session does not accumulate them.
    for (auto it = voices.begin(); it != voices.end();)
        it = IsPlaying(it->first) || it->second.pausedAt >= 0 ? std::next(it) : voices.erase(it);
    int voice = nextVoice++;
    voices[voice] = Voice { clip.Length(), loop, Now(), -1, volume };
    return voice;
}

void SilentAudioDevice::Stop(int voice)
{
    voices.erase(voice);
}

void SilentAudioDevice::SetVolume(int voice, float volume)
{
    if (auto it = voices.find(voice); it != voices.end())
        it->second.volume = volume;
}

void SilentAudioDevice::SetLoop(int voice, bool loop)
{
    auto it = voices.find(voice);
    if (it == voices.end() || it->second.loop == loop)
        return;
    Voice& v = it->second;
    double now = v.pausedAt >= 0 ? v.pausedAt : Now();
    if (!loop && v.length > 0) {
        // The pass in progress still plays to its end.
        double elapsed = now - v.start;
        // Skips the finished passes: length 2, start 10 and now 15 give 2 whole passes, so start
        // becomes 14 and the voice ends at 16.
        v.start += std::floor(elapsed / v.length) * v.length;
    }
    v.loop = loop;
}

void SilentAudioDevice::Pause(int voice, bool paused)
{
    auto it = voices.find(voice);
    if (it == voices.end())
        return;
    Voice& v = it->second;
    if (paused && v.pausedAt < 0) {
        v.pausedAt = Now();
    } else if (!paused && v.pausedAt >= 0) {
        // Leaves out the paused time: start 10, paused at 12 and resumed at 15 gives start 13, so
        // 2 seconds still count as played.
        v.start += Now() - v.pausedAt;
        v.pausedAt = -1;
    }
}

bool SilentAudioDevice::IsPlaying(int voice) const
{
    auto it = voices.find(voice);
    if (it == voices.end() || it->second.pausedAt >= 0)
        return false;
    return it->second.loop || Now() - it->second.start < it->second.length;
}

int SilentAudioDevice::AudibleVoices() const
{
    int audible = 0;
    for (const auto& [voice, state] : voices)
        audible += state.volume > 0 && IsPlaying(voice);
    return audible;
}

} // namespace engine

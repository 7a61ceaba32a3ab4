/*
 * Tests the audio service, its sources and its devices without a sound card. The fixture writes
 * small WAV files into a temporary resource root, installs a silent service and gives one source a
 * clip of half a second. Playback is measured in game time, so with 60 frames a second that clip
 * ends on frame 30, and many tests check frame 29 and then frame 30. The resource root is shared
 * by the process, so it is set before loading and restored at the end.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/DeferredAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/audio/WavHeader.h"
#include "engine/backend/sdlmixer/SdlMixerDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Appends the lowest bytes of v, least significant first, as WAV files require. Put(out, 44100, 4)
// turns 0xAC44 into 44 AC 00 00.
void Put(std::string& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A mono 16-bit WAV of the given number of frames at 44.1 kHz.
std::string Wav(uint32_t frames)
{
    std::string out = "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file. With a 44-byte header and 2 bytes a
    // frame that is 36 + frames * 2, or 44136 for 22050 frames.
    Put(out, 36 + frames * 2, 4);
    out += "WAVEfmt ";
    // The format block is 16 bytes long: PCM, one channel, 44100 frames a second, 88200 bytes a
    // second, 2 bytes a frame, 16 bits a sample. The order and widths are fixed by the format, and
    // tests below rely on the resulting offsets.
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, 1, 2);
    Put(out, 44100, 4);
    Put(out, 88200, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, frames * 2, 4);
    out.append(size_t { frames } * 2, '\0');
    return out;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Named by process and test, so parallel runs from several build folders never share a folder.
        root = fs::temp_directory_path()
            / ("lk-audio-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run that ended early may have left under the same name.
        fs::remove_all(root);
        fs::create_directories(root / "MG_AudioClips");
        Write("MG_AudioClips/Half.wav", Wav(22050)); // 0.5 s
        Write("MG_AudioClips/Quarter.wav", Wav(11025));
        previousRoot = engine::Resources::Root();
        // Must come before LoadClip below, which looks the clip up under this root.
        engine::Resources::SetRoot(root);
        audio = &engine::Audio::Install(engine, { .silent = true });
        object = engine::GameObject::Create("speaker");
        source = object->AddComponent<engine::AudioSource>();
        source->SetClip(audio->LoadClip("MG_AudioClips/Half"));
    }

    void TearDown() override
    {
        engine::Resources::SetRoot(previousRoot);
        fs::remove_all(root);
    }

    void Write(const std::string& relative, const std::string& bytes)
    {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }

    fs::path root;
    fs::path previousRoot;
    engine::Engine engine;
    engine::Audio* audio = nullptr;
    engine::GameObject* object = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioTest, Audio_SilentOptionRunsWithoutDevice)
{
    EXPECT_TRUE(audio->IsSilent());
    // The second call does not ask for silence, yet its options change nothing because the service
    // already exists.
    EXPECT_EQ(&engine::Audio::Install(engine), audio) << "a second install keeps the first service";
}

TEST_F(AudioTest, Audio_LoadClipResolvesWavOnceWithItsLength)
{
    auto clip = engine::AudioClip::Load("MG_AudioClips/Half");
    ASSERT_NE(clip, nullptr);
    // The same pointer as the clip loaded in SetUp, so the file is not turned into a second clip.
    EXPECT_EQ(clip, source->Clip());
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
    EXPECT_EQ(clip->Name(), "MG_AudioClips/Half");
}

TEST_F(AudioTest, Audio_LoadClipRefusesMissingCorruptAndOutsidePaths)
{
    Write("MG_AudioClips/Text.wav", "hello, not a sound");
    // 36 bytes end right after the format block, before the "data" tag.
    Write("MG_AudioClips/NoData.wav", Wav(10).substr(0, 36));
    std::string badFormat = Wav(10);
    // Byte 22 is the low byte of the channel count, which was 1.
    badFormat[22] = 0; // zero channels
    Write("MG_AudioClips/BadFormat.wav", badFormat);
    Write("Outside.wav", Wav(10));
    for (const char* path : { "MG_AudioClips/Missing", "MG_AudioClips/Text", "MG_AudioClips/NoData",
             "MG_AudioClips/BadFormat", "MG_AudioClips/../../Outside", "/etc/passwd" })
        EXPECT_EQ(audio->LoadClip(path), nullptr) << path;
}

TEST_F(AudioTest, WavHeader_CountsOnlyTheFramesPresentInACutOffFile)
{
    // The header still promises 1000 frames, but only 600 bytes of samples remain. At 2 bytes a
    // frame that makes 300.
    Write("MG_AudioClips/Cut.wav", Wav(1000).substr(0, 44 + 600));
    std::string error;
    auto header = engine::WavHeader::Read(root / "MG_AudioClips/Cut.wav", error);
    ASSERT_TRUE(header) << error;
    EXPECT_EQ(header->frames, 300u);
    EXPECT_EQ(header->channels, 1);
    EXPECT_EQ(header->sampleRate, 44100);
}

TEST_F(AudioTest, AudioSource_OneShotPlaysForItsLengthOfGameTime)
{
    source->Play();
    engine.RunFrames(29);
    EXPECT_TRUE(source->IsPlaying());
    engine.RunFrames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, AudioSource_OneShotFollowsScaledGameTime)
{
    // At half speed a frame adds 1/120 s of game time, so the 0.5 s clip needs 60 frames.
    engine.timeScale = 0.5f;
    source->Play();
    engine.RunFrames(59);
    EXPECT_TRUE(source->IsPlaying());
    engine.RunFrames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, AudioSource_LoopPlaysUntilStopped)
{
    source->SetLoop(true);
    source->Play();
    // Five seconds, ten times the length of the clip.
    engine.RunFrames(300);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, AudioSource_LoopSwitchedOnWhilePlayingKeepsItGoing)
{
    source->Play();
    source->SetLoop(true);
    engine.RunFrames(100);
    EXPECT_TRUE(source->IsPlaying());
    // Switched off again, the pass in progress (from 1.5 s to 2.0 s) still finishes.
    engine.RunFrames(5);
    source->SetLoop(false);
    // 100 + 5 + 14 = 119 frames so far. The fourth pass covers frames 90 to 120, so it has one
    // frame left.
    engine.RunFrames(14);
    EXPECT_TRUE(source->IsPlaying());
    engine.RunFrames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, AudioSource_MutedSourceKeepsPlaying)
{
    source->SetMute(true);
    source->SetLoop(true);
    source->Play();
    engine.RunFrames(10);
    EXPECT_TRUE(source->IsPlaying());
    source->SetMute(false);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());
}

TEST_F(AudioTest, SilentAudioDevice_HearsOnlyVoicesPlayingAboveZeroVolume)
{
    // A cast to a reference throws if the device is of another type, so the test cannot go on with
    // the wrong one.
    auto& device = dynamic_cast<engine::SilentAudioDevice&>(audio->Device());
    source->Play();
    engine::Audio::PlayClipAtPoint(audio->LoadClip("MG_AudioClips/Quarter"), {}, 0);
    EXPECT_EQ(device.AudibleVoices(), 1) << "a one-shot at zero volume is not heard";
    source->SetMute(true);
    EXPECT_EQ(device.AudibleVoices(), 0);
    source->SetMute(false);
    EXPECT_EQ(device.AudibleVoices(), 1);
    engine.RunFrames(30);
    EXPECT_EQ(device.AudibleVoices(), 0) << "the clip has ended";
}

TEST_F(AudioTest, AudioSource_PauseKeepsTheRemainingLength)
{
    source->Play();
    engine.RunFrames(15);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // Four times the clip's length, yet none of it counts: 15 frames were played before the pause,
    // and 14 + 1 after it complete the 30.
    engine.RunFrames(120);
    source->UnPause();
    engine.RunFrames(14);
    EXPECT_TRUE(source->IsPlaying());
    engine.RunFrames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, AudioSource_PlayRestartsFromTheBeginning)
{
    source->Play();
    engine.RunFrames(20);
    source->Play();
    // Without a restart the clip would have ended 10 frames into this run.
    engine.RunFrames(29);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioTest, AudioSource_DeactivatingItsObjectStopsIt)
{
    source->SetLoop(true);
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_FALSE(source->IsPlaying()) << "an inactive source does not start";
    // Showing the object again neither resumes the loop nor honours the Play made while it was
    // hidden.
    object->SetActive(true);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, AudioSource_PlayOnAwakeStartsWhenEnabled)
{
    auto* other = engine::GameObject::Create("music");
    // Hidden first, so that the clip and the flag are set before the source is enabled for the
    // first time.
    other->SetActive(false);
    auto* music = other->AddComponent<engine::AudioSource>();
    music->SetClip(source->Clip());
    music->SetPlayOnAwake(true);
    EXPECT_FALSE(music->IsPlaying());
    other->SetActive(true);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioTest, AudioSource_WithoutClipDoesNothing)
{
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, Audio_PlayClipAtPointOverlapsAndEnds)
{
    auto half = audio->LoadClip("MG_AudioClips/Half");
    auto quarter = audio->LoadClip("MG_AudioClips/Quarter");
    engine::Audio::PlayClipAtPoint(half, { 0, 0, -10 });
    engine::Audio::PlayClipAtPoint(quarter, { 0, 0, -10 });
    // A null clip is ignored, so the count stays at 2. The quarter-second clip then ends after 15
    // frames and the other after 30.
    engine::Audio::PlayClipAtPoint(nullptr, {});
    EXPECT_EQ(audio->OneShotsPlaying(), 2);
    engine.RunFrames(15);
    EXPECT_EQ(audio->OneShotsPlaying(), 1);
    engine.RunFrames(15);
    EXPECT_EQ(audio->OneShotsPlaying(), 0);
}

// Uses a bare engine instead of the fixture, which would already have installed a service.
TEST(AudioServiceTest, Audio_GetStartsASilentServiceWhenNoneWasInstalled)
{
    engine::Engine engine;
    EXPECT_EQ(engine.GetSystem<engine::Audio>(), nullptr);
    engine::Audio& audio = engine::Audio::Get();
    EXPECT_TRUE(audio.IsSilent());
    EXPECT_EQ(engine.GetSystem<engine::Audio>(), &audio);
}

} // namespace

namespace {

TEST_F(AudioTest, DeferredAudioDevice_OpensOnFirstUseAndRunsSilentWhenItCannot)
{
    // Counts how often the device is opened. Declared before the engine, so it outlives the device
    // function that refers to it.
    int opened = 0;
    engine::Engine other;
    auto& deferred = other.AddSystem(std::make_unique<engine::Audio>(
        std::make_unique<engine::DeferredAudioDevice>([&](std::string& error) {
            ++opened;
            error = "no sound card";
            return std::unique_ptr<engine::AudioDevice>();
        })));
    EXPECT_EQ(opened, 0) << "starting the audio service must not open the device";
    deferred.Device().Prepare();
    EXPECT_EQ(opened, 1) << "preparing opens the device at once";

    auto* speaker = engine::GameObject::Create("late speaker")->AddComponent<engine::AudioSource>();
    speaker->SetClip(deferred.LoadClip("MG_AudioClips/Half"));
    ASSERT_NE(speaker->Clip(), nullptr);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(deferred.IsSilent());
    // The stand-in keeps the clip's time, as the silent device does.
    speaker->Play();
    other.RunFrames(29);
    EXPECT_TRUE(speaker->IsPlaying());
    other.RunFrames(1);
    EXPECT_FALSE(speaker->IsPlaying());
    // Still 1: the failed attempt is not repeated by loading, playing or running frames.
    EXPECT_EQ(opened, 1);
}

TEST(SdlMixerDeviceTest, SdlMixerDevice_WithoutItsLibraryDoesNotOpenAndSaysWhy)
{
    std::string error;
    // The name is one no system should have, so the load fails on any machine, and the error has
    // to repeat it.
    EXPECT_EQ(engine::SdlMixerDevice::Open("libSDL2_mixer-not-installed.so.0", error), nullptr);
    EXPECT_NE(error.find("libSDL2_mixer-not-installed.so.0"), std::string::npos) << error;
}

} // namespace

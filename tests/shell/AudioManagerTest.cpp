#include "shell/AudioManager.h"

#include "ShellTestSupport.h"
#include "data/SaveManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

#include <filesystem>

class AudioManagerTest : public ShellTest {
protected:
    AudioManager& Started()
    {
        root = engine::GameObject::Create("audioRoot");
        auto* audio = root->AddComponent<AudioManager>();
        audio->Init(*root);
        return *audio;
    }

    engine::GameObject* root = nullptr;
};

TEST_F(AudioManagerTest, OneShots_GrowThePoolOnlyWhileAllAreBusy)
{
    AudioManager& audio = Started();
    engine::AudioSource* first = audio.PlayOneShot(MG_PlayAudioType::Button);
    engine::AudioSource* second = audio.PlayOneShot(MG_PlayAudioType::Fly);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "two overlapping sounds take two channels";
    EXPECT_EQ(audio.as_all.size(), 2u);
    engine.RunFor(5);
    ASSERT_FALSE(first->IsPlaying());
    ASSERT_FALSE(second->IsPlaying());
    EXPECT_EQ(audio.PlayOneShot(MG_PlayAudioType::SpinDice), first) << "the first idle channel is reused";
    EXPECT_EQ(audio.as_all.size(), 2u);
}

TEST_F(AudioManagerTest, Music_StartsPlayingMutedWhenSwitchedOff)
{
    SaveManager::MusicOn(false);
    AudioManager& audio = Started();
    ASSERT_TRUE(audio.as_bgm);
    EXPECT_TRUE(audio.as_bgm->IsPlaying());
    EXPECT_TRUE(audio.as_bgm->Loop());
    EXPECT_TRUE(audio.as_bgm->Mute());
    audio.SetMusicState(false);
    EXPECT_FALSE(audio.as_bgm->Mute());
    EXPECT_TRUE(audio.as_bgm->IsPlaying());
}

TEST_F(AudioManagerTest, Sounds_FollowTheSoundSwitchWhenTheyStart)
{
    AudioManager& audio = Started();
    engine::AudioSource* playing = audio.PlayLoop(MG_PlayAudioType::SpinSlots);
    ASSERT_TRUE(playing);
    EXPECT_TRUE(playing->Loop());
    audio.SetSoundState(true);
    EXPECT_TRUE(playing->Mute());
    SaveManager::SoundOn(false);
    EXPECT_TRUE(audio.PlayOneShot(MG_PlayAudioType::Button)->Mute());
}

TEST_F(AudioManagerTest, MissingClipsAndUnknownKinds_PlayNothing)
{
    AudioManager& audio = Started();
    EXPECT_EQ(audio.PlayOneShot(static_cast<MG_PlayAudioType>(42)), nullptr);
    // An assets folder without the clip: the load finds nothing, which is remembered.
    engine::Resources::SetRoot(std::filesystem::path(::testing::TempDir()) / "no-such-assets");
    EXPECT_EQ(audio.PlayOneShot(MG_PlayAudioType::CaiDai), nullptr);
    ASSERT_TRUE(audio.dic_type_ac.contains(static_cast<int>(MG_PlayAudioType::CaiDai)));
    EXPECT_EQ(audio.dic_type_ac.at(static_cast<int>(MG_PlayAudioType::CaiDai)), nullptr);
    EXPECT_EQ(audio.PlayOneShot(MG_PlayAudioType::CaiDai), nullptr);
    EXPECT_TRUE(audio.as_all.empty());
}

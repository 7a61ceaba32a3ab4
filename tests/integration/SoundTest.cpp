/*
 * Judges sound without hearing it, by stepping the headless game and asking the silent audio
 * device how many voices are audible after each frame. One test takes four sources of sound
 * effects through the sound switch, on and then off. The other holds the music's service and
 * source through two new deals and expects both to stay the same and keep playing.
 */
#include "ShellSession.h"
#include "backend/NoticeHelper.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "shell/AudioManager.h"
#include "table/CardController.h"

#include <algorithm>

class Sound : public ShellSession {
protected:
    // The most voices heard at once over that many frames.
    int MostHeardOver(int frames)
    {
        auto* device = dynamic_cast<engine::SilentAudioDevice*>(&engine::Audio::Get().Device());
        // A fatal ASSERT returns void and cannot stand in an int method, so the failure is
        // recorded and 0 returned by hand.
        if (!device) {
            ADD_FAILURE() << "the headless game runs on the silent device";
            return 0;
        }
        // The peak is kept, so an effect that ends early still shows: counts of 0, 2, 0 give 2.
        int most = 0;
        for (int i = 0; i < frames; ++i) {
            session->Host().Engine().Step();
            most = std::max(most, device->AudibleVoices());
        }
        return most;
    }
};

TEST_F(Sound, SoundSwitch_SilencesTheDealHintsCelebrationAndNotice)
{
    for (int soundOn : { 1, 0 }) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        // The music is off throughout, so every voice heard is a sound effect.
        StartAtTable({ { "SO_MusicOn", 0 }, { "SO_SoundOn", soundOn } });
        Press("btn_Setting");
        Press("SettingPanel/OnNewDeal");
        int deal = MostHeardOver(60);
        Press("btn_Hint");
        int hint = MostHeardOver(30);
        ASSERT_TRUE(CardController::instance && CardController::instance->flycard_win);
        // Activated directly, so no game has to be won first.
        CardController::instance->flycard_win->SetActive(true);
        int celebration = MostHeardOver(60);
        ASSERT_TRUE(NetAndNoti::NoticeHelper::Helper);
        NetAndNoti::NoticeHelper::Helper->ShowNotice();
        int notice = MostHeardOver(30);
        // With sound on, each of the four peaks must be above 0; with it off, a single voice in
        // one of them fails.
        for (int heard : { deal, hint, celebration, notice })
            EXPECT_EQ(heard > 0, soundOn == 1) << "deal " << deal << ", hint " << hint << ", celebration "
                                               << celebration << ", notice " << notice;
    }
}

TEST_F(Sound, Music_PlaysOnAcrossDeals)
{
    StartAtTable();
    engine::Ref<AudioManager> service = AudioManager::Instance;
    ASSERT_TRUE(service && service->as_bgm);
    engine::AudioSource* music = service->as_bgm;
    ASSERT_TRUE(music->IsPlaying());

    for (int deal = 0; deal < 2; ++deal) {
        NewDeal();
        Wait(1);
        // Fatal, because the lines below reach through this Ref.
        ASSERT_TRUE(service) << "the music's service went with the old deal";
        EXPECT_EQ(AudioManager::Instance.get(), service.get());
        EXPECT_EQ(service->as_bgm, music);
        EXPECT_TRUE(music->IsPlaying());
    }
}

// The main audio player and its music fader over the recording back end.
#include "ui/audio/audio_controller.h"

#include <gtest/gtest.h>

#include "core/player/game_options.h"
#include "core/storage/prefs_store.h"
#include "engine/audio/audio_listener.h"
#include "ui/audio/audio_fader.h"
#include "ui/audio/audio_fixture.h"

namespace qv {
namespace {

// Paths carry no extension. The back end reports a clip by the last part alone, here "GameBGM".
constexpr const char* kGameMusic = "Sounds/Music/GameBGM";
constexpr const char* kHomeMusic = "Sounds/Music/Clam Night";
constexpr const char* kButton = "Sounds/Effect/Button";

// Each test calls Make itself instead of relying on set-up, so options and stored preferences can
// be changed before the controller exists. The three pointers own nothing and are null until Make
// has run.
class AudioControllerTest : public test::AudioFixture {
 protected:
  // A failed ASSERT leaves only this method, not the test that called it.
  void Make() {
    audio_ = AudioController::Create();
    ASSERT_NE(audio_, nullptr);
    fader_ = audio_->backgroundMusic.get();
    ASSERT_NE(fader_, nullptr);
    music_ = fader_->activeAudio.get();
    ASSERT_NE(music_, nullptr);
  }
  GameOptions& Options() { return GameOptions::Instance(); }
  // Reads the state anew on each call, so a test sees the effect of the call just before. It is
  // empty when the source has no voice.
  std::optional<VoiceState> Music() const { return State(*music_); }

  AudioController* audio_ = nullptr;
  AudioFader* fader_ = nullptr;
  AudioSource* music_ = nullptr;
};

TEST_F(AudioControllerTest, CreateBuildsOnePersistentInstance) {
  Make();
  EXPECT_EQ(AudioController::Instance(), audio_);
  EXPECT_EQ(AudioController::Create(), audio_);
  // These two flags are what later keeps the music running while the listener is paused and sound
  // effects are muted.
  EXPECT_TRUE(music_->ignoreListenerPause());
  EXPECT_TRUE(music_->ignoreListenerVolume());
  EXPECT_TRUE(music_->loop());
  EXPECT_NE(audio_->soundEffect.get(), nullptr);
  EXPECT_NE(audio_->uiSound.get(), nullptr);
  EXPECT_NE(audio_->loopSound.get(), nullptr);
}

TEST_F(AudioControllerTest, MusicSwitchOffStartsMutedAndTurningItOnUnmutesInPlace) {
  Options().SetIsBgMusicOn(false);
  Make();
  audio_->PlayBackgroundMusic(kGameMusic, 1, true);
  ASSERT_NE(Last(), nullptr);
  EXPECT_EQ(Last()->clip, "GameBGM");
  EXPECT_TRUE(Last()->music);
  ASSERT_TRUE(Music());
  EXPECT_TRUE(Music()->params.muted);
  EXPECT_FLOAT_EQ(Music()->effectiveVolume, 0);

  Seconds(1);  // it keeps fading up while muted
  EXPECT_TRUE(fader_->isFading);
  // Half of the two-second rise to 1 has passed; the tolerance allows for a frame or so of
  // difference.
  EXPECT_NEAR(music_->volume(), 0.5f, 0.03f);

  // Voice and play count are noted before unmuting. If both are unchanged afterwards, the same
  // playback went on and was not started again from the beginning.
  const AudioVoice voice = music_->voice();
  const size_t plays = backend_->played().size();
  audio_->MuteBackgroundMusic(false);  // what the settings dialog does when music is turned on
  EXPECT_EQ(music_->voice(), voice);
  EXPECT_EQ(backend_->played().size(), plays);
  EXPECT_FALSE(Music()->params.muted);
  // Once unmuted, the music is heard at the level the fade has reached, not at its full target.
  EXPECT_NEAR(Music()->effectiveVolume, music_->volume(), 1e-5);
}

TEST_F(AudioControllerTest, ResumeObeysTheMusicSwitch) {
  Make();
  audio_->PlayBackgroundMusic(kGameMusic, 1, false);
  audio_->PauseBackgroundMusic();
  ASSERT_TRUE(Music());
  EXPECT_TRUE(Music()->held);

  Options().SetIsBgMusicOn(false);
  audio_->ResumeBackgroundMusic();
  // With the switch off, the call to resume leaves the music held; the same call works once the
  // switch is on.
  EXPECT_TRUE(Music()->held);

  Options().SetIsBgMusicOn(true);
  audio_->ResumeBackgroundMusic();
  EXPECT_FALSE(Music()->held);
}

TEST_F(AudioControllerTest, MuteSoundAndListenerPauseLeaveTheMusicAlone) {
  Make();
  audio_->PlayBackgroundMusic(kGameMusic, 1, false);
  audio_->PlaySound(kButton, 1);
  // Kept because the button sound has to be looked up by its own voice later on.
  const AudioVoice button = Last()->voice;

  audio_->MuteSound(true);
  EXPECT_FLOAT_EQ(Music()->effectiveVolume, 1);
  EXPECT_FLOAT_EQ(backend_->State(button)->effectiveVolume, 0);

  AudioListener::SetPause(true);
  EXPECT_FALSE(Music()->held);
  EXPECT_TRUE(backend_->State(button)->held);
  // The listener's pause is static state, so it is lifted before the button's volume is checked
  // again and the test ends.
  AudioListener::SetPause(false);

  audio_->MuteSound(false);
  EXPECT_FLOAT_EQ(backend_->State(button)->effectiveVolume, 1);
}

TEST_F(AudioControllerTest, SoundSwitchGatesOneShotsWhenTheyArePlayed) {
  Make();
  Options().SetIsSoundOn(false);
  audio_->PlaySound(kButton, 1);
  audio_->PlaySoundEffect(kButton, 1);
  // The switch is read when a sound is asked for: with it off, the back end receives no play call
  // at all, rather than a muted one.
  EXPECT_TRUE(backend_->played().empty());

  Options().SetIsSoundOn(true);
  audio_->PlaySound(kButton, 0.4f);
  audio_->PlaySoundEffect(kButton, 0.6f);
  // Must be an ASSERT, because the next lines index both entries.
  ASSERT_EQ(backend_->played().size(), 2u);
  EXPECT_FLOAT_EQ(backend_->played()[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(backend_->played()[1].volume, 0.6f);

  // Turning sounds off does not cut what already plays.
  Options().SetIsSoundOn(false);
  EXPECT_TRUE(audio_->uiSound->isPlaying());
  EXPECT_TRUE(audio_->soundEffect->isPlaying());
}

// The same clip plays on both sources, so the different outcomes come from the source and not from
// the sound.
TEST_F(AudioControllerTest, OnlyTheEffectSourceStopsAndPauses) {
  Make();
  audio_->PlaySound(kButton, 1);
  audio_->PlaySoundEffect(kButton, 1);
  audio_->PauseSoundEffect();
  EXPECT_FALSE(audio_->soundEffect->isPlaying());
  EXPECT_TRUE(audio_->uiSound->isPlaying());
  audio_->ResumeSoundEffect();
  EXPECT_TRUE(audio_->soundEffect->isPlaying());
  audio_->StopSoundEffect();
  EXPECT_FALSE(audio_->soundEffect->isPlaying());
  EXPECT_TRUE(audio_->uiSound->isPlaying());
}

TEST_F(AudioControllerTest, LoopSoundReplacesTheLastOne) {
  Make();
  audio_->PlayLoopSound("Sounds/Effect/wheel_matching", 0.3f);
  // The source gets a new voice with the next loop, so the first one is saved to check that it was
  // stopped.
  const AudioVoice first = audio_->loopSound->voice();
  ASSERT_NE(Last(), nullptr);
  EXPECT_TRUE(Last()->loop);
  audio_->PlayLoopSound("Sounds/Effect/big_hint_rotate", 0.8f);
  EXPECT_FALSE(backend_->IsPlaying(first));
  EXPECT_EQ(Last()->clip, "big_hint_rotate");
  EXPECT_FLOAT_EQ(backend_->State(audio_->loopSound->voice())->params.volume, 0.8f);
  audio_->StopLoopSound();
  EXPECT_FALSE(audio_->loopSound->isPlaying());
}

// The expected time does not follow from the distance alone: a fade down from 1 to 0.5 takes 2
// seconds, while one from 0.5 to 0 takes 1.
struct FadeCase {
  const char* label;
  bool up;
  float from;
  float to;
  float seconds;  // 0: done at once
};

class AudioFadeTest : public AudioControllerTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(AudioFadeTest, ReachesTheTargetInTheExpectedTime) {
  const FadeCase& c = GetParam();
  Make();
  Frames(1);
  audio_->PlayBackgroundMusic(kGameMusic, c.from, false);
  ASSERT_FLOAT_EQ(music_->volume(), c.from);
  if (c.up) {
    audio_->BackgroundMusicFadeUp(c.to);
  } else {
    audio_->BackgroundMusicFadeDown(c.to);
  }
  // There is nothing to fade in the direction asked for, so the target is set within the call and
  // no frame needs to run.
  if (c.seconds == 0) {
    EXPECT_FALSE(fader_->isFading);
    EXPECT_FLOAT_EQ(music_->volume(), c.to);
    return;
  }
  // Checks a window around the expected end. For a 2-second case the fade must still run at 1.9
  // seconds and be over at 2.1, so both a faster and a slower fade fail.
  Seconds(c.seconds - 0.1f);
  EXPECT_TRUE(fader_->isFading);
  // Guards against a volume that arrives early while the flag stays set.
  EXPECT_GT(std::abs(music_->volume() - c.to), 0.005f);
  Seconds(0.2f);
  EXPECT_FALSE(fader_->isFading);
  EXPECT_FLOAT_EQ(music_->volume(), c.to);
}

INSTANTIATE_TEST_SUITE_P(Fades, AudioFadeTest,
                         ::testing::Values(FadeCase{"DownFromFull", false, 1, 0, 2},
                                           FadeCase{"DownFromHalf", false, 0.5f, 0, 1},
                                           FadeCase{"DownFromFullToHalf", false, 1, 0.5f, 2},
                                           FadeCase{"DownToFull", false, 1, 1, 0},
                                           FadeCase{"UpFromSilence", true, 0, 1, 2},
                                           FadeCase{"UpFromSilenceToHalf", true, 0, 0.5f, 2},
                                           FadeCase{"UpBelowTheVolume", true, 1, 0.5f, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

// No music has been played here, so neither fade may leave the flag set, which would look like a
// fade that never ends.
TEST_F(AudioControllerTest, FadeWithoutAClipEndsAtOnce) {
  Make();
  audio_->BackgroundMusicFadeDown(0);
  audio_->BackgroundMusicFadeUp(1);
  EXPECT_FALSE(fader_->isFading);
}

TEST_F(AudioControllerTest, CrossFadeStopsARunningFadeDownAndRisesFromSilence) {
  Make();
  Frames(1);
  audio_->PlayBackgroundMusic(kGameMusic, 1, false);
  const AudioVoice old_voice = music_->voice();
  audio_->BackgroundMusicFadeDown(0);
  Seconds(0.5f);
  // A quarter of the two-second fade has passed: 1 - 0.5 / 2 = 0.75.
  EXPECT_NEAR(music_->volume(), 0.75f, 0.03f);

  audio_->PlayBackgroundMusic(kHomeMusic, 1, true);
  EXPECT_FALSE(backend_->IsPlaying(old_voice));
  EXPECT_EQ(Last()->clip, "Clam Night");
  // The new track starts near silence and does not inherit the 0.75 that the old one had reached.
  // The small margin leaves room for a first step of the fade.
  EXPECT_LT(music_->volume(), 0.02f);
  Seconds(1);
  EXPECT_NEAR(music_->volume(), 0.5f, 0.03f);  // no fade-down pulling against it
  // Brings the total to 2.1 seconds, just past the end of the two-second rise.
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(music_->volume(), 1);
  EXPECT_FALSE(fader_->isFading);
}

TEST_F(AudioControllerTest, FadeInTweensFromSilenceOverTwoSeconds) {
  Make();
  audio_->PlayFdeInGameBGM(kGameMusic, 1);
  EXPECT_EQ(Last()->clip, "GameBGM");
  EXPECT_FLOAT_EQ(music_->volume(), 0);
  // This fade-in does not run through the fader's own fading, so the flag stays false while the
  // volume climbs.
  EXPECT_FALSE(fader_->isFading);
  Seconds(1);
  // The bounds are wide because only a volume between the two ends is required halfway, not a
  // particular curve.
  EXPECT_GT(music_->volume(), 0.1f);
  EXPECT_LT(music_->volume(), 0.99f);
  Seconds(1.05f);
  EXPECT_FLOAT_EQ(music_->volume(), 1);
}

// A fade-down started while the fade-in runs must win; the fade-in would otherwise bring the
// music back to full volume after the scene has faded it out.
TEST_F(AudioControllerTest, FadeDownTakesOverFromARunningFadeIn) {
  Make();
  audio_->PlayFdeInGameBGM(kGameMusic, 1);
  Seconds(0.5f);
  audio_->BackgroundMusicFadeDown(0);
  // Long enough for both fades to have run out, so a fade-in that was still alive would have
  // raised the volume again by now.
  Seconds(3);
  EXPECT_FLOAT_EQ(music_->volume(), 0);
}

TEST_F(AudioControllerTest, MissingMusicStopsThePreviousOne) {
  Make();
  audio_->PlayBackgroundMusic(kGameMusic, 1, false);
  const AudioVoice old_voice = music_->voice();
  // The path ends in a slash and names no clip. The old track must stop all the same, and a voice
  // of 0 means that no music is playing.
  audio_->PlayBackgroundMusic("Sounds/Music/", 1, true);
  EXPECT_FALSE(backend_->IsPlaying(old_voice));
  EXPECT_EQ(backend_->MusicVoice(), 0u);
  // Longer than a full fade, so a fade requested along with the absent clip must not leave the
  // flag set.
  Seconds(2.1f);
  EXPECT_FALSE(fader_->isFading);
}

TEST_F(AudioControllerTest, StopEndsTheFadeAndTheMusic) {
  Make();
  audio_->PlayBackgroundMusic(kGameMusic, 1, true);
  EXPECT_TRUE(fader_->isFading);
  audio_->StopBackgroundMusic();
  EXPECT_FALSE(fader_->isFading);
  EXPECT_FALSE(music_->isPlaying());
  // Sampled after the stop: a fade that still ran would move the volume during the next five
  // frames.
  const float volume = music_->volume();
  Frames(5);
  EXPECT_FLOAT_EQ(music_->volume(), volume);
}

TEST_F(AudioControllerTest, WithoutAFaderMusicCallsDoNothing) {
  Make();
  // From here on fader_ points to a destroyed object, so the rest of the test goes only through
  // audio_ and backend_.
  SceneObject::DestroyImmediate(fader_);
  audio_->BackgroundMusicFadeDown(0);
  audio_->BackgroundMusicFadeUp(1);
  audio_->StopBackgroundMusic();
  audio_->PlayBackgroundMusic(kGameMusic, 1, true);
  audio_->PlayFdeInGameBGM(kGameMusic, 1);
  EXPECT_TRUE(backend_->played().empty());
}

TEST_F(AudioControllerTest, PresetClipsAreFoundByExactName) {
  Make();
  auto clip = AudioSource::LoadClip(kGameMusic);
  // The null entry comes first, so the search has to step over it to reach the real clip.
  audio_->cacheAudioClips = {nullptr, clip};
  std::shared_ptr<AudioClip> found;
  EXPECT_TRUE(audio_->TryGetCacheAudioClip("GameBGM", &found));
  EXPECT_EQ(found, clip);
  // The comparison is case-sensitive, and an empty name matches nothing.
  EXPECT_FALSE(audio_->TryGetCacheAudioClip("gamebgm", &found));
  EXPECT_FALSE(audio_->TryGetCacheAudioClip("", &found));
}

struct ChoiceCase {
  const char* label;
  const char* stored_home;  // nullptr: nothing stored
  const char* stored_game;
  const char* home;
  const char* game;
};

class MusicChoiceTest : public AudioControllerTest,
                        public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(MusicChoiceTest, StoredChoicesAreReadAndMissingOnesReset) {
  const ChoiceCase& c = GetParam();
  // Stored before Make, because the controller takes up the choices when it is created. A null
  // pointer leaves the key unset, which is a different case from storing an empty string.
  if (c.stored_home) PrefsStore::SetString(AudioController::kHomeBgmKey, c.stored_home);
  if (c.stored_game) PrefsStore::SetString(AudioController::kGameBgmKey, c.stored_game);
  Make();
  EXPECT_EQ(SoundNames::CURRENT_HOME_BGM, c.home);
  EXPECT_EQ(SoundNames::CURRENT_GAME_BGM, c.game);
  // A stored choice ends up as the name in use; nothing is stored where nothing was.
  struct Stored {
    const char* key;
    const char* before;
    const char* now;
  };
  for (const Stored& s : {Stored{AudioController::kHomeBgmKey, c.stored_home, c.home},
                          Stored{AudioController::kGameBgmKey, c.stored_game, c.game}}) {
    // A key that was set must now hold the name in use, even where the stored one was replaced. A
    // key that was not set must stay absent, so that a default is not written as if the player had
    // chosen it.
    if (s.before) {
      // The "?" fallback makes a key that has vanished fail the comparison.
      EXPECT_EQ(PrefsStore::GetString(s.key, "?"), s.now) << s.key;
    } else {
      EXPECT_FALSE(PrefsStore::HasKey(s.key)) << s.key;
    }
  }
}

// "gamebgm" is reset because names must match in case. "Mini_Game_Bg" beside it is kept, so one
// bad choice does not reset the other. The second case swaps the two defaults, showing that either
// setting accepts either track.
INSTANTIATE_TEST_SUITE_P(
    Choices, MusicChoiceTest,
    ::testing::Values(
        ChoiceCase{"NothingStored", nullptr, nullptr, "Clam Night", "GameBGM"},
        ChoiceCase{"ExistingChoicesKept", "GameBGM", "Clam Night", "GameBGM", "Clam Night"},
        ChoiceCase{"MissingGameMusicReset", nullptr, "Gone Track", "Clam Night", "GameBGM"},
        ChoiceCase{"MissingHomeMusicReset", "gamebgm", "Mini_Game_Bg", "Clam Night",
                   "Mini_Game_Bg"},
        ChoiceCase{"EmptyNameReset", "", "", "Clam Night", "GameBGM"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace qv

// Playing sounds and music by name, and the music chooser row.
#include "ui/audio/sound_helper.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/player/game_options.h"
#include "core/storage/prefs_store.h"
#include "engine/scene/build_scope.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/audio/audio_controller.h"
#include "ui/audio/audio_fader.h"
#include "ui/audio/audio_fixture.h"
#include "ui/audio/sound_item.h"

namespace qv {
namespace {

// The base set-up must run first: it resets the engine and installs the null back end, and the
// controller created here plays through that back end.
class SoundHelperTest : public test::AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    audio_ = AudioController::Create();
    // The tests read volumes from this pointer after changing the music, so they count on the
    // fader staying on the same source across a change.
    music_ = audio_->backgroundMusic->activeAudio.get();
  }
  AudioFader& Fader() { return *audio_->backgroundMusic; }

  AudioController* audio_ = nullptr;
  AudioSource* music_ = nullptr;
};

// Names the controller source a clip should sound on: kInterface stands for uiSound, kEffect for
// soundEffect.
enum class Source { kInterface, kEffect };

// One row per call. The label becomes the test's name suffix, so it must be unique and hold just
// letters, digits or underscores, while name is the clip's file name without its folder.
struct FixedCase {
  const char* label;
  std::function<void()> play;
  const char* name;
  Source source;
};

// Rows with numbers pin the limits of each family. Correct(7) plays score_collect_5 and
// Correct(-2) plays score_collect_0, CountDown(9) stops at count_down_5 and CountDown(-1) at
// count_down_0, whereas Link(12) is used as it is and gives link_12.
const FixedCase kFixed[] = {
    {"Button", SoundHelper::Button, "Button", Source::kInterface},
    {"Open", SoundHelper::Open, "Open", Source::kInterface},
    {"Close", SoundHelper::Close, "Close", Source::kInterface},
    {"Error", SoundHelper::Error, "Error", Source::kEffect},
    {"GameStart", SoundHelper::GameStart, "GameStart", Source::kInterface},
    {"GetStar", SoundHelper::GetStar, "GetStar", Source::kInterface},
    {"LoseStar", SoundHelper::LoseStar, "LoseStar", Source::kInterface},
    {"Link12", [] { SoundHelper::Link(12); }, "link_12", Source::kInterface},
    {"Link1", [] { SoundHelper::Link(1); }, "link_1", Source::kInterface},
    {"LinkBack1", [] { SoundHelper::LinkBack(1); }, "link_back_1", Source::kInterface},
    {"Correct7", [] { SoundHelper::Correct(7); }, "score_collect_5", Source::kInterface},
    {"Correct3", [] { SoundHelper::Correct(3); }, "score_collect_3", Source::kInterface},
    {"CorrectNegative", [] { SoundHelper::Correct(-2); }, "score_collect_0", Source::kInterface},
    {"CountDownNegative", [] { SoundHelper::CountDown(-1); }, "count_down_0", Source::kInterface},
    {"CountDown9", [] { SoundHelper::CountDown(9); }, "count_down_5", Source::kInterface},
    {"Compliment3", [] { SoundHelper::ComplimentSound(3); }, "Compliment_3", Source::kInterface},
    {"PlayButtonQT", SoundHelper::PlayButtonQTSound, "PlayButtonQT_Clip", Source::kInterface},
    {"MissionPostCardPop", SoundHelper::MissionPostCardPop, "UI_Mission_PostCardPop",
     Source::kInterface},
    {"ProgressParticle", SoundHelper::ProgressParticle, "progress_particle", Source::kEffect},
    {"Whacked", SoundHelper::Whacked, "whacked", Source::kInterface},
    {"MoleLaugh", SoundHelper::MoleLaugh, "MoleLaugh", Source::kInterface},
    {"HammerMiss", SoundHelper::HammerMiss, "HammerMiss", Source::kInterface},
    {"HammerError", SoundHelper::HammerError, "HammerError", Source::kInterface},
    {"HammerNail", SoundHelper::HammerNail, "HammerNail", Source::kInterface},
    {"DailyBonusStart", SoundHelper::DailyBonusStart, "daily_bonus_start", Source::kInterface},
    {"DailyBonusHammer", SoundHelper::DailyBonusHammer, "daily_bonus_hammer", Source::kInterface},
    {"DailyBonusHammerWave", SoundHelper::DailyBonusHammerWave, "daily_bonus_hammer_wave",
     Source::kInterface},
    {"LeaguePromotion", SoundHelper::LeaguePromotion, "league_promotion", Source::kInterface},
    {"LeagueUp", SoundHelper::LeagueUp, "league_up", Source::kInterface},
    {"LeagueLightShow", SoundHelper::LeagueLightShow, "league_light_show", Source::kInterface},
};

// Deriving from both bases keeps the controller set-up and adds GetParam, which is how googletest
// gives parameters to an existing fixture.
class FixedEffectTest : public SoundHelperTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedEffectTest, PlaysItsPackagedClipOnItsSourceAtFullVolume) {
  const FixedCase& c = GetParam();
  c.play();
  // A helper that played twice, or on both sources, would fail here. It is an ASSERT because the
  // next line reads element 0.
  ASSERT_EQ(backend_->played().size(), 1u);
  const AudioPlayRecord& r = backend_->played()[0];
  EXPECT_EQ(r.clip, c.name);
  EXPECT_EQ(r.path, std::string("Sounds/Effect/") + c.name);
  EXPECT_FLOAT_EQ(r.volume, 1);
  AudioSource* expected =
      c.source == Source::kEffect ? audio_->soundEffect.get() : audio_->uiSound.get();
  AudioSource* other =
      c.source == Source::kEffect ? audio_->uiSound.get() : audio_->soundEffect.get();
  // The record checks above do not tell which source was used, so the expected one must be
  // sounding and the other one idle.
  EXPECT_TRUE(expected->isPlaying());
  EXPECT_FALSE(other->isPlaying());

  // The first play is wiped before the switch goes off, so an empty list afterwards speaks for the
  // second call alone.
  backend_->ClearRecords();
  GameOptions::Instance().SetIsSoundOn(false);
  c.play();
  EXPECT_TRUE(backend_->played().empty());
}

INSTANTIATE_TEST_SUITE_P(Fixed, FixedEffectTest, ::testing::ValuesIn(kFixed),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SoundHelperTest, NamedPlaysUseTheEffectFolderAndTheSoundSwitch) {
  SoundHelper::PlaySound(SoundNames::COINS_COLLECT, 0.7f);
  SoundHelper::PlaySoundEffect(SoundNames::HINT, 0.2f);
  SoundHelper::PlayLoopSound(SoundNames::WheelMatchIng);
  // Comparing the whole list checks number and order at once, and stops the test before the
  // indexed reads below if an entry is missing.
  ASSERT_EQ(Played(), (std::vector<std::string>{"CoinsCollect", "Hint", "wheel_matching"}));
  EXPECT_FLOAT_EQ(backend_->played()[0].volume, 0.7f);
  EXPECT_FLOAT_EQ(backend_->played()[1].volume, 0.2f);
  // The loop call passes no volume and is expected at 1, unlike the two plays above, which carry
  // their own 0.7 and 0.2.
  EXPECT_TRUE(backend_->played()[2].loop);
  EXPECT_FLOAT_EQ(backend_->played()[2].volume, 1);
  // A looping clip does not run out by itself, so it has to be stopped by this separate call.
  SoundHelper::StopLoopSound();
  EXPECT_FALSE(audio_->loopSound->isPlaying());

  backend_->ClearRecords();
  // The same three ways of playing are repeated with the switch off; each has to check the switch,
  // because one that did not would leave a record.
  GameOptions::Instance().SetIsSoundOn(false);
  SoundHelper::PlaySound(SoundNames::COINS_COLLECT);
  SoundHelper::PlaySoundEffect(SoundNames::HINT);
  SoundHelper::PlayLoopSound(SoundNames::WheelMatchIng);
  EXPECT_TRUE(backend_->played().empty());
}

// The button click leaves no record and the music does, so the switch governs effects but not
// background music. The music flag on the record confirms which kind got through.
TEST_F(SoundHelperTest, SoundSwitchOffStillChangesTheMusic) {
  GameOptions::Instance().SetIsSoundOn(false);
  SoundHelper::Button();
  SoundHelper::PlayBackgroundMusic(SoundNames::GAME_BGM_DEFAULT);
  EXPECT_EQ(Played(), std::vector<std::string>{"GameBGM"});
  EXPECT_TRUE(backend_->played()[0].music);
}

// The volume is the level the fade should end on, not the one the music starts with.
struct MusicCase {
  const char* label;
  const char* name;
  float volume;
};

class MusicVolumeTest : public SoundHelperTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MusicVolumeTest, TargetsItsVolumeAndRisesFromSilenceInTwoSeconds) {
  const MusicCase& c = GetParam();
  SoundHelper::ChangeBackgroundMusic(c.name);
  EXPECT_EQ(Last()->clip, c.name);
  EXPECT_EQ(Last()->path, std::string("Sounds/Music/") + c.name);
  // The target is set at once, while the source's own volume is still near zero and climbs towards
  // it over the following frames.
  EXPECT_FLOAT_EQ(Fader().soundValue, c.volume);
  EXPECT_LT(music_->volume(), 0.05f);
  // The two waits bracket the end of the fade: 1.9 s is 95 frames of 0.02 s and must still be
  // fading, and 10 more frames reach 2.1 s, when it must be over.
  Seconds(1.9f);
  EXPECT_TRUE(Fader().isFading);
  Seconds(0.2f);
  EXPECT_FALSE(Fader().isFading);
  EXPECT_FLOAT_EQ(music_->volume(), c.volume);
}

// Separate labels are needed because a clip name such as "Clam Night" contains a space, which
// googletest does not accept in a test name.
INSTANTIATE_TEST_SUITE_P(Music, MusicVolumeTest,
                         ::testing::Values(MusicCase{"Home", "Clam Night", 1},
                                           MusicCase{"Game", "GameBGM", 1},
                                           MusicCase{"Boggle", "Boggle_Game_BGM", 1},
                                           MusicCase{"MiniGame", "Mini_Game_Bg", 0.5f},
                                           MusicCase{"WheelMatch", "wheel_match_bgm", 0.5f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SoundHelperTest, StoredGameMusicChoiceGetsFullVolume) {
  // This discards the controller made in SetUp. Fader() goes through audio_, so reassigning audio_
  // below is enough for it; music_ is not renewed and must not be used in this test.
  Engine::Reset();
  backend_ = &AudioListener::UseNullBackend();
  // The choice has to be stored before the controller is created, since the assertion after Create
  // expects it to be loaded already.
  PrefsStore::SetString(AudioController::kGameBgmKey, "Mini_Game_Bg");
  audio_ = AudioController::Create();
  ASSERT_EQ(SoundNames::CURRENT_GAME_BGM, "Mini_Game_Bg");
  SoundHelper::PlayBackgroundMusic(SoundNames::CURRENT_GAME_BGM);
  // Mini_Game_Bg has a target of 0.5 in the music table above. Here it gets 1 because it is the
  // current game music, and GameBGM, no longer current, drops from 1 to 0.5.
  EXPECT_FLOAT_EQ(Fader().soundValue, 1);
  // The old default is now just another name.
  SoundHelper::PlayBackgroundMusic(SoundNames::GAME_BGM_DEFAULT);
  EXPECT_FLOAT_EQ(Fader().soundValue, 0.5f);
}

TEST_F(SoundHelperTest, PresetClipIsPreferredOverThePackagedOne) {
  // The null back end is told about this path first so that LoadClip can find it.
  backend_->AddClip("Presets/GameBGM");
  auto preset = AudioSource::LoadClip("Presets/GameBGM");
  ASSERT_NE(preset, nullptr);
  audio_->cacheAudioClips = {preset};
  SoundHelper::PlayBackgroundMusic("GameBGM");
  // Both clips share the file name GameBGM, so the clip name could not tell them apart; the path
  // can.
  EXPECT_EQ(Last()->path, "Presets/GameBGM");
}

TEST_F(SoundHelperTest, FadeInGameMusicAndFadeDownGoThroughTheController) {
  SoundHelper::PlayFdeInGameBGM(SoundNames::CURRENT_GAME_BGM, 1);
  EXPECT_EQ(Last()->path, "Sounds/Music/GameBGM");
  // No frame has run yet, so the fade in must start from exactly zero.
  EXPECT_FLOAT_EQ(music_->volume(), 0);
  Seconds(2.05f);
  EXPECT_FLOAT_EQ(music_->volume(), 1);
  SoundHelper::BackgroundMusicFadeDown(0);
  Seconds(2.1f);
  EXPECT_FLOAT_EQ(music_->volume(), 0);
  // The volume is already 0 after the fade down, so it could not reveal muting; the fader's own
  // mute state is asked instead.
  SoundHelper::MuteBackgroundMusic(true);
  EXPECT_TRUE(Fader().IsMute());
}

TEST_F(SoundHelperTest, WithoutAControllerNothingPlaysAndNothingBreaks) {
  // Immediate destruction removes the controller before the next call rather than at the end of a
  // frame. From here audio_ and music_ are stale, and the test touches only backend_.
  SceneObject::DestroyImmediate(audio_->gameObject());
  SoundHelper::Button();
  SoundHelper::PlayBackgroundMusic(SoundNames::CURRENT_HOME_BGM);
  SoundHelper::PlayFdeInGameBGM(SoundNames::CURRENT_GAME_BGM, 1);
  SoundHelper::BackgroundMusicFadeDown(0);
  SoundHelper::StopLoopSound();
  EXPECT_TRUE(backend_->played().empty());
}

class SoundItemTest : public SoundHelperTest {
 protected:
  void SetUp() override {
    SoundHelperTest::SetUp();
    // The scope lasts until SetUp returns, so new fields of the row should be assigned inside this
    // function too.
    BuildScope scope;  // wired before it wakes, as a template would be
    SceneObject* row = SceneObject::CreateWith<RectTransform>("Row");
    item_ = row->AddComponent<SoundItem>();
    button_ = row->AddComponent<Button>();
    item_->selectBtn = button_;
    item_->soundName = SceneObject::CreateWith<RectTransform>("Name", row)->AddComponent<Text>();
    item_->selectImage = SceneObject::CreateWith<RectTransform>("Mark", row)->AddComponent<Image>();
    item_->line = SceneObject::CreateWith<RectTransform>("Line", row);
  }
  // Reads the mark's own active flag, which does not depend on whether its parents are active.
  bool MarkShown() const { return item_->selectImage->gameObject()->activeSelf(); }

  SoundItem* item_ = nullptr;
  Button* button_ = nullptr;
};

TEST_F(SoundItemTest, InitShowsTheRow) {
  // The second Init reuses the row with both flags reversed, so Init has to set the mark and the
  // line in either direction, not just switch them on. A null callback is accepted.
  item_->Init("Clam Night", false, true, nullptr);
  EXPECT_EQ(item_->soundName->text(), "Clam Night");
  EXPECT_FALSE(MarkShown());
  EXPECT_FALSE(item_->line->activeSelf());
  item_->Init("GameBGM", true, false, nullptr);
  EXPECT_TRUE(MarkShown());
  EXPECT_TRUE(item_->line->activeSelf());
  EXPECT_TRUE(item_->isPlaying);
}

TEST_F(SoundItemTest, ClickingFlipsBetweenStoppingAndStartingItsMusic) {
  int callbacks = 0;
  // The true flag only describes the row as playing; the music itself is started by the next call.
  item_->Init("Mini_Game_Bg", true, false, [&] { ++callbacks; });
  SoundHelper::PlayBackgroundMusic("Mini_Game_Bg");
  Seconds(2.1f);
  // The voice is kept before the click so that the test can ask the back end afterwards about that
  // very voice. Zero means there is none.
  const AudioVoice playing = music_->voice();
  ASSERT_NE(playing, 0u);

  button_->Press();
  EXPECT_FALSE(MarkShown());
  EXPECT_FALSE(item_->isPlaying);
  EXPECT_FALSE(backend_->IsPlaying(playing));
  EXPECT_EQ(backend_->MusicVoice(), 0u);
  EXPECT_EQ(callbacks, 1);

  // With the records cleared, the single entry below proves that the second click started the
  // music anew, and the low volume that it fades in again.
  backend_->ClearRecords();
  button_->Press();
  EXPECT_TRUE(MarkShown());
  EXPECT_EQ(Played(), std::vector<std::string>{"Mini_Game_Bg"});
  EXPECT_TRUE(Fader().isFading);
  EXPECT_LT(music_->volume(), 0.05f);
  EXPECT_EQ(callbacks, 2);
}

}  // namespace
}  // namespace qv

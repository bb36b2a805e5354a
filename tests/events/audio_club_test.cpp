// The story scenes' audio player: created on demand, its clip cache, the host's switches and the
// faster fader.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "events/club_audio_controller.h"
#include "events/story_host_default.h"
#include "ui/audio/audio_fixture.h"
#include "ui/audio/club_audio_fader.h"

namespace qv {
namespace {

// Plain fields stand behind the two switches, so a test can flip them between calls.
class SwitchedHost : public StoryHostDefault {
 public:
  bool sound = true;
  bool music = true;
  bool IsSoundOn() override { return sound; }
  bool IsBgMusicOn() override { return music; }
};

// Starts the story audio on top of the audio fixture and keeps raw pointers to the controller, its
// fader and its music source. They belong to the live instance, so a test that calls Close must
// not use them afterwards.
class ClubAudioTest : public test::AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    // Saved before a test can replace the shared host, so that TearDown keeps the replacement from
    // leaking into the next test.
    saved_host_ = StoryHostDefault::Instance;
    ClubAudioController::Init();
    club_ = ClubAudioController::Instance();
    ASSERT_NE(club_, nullptr);
    fader_ = club_->backgroundMusic.get();
    ASSERT_NE(fader_, nullptr);
    music_ = fader_->activeAudio.get();
    ASSERT_NE(music_, nullptr);
  }
  void TearDown() override {
    StoryHostDefault::Instance = saved_host_;
    AudioFixture::TearDown();
  }
  // The static Instance shares ownership, so the host lives on even when a test drops the returned
  // pointer straight away.
  std::shared_ptr<SwitchedHost> UseHost() {
    auto host = std::make_shared<SwitchedHost>();
    StoryHostDefault::Instance = host;
    return host;
  }

  std::shared_ptr<StoryHostDefault> saved_host_;
  ClubAudioController* club_ = nullptr;
  ClubAudioFader* fader_ = nullptr;
  AudioSource* music_ = nullptr;
};

TEST_F(ClubAudioTest, InitTwiceKeepsOnePersistentInstance) {
  ClubAudioController::Init();
  EXPECT_EQ(ClubAudioController::Instance(), club_);
  EXPECT_EQ(SceneManager::PersistentScene().rootCount(), 1);
  EXPECT_EQ(club_->gameObject()->scene(), &SceneManager::PersistentScene());
  EXPECT_TRUE(music_->ignoreListenerVolume());
  EXPECT_TRUE(music_->ignoreListenerPause());
  EXPECT_TRUE(music_->loop());
  EXPECT_FLOAT_EQ(fader_->fadeRate, 1.5f);
}

TEST_F(ClubAudioTest, ASecondPlayTakesTheClipFromTheCache) {
  // The clip is registered under its full path but played by its plain name; the controller
  // supplies the folder.
  backend_->AddClip("Sounds/StoryOnly");
  club_->PlaySound("StoryOnly", 1);
  ASSERT_EQ(Played(), std::vector<std::string>{"StoryOnly"});
  // A null output asks only whether the clip is cached.
  EXPECT_TRUE(club_->TryGetCachedClip("StoryOnly", nullptr));

  // A fresh back end no longer knows the path: only the cache can still supply the clip.
  backend_ = &AudioListener::UseNullBackend();
  club_->PlaySoundEffect("StoryOnly", 0.5f);
  ASSERT_EQ(Played(), std::vector<std::string>{"StoryOnly"});
  EXPECT_FLOAT_EQ(Last()->volume, 0.5f);
}

// A failed lookup must leave no trace: if the miss were remembered, the second play would stay
// silent although the clip exists by then.
TEST_F(ClubAudioTest, MissingNamesAreNotCachedAndAreLookedUpAgain) {
  club_->PlaySound("Later", 1);
  EXPECT_TRUE(backend_->played().empty());
  EXPECT_FALSE(club_->TryGetCachedClip("Later", nullptr));
  backend_->AddClip("Sounds/Later");
  club_->PlaySound("Later", 1);
  EXPECT_EQ(Played(), std::vector<std::string>{"Later"});
}

TEST_F(ClubAudioTest, PackagedStoryClipsPlayByPlainName) {
  club_->PlaySound("Click", 1);
  club_->PlayBackgroundMusic("StoryBGM", 1, true);
  EXPECT_EQ(Played(), (std::vector<std::string>{"Click", "StoryBGM"}));
  EXPECT_EQ(backend_->played()[1].path, "Sounds/StoryBGM");
}

// The switch holds back the playing, not the lookup, so the clips are ready once sound is switched
// on.
TEST_F(ClubAudioTest, HostSoundSwitchOffPlaysNothingButStillFillsTheCache) {
  UseHost()->sound = false;
  club_->PlaySound("Click", 1);
  club_->PlaySoundEffect("Right", 1);
  EXPECT_TRUE(backend_->played().empty());
  EXPECT_TRUE(club_->TryGetCachedClip("Click", nullptr));
  EXPECT_TRUE(club_->TryGetCachedClip("Right", nullptr));
}

TEST_F(ClubAudioTest, DefaultHostPlaysEverythingUnmuted) {
  club_->PlaySound("Click", 1);
  club_->PlaySoundEffect("Wrong", 1);
  club_->PlayBackgroundMusic("StoryBGM", 1, false);
  EXPECT_EQ(Played(), (std::vector<std::string>{"Click", "Wrong", "StoryBGM"}));
  EXPECT_FALSE(fader_->IsMute());
  EXPECT_FALSE(State(*music_)->params.muted);
}

TEST_F(ClubAudioTest, HostMusicSwitchMutesAndKeepsResumeFromUnpausing) {
  auto host = UseHost();
  host->music = false;
  club_->PlayBackgroundMusic("StoryBGM", 1, false);
  // With music switched off the track still gets a voice, only muted, and a later resume leaves it
  // held.
  EXPECT_TRUE(State(*music_)->params.muted);
  club_->PauseBackgroundMusic();
  club_->ResumeBackgroundMusic();
  EXPECT_TRUE(State(*music_)->held);

  host->music = true;
  // Flipping the field does nothing by itself; the host is asked again on later calls. This resume
  // may now release the hold.
  club_->ResumeBackgroundMusic();
  EXPECT_FALSE(State(*music_)->held);
  club_->PlayBackgroundMusic("StoryBGM", 1, false);
  EXPECT_FALSE(State(*music_)->params.muted);
}

TEST_F(ClubAudioTest, MissingMusicNameKeepsTheCurrentMusic) {
  club_->PlayBackgroundMusic("StoryBGM", 1, false);
  const AudioVoice voice = music_->voice();
  // The last argument asks for a fade-in. An unknown name must neither replace the voice nor start
  // that fade, hence the check that the volume is still 1.
  club_->PlayBackgroundMusic("NoSuchTrack", 1, true);
  EXPECT_TRUE(backend_->IsPlaying(voice));
  EXPECT_EQ(music_->voice(), voice);
  EXPECT_FLOAT_EQ(music_->volume(), 1);
}

TEST_F(ClubAudioTest, FadesTakeAThirdOfTheMainTime) {
  Frames(1);
  club_->PlayBackgroundMusic("StoryBGM", 1, false);
  club_->BackgroundMusicFadeDown(0);
  // At a fade rate of 1.5 per second, going from 1 to 0 takes 1 / 1.5, about 0.67 seconds: still
  // running at 0.6, finished at 0.7. The fade-in below takes as long.
  Seconds(0.6f);
  EXPECT_TRUE(fader_->isFading);
  EXPECT_GT(music_->volume(), 0.f);
  Seconds(0.1f);
  EXPECT_FALSE(fader_->isFading);
  EXPECT_FLOAT_EQ(music_->volume(), 0);

  club_->PlayBackgroundMusic("StoryBGM", 1, true);
  Seconds(0.6f);
  EXPECT_TRUE(fader_->isFading);
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(music_->volume(), 1);
}

TEST_F(ClubAudioTest, CloseThenInitStartsAFreshInstance) {
  club_->PlaySound("Click", 1);
  club_->PlayBackgroundMusic("StoryBGM", 1, false);
  const AudioVoice music = music_->voice();
  // The reference can tell when the object is gone, which the raw pointer cannot.
  Ref<ClubAudioController> old = club_;

  ClubAudioController::Close();
  EXPECT_EQ(ClubAudioController::Instance(), nullptr);
  ClubAudioController::Close();  // nothing left to close
  // Close clears Instance at once, but the check for the object's end waits for a frame.
  Frames(1);
  EXPECT_FALSE(old.alive());
  EXPECT_FALSE(backend_->IsPlaying(music));

  ClubAudioController::Init();
  ClubAudioController* fresh = ClubAudioController::Instance();
  ASSERT_NE(fresh, nullptr);
  // The cache belongs to the instance, so the click cached by the old one is not carried over.
  EXPECT_TRUE(fresh->cacheAudioClips.empty());
}

TEST_F(ClubAudioTest, TheHostSetsUpAndLetsGoOfTheStoryAudio) {
  // Empty builders are enough here; the host only needs scenes it can load by name.
  for (const char* scene : {"WordMarket", "Home"}) SceneManager::RegisterScene(scene, [] {});
  // Removes the fixture's instance, so the one found after GoWordMarket must have been created by
  // the host.
  ClubAudioController::Close();
  Frames(1);

  StoryHostDefault::Instance->GoWordMarket();
  ClubAudioController* live = ClubAudioController::Instance();
  ASSERT_NE(live, nullptr);
  Frames(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "WordMarket");
  EXPECT_EQ(ClubAudioController::Instance(), live);  // survived the scene load

  StoryHostDefault::Instance->GoHome();
  // The audio goes as soon as the host leaves, before the frames that bring in the new scene. The
  // check repeated at the end shows that arriving there does not create it again.
  EXPECT_EQ(ClubAudioController::Instance(), nullptr);
  Frames(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Home");
  EXPECT_EQ(ClubAudioController::Instance(), nullptr);
}

}  // namespace
}  // namespace qv

// AudioSource and AudioListener over the recording null back end.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_backend_null.h"
#include "engine/audio/audio_listener.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace qv {
namespace {

// Each test gets a reset Engine, a new null backend and one AudioSource on its own object. Tests
// act on the source and then read the backend's records and voice states to see what reached it.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    backend_ = &AudioListener::UseNullBackend();
    // Registered by name, so these clips load without any sound files.
    for (const char* p : {"Sounds/Music/Home", "Sounds/Effect/Button", "Sounds/Effect/Coin"}) {
      backend_->AddClip(p);
    }
    source_ = SceneObject::Create("Audio")->AddComponent<AudioSource>();
  }
  void TearDown() override { Engine::Reset(); }

  float Effective(AudioVoice v) {
    auto s = backend_->State(v);
    // -1 lies outside the volume range, so a voice that is gone cannot pass for a silent one.
    return s ? s->effectiveVolume : -1;
  }

  // Neither pointer owns its target. A test that swaps the backend or destroys the object must
  // take what it still needs first.
  NullAudioBackend* backend_ = nullptr;
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, PlayRestartsTheClipAndRecordsIt) {
  source_->SetClip("Sounds/Music/Home");
  source_->SetLoop(true);
  source_->SetVolume(0.5f);
  source_->Play();
  // Saved before the second Play, after which voice() refers to the new voice.
  const AudioVoice first = source_->voice();
  source_->Play();
  ASSERT_EQ(backend_->played().size(), 2u);
  EXPECT_EQ(backend_->played()[1].clip, "Home");
  EXPECT_FLOAT_EQ(backend_->played()[1].volume, 0.5f);
  EXPECT_TRUE(backend_->played()[1].loop);
  EXPECT_FALSE(backend_->IsPlaying(first));
  EXPECT_TRUE(source_->isPlaying());
}

TEST_F(AudioSourceTest, MissingClipPlaysNothing) {
  source_->SetClip("Sounds/Effect/Nope");
  EXPECT_EQ(source_->clip(), nullptr);
  source_->Play();
  source_->PlayOneShot("Sounds/Effect/Nope");
  EXPECT_TRUE(backend_->played().empty());
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsItsPlay) {
  source_->SetClip("Sounds/Music/Home");
  source_->Play();
  // The typed empty pointer picks the overload that takes a clip; a bare nullptr could also match
  // the one that takes a path.
  source_->SetClip(std::shared_ptr<AudioClip>());
  EXPECT_FALSE(source_->isPlaying());
  // The voice is gone altogether, not merely paused, so it has no state left.
  EXPECT_FALSE(backend_->State(backend_->played()[0].voice).has_value());
}

TEST_F(AudioSourceTest, OneShotsLayerAndFollowVolumeMuteStopAndPause) {
  // A one-shot's level is the source volume times its own scale: 0.8 * 0.5 = 0.4 for the first,
  // and 0.8 for the second, which has the default scale of 1.
  source_->SetVolume(0.8f);
  source_->PlayOneShot("Sounds/Effect/Button", 0.5f);
  source_->PlayOneShot("Sounds/Effect/Coin");
  ASSERT_EQ(backend_->played().size(), 2u);
  const AudioVoice a = backend_->played()[0].voice, b = backend_->played()[1].voice;
  EXPECT_FLOAT_EQ(Effective(a), 0.4f);
  EXPECT_FLOAT_EQ(Effective(b), 0.8f);
  EXPECT_TRUE(source_->isPlaying());

  // The scale stays with the voice, so a new source volume gives 0.5 * 0.5 = 0.25 rather than
  // overwriting the level with 0.5.
  source_->SetVolume(0.5f);
  EXPECT_FLOAT_EQ(Effective(a), 0.25f);
  source_->SetMute(true);
  EXPECT_FLOAT_EQ(Effective(b), 0.f);
  EXPECT_TRUE(backend_->IsPlaying(b));  // muted sounds keep running silently

  source_->Pause();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(backend_->IsPaused(a));
  source_->UnPause();
  EXPECT_FALSE(backend_->IsPaused(a));
  EXPECT_TRUE(source_->isPlaying());

  // No clip was played through Play, so the source counts as playing only while a one-shot is
  // left.
  backend_->Finish(a);
  backend_->Finish(b);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, ListenerVolumeAndPauseUnlessIgnored) {
  auto* music = SceneObject::Create("Music")->AddComponent<AudioSource>();
  music->SetClip("Sounds/Music/Home");
  music->SetIgnoreListenerVolume(true);
  music->SetIgnoreListenerPause(true);
  music->Play();
  source_->PlayOneShot("Sounds/Effect/Button");
  // Record 0 is the music, which started first.
  const AudioVoice effect = backend_->played()[1].voice;

  AudioListener::SetVolume(0);
  EXPECT_FLOAT_EQ(Effective(effect), 0.f);
  EXPECT_FLOAT_EQ(Effective(music->voice()), 1.f);

  AudioListener::SetPause(true);
  EXPECT_TRUE(backend_->IsPaused(effect));
  EXPECT_FALSE(backend_->IsPaused(music->voice()));
  EXPECT_TRUE(source_->isPlaying());  // the listener's pause is not the source's

  Engine::Reset();  // back to an audible, running listener; every voice stopped
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_FALSE(backend_->IsPlaying(effect));
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsEverything) {
  source_->SetClip("Sounds/Music/Home");
  source_->Play();
  source_->PlayOneShot("Sounds/Effect/Coin");
  source_->gameObject()->SetActive(false);
  for (const auto& r : backend_->played()) EXPECT_FALSE(backend_->IsPlaying(r.voice));
  source_->Play();  // inactive: nothing
  // The count is still 2, one clip play and one one-shot, so the call on the inactive object never
  // reached the backend.
  EXPECT_EQ(backend_->played().size(), 2u);

  source_->gameObject()->SetActive(true);
  source_->Play();
  // Copied now, because the source is destroyed along with its object.
  const AudioVoice v = source_->voice();
  SceneObject::DestroyImmediate(source_->gameObject());
  EXPECT_FALSE(backend_->IsPlaying(v));
}

TEST_F(AudioSourceTest, ReplacingTheBackendForgetsOldVoices) {
  source_->SetClip("Sounds/Music/Home");
  source_->Play();
  NullAudioBackend& fresh = AudioListener::UseNullBackend();
  // The fixture registered its clips on the earlier backend, so this one needs its own.
  fresh.AddClip("Sounds/Effect/Coin");
  EXPECT_FALSE(source_->isPlaying());
  auto* other = SceneObject::Create("Other")->AddComponent<AudioSource>();
  // This is the first voice on the new backend, as the source's was on the old one, so the two ids
  // may be equal. That is the clash the Stop below has to survive.
  other->PlayOneShot("Sounds/Effect/Coin");
  source_->Stop();  // must not stop the other source's voice with a stale id
  EXPECT_TRUE(other->isPlaying());
}

}  // namespace
}  // namespace qv

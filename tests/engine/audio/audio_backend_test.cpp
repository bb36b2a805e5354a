/*
 * Runs the null audio backend, then an SDL backend on a dummy driver, against a small tree of
 * sound files in the temp directory. The fixture writes those files, makes the directory the
 * RenderAssets root and routes log lines into a shared vector, so tests can count messages as well
 * as inspect voices. Clips are loaded by path without an extension; the play calls turn them into
 * voice ids, where 0 means nothing was started. The asset root and the log sink are process-wide,
 * so they are reset after each test.
 */
#include "engine/audio/audio_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend_null.h"
#include "engine/audio/audio_backend_sdl.h"
#include "engine/render/render_assets.h"
#include "engine/util/log.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Global because Capture is a free function with no state of its own. SetUp clears it, so a test
// counts lines from zero.
std::vector<std::string> g_log;
void Capture(LogLevel, const std::string& line) { g_log.push_back(line); }

// Sets an environment variable for the life of a scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, since the pointer from getenv may not outlive a
    // change to the variable. old_ stays empty if the variable was unset, which the destructor
    // tells apart from a variable set to "".
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Kept as a bare pointer, so the name must outlive the scope; the callers pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

// A short mono 16-bit sine wave.
void WriteWav(const fs::path& path, float seconds) {
  const int rate = 22050;
  const int samples = static_cast<int>(rate * seconds);
  std::vector<int16_t> data(samples);
  for (int i = 0; i < samples; ++i) {
    // A peak of 8000 stays well within int16_t, so the cast cannot overflow.
    data[i] = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate));
  }
  // Bytes go out in host order, which matches the little-endian WAV layout on a little-endian
  // host.
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream out(path, std::ios::binary);
  // Two bytes per sample: 0.2 s gives 4410 samples and 8820 bytes. The RIFF size below counts what
  // follows its own field, here 36 + 8820 = 8856.
  uint32_t bytes = static_cast<uint32_t>(samples * 2);
  out.write("RIFF", 4);
  u32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  // The 16-byte format block: PCM, one channel, sample rate, bytes per second, bytes per frame,
  // bits per sample. The fields depend on each other, so a change of channels or sample width must
  // reach the last three and the byte count.
  u32(out, 16);
  u16(out, 1);
  u16(out, 1);
  u32(out, rate);
  u32(out, rate * 2);
  u16(out, 2);
  u16(out, 16);
  out.write("data", 4);
  u32(out, bytes);
  out.write(reinterpret_cast<const char*>(data.data()), bytes);
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_root_ = RenderAssets::Root();
    // The process id keeps test processes that run at the same time out of each other's files.
    root_ = fs::temp_directory_path() / ("quorvel_audio_" + std::to_string(getpid()));
    fs::create_directories(root_ / "Sounds" / "Effect");
    fs::create_directories(root_ / "Sounds" / "Music");
    WriteWav(root_ / "Sounds" / "Effect" / "Button.wav", 0.2f);
    WriteWav(root_ / "Sounds" / "Music" / "GameBGM.wav", 1.0f);
    // Present on disk but undecodable, so finding a clip and decoding it can be tested apart. The
    // temporary stream closes, and so flushes, at the end of the statement.
    std::ofstream((root_ / "Sounds" / "Effect" / "Broken.ogg").string()) << "not a sound";
    RenderAssets::SetRoot(root_.string());
    g_log.clear();
    Log::SetSink(&Capture);
  }
  void TearDown() override {
    Log::SetSink(nullptr);
    RenderAssets::SetRoot(old_root_);
    fs::remove_all(root_);
  }
  fs::path root_;
  std::string old_root_;
};

TEST_F(AudioTest, NullBackendRecordsWhatPlayed) {
  NullAudioBackend audio;
  auto button = audio.LoadClip("Sounds/Effect/Button");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->name(), "Button");
  EXPECT_EQ(button->path(), "Sounds/Effect/Button");
  EXPECT_EQ(audio.LoadClip("Sounds/Effect/Button"), button) << "cached by path";
  // The fixture writes no file for this path; registering it is enough for the load that follows.
  audio.AddClip("Sounds/Music/Clam Night");
  auto music = audio.LoadClip("Sounds/Music/Clam Night");
  ASSERT_TRUE(music);

  AudioVoice effect = audio.PlayEffect(button, 0.5f);
  AudioVoice bgm = audio.PlayMusic(music, true, 0.8f);
  EXPECT_NE(effect, 0u);
  EXPECT_NE(bgm, effect);
  ASSERT_EQ(audio.played().size(), 2u);
  EXPECT_EQ(audio.played()[0].clip, "Button");
  EXPECT_FLOAT_EQ(audio.played()[0].volume, 0.5f);
  EXPECT_FALSE(audio.played()[0].loop);
  EXPECT_FALSE(audio.played()[0].music);
  EXPECT_EQ(audio.played()[1].clip, "Clam Night");
  EXPECT_TRUE(audio.played()[1].loop);
  EXPECT_TRUE(audio.played()[1].music);
  EXPECT_EQ(audio.MusicVoice(), bgm);
  EXPECT_TRUE(audio.IsPlaying(effect));
  // Ends the voice on demand, so the test need not wait for real time to pass.
  audio.Finish(effect);
  EXPECT_FALSE(audio.IsPlaying(effect));
}

TEST_F(AudioTest, MissingSoundsLogOnceAndPlayNothing) {
  NullAudioBackend audio;
  EXPECT_EQ(audio.LoadClip("Sounds/Effect/Nope"), nullptr);
  EXPECT_EQ(audio.LoadClip("Sounds/Effect/Nope"), nullptr);
  // A path that climbs out of the asset root gives no clip either.
  EXPECT_EQ(audio.LoadClip("Sounds/../../etc/passwd"), nullptr);
  EXPECT_EQ(audio.PlayEffect(nullptr, 1), 0u);
  EXPECT_TRUE(audio.played().empty());
  int nope = 0;
  // Each comparison adds 0 or 1. Filtering by path leaves out lines logged for the other failed
  // load.
  for (const auto& line : g_log) nope += line.find("Sounds/Effect/Nope") != std::string::npos;
  EXPECT_EQ(nope, 1);
  // Operations on voices that never were, or are gone, do nothing.
  audio.Stop(42);
  audio.Pause(0);
  audio.SetVolume(7, 1);
  EXPECT_FALSE(audio.IsPlaying(42));
  EXPECT_FALSE(audio.State(42).has_value());
}

TEST_F(AudioTest, VolumeFollowsMasterListenerAndMute) {
  NullAudioBackend audio;
  auto clip = audio.LoadClip("Sounds/Effect/Button");
  audio.SetMasterVolume(0.8f);
  audio.SetListenerVolume(0.5f);
  // The expected level is the clamped volume times master times listener: 1 * 0.8 * 0.5 = 0.4.
  // Ignoring the listener leaves 0.8, and a volume of 3 is first cut to 1. In the braces the first
  // value is the volume and the third the mute flag.
  struct Case {
    const char* name;
    PlayParams params;
    float effective;
  } cases[] = {
      {"plain", {1, false, false, false, false, false}, 0.4f},
      {"half volume", {0.5f, false, false, false, false, false}, 0.2f},
      {"ignores listener volume", {1, true, false, true, true, false}, 0.8f},
      {"muted still plays", {1, false, true, false, false, false}, 0},
      {"volume clamped", {3, false, false, false, false, false}, 0.4f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AudioVoice v = audio.Play(clip, c.params);
    ASSERT_TRUE(audio.IsPlaying(v));
    EXPECT_NEAR(audio.State(v)->effectiveVolume, c.effective, 1e-5);
  }
  // Unmuting and listener changes reach voices that are already playing.
  AudioVoice muted = audio.Play(clip, {1, true, true, false, false, false});
  audio.SetMuted(muted, false);
  EXPECT_NEAR(audio.State(muted)->effectiveVolume, 0.4f, 1e-5);
  audio.SetListenerVolume(0);
  EXPECT_NEAR(audio.State(muted)->effectiveVolume, 0, 1e-5);
  // Set while the listener is silent, the volume must be kept and show up once the listener is
  // back: 0.25 * 0.8 * 1 = 0.2.
  audio.SetVolume(muted, 0.25f);
  audio.SetListenerVolume(1);
  EXPECT_NEAR(audio.State(muted)->effectiveVolume, 0.2f, 1e-5);
}

TEST_F(AudioTest, ListenerPauseHoldsVoicesThatDoNotIgnoreIt) {
  NullAudioBackend audio;
  auto clip = audio.LoadClip("Sounds/Effect/Button");
  PlayParams music;
  music.music = true;
  music.ignoreListenerPause = true;
  AudioVoice bgm = audio.Play(clip, music);
  AudioVoice fx = audio.PlayEffect(clip, 1);
  AudioVoice own = audio.PlayEffect(clip, 1);
  // Paused by its own call before the listener pauses, to show that the two holds are tracked
  // separately: a voice runs only when neither applies.
  audio.Pause(own);
  audio.SetListenerPaused(true);
  EXPECT_FALSE(audio.IsPaused(bgm));
  EXPECT_TRUE(audio.IsPaused(fx));
  AudioVoice later = audio.PlayEffect(clip, 1);
  EXPECT_TRUE(audio.IsPaused(later)) << "starts held while the listener is paused";
  audio.Resume(fx);
  EXPECT_TRUE(audio.IsPaused(fx)) << "still held by the listener";
  audio.SetListenerPaused(false);
  EXPECT_FALSE(audio.IsPaused(fx));
  EXPECT_TRUE(audio.IsPaused(own)) << "its own pause outlasts the listener's";
  // A paused voice still counts as playing; only stopping or finishing ends it.
  EXPECT_TRUE(audio.IsPlaying(own));
}

TEST_F(AudioTest, StartingMusicStopsThePreviousMusicOnly) {
  NullAudioBackend audio;
  auto clip = audio.LoadClip("Sounds/Music/GameBGM");
  AudioVoice first = audio.PlayMusic(clip, true, 1);
  // The same clip played as an effect shows that the music slot follows the voice, not the clip.
  AudioVoice fx = audio.PlayEffect(clip, 1);
  AudioVoice second = audio.PlayMusic(clip, true, 1);
  EXPECT_FALSE(audio.IsPlaying(first));
  EXPECT_TRUE(audio.IsPlaying(second));
  EXPECT_TRUE(audio.IsPlaying(fx));
  EXPECT_EQ(audio.MusicVoice(), second);
  EXPECT_EQ(audio.PlayMusic(nullptr, true, 1), 0u);
  EXPECT_FALSE(audio.IsPlaying(second)) << "music changed to nothing is silence";
  EXPECT_TRUE(audio.IsPlaying(fx));
  audio.StopAll();
  EXPECT_FALSE(audio.IsPlaying(fx));
  EXPECT_EQ(audio.MusicVoice(), 0u);
}

TEST_F(AudioTest, SdlBackendPlaysPausesAndStopsOnTheDummyDevice) {
  // Must come before Open, because SDL picks its driver when audio is initialised.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");  // silent, and present on every machine
  std::string error;
  auto audio = SdlAudioBackend::Open(&error);
  if (!audio) GTEST_SKIP() << "no audio device: " << error;
  auto button = audio->LoadClip("Sounds/Effect/Button");
  ASSERT_TRUE(button);
  PlayParams looped;
  looped.loop = true;  // loops, so the test does not race the end of the clip
  AudioVoice fx = audio->Play(button, looped);
  ASSERT_NE(fx, 0u);
  EXPECT_TRUE(audio->IsPlaying(fx));
  audio->Pause(fx);
  EXPECT_TRUE(audio->IsPaused(fx));
  audio->Resume(fx);
  EXPECT_FALSE(audio->IsPaused(fx));
  audio->SetVolume(fx, 0.3f);
  // Master and listener volumes were not touched, so the voice's own volume is the effective one.
  EXPECT_NEAR(audio->State(fx)->effectiveVolume, 0.3f, 1e-5);

  auto music = audio->LoadClip("Sounds/Music/GameBGM");
  AudioVoice bgm = audio->PlayMusic(music, true, 0.5f);
  ASSERT_NE(bgm, 0u);
  EXPECT_TRUE(audio->IsPlaying(bgm));
  audio->SetMuted(bgm, true);
  EXPECT_TRUE(audio->IsPlaying(bgm)) << "muted music keeps playing";
  audio->Stop(fx);
  EXPECT_FALSE(audio->IsPlaying(fx));
  EXPECT_TRUE(audio->IsPlaying(bgm));

  auto broken = audio->LoadClip("Sounds/Effect/Broken");
  ASSERT_TRUE(broken) << "the file exists";
  EXPECT_EQ(audio->PlayEffect(broken, 1), 0u) << "but cannot be decoded";
  // The repeat fails again but must not log again: three failed starts in all leave two lines,
  // counted below.
  EXPECT_EQ(audio->PlayEffect(broken, 1), 0u);
  EXPECT_EQ(audio->PlayMusic(broken, false, 1), 0u);
  EXPECT_FALSE(audio->IsPlaying(bgm)) << "a change of music ends the old track even so";
  int decode = 0;
  for (const auto& line : g_log) decode += line.find("Broken.ogg") != std::string::npos;
  EXPECT_EQ(decode, 2) << "once as an effect, once as music";
  // The first backend is still alive here and holds the device.
  EXPECT_FALSE(SdlAudioBackend::Open(&error)) << "one device at a time";
}

TEST_F(AudioTest, FallsBackToTheNullBackendWithOneLogLine) {
  std::unique_ptr<AudioBackend> audio;
  {
    // The bad driver name needs to last only while the backend is being created.
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_audio_driver");
    audio = CreateAudioBackend();
  }
  ASSERT_TRUE(audio);
  EXPECT_STREQ(audio->Name(), "null");
  EXPECT_EQ(g_log.size(), 1u);
  EXPECT_TRUE(audio->LoadClip("Sounds/Effect/Button")) << "still resolves clips";
  // The driver variable is restored by now, so the false argument has to lead to the null backend
  // without help from a bad driver name.
  EXPECT_STREQ(CreateAudioBackend(false)->Name(), "null");
}

}  // namespace
}  // namespace qv

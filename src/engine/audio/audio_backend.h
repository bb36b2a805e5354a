#pragma once
// Sound output under the audio sources: clips by resource path ("Sounds/Effect/Button" finds
// Sounds/Effect/Button.ogg, .wav or .mp3 under the assets root), voices that play them, and the
// listener's volume and pause. The bookkeeping (volumes, mute, pause, listener rules) lives here;
// a back end only starts, stops and adjusts its own voices. Main thread only.
//
// Effective volume of a voice = master x listener (unless the voice ignores the listener volume)
// x voice volume, or 0 while muted; a muted voice keeps playing silently. A voice is held while
// it is paused itself or the listener is paused (unless it ignores the listener pause). At most one
// music voice plays: starting music stops the previous music, even when the new clip is missing or
// cannot be played (silence follows, as a music source given no clip).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

using AudioVoice = uint32_t;  // 0 is no voice

class AudioClip {
 public:
  AudioClip(std::string path, std::string file);
  virtual ~AudioClip() = default;
  const std::string& name() const { return name_; }  // file name without folder or extension
  const std::string& path() const { return path_; }  // the resource path it was asked by
  const std::string& file() const { return file_; }  // the file found for it (may be empty)

 private:
  std::string path_, file_, name_;
};

struct PlayParams {
  float volume = 1;
  bool loop = false;
  bool muted = false;
  bool music = false;  // streamed, one at a time
  bool ignoreListenerVolume = false;
  bool ignoreListenerPause = false;
};

struct VoiceState {
  std::shared_ptr<AudioClip> clip;
  PlayParams params;
  bool paused = false;        // paused by itself
  float effectiveVolume = 0;  // what the device is told, 0..1
  bool held = false;          // paused by itself or by the listener
};

class AudioBackend {
 public:
  static constexpr std::string_view kExtensions[] = {".ogg", ".wav", ".mp3"};

  virtual ~AudioBackend() = default;

  // The clip, or nullptr when no file exists for the path (logged once per path). Cached by path.
  std::shared_ptr<AudioClip> LoadClip(std::string_view resource_path);

  // A null clip, or one the device cannot play, gives 0 and plays nothing.
  AudioVoice Play(const std::shared_ptr<AudioClip>& clip, const PlayParams& params);
  AudioVoice PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop, float volume);
  AudioVoice PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume);

  // Unknown or finished voices are ignored.
  void Stop(AudioVoice voice);
  void Pause(AudioVoice voice);
  void Resume(AudioVoice voice);
  void SetVolume(AudioVoice voice, float volume);
  void SetMuted(AudioVoice voice, bool muted);
  void StopAll();

  // Playing means started, not finished and not stopped; a held voice still counts as playing.
  bool IsPlaying(AudioVoice voice);
  // Held: paused itself or by the listener.
  bool IsPaused(AudioVoice voice);
  std::optional<VoiceState> State(AudioVoice voice);
  AudioVoice MusicVoice();

  void SetListenerVolume(float volume);
  float ListenerVolume() const { return listener_volume_; }
  void SetListenerPaused(bool paused);
  bool ListenerPaused() const { return listener_paused_; }
  void SetMasterVolume(float volume);
  float MasterVolume() const { return master_volume_; }

  // Which back end this is ("sdl", "null"), for logs.
  virtual const char* Name() const = 0;

 protected:
  struct Voice {
    AudioVoice id = 0;
    VoiceState state;
    int channel = -1;  // back-end data
  };
  // Back-end hooks. Locate finds the file of a resource path (assets root by default); Start
  // returns false when the voice cannot be played.
  virtual std::optional<std::string> Locate(std::string_view resource_path);
  virtual std::shared_ptr<AudioClip> DeviceLoad(std::string path, std::string file) = 0;
  virtual bool DeviceStart(Voice& voice) = 0;
  virtual void DeviceStop(Voice& voice) = 0;
  virtual void DeviceApply(Voice& voice) = 0;  // volume and held state changed
  virtual bool DeviceActive(const Voice& voice) = 0;
  // Clips by path, for back ends that must release device data on shutdown.
  const std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& clips() const {
    return clips_;
  }
  void ForgetAll();

 private:
  Voice* Find(AudioVoice voice);
  void Refresh(Voice& voice);
  void RefreshAll();
  void Prune();

  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
  std::map<AudioVoice, Voice> voices_;
  AudioVoice next_voice_ = 1;
  AudioVoice music_voice_ = 0;
  float listener_volume_ = 1;
  bool listener_paused_ = false;
  float master_volume_ = 1;
};

// The SDL_mixer back end when an audio device opens, otherwise the null back end (one log line).
std::unique_ptr<AudioBackend> CreateAudioBackend(bool use_device = true);

}  // namespace qv

#pragma once
// Plays audio clips on its object through the listener's back end (audio_listener.h).
//
// Play() starts the source's own clip from the beginning (stopping the previous play of it);
// PlayOneShot() layers extra plays over it, each at volume x its scale. Stop, Pause and UnPause act
// on the clip and the one-shots alike; volume and mute changes reach the sounds already playing.
// Assigning a different clip stops the clip's play. isPlaying is true while any of its sounds
// plays and the source is not paused by itself (the listener's pause does not change it).
// Loop, music and the ignore-listener flags apply from the next Play.
//
// Disabling the component or its object, or destroying it, stops everything it plays.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/scene/component.h"

namespace qv {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  // A copy (Instantiate) has the settings and plays nothing.
  AudioSource(const AudioSource& other);

  // The clip of a resource path ("Sounds/Effect/Button"), nullptr when none exists (logged once).
  static std::shared_ptr<AudioClip> LoadClip(std::string_view resource_path);

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip);
  // Loads the clip by path; a missing one leaves the source without a clip.
  void SetClip(std::string_view resource_path);

  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Streamed as music (one music voice plays engine-wide; a new one stops the last).
  bool music() const { return music_; }
  void SetMusic(bool music) { music_ = music; }
  bool ignoreListenerPause() const { return ignore_listener_pause_; }
  void SetIgnoreListenerPause(bool on) { ignore_listener_pause_ = on; }
  bool ignoreListenerVolume() const { return ignore_listener_volume_; }
  void SetIgnoreListenerVolume(bool on) { ignore_listener_volume_ = on; }

  // Without a clip, or on an inactive source, nothing plays.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume_scale = 1);
  void PlayOneShot(std::string_view resource_path, float volume_scale = 1);

  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // The voice of the clip's current play (0 when it is not playing), for inspection.
  AudioVoice voice() const;

  std::unique_ptr<Component> Clone() const override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    AudioVoice voice = 0;
    float scale = 1;
  };
  PlayParams Params(float volume) const;
  // Drops voices that ended or belong to a replaced back end.
  void Prune() const;
  void StopAll();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  bool music_ = false;
  bool ignore_listener_pause_ = false;
  bool ignore_listener_volume_ = false;
  bool paused_ = false;

  mutable AudioVoice voice_ = 0;
  mutable std::vector<OneShot> one_shots_;
  mutable uint32_t backend_serial_ = 0;
};

}  // namespace qv

#pragma once
// What the game's audio player and the story scenes' one have in common: one music fader and two
// one-shot sources (effects, which can be stopped and paused, and interface sounds), driven the
// same way. Each owner says where its sound and music switches come from and how it finds clips.
//
// With the music switch off the music still starts and runs, muted, so that turning the switch on
// makes it audible at once at its current position.
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/scene/ref.h"

namespace qv {

class AudioSource;

template <class Fader>
class AudioPlayer {
 public:
  Ref<Fader> backgroundMusic;  // the owner's fader on its own object when not set up
  Ref<AudioSource> soundEffect;
  Ref<AudioSource> uiSound;

  virtual ~AudioPlayer() = default;

  void StopSoundEffect();
  void PauseSoundEffect();
  void ResumeSoundEffect();
  // Silences everything but the music (the listener volume, which the music ignores).
  void MuteSound(bool mute);

  void PlayBackgroundMusic(const std::shared_ptr<AudioClip>& clip, float volume, bool fade);
  // A running fade is not stopped; both move towards the new volume.
  void BackgroundMusicFadeDown(float volume);
  void BackgroundMusicFadeUp(float volume);
  void StopBackgroundMusic();
  void PauseBackgroundMusic();
  // Only with the music switch on.
  void ResumeBackgroundMusic();
  void MuteBackgroundMusic(bool mute);

 protected:
  virtual bool SoundOn() const = 0;
  virtual bool MusicOn() const = 0;

  // A one-shot of the clip on the source, when both exist and the sound switch is on.
  void PlayOneShotOn(AudioSource* source, const std::shared_ptr<AudioClip>& clip, float volume);
  void ApplyMusicSwitch() { MuteBackgroundMusic(!MusicOn()); }
  // NaN reads as silence; anything else is kept to 0..1.
  static float Volume01(float volume);
};

class AudioFader;
class ClubAudioFader;
extern template class AudioPlayer<AudioFader>;
extern template class AudioPlayer<ClubAudioFader>;

}  // namespace qv

#pragma once
// The game's one audio player: background music (through its AudioFader), sound effects (the
// source that can be stopped and paused), interface sounds and one looping sound. Game code plays
// by name through SoundHelper; this class takes resource paths and clips.
//
// The player's switches (GameOptions): with sound off the one-shots play nothing; with music off
// the music still starts and runs, but muted, so turning the switch on makes it audible at once
// at its current position.
//
// Create() builds the persistent object that carries it; start-up calls it before the first
// sound. At creation the stored music choices ("options_home_bgm", "options_game_bgm") are read
// into SoundNames; a choice whose clip no longer exists goes back to the default.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/mono_singleton.h"
#include "engine/audio/audio_backend.h"
#include "engine/scene/ref.h"

namespace qv {

class AudioFader;
class AudioSource;

class AudioController : public MonoSingleton<AudioController> {
 public:
  static constexpr const char* kHomeBgmKey = "options_home_bgm";
  static constexpr const char* kGameBgmKey = "options_game_bgm";

  Ref<AudioFader> backgroundMusic;  // the fader on the same object when not set up
  Ref<AudioSource> soundEffect;
  Ref<AudioSource> uiSound;
  Ref<AudioSource> loopSound;
  // Preset music clips that come with the setup; only searched by name.
  std::vector<std::shared_ptr<AudioClip>> cacheAudioClips;

  // The live controller, or a new "AudioController" object kept across scene loads with the
  // music source and fader on it and children "SoundEffect", "UISound" and "LoopSound".
  static AudioController* Create();

  void Awake() override;

  // One-shots over whatever the source plays, when the sound switch is on.
  void PlaySound(std::string_view path, float volume);
  void PlaySound(const std::shared_ptr<AudioClip>& clip, float volume);
  void PlaySoundEffect(std::string_view path, float volume);
  void PlaySoundEffect(const std::shared_ptr<AudioClip>& clip, float volume);
  void StopSoundEffect();
  void PauseSoundEffect();
  void ResumeSoundEffect();

  // Replaces the looping sound. No switch test here: SoundHelper makes it.
  void PlayLoopSound(std::string_view path, float volume);
  void StopLoopSound();

  // Silences everything but the music (the listener volume, which the music ignores).
  void MuteSound(bool mute);

  // A path with no clip stops the previous music (silence follows).
  void PlayBackgroundMusic(std::string_view path, float volume, bool fade);
  void PlayBackgroundMusic(const std::shared_ptr<AudioClip>& clip, float volume, bool fade);
  // Starts at volume 0 and tweens to `volume` in 2 s.
  void PlayFdeInGameBGM(std::string_view path, float volume);
  // A running fade is not stopped; both move towards the new volume.
  void BackgroundMusicFadeDown(float volume);
  void BackgroundMusicFadeUp(float volume);
  void StopBackgroundMusic();
  void PauseBackgroundMusic();
  // Only with the music switch on.
  void ResumeBackgroundMusic();
  void MuteBackgroundMusic(bool mute);

  // The preset clip with exactly this name.
  bool TryGetCacheAudioClip(std::string_view name, std::shared_ptr<AudioClip>* clip) const;

  // Whether "Sounds/Music/<name>" exists.
  static bool HasMusic(std::string_view name);

 private:
  void LoadMusicChoices();
  void ApplyMusicSwitch();

  inline static Ref<AudioController> created_;  // made by Create, awake or not yet
};

}  // namespace qv

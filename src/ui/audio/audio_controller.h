#pragma once
// The game's one audio player: background music and the effect and interface sounds (the shared
// AudioPlayer), plus one looping sound and the player's stored music choices. Game code plays by
// name through SoundHelper; this class takes resource paths and clips. The switches are the
// player's options (GameOptions).
//
// Create() builds the persistent object that carries it; start-up calls it before the first
// sound. At creation the stored music choices are read into SoundNames; a choice whose clip no
// longer exists goes back to the default.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/objects/mono_singleton.h"
#include "engine/audio/audio_backend.h"
#include "engine/scene/ref.h"
#include "ui/audio/audio_player.h"

namespace qv {

class AudioFader;
class AudioSource;

class AudioController : public MonoSingleton<AudioController>, public AudioPlayer<AudioFader> {
 public:
  static constexpr const char* kHomeBgmKey = "options_home_bgm";
  static constexpr const char* kGameBgmKey = "options_game_bgm";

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

  // Replaces the looping sound. No switch test here: SoundHelper makes it.
  void PlayLoopSound(std::string_view path, float volume);
  void StopLoopSound();

  using AudioPlayer<AudioFader>::PlayBackgroundMusic;
  // A path with no clip stops the previous music (silence follows).
  void PlayBackgroundMusic(std::string_view path, float volume, bool fade);
  // Starts at volume 0 and tweens to `volume`.
  void PlayFdeInGameBGM(std::string_view path, float volume);

  // The preset clip with exactly this name.
  bool TryGetCacheAudioClip(std::string_view name, std::shared_ptr<AudioClip>* clip) const;

  // Whether "Sounds/Music/<name>" exists.
  static bool HasMusic(std::string_view name);

 protected:
  bool SoundOn() const override;
  bool MusicOn() const override;

 private:
  void LoadMusicChoices();

  inline static Ref<AudioController> created_;  // made by Create, awake or not yet
};

}  // namespace qv

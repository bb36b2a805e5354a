#pragma once
// The story scenes' own audio player, a twin of AudioController: made from the template
// "Club/ClubAudioController" when the first story scene is entered and destroyed when the player
// goes home. Every clip, effect or music, comes from "Sounds/<name>" and is kept in a name-keyed
// cache for the controller's life (missing names are not cached). The sound and music switches
// are the story host's (StoryHostDefault::Instance), not the player's options; a music name
// without a clip leaves the current music playing.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class AudioSource;
class ClubAudioFader;

class ClubAudioController : public Component {
 public:
  static constexpr const char* kTemplatePath = "Club/ClubAudioController";

  Ref<ClubAudioFader> backgroundMusic;  // the fader on the same object when not set up
  Ref<AudioSource> soundEffect;
  Ref<AudioSource> uiSound;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cacheAudioClips;

  // The live instance, or nullptr.
  static ClubAudioController* Instance() { return instance_.get(); }
  // Without a live instance: builds one from the template, kept across scene loads.
  static void Init();
  // With a live instance: destroys its object (and so its cache and music).
  static void Close();
  // The builder behind the template path; Init registers it when nobody else has.
  static void RegisterTemplate();

  void Awake() override;
  void OnDestroy() override;

  void PlaySound(std::string_view name, float volume);
  void PlaySoundEffect(std::string_view name, float volume);
  void StopSoundEffect();
  void PauseSoundEffect();
  void ResumeSoundEffect();
  void MuteSound(bool mute);

  void PlayBackgroundMusic(std::string_view name, float volume, bool fade);
  void PlayBackgroundMusic(const std::shared_ptr<AudioClip>& clip, float volume, bool fade);
  void BackgroundMusicFadeDown(float volume);
  void BackgroundMusicFadeUp(float volume);
  void StopBackgroundMusic();
  void PauseBackgroundMusic();
  void ResumeBackgroundMusic();
  void MuteBackgroundMusic(bool mute);

  // From the cache, else from "Sounds/<name>" (and then cached); nullptr when there is none.
  std::shared_ptr<AudioClip> LoadClip(std::string_view name);
  bool TryGetCachedClip(std::string_view name, std::shared_ptr<AudioClip>* clip) const;
  void CacheClip(std::string_view name, std::shared_ptr<AudioClip> clip);
  // One-shot on the source when there is a clip and the host's sound switch is on.
  void PlayClipOnSource(AudioSource* source, const std::shared_ptr<AudioClip>& clip, float volume);

 private:
  inline static Ref<ClubAudioController> instance_;
};

}  // namespace qv

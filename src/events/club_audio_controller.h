#pragma once
// The story scenes' own audio player: the shared AudioPlayer with the club's quicker fader, made
// from the template "Club/ClubAudioController" when the first story scene is entered and destroyed
// when the player goes home. Clips are asked for by name and kept for the controller's life (a
// missing name is not remembered). The sound and music switches are the story host's
// (StoryHostDefault::Instance), not the player's options; a music name without a clip leaves the
// current music playing.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/audio/audio_player.h"

namespace qv {

class AudioSource;
class ClubAudioFader;

class ClubAudioController : public Component, public AudioPlayer<ClubAudioFader> {
 public:
  static constexpr const char* kTemplatePath = "Club/ClubAudioController";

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

  // The clip is fetched before the switch test, so plays asked for with sound off still fill
  // the cache.
  void PlaySound(std::string_view name, float volume);
  void PlaySoundEffect(std::string_view name, float volume);

  using AudioPlayer<ClubAudioFader>::PlayBackgroundMusic;
  void PlayBackgroundMusic(std::string_view name, float volume, bool fade);

  // From the cache, else from "Sounds/<name>" (and then cached); nullptr when there is none.
  std::shared_ptr<AudioClip> LoadClip(std::string_view name);
  bool TryGetCachedClip(std::string_view name, std::shared_ptr<AudioClip>* clip) const;
  void CacheClip(std::string_view name, std::shared_ptr<AudioClip> clip);
  // One-shot on the source when there is a clip and the host's sound switch is on.
  void PlayClipOnSource(AudioSource* source, const std::shared_ptr<AudioClip>& clip, float volume) {
    PlayOneShotOn(source, clip, volume);
  }

 protected:
  bool SoundOn() const override;
  bool MusicOn() const override;

 private:
  inline static Ref<ClubAudioController> instance_;
};

}  // namespace qv

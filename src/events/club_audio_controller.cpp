/*
 * Builds and tears down the one live controller, and turns clip names into cached clips for the
 * shared player. Init instantiates the template, whose builder gives music, effects and UI sounds
 * a source each. A name goes through LoadClip, which tries the map before the Sounds folder, and
 * the clip then goes to PlayClipOnSource or to the base class's PlayBackgroundMusic. SoundOn and
 * MusicOn ask the host at each call, so a changed switch needs no notice here.
 */
#include "events/club_audio_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "events/story_host_default.h"
#include "ui/audio/club_audio_fader.h"

namespace qv {
namespace {

// Without a host the story scenes behave as with the default one: both switches on.
bool HostSoundOn() {
  auto& host = StoryHostDefault::Instance;
  return !host || host->IsSoundOn();
}

bool HostMusicOn() {
  auto& host = StoryHostDefault::Instance;
  return !host || host->IsBgMusicOn();
}

}  // namespace

void ClubAudioController::RegisterTemplate() {
  SceneManager::RegisterTemplate(kTemplatePath, [](SceneObject* parent) {
    SceneObject* root = SceneObject::Create("ClubAudioController", parent);
    AudioSource* music = root->AddComponent<AudioSource>();
    // The fader is added before the controller, so the GetComponent lookup in Awake can find it
    // whenever Awake runs.
    ClubAudioFader* fader = root->AddComponent<ClubAudioFader>();
    fader->activeAudio = music;
    ClubAudioController* controller = root->AddComponent<ClubAudioController>();
    controller->backgroundMusic = fader;
    controller->soundEffect = SceneObject::Create("SoundEffect", root)->AddComponent<AudioSource>();
    controller->uiSound = SceneObject::Create("UISound", root)->AddComponent<AudioSource>();
    return root;
  });
}

void ClubAudioController::Init() {
  if (instance_) return;
  if (!SceneManager::HasTemplate(kTemplatePath)) RegisterTemplate();
  SceneObject* root = SceneManager::InstantiateTemplate(kTemplatePath);
  if (!root) return;
  // Known at once, even while an enclosing build still holds back Awake, so a second Init finds it.
  instance_ = root->GetComponent<ClubAudioController>();
  if (root->parent() == nullptr) SceneManager::DontDestroyOnLoad(root);
}

void ClubAudioController::Close() {
  ClubAudioController* live = instance_.get();
  if (!live) return;
  // Cleared before the object is destroyed, so Instance() is null at once and an Init straight
  // after Close builds a new controller instead of finding the old one.
  instance_.reset();
  SceneObject::Destroy(live->gameObject());
}

void ClubAudioController::Awake() {
  instance_ = this;
  if (!backgroundMusic) backgroundMusic = GetComponent<ClubAudioFader>();
}

void ClubAudioController::OnDestroy() {
  // The test matters when Close and Init follow each other: an old controller destroyed late must
  // not clear the reference to its successor.
  if (instance_.get() == this) instance_.reset();
}

std::shared_ptr<AudioClip> ClubAudioController::LoadClip(std::string_view name) {
  std::shared_ptr<AudioClip> clip;
  if (TryGetCachedClip(name, &clip)) return clip;
  clip = AudioSource::LoadClip("Sounds/" + std::string(name));
  if (clip) CacheClip(name, clip);
  return clip;
}

bool ClubAudioController::TryGetCachedClip(std::string_view name,
                                           std::shared_ptr<AudioClip>* clip) const {
  // The map's std::less<> lets find take the string_view directly, without building a std::string.
  auto it = cacheAudioClips.find(name);
  if (it == cacheAudioClips.end()) return false;
  if (clip) *clip = it->second;
  return true;
}

void ClubAudioController::CacheClip(std::string_view name, std::shared_ptr<AudioClip> clip) {
  if (!clip) return;
  // emplace leaves an existing entry alone, so the first clip cached under a name stays.
  cacheAudioClips.emplace(std::string(name), std::move(clip));
}

bool ClubAudioController::SoundOn() const { return HostSoundOn(); }

bool ClubAudioController::MusicOn() const { return HostMusicOn(); }

void ClubAudioController::PlaySound(std::string_view name, float volume) {
  std::shared_ptr<AudioClip> clip = LoadClip(name);
  PlayClipOnSource(uiSound.get(), clip, volume);
}

void ClubAudioController::PlaySoundEffect(std::string_view name, float volume) {
  std::shared_ptr<AudioClip> clip = LoadClip(name);
  PlayClipOnSource(soundEffect.get(), clip, volume);
}

void ClubAudioController::PlayBackgroundMusic(std::string_view name, float volume, bool fade) {
  // Unlike the main player, a missing name keeps the current music.
  if (std::shared_ptr<AudioClip> clip = LoadClip(name)) PlayBackgroundMusic(clip, volume, fade);
}

}  // namespace qv

#include "events/club_audio_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "events/story_host_default.h"
#include "ui/audio/club_audio_fader.h"

namespace qv {
namespace {

float Volume01(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }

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
  instance_.reset();
  SceneObject::Destroy(live->gameObject());
}

void ClubAudioController::Awake() {
  instance_ = this;
  if (!backgroundMusic) backgroundMusic = GetComponent<ClubAudioFader>();
}

void ClubAudioController::OnDestroy() {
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
  auto it = cacheAudioClips.find(name);
  if (it == cacheAudioClips.end()) return false;
  if (clip) *clip = it->second;
  return true;
}

void ClubAudioController::CacheClip(std::string_view name, std::shared_ptr<AudioClip> clip) {
  if (!clip) return;
  cacheAudioClips.emplace(std::string(name), std::move(clip));
}

void ClubAudioController::PlayClipOnSource(AudioSource* source,
                                           const std::shared_ptr<AudioClip>& clip, float volume) {
  if (!source || !clip || !HostSoundOn()) return;
  source->PlayOneShot(clip, volume);
}

// The clip is fetched before the switch test, so plays asked for with sound off still fill the
// cache.
void ClubAudioController::PlaySound(std::string_view name, float volume) {
  std::shared_ptr<AudioClip> clip = LoadClip(name);
  PlayClipOnSource(uiSound.get(), clip, volume);
}

void ClubAudioController::PlaySoundEffect(std::string_view name, float volume) {
  std::shared_ptr<AudioClip> clip = LoadClip(name);
  PlayClipOnSource(soundEffect.get(), clip, volume);
}

void ClubAudioController::StopSoundEffect() {
  if (AudioSource* source = soundEffect.get()) source->Stop();
}

void ClubAudioController::PauseSoundEffect() {
  if (AudioSource* source = soundEffect.get()) source->Pause();
}

void ClubAudioController::ResumeSoundEffect() {
  if (AudioSource* source = soundEffect.get()) source->UnPause();
}

void ClubAudioController::MuteSound(bool mute) { AudioListener::SetVolume(mute ? 0.f : 1.f); }

void ClubAudioController::PlayBackgroundMusic(std::string_view name, float volume, bool fade) {
  // Unlike the main player, a missing name keeps the current music.
  if (std::shared_ptr<AudioClip> clip = LoadClip(name)) PlayBackgroundMusic(clip, volume, fade);
}

void ClubAudioController::PlayBackgroundMusic(const std::shared_ptr<AudioClip>& clip, float volume,
                                              bool fade) {
  MuteBackgroundMusic(!HostMusicOn());
  ClubAudioFader* fader = backgroundMusic.get();
  if (!fader) return;
  fader->soundValue = Volume01(volume);
  if (fade) {
    fader->CrossFade(clip);
  } else {
    fader->PlayWithoutFade(clip);
  }
}

void ClubAudioController::BackgroundMusicFadeDown(float volume) {
  ClubAudioFader* fader = backgroundMusic.get();
  if (!fader) return;
  fader->soundValue = Volume01(volume);
  fader->CrossFadeDown();
}

void ClubAudioController::BackgroundMusicFadeUp(float volume) {
  ClubAudioFader* fader = backgroundMusic.get();
  if (!fader) return;
  fader->soundValue = Volume01(volume);
  fader->CrossFadeUp();
}

void ClubAudioController::StopBackgroundMusic() {
  if (ClubAudioFader* fader = backgroundMusic.get()) fader->Stop();
}

void ClubAudioController::PauseBackgroundMusic() {
  if (ClubAudioFader* fader = backgroundMusic.get()) fader->Pause();
}

void ClubAudioController::ResumeBackgroundMusic() {
  if (!HostMusicOn()) return;
  if (ClubAudioFader* fader = backgroundMusic.get()) fader->Resume();
}

void ClubAudioController::MuteBackgroundMusic(bool mute) {
  ClubAudioFader* fader = backgroundMusic.get();
  if (fader && fader->IsMute() != mute) fader->SetIsMute(mute);
}

}  // namespace qv

/*
 * Builds the persistent audio object and routes sounds to its sources. Path overloads load a clip
 * and pass it to the clip overloads; one-shots then go through PlayOneShotOn, which tests the
 * sound switch, while music goes to the fader after the music switch is applied as a mute. The
 * looping sound goes straight to its own source. Awake also settles the stored music names in
 * SoundNames, so those hold the player's choices only once it has run.
 */
#include "ui/audio/audio_controller.h"

#include "core/player/game_options.h"
#include "core/storage/prefs_store.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/build_scope.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "ui/audio/audio_fader.h"
#include "ui/audio/sound_names.h"

namespace qv {
namespace {

AudioSource* ChildSource(SceneObject* parent, const char* name) {
  return SceneObject::Create(name, parent)->AddComponent<AudioSource>();
}

}  // namespace

AudioController* AudioController::Create() {
  if (AudioController* live = Instance()) return live;
  // Covers a controller that is built but not yet awake, so that a second call does not build a
  // second object.
  if (AudioController* pending = created_.get()) return pending;
  AudioController* controller = nullptr;
  {
    // Awake runs once everything is wired.
    BuildScope scope;
    SceneObject* root = SceneObject::Create("AudioController");
    AudioSource* music = root->AddComponent<AudioSource>();
    AudioFader* fader = root->AddComponent<AudioFader>();
    fader->activeAudio = music;
    controller = root->AddComponent<AudioController>();
    controller->backgroundMusic = fader;
    controller->soundEffect = ChildSource(root, "SoundEffect");
    controller->uiSound = ChildSource(root, "UISound");
    AudioSource* loop = ChildSource(root, "LoopSound");
    loop->SetLoop(true);
    controller->loopSound = loop;
    SceneManager::DontDestroyOnLoad(root);
    // Set while the scope is still open, so a Create call made from an Awake that runs as it
    // closes finds this controller.
    created_ = controller;
  }
  return created_.get();
}

void AudioController::Awake() {
  MonoSingleton<AudioController>::Awake();
  // Create has already wired the fader; the lookup serves a controller set up without it.
  if (!backgroundMusic) backgroundMusic = GetComponent<AudioFader>();
  LoadMusicChoices();
}

void AudioController::LoadMusicChoices() {
  SoundNames::CURRENT_HOME_BGM = PrefsStore::GetString(kHomeBgmKey, SoundNames::HOME_BGM_DEFAULT);
  SoundNames::CURRENT_GAME_BGM = PrefsStore::GetString(kGameBgmKey, SoundNames::GAME_BGM_DEFAULT);
  struct Choice {
    std::string* name;
    const char* key;
    std::string_view fallback;
  };
  for (const Choice& c :
       {Choice{&SoundNames::CURRENT_HOME_BGM, kHomeBgmKey, SoundNames::HOME_BGM_DEFAULT},
        Choice{&SoundNames::CURRENT_GAME_BGM, kGameBgmKey, SoundNames::GAME_BGM_DEFAULT}}) {
    // A name whose clip cannot be loaded is replaced both in memory and in the store, so the next
    // start does not read it again.
    if (HasMusic(*c.name)) continue;
    *c.name = std::string(c.fallback);
    PrefsStore::SetString(c.key, c.fallback);
  }
}

bool AudioController::HasMusic(std::string_view name) {
  // The clip is only looked for, not kept.
  return AudioSource::LoadClip("Sounds/Music/" + std::string(name)) != nullptr;
}

void AudioController::PlaySound(std::string_view path, float volume) {
  PlaySound(AudioSource::LoadClip(path), volume);
}

void AudioController::PlaySound(const std::shared_ptr<AudioClip>& clip, float volume) {
  // Interface sounds have their own source, so stopping or pausing the effects does not cut them
  // off.
  PlayOneShotOn(uiSound.get(), clip, volume);
}

void AudioController::PlaySoundEffect(std::string_view path, float volume) {
  PlaySoundEffect(AudioSource::LoadClip(path), volume);
}

void AudioController::PlaySoundEffect(const std::shared_ptr<AudioClip>& clip, float volume) {
  PlayOneShotOn(soundEffect.get(), clip, volume);
}

void AudioController::PlayLoopSound(std::string_view path, float volume) {
  AudioSource* source = loopSound.get();
  if (!source) return;
  // The clip has to be in place before Play starts it. Looping is a setting of the source, made
  // once in Create.
  source->SetClip(path);
  source->Play();
  source->SetVolume(volume);
}

void AudioController::StopLoopSound() {
  if (AudioSource* source = loopSound.get()) source->Stop();
}

// Read from the options at each call, so a changed switch counts from the next sound on.
bool AudioController::SoundOn() const { return GameOptions::Instance().IsSoundOn(); }

bool AudioController::MusicOn() const { return GameOptions::Instance().IsBgMusicOn(); }

void AudioController::PlayBackgroundMusic(std::string_view path, float volume, bool fade) {
  PlayBackgroundMusic(AudioSource::LoadClip(path), volume, fade);
}

void AudioController::PlayFdeInGameBGM(std::string_view path, float volume) {
  ApplyMusicSwitch();
  AudioFader* fader = backgroundMusic.get();
  if (!fader) return;
  std::shared_ptr<AudioClip> clip = AudioSource::LoadClip(path);
  // Must come before FadeIn, which reads soundValue once as the end of its tween; set later, the
  // music would rise to the previous target.
  fader->soundValue = Volume01(volume);
  fader->FadeIn(clip);
}

bool AudioController::TryGetCacheAudioClip(std::string_view name,
                                           std::shared_ptr<AudioClip>* clip) const {
  for (const auto& c : cacheAudioClips) {
    // Empty entries are skipped and the first of several equal names wins. On a miss the caller's
    // clip is left untouched.
    if (c && c->name() == name) {
      // A null `clip` only asks whether the name is there.
      if (clip) *clip = c;
      return true;
    }
  }
  return false;
}

}  // namespace qv

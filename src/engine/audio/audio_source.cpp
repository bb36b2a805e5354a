/*
 * Keeps the sounds a component has started in step with its settings. The clip's current play sits
 * in voice_ and the layered plays in one_shots_, both as ids issued by the back end of that
 * moment. Methods that touch those ids therefore run Prune first, which drops ended voices and
 * forgets them all once the back end's serial has changed. SetVolume and SetMute store the value
 * and push it to live voices, while Play and PlayOneShot hand the settings over in PlayParams.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"

namespace qv {
namespace {
// std::clamp would pass NaN through, since both of its comparisons are false; here NaN becomes
// silence.
float Clamp01Volume(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }
}  // namespace

std::shared_ptr<AudioClip> AudioSource::LoadClip(std::string_view resource_path) {
  if (resource_path.empty()) return nullptr;
  return AudioListener::backend().LoadClip(resource_path);
}

// A copy plays nothing: voices belong to the original.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      mute_(other.mute_),
      loop_(other.loop_),
      music_(other.music_),
      ignore_listener_pause_(other.ignore_listener_pause_),
      ignore_listener_volume_(other.ignore_listener_volume_) {}

std::unique_ptr<Component> AudioSource::Clone() const { return CloneByCopy(*this); }

void AudioSource::Prune() const {
  AudioBackend& b = AudioListener::backend();
  // Ids mean something only to the back end that issued them, so after a swap they are forgotten
  // without asking the new one about them.
  if (backend_serial_ != AudioListener::backendSerial()) {
    backend_serial_ = AudioListener::backendSerial();
    voice_ = 0;
    one_shots_.clear();
    return;
  }
  if (voice_ && !b.IsPlaying(voice_)) voice_ = 0;
  std::erase_if(one_shots_, [&](const OneShot& s) { return !b.IsPlaying(s.voice); });
}

PlayParams AudioSource::Params(float volume) const {
  PlayParams p;
  p.volume = volume;
  p.muted = mute_;
  p.ignoreListenerPause = ignore_listener_pause_;
  p.ignoreListenerVolume = ignore_listener_volume_;
  return p;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  Prune();
  // Only the clip's own play ends here; one-shots hold their own clips and play on.
  if (voice_) {
    AudioListener::backend().Stop(voice_);
    voice_ = 0;
  }
  clip_ = std::move(clip);
}

void AudioSource::SetClip(std::string_view resource_path) { SetClip(LoadClip(resource_path)); }

void AudioSource::SetVolume(float volume) {
  volume_ = Clamp01Volume(volume);
  Prune();
  AudioBackend& b = AudioListener::backend();
  if (voice_) b.SetVolume(voice_, volume_);
  // The scale kept with each one-shot lets its level be worked out afresh: source volume 0.5 and
  // scale 0.5 give 0.25.
  for (const OneShot& s : one_shots_) b.SetVolume(s.voice, volume_ * s.scale);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  Prune();
  AudioBackend& b = AudioListener::backend();
  if (voice_) b.SetMuted(voice_, mute_);
  for (const OneShot& s : one_shots_) b.SetMuted(s.voice, mute_);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  Prune();
  AudioBackend& b = AudioListener::backend();
  if (voice_) {
    b.Stop(voice_);
    voice_ = 0;
  }
  // Play ends a pause of the whole source, even without a clip. One-shots paused earlier must
  // resume here, or they would stay silent while paused_ says otherwise.
  if (paused_) {
    paused_ = false;
    for (const OneShot& s : one_shots_) b.Resume(s.voice);
  }
  if (!clip_) return;
  PlayParams p = Params(volume_);
  p.loop = loop_;
  p.music = music_;
  voice_ = b.Play(clip_, p);
}

void AudioSource::Stop() {
  paused_ = false;
  StopAll();
}

void AudioSource::StopAll() {
  Prune();
  AudioBackend& b = AudioListener::backend();
  if (voice_) b.Stop(voice_);
  for (const OneShot& s : one_shots_) b.Stop(s.voice);
  voice_ = 0;
  one_shots_.clear();
}

void AudioSource::Pause() {
  Prune();
  paused_ = true;
  AudioBackend& b = AudioListener::backend();
  if (voice_) b.Pause(voice_);
  for (const OneShot& s : one_shots_) b.Pause(s.voice);
}

void AudioSource::UnPause() {
  Prune();
  paused_ = false;
  AudioBackend& b = AudioListener::backend();
  if (voice_) b.Resume(voice_);
  for (const OneShot& s : one_shots_) b.Resume(s.voice);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume_scale) {
  if (!clip || !isActiveAndEnabled()) return;
  Prune();
  const float scale = Clamp01Volume(volume_scale);
  AudioVoice v = AudioListener::backend().Play(clip, Params(volume_ * scale));
  // Voice 0 means nothing was started, so there is nothing to track.
  if (v) one_shots_.push_back({v, scale});
}

void AudioSource::PlayOneShot(std::string_view resource_path, float volume_scale) {
  PlayOneShot(LoadClip(resource_path), volume_scale);
}

bool AudioSource::isPlaying() const {
  Prune();
  return !paused_ && (voice_ != 0 || !one_shots_.empty());
}

AudioVoice AudioSource::voice() const {
  Prune();
  return voice_;
}

void AudioSource::OnDisable() {
  // Cleared so that a source enabled again does not start out paused.
  paused_ = false;
  StopAll();
}

void AudioSource::OnDestroy() { StopAll(); }

}  // namespace qv

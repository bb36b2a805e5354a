/*
 * Moves the volume of one music source in two ways: tasks that step it once a frame until it
 * reaches soundValue, and AudioFader's tween. Whatever starts a fade or a clip calls
 * StopUntrackedFades first, so an earlier tween does not pull against it. currentFade and isFading
 * belong to the tasks alone, and CrossFade and Stop use them to end a running one. A task looks up
 * the source and soundValue again each frame but keeps the speed worked out at its start.
 */
#include "ui/audio/audio_fader.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_shortcuts.h"

namespace qv {
namespace {

// A target the source's volume can reach, so a fade always ends.
float Reachable(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }

}  // namespace

void AudioFaderBase::Awake() {
  if (!activeAudio) activeAudio = GetComponent<AudioSource>();
  if (AudioSource* source = activeAudio.get()) {
    source->SetIgnoreListenerPause(true);
    source->SetIgnoreListenerVolume(true);
    source->SetLoop(loop);
    source->SetMusic(true);
  }
}

void AudioFaderBase::CrossFade(std::shared_ptr<AudioClip> clip) {
  if (isFading) {
    currentFade.Stop();
    // A stopped task does not reach its own last line, which would clear the flag.
    isFading = false;
  }
  StopUntrackedFades();
  currentFade = StartTask(DoFadeUp(true, std::move(clip)));
}

void AudioFaderBase::CrossFadeUp() {
  StopUntrackedFades();
  currentFade = StartTask(DoFadeUp(false, nullptr));
}

void AudioFaderBase::CrossFadeDown() {
  StopUntrackedFades();
  currentFade = StartTask(DoFadeDown());
}

void AudioFaderBase::PlayWithoutFade(std::shared_ptr<AudioClip> clip) {
  AudioSource* source = activeAudio.get();
  if (!source) return;
  StopUntrackedFades();
  source->SetClip(std::move(clip));
  source->SetVolume(soundValue);
  source->Play();
}

void AudioFaderBase::Stop() {
  if (isFading) {
    currentFade.Stop();
    isFading = false;
  }
  StopUntrackedFades();
  if (AudioSource* source = activeAudio.get()) source->Stop();
}

void AudioFaderBase::Pause() {
  if (AudioSource* source = activeAudio.get()) source->Pause();
}

void AudioFaderBase::Resume() {
  if (AudioSource* source = activeAudio.get()) source->UnPause();
}

bool AudioFaderBase::IsMute() const {
  AudioSource* source = activeAudio.get();
  return source && source->mute();
}

void AudioFaderBase::SetIsMute(bool mute) {
  if (AudioSource* source = activeAudio.get()) source->SetMute(mute);
}

Task AudioFaderBase::DoFadeUp(bool with_clip, std::shared_ptr<AudioClip> clip) {
  AudioSource* source = activeAudio.get();
  if (!source) co_return;
  if (with_clip) {
    isFading = true;
    // The old track ends here: one music at a time, no overlap.
    source->SetClip(std::move(clip));
    // Silenced before Play, so the new clip does not start at the old track's volume.
    source->SetVolume(0);
    source->Play();
  } else {
    // The flag is raised only after this test, so leaving here does not mark a fade as running.
    if (!source->clip()) co_return;
    isFading = true;
  }
  // With fadeRate 0.5 and soundValue 0.8 this is 0.4 per second, so silence to 0.8 takes 2 s.
  float rate = fadeRate * soundValue;
  while (true) {
    // Fetched again on each pass, because the source may go away while the task waits for a frame.
    source = activeAudio.get();
    if (!source) break;
    const float target = Reachable(soundValue);
    // The last step may overshoot, and this sets the exact target. A volume already above it, say
    // 0.9 for a target of 0.5, drops there at once.
    if (source->volume() >= target) {
      source->SetVolume(target);
      break;
    }
    if (rate <= 0) rate = 1;  // a fade rate set to 0 must not leave the fade running for ever
    source->SetVolume(source->volume() + Time::deltaTime() * rate);
    co_await NextFrame();
  }
  isFading = false;
}

Task AudioFaderBase::DoFadeDown() {
  AudioSource* source = activeAudio.get();
  if (!source || !source->clip()) co_return;
  isFading = true;
  // With fadeRate 0.5 and soundValue 0.2 this is 0.4 per second, so 1 down to 0.2 takes 2 s.
  float rate = fadeRate * (1 - soundValue);
  while (true) {
    source = activeAudio.get();
    if (!source) break;
    const float target = Reachable(soundValue);
    if (source->volume() <= target) {
      source->SetVolume(target);
      break;
    }
    if (rate <= 0) rate = 1;
    source->SetVolume(source->volume() - Time::deltaTime() * rate);
    co_await NextFrame();
  }
  isFading = false;
}

void AudioFader::FadeIn(std::shared_ptr<AudioClip> clip) {
  AudioSource* source = activeAudio.get();
  if (!source) return;
  // Ends an earlier fade-in before its handle is overwritten below; otherwise two tweens would
  // drive one volume.
  StopUntrackedFades();
  source->SetClip(std::move(clip));
  source->SetVolume(0);
  source->Play();
  fade_in_ = DOFade(*source, soundValue, kFadeInSeconds);
}

// A fade-in still running would keep raising the volume against a later fade-down or switch of
// music, so whatever changes the volume next takes over from it.
void AudioFader::StopUntrackedFades() { fade_in_.Kill(); }

}  // namespace qv

/*
 * Passes sound and music requests on to the sources and the fader, and does nothing where one is
 * not set up. A music volume is clamped and stored as the fader's soundValue before the fade or
 * play begins, because the fader takes its target from there. The sound switch decides whether a
 * one-shot starts at all, whereas the music switch only mutes.
 */
#include "ui/audio/audio_player.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "ui/audio/audio_fader.h"
#include "ui/audio/club_audio_fader.h"

namespace qv {

template <class Fader>
float AudioPlayer<Fader>::Volume01(float volume) {
  // NaN is tested first because std::clamp would hand it back unchanged.
  return std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
}

template <class Fader>
void AudioPlayer<Fader>::PlayOneShotOn(AudioSource* source, const std::shared_ptr<AudioClip>& clip,
                                       float volume) {
  // With the switch off the sound is dropped, not muted, so turning the switch on later does not
  // bring it back.
  if (!source || !clip || !SoundOn()) return;
  source->PlayOneShot(clip, volume);
}

template <class Fader>
void AudioPlayer<Fader>::StopSoundEffect() {
  if (AudioSource* source = soundEffect.get()) source->Stop();
}

template <class Fader>
void AudioPlayer<Fader>::PauseSoundEffect() {
  if (AudioSource* source = soundEffect.get()) source->Pause();
}

template <class Fader>
void AudioPlayer<Fader>::ResumeSoundEffect() {
  if (AudioSource* source = soundEffect.get()) source->UnPause();
}

template <class Fader>
void AudioPlayer<Fader>::MuteSound(bool mute) {
  AudioListener::SetVolume(mute ? 0.f : 1.f);
}

template <class Fader>
void AudioPlayer<Fader>::PlayBackgroundMusic(const std::shared_ptr<AudioClip>& clip, float volume,
                                             bool fade) {
  // Applied before the clip starts, so that with the switch off not even its first moment is
  // heard.
  ApplyMusicSwitch();
  Fader* fader = backgroundMusic.get();
  if (!fader) return;
  fader->soundValue = Volume01(volume);
  if (fade) {
    fader->CrossFade(clip);
  } else {
    fader->PlayWithoutFade(clip);
  }
}

template <class Fader>
void AudioPlayer<Fader>::BackgroundMusicFadeDown(float volume) {
  Fader* fader = backgroundMusic.get();
  if (!fader) return;
  fader->soundValue = Volume01(volume);
  fader->CrossFadeDown();
}

template <class Fader>
void AudioPlayer<Fader>::BackgroundMusicFadeUp(float volume) {
  Fader* fader = backgroundMusic.get();
  if (!fader) return;
  fader->soundValue = Volume01(volume);
  fader->CrossFadeUp();
}

template <class Fader>
void AudioPlayer<Fader>::StopBackgroundMusic() {
  if (Fader* fader = backgroundMusic.get()) fader->Stop();
}

template <class Fader>
void AudioPlayer<Fader>::PauseBackgroundMusic() {
  if (Fader* fader = backgroundMusic.get()) fader->Pause();
}

template <class Fader>
void AudioPlayer<Fader>::ResumeBackgroundMusic() {
  // With the switch off, paused music stays paused until a later call finds it on.
  if (!MusicOn()) return;
  if (Fader* fader = backgroundMusic.get()) fader->Resume();
}

template <class Fader>
void AudioPlayer<Fader>::MuteBackgroundMusic(bool mute) {
  Fader* fader = backgroundMusic.get();
  if (fader && fader->IsMute() != mute) fader->SetIsMute(mute);
}

// The header declares these two instantiations extern, so they must be made here, where the member
// bodies and both fader classes are visible. Another fader type needs a line in both places.
template class AudioPlayer<AudioFader>;
template class AudioPlayer<ClubAudioFader>;

}  // namespace qv

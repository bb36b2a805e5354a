#pragma once
// Fades the volume of one music source. The fades are tasks on the fader's own object that move
// the volume towards `soundValue` at a speed fixed when each fade starts:
//   fade up:   fadeRate x soundValue per second (from silence: always 1/fadeRate seconds),
//   fade down: fadeRate x (1 - soundValue) per second (from full volume: always 1/fadeRate).
// AudioFaderBase carries the fades; AudioFader (the main music, rate 0.5) adds a tweened fade-in,
// ClubAudioFader (club_audio_fader.h, rate 1.5) is the story scenes' faster one.
//
// The music source plays past the listener's pause and volume, so muting the other sounds or
// pausing them for a video leaves the music alone; its own mute flag is the music switch.
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/task.h"
#include "engine/tween/tween.h"

namespace qv {

class AudioSource;

class AudioFaderBase : public Component {
 public:
  Ref<AudioSource> activeAudio;  // taken from the same object when not set up
  float soundValue = 1;          // target volume of the current music and of every fade
  float fadeRate = 0.5f;
  bool loop = true;
  TaskHandle currentFade;
  bool isFading = false;

  void Awake() override;

  // Stops a running tracked fade, then puts `clip` on the source and fades it up from silence. A
  // null clip stops the previous music and fades silence.
  void CrossFade(std::shared_ptr<AudioClip> clip);
  // Fade the current clip up / down to soundValue; a running fade is not stopped.
  void CrossFadeUp();
  void CrossFadeDown();
  void PlayWithoutFade(std::shared_ptr<AudioClip> clip);
  void Stop();
  void Pause();
  void Resume();
  bool IsMute() const;
  void SetIsMute(bool mute);

 protected:
  explicit AudioFaderBase(float fade_rate) : fadeRate(fade_rate) {}
  // Before any fade or play changes the volume, so that nothing else keeps moving it.
  virtual void StopUntrackedFades() {}

 private:
  Task DoFadeUp(bool with_clip, std::shared_ptr<AudioClip> clip);
  Task DoFadeDown();
};

class AudioFader : public AudioFaderBase {
 public:
  static constexpr float kFadeInSeconds = 2;

  AudioFader() : AudioFaderBase(0.5f) {}

  // Puts `clip` on the source at volume 0, plays it and tweens the volume to soundValue in 2 s
  // (default ease). Not a tracked fade: isFading stays as it is.
  void FadeIn(std::shared_ptr<AudioClip> clip);

 protected:
  void StopUntrackedFades() override;

 private:
  Tween fade_in_;
};

}  // namespace qv

#pragma once
// The story scenes' music fader: the main fader's fades at three times the speed (fade rate 1.5,
// so a change of music rises from silence in 2/3 s), without the tweened fade-in.
#include "ui/audio/audio_fader.h"

namespace qv {

class ClubAudioFader : public AudioFaderBase {
 public:
  ClubAudioFader() : AudioFaderBase(1.5f) {}
};

}  // namespace qv

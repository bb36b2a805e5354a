#pragma once
// The ear of the game: the global listener volume and pause that every audio source obeys
// (unless a source ignores them), and the audio back end all sources play through.
//
// The back end is process-wide and settable: the shell installs the SDL_mixer one at start-up,
// tests install a NullAudioBackend to see what played. Until one is set a silent null back end
// is used. Engine::Reset stops every voice and puts the listener back to volume 1, not paused;
// the back end itself is kept.
//
// An AudioListener component can sit on the camera for scene builders that expect one; it adds
// nothing to the static state.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/scene/component.h"

namespace qv {

class NullAudioBackend;

class AudioListener : public Component {
 public:
  static float volume();
  static void SetVolume(float volume);  // clamped to 0..1
  static bool pause();
  static void SetPause(bool paused);

  static AudioBackend& backend();
  // nullptr installs a fresh silent back end. Voices of the previous back end are stopped.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  // Installs a fresh NullAudioBackend and returns it (tests).
  static NullAudioBackend& UseNullBackend();
  // Changes whenever the back end is replaced, so sources can drop voice ids of the old one.
  static uint32_t backendSerial();

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv

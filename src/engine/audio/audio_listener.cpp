/*
 * Holds the one back end that the whole program plays through, and forwards the listener's volume
 * and pause to it. Calls reach it through backend(), which creates a silent one if none was set.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_backend_null.h"
#include "engine/scene/engine.h"

namespace qv {
namespace {

std::unique_ptr<AudioBackend>& Slot() {
  static auto* slot = new std::unique_ptr<AudioBackend>();  // outlives static destruction
  return *slot;
}

uint32_t g_serial = 1;

// Registers once and looks up the slot when the reset runs, so the reset acts on whichever back
// end is current. Loaded clips and the master volume are kept.
void EnsureResetListener() {
  static bool added = false;
  if (added) return;
  added = true;
  Engine::AddResetListener([] {
    if (auto& b = Slot()) {
      b->StopAll();
      b->SetListenerVolume(1);
      b->SetListenerPaused(false);
    }
  });
}

}  // namespace

AudioBackend& AudioListener::backend() {
  EnsureResetListener();
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<NullAudioBackend>();
  return *slot;
}

// A null argument selects the silent back end. Listener settings are not carried over from the old
// one.
void AudioListener::SetBackend(std::unique_ptr<AudioBackend> backend) {
  EnsureResetListener();
  auto& slot = Slot();
  if (slot) slot->StopAll();
  slot = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  // Voice ids start again at 1 in each back end, so a stored id means something only together with
  // the serial it was obtained under.
  ++g_serial;
}

uint32_t AudioListener::backendSerial() { return g_serial; }

NullAudioBackend& AudioListener::UseNullBackend() {
  auto null_backend = std::make_unique<NullAudioBackend>();
  // Moving the pointer leaves the object in place, so this reference holds until the back end is
  // replaced.
  NullAudioBackend& ref = *null_backend;
  SetBackend(std::move(null_backend));
  return ref;
}

float AudioListener::volume() { return backend().ListenerVolume(); }
void AudioListener::SetVolume(float volume) { backend().SetListenerVolume(volume); }
bool AudioListener::pause() { return backend().ListenerPaused(); }
void AudioListener::SetPause(bool paused) { backend().SetListenerPaused(paused); }

}  // namespace qv

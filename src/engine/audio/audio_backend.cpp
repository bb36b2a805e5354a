/*
 * Keeps the device-independent state of sound output and calls the virtual Device hooks to make it
 * audible. LoadClip turns a resource path into a cached clip, Play turns a clip into a numbered
 * voice in voices_, and the setters change a voice's state and push it to the device through
 * Refresh. No callback reports the end of a sound: finished voices are noticed by asking
 * DeviceActive, in Find for one voice and in Prune for all. music_voice_ names the current track
 * and is reset wherever that voice is dropped.
 */
#include "engine/audio/audio_backend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_backend_null.h"
#include "engine/audio/audio_backend_sdl.h"
#include "engine/render/render_assets.h"
#include "engine/util/log.h"

namespace qv {
namespace {

// NaN needs its own test because std::clamp would hand it back unchanged. Otherwise 1.7 becomes 1
// and -0.2 becomes 0.
float Volume01(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }

// Strips the folder and at most one known extension: "Sounds/Effect/Button.ogg" gives "Button". A
// name that is nothing but an extension, such as ".ogg", is kept whole.
std::string ClipName(const std::string& path) {
  std::string name = path;
  if (auto slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
  for (std::string_view ext : AudioBackend::kExtensions) {
    if (name.size() > ext.size() && name.ends_with(ext)) {
      name.erase(name.size() - ext.size());
      break;
    }
  }
  return name;
}

}  // namespace

// name_ is built from the member path_, since the parameter has been moved from by then; this
// relies on path_ being declared before name_.
AudioClip::AudioClip(std::string path, std::string file)
    : path_(std::move(path)), file_(std::move(file)), name_(ClipName(path_)) {}

std::optional<std::string> AudioBackend::Locate(std::string_view resource_path) {
  return RenderAssets::Find(resource_path, {kExtensions[0], kExtensions[1], kExtensions[2]});
}

// Only successes are cached. A failed path is looked up again on the next call, though its message
// is logged once.
std::shared_ptr<AudioClip> AudioBackend::LoadClip(std::string_view resource_path) {
  if (auto it = clips_.find(resource_path); it != clips_.end()) return it->second;
  auto file = Locate(resource_path);
  if (!file) {
    Log::Once("sound:" + std::string(resource_path),
              "missing sound \"" + std::string(resource_path) + "\"");
    return nullptr;
  }
  auto clip = DeviceLoad(std::string(resource_path), *file);
  if (!clip) {
    Log::Once("sound:" + std::string(resource_path), "cannot load sound \"" + *file + "\"");
    return nullptr;
  }
  clips_.emplace(std::string(resource_path), clip);
  return clip;
}

// A finished voice is erased here and reported as unknown, so callers treat the two alike. The
// pointer holds only until the voice is erased.
AudioBackend::Voice* AudioBackend::Find(AudioVoice voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return nullptr;
  if (!DeviceActive(it->second)) {
    if (music_voice_ == voice) music_voice_ = 0;
    voices_.erase(it);
    return nullptr;
  }
  return &it->second;
}

void AudioBackend::Refresh(Voice& v) {
  VoiceState& s = v.state;
  float listener = s.params.ignoreListenerVolume ? 1.f : listener_volume_;
  s.effectiveVolume = s.params.muted ? 0.f : master_volume_ * listener * s.params.volume;
  s.held = s.paused || (listener_paused_ && !s.params.ignoreListenerPause);
  DeviceApply(v);
}

// Finished voices go first so that the device is not asked to adjust them.
void AudioBackend::RefreshAll() {
  Prune();
  for (auto& [id, v] : voices_) Refresh(v);
}

void AudioBackend::Prune() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!DeviceActive(it->second)) {
      if (music_voice_ == it->first) music_voice_ = 0;
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

// The old music is stopped before the new voice starts, because a device may have a single music
// stream and a later stop would silence the new track.
AudioVoice AudioBackend::Play(const std::shared_ptr<AudioClip>& clip, const PlayParams& params) {
  Prune();
  // Changing the music always ends the old track, even when the new one turns out unplayable.
  if (params.music && music_voice_ != 0) Stop(music_voice_);
  if (!clip) return 0;
  Voice v;
  v.id = next_voice_++;
  // 0 means no voice, so the counter skips it when it wraps around.
  if (next_voice_ == 0) next_voice_ = 1;
  v.state.clip = clip;
  v.state.params = params;
  v.state.params.volume = Volume01(params.volume);
  // The same formulas as in Refresh, which cannot be called yet because DeviceApply expects a
  // started voice. A change to the rules has to be made in both places.
  float listener = params.ignoreListenerVolume ? 1.f : listener_volume_;
  v.state.effectiveVolume = params.muted ? 0.f : master_volume_ * listener * v.state.params.volume;
  v.state.held = listener_paused_ && !params.ignoreListenerPause;
  // The voice is stored only after the device accepts it, so a refused one leaves no entry, and
  // the channel set by DeviceStart is stored with it.
  if (!DeviceStart(v)) return 0;
  if (params.music) music_voice_ = v.id;
  AudioVoice id = v.id;
  voices_.emplace(id, std::move(v));
  return id;
}

AudioVoice AudioBackend::PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop,
                                   float volume) {
  PlayParams p;
  p.music = true;
  p.loop = loop;
  p.volume = volume;
  return Play(clip, p);
}

AudioVoice AudioBackend::PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume) {
  PlayParams p;
  p.volume = volume;
  return Play(clip, p);
}

void AudioBackend::Stop(AudioVoice voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  DeviceStop(it->second);
  if (music_voice_ == voice) music_voice_ = 0;
  voices_.erase(it);
}

void AudioBackend::Pause(AudioVoice voice) {
  if (Voice* v = Find(voice)) {
    v->state.paused = true;
    Refresh(*v);
  }
}

// Clears only the voice's own pause; while the listener is paused the voice stays held unless it
// ignores that.
void AudioBackend::Resume(AudioVoice voice) {
  if (Voice* v = Find(voice)) {
    v->state.paused = false;
    Refresh(*v);
  }
}

void AudioBackend::SetVolume(AudioVoice voice, float volume) {
  if (Voice* v = Find(voice)) {
    v->state.params.volume = Volume01(volume);
    Refresh(*v);
  }
}

void AudioBackend::SetMuted(AudioVoice voice, bool muted) {
  if (Voice* v = Find(voice)) {
    v->state.params.muted = muted;
    Refresh(*v);
  }
}

void AudioBackend::StopAll() {
  for (auto& [id, v] : voices_) DeviceStop(v);
  voices_.clear();
  music_voice_ = 0;
}

// Drops the cache's share of the clips; one still held elsewhere lives on.
void AudioBackend::ForgetAll() {
  StopAll();
  clips_.clear();
}

bool AudioBackend::IsPlaying(AudioVoice voice) { return Find(voice) != nullptr; }

bool AudioBackend::IsPaused(AudioVoice voice) {
  Voice* v = Find(voice);
  return v && v->state.held;
}

// Returns a copy, so later changes to the voice do not show in it.
std::optional<VoiceState> AudioBackend::State(AudioVoice voice) {
  if (Voice* v = Find(voice)) return v->state;
  return std::nullopt;
}

// The lookup also notices a track that has run out, in which case the answer is 0.
AudioVoice AudioBackend::MusicVoice() {
  if (music_voice_ != 0 && !Find(music_voice_)) music_voice_ = 0;
  return music_voice_;
}

void AudioBackend::SetListenerVolume(float volume) {
  listener_volume_ = Volume01(volume);
  RefreshAll();
}

void AudioBackend::SetListenerPaused(bool paused) {
  listener_paused_ = paused;
  RefreshAll();
}

void AudioBackend::SetMasterVolume(float volume) {
  master_volume_ = Volume01(volume);
  RefreshAll();
}

// The reason for a failure is logged here; with use_device false the null back end is chosen
// without a message.
std::unique_ptr<AudioBackend> CreateAudioBackend(bool use_device) {
  if (use_device) {
    std::string error;
    if (auto sdl = SdlAudioBackend::Open(&error)) return sdl;
    Log::Warning("audio: no sound device (" + error + "); sound is off");
  }
  return std::make_unique<NullAudioBackend>();
}

}  // namespace qv

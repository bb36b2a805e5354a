/*
 * Maps voices onto SDL_mixer, whose channels and single music stream are global to the process.
 * Open sets up the device and the destructor takes it down in reverse. DeviceStart decodes the
 * clip if needed, starts it and records the voice id in channel_owner_; the other hooks compare
 * that id before touching a channel, since SDL_mixer reuses channels once their sound ends.
 */
#include "engine/audio/audio_backend_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/util/log.h"

namespace qv {
namespace {

// True while a back end exists; Open sets it and the destructor clears it.
bool g_open = false;

// Scales 0..1 to SDL_mixer's 0..128: 0.5 gives 64 and 0.2 gives 25.6, rounded to 26.
int MixVolume(float v) {
  return std::clamp(static_cast<int>(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

// Decodes on first use: as a whole chunk for effects, as a stream for music.
class SdlClip : public AudioClip {
 public:
  using AudioClip::AudioClip;
  ~SdlClip() override { Release(); }

  // The failed flag keeps a bad file from being opened and decoded again at each play. A file that
  // cannot be opened ends up there too.
  Mix_Chunk* Chunk() {
    if (!chunk_ && !chunk_failed_) {
      // Mix_LoadWAV leaks its file handle when the data is not a sound; close it ourselves.
      if (SDL_RWops* rw = SDL_RWFromFile(file().c_str(), "rb")) {
        chunk_ = Mix_LoadWAV_RW(rw, 0);
        SDL_RWclose(rw);
      }
      chunk_failed_ = chunk_ == nullptr;
      if (chunk_failed_) {
        Log::Once("sound-decode:" + file(),
                  "cannot decode sound \"" + file() + "\": " + Mix_GetError());
      }
    }
    return chunk_;
  }
  Mix_Music* Music() {
    if (!music_ && !music_failed_) {
      music_ = Mix_LoadMUS(file().c_str());
      music_failed_ = music_ == nullptr;
      if (music_failed_) {
        Log::Once("music-decode:" + file(),
                  "cannot decode music \"" + file() + "\": " + Mix_GetError());
      }
    }
    return music_;
  }
  // Setting the failed flags stops later decoding, so a clip kept beyond the device yields null
  // and has to be loaded anew. A second call finds null pointers and frees nothing.
  void Release() {
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);
    chunk_ = nullptr;
    music_ = nullptr;
    chunk_failed_ = music_failed_ = true;  // the device is going away
  }

 private:
  Mix_Chunk* chunk_ = nullptr;
  Mix_Music* music_ = nullptr;
  bool chunk_failed_ = false, music_failed_ = false;
};

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (g_open) return fail("already open");
  // Remembers whether the audio subsystem was started here; one that was already running is left
  // running on failure and at shutdown.
  bool owns = false;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    owns = true;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);  // missing decoders only limit which files play
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // Copied before the cleanup calls, which could replace the error text.
    std::string why = Mix_GetError();
    Mix_Quit();
    if (owns) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(why);
  }
  // SDL_mixer starts with 8 channels; this raises it to the size of channel_owner_, so channel
  // numbers can index that vector.
  Mix_AllocateChannels(kChannels);
  g_open = true;
  // The constructor is private, so std::make_unique could not reach it.
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(owns));
}

SdlAudioBackend::SdlAudioBackend(bool owns_subsystem)
    : channel_owner_(kChannels, 0), owns_subsystem_(owns_subsystem) {}

// Stopping has to happen here, not in the base destructor, where the Device hooks of this class
// are no longer available.
SdlAudioBackend::~SdlAudioBackend() {
  StopAll();
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  // Clips may outlive the device in someone's hands; free their decoded data while it exists.
  for (const auto& [path, clip] : clips()) static_cast<SdlClip*>(clip.get())->Release();
  ForgetAll();
  Mix_CloseAudio();
  Mix_Quit();
  if (owns_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

std::shared_ptr<AudioClip> SdlAudioBackend::DeviceLoad(std::string path, std::string file) {
  return std::make_shared<SdlClip>(std::move(path), std::move(file));
}

bool SdlAudioBackend::DeviceStart(Voice& voice) {
  // Callers can pass a clip made by another back end, which holds nothing SDL can play; the voice
  // is then refused.
  auto* clip = dynamic_cast<SdlClip*>(voice.state.clip.get());
  if (!clip) return false;
  const VoiceState& s = voice.state;
  if (s.params.music) {
    Mix_Music* music = clip->Music();
    if (!music) return false;
    Mix_VolumeMusic(MixVolume(s.effectiveVolume));
    // The loop counts differ: music takes 1 for a single play, while a channel takes the number of
    // repeats, so 0 there. -1 repeats forever in both.
    if (Mix_PlayMusic(music, s.params.loop ? -1 : 1) != 0) return false;
    if (s.held) Mix_PauseMusic();
    voice.channel = -1;
    return true;
  }
  Mix_Chunk* chunk = clip->Chunk();
  if (!chunk) return false;
  // Returns the first free channel, or -1 when all are busy; unlike the null back end, this one
  // drops the new sound and keeps the old.
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0 || channel >= kChannels) {
    Log::Once("audio-channels", "audio: all channels busy, a sound was dropped");
    return false;
  }
  Mix_Volume(channel, MixVolume(s.effectiveVolume));
  if (Mix_PlayChannel(channel, chunk, s.params.loop ? -1 : 0) < 0) return false;
  if (s.held) Mix_Pause(channel);
  // Replaces the id of any finished voice that had this channel, so that voice now reads as
  // inactive.
  channel_owner_[channel] = voice.id;
  voice.channel = channel;
  return true;
}

// Music needs no owner check because the base class keeps at most one music voice.
void SdlAudioBackend::DeviceStop(Voice& voice) {
  if (voice.state.params.music) {
    Mix_HaltMusic();
    return;
  }
  if (voice.channel >= 0 && channel_owner_[voice.channel] == voice.id) {
    Mix_HaltChannel(voice.channel);
    channel_owner_[voice.channel] = 0;
  }
}

// Also runs for plain volume changes, so resume is often called on sound that is not paused, which
// SDL_mixer ignores.
void SdlAudioBackend::DeviceApply(Voice& voice) {
  const VoiceState& s = voice.state;
  if (s.params.music) {
    Mix_VolumeMusic(MixVolume(s.effectiveVolume));
    if (s.held) {
      Mix_PauseMusic();
    } else {
      Mix_ResumeMusic();
    }
    return;
  }
  if (voice.channel < 0 || channel_owner_[voice.channel] != voice.id) return;
  Mix_Volume(voice.channel, MixVolume(s.effectiveVolume));
  if (s.held) {
    Mix_Pause(voice.channel);
  } else {
    Mix_Resume(voice.channel);
  }
}

// SDL_mixer counts paused sound as playing, so a held voice is not mistaken for a finished one.
bool SdlAudioBackend::DeviceActive(const Voice& voice) {
  if (voice.state.params.music) return Mix_PlayingMusic() != 0;
  return voice.channel >= 0 && channel_owner_[voice.channel] == voice.id &&
         Mix_Playing(voice.channel) != 0;
}

}  // namespace qv

#pragma once
// SDL_mixer output: effects on mixer channels, music streamed. Only one can be open at a time.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace qv {

class SdlAudioBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  // Opens the audio device; nothing (and the reason in error) when that fails.
  static std::unique_ptr<SdlAudioBackend> Open(std::string* error);
  ~SdlAudioBackend() override;
  const char* Name() const override { return "sdl"; }

 protected:
  std::shared_ptr<AudioClip> DeviceLoad(std::string path, std::string file) override;
  bool DeviceStart(Voice& voice) override;
  void DeviceStop(Voice& voice) override;
  void DeviceApply(Voice& voice) override;
  bool DeviceActive(const Voice& voice) override;

 private:
  explicit SdlAudioBackend(bool owns_subsystem);
  std::vector<AudioVoice> channel_owner_;
  bool owns_subsystem_;
};

}  // namespace qv

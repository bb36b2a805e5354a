#pragma once
// The silent back end: used when no audio device opens and in tests, where it records every play.
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace qv {

struct AudioPlayRecord {
  std::string clip;  // clip name
  std::string path;  // resource path
  float volume = 0;
  bool loop = false;
  bool music = false;
  AudioVoice voice = 0;
};

class NullAudioBackend : public AudioBackend {
 public:
  const char* Name() const override { return "null"; }

  // Lets a resource path load without a file, so tests need no sound content.
  void AddClip(std::string resource_path);
  const std::vector<AudioPlayRecord>& played() const { return played_; }
  void ClearRecords() { played_.clear(); }
  // Ends a voice as if its clip had run out.
  void Finish(AudioVoice voice) { active_.erase(voice); }

 protected:
  std::optional<std::string> Locate(std::string_view resource_path) override;
  std::shared_ptr<AudioClip> DeviceLoad(std::string path, std::string file) override;
  bool DeviceStart(Voice& voice) override;
  void DeviceStop(Voice& voice) override { active_.erase(voice.id); }
  void DeviceApply(Voice&) override {}
  bool DeviceActive(const Voice& voice) override { return active_.count(voice.id) > 0; }

 private:
  std::set<std::string, std::less<>> fakes_;
  std::set<AudioVoice> active_;
  std::vector<AudioPlayRecord> played_;
};

}  // namespace qv

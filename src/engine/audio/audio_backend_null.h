#pragma once
// The silent back end: used when no audio device opens and in tests, where it records the plays.
// Like a real mixer it has a fixed number of channels: a one-shot sound never runs out here, so
// the oldest one ends when a new one needs its channel (a long headless run would otherwise pile
// up voices). Only the latest plays are kept on record.
#include <deque>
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
  static constexpr size_t kChannels = 32;
  static constexpr size_t kKeptRecords = 4096;

  const char* Name() const override { return "null"; }

  // Lets a resource path load without a file, so tests need no sound content.
  void AddClip(std::string resource_path);
  const std::deque<AudioPlayRecord>& played() const { return played_; }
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
  std::deque<AudioVoice> oneShots_;  // oldest first
  std::deque<AudioPlayRecord> played_;
};

}  // namespace qv

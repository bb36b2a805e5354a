/*
 * Simulates a device with sets of voice ids: a voice is active while its id is in active_, and
 * each start is added to a bounded record.
 */
#include "engine/audio/audio_backend_null.h"

namespace qv {

void NullAudioBackend::AddClip(std::string resource_path) {
  fakes_.insert(std::move(resource_path));
}

std::optional<std::string> NullAudioBackend::Locate(std::string_view resource_path) {
  // An empty file name still counts as found, so LoadClip goes on to DeviceLoad.
  if (fakes_.count(resource_path)) return std::string();
  return AudioBackend::Locate(resource_path);
}

std::shared_ptr<AudioClip> NullAudioBackend::DeviceLoad(std::string path, std::string file) {
  return std::make_shared<AudioClip>(std::move(path), std::move(file));
}

bool NullAudioBackend::DeviceStart(Voice& voice) {
  const VoiceState& s = voice.state;
  played_.push_back(
      {s.clip->name(), s.clip->path(), s.params.volume, s.params.loop, s.params.music, voice.id});
  if (played_.size() > kKeptRecords) played_.pop_front();
  if (!s.params.loop && !s.params.music) {
    // Ended one-shots are removed before counting, so only live ones fill the 32 places. A 33rd
    // live one ends the oldest; loops and music are not counted.
    std::erase_if(oneShots_, [this](AudioVoice v) { return active_.count(v) == 0; });
    if (oneShots_.size() >= kChannels) {
      active_.erase(oneShots_.front());
      oneShots_.pop_front();
    }
    oneShots_.push_back(voice.id);
  }
  active_.insert(voice.id);
  return true;
}

}  // namespace qv

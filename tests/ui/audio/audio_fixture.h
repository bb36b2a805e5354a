#pragma once
// Shared set-up of the audio tests: a fresh engine and data folder, the recording null back end
// over the packaged sounds, and frame stepping at a fixed dt.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend_null.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/engine.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/resources.h"
#include "support/temp_folder.h"
#include "ui/audio/sound_names.h"

namespace qv::test {

class AudioFixture : public ::testing::Test {
 public:
  static constexpr float kDt = 0.02f;

 protected:
  void SetUp() override {
    Engine::Reset();
    DataFolder::Set(data_.path());
    PlayerPrefs::DeleteAll();
    Resources::SetAssetsRoot("");
    backend_ = &AudioListener::UseNullBackend();
    SoundNames::CURRENT_HOME_BGM = std::string(SoundNames::HOME_BGM_DEFAULT);
    SoundNames::CURRENT_GAME_BGM = std::string(SoundNames::GAME_BGM_DEFAULT);
  }
  void TearDown() override {
    Engine::Reset();
    PlayerPrefs::DeleteAll();
    DataFolder::Set("");
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Step(kDt);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

  // Clip names played since the last Clear, in order.
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const auto& r : backend_->played()) names.push_back(r.clip);
    return names;
  }
  const AudioPlayRecord* Last() const {
    return backend_->played().empty() ? nullptr : &backend_->played().back();
  }
  std::optional<VoiceState> State(const AudioSource& source) const {
    return backend_->State(source.voice());
  }

  TempFolder data_;
  NullAudioBackend* backend_ = nullptr;
};

}  // namespace qv::test

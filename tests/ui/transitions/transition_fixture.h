/*
 * Resets the engine around each test, so scene objects, prefs and the time scale do not leak into
 * the next one. SetUp prepares screen, storage, sound and templates; a test then builds an effect
 * with Make, advances it with Frames or Seconds, and reads the sounds back through Played. A
 * derived SetUp must call this one before it uses Make.
 */
#pragma once
// Shared by the cover-effect tests: a fresh engine and data folder, the real templates, the audio
// controller over the recording back end, and frames at a fixed dt.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio_backend_null.h"
#include "engine/audio/audio_listener.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tween_frame_hook.h"
#include "support/temp_folder.h"
#include "ui/audio/audio_controller.h"
#include "ui/transitions/transition_templates.h"

namespace qv::test {

class TransitionFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.005f;

  void SetUp() override {
    Engine::Reset();
    Screen::SetSize(1080, 1920);
    DataFolder::Set(data_.path());
    PlayerPrefs::DeleteAll();
    audio_ = &AudioListener::UseNullBackend();
    for (const char* name : {"wind_in", "wind_out", "TransitionIn", "TransitionOut"}) {
      audio_->AddClip(std::string("Sounds/Effect/") + name);
    }
    AudioController::Create();
    TransitionTemplates::Register();
  }

  void TearDown() override {
    // A test may have stopped time, even one that ended early on a failed assertion.
    Time::SetTimeScale(1);
    Engine::Reset();
    PlayerPrefs::DeleteAll();
    DataFolder::Set("");
  }

  // Gives null both when the template yields no object and when its root lacks a T, so callers
  // assert on the result.
  template <class T>
  T* Make(std::string_view path) {
    SceneObject* o = SceneManager::InstantiateTemplate(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) Engine::Get().Step(dt);
  }
  // Adding 0.5 rounds to the nearest frame count: 0.81 s at 0.005 s is 162 frames.
  void Seconds(double s, float dt = kDt) { Frames(static_cast<int>(s / dt + 0.5), dt); }

  // Counts since SetUp, by bare clip name without the folder used to register it.
  int Played(const std::string& clip) const {
    return static_cast<int>(
        std::count_if(audio_->played().begin(), audio_->played().end(),
                      [&](const AudioPlayRecord& r) { return r.clip == clip; }));
  }

  TempFolder data_;
  NullAudioBackend* audio_ = nullptr;
};

}  // namespace qv::test

/*
 * Probe dialogs append their lifecycle calls to a global log and take their behaviour from the
 * context their opener fills in, while the fixture prepares the engine, steps it and counts what
 * was recorded. A typical test registers a probe name, shows it, runs some frames and then checks
 * the log, the events and the played clips. Set-up order matters: the engine is reset before
 * anything is built on it, and the null back end is installed before the audio controller.
 * Tear-down removes the listeners and the log sink before the engine goes.
 */
#pragma once
// Shared by the dialog tests: a fresh engine per test, a recording audio back end behind the audio
// controller, a temporary data folder for the sound switch, the dialog framework's app events in
// order, a probe dialog that notes what the manager does to it, and frames at a fixed dt.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/util/app_globals.h"
#include "engine/audio/audio_backend_null.h"
#include "engine/audio/audio_listener.h"
#include "engine/scene/engine.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/log.h"
#include "support/temp_folder.h"
#include "ui/audio/audio_controller.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/style.h"

namespace qv::test {

// One log shared by every source file that includes this header. Entries have the form "Name:what"
// and stay until the next SetUp clears them.
inline std::vector<std::string> g_dialog_log;

// What a probe dialog does, set by its opener.
class ProbeContext : public DialogContextBase {
 public:
  bool ignoreEscape = false;
  bool closable = true;
  bool hideAnimation = false;
  bool noShowAnimation = false;
  float showDelay = 0;
  // The counter belongs to the test and must outlive the context; null means no counting.
  int* disposed = nullptr;  // counts Dispose of the context
  void Dispose() override {
    if (disposed) ++*disposed;
  }
};

class ProbeDialog : public DialogBaseT<ProbeContext> {
 public:
  void Note(const std::string& what) { g_dialog_log.push_back(DialogName() + ":" + what); }
  // Without a context the dialog does not ignore escape and, by the next method, can be closed.
  bool IgnoreEscape() const override { return selfContext && selfContext->ignoreEscape; }
  bool Closable() const override { return !selfContext || selfContext->closable; }
  void OnHide() override {
    // Noted before the base call, so this entry precedes anything the base's work causes to be
    // logged.
    Note("hide");
    DialogBase::OnHide();
  }
  void OnRestore() override {
    Note("restore");
    DialogBase::OnRestore();
  }
  void OpenComplete() override { Note("openComplete"); }
  void Dispose() override {
    Note("dispose");
    DialogBaseT<ProbeContext>::Dispose();
  }
  Sequence GetShowAnimation() override {
    // An empty sequence stands for no animation. Showing is animated unless the context declines,
    // whereas hiding is animated only if the context asks for it.
    if (selfContext && selfContext->noShowAnimation) return Sequence();
    return DialogBase::GetShowAnimation();
  }
  Sequence GetHideAnimation() override {
    if (selfContext && selfContext->hideAnimation) return GetFullHideAnimation();
    return Sequence();
  }
  float SetShowDelay() override { return selfContext ? selfContext->showDelay : 0; }
};

class DialogFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  void SetUp() override {
    Engine::Reset();
    Screen::SetSize(1080, 1920);
    g_dialog_log.clear();
    log_lines().clear();
    // The sink captures nothing and writes to a static list, so it holds no pointer to a fixture
    // that may be gone.
    Log::SetSink([](LogLevel, const std::string& line) { log_lines().push_back(line); });
    DataFolder::Set(data_.path());
    // The folder is set first so that this deletion applies to the temporary preferences.
    PlayerPrefs::DeleteAll();
    audio_ = &AudioListener::UseNullBackend();
    audio_->AddClip("Sounds/Effect/Open");
    audio_->AddClip("Sounds/Effect/Close");
    AudioController::Create();
    Style::RegisterPalette();  // start-up's, for the sprites and rich text that name it
    // The dispatcher is reached through a global, so listeners left from elsewhere are dropped
    // before this test adds its own. All three events share one list, which keeps their relative
    // order.
    AppGlobals::EventDispatcher().RemoveAllListeners();
    for (const char* name :
         {EventNames::DIALOG_OPENED, EventNames::DIALOG_CLOSED, EventNames::DIALOGS_ALL_CLEARED}) {
      AppGlobals::EventDispatcher().AddEventListener(
          name, MakeTokenHandler<AppEventBase>(
                    this, [this](AppEventBase& e) { events_.push_back(e.type()); }));
    }
  }

  void TearDown() override {
    // The handlers capture this fixture, so they go first; otherwise an event raised while the
    // engine resets could still reach them.
    AppGlobals::EventDispatcher().RemoveAllListeners();
    Log::SetSink(nullptr);
    Engine::Reset();
    PlayerPrefs::DeleteAll();
    DataFolder::Set("");
  }

  static std::vector<std::string>& log_lines() {
    static std::vector<std::string> lines;
    return lines;
  }

  // Probe dialogs answer to these names.
  static void RegisterProbe(const std::string& name) {
    RegisterDialog<ProbeDialog>(name, DialogOptions::Modal(name));
  }

  static DialogBase* Show(const std::string& name, DialogShowMode mode = DialogShowMode::kStack,
                          std::shared_ptr<DialogContextBase> context = nullptr) {
    // A null context is replaced by a default one, so the probe has settings to read.
    if (!context) context = std::make_shared<ProbeContext>();
    return DialogManager::ShowDialog(name, std::move(context), mode);
  }

  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) Engine::Get().Step(dt);
  }
  // Adding a half rounds to the nearest frame; plain truncation could lose one when the division
  // falls just short of a whole number.
  void Seconds(float s, float dt = kDt) { Frames(static_cast<int>(s / dt + 0.5f), dt); }

  int Played(const std::string& clip) const {
    return static_cast<int>(
        std::count_if(audio_->played().begin(), audio_->played().end(),
                      [&](const AudioPlayRecord& r) { return r.clip == clip; }));
  }
  int Count(const std::string& event) const {
    return static_cast<int>(std::count(events_.begin(), events_.end(), event));
  }
  // Matches whole entries, so the caller passes the dialog name as well, for instance
  // "Stacked:hide".
  static int Noted(const std::string& entry) {
    return static_cast<int>(std::count(g_dialog_log.begin(), g_dialog_log.end(), entry));
  }

  TempFolder data_;  // the preferences behind the sound switch
  NullAudioBackend* audio_ = nullptr;
  std::vector<std::string> events_;
};

}  // namespace qv::test

#pragma once
// Shared by the scene tests: a fresh engine and data folder, a persistent scenes controller with
// the real curtains, probe scenes whose controllers note every life-cycle call, and frames at a
// fixed dt.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ports.h"
#include "core/scenes/base_controller.h"
#include "core/scenes/scene_context.h"
#include "core/scenes/scenes_controller.h"
#include "core/util/app_globals.h"
#include "engine/audio/audio_listener.h"
#include "engine/net/http_client.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/util/log.h"
#include "engine/util/port.h"
#include "support/temp_folder.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/ui_templates.h"
#include "ui/kit/style.h"
#include "ui/transitions/trans_controller.h"
#include "ui/transitions/transition_templates.h"

namespace qv::test {

inline std::vector<std::string> g_scene_log;

// A scene controller that notes what is done to it: "<scene>:<call>".
class ProbeController : public BaseController {
 public:
  // Frames DoAsyncAction waits before it ends.
  static inline int asyncFrames = 0;
  // Runs inside WillLoad / DidLoad when set.
  static inline std::function<void(ProbeController&)> onWillLoad, onDidLoad;

  std::shared_ptr<SceneContext> received;
  int saves = 0;

  void Note(const std::string& what) {
    g_scene_log.push_back(gameObject()->scene()->name() + ":" + what);
  }
  void SetContext(const std::shared_ptr<SceneContext>& context) override {
    received = context;
    Note("SetContext");
  }
  void WillLoad() override {
    Note("WillLoad");
    if (onWillLoad) onWillLoad(*this);
  }
  Task DoAsyncAction() override {
    Note("DoAsyncAction");
    for (int i = 0; i < asyncFrames; ++i) co_await NextFrame();
    Note("DoAsyncActionEnd");
  }
  void DidLoad() override {
    Note("DidLoad");
    if (onDidLoad) onDidLoad(*this);
  }
  void Dispose() override {
    Note("Dispose");
    BaseController::Dispose();
  }

 protected:
  void Initialize() override { Note("Initialize"); }
  void Deinitialize() override { Note("Deinitialize"); }
  void Save() override {
    ++saves;
    BaseController::Save();
  }
};

class SceneFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.01f;

  void SetUp() override {
    Engine::Reset();
    Screen::SetSize(1080, 1920);
    DataFolder::Set(data_.path());
    PlayerPrefs::DeleteAll();
    AudioListener::UseNullBackend();
    AppGlobals::ResetRunFlags();
    AppGlobals::PlatformAPI.reset();
    AppGlobals::EventDispatcher().RemoveAllListeners();
    g_scene_log.clear();
    ProbeController::asyncFrames = 0;
    ProbeController::onWillLoad = nullptr;
    ProbeController::onDidLoad = nullptr;
    log_lines().clear();
    Log::SetEnabled(true);
    Log::SetSink([](LogLevel, const std::string& line) { log_lines().push_back(line); });
    UiTemplates::RegisterAll();
    TransitionTemplates::Register();
    Style::RegisterPalette();  // start-up's, for the sprites and rich text that name it
  }

  void TearDown() override {
    AppGlobals::EventDispatcher().RemoveAllListeners();
    Engine::Reset();
    scene_change_.clear();
    escape_.reset();
    AppGlobals::PlatformAPI.reset();
    Log::SetSink(nullptr);
    PlayerPrefs::DeleteAll();
    DataFolder::Set("");
  }

  static std::vector<std::string>& log_lines() {
    static std::vector<std::string> lines;
    return lines;
  }

  // The persistent scenes controller of the game, with the cloud and blind curtains; as at
  // start-up, a scene change clears the dialogs and fades the music, and the back key goes to the
  // open dialogs before it opens "QuitDialog".
  ScenesController* MakeScenesController() {
    core::Ports& ports = core::ports();
    scene_change_.clear();
    scene_change_.emplace_back(
        std::make_unique<ScopedPort<void()>>(ports.clearDialogs, [] { DialogManager::Clear(); }));
    scene_change_.emplace_back(std::make_unique<ScopedPort<void()>>(
        ports.fadeMusicOut, [] { SoundHelper::BackgroundMusicFadeDown(0); }));
    scene_change_.emplace_back(std::make_unique<ScopedPort<void()>>(ports.openQuitDialog, [] {
      DialogManager::ShowDialog(DialogNames::QuitDialog, nullptr, DialogShowMode::kStack);
    }));
    escape_.emplace(ports.dialogsTakeEscape, [] { return DialogManager::ProcessEscapeRequest(); });
    SceneObject* host = SceneObject::Create("Master");
    SceneManager::DontDestroyOnLoad(host);
    auto* scenes = host->AddComponent<ScenesController>();
    scenes->cloudTransitionPrafab = std::string(TransitionTemplates::kCloud);
    scenes->gambleTransitionPrafab = std::string(TransitionTemplates::kBlind);
    host->AddComponent<TransController>();
    return scenes;
  }

  // A scene with one probe controller on an object "Controller" (none when `with_controller` is
  // false).
  static void RegisterProbeScene(const std::string& name, bool with_controller = true) {
    SceneManager::RegisterScene(name, [with_controller] {
      SceneObject* o = SceneObject::Create("Controller");
      if (with_controller) o->AddComponent<ProbeController>();
    });
  }

  static ProbeController* CurrentProbe() {
    SceneObject* o = SceneObject::Find("Controller");
    return o ? o->GetComponent<ProbeController>() : nullptr;
  }

  // Loads a scene straight through the engine (as the shell does) and lets its controller
  // register.
  void StartIn(const std::string& name) {
    SceneManager::LoadSceneAsync(name);
    Frames(2);
  }

  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) Engine::Get().Step(dt);
  }
  void Seconds(double s, float dt = kDt) { Frames(static_cast<int>(s / dt + 0.5), dt); }
  // Steps until the predicate holds; false when it did not within `limit` seconds of game time.
  // While a transfer is in flight each frame also waits for it, so a reply from the stand-in
  // server on another thread counts however fast the frames run.
  bool RunUntil(const std::function<bool()>& done, double limit = 30) {
    for (int i = 0; i < static_cast<int>(limit / kDt) && !done(); ++i) {
      Engine::Get().Step(kDt);
      if (HttpClient::TransfersInFlight() > 0) HttpClient::WaitForActivity(0.05);
    }
    return done();
  }

  static int Logged(const std::string& entry) {
    return static_cast<int>(std::count(g_scene_log.begin(), g_scene_log.end(), entry));
  }
  static bool LogHas(const std::string& part) {
    for (const auto& line : log_lines()) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  TempFolder data_;
  // The scene-change answers MakeScenesController installs, put back after the test.
  std::vector<std::unique_ptr<ScopedPort<void()>>> scene_change_;
  std::optional<ScopedPort<bool()>> escape_;
};

}  // namespace qv::test

#pragma once
// The component on the root of the master object, kept across scene loads for the whole run.
//
// When created: test-event credits, the instance, the player's behaviour statistics, its canvas
// on the main camera (layer "Leave"), the audio controller, the logger off. On its first frame:
// the platform bridge starts, "OnInit" and "OnStart" go to every component of the master object,
// the story assets load (then "startupReady" is announced, a frame or more later), and the
// start-up services initialise. Every frame it hands a fresh Escape press to the current scene
// controller unless a scene is loading; on pause it uploads the progress of a Facebook player.
//
// The platform's messages to the master object ("GameMaster"): OnTimestampSynced goes to the
// server clock; OnReUpdate, OnLevelInfoUpdate, OnHomeConfigRefreshCallback and OnKeywordCallback
// are accepted and ignored.
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/task.h"

namespace qv {

class Canvas;
class UserBehaviorStats;

class GameMaster : public Component {
 public:
  static constexpr const char* kCanvasSortingLayer = "Leave";
  static constexpr int kTestEventCredits = 2000;

  static GameMaster* Instance();
  static UserBehaviorStats* userData();

  Ref<Canvas> canvas;

  // Registers the platform messages by name (once per process).
  static void RegisterMessages();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void OnTimestampSynced(const std::string& text);
  void OnReUpdate() {}
  void OnLevelInfoUpdate(const std::string& /*text*/) {}
  void OnHomeConfigRefreshCallback(const std::string& /*text*/) {}
  void OnKeywordCallback(const std::string& /*text*/) {}

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  Task DoAsyncAction();
  void PreloadPictures();
};

}  // namespace qv

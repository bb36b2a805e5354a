#pragma once
// The root component of the master object, which lives for the whole run across scene loads.
// Awake sets up what every scene leans on (behaviour statistics, the master canvas, audio);
// Start brings up the platform bridge, tells the master's components to initialise, loads the
// story assets (announcing "startupReady" when done) and starts the run's services. Each frame
// it forwards the back key to the current scene unless a load is under way; on pause it pushes
// a logged-in player's progress to the cloud.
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

#pragma once
// The receiver (object "BridgeChecker") of platform messages about where the install came from,
// remote configuration updates, user groups and ad revenue; keeps the install keyword so later
// analytics can attribute the player.
//
//   BridgeChecker::Create(master_root);        // an object named "BridgeChecker" carrying it
//   std::string keyword = BridgeChecker::Instance()->GetKeyWord();
#include <string>

#include "core/objects/mono_singleton.h"

namespace qv {

class SceneObject;

class BridgeChecker : public MonoSingleton<BridgeChecker> {
 public:
  static constexpr const char* kKeywordKey = "launcher_keyword";
  static constexpr const char* kOnHomeConfigRefresh = "OnHomeConfigRefresh";
  static constexpr int kActionAdClick = 8;
  static constexpr int kActionAdLifetimeValue = 9;

  // A new object named "BridgeChecker" under `parent` carrying the receiver.
  static BridgeChecker* Create(SceneObject* parent = nullptr);
  // The platform messages by name (once per process; also done by the first Awake).
  static void RegisterMessages();

  void Awake() override;
  // Called once by the master object's "OnStart" broadcast.
  void OnStart();
  // The install keyword: the stored one, else the platform's (stored when not empty).
  std::string GetKeyWord();

  // Platform messages. A user group goes to the feature switches; ad revenue and clicks to the
  // conversion events.
  void OnReferKeyword(const std::string& keyword);
  void OnReUpdate();
  void OnHomeConfigRefresh(const std::string& text);
  void OnUserGroupUpdate(const std::string& group);
  void OnAdImpressionWithBid(const std::string& revenue);
  void OnAdClk();

 private:
  // Asks the platform; a non-empty answer is stored and saved.
  static std::string FetchKeyword();
};

}  // namespace qv

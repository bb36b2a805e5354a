#pragma once
// Stages of the level flow as bit flags, the registry of the components that react to them, and
// the guides' own trigger, which turns every stage into "guideProgress" on the guide bus.
#include <cstdint>
#include <map>
#include <vector>

#include "core/events/app_event.h"
#include "engine/scene/component.h"

namespace qv {

enum class GuideTriggerStage : int32_t {
  BeforeScene = 1,
  AfterScene = 2,
  WillEnterLevel = 4,
  DidEnterLevel = 8,
  WillExitLevel = 16,
  DidExitLevel = 32,
  MatchAnswer = 64,
  MatchAnswerFinished = 128,
  IllusoryLettersWillShow = 256,
  LeftGamePage = 512,
};

class TriggerBase : public Component {
 public:
  virtual int TriggerStage() const = 0;
  void Awake() override;
  void OnDestroy() override;
  virtual void Check(int stage) = 0;
};

class TriggerManager {
 public:
  static void Register(int mask, TriggerBase* trigger);
  static void Deregister(int mask, TriggerBase* trigger);
  static void Clear();
  // Every trigger of every flag in the mask, lower flag first, in registration order.
  static void Check(int mask);
  static bool Exists();
};

class GuideTrigger : public TriggerBase {
 public:
  static constexpr int kStages = 1020;  // the level stages, 4 to 512
  int TriggerStage() const override { return kStages; }
  void Check(int stage) override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv

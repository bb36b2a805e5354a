#pragma once
// Scene registry of the two grant-animation templates; the economy code instantiates copies of
// them. No behaviour of its own.
#include "core/objects/mono_singleton.h"
#include "economy/add_credits_action.h"
#include "engine/scene/ref.h"

namespace qv {

class MonoController : public MonoSingleton<MonoController> {
 public:
  Ref<AddCreditsAction> addCreditsActionPrefab;
  Ref<AddLandingRewardAction> addLandingRewardPrefab;
};

}  // namespace qv

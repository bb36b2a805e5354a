#pragma once
// Carries the main mode's level services on the master object: it answers the start-up
// broadcasts "OnInit" (level controller, then level manager) and "OnStart" (level controller).
#include "engine/scene/component.h"

namespace qv {

class LevelServicesHost : public Component {
 public:
  // Registers the operations by name (once per process).
  static void RegisterMessages();

  void Awake() override;
  void OnInit();
  void OnStart();

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

}  // namespace qv

#pragma once
// The wheel event's start-up: its dialogs' templates and the request host of its data manager.
namespace qv {

class SceneObject;

struct WheelEventWiring {
  static void RegisterTemplates();
  // The persistent object the wheel level request runs on.
  static void AttachHost(SceneObject* host);
};

}  // namespace qv

#pragma once
// Registers the templates of the UI framework: the toasts, the bubble, the quit dialog and the
// loading panel. Start-up calls this once per engine (registrations are cleared by a reset).
namespace qv {

class UiTemplates {
 public:
  static void RegisterAll();
};

}  // namespace qv

#pragma once
// The guide that points at the club's entry on home once: it starts when "showPlayModeGuide"
// arrives (its payload is what to do once the tip is closed) and does nothing after it is
// completed.
#include <functional>
#include <memory>
#include <string>

#include "core/events/app_event.h"
#include "engine/scene/ref.h"
#include "guides/guide_object.h"

namespace qv {

class PlayModeGuide : public GuideObject {
 public:
  static constexpr const char* GUIDE_KEY = "play_mode_guide";
  static constexpr const char* kTip = "A new bonus game will open after level 20!";
  // Home raises the guide's event when it shows on this highest level, the one the tip names.
  static constexpr int kHomeLevel = 20;

  Ref<SceneObject> playModeEntry;
  std::function<void()> callback;

  std::string GroupKey() const override { return GUIDE_KEY; }
  void Awake() override;
  void OnDestroy() override;
  void DoAction() override;
  void OnShowPlayModeGuide(AppEvent<std::function<void()>>& event);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  bool listening_ = false;
};

}  // namespace qv

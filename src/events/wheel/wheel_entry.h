#pragma once
// The wheel event's entry on home: shown while a wheel event runs and its mission is ready and not
// complete, with the time left and two decorative letters; a tap opens the event's info dialog.
//
// Objects: Canvas/HomePage/WheelEntry (the button), .../WheelEntry/Time ("hh:mm:ss" or
// "FINISHED"), .../WheelEntry/Letter1 and Letter2.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class ActivityDetail;
class Button;
class SceneObject;
class Text;

class WheelEventEntry : public Component {
 public:
  static constexpr const char* kObjectName = "WheelEntry";

  Ref<Button> eventButton;
  Ref<SceneObject> requestGameobj;
  Ref<Text> titleText;
  Ref<Text> letter1;
  Ref<Text> letter2;
  std::shared_ptr<ActivityDetail> eventDetail;
  bool isShowRemainTime = false;
  std::function<void()> ShowAction;

  // The entry under `parent` (hidden until Init shows it); home keeps it as its wheel entry.
  static WheelEventEntry* Build(SceneObject* parent);
  // The home page's entry, while it lives.
  static WheelEventEntry* HomeEntry();
  // Home's link from a finished wheel game: the entry's info dialog, even while it is hidden.
  static void PressHomeEntry();

  void Init(std::function<void()> showAction);
  void ShowEntry();
  void FixedUpdate() override;
  void OnButtonClicked();
  void EnterEvent();
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void Hide();
};

}  // namespace qv

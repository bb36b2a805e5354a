#pragma once
// The offers' floating entries: the discount entry (the discount pack's picture with its percent
// off) and the floating guide button (the guide pack's multiplier). Each shows while its offer's
// activity runs, counts down to the activity's end and then hides itself, telling the other views
// of the same offer through the hide event. A tap opens the offer's dialog as a manual opening.
//
//   IapDiscountEntry* entry = IapDiscountEntry::Build(page, EntryScene::HomeNew);
//   FloatIAPGuideButton* button = FloatIAPGuideButton::Build(page, EntryScene::HomeNew);
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "economy/iap_offer_dialogs.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "services/server/activity_detail.h"
#include "services/server/entry_scene.h"
#include "services/server/shop_item.h"

namespace qv {

class Button;
class Image;
class Text;

class IapDiscountEntry : public Component {
 public:
  static constexpr const char* kObjectName = "IapDiscountEntry";
  static constexpr float kSlideSeconds = 0.4f;

  Ref<Image> image;
  Ref<Button> button;
  Ref<Text> timeText;
  Ref<Text> offText;
  EntryScene scene = EntryScene::HomeNew;
  std::vector<IapDiscountSprite> discountSprites;
  std::shared_ptr<ShopItem> payableUnit;
  std::shared_ptr<ActivityDetail> discountActivity;
  bool isShowFloatGuide = false;

  // An entry under `parent`, its object named "IapDiscountEntry".
  static IapDiscountEntry* Build(SceneObject* parent, EntryScene scene);

  // Shows the entry sliding in from the mirrored side; `action` runs when it is in place.
  void ShowEntry(std::function<void()> action);
  void OnButtonClicked();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  // The offer can show: its activity runs and its pack has a picture. Sets the picture.
  bool Refresh();
  void OnShowEvent(AppEventBase& event);
  void OnHideEvent(AppEventBase& event);
  void Hide();

  std::map<DiscountType, std::string> sprites_;
  Tween slide_;
  bool listening_ = false;
};

class FloatIAPGuideButton : public Component {
 public:
  static constexpr const char* kObjectName = "FloatIAPGuideButton";

  Ref<Button> button;
  Ref<Text> timeText;
  Ref<Text> offText;
  EntryScene scene = EntryScene::HomeNew;
  std::shared_ptr<ShopItem> payableUnit;
  std::shared_ptr<ActivityDetail> discountActivity;
  bool isShowFloatGuide = false;

  // A button under `parent`, its object named "FloatIAPGuideButton".
  static FloatIAPGuideButton* Build(SceneObject* parent, EntryScene scene);

  // Re-reads whether the guide offer runs and which pack it sells; rewrites the multiplier.
  void Checkstatus();
  void OnButtonClicked();

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void OnShowEvent(AppEvent<int>& event);
  void OnHideEvent(AppEventBase& event);

  bool listening_ = false;
};

}  // namespace qv

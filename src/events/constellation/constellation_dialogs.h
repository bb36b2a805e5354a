/*
 * Declares a timed event's button and the popups reached around it: introduction, help, unlock
 * notice, reward, tester's picker and heart refill. The dialogs share one shape. RegisterTemplate
 * sets up the prefab, SetContext receives the data and callbacks for one showing, and Dispose ends
 * that showing. Where a static ShowDialog exists, it is the way in, and its arguments are what the
 * caller has to supply. Widgets are held through Ref handles, which can be empty and are tested
 * before use.
 */
#pragma once
// The constellation event's entry and small dialogs.
//
// Objects: Canvas/HomePage/ConstellationEntry (Button, Time/Text: the event's time left);
// ConstellationIntroduceDialog/View (Time "Ends in: ...", Constellations/Item<0..2>/Picture and
// Name, Buttons/Play, Buttons/HowToPlay); ConstellationHowToPlayDialog/View/Text1..Text3;
// ConstellationUnlockedDialog/View (Banner, Picture); ConstellationRewardDialog/View (Coins,
// Stars, Claim); ConstellationRefillEnergyDialog/View (Hearts, Refill, CloseButton).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "events/constellation/constellation_manager.h"
#include "services/account/user_session.h"
#include "services/server/activity_detail.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_events.h"

namespace qv {

// Forward declarations are enough because the classes below hold these types only through Ref,
// shared_ptr or plain pointers. A source file that calls their members has to include the full
// headers.
class Button;
class CanvasGroup;
class ConstellationInfo;
class Dropdown;
class Image;
class RectTransform;
class SceneObject;
class Text;

// Sits on a page as a component and not as a dialog, so it follows the scene callbacks (Start,
// OnEnable, OnDisable, FixedUpdate) instead of SetContext and Dispose. Build creates one under a
// parent, and Find can come back empty, so its result needs a null check.
class ConstellationEventEntry : public Component {
 public:
  static constexpr const char* kObjectName = "ConstellationEntry";

  Ref<Button> eventButton;
  Ref<Text> titleText;
  Ref<Image> starImg;
  Sequence starSeq;
  std::shared_ptr<ActivityDetail> eventDetail;
  bool isShowRemainTime = false;
  int64_t endTime = 0;
  int64_t startTime = 0;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Init();
  void OnButtonClicked();
  // Static, so the event can be entered without an entry object at hand.
  static void EnterEvent();
  // "hh:mm:ss" (hours may take more digits).
  static std::string FormatLeft(int64_t seconds);

  static ConstellationEventEntry* Build(SceneObject* parent);
  // The entry under `page` (home or the clear dialog's panel), if built.
  static ConstellationEventEntry* Find(SceneObject* page);
  // Hands the whole object to CloneByCopy, as the dialogs below do too. A new field therefore has
  // to be copyable and has to make sense in the copy.
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void RefreshTime();
  void HideEntry();
  void SetShown(bool shown);
  std::shared_ptr<LoginGate> gate_;
};

class ConstellationIntroduceDialog
    : public IpadAdaptedDialogBaseT<ConstellationIntroduceDialogContext> {
 public:
  Ref<Text> countDownTxt;
  std::vector<Ref<Image>> imageList;
  std::vector<Ref<Text>> titleList;
  Ref<Button> playButton, howToPlayButton;

  static void ShowDialog(std::shared_ptr<ConstellationIntroduceDialogContext> context);
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  // Escape is not ignored here, in contrast to the unlocked and reward dialogs, which return true.
  bool IgnoreEscape() const override { return false; }
  void Dispose() override;
  void OnPlayClickEvent();
  void OnCloseClickEvent();
  void OnHowToPlayClicked();
  void UpdateCountDownText(int seconds);
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

  static void RegisterTemplate();

 private:
  bool entered_ = false;
};

class ConstellationHowToPlayDialog : public IpadAdaptedDialogBase {
 public:
  Ref<Text> text1, text2, text3;
  Ref<Button> closeButton;

  static void ShowDialog();
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void OnClose();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  static void RegisterTemplate();
};

// Supplies no show or hide tween to the base class: both getters return an empty Sequence. The
// dialog keeps a sequence of its own in sequence_ instead.
class ConstellationUnlockedDialog
    : public IpadAdaptedDialogBaseT<ConstellationUnlockedDialogContext> {
 public:
  Ref<Image> bg;
  Ref<SceneObject> topRect;
  Ref<CanvasGroup> topCanvasGroup;
  Ref<Image> picture;
  Ref<Text> nameText;

  // The info is shared with the caller, and the close callback travels with it into this one
  // showing.
  static void ShowDialog(std::shared_ptr<ConstellationInfo> info, std::function<void()> close);
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  // A plain constant with no side effect. In ConstellationContinueDialog the same override also
  // answers the dialog, so the two must not be treated alike.
  bool IgnoreEscape() const override { return true; }
  void Dispose() override;
  Sequence GetShowAnimation() override { return Sequence(); }
  Sequence GetHideAnimation() override { return Sequence(); }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  static void RegisterTemplate();

 private:
  Sequence sequence_;
};

class ConstellationRewardDialog : public IpadAdaptedDialogBaseT<ConstellationRewardDialogContext> {
 public:
  Ref<Text> coinText, starText;
  Ref<Button> claimButton;
  Ref<SceneObject> coinRectTransform, starRectTransform;

  // Claiming and closing are separate callbacks, so a caller can tell the reward being taken from
  // the dialog going away.
  static void ShowDialog(int coins, int stars, std::function<void()> claim,
                         std::function<void()> close);
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  bool IgnoreEscape() const override { return true; }
  void Dispose() override;
  void OnClickClaim();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  static void RegisterTemplate();
};

// A tester's tool (with --dev-keys, key "t" on the map): picks the three constellations.
class ConstellationTestDialog : public IpadAdaptedDialogBaseT<ConstellationTestDialogContext> {
 public:
  Ref<Dropdown> dropdown1, dropdown2, dropdown3;
  Ref<Button> claimButton, backButton;
  std::vector<ConstellationReward> list;

  static void ShowDialog();
  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void OnClickClaim();
  void OnClickBack();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  static void RegisterTemplate();

 private:
  void OnChosen(int k, int index);
};

// Derives from DialogBase directly, without the iPad adapted base the other dialogs use, and
// declares no ShowDialog of its own, so it is opened by its registered name.
class ConstellationRefillEnergyDialog : public DialogBase {
 public:
  Ref<Button> refillButton, closeButton;
  Ref<Text> energyText, titleText;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void SetEnergyText(int n);
  void OnEnergyCountChange(AppEvent<int>& event);
  void OnRefillClicked();
  void OnCloseClicked();
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  static void RegisterTemplate();

 private:
  // Starts false, meaning no event subscription is held yet.
  bool listening_ = false;
};

}  // namespace qv

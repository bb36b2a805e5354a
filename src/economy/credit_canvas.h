#pragma once
// The coin counter at the top of a page: the player's coins as a rolling number that counts to
// every new amount, a pulse as each flying coin lands, and the shop on a tap. Every live counter
// is registered, oldest first, so that the coin fly-in can pick the one to fly to
// (GetTopCanvas).
//
// "credit_canvas_shake" pulses every counter; "update_coins" with a number shows that number at
// once without touching the target, so the next change counts on from what is shown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_sequence.h"
#include "ui/dialogs/dialog_contexts_economy.h"
#include "ui/fx/animate_text.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class AppEventBase;
class Button;
class ParticleSystem;
class SceneObject;
template <class... Ts>
class AppEvent;

class CreditCanvas : public AnimateText {
 public:
  static constexpr const char* kMainSceneName = "Main_New";
  static constexpr float kPulseScale = 1.2f;
  static constexpr float kPulseHalf = 0.25f;

  Ref<ParticleSystem> particleSystem;
  // The tap target; the counter's own button when not set.
  Ref<Button> triggerButton;
  EntryScene scence = EntryScene::HomeNew;
  // The coin icon, the landing point of the fly-in; may be none.
  TransformRef<Transform> creditIcon;
  std::string logName;
  std::string eventLogName;
  Sequence pulse;

  // The counter coins fly to. `index` 1 asks for the newest counter, 2 for the one before
  // (always 2 on a screen with a notch). On the main scene, with neither the shop nor the clear
  // dialog open, the current page's own counter wins. None when too few are registered.
  static CreditCanvas* GetTopCanvas(int index);
  static const std::vector<Ref<CreditCanvas>>& canvases();

  // The counter's look under `parent`: a dark pill with the coin icon, the number and a plus.
  // Named "CoinCounter"; the caller places it.
  static CreditCanvas* Build(SceneObject* parent, EntryScene scene);

  // Pulses the counter's scale to 1.2 and back (and plays its particles).
  void ShowAddAnim();
  void setLogName(std::string name) { logName = std::move(name); }
  void setEventLogName(std::string name) { eventLogName = std::move(name); }
  void OnCreditsChanged(int old_amount, int new_amount);
  void OnShakeEvent(AppEventBase& event);
  void OnUpdateCoins(AppEvent<int>& event);
  void OpenShop();
  // The count time of a change: 0.1 s per coin icon the change would fly.
  static float CountDuration(int old_amount, int new_amount);

  void Awake() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override;
  void OnCloned(const CloneMap& map) override;

 private:
  Button* TapTarget() const;
  bool listening_ = false;
};

}  // namespace qv

#pragma once
// The coin grant with its reward animation: a "+N" label pops up, coins burst out, scatter and fly
// into the coin counter (CreditCanvas::GetTopCanvas), the counter ticking and chiming as they
// arrive; the coins are added when the first one lands. Each grant is its own object, built from
// the template MonoController holds (or the registered "Prefabs/AddCreditsAction"), and released at
// the end of its sequence. Released early (its scene unloads), it still pays what it owes and calls
// back only when the caller asked for that with `force`.
//
// Without a counter on the page the coins land on the template's `defaultTarget`, where the page's
// counter sits.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"
#include "ui/widgets/transform_ref.h"
// The item grant lives beside the coin grant; the registry of both templates reaches it here.
#include "economy/add_landing_reward_action.h"

namespace qv {

class CanvasGroup;
class CreditCanvas;
class SceneObject;
class Text;
class Transform;

class AddCreditsAction : public Component {
 public:
  using Action = std::function<void()>;

  static constexpr const char* kTemplate = "Prefabs/AddCreditsAction";
  static constexpr float kLandingOffset = 1.25f;      // sequences A and D
  static constexpr float kFastLandingOffset = 0.95f;  // sequences B and C
  static constexpr int kFixedCoins = 20;
  static constexpr float kNavBarBangShift = 94;

  TransformRef<Transform> defaultParent;
  TransformRef<Transform> defaultTarget;
  Ref<SceneObject> coinPrefab;
  Ref<Text> coinsText;
  Ref<CanvasGroup> coinsTextGroup;
  Ref<CanvasGroup> navBarGroup;
  int willAddCredits = 0;
  Vector3 startPos;
  TransformRef<Transform> parent;
  Action callback;
  bool force = false;
  bool isHasStartPos = false;
  bool isShowCredits = false;
  Sequence tweener;
  std::string source;

  // 1: flies n coins from the screen's middle; the navigation bar shows when asked.
  static AddCreditsAction* AddCredits(int credits, bool isShowCredits, Transform* parent,
                                      Action callback, bool force);
  // 2: from a start point.
  static AddCreditsAction* AddCredits(int credits, Vector3 startPos, Transform* parent,
                                      Action callback, bool force);
  // 3: from a start point, scattering by direction, coins popping to coinScale first.
  static AddCreditsAction* AddCredits(int credits, Vector3 startPos, int direction, float coinScale,
                                      Transform* parent, Action callback, bool force);
  // 4: with the analytics source of the coins.
  static AddCreditsAction* AddCredits(int credits, std::string_view source, Transform* parent,
                                      Action callback, bool force);
  static AddCreditsAction* AddCredits(int credits, const char* source, Transform* parent,
                                      Action callback, bool force) {
    return AddCredits(credits, std::string_view(source ? source : ""), parent, std::move(callback),
                      force);
  }
  // 5: twenty coins from two start points to a target; adds nothing.
  static AddCreditsAction* AddCredits(Vector3 target, Vector3 firstStart, Vector3 secondStart,
                                      Transform* parent, Action callback, bool force,
                                      bool appearSound);
  // 6: twenty coins from a start to a target; the amount is added once.
  static AddCreditsAction* AddCredits(int credits, Vector3 target, Vector3 start, Transform* parent,
                                      Action callback, bool force);

  static void RegisterTemplate();
  // A local offset: x 50..149 to either side; y by direction (>= 1 up 50..99, < 0 down
  // 251..350, 0 either way).
  static Vector3 GetScatterOffset(int direction);

  void HideNavBarGroup();

  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override;
  void OnCloned(const CloneMap& map) override;

 private:
  static AddCreditsAction* Make(Transform* parent, Action callback, bool force);
  void DoAddAction(int direction, float coinScale);
  void DoFixedAction(Vector3 target, Vector3 firstStart, Vector3 secondStart, bool appearSound,
                     bool pulseEveryLanding);
  void PrepareLabel(bool placeAtStart, const std::string& text);
  SceneObject* NewCoin();
  Transform* CoinParent() const;
  void Pay();
  void OnActionComplete();
};

}  // namespace qv

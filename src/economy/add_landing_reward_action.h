#pragma once
// The item grant with its fly-in: the item's picture appears and arcs over to its target
// (the home page's play button, else the template's default target, or a target the caller
// names) and bursts there; "add_prop_item" is announced as it lands and the items join the
// player's stock right after, in the same frame. Each grant is its own object built from the
// template MonoController holds (or the registered "Prefabs/AddLandingRewardAction"), released
// at the end of its sequence; released early it still adds what it owes and calls back only
// when the caller asked for that with `force`.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"
#include "ui/widgets/transform_ref.h"

namespace qv {

class CanvasGroup;
class Image;
class SceneObject;
class Transform;

enum class RewardItemType {
  Coin = 0,
  Hint = 1,
  Hammer = 2,
  Disco = 3,
  All = 4,
  InfiniteHint = 5,
  Discount = 6,
  TrebleReward = 7,
};

struct ItemPrefabs {
  RewardItemType type = RewardItemType::Hint;
  std::string prefab;  // template path of the flying item
};

class AddLandingRewardAction : public Component {
 public:
  using Action = std::function<void()>;

  static constexpr const char* kTemplate = "Prefabs/AddLandingRewardAction";
  // The flight's bend, world units from the grant's own position.
  static constexpr Vector3 kCurveOffset = {3, -2, 0};
  static constexpr Vector3 kTrebleCurveOffset = {-3, 2, 0};

  TransformRef<Transform> defaultParent;
  TransformRef<Transform> defaultTarget;
  TransformRef<Transform> playButton;
  TransformRef<Transform> levelChest;
  Ref<CanvasGroup> medalGroup;
  Ref<Image> medalImage;
  Ref<Image> leagueImage;
  std::vector<std::string> medalSprites;
  std::vector<std::string> leagueSprites;
  int willAddCount = 0;
  TransformRef<Transform> parent;
  Vector3 startPos;
  Action callback;
  bool force = false;
  std::optional<Vector3> targetPos;
  Sequence tweener;
  RewardItemType rewardType = RewardItemType::Hint;
  std::map<RewardItemType, std::string> rewardItemPrefabDict;
  std::vector<ItemPrefabs> itemPrefabs;

  static AddLandingRewardAction* AddItem(int count, Vector3 startPos, RewardItemType type,
                                         Transform* parent, Action callback, bool force,
                                         std::optional<Vector3> targetPos = std::nullopt);
  // A flight that adds nothing.
  static AddLandingRewardAction* AddItem(Vector3 startPos, RewardItemType type, Transform* parent,
                                         Action callback, bool force,
                                         std::optional<Vector3> targetPos = std::nullopt);
  static AddLandingRewardAction* AddMedal(int medal, int league);

  static void RegisterTemplate();
  // Adds to the stock of the type (hints, bombs, big hints; other kinds add nothing).
  static void AddToStock(RewardItemType type, int count);

  void Awake() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override;
  void OnCloned(const CloneMap& map) override;

  // The point the item is flying to (valid once a flight started).
  Vector3 flightTarget() const { return flight_target_; }

 private:
  static AddLandingRewardAction* Make(Transform* parent, Action callback, bool force);
  void DoAddAction(int count, RewardItemType type, Transform* parent,
                   std::optional<Vector3> target);
  void DoDiscountAddAction(Transform* parent);
  void DoTrebleRewardAddAction(RewardItemType type, Transform* parent);
  void AddMedalAction(int medal, int league);
  SceneObject* NewItem(RewardItemType type, Transform* parent);
  Vector3 HomeOrDefaultTarget() const;
  void PayPending();
  void OnActionComplete();

  Vector3 flight_target_;
};

}  // namespace qv

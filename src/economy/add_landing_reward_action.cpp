/*
 * Plays the flight of a reward and settles what it owes. The static entry points obtain a grant
 * object through Make, store the request on it, and hand over to one of the private flight
 * methods, which builds a tween sequence in the shared tweener. Payment and callback hang off that
 * sequence, with OnDestroy as the fallback when it is cut short. Both are cleared before they are
 * acted on, so landing, completion and destruction can each try to settle without paying or
 * calling back twice.
 */
#include "economy/add_landing_reward_action.h"

#include <utility>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/util/app_globals.h"
#include "economy/grant_action_factory.h"
#include "economy/mono_controller.h"
#include "economy/ports.h"
#include "engine/render/camera.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/log.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"
#include "ui/kit/ui_kit.h"
#include "ui/widgets/color_alpha_util.h"

namespace qv {
namespace {

constexpr const char* kSortingLayer = "Leave";
constexpr int kSortingOrder = 21;
constexpr float kItemSize = 150;
// The play button of the home page, where items land by default (reference canvas units).
constexpr Vector2 kDefaultTargetSpot = {0, -360};

struct ItemLook {
  RewardItemType type;
  const char* path;
  const char* sprite;
};
// Each path serves both as the registration key and as the value NewItem looks up, so the two
// cannot drift apart. Kinds without a row, such as Coin, get no picture; their flight shrinks to
// the callbacks and the closing pause.
constexpr ItemLook kItemLooks[] = {
    {RewardItemType::Hint, "Prefabs/RewardItem/Hint", "Sprites/icon_hint"},
    {RewardItemType::Hammer, "Prefabs/RewardItem/Hammer", "Sprites/icon_bomb"},
    {RewardItemType::Disco, "Prefabs/RewardItem/Disco", "Sprites/icon_big_hint"},
    {RewardItemType::Discount, "Prefabs/RewardItem/Discount", "Sprites/shop_pouch"},
    {RewardItemType::TrebleReward, "Prefabs/RewardItem/TrebleReward", "Sprites/shop_chest"},
};

}  // namespace

// Registers one template per row of the table, then the grant's own. The builders run when a
// template is instantiated, not here.
void AddLandingRewardAction::RegisterTemplate() {
  for (const ItemLook& look : kItemLooks) {
    // Discount is faded through a CanvasGroup by DoDiscountAddAction, while the other item flight
    // fades the Image itself.
    const bool group = look.type == RewardItemType::Discount;
    // Copied so that the builder owns its text when it runs, long after this loop has ended.
    const std::string sprite = look.sprite;
    SceneManager::RegisterTemplate(look.path, [sprite, group](SceneObject* parentObject) {
      SceneObject* item = UiKit::Node("RewardItem", parentObject, {kItemSize, kItemSize});
      Image* image = item->AddComponent<Image>();
      image->SetSpritePath(sprite);
      image->SetRaycastTarget(false);
      if (group) item->AddComponent<CanvasGroup>();
      return item;
    });
  }
  SceneManager::RegisterTemplate(kTemplate, [](SceneObject* parentObject) {
    SceneObject* root = UiKit::CanvasRoot("AddLandingRewardAction", parentObject, kSortingOrder);
    root->GetComponent<Canvas>()->SetSortingLayerName(kSortingLayer);
    auto* action = root->AddComponent<AddLandingRewardAction>();
    for (const ItemLook& look : kItemLooks) action->itemPrefabs.push_back({look.type, look.path});
    // The list is the source and the map is derived from it; Awake repeats this derivation, so a
    // new kind has to go into itemPrefabs.
    action->rewardItemPrefabDict.clear();
    for (const ItemPrefabs& p : action->itemPrefabs)
      action->rewardItemPrefabDict.emplace(p.type, p.prefab);

    // Holds the flying items when the caller names no parent.
    SceneObject* items = UiKit::Node("Items", root, {0, 0});
    action->defaultParent = TransformRef<Transform>(&items->transform());
    SceneObject* target = UiKit::Node("DefaultTarget", root, {kItemSize, kItemSize});
    RectTransform::Of(*target)->SetAnchoredPosition(kDefaultTargetSpot);
    action->defaultTarget = TransformRef<Transform>(&target->transform());
    // Only a marker: DoAddAction moves it onto the point the item flies to.
    SceneObject* marker = UiKit::Node("PlayButton", root, {kItemSize, kItemSize});
    action->playButton = TransformRef<Transform>(&marker->transform());
    // Destination of the treble reward flight, 600 units above the centre.
    SceneObject* chest = UiKit::Node("LevelChest", root, {kItemSize, kItemSize});
    RectTransform::Of(*chest)->SetAnchoredPosition({0, 600});
    action->levelChest = TransformRef<Transform>(&chest->transform());

    SceneObject* medal = UiKit::Node("Medal", root, {220, 220});
    action->medalGroup = Ref<CanvasGroup>(medal->AddComponent<CanvasGroup>());
    Image* medalImage = UiKit::Node("MedalImage", medal, {180, 180})->AddComponent<Image>();
    medalImage->SetRaycastTarget(false);
    action->medalImage = Ref<Image>(medalImage);
    SceneObject* league = UiKit::Node("LeagueImage", medal, {110, 110});
    RectTransform::Of(*league)->SetAnchoredPosition({70, -70});
    Image* leagueImage = league->AddComponent<Image>();
    leagueImage->SetRaycastTarget(false);
    action->leagueImage = Ref<Image>(leagueImage);
    // Three entries each, so AddMedalAction accepts indices 0 to 2 for both lists.
    action->medalSprites = {"Sprites/star", "Sprites/star", "Sprites/star"};
    action->leagueSprites = {"Sprites/coin", "Sprites/coin", "Sprites/coin"};
    // The medal is part of every grant built here, so it starts invisible and appears only when
    // AddMedalAction fades it in.
    action->medalGroup->SetAlpha(0);
    return root;
  });
}

// Rebuilds the lookup from the list, so an entry present only in the map is lost here.
void AddLandingRewardAction::Awake() {
  // The first pair of a kind wins.
  rewardItemPrefabDict.clear();
  for (const ItemPrefabs& p : itemPrefabs) rewardItemPrefabDict.emplace(p.type, p.prefab);
}

// Works without a MonoController: the prefab is then passed as null, next to the template path and
// the function that registers it. The result can be null, and callers have to check it.
AddLandingRewardAction* AddLandingRewardAction::Make(Transform* parentTransform, Action callback,
                                                     bool force) {
  MonoController* registry = MonoController::Instance();
  return MakeGrantAction<AddLandingRewardAction>(
      registry ? registry->addLandingRewardPrefab.get() : nullptr, kTemplate, &RegisterTemplate,
      parentTransform, std::move(callback), force);
}

AddLandingRewardAction* AddLandingRewardAction::AddItem(int count, Vector3 start,
                                                        RewardItemType type,
                                                        Transform* parentTransform, Action callback,
                                                        bool force, std::optional<Vector3> target) {
  // The callback is copied, not moved, because the failure branch below still has to call it.
  AddLandingRewardAction* action = Make(parentTransform, callback, force);
  if (!action) {
    // The items are owed all the same.
    AddToStock(type, count);
    if (callback) callback();
    return nullptr;
  }
  // Set before the flight is built: PayPending reads willAddCount and rewardType from the object,
  // and DoAddAction ignores its own count argument.
  action->willAddCount = count;
  action->startPos = start;
  action->rewardType = type;
  action->targetPos = target;
  if (CanvasGroup* g = action->medalGroup.get()) g->SetAlpha(0);
  action->DoAddAction(count, type, parentTransform ? parentTransform : action->defaultParent.get(),
                      target);
  return action;
}

// Leaves willAddCount at 0, so PayPending has nothing to add, and a failed Make costs the caller
// only the animation. The target steers just the plain item flight; the treble reward goes to the
// chest and the discount to the home or default target.
AddLandingRewardAction* AddLandingRewardAction::AddItem(Vector3 start, RewardItemType type,
                                                        Transform* parentTransform, Action callback,
                                                        bool force, std::optional<Vector3> target) {
  AddLandingRewardAction* action = Make(parentTransform, callback, force);
  if (!action) {
    if (callback) callback();
    return nullptr;
  }
  action->startPos = start;
  action->rewardType = type;
  action->targetPos = target;
  Transform* p = parentTransform ? parentTransform : action->defaultParent.get();
  if (type == RewardItemType::TrebleReward) {
    action->DoTrebleRewardAddAction(type, p);
  } else if (type == RewardItemType::Discount) {
    action->DoDiscountAddAction(p);
  } else {
    action->DoAddAction(0, type, p, target);
  }
  return action;
}

// Runs without callback or force, so the end of the medal flight is not reported to the caller.
AddLandingRewardAction* AddLandingRewardAction::AddMedal(int medal, int league) {
  AddLandingRewardAction* action = Make(nullptr, nullptr, false);
  if (action) action->AddMedalAction(medal, league);
  return action;
}

// The kinds and the stock use different words: Hammer feeds the bombs and Disco the big hints. A
// count of zero or less is ignored, so this can never reduce a stock.
void AddLandingRewardAction::AddToStock(RewardItemType type, int count) {
  if (count <= 0) return;
  switch (type) {
    case RewardItemType::Hint:
      UserItems::AddHints(count, true, true);
      break;
    case RewardItemType::Hammer:
      UserItems::AddBombs(count, true, true);
      break;
    case RewardItemType::Disco:
      UserItems::AddBigHints(count, true, true);
      break;
    default:
      break;
  }
}

// Tries the home page's play button, then the template's target, then the grant's own position, so
// a flight has an end point even with no home page. The result is a copied point; a button that
// moves later is not followed.
Vector3 AddLandingRewardAction::HomeOrDefaultTarget() const {
  Transform* home = economy::ports().homePlayButton();
  if (home) return home->position();
  if (Transform* t = defaultTarget.get()) return t->position();
  return transform().position();
}

// Returns null for a kind without a template or when instantiation fails. The flight methods then
// skip the animation but keep their callbacks, so the grant still finishes.
SceneObject* AddLandingRewardAction::NewItem(RewardItemType type, Transform* parentTransform) {
  auto it = rewardItemPrefabDict.find(type);
  if (it == rewardItemPrefabDict.end()) {
    Log::Once("AddLandingRewardAction.kind", "AddLandingRewardAction: no item template for a kind");
    return nullptr;
  }
  // A grant built from MonoController's prefab can get here before the item templates were
  // registered.
  if (!SceneManager::HasTemplate(it->second)) RegisterTemplate();
  Transform* p = parentTransform ? parentTransform : &transform();
  SceneObject* item = SceneManager::InstantiateTemplate(it->second, p->gameObject());
  if (!item) return nullptr;
  // The flight methods read this position as the start of their path while building it. Zero scale
  // keeps the item unseen until the first scale tween grows it.
  item->transform().SetPosition({0, 0, 0});
  item->transform().SetLocalScale({0, 0, 0});
  return item;
}

void AddLandingRewardAction::DoAddAction(int count, RewardItemType type, Transform* p,
                                         std::optional<Vector3> target) {
  // Stops an earlier sequence before its handle is replaced, so two never drive the same grant.
  tweener.Kill();
  tweener = Sequence::Create();
  flight_target_ = target ? *target : HomeOrDefaultTarget();
  if (Transform* marker = playButton.get()) marker->SetPosition(flight_target_);
  (void)count;

  SceneObject* item = NewItem(type, p);
  // The callbacks run later and hold a Ref they test first, since the grant may be gone by then.
  const Ref<AddLandingRewardAction> self(this);
  if (item) {
    Transform& t = item->transform();
    Image* image = item->GetComponent<Image>();
    if (image) {
      ColorAlphaUtil::SetAlpha(image, 0);
      tweener.Append(DOFade(*image, 1, 0.1f).SetEase(Ease::kOutQuad));
    }
    tweener.Append(DOScale(t, 1.5f, 0.5f).SetEase(Ease::kOutBack));
    tweener.AppendInterval(0.25f);
    // Middle point of the path, relative to the grant rather than the item: with the grant at (1,
    // 1, 0) it is (4, -1, 0).
    const Vector3 curve = transform().position() + kCurveOffset;
    tweener.Append(DOPath(t, {t.position(), curve, flight_target_}, 0.5f, PathType::kCatmullRom, 10)
                       .SetEase(Ease::kOutCubic));
    // Starts together with the path and lasts 0.4 s, so the item reaches half size 0.1 s before it
    // lands.
    tweener.Join(DOScale(t, 0.5f, 0.4f).SetEase(Ease::kInQuad));
  }
  const Ref<SceneObject> itemRef(item);
  // The event goes out before the next callback pays, so a listener that reads the stock during
  // ADD_PROP_ACTION does not yet see these items. The item is checked because it may never have
  // been made or may already be destroyed.
  tweener.AppendCallback([itemRef] {
    SoundHelper::PlaySound(SoundNames::DAILY_BONUS_COLLECT, 1);
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::ADD_PROP_ACTION);
    if (SceneObject* o = itemRef.get()) SceneObject::Destroy(o);
  });
  tweener.AppendCallback([self] {
    if (AddLandingRewardAction* a = self.get()) a->PayPending();
  });
  tweener.AppendInterval(0.7f);
  tweener.OnComplete([self] {
    if (AddLandingRewardAction* a = self.get()) a->OnActionComplete();
  });
}

// Like the plain item flight but with a CanvasGroup fade, a quicker growth of 0.35 s and no
// payment step. It lands at 1.2 s and completes at 1.9 s.
void AddLandingRewardAction::DoDiscountAddAction(Transform* p) {
  tweener.Kill();
  tweener = Sequence::Create();
  flight_target_ = HomeOrDefaultTarget();
  SceneObject* item = NewItem(RewardItemType::Discount, p);
  if (item) {
    Transform& t = item->transform();
    if (CanvasGroup* group = item->GetComponent<CanvasGroup>()) {
      group->SetAlpha(0);
      tweener.Append(DOFade(*group, 1, 0.1f).SetEase(Ease::kOutQuad));
    }
    tweener.Append(DOScale(t, 1.5f, 0.35f).SetEase(Ease::kOutBack));
    tweener.AppendInterval(0.25f);
    const Vector3 curve = transform().position() + kCurveOffset;
    tweener.Append(DOPath(t, {t.position(), curve, flight_target_}, 0.5f, PathType::kCatmullRom, 10)
                       .SetEase(Ease::kOutCubic));
    tweener.Join(DOScale(t, 0.5f, 0.4f).SetEase(Ease::kInQuad));
  }
  const Ref<SceneObject> itemRef(item);
  tweener.AppendCallback([itemRef] {
    SoundHelper::PlaySound(SoundNames::DAILY_BONUS_COLLECT, 1);
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::ADD_PROP_ACTION);
    if (SceneObject* o = itemRef.get()) SceneObject::Destroy(o);
  });
  tweener.AppendInterval(0.7f);
  const Ref<AddLandingRewardAction> self(this);
  tweener.OnComplete([self] {
    if (AddLandingRewardAction* a = self.get()) a->OnActionComplete();
  });
}

// Has no fade, bends the opposite way and does not dispatch ADD_PROP_ACTION. Growth 0.35 s, pause
// 0.25 s and path 0.5 s land it at 1.1 s, and the sequence completes at 1.8 s.
void AddLandingRewardAction::DoTrebleRewardAddAction(RewardItemType type, Transform* p) {
  tweener.Kill();
  tweener = Sequence::Create();
  Transform* chest = levelChest.get();
  flight_target_ = chest ? chest->position() : HomeOrDefaultTarget();
  SceneObject* item = NewItem(type, p);
  if (item) {
    Transform& t = item->transform();
    tweener.Append(DOScale(t, 1.5f, 0.35f).SetEase(Ease::kOutBack));
    tweener.AppendInterval(0.25f);
    const Vector3 curve = transform().position() + kTrebleCurveOffset;
    tweener.Append(
        DOPath(t, {t.position(), curve, flight_target_}, 0.5f, PathType::kCatmullRom, 10));
    tweener.Join(DOScale(t, 0.3f, 0.5f));
  }
  const Ref<SceneObject> itemRef(item);
  tweener.AppendCallback([itemRef] {
    SoundHelper::PlaySound(SoundNames::DAILY_BONUS_COLLECT, 1);
    if (SceneObject* o = itemRef.get()) SceneObject::Destroy(o);
  });
  tweener.AppendInterval(0.7f);
  const Ref<AddLandingRewardAction> self(this);
  tweener.OnComplete([self] {
    if (AddLandingRewardAction* a = self.get()) a->OnActionComplete();
  });
}

// An index outside its list leaves that picture as it was: with three sprites, -1 and 3 are both
// skipped. Fade 0.4 s, move 0.5 s and vanish 0.1 s make one second in all.
void AddLandingRewardAction::AddMedalAction(int medal, int league) {
  if (Image* m = medalImage.get();
      m && medal >= 0 && medal < static_cast<int>(medalSprites.size())) {
    m->SetSpritePath(medalSprites[static_cast<size_t>(medal)]);
  }
  if (Image* l = leagueImage.get();
      l && league >= 0 && league < static_cast<int>(leagueSprites.size())) {
    l->SetSpritePath(leagueSprites[static_cast<size_t>(league)]);
  }
  CanvasGroup* group = medalGroup.get();
  if (!group) return;
  tweener.Kill();
  tweener = Sequence::Create();
  Transform& t = group->transform();
  tweener.Append(DOFade(*group, 1, 0.4f));
  // The destination is asked for once, from the medal's present position, while the sequence is
  // being built.
  const Vector3 growth = economy::ports().growthPosition(t.position());
  tweener.Append(DOMove(t, growth, 0.5f).SetEase(Ease::kInOutQuad));
  tweener.Join(DOScale(t, 0.3f, 0.5f));
  tweener.Append(DOScale(t, 0, 0.1f));
  // The medal flight leaves nothing behind once it has shrunk away.
  const Ref<AddLandingRewardAction> self(this);
  tweener.OnComplete([self] {
    if (AddLandingRewardAction* a = self.get()) a->OnActionComplete();
  });
}

// Called on landing, on completion and on destruction. The count is zeroed before the stock is
// touched, so with 3 owed the first call adds 3 and later or nested calls add nothing.
void AddLandingRewardAction::PayPending() {
  if (willAddCount < 1) return;
  const int count = willAddCount;
  willAddCount = 0;
  AddToStock(rewardType, count);
}

// Normal end of a flight. Paying here again covers a sequence that had no payment step of its own.
void AddLandingRewardAction::OnActionComplete() {
  PayPending();
  if (callback) {
    // Emptied before the call so that OnDestroy, which follows from the Destroy below, cannot run
    // it a second time. The explicit null is needed because a moved-from std::function has an
    // unspecified state.
    Action done = std::move(callback);
    callback = nullptr;
    done();
  }
  SceneObject::Destroy(gameObject());
}

// After a normal end the count and callback are already empty and this does little. On early
// release the owed items are still added, while the callback runs only with force and is otherwise
// dropped.
void AddLandingRewardAction::OnDestroy() {
  tweener.Kill();
  PayPending();
  Action done = std::move(callback);
  callback = nullptr;
  if (force && done) done();
}

// Copies the template's wiring only. Count, callback, force, target and tweener keep their
// defaults, so a copy never inherits another grant's debt.
std::unique_ptr<Component> AddLandingRewardAction::Clone() const {
  auto copy = std::make_unique<AddLandingRewardAction>();
  copy->defaultParent = defaultParent;
  copy->defaultTarget = defaultTarget;
  copy->playButton = playButton;
  copy->levelChest = levelChest;
  copy->medalGroup = medalGroup;
  copy->medalImage = medalImage;
  copy->leagueImage = leagueImage;
  copy->medalSprites = medalSprites;
  copy->leagueSprites = leagueSprites;
  copy->itemPrefabs = itemPrefabs;
  copy->rewardItemPrefabDict = rewardItemPrefabDict;
  return copy;
}

// After Clone the references still point into the source object; this redirects them to the copied
// tree. A new reference field needs a line in both methods.
void AddLandingRewardAction::OnCloned(const CloneMap& map) {
  defaultParent.Remap(map);
  defaultTarget.Remap(map);
  playButton.Remap(map);
  levelChest.Remap(map);
  medalGroup = map.Map(medalGroup);
  medalImage = map.Map(medalImage);
  leagueImage = map.Map(leagueImage);
}

}  // namespace qv

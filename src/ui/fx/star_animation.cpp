/*
 * Flies stars from a start to an end point and reports each arrival and the end of the whole show.
 * Show and ShowSolveFinish copy a registered template and start one of two styles: a stream of
 * stars along one arc, or a burst that scatters and then gathers, with the total split among the
 * stars. Each star gets its own sequence, inserted into tweener at a staggered time. Finish must
 * come last, since it appends the closing pause, after which the object destroys itself.
 */
#include "ui/fx/star_animation.h"

#include <algorithm>
#include <cmath>

#include "core/util/collection_ext.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "ui/audio/sound_helper.h"
#include "ui/audio/sound_names.h"

namespace qv {

namespace {

// Seconds between the starts of neighbouring stars in the stream; kBurstGap does the same for the
// burst.
constexpr float kItemGap = 0.05f;
constexpr float kBurstGap = 0.025f;
constexpr float kScaleTime = 0.05f;

}  // namespace

void StarAnimation::RegisterTemplate() {
  SceneManager::RegisterTemplate(kTemplate, [](SceneObject* parent) {
    SceneObject* root = SceneObject::CreateWith<RectTransform>("StarAnimation", parent);
    RectTransform::Of(*root)->SetSizeDelta({0, 0});
    auto* anim = root->AddComponent<StarAnimation>();
    SceneObject* star = SceneObject::CreateWith<RectTransform>("Star", root);
    RectTransform::Of(*star)->SetSizeDelta({80, 80});
    Image* image = star->AddComponent<Image>();
    image->SetSpritePath("Sprites/star");
    image->SetRaycastTarget(false);
    star->SetActive(false);
    anim->starPrefab = Ref<SceneObject>(star);
    return root;
  });
}

StarAnimation* StarAnimation::Make(Transform* parent) {
  // Registers once, on first use; a template already held under this name is used as it is.
  if (!SceneManager::HasTemplate(kTemplate)) RegisterTemplate();
  SceneObject* copy =
      SceneManager::InstantiateTemplate(kTemplate, parent ? parent->gameObject() : nullptr);
  StarAnimation* anim = copy ? copy->GetComponent<StarAnimation>() : nullptr;
  if (!anim) Log::Error("StarAnimation: template without the animation");
  return anim;
}

StarAnimation* StarAnimation::Show(Transform* parent, int count, Vector3 start, Vector3 end,
                                   Action onArrive, Action onComplete) {
  // Null when no copy could be made, in which case neither action is called. Otherwise the object
  // lives only until its sequence completes, so the pointer should not be kept beyond that.
  StarAnimation* anim = Make(parent);
  if (anim) anim->StartAnimation(count, start, end, std::move(onArrive), std::move(onComplete));
  return anim;
}

StarAnimation* StarAnimation::ShowSolveFinish(Transform* parent, int total, Vector3 start,
                                              Vector3 end, ShareAction onShare, Action onComplete) {
  StarAnimation* anim = Make(parent);
  if (anim) {
    anim->StartAnimationSolveFinish(total, start, end, std::move(onShare), std::move(onComplete));
  }
  return anim;
}

// Returns the midpoint moved half a unit down or up. From (0, 0) to (3, 3) the angle is 45, 45 + 3
// >= 0 picks -90, and the result is (1.5, 1). From (0, 5) to (0, -5) the angle is -90, which picks
// +90 and gives (0, 0.5).
Vector3 StarAnimation::ArcControlPoint(Vector3 start, Vector3 end) {
  const Vector3 mid = (start + end) * 0.5f;
  const float angle = std::atan2(end.y - start.y, end.x - start.x) * 57.29578f;
  // The angle in degrees and the end's x are added as plain numbers: this picks the arc's side.
  const float theta = angle + end.x >= start.x ? -90.f : 90.f;
  const float rad = theta * kDeg2Rad;
  return mid + Vector3(0.5f * std::cos(rad), 0.5f * std::sin(rad), 0);
}

void StarAnimation::StartAnimation(int count, Vector3 start, Vector3 end, Action onArrive,
                                   Action onComplete) {
  SoundHelper::PlaySound(SoundNames::WheelCollectStar, 1);
  const float distance = Vector2::Distance(start.xy(), end.xy());
  const std::vector<Vector3> path = {start, ArcControlPoint(start, end), end};
  // A second start on the same object ends the first sequence, so only one is driven through
  // tweener.
  tweener.Kill();
  tweener = Sequence::Create();
  for (int k = 0; k < count; ++k) {
    // An eighth of a second per unit of distance: 8 units take 1 s. The flight time is the same
    // for all stars, so they arrive 0.05 s apart, as they left.
    tweener.Insert(k * kItemGap, StarFly(distance * 0.125f, path, onArrive));
  }
  Finish(std::move(onComplete));
}

void StarAnimation::StartAnimationSolveFinish(int total, Vector3 start, Vector3 end,
                                              ShareAction onShare, Action onComplete) {
  SoundHelper::PlaySound(SoundNames::WheelCollectStar, 1);
  tweener.Kill();
  tweener = Sequence::Create();
  // With nothing to share out the sequence holds just the closing pause, and onComplete still
  // runs.
  if (total >= 1) {
    const int n = BurstStarCount(total);
    const std::vector<int> shares = SplitAmount(total, n);
    for (int i = 0; i < n; ++i) {
      tweener.Insert(i * kBurstGap,
                     PlayAnim(shares[static_cast<size_t>(i)], start, end, i, onShare));
    }
  }
  Finish(std::move(onComplete));
}

void StarAnimation::Finish(Action onComplete) {
  // Appended after the last inserted star, so the pause begins once the longest flight is over.
  tweener.AppendInterval(kTailSeconds);
  Ref<StarAnimation> self(this);
  tweener.OnComplete([self, onComplete] {
    // The caller's action runs first and may destroy this object, so the reference is looked up
    // again before destroying it.
    if (onComplete) onComplete();
    if (StarAnimation* a = self.get()) SceneObject::Destroy(a->gameObject());
  });
  LinkTo(tweener, *this);
}

SceneObject* StarAnimation::NewStar() {
  SceneObject* tmpl = starPrefab.get();
  if (!tmpl) {
    Log::Once("StarAnimation.star", "StarAnimation: no star template set up");
    return nullptr;
  }
  SceneObject* star = SceneObject::Instantiate(*tmpl, gameObject());
  // The template star is kept hidden inside the animation object; its copies fly visibly.
  if (star) star->SetActive(true);
  return star;
}

Sequence StarAnimation::StarFly(float duration, const std::vector<Vector3>& path, Action onArrive) {
  Sequence seq = Sequence::Create();
  SceneObject* star = path.empty() ? nullptr : NewStar();
  // Without a star the sequence stays empty, so onArrive is not called for it.
  if (!star) return seq;
  Transform& t = star->transform();
  t.SetPosition(path.front());
  seq.Insert(0, DOPath(t, path, duration, PathType::kCatmullRom, 10));
  seq.Insert(0, DOScale(t, 0.8f, kScaleTime));
  // Shrinks the star to nothing over the last 0.05 s; max keeps the start time from going negative
  // on very short flights.
  seq.Insert(std::max(0.f, duration - kScaleTime), DOScale(t, 0, kScaleTime));
  Ref<SceneObject> star_ref(star);
  seq.InsertCallback(duration, [star_ref, onArrive] {
    if (onArrive) onArrive();
    if (SceneObject* o = star_ref.get()) SceneObject::Destroy(o);
  });
  return seq;
}

Sequence StarAnimation::PlayAnim(int share, Vector3 start, Vector3 end, int index,
                                 ShareAction onShare) {
  Sequence seq = Sequence::Create();
  SceneObject* star = NewStar();
  if (!star) return seq;
  Random& rnd = Random::Global();
  const float jx = rnd.Range(-0.5f, 0.5f);
  const float jy = rnd.Range(-0.5f, 0.5f);
  const Vector3 offset = RandomScatterOffset();
  Transform& t = star->transform();
  t.SetPosition({start.x + jx, start.y + jy, 0});
  t.SetLocalScale({0, 0, 0});
  const float a = index * kBurstGap * 0.5f;
  // 0.3 + 0.5 is the scatter's delay plus its length. As a is at most index * kBurstGap, the
  // scatter ends no later than b and the two moves do not overlap.
  const float b = index * kBurstGap + 0.3f + 0.5f;
  seq.Insert(a, DOScale(t, 1.3f, 0.5f));
  // The target is worked out now, from the local position, so SetPosition must already have placed
  // the star.
  seq.Insert(a + 0.3f, DOLocalMove(t, t.localPosition() + offset, 0.5f).SetEase(Ease::kLinear));
  seq.Insert(b, DOMove(t, end + Vector3(0, -0.2f, 0), 0.5f));
  seq.Insert(b, DOScale(t, 0.8f, 0.5f));
  Ref<SceneObject> star_ref(star);
  seq.InsertCallback(b + 0.5f, [star_ref, share, onShare] {
    // The share is handed over on arrival, so a counter can rise star by star.
    if (onShare) onShare(share);
    if (SceneObject* o = star_ref.get()) SceneObject::Destroy(o);
  });
  return seq;
}

int StarAnimation::BurstStarCount(int total) {
  if (total < 1) return 0;
  // The star count grows with the square root: 10 gives 3 and 50 gives 7, before the upper limit
  // applies.
  const int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(total))));
  return std::clamp(n, 1, kMaxBurstStars);
}

std::vector<int> StarAnimation::SplitAmount(int total, int n) {
  std::vector<int> shares;
  if (n <= 0) return shares;
  const int base = total / n;
  const int rest = total % n;
  shares.reserve(static_cast<size_t>(n));
  // The first rest shares get one more, so the sum is exactly total: 10 over 3 gives 4, 3, 3.
  // Shuffling changes only which star carries which share.
  for (int i = 0; i < n; ++i) shares.push_back(i < rest ? base + 1 : base);
  CollectionExt::Shuffle(shares);
  return shares;
}

Vector3 StarAnimation::RandomScatterOffset() {
  Random& rnd = Random::Global();
  const int side_x = rnd.Range(1, 3);
  const int side_y = rnd.Range(1, 3);
  // Neither range reaches between -0.5 and 0.5, so each star moves visibly away on both axes.
  const float x = side_x == 1 ? rnd.Range(-2.f, -0.5f) : rnd.Range(0.5f, 2.f);
  const float y = side_y == 1 ? rnd.Range(-1.5f, -0.5f) : rnd.Range(0.5f, 1.5f);
  return {x, y, 0};
}

// The stars are children of this object and go with it, so the sequence moving them must end too.
void StarAnimation::OnDestroy() { tweener.Kill(); }

// Takes only the star template; a running sequence stays with the original.
std::unique_ptr<Component> StarAnimation::Clone() const {
  auto copy = std::make_unique<StarAnimation>();
  copy->starPrefab = starPrefab;
  return copy;
}

// The template star is a child of the animation object, so the copy has to point at its own child
// instead of the original's.
void StarAnimation::OnCloned(const CloneMap& map) { starPrefab = map.Map(starPrefab); }

}  // namespace qv

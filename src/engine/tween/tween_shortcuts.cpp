/*
 * Builds tweens that drive one property of a transform, a UI component or an audio source. Simple
 * properties supply a getter and a setter to a small template, which guards both with a liveness
 * check, passes them to To and gives the tween its link and target. Rotations and blendable
 * changes run on leaf nodes defined here, while punch, shake, path and typewriter tweens wrap
 * accessors around shared factories. The link ends a tween once its host token has stopped. The
 * target address is the key that DOKill and IsTweening look up, so both sides must form it from
 * the same kind of reference.
 */
#include "engine/tween/tween_shortcuts.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/scene/host_token.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_effects.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace qv {
namespace {

// The lambda keeps its own copy of the token, because the link test runs long after this function
// has returned. It answers true for as long as the tween may go on.
Tween Finish(Tween tween, HostToken token, const void* target) {
  tween.SetLink([token] { return !token.stopped(); }).SetTarget(target);
  return tween;
}

// The token comes from the owning scene object, but the key is the transform. A RectTransform
// arrives here as a Transform reference, so its key is the same base address that DOKill(const
// Transform&) passes.
Tween ForTransform(Tween tween, Transform& t) {
  return Finish(std::move(tween), HostToken(&t.object()), &t);
}

// The key is the address of the Component base. DOKill also receives a Component reference, so an
// Image or a Text converts to the same address in both places.
Tween ForComponent(Tween tween, Component& c) {
  return Finish(std::move(tween), HostToken(&c), &c);
}

// Accessors that do nothing once the transform's object is gone (a tween placed in a sequence
// can outlive its link check by one step).
struct TransformRef {
  // The raw pointer below cannot tell whether the transform still exists, so the owning object is
  // asked instead. This relies on a transform living as long as its object.
  Ref<SceneObject> owner;
  Transform* t;
  explicit TransformRef(Transform& tr) : owner(&tr.object()), t(&tr) {}
  // Ask again on every step and test the result; a pointer kept from an earlier step may no longer
  // be valid.
  Transform* get() const { return owner.alive() ? t : nullptr; }
};

// The value type is whatever the getter returns: float for DOMoveX, Vector3 for DOMove.
// type_identity_t keeps `end` out of template deduction, so the argument converts to that type
// instead of having to match it exactly.
template <class Getter, class Setter>
Tween TransformTween(Transform& t, Getter get, Setter set,
                     std::type_identity_t<std::invoke_result_t<Getter, Transform&>> end,
                     float duration) {
  TransformRef ref(t);
  using T = std::invoke_result_t<Getter, Transform&>;
  // Once the target is gone the getter yields T{}. That value reaches no transform, because the
  // setter makes the same check before it writes.
  Tween tween = To([ref, get]() -> T { return ref.get() ? get(*ref.get()) : T{}; },
                   [ref, set](T v) {
                     if (Transform* tr = ref.get()) set(*tr, v);
                   },
                   end, duration);
  return ForTransform(std::move(tween), t);
}

// Works like TransformTween, but the reference follows the component itself instead of its scene
// object.
template <class C, class Getter, class Setter>
Tween ComponentTween(C& c, Getter get, Setter set,
                     std::type_identity_t<std::invoke_result_t<Getter, C&>> end, float duration) {
  Ref<C> ref(&c);
  using T = std::invoke_result_t<Getter, C&>;
  Tween tween = To([ref, get]() -> T { return ref ? get(*ref) : T{}; },
                   [ref, set](T v) {
                     if (ref) set(*ref, v);
                   },
                   end, duration);
  return ForComponent(std::move(tween), c);
}

// The returned function holds a copy of `r`, so it may outlive the TransformRef local of the
// shortcut that asked for it.
Vector3Getter LocalPosGetter(const TransformRef& r) {
  return [r] { return r.get() ? r.get()->localPosition() : Vector3{}; };
}
Vector3Setter LocalPosSetter(const TransformRef& r) {
  return [r](Vector3 v) {
    if (Transform* t = r.get()) t->SetLocalPosition(v);
  };
}

// Brings an angle into the range above -180 up to and including 180. fmod keeps the sign of its
// input and leaves less than a full turn, so one correction is enough: 350 becomes -10, -340
// becomes 20 and -180 becomes 180.
float WrapAngle(float degrees) {
  float a = std::fmod(degrees, 360.f);
  if (a > 180.f) a -= 360.f;
  if (a <= -180.f) a += 360.f;
  return a;
}

// Rotation needs the start angles to pick the end (the short way round), so it cannot be a plain
// value tween with a fixed end.
class RotateNode final : public LeafTweenNode {
 public:
  RotateNode(TransformRef ref, bool world, Vector3 end, RotateMode mode, double duration)
      : ref_(ref), world_(world), end_input_(end), mode_(mode) {
    // duration_ is inherited, so it has to be assigned in the body; an initializer list can only
    // name this class's own members and its bases.
    duration_ = duration;
  }

 protected:
  // The change is fixed here once, from the angles at this moment. Apply then never reads back
  // angles it wrote itself, which could come back in another range.
  void Capture() override {
    start_ = Read();
    change_ = ChangeFrom(start_);
  }
  // Works from the captured start instead of adding to the current angles, so the result does not
  // depend on how many steps were taken.
  void Apply(float u, int loop) override {
    Transform* t = ref_.get();
    if (!t) return;
    // Each loop counted in `loop` moves the base by one whole change. With start 10, change 90,
    // loop 2 and u 0.5, the base is 190 and the angle written is 235.
    const Vector3 base = start_ + change_ * static_cast<float>(loop);
    const Vector3 v = base + change_ * u;
    if (world_) {
      t->SetEulerAngles(v);
    } else {
      t->SetLocalEulerAngles(v);
    }
  }
  // Before the start change_ holds nothing useful, so the distance is worked out from the current
  // angles. Afterwards the captured change is used, since the current angles have already moved
  // towards the end.
  double SpeedDistance() override { return (started_ ? change_ : ChangeFrom(Read())).Magnitude(); }

 private:
  Vector3 Read() const {
    Transform* t = ref_.get();
    if (!t) return {};
    return world_ ? t->eulerAngles() : t->localEulerAngles();
  }
  // Turns the end input into a change per axis. From 350 to 10 the plain difference is -340: kFast
  // wraps it to 20, while kFastBeyond360 keeps -340.
  Vector3 ChangeFrom(Vector3 start) const {
    // Here the input already is the change and is not wrapped, so 720 stays two full turns.
    // relative_ is read at this point and not in the constructor, so setting it after creation
    // still counts until the values are captured.
    if (relative_ || mode_ == RotateMode::kWorldAxisAdd || mode_ == RotateMode::kLocalAxisAdd) {
      return end_input_;
    }
    Vector3 d = end_input_ - start;
    if (mode_ == RotateMode::kFast) d = {WrapAngle(d.x), WrapAngle(d.y), WrapAngle(d.z)};
    return d;
  }

  TransformRef ref_;
  bool world_;
  Vector3 end_input_;
  RotateMode mode_;
  Vector3 start_;
  Vector3 change_;
};

// Adds the change since its last step, so several of them on one value add up.
class BlendableNode final : public LeafTweenNode {
 public:
  // `by` is the change over one loop. `add` must put its argument on top of the present value, not
  // replace it.
  BlendableNode(std::function<void(Vector3)> add, Vector3 by, double duration)
      : add_(std::move(add)), by_(by) {
    duration_ = duration;
  }

 protected:
  // Nothing has been added yet when a run starts; a total left from an earlier run would make the
  // first delta wrong.
  void Capture() override { applied_ = {}; }
  void Apply(float u, int loop) override {
    // This is the total that should have been added by now, and only its difference from the last
    // total is sent on. With `by` 10, steps at u 0.25 and 0.5 send 2.5 each, and going back to u 0
    // sends -5.
    const Vector3 v = by_ * (static_cast<float>(loop) + u);
    const Vector3 delta = v - applied_;
    // Stored before the call, so a step whose add_ throws is dropped and not sent again as part of
    // the next delta.
    applied_ = v;
    if (!add_) return;
    // An exception from the callback is reported and goes no further than this step.
    try {
      add_(delta);
    } catch (...) {
      ReportException();
    }
  }
  double SpeedDistance() override { return by_.Magnitude(); }

 private:
  std::function<void(Vector3)> add_;
  Vector3 by_;
  Vector3 applied_;
};

// `add` is a plain function pointer, so the lambdas passed in cannot capture anything. They
// receive the transform as an argument, after the liveness check.
Tween Blendable(Transform& t, Vector3 by, float duration, void (*add)(Transform&, Vector3)) {
  TransformRef ref(t);
  auto node = std::make_shared<BlendableNode>(
      [ref, add](Vector3 d) {
        if (Transform* tr = ref.get()) add(*tr, d);
      },
      by, duration);
  return ForTransform(StartTween(node), t);
}

Vector3 XY(float s) { return {s, s, 0}; }

}  // namespace

// ---- links and targets ----

Tween LinkTo(Tween tween, const SceneObject& owner) {
  // Only the link is set. The tween keeps whatever target it had, so DOKill on the owner does not
  // find it through this call.
  HostToken token(&owner);
  tween.SetLink([token] { return !token.stopped(); });
  return tween;
}

Tween LinkTo(Tween tween, const Component& owner) {
  HostToken token(&owner);
  tween.SetLink([token] { return !token.stopped(); });
  return tween;
}

// Matches by target address, so tweens that target other components of the same object keep
// running.
int DOKill(const Transform& target, bool complete) {
  return TweenManager::Instance().KillTarget(&target, complete);
}
int DOKill(const Component& target, bool complete) {
  return TweenManager::Instance().KillTarget(&target, complete);
}
bool IsTweening(const Transform& target) { return TweenManager::Instance().IsTweening(&target); }
bool IsTweening(const Component& target) { return TweenManager::Instance().IsTweening(&target); }

// ---- position ----

Tween DOMove(Transform& t, Vector3 end, float duration) {
  return TransformTween(
      t, [](Transform& tr) { return tr.position(); },
      [](Transform& tr, Vector3 v) { tr.SetPosition(v); }, end, duration);
}

Tween DOMoveX(Transform& t, float end, float duration) {
  return TransformTween(
      t, [](Transform& tr) { return tr.position().x; },
      [](Transform& tr, float x) {
        // The whole position is read afresh on each step and only x is replaced, so changes made
        // to y and z meanwhile survive. This lets DOMoveX and DOMoveY run together; the other
        // single-axis shortcuts work the same way.
        Vector3 p = tr.position();
        p.x = x;
        tr.SetPosition(p);
      },
      end, duration);
}

Tween DOMoveY(Transform& t, float end, float duration) {
  return TransformTween(
      t, [](Transform& tr) { return tr.position().y; },
      [](Transform& tr, float y) {
        Vector3 p = tr.position();
        p.y = y;
        tr.SetPosition(p);
      },
      end, duration);
}

Tween DOLocalMove(Transform& t, Vector3 end, float duration) {
  return TransformTween(
      t, [](Transform& tr) { return tr.localPosition(); },
      [](Transform& tr, Vector3 v) { tr.SetLocalPosition(v); }, end, duration);
}

Tween DOLocalMoveX(Transform& t, float end, float duration) {
  return TransformTween(
      t, [](Transform& tr) { return tr.localPosition().x; },
      [](Transform& tr, float x) {
        Vector3 p = tr.localPosition();
        p.x = x;
        tr.SetLocalPosition(p);
      },
      end, duration);
}

Tween DOLocalMoveY(Transform& t, float end, float duration) {
  return TransformTween(
      t, [](Transform& tr) { return tr.localPosition().y; },
      [](Transform& tr, float y) {
        Vector3 p = tr.localPosition();
        p.y = y;
        tr.SetLocalPosition(p);
      },
      end, duration);
}

// Each step adds to the position found at that moment. Two such tweens moving x by 3 and by 4
// together shift it by 7, in whatever order their steps run.
Tween DOBlendableMoveBy(Transform& t, Vector3 by, float duration) {
  return Blendable(t, by, duration,
                   [](Transform& tr, Vector3 d) { tr.SetPosition(tr.position() + d); });
}

Tween DOBlendableLocalMoveBy(Transform& t, Vector3 by, float duration) {
  return Blendable(t, by, duration,
                   [](Transform& tr, Vector3 d) { tr.SetLocalPosition(tr.localPosition() + d); });
}

// ---- scale ----

Tween DOScale(Transform& t, float end, float duration) {
  // Only the end is uniform. Each axis still runs from its own current scale, so an uneven scale
  // evens out along the way.
  return DOScale(t, Vector3(end, end, end), duration);
}

Tween DOScale(Transform& t, Vector3 end, float duration) {
  return TransformTween(
      t, [](Transform& tr) { return tr.localScale(); },
      [](Transform& tr, Vector3 v) { tr.SetLocalScale(v); }, end, duration);
}

Tween DOScaleX(Transform& t, float end, float duration) {
  return TransformTween(
      t, [](Transform& tr) { return tr.localScale().x; },
      [](Transform& tr, float x) {
        Vector3 s = tr.localScale();
        s.x = x;
        tr.SetLocalScale(s);
      },
      end, duration);
}

Tween DOScaleY(Transform& t, float end, float duration) {
  return TransformTween(
      t, [](Transform& tr) { return tr.localScale().y; },
      [](Transform& tr, float y) {
        Vector3 s = tr.localScale();
        s.y = y;
        tr.SetLocalScale(s);
      },
      end, duration);
}

// The amount is added, not multiplied: a scale of 2 with `by` 0.5 ends at 2.5.
Tween DOBlendableScaleBy(Transform& t, Vector3 by, float duration) {
  return Blendable(t, by, duration,
                   [](Transform& tr, Vector3 d) { tr.SetLocalScale(tr.localScale() + d); });
}

// ---- rotation ----

Tween DORotate(Transform& t, Vector3 end, float duration, RotateMode mode) {
  // The `true` makes the node read and write world angles; DOLocalRotate passes false and is
  // otherwise the same.
  auto node = std::make_shared<RotateNode>(TransformRef(t), true, end, mode, duration);
  return ForTransform(StartTween(node), t);
}

Tween DOLocalRotate(Transform& t, Vector3 end, float duration, RotateMode mode) {
  auto node = std::make_shared<RotateNode>(TransformRef(t), false, end, mode, duration);
  return ForTransform(StartTween(node), t);
}

Tween DOBlendableRotateBy(Transform& t, Vector3 by, float duration) {
  // Angles are summed axis by axis on the local Euler angles, which is not the same as composing
  // two rotations when several axes change.
  return Blendable(t, by, duration, [](Transform& tr, Vector3 d) {
    tr.SetLocalEulerAngles(tr.localEulerAngles() + d);
  });
}

// ---- punch and shake ----

Tween DOPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  // Punches the local position, so a parent that moves meanwhile still carries the transform
  // along.
  TransformRef r(t);
  return ForTransform(
      Punch(LocalPosGetter(r), LocalPosSetter(r), punch, duration, vibrato, elasticity), t);
}

Tween DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  TransformRef r(t);
  return ForTransform(Punch([r] { return r.get() ? r.get()->localScale() : Vector3{}; },
                            [r](Vector3 v) {
                              if (Transform* tr = r.get()) tr->SetLocalScale(v);
                            },
                            punch, duration, vibrato, elasticity),
                      t);
}

Tween DOPunchRotation(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  TransformRef r(t);
  return ForTransform(Punch([r] { return r.get() ? r.get()->localEulerAngles() : Vector3{}; },
                            [r](Vector3 v) {
                              if (Transform* tr = r.get()) tr->SetLocalEulerAngles(v);
                            },
                            punch, duration, vibrato, elasticity),
                      t);
}

Tween DOShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                      bool fade_out) {
  // The Vector3 from XY selects the overload below, so this call does not come back to itself.
  return DOShakePosition(t, duration, XY(strength), vibrato, randomness, fade_out);
}

Tween DOShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fade_out) {
  TransformRef r(t);
  return ForTransform(Shake(LocalPosGetter(r), LocalPosSetter(r), duration, strength, vibrato,
                            randomness, fade_out),
                      t);
}

Tween DOShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness,
                      bool fade_out) {
  return DOShakeRotation(t, duration, Vector3(0, 0, strength), vibrato, randomness, fade_out);
}

Tween DOShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fade_out) {
  TransformRef r(t);
  return ForTransform(Shake([r] { return r.get() ? r.get()->localEulerAngles() : Vector3{}; },
                            [r](Vector3 v) {
                              if (Transform* tr = r.get()) tr->SetLocalEulerAngles(v);
                            },
                            duration, strength, vibrato, randomness, fade_out),
                      t);
}

Tween DOShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness,
                   bool fade_out) {
  return DOShakeScale(t, duration, XY(strength), vibrato, randomness, fade_out);
}

Tween DOShakeScale(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                   bool fade_out) {
  TransformRef r(t);
  return ForTransform(Shake([r] { return r.get() ? r.get()->localScale() : Vector3{}; },
                            [r](Vector3 v) {
                              if (Transform* tr = r.get()) tr->SetLocalScale(v);
                            },
                            duration, strength, vibrato, randomness, fade_out),
                      t);
}

// ---- paths ----

Tween DOPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type,
             int resolution) {
  TransformRef r(t);
  // Start and waypoints are in world space here, so a moving parent does not shift the path.
  return ForTransform(AlongPath([r] { return r.get() ? r.get()->position() : Vector3{}; },
                                [r](Vector3 v) {
                                  if (Transform* tr = r.get()) tr->SetPosition(v);
                                },
                                std::move(waypoints), duration, type, resolution),
                      t);
}

Tween DOLocalPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type,
                  int resolution) {
  TransformRef r(t);
  // The waypoints are relative to the parent, so the whole path moves along with it.
  return ForTransform(AlongPath(LocalPosGetter(r), LocalPosSetter(r), std::move(waypoints),
                                duration, type, resolution),
                      t);
}

// ---- rect transforms ----

namespace {
// The cast is unchecked. It holds because every caller here starts from a RectTransform reference
// and only passes it through as a Transform; a new caller must do the same.
RectTransform* AsRect(Transform& t) { return static_cast<RectTransform*>(&t); }
}  // namespace

// Goes through TransformTween, so the tween is keyed by the transform. One DOKill on the rect
// stops its anchor, size, move and scale tweens alike.
Tween DOAnchorPos(RectTransform& rt, Vector2 end, float duration) {
  return TransformTween(
      rt, [](Transform& tr) { return AsRect(tr)->anchoredPosition(); },
      [](Transform& tr, Vector2 v) { AsRect(tr)->SetAnchoredPosition(v); }, end, duration);
}

Tween DOAnchorPosX(RectTransform& rt, float end, float duration) {
  return TransformTween(
      rt, [](Transform& tr) { return AsRect(tr)->anchoredPosition().x; },
      [](Transform& tr, float x) {
        Vector2 p = AsRect(tr)->anchoredPosition();
        p.x = x;
        AsRect(tr)->SetAnchoredPosition(p);
      },
      end, duration);
}

Tween DOAnchorPosY(RectTransform& rt, float end, float duration) {
  return TransformTween(
      rt, [](Transform& tr) { return AsRect(tr)->anchoredPosition().y; },
      [](Transform& tr, float y) {
        Vector2 p = AsRect(tr)->anchoredPosition();
        p.y = y;
        AsRect(tr)->SetAnchoredPosition(p);
      },
      end, duration);
}

Tween DOSizeDelta(RectTransform& rt, Vector2 end, float duration) {
  return TransformTween(
      rt, [](Transform& tr) { return AsRect(tr)->sizeDelta(); },
      [](Transform& tr, Vector2 v) { AsRect(tr)->SetSizeDelta(v); }, end, duration);
}

Tween DOPunchAnchorPos(RectTransform& rt, Vector2 punch, float duration, int vibrato,
                       float elasticity) {
  TransformRef r(rt);
  return ForTransform(
      Punch([r] { return r.get() ? Vector3(AsRect(*r.get())->anchoredPosition()) : Vector3{}; },
            [r](Vector3 v) {
              if (Transform* tr = r.get()) AsRect(*tr)->SetAnchoredPosition(v.xy());
            },
            punch, duration, vibrato, elasticity),
      rt);
}

Tween DOShakeAnchorPos(RectTransform& rt, float duration, float strength, int vibrato,
                       float randomness, bool fade_out) {
  TransformRef r(rt);
  return ForTransform(
      Shake([r] { return r.get() ? Vector3(AsRect(*r.get())->anchoredPosition()) : Vector3{}; },
            [r](Vector3 v) {
              if (Transform* tr = r.get()) AsRect(*tr)->SetAnchoredPosition(v.xy());
            },
            duration, XY(strength), vibrato, randomness, fade_out),
      rt);
}

// ---- graphics ----

Tween DOFade(Graphic& g, float end_alpha, float duration) {
  return ComponentTween(
      g, [](Graphic& x) { return x.color().a; }, [](Graphic& x, float a) { x.SetAlpha(a); },
      end_alpha, duration);
}

// Writes all channels on each step, so it competes with a DOFade on the same graphic for the
// alpha.
Tween DOColor(Graphic& g, Color end, float duration) {
  return ComponentTween(
      g, [](Graphic& x) { return x.color(); }, [](Graphic& x, Color c) { x.SetColor(c); }, end,
      duration);
}

Tween DOFade(CanvasGroup& group, float end_alpha, float duration) {
  return ComponentTween(
      group, [](CanvasGroup& x) { return x.alpha(); },
      [](CanvasGroup& x, float a) { x.SetAlpha(a); }, end_alpha, duration);
}

Tween DOFillAmount(Image& image, float end, float duration) {
  return ComponentTween(
      image, [](Image& x) { return x.fillAmount(); }, [](Image& x, float a) { x.SetFillAmount(a); },
      end, duration);
}

Tween DOText(Text& text, std::string end, float duration, bool rich_text) {
  // The typewriter takes only a setter, so the text already shown is not read. The Ref check does
  // the work that ComponentTween does for the other components.
  Ref<Text> ref(&text);
  Tween tween = Typewriter(
      [ref](const std::string& s) {
        if (ref) ref->SetText(s);
      },
      std::move(end), duration, rich_text);
  return ForComponent(std::move(tween), text);
}

// ---- audio ----

Tween DOFade(AudioSource& source, float end_volume, float duration) {
  return ComponentTween(
      source, [](AudioSource& s) { return s.volume(); },
      [](AudioSource& s, float v) { s.SetVolume(v); }, end_volume, duration);
}

Tween DOVolume(AudioSource& source, float end_volume, float duration) {
  // Makes the same tween with the same target, so whatever stops a DOFade on this source stops
  // this one too.
  return DOFade(source, end_volume, duration);
}

// ---- generic ----

Tween DOFloat(Component& owner, std::function<float()> getter, std::function<void(float)> setter,
              float end, float duration) {
  // The accessors are passed on as given, without the liveness check that ComponentTween adds. The
  // scroll shortcuts in the header bring their own Ref check, and other callers whose accessors
  // touch the owner need one as well.
  return ForComponent(To(std::move(getter), std::move(setter), end, duration), owner);
}

}  // namespace qv

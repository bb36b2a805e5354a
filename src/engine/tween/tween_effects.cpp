/*
 * Turns a tween's progress into punch, shake, path and typewriter effects. Capture must run before
 * Apply, because it stores the start value, the random offsets or the built path that Apply then
 * reads. Apply computes its result from that stored state and not from the previous frame, so
 * progress can jump or run backwards. Results leave through the caller's setter, and an exception
 * from a getter or setter ends in ReportException. The factory functions at the end build a node
 * and pass it to StartTween.
 */
#include "engine/tween/tween_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/tween/tween_manager.h"

namespace qv {
namespace {

// The Vector3 effects share reading the start value and writing through the setter.
class Vector3EffectNode : public LeafTweenNode {
 public:
  Vector3EffectNode(Vector3Getter getter, Vector3Setter setter, double duration)
      : getter_(std::move(getter)), setter_(std::move(setter)) {
    // Stored unchecked: StartTween later turns a zero, negative or non-finite duration into 0.
    duration_ = duration;
  }

 protected:
  // A missing or throwing getter yields a default Vector3, so the effect still runs, based on that
  // value.
  Vector3 Read() {
    if (!getter_) return {};
    try {
      return getter_();
    } catch (...) {
      ReportException();
      return {};
    }
  }
  void Write(Vector3 v) {
    if (!setter_) return;
    try {
      setter_(v);
    } catch (...) {
      ReportException();
    }
  }
  void Capture() override { start_ = Read(); }

  Vector3 start_;

 private:
  Vector3Getter getter_;
  Vector3Setter setter_;
};

class PunchNode final : public Vector3EffectNode {
 public:
  PunchNode(Vector3Getter getter, Vector3Setter setter, Vector3 punch, double duration, int vibrato,
            float elasticity)
      : Vector3EffectNode(std::move(getter), std::move(setter), duration),
        punch_(punch),
        swings_(std::max(1, vibrato)),
        elasticity_(std::clamp(elasticity, 0.f, 1.f)) {}

 protected:
  // With 4 swings, u = 0.375 gives x = 1.5, k = 1 and size = 3/4; the sine is -1, so the value
  // written is start - 0.75 * elasticity * punch.
  void Apply(float u, int) override {
    // Eases that overshoot 0..1 are cut off here, so the value rests at the start instead of
    // swinging on.
    u = std::clamp(u, 0.f, 1.f);
    // Swing k (0-based) spans [k, k+1) / swings, alternates its side and shrinks linearly.
    const float x = u * static_cast<float>(swings_);
    // At u = 1 x equals swings_, one past the last index.
    const int k = std::min(static_cast<int>(x), swings_ - 1);
    const float size = static_cast<float>(swings_ - k) / static_cast<float>(swings_);
    float wave = std::sin(kPi * x);
    // Odd k gives the negative half of the sine; elasticity 0 holds those swings at the start
    // value.
    if (wave < 0) wave *= elasticity_;
    Write(start_ + punch_ * (size * wave));
  }
  // One punch length, however many swings there are.
  double SpeedDistance() override { return punch_.Magnitude(); }

 private:
  Vector3 punch_;
  int swings_;
  float elasticity_;
};

// Gives zero for parallel vectors, the case that ShakeNode's fallback axes are there for.
Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

class ShakeNode final : public Vector3EffectNode {
 public:
  ShakeNode(Vector3Getter getter, Vector3Setter setter, double duration, Vector3 strength,
            int vibrato, float randomness, bool fade_out)
      : Vector3EffectNode(std::move(getter), std::move(setter), duration),
        strength_(strength),
        shakes_(std::max(1, vibrato)),
        randomness_(std::clamp(randomness, 0.f, 180.f)),
        fade_out_(fade_out) {}

 protected:
  // Draws every offset up front, so Apply gives the same point for the same u however often it is
  // asked. The generator is shared through the manager, so the offsets also depend on the order in
  // which shakes are captured.
  void Capture() override {
    Vector3EffectNode::Capture();
    Random& rng = TweenManager::Instance().random();
    const bool axis[3] = {strength_.x != 0, strength_.y != 0, strength_.z != 0};
    const int active = axis[0] + axis[1] + axis[2];
    // Ten shakes make 12 entries and so 11 equal stretches of time.
    offsets_.assign(shakes_ + 2, Vector3{});  // first and last stay at the start
    if (active == 0) return;
    // Equal parts of each active axis, for example (1, 1, 0) / sqrt(2); strength_ is applied only
    // at the end.
    Vector3 dir = Vector3(axis[0], axis[1], axis[2]).Normalized();
    for (int k = 1; k <= shakes_; ++k) {
      if (k > 1) dir = -dir;
      // Above 90 degrees the turn can undo the flip, so that neighbouring offsets land on the same
      // side.
      const float angle = rng.Range(-randomness_, randomness_) * kDeg2Rad;
      Vector3 out;
      if (active == 1) {
        out = dir * std::cos(angle);  // one axis: turning only changes how far it goes
      } else if (active == 2) {
        // Picks the two active axes in order: x and y give 0 and 1, x and z give 0 and 2, y and z
        // give 1 and 2.
        const int i = axis[0] ? 0 : 1;
        const int j = axis[2] ? 2 : 1;
        float v[3] = {dir.x, dir.y, dir.z};
        const float a = v[i], b = v[j];
        v[i] = a * std::cos(angle) - b * std::sin(angle);
        v[j] = a * std::sin(angle) + b * std::cos(angle);
        // Kept in dir as well, so the next offset is turned from this one and not from the first
        // direction.
        dir = out = Vector3(v[0], v[1], v[2]);
      } else {
        Vector3 helper(rng.Range(-1.f, 1.f), rng.Range(-1.f, 1.f), rng.Range(-1.f, 1.f));
        // Any axis at right angles to dir will do, and the random helper picks one. The 0.5 tests
        // tell a unit vector from a failed one: if helper is parallel to dir, z is tried, and if
        // dir itself lies along z, x is perpendicular to it.
        Vector3 turn_axis = Cross(dir, helper).Normalized();
        if (turn_axis.Magnitude() < 0.5f) turn_axis = Cross(dir, Vector3(0, 0, 1)).Normalized();
        if (turn_axis.Magnitude() < 0.5f) turn_axis = Vector3(1, 0, 0);
        // Rodrigues' rotation without its third term, which vanishes because turn_axis is
        // perpendicular to dir.
        dir = out = (dir * std::cos(angle) + Cross(turn_axis, dir) * std::sin(angle)).Normalized();
      }
      // With 10 shakes the fade runs from 1 at k = 1 down to 0.1 at k = 10.
      const float size =
          fade_out_ ? static_cast<float>(shakes_ - k + 1) / static_cast<float>(shakes_) : 1.f;
      offsets_[k] = Vector3::Scale(out, strength_) * size;
    }
  }
  void Apply(float u, int) override {
    // Capture leaves at least three entries, so this only stops an Apply that comes before it.
    if (offsets_.size() < 2) return;
    u = std::clamp(u, 0.f, 1.f);
    const float x = u * static_cast<float>(offsets_.size() - 1);
    // At u = 1 this keeps i + 1 inside the table, and s becomes 1, which selects the last offset.
    const size_t i = std::min(static_cast<size_t>(x), offsets_.size() - 2);
    const float s = x - static_cast<float>(i);
    Write(start_ + Vector3::Lerp(offsets_[i], offsets_[i + 1], s));
  }
  double SpeedDistance() override { return strength_.Magnitude(); }

 private:
  Vector3 strength_;
  int shakes_;
  float randomness_;
  bool fade_out_;
  std::vector<Vector3> offsets_;
};

class PathNode final : public Vector3EffectNode {
 public:
  PathNode(Vector3Getter getter, Vector3Setter setter, std::vector<Vector3> waypoints,
           double duration, PathType type, int resolution)
      : Vector3EffectNode(std::move(getter), std::move(setter), duration),
        waypoints_(std::move(waypoints)),
        type_(type),
        resolution_(resolution) {}

 protected:
  // The path depends on the start value and on relative_, so it can only be built once both are
  // settled.
  void Capture() override {
    Vector3EffectNode::Capture();
    path_ = Build(start_);
  }
  void Apply(float u, int loop) override {
    Vector3 p = path_.PointAtFraction(u);
    // Later loops continue from where the path ended: on a path from 0 to 10, loop 2 at u = 0.5
    // gives 5 + 2 * 10 = 25.
    if (loop && !path_.points().empty()) {
      p += (path_.points().back() - path_.points().front()) * static_cast<float>(loop);
    }
    Write(p);
  }
  // Before the start path_ is still empty, so a temporary path from the current value is measured,
  // which calls the getter.
  double SpeedDistance() override { return (started_ ? path_ : Build(Read())).Length(); }

 private:
  TweenPath Build(Vector3 start) const {
    std::vector<Vector3> points;
    points.reserve(waypoints_.size() + 1);
    points.push_back(start);
    for (size_t i = 0; i < waypoints_.size(); ++i) {
      Vector3 w = relative_ ? start + waypoints_[i] : waypoints_[i];
      // Only the first waypoint is tested; later repeats stay. If it was the sole waypoint, the
      // path is one point of length 0 and the value stays put.
      if (i == 0 && Vector3::Distance(w, start) < 1e-4f) continue;
      points.push_back(w);
    }
    return TweenPath(std::move(points), type_, resolution_);
  }

  std::vector<Vector3> waypoints_;
  PathType type_;
  int resolution_;
  TweenPath path_;
};

class TypewriterNode final : public LeafTweenNode {
 public:
  // Records the byte offset after each typed code point. With rich_text, "<b>hi</b>" gives cuts 0,
  // 4 and 5, so one step shows "<b>h" and tags use up no step.
  TypewriterNode(TextSetter setter, std::string text, double duration, bool rich_text)
      : setter_(std::move(setter)), text_(std::move(text)) {
    duration_ = duration;
    cuts_.push_back(0);
    const size_t n = text_.size();
    size_t i = 0;
    while (i < n) {
      if (rich_text && text_[i] == '<') {
        size_t close = text_.find('>', i);
        // A '<' without a closing '>' falls through and is typed as an ordinary character.
        if (close != std::string::npos) {
          i = close + 1;
          continue;
        }
      }
      // UTF-8 continuation bytes have the form 10xxxxxx and stay with their lead byte, so a cut
      // does not split a character.
      size_t j = i + 1;
      while (j < n && (static_cast<uint8_t>(text_[j]) & 0xC0) == 0x80) ++j;
      cuts_.push_back(j);
      i = j;
    }
  }

 protected:
  // Matches no real count, so the first Apply after a capture writes even when nothing is visible
  // yet.
  void Capture() override { shown_ = -1; }
  void Apply(float u, int) override {
    const int visible = static_cast<int>(cuts_.size()) - 1;
    int count;
    if (visible == 0) {
      count = u >= 1.f ? 1 : 0;  // only markup: all of it at the end
    } else {
      // The small bias stops rounding from holding a character back when u * visible lands just
      // under a whole number.
      count = std::clamp(static_cast<int>(std::floor(u * visible + 1e-4f)), 0, visible);
    }
    if (count == shown_) return;
    // Set before the call, so a setter that throws is not called again until the count changes.
    shown_ = count;
    if (!setter_) return;
    try {
      if (count >= visible) {
        setter_(text_);  // with any trailing markup
      } else {
        setter_(text_.substr(0, cuts_[count]));
      }
    } catch (...) {
      ReportException();
    }
  }
  double SpeedDistance() override { return static_cast<double>(cuts_.size() - 1); }

 private:
  TextSetter setter_;
  std::string text_;
  std::vector<size_t> cuts_;  // byte length of the text with k code points shown
  int shown_ = -1;
};

}  // namespace

Tween Punch(Vector3Getter getter, Vector3Setter setter, Vector3 punch, float duration, int vibrato,
            float elasticity) {
  return StartTween(std::make_shared<PunchNode>(std::move(getter), std::move(setter), punch,
                                                duration, vibrato, elasticity));
}

Tween Shake(Vector3Getter getter, Vector3Setter setter, float duration, Vector3 strength,
            int vibrato, float randomness, bool fade_out) {
  return StartTween(std::make_shared<ShakeNode>(std::move(getter), std::move(setter), duration,
                                                strength, vibrato, randomness, fade_out));
}

// With no waypoints the path is the start value alone and the target stays there.
Tween AlongPath(Vector3Getter getter, Vector3Setter setter, std::vector<Vector3> waypoints,
                float duration, PathType type, int resolution) {
  return StartTween(std::make_shared<PathNode>(std::move(getter), std::move(setter),
                                               std::move(waypoints), duration, type, resolution));
}

// The text is cut up here, once; the setter is first used by Apply.
Tween Typewriter(TextSetter setter, std::string text, float duration, bool rich_text) {
  return StartTween(
      std::make_shared<TypewriterNode>(std::move(setter), std::move(text), duration, rich_text));
}

}  // namespace qv

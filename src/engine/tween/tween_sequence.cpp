/*
 * Plays tweens and callbacks on one shared timeline. Items are kept sorted by start time and can
 * be added only before the sequence starts or is placed in another. Render turns elapsed time into
 * a time within the current pass, then either Drive walks there, firing callbacks in order, or
 * Jump sets the values silently. A placed tween gets parent_ set, so the manager stops ticking it
 * and the sequence moves it instead. The Sequence handle forwards edits to the node while it
 * exists.
 */
#include "engine/tween/tween_sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/util/log.h"

namespace qv {

// Linear keeps timeline time in step with elapsed time; CollectBoundaries looks inside a sequence
// only in that case.
SequenceNode::SequenceNode() { ease_ = Ease::kLinear; }

SequenceNode::~SequenceNode() {
  // A node kept alive elsewhere must not point back at us.
  for (Item& item : items_) {
    if (item.node) {
      item.node->parent_ = nullptr;
      item.node->killed_ = true;
    }
  }
}

// Playback relies on fixed item times, and a parent copies this node's length when placing it, so
// later edits would leave that copy out of date.
bool SequenceNode::Editable() {
  if (started_ || killed_ || parent_) {
    Log::Warning("tween: a sequence cannot change once it has started or been placed");
    return false;
  }
  return true;
}

void SequenceNode::Add(Item item) {
  // Goes after items with the same time, so ties play in the order they were added.
  auto it = std::upper_bound(items_.begin(), items_.end(), item.at,
                             [](double at, const Item& other) { return at < other.at; });
  items_.insert(it, std::move(item));
}

bool SequenceNode::Place(double at, const std::shared_ptr<TweenNode>& node) {
  if (!Editable()) return false;
  if (!node || node->killed_ || node->parent_ || node->started_) {
    Log::Warning("tween: only a new, unplaced tween can go into a sequence");
    return false;
  }
  for (const TweenNode* p = this; p; p = p->parent_) {
    if (p == node.get()) {
      Log::Warning("tween: a sequence cannot contain itself");
      return false;
    }
  }
  // An endless child would have no finite length to store in the item.
  if (node->loops_ < 0) {
    Log::Warning("tween: endless loops inside a sequence play once");
    node->loops_ = 1;
  }
  // Must come before the length is read below, as the item keeps that length for good.
  node->ResolveSpeedBased();
  node->parent_ = this;
  node->playing_ = true;
  at = std::max(0.0, at);
  Item item;
  // A tween placed at 2 with delay 0.5 and length 1 starts at 2.5 and stretches the timeline to at
  // least 3.5, while last_start_ stays 2, before the delay.
  item.at = at + node->delay_;
  item.length = node->TotalDuration();
  item.node = node;
  duration_ = std::max(duration_, item.at + item.length);
  last_start_ = at;
  Add(std::move(item));
  return true;
}

bool SequenceNode::PlaceCallback(double at, TweenCallback callback) {
  if (!Editable()) return false;
  at = std::max(0.0, at);
  Item item;
  item.at = at;
  item.callback = std::move(callback);
  // A callback takes no time but can still lengthen the timeline up to its own position.
  duration_ = std::max(duration_, at);
  last_start_ = at;
  Add(std::move(item));
  return true;
}

void SequenceNode::AddInterval(double seconds) {
  // Adds empty time at the end; last_start_ does not move.
  if (Editable() && seconds > 0) duration_ += seconds;
}

void SequenceNode::PrependInterval(double seconds) {
  if (!Editable() || !(seconds > 0)) return;
  // The same shift for all items keeps them sorted, so nothing has to be inserted again.
  for (Item& item : items_) item.at += seconds;
  duration_ += seconds;
  last_start_ += seconds;
}

double SequenceNode::LocalTime(int loop, double position) const {
  const double d = duration_;
  // Also avoids dividing by a zero duration.
  if (d <= kMinDuration) return 0;
  double p = position / d;
  // Odd yoyo passes run backwards: with d = 4, position 1 gives p = 0.75 and local time 3.
  if (loop_type_ == LoopType::kYoyo && (loop & 1)) p = 1 - p;
  double eased;
  if (curve_) {
    eased = curve_->Evaluate(static_cast<float>(p));
  } else if (ease_ == Ease::kLinear) {
    eased = p;  // exact, so that item times are met precisely
  } else {
    eased = EvaluateEase(ease_, static_cast<float>(p), ease_params_);
  }
  // An ease that overshoots is held at the ends of the timeline.
  return std::clamp(eased * d, 0.0, d);
}

void SequenceNode::Render(double elapsed, bool fire) {
  int loop;
  double position;
  LoopAt(elapsed, &loop, &position);
  const double local = LocalTime(loop, position);
  if (!fire) {
    Jump(local);
    last_loop_ = loop;
    last_local_ = local;
    // At the very beginning the next Drive must include its starting point, or items at time 0
    // would be missed.
    pass_fresh_ = elapsed <= 0;
    return;
  }
  if (loop != last_loop_) {
    // A yoyo pass begins at the local time where the last one ended, so it needs no reset, and a
    // callback at the turning point does not fire twice.
    if (loop_type_ != LoopType::kYoyo) {
      // Restart (incremental sequences restart too): the new pass begins at its start.
      if (loop > last_loop_) {
        ToStart();
        last_local_ = 0;
      } else {
        // Playing backwards enters the earlier pass at its end, so the items are first put there
        // silently and then driven down.
        Jump(duration_);
        last_local_ = duration_;
      }
      pass_fresh_ = true;
    }
    last_loop_ = loop;
  }
  Drive(last_local_, local, pass_fresh_);
  last_local_ = local;
  pass_fresh_ = false;
}

// Puts the pass state back as well, so the next Render plays items at time 0 again.
void SequenceNode::RewindValues() {
  ToStart();
  last_loop_ = 0;
  last_local_ = 0;
  pass_fresh_ = true;
}

void SequenceNode::OnKilled() {
  for (Item& item : items_) {
    if (item.node) item.node->KillNow();
  }
}

// Adds the moments strictly between lo and hi, in the caller's time, at which something inside
// this node happens. The node's own time x appears outside as origin + sign * x, and nested
// sequences pass on their own origin and sign.
void SequenceNode::CollectBoundaries(double origin, double sign, double lo, double hi,
                                     std::vector<double>& out) const {
  TweenNode::CollectBoundaries(origin, sign, lo, hi, out);
  // Inside an eased sequence time is bent; its items keep their own order but are not
  // interleaved with the outside.
  const double d = duration_;
  if (curve_ || ease_ != Ease::kLinear || d <= kMinDuration) return;
  // Inverts that mapping; with a negative sign the two ends change places.
  double x0 = (lo - origin) * sign;
  double x1 = (hi - origin) * sign;
  if (x0 > x1) std::swap(x0, x1);
  x0 = std::max(x0, 0.0);
  x1 = std::min(x1, TotalDuration());
  if (x0 > x1) return;
  int first = static_cast<int>(std::floor(x0 / d));
  // The exact end of the last pass would count as one pass more: with d = 2 and 3 loops, time 6
  // gives 3 and is capped at 2.
  int last = static_cast<int>(std::min(std::floor(x1 / d), static_cast<double>(loops_ - 1)));
  for (int loop = first; loop <= last; ++loop) {
    const bool mirrored = loop_type_ == LoopType::kYoyo && (loop & 1);
    const double pass = origin + sign * loop * d;
    // A mirrored pass is measured back from its far end. With origin 10, sign 1 and d = 4, loop 1
    // covers 14 to 18, so o = 18, s = -1 and an item at 1 falls at 17.
    const double o = mirrored ? pass + sign * d : pass;
    const double s = mirrored ? -sign : sign;
    for (const Item& item : items_) {
      if (!item.node) {
        const double t = o + s * item.at;
        if (t > lo && t < hi) out.push_back(t);
      } else if (!item.node->killed_) {
        item.node->CollectBoundaries(o + s * item.at, s, lo, hi, out);
      }
    }
  }
}

bool SequenceNode::Usable(Item& item) {
  TweenNode& n = *item.node;
  if (n.killed_) return false;
  if (n.link_ && !n.LinkAlive()) {
    n.KillNow();  // its owner is gone: it stops, the rest of the timeline goes on
    return false;
  }
  return true;
}

// Splits the move at each callback and child boundary, so that tweens stand at the right values
// when a callback runs. From 0 to 1 with a callback at 0.4, a running tween goes to 0.4, the
// callback fires, and then the tween goes on to 1.
void SequenceNode::Drive(double t0, double t1, bool inclusive) {
  if (t0 == t1 && !inclusive) return;
  const bool forward = t1 >= t0;
  const double lo = std::min(t0, t1);
  const double hi = std::max(t0, t1);
  std::vector<double> stops;
  for (const Item& item : items_) {
    if (!item.node) {
      if (item.at > lo && item.at < hi) stops.push_back(item.at);
    } else if (!item.node->killed_ && item.at < hi && item.at + item.length > lo) {
      item.node->CollectBoundaries(item.at, 1, lo, hi, stops);
    }
  }
  if (forward) {
    std::sort(stops.begin(), stops.end());
  } else {
    std::sort(stops.begin(), stops.end(), std::greater<double>());
  }
  // Two items may share a moment; one stop serves both.
  stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
  double prev = t0;
  for (double stop : stops) {
    // False means that a callback ended this sequence, so the rest of the move is dropped.
    if (!Step(prev, stop, forward, inclusive)) return;
    prev = stop;
    // Only the first step may include its start; later ones would repeat what the previous step
    // has just fired.
    inclusive = false;
  }
  Step(prev, t1, forward, inclusive);
}

bool SequenceNode::Step(double a, double b, bool forward, bool inclusive) {
  // Steps include their end but not their start, so a moment where two steps meet belongs to the
  // first of them alone.
  auto crossed = [&](double c) {
    if (forward) return (inclusive ? c >= a : c > a) && c <= b;
    return (inclusive ? c <= a : c < a) && c >= b;
  };
  auto visit = [&](Item& item) {
    if (!item.node) {
      if (crossed(item.at)) Invoke(item.callback);
      return !Dead();
    }
    if (!Usable(item)) return !Dead();
    TweenNode& n = *item.node;
    // An instant item has no inside to move through: it completes when crossed forwards and
    // rewinds when crossed backwards.
    if (item.length <= kMinDuration) {
      if (!crossed(item.at)) return true;
      if (forward) {
        if (!n.started_ || !n.complete_) n.MoveTo(0, true);
      } else if (n.started_ && n.complete_) {
        n.Rewind();
      }
      return !Dead();
    }
    // A tween not yet reached stays untouched, so it takes its start value from what earlier items
    // have left behind.
    if (!n.started_ && (!forward || b < item.at)) return true;
    // A step that passes the tween's end is cut to its full length, so the tween still finishes.
    const double f = std::clamp(b - item.at, 0.0, item.length);
    if (n.started_ && f == n.elapsed_) return true;
    n.MoveTo(f, true);
    return !Dead();
  };
  if (forward) {
    for (size_t i = 0; i < items_.size(); ++i) {
      if (!visit(items_[i])) return false;
    }
  } else {
    // Backwards the later items go first, so where two share a value the earlier one writes last.
    for (size_t i = items_.size(); i-- > 0;) {
      if (!visit(items_[i])) return false;
    }
  }
  return true;
}

void SequenceNode::Jump(double t) {
  // Later items first go back to their start, so that earlier items sharing a value win.
  for (size_t i = items_.size(); i-- > 0;) {
    Item& item = items_[i];
    if (!item.node || item.at <= t || !Usable(item) || !item.node->started_) continue;
    TweenNode& n = *item.node;
    if (item.length <= kMinDuration) {
      if (n.complete_) n.Rewind();
    } else if (n.elapsed_ != 0) {
      n.MoveTo(0, false);
    }
  }
  // Then whatever has begun by t is set in timeline order. For t = 5, an item at 2 with length 1
  // gets f = 1, its end.
  for (Item& item : items_) {
    if (!item.node || item.at > t || !Usable(item)) continue;
    TweenNode& n = *item.node;
    if (item.length <= kMinDuration) {
      if (!n.started_ || !n.complete_) n.MoveTo(0, false);
      continue;
    }
    const double f = std::clamp(t - item.at, 0.0, item.length);
    if (n.started_ && f == n.elapsed_) continue;
    n.MoveTo(f, false);
  }
}

// Goes from last to first, so a value shared by several items ends at the earliest one's start.
void SequenceNode::ToStart() {
  for (size_t i = items_.size(); i-- > 0;) {
    Item& item = items_[i];
    if (item.node && !item.node->killed_ && item.node->started_) item.node->Rewind();
  }
}

// ---- Sequence handle ----

Sequence Sequence::Create() {
  auto node = std::make_shared<SequenceNode>();
  // The manager's list keeps the node alive; the handle holds only a weak reference.
  StartTween(node);
  return Sequence(node);
}

// Null once the node is gone, which turns the editing calls below into no-ops.
std::shared_ptr<SequenceNode> Sequence::Node() const {
  return std::static_pointer_cast<SequenceNode>(node_.lock());
}

// If Place refuses the tween, the sequence is unchanged and the chain of calls can go on.
Sequence& Sequence::Append(const Tween& tween) {
  if (auto n = Node()) n->Place(n->end(), tween.node());
  return *this;
}

// Starts together with the item placed last, before that item's delay.
Sequence& Sequence::Join(const Tween& tween) {
  if (auto n = Node()) n->Place(n->last_start(), tween.node());
  return *this;
}

// A negative time is raised to 0 by Place.
Sequence& Sequence::Insert(float at, const Tween& tween) {
  if (auto n = Node()) n->Place(at, tween.node());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto n = Node()) n->AddInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto n = Node()) n->PrependInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  if (auto n = Node()) n->PlaceCallback(n->end(), std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, TweenCallback callback) {
  if (auto n = Node()) n->PlaceCallback(at, std::move(callback));
  return *this;
}

}  // namespace qv

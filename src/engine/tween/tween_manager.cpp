/*
 * Keeps the list of running tweens, advances them and kills them on request. StartTween registers
 * a node, Advance ticks the live top-level ones by update type, and Compact drops those that were
 * killed or moved into a sequence. Callbacks may add, kill or reset tweens in the middle of a
 * pass, so depth_ holds back nested updates and removal until the pass is over.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/util/log.h"

namespace qv {

Tween StartTween(std::shared_ptr<TweenNode> node) {
  // Written as a negated test so that NaN, which fails every comparison, is caught too.
  if (node && !(node->duration_ > 0 && std::isfinite(node->duration_))) {
    node->duration_ = 0;  // a broken duration plays as instant
  }
  // Made before the node is moved away into the manager.
  Tween handle(node);
  TweenManager::Instance().Add(std::move(node));
  return handle;
}

TweenManager& TweenManager::Instance() {
  static TweenManager manager;
  return manager;
}

void TweenManager::Add(std::shared_ptr<TweenNode> node) {
  if (node) tweens_.push_back(std::move(node));
}

void TweenManager::Update(float scaled_dt, float unscaled_dt) {
  Advance(false, scaled_dt, unscaled_dt);
}

// The unscaled delta is not read on a fixed pass, so 0 will do.
void TweenManager::FixedUpdate(float fixed_dt) { Advance(true, fixed_dt, 0); }

void TweenManager::Advance(bool fixed, double scaled_dt, double unscaled_dt) {
  if (depth_ > 0) {
    Log::Once("tween-reentrant-update", "tween: update called from a tween callback; ignored");
    return;
  }
  ++depth_;
  // Taken before the loop so that tweens added by callbacks wait for the next pass; the second
  // size test covers a Reset that empties the list meanwhile.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
    // A copy keeps the node alive even if a callback resets the manager.
    std::shared_ptr<TweenNode> n = tweens_[i];
    // A node with a parent is driven by its sequence; ticking it here as well would advance it
    // twice.
    if (!n || n->killed_ || n->parent_) continue;
    if (fixed) {
      if (n->update_type_ == UpdateType::kFixed) n->Tick(scaled_dt);
      continue;
    }
    switch (n->update_type_) {
      case UpdateType::kNormal:
        n->Tick(scaled_dt);
        break;
      case UpdateType::kUnscaled:
        n->Tick(unscaled_dt);
        break;
      case UpdateType::kFixed:
        // Advanced by FixedUpdate, but its owner is checked every frame (no fixed steps run
        // while time is stopped).
        if (!n->LinkAlive()) n->KillNow();
        break;
    }
  }
  // Must come first, since Compact does nothing while depth_ is above 0.
  --depth_;
  Compact();
}

// Erasing during a pass would shift the indices under Advance's loop.
void TweenManager::Compact() {
  if (depth_ > 0) return;
  std::erase_if(tweens_,
                [](const std::shared_ptr<TweenNode>& n) { return !n || n->killed_ || n->parent_; });
}

template <class Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
  // A snapshot: completion callbacks may start or kill other tweens.
  std::vector<std::shared_ptr<TweenNode>> hit;
  for (const auto& n : tweens_) {
    if (n && !n->killed_ && !n->parent_ && pred(*n)) hit.push_back(n);
  }
  int killed = 0;
  for (const auto& n : hit) {
    // An earlier node's completion callback may have killed this one; it is then not counted.
    if (n->killed_) continue;
    if (complete) n->CompleteNow();
    n->KillNow();
    ++killed;
  }
  Compact();
  return killed;
}

int TweenManager::KillTarget(const void* target, bool complete) {
  // Null matches nothing, rather than every tween whose target_ is null.
  if (!target) return 0;
  return KillWhere([target](const TweenNode& n) { return n.target_ == target; }, complete);
}

int TweenManager::KillId(std::string_view id, bool complete) {
  if (id.empty()) return 0;
  return KillWhere([id](const TweenNode& n) { return n.id_ == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
  return KillWhere([](const TweenNode&) { return true; }, complete);
}

bool TweenManager::IsTweening(const void* target) const {
  if (!target) return false;
  return std::any_of(tweens_.begin(), tweens_.end(), [target](const auto& n) {
    // Looks at top-level nodes only: a tween inside a sequence does not count, and neither does a
    // paused or finished one.
    return n && n->target_ == target && !n->killed_ && !n->parent_ && n->playing_ && !n->complete_;
  });
}

int TweenManager::ActiveCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& n) {
    return n && !n->killed_ && !n->parent_;
  }));
}

// May run inside a callback: depth_ is left alone so that the surrounding Advance can still lower
// it.
void TweenManager::Reset() {
  for (const auto& n : tweens_) {
    if (n) n->killed_ = true;  // silently: handles held elsewhere go dead
  }
  tweens_.clear();
  random_.Seed(kSeed);
}

}  // namespace qv

/*
 * Start builds one looping sequence from absolute y targets around originY, so each round ends
 * where it began and cannot drift.
 */
#include "ui/fx/jump_anim.h"

#include "engine/tween/tween_shortcuts.h"

namespace qv {

void JumpAnim::Start() {
  Transform& t = transform();
  sequence_ = Sequence::Create();
  for (int hop = 0; hop < 2; ++hop) {
    sequence_.Append(DOLocalMoveY(t, originY + distance, duration));
    sequence_.Append(DOLocalMoveY(t, originY, duration));
  }
  sequence_.AppendInterval(interval);
  sequence_.SetLoops(kInfiniteLoops);
  LinkTo(sequence_, *this);
}

}  // namespace qv

#include "wordplay/line_drawer.h"

namespace qv {

void LineDrawer::Awake() {
  instance_ = Ref<LineDrawer>(this);
  line_ = GetComponent<LineRenderer>();
  if (!line_) line_ = object().AddComponent<LineRenderer>();
}

void LineDrawer::OnDestroy() {
  if (instance_.get() == this) instance_.reset();
}

void LineDrawer::Draw(const std::vector<Vector3>& positions) {
  if (LineRenderer* l = line_.get()) l->SetPositions(positions);
}

}  // namespace qv

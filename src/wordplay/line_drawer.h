#pragma once
// The swipe line over the letter wheel. The live drawer is reachable as LineDrawer::instance();
// Draw sets its line to exactly the given points (an empty list clears it).
// Minimal form for the path animations; the board completes it.
#include <vector>

#include "engine/scene/component.h"
#include "engine/fx/line_renderer.h"
#include "engine/util/math_types.h"
#include "engine/scene/ref.h"

namespace qv {

class LineDrawer : public Component {
 public:
  static LineDrawer* instance() { return instance_.get(); }

  void Draw(const std::vector<Vector3>& positions);
  // The renderer it draws with (on its own object; added when missing).
  LineRenderer* line() const { return line_.get(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  inline static Ref<LineDrawer> instance_;
  Ref<LineRenderer> line_;
};

}  // namespace qv

#pragma once
// Moves a book cover's renderers to another sorting layer or order together.
#include <string>
#include <vector>

#include "engine/render/world_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class BookCover : public Component {
 public:
  std::vector<Ref<WorldRenderer>> coverItems;

  void SetLayer(const std::string& name);
  void SetOrder(int order);
};

}  // namespace qv

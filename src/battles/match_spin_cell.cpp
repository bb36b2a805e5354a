/*
 * Shows one portrait and places neighbouring cells relative to itself, so a strip can be built by
 * chaining from cell to cell.
 */
#include "battles/match_spin_cell.h"

#include <utility>

#include "engine/render/sprite.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"

namespace qv {

void MatchSpinCell::SetItem(std::shared_ptr<Texture> texture) {
  if (RawImage* head = headImage.get()) head->SetTexture(std::move(texture));
}

RectTransform* MatchSpinCell::rectTransform() const { return RectTransform::Of(*this); }

void MatchSpinCell::Preload() { gameObject()->SetActive(true); }

void MatchSpinCell::InsetCell(MatchSpinCell& other, float gap) const {
  const RectTransform* self = rectTransform();
  RectTransform* rt = other.rectTransform();
  if (!self || !rt) return;
  const Vector2 at = self->anchoredPosition();
  // With this cell at y 100, a height of 200 and a gap of 10, the other lands at 310. Only this
  // cell's height is used, so the gap is exact when both cells are equally high.
  rt->SetAnchoredPosition({at.x, at.y + self->rect().height + gap});
}

void MatchSpinCell::AppendCell(MatchSpinCell& other, float gap) const {
  const RectTransform* self = rectTransform();
  RectTransform* rt = other.rectTransform();
  if (!self || !rt) return;
  const Vector2 at = self->anchoredPosition();
  // The same cell puts its lower neighbour at 100 - 200 - 10 = -110.
  rt->SetAnchoredPosition({at.x, at.y - self->rect().height - gap});
}

// A copied reference would still name the original's image, so it is mapped to the clone's own.
void MatchSpinCell::OnCloned(const CloneMap& map) { headImage = map.Map(headImage); }

}  // namespace qv

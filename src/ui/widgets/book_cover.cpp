/*
 * Passes one sorting layer name or order to each renderer in coverItems, skipping refs that
 * resolve to null.
 */
#include "ui/widgets/book_cover.h"

namespace qv {

void BookCover::SetLayer(const std::string& name) {
  for (const auto& item : coverItems) {
    if (WorldRenderer* r = item.get()) r->SetSortingLayerName(name);
  }
}

void BookCover::SetOrder(int order) {
  for (const auto& item : coverItems) {
    if (WorldRenderer* r = item.get()) r->SetSortingOrder(order);
  }
}

}  // namespace qv

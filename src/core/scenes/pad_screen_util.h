#pragma once
// Fits canvases to tablet-shaped screens: there the UI keeps the reference height, elsewhere the
// reference width.
#include "engine/scene/component.h"

namespace qv {

class PadScreenUtil {
 public:
  // Width / height above 0.6 on the first call; the answer is kept for the rest of the run (an
  // engine reset forgets it).
  static bool IsPad();

  // The canvas scaler on the component's object or its parents matches height on a pad and width
  // otherwise; without one, every root of the active scene that carries a scaler does.
  template <class T>
  static void HighlyAdapted(const T& component) {
    Adapt(static_cast<const Component&>(component));
  }
  static void Adapt(const Component& component);
};

}  // namespace qv

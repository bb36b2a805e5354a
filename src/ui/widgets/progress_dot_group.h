#pragma once
// A row of progress dots centred on this object; the dot of the current step shows `currentDot`,
// the others `normalDot`.
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class Image;
struct Sprite;

class ProgressDotGroup : public Component {
 public:
  Ref<Image> dotPrefab;
  std::shared_ptr<const Sprite> currentDot, normalDot;
  float space = 48;  // between dot centres
  std::vector<Ref<Image>> dots;
  int currentIndex = 0;

  // Adds n dots centred on the object; earlier dots stay.
  void InitDotCount(int n);
  void SetIndex(int i);

  std::unique_ptr<Component> Clone() const override;
  void OnCloned(const CloneMap& map) override;

 private:
  Image* DotAt(int i) const;
};

}  // namespace qv

#pragma once
// One portrait of the wheel match's spinning strip; cells stack by placing each other above or
// below themselves.
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class RawImage;
class RectTransform;
class Texture;

class MatchSpinCell : public Component {
 public:
  RectTransform* rectTransform() const;
  Ref<RawImage> headImage;

  void SetItem(std::shared_ptr<Texture> texture);
  void Preload();
  // Puts `other` directly above / below this cell, `gap` apart.
  void InsetCell(MatchSpinCell& other, float gap) const;
  void AppendCell(MatchSpinCell& other, float gap) const;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;
};

}  // namespace qv

#pragma once
// The main board's level-end banner: a background with a picture either side pops in, holds, then
// rises and fades; the item removes itself when its animation ends.
#include <cstdint>
#include <memory>
#include <vector>

#include "wordplay/cell_word_info.h"
#include "wordplay/compliment.h"

namespace qv {

class Canvas;
class Image;

class YouMadeIt : public ComplimentItemBase {
 public:
  static constexpr float kLife = 1.6f;
  static constexpr float kExitAt = 0.6f;
  static constexpr float kRise = 250;

  Ref<Canvas> canvas;
  Ref<CanvasGroup> canvasGroup;
  Ref<Image> backgroundImage;
  Ref<Image> leftImage;
  Ref<Image> rightImage;

  void Awake() override;
  void Start() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;
};

// The record of a board's line layout; kept for level files that carry it.
struct LineLayoutData {
  int32_t InitLength = 0;
  int32_t AnswerCount = 0;
  std::vector<CellGroup> Lines;
};

}  // namespace qv

#pragma once
// The wheel match's strip of portraits: it scrolls down while the opponent is being found,
// recycling the cell that leaves at the bottom to the top, then slows to a fifth of its speed over
// 1.5 s and stops on the found player's portrait under a short flash.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"

namespace qv {

class Button;
class Image;
class MatchSpinCell;
class SceneObject;
class Texture;

class WheelMatchSpin : public Component {
 public:
  static constexpr float kSlowDownSeconds = 1.5f;
  static constexpr float kFlashFadeSeconds = 0.6f;

  Ref<MatchSpinCell> cellPrefab;
  Ref<SceneObject> content;
  Ref<SceneObject> viewport;
  Ref<Image> maskImg;
  float spacing = 20;
  float spinSpeed = 150;
  std::vector<std::shared_ptr<Texture>> spinConfigs;

  Vector2 cellSize;
  std::deque<Ref<MatchSpinCell>> cells;  // bottom first
  std::vector<Ref<MatchSpinCell>> cellList;
  int minRowIndex = 0;
  int maxRowIndex = 0;
  int currentMinIndex = -1;
  bool isRunning = false;
  bool isComplete = false;
  int recycledRows = 0;

  void StartSpin() { isRunning = true; }
  void MatchFinish(Ref<Button> cancelButton, std::shared_ptr<Texture> picture,
                   std::function<void()> then);
  std::shared_ptr<Texture> GetRandomTexture() const;
  // The cell that shows the result, once there is one.
  MatchSpinCell* ResultCell() const { return result_.get(); }
  void Clear();

  void Update() override;
  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void BuildCells();
  void RefreshRows();
  void AssignTextures(int a);
  void MatchComplete(Ref<Button> cancelButton, std::shared_ptr<Texture> picture);
  void ShowResult(std::shared_ptr<Texture> picture);
  float StripY() const;

  bool built_ = false;
  Ref<MatchSpinCell> result_;
  Tween slowDown_;
  Sequence flash_;
};

}  // namespace qv

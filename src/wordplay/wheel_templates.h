#pragma once
// Builds the letter wheel's part of a game page in code: the letter-box template and its pool,
// the wheel (disc, centre point, recognizer, useless-letters tip), the swipe line, the word
// preview, the swipe demonstration and the hammer's stage. Numbers are canvas units of the
// 1080x1920 reference; the wheel stands in the lower half of the page.
//
// Objects under the page (paths the automation uses, page = Canvas/GamePage):
//   WordPreview/Item/Label          the word being swiped
//   Wheel                           the disc that takes the presses (Pan, PanRecognizer)
//   Wheel/CenterPoint/LetterBox     one per letter, text = its letter (Bg/Container/Letter)
//   Wheel/UselessTip                "Useless letters: n", shown while some are on the wheel
//   SwipeLine, SwipeDemo, Hammer
#include <functional>

#include "engine/util/math_types.h"

namespace qv {

class Hammer;
class LetterBox;
class LineDrawer;
class MonoUtil;
class Pan;
class PanRecognizer;
class SceneObject;
class SwipeToFormAWord;
class WordPreview;

struct GamePageWheel {
  Pan* pan = nullptr;
  WordPreview* preview = nullptr;
  LineDrawer* line = nullptr;
  SwipeToFormAWord* demo = nullptr;
  Hammer* hammer = nullptr;
  MonoUtil* pools = nullptr;  // the board adds its cell and line templates before it wakes
};

class WheelTemplates {
 public:
  static constexpr Vector2 kWheelCentre{0, -520};
  static constexpr float kDiscSize = 700;
  static constexpr Vector2 kPreviewCentre{0, -90};
  static constexpr float kLineWidth = 0.22f;  // world units
  static constexpr float kLetterCircle = 170;

  // The letter wheel of another mode: adds its own wheel component on the disc, given the centre
  // the letters stand around and the recognizer of the swipes.
  using WheelFactory =
      std::function<void(SceneObject* wheel, SceneObject* centre, PanRecognizer* recognizer)>;

  // Builds into `page` (inside the page builder's BuildScope); without a factory the wheel is the
  // main mode's Pan.
  static GamePageWheel Build(SceneObject* page, const WheelFactory& addWheel = {});
  // The inactive letter-box template under `parent`.
  static LetterBox* BuildLetterBox(SceneObject* parent);
};

}  // namespace qv

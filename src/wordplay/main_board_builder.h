#pragma once
// Builds the main mode's answer board under a page object: the board area with its page turner
// (the "n / m" label and the two arrows), the sliding container, the board itself (WordRegion),
// the flying-letter layer and the templates and pools of rows and cells.
//
// Objects under the parent:
//   BoardArea                               PageTurningAnim
//   BoardArea/PageText                      "1 / 2" on boards of several pages
//   BoardArea/PrevPage, BoardArea/NextPage  the arrows
//   BoardArea/Viewport/Container/Board      WordRegion; rows "Row<i>", cells "Row<i>/Cell<k>"
//   BoardArea/Viewport/Container/Board/Row<i>/Cell<k>/Frame/Letter
//                                           the letter once the cell shows it, empty while hidden
//   BoardArea/FlyLetters                    letters flying from the preview to the rows
//   BoardArea/ExplainPanel                  a bought explanation, for 3 seconds
//   BoardArea/Compliment                    Compliment: the praise words popping over the board
#include <memory>

#include "engine/util/math_types.h"

namespace qv {

class Collection;
class SceneObject;
class WordRegion;

// The board area without its board component: the object the board goes on, the layer its found
// letters fly in and the star effect's template.
struct BoardAreaParts {
  SceneObject* boardObject = nullptr;
  SceneObject* flyLetters = nullptr;
  Collection* collection = nullptr;
};

class MainBoardBuilder {
 public:
  // The board's height and its top edge below the top of the page, in canvas units.
  static constexpr float kBoardHeight = 760;
  static constexpr float kBoardTop = 250;
  static constexpr float kViewportWidth = 920;

  // Builds everything and returns the board; call board->Init(level, levelNumber) per level.
  static WordRegion* Build(SceneObject* parent);
  // The same board area for a board of another mode, which adds its own board component on
  // `boardObject` (and points its compliments at Compliment::instance()).
  static BoardAreaParts BuildArea(SceneObject* parent);
  // The look of the hint, big-hint and extra-word buttons with their effect relays, in a row under
  // the parent's bottom edge: "BoosterButtons/HintButton" and "BoosterButtons/BigHintButton"
  // (each with "CountBg/Count", the stock badge, and "PriceTag" with "Price" and "Free"; the big
  // hint also "Clock") and "BoosterButtons/ExtraButton" (the count of the level's extra words).
  // Taps are bound by whoever places the row (the game page's HUD).
  static SceneObject* BuildBoosterButtons(SceneObject* parent);
};

}  // namespace qv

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

class SceneObject;
class WordRegion;

class MainBoardBuilder {
 public:
  // The board's height and its top edge below the top of the page, in canvas units.
  static constexpr float kBoardHeight = 760;
  static constexpr float kBoardTop = 250;
  static constexpr float kViewportWidth = 920;

  // Builds everything and returns the board; call board->Init(level, levelNumber) per level.
  static WordRegion* Build(SceneObject* parent);
  // The hint and big-hint buttons with their effect relays, in a row under the parent's bottom
  // edge: "BoosterButtons/HintButton" (taps post "onHintButtonClicked") and
  // "BoosterButtons/BigHintButton" (taps post "showBigHint" with the price when it can be had) and
  // "BoosterButtons/ExtraButton" (the count of the level's extra words; a tap lists them).
  static SceneObject* BuildBoosterButtons(SceneObject* parent);
};

}  // namespace qv

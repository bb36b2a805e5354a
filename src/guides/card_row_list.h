#pragma once
// The scrolling list of card rows of the level list: a masked area, its
// content, one hidden row template and the recycling view over them. Each row is a card with a
// round badge on the left (a number over the row's state colour), its label beside it, and on the
// right the state: a star when done, a tag while it is the one being played, "Locked" after.
#include <string>

#include "engine/util/math_types.h"

namespace qv {

class DialogFrame;
class DynamicScrollView;
class Image;
class SceneObject;
class Text;

// Gap between two cards: a row's slot is this much taller than its card.
inline constexpr float kCardRowGap = 24;

struct CardRowList {
  SceneObject* row = nullptr;  // the template: add the row's own parts to it
  DynamicScrollView* list = nullptr;
};

// rowSize is the row's slot; its card ("Card") is kCardRowGap shorter so rows stand apart.
CardRowList BuildCardRowList(DialogFrame& frame, Vector2 rowSize, float listHeight);

enum class CardRowState { kDone, kCurrent, kLocked };

// The parts of one card row, built on the template.
struct CardRowParts {
  Image* card = nullptr;
  Image* badge = nullptr;
  Text* badgeText = nullptr;
  Text* label = nullptr;
  SceneObject* done = nullptr;     // "Done": the star
  SceneObject* current = nullptr;  // "Selected": the tag of the row being played
  SceneObject* lock = nullptr;     // "Lock": the locked mark
};

// Adds the badge, the label and the three state marks to a row template of the given card size.
// currentTag is the tag's text ("Playing", "Next").
CardRowParts AddCardRowParts(SceneObject* row, Vector2 cardSize, const std::string& currentTag);

// Shows one state: the badge's colour, the text colours and the mark on the right.
void ShowCardRowState(const CardRowParts& parts, CardRowState state);

}  // namespace qv

#pragma once
// The scrolling list of card rows shared by the job list and the level list: a masked area, its
// content, one hidden row template with a card background, and the recycling view over them.
#include "engine/util/math_types.h"

namespace qv {

class DialogFrame;
class DynamicScrollView;
class SceneObject;

struct CardRowList {
  SceneObject* row = nullptr;  // the template: add the row's own parts to it
  DynamicScrollView* list = nullptr;
};

// rowSize is the row's slot; the card is drawn 16 units shorter so rows stand apart.
CardRowList BuildCardRowList(DialogFrame& frame, Vector2 rowSize, float listHeight);

// The shade over a row that cannot be chosen yet.
SceneObject* AddLockShade(SceneObject* row, Vector2 size);

}  // namespace qv

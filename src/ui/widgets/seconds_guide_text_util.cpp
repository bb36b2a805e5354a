/*
 * Builds a points label in the singular or plural and, at Start, writes it into the sibling Text
 * if there is one.
 */
#include "ui/widgets/seconds_guide_text_util.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace qv {

std::string SecondsGuideTextUtil::PointsText(int wordNum) {
  return "+ " + std::to_string(wordNum) + (wordNum > 1 ? " pts" : " pt");
}

void SecondsGuideTextUtil::Start() {
  if (Text* text = GetComponent<Text>()) text->SetText(PointsText(WordNum));
}

}  // namespace qv

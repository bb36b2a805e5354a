/*
 * Shows the level's name when a label is set, and points a clone's label at its own copy.
 */
#include "wordplay/level_hud_group.h"

#include <string>

#include "engine/scene/clone_map.h"
#include "engine/ui/text.h"

namespace qv {

void LevelHudGroup::SetLevelName(std::string_view name) {
  if (Text* label = nameLabel.get()) label->SetText(std::string(name));
}

void LevelHudGroup::OnCloned(const CloneMap& map) { nameLabel = map.Map(nameLabel); }

}  // namespace qv

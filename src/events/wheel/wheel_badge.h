#pragma once
// The wheel event's picture drawn from the kit's shapes: a reel of coloured wedges round a gold
// hub with a star, used by the home entry and the info dialog.
#include <string>

namespace qv {

class SceneObject;

SceneObject* BuildWheelBadge(SceneObject* parent, std::string name, float size);

}  // namespace qv

#pragma once
// Affine maps between an object's local space, world space and the render device, for the world
// renderers that place things by world position (particles, lines).
#include "engine/render/render_commands.h"
#include "engine/ui/graphic.h"

namespace qv {

class Transform;

// The object's local-to-world map in the XY plane.
Affine2 LocalToWorldAffine(const Transform& t);
// False when the map cannot be inverted (a zero scale).
bool InvertAffine(const Affine2& m, Affine2* out);
// World units to device units for a renderer whose context maps its local space; false when the
// object's transform is degenerate.
bool WorldToDevice(const Transform& t, const UiDrawContext& ctx, Affine2* out);

}  // namespace qv

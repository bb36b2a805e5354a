#pragma once
// Effect tweens built on the tween core: punch, shake and path on a Vector3 (a position, scale or
// set of euler angles, through a getter and a setter), and the typewriter on a text.
//
//   Punch(get_scale, set_scale, {0.1f, 0.1f, 0}, 0.3f, 20, 0).SetEase(Ease::kOutBack);
//   Shake(get_angles, set_angles, 0.2f, {0, 0, 60}, 10, 90, true);
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/tween/tween_path.h"

namespace qv {

using Vector3Getter = std::function<Vector3()>;
using Vector3Setter = std::function<void(Vector3)>;
using TextSetter = std::function<void(const std::string&)>;

// Swings from the current value towards current + `punch` and back `vibrato` times, each swing
// smaller than the last, and ends where it started. `elasticity` (0..1) is how far the backward
// swings pass the start on the other side: 0 never, 1 as far as the forward ones.
Tween Punch(Vector3Getter getter, Vector3Setter setter, Vector3 punch, float duration,
            int vibrato = 10, float elasticity = 1);

// Jumps between `vibrato` random offsets around the current value, `strength` wide on each axis,
// and ends where it started. Each offset points away from the previous one, turned by up to
// `randomness` degrees (0..180); with `fade_out` they shrink towards the end.
Tween Shake(Vector3Getter getter, Vector3Setter setter, float duration, Vector3 strength,
            int vibrato = 10, float randomness = 90, bool fade_out = true);

// Moves from the current value through `waypoints` at constant speed along the path (a first
// waypoint equal to the current value is not visited twice). With SetRelative the waypoints are
// offsets from the current value; speed-based durations are in units of path length per second.
Tween AlongPath(Vector3Getter getter, Vector3Setter setter, std::vector<Vector3> waypoints,
                float duration, PathType type = PathType::kLinear, int resolution = 10);

// Types `text` from empty, one code point (UTF-8) at a time. With `rich_text`, markup tags
// <...> appear whole and take no time. Speed-based durations are in code points per second.
Tween Typewriter(TextSetter setter, std::string text, float duration, bool rich_text = false);

}  // namespace qv

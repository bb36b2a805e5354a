#pragma once
// The automation's view of the scene tree: object paths, where objects are on screen in canvas
// units of the 1080x1920 reference (origin top-left, y down), and the JSON of dump-tree:
//
//   {"scene": "<active scene>", "frame": N,
//    "objects": [{"path": "Canvas/HomePage/Title", "name": "Title", "scene": "Main_New",
//                 "rect": {"x": 0, "y": 0, "width": 1080, "height": 120},
//                 "text": "...", "sprite": "btn_primary", "interactable": true}, ...]}
//
// Objects are listed depth first in draw order, the active scene's roots first, then the kept
// (persistent) ones; inactive objects and everything under them are left out. "rect" is there for
// UI objects, "text" for objects with a Text, "sprite" for an Image with a sprite (a downloaded
// picture's address), "interactable" for objects that take pointer presses.
#include <optional>
#include <string>
#include <string_view>

#include "engine/util/math_types.h"

namespace qv {

class SceneObject;

class TreeDump {
 public:
  struct Lookup {
    SceneObject* object = nullptr;  // active in the hierarchy
    std::string error;              // why nothing was found ("missing", "inactive")
  };

  // "Root/Child/Grandchild" from a root of the active scene, else of the persistent scene. When
  // several objects match, an active one wins.
  static Lookup Find(std::string_view path);
  static std::string PathOf(const SceneObject& object);

  // Bounding box of a UI object's rect on screen, in screen pixels (origin bottom-left) or in
  // reference canvas units (origin top-left). Nothing for objects without a RectTransform.
  static std::optional<Rect> ScreenRect(const SceneObject& object);
  static std::optional<Rect> ReferenceRect(const SceneObject& object);

  // The dump-tree document.
  static std::string ToJsonText();
};

}  // namespace qv

#pragma once
// The server's event schedule. Start-up initialises it with the master object as the request's
// host; the request and the parsed schedule join with the timed events.
namespace qv {

class SceneObject;

class EventConfigRegistry {
 public:
  static void Init(SceneObject* /*host*/) {}
};

}  // namespace qv

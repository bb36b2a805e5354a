#include "tree_dump.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "services/images/web_image.h"

namespace qv {
namespace {

using Json = nlohmann::ordered_json;

std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (!part.empty()) parts.push_back(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

// Depth-first over every object matching the remaining segments; the first active match wins,
// otherwise the first match at all is remembered (to say "inactive" rather than "missing").
void Match(SceneObject* node, const std::vector<std::string_view>& parts, size_t depth,
           SceneObject** active, SceneObject** any) {
  if (*active || node->name() != parts[depth]) return;
  if (depth + 1 == parts.size()) {
    if (!*any) *any = node;
    if (node->activeInHierarchy()) *active = node;
    return;
  }
  for (SceneObject* child : node->Children()) Match(child, parts, depth + 1, active, any);
}

double Round2(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

// Whether pointer presses on the object would be taken: a widget that is interactable, or an
// enabled press or click handler under no canvas group that forbids interaction. Nothing for
// objects that take no presses.
std::optional<bool> Interactable(const SceneObject& object) {
  if (const Selectable* widget = object.GetComponent<Selectable>()) {
    return widget->enabled() && widget->IsInteractable();
  }
  bool has_handler = false, enabled = false;
  for (int i = 0; i < object.componentCount(); ++i) {
    Component* c = object.GetComponentAt(i);
    if (!dynamic_cast<IPointerClickHandler*>(c) && !dynamic_cast<IPointerDownHandler*>(c)) {
      continue;
    }
    has_handler = true;
    enabled = enabled || c->enabled();
  }
  if (!has_handler) return std::nullopt;
  return enabled && CanvasGroup::AllowsInteraction(object);
}

void DumpObject(const SceneObject& object, const std::string& parent_path, const std::string& scene,
                Json& out) {
  if (!object.activeInHierarchy()) return;
  std::string path = parent_path.empty() ? object.name() : parent_path + "/" + object.name();
  Json entry;
  entry["path"] = path;
  entry["name"] = object.name();
  entry["scene"] = scene;
  if (auto rect = TreeDump::ReferenceRect(object)) {
    entry["rect"] = {{"x", Round2(rect->x)},
                     {"y", Round2(rect->y)},
                     {"width", Round2(rect->width)},
                     {"height", Round2(rect->height)}};
  }
  if (const Text* text = object.GetComponent<Text>()) entry["text"] = text->text();
  if (const Image* image = object.GetComponent<Image>(); image && image->sprite()) {
    entry["sprite"] = image->sprite()->name;
    // A downloaded picture has no packaged name: it is known by its address.
    const auto* web = dynamic_cast<const WebImage*>(image);
    if (web && web->Url() && image->sprite()->name.empty()) entry["sprite"] = *web->Url();
  }
  if (auto interactable = Interactable(object)) entry["interactable"] = *interactable;
  // An object drawn on a layer of its own (a tutorial lifts its target above the mask this way).
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->overrideSorting()) {
    entry["sorting"] = {{"layer", canvas->sortingLayerName()}, {"order", canvas->sortingOrder()}};
  }
  out.push_back(std::move(entry));
  for (const SceneObject* child : object.Children()) DumpObject(*child, path, scene, out);
}

}  // namespace

TreeDump::Lookup TreeDump::Find(std::string_view path) {
  Lookup result;
  std::vector<std::string_view> parts = SplitPath(path);
  if (parts.empty()) {
    result.error = "empty path";
    return result;
  }
  SceneObject* active = nullptr;
  SceneObject* any = nullptr;
  for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()}) {
    for (SceneObject* root : scene->GetRootObjects()) Match(root, parts, 0, &active, &any);
    if (active) break;
  }
  if (active) {
    result.object = active;
  } else {
    result.error = any ? "object \"" + std::string(path) + "\" is inactive"
                       : "no object \"" + std::string(path) + "\"";
  }
  return result;
}

std::string TreeDump::PathOf(const SceneObject& object) {
  std::string path = object.name();
  for (const SceneObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

std::optional<Rect> TreeDump::ScreenRect(const SceneObject& object) {
  const RectTransform* rt = RectTransform::Of(object);
  if (!rt) return std::nullopt;
  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  const Camera* camera = rt->eventCamera();
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Vector3& c : corners) {
    Vector3 s = RectTransformUtility::WorldToScreenPoint(camera, c);
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
    return std::nullopt;
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

std::optional<Rect> TreeDump::ReferenceRect(const SceneObject& object) {
  std::optional<Rect> screen = ScreenRect(object);
  if (!screen) return std::nullopt;
  // Screen y grows upwards, reference y downwards: the top-left corner is (xMin, yMax).
  Vector2 a = Screen::ToReference({screen->xMin(), screen->yMax()});
  Vector2 b = Screen::ToReference({screen->xMax(), screen->yMin()});
  return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

std::string TreeDump::ToJsonText() {
  Json doc;
  doc["scene"] = SceneManager::ActiveSceneName();
  doc["frame"] = Time::frameCount();
  Json objects = Json::array();
  for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()}) {
    for (const SceneObject* root : scene->GetRootObjects()) {
      DumpObject(*root, "", scene->name(), objects);
    }
  }
  doc["objects"] = std::move(objects);
  // Invalid UTF-8 in a text must not make the dump throw.
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace qv

#pragma once
// The "Constellation" scene: one canvas with two layers, the event's map (ConstellationHome, the
// home layer) and the level view. The map's pages of the three constellations and the level view
// are built by their own code, which hands the map what it needs of them through the two parts
// below, installed once at start-up (Register of that code, called by the scene registry):
//
//   ConstellationScene::SetPanelBuilder([](SceneObject* map, ConstellationHome* home) {...});
//   ConstellationScene::SetLevelBuilder([](SceneObject* canvas, ConstellationHome* home) {...});
//
// The map enters a level with level.WillLoad() (the level view still transparent), cross-fades
// to it and calls level.OnDidLoad() once it shows. The level view calls home->AddStar(stars)
// after a won level (ConstellationManager::AddStar already done) and home->BackFromLevel() after
// a lost one; both fade the map back in.
#include <functional>
#include <map>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"

namespace qv {

class ConstellationHome;
class Image;
class SceneObject;

// The pages of the map. Each member may be empty (the map then does without it).
struct ConstellationMapPanel {
  // Builds the pages and shows the one being filled; tells the map its time limit (seconds).
  std::function<void(std::function<void(int seconds)> updateClock)> Setup;
  // True with the slide in *out when the shown page is not the one being filled.
  std::function<bool(Sequence* out)> CheckPageAction;
  // The star flight of won stars onto the next unlit nodes (world positions of the stars).
  std::function<Sequence(const std::vector<Ref<Image>>& stars,
                         const std::map<const Image*, Vector2>& positions)>
      AddStar;
  // When the shown constellation is now complete: its unlocked dialog, `action` once it closes,
  // true. Otherwise false (and the caller runs `action`).
  std::function<bool(std::function<void()> action)> CheckComplete;
};

class BaseController;
class CanvasGroup;

// The level view.
struct ConstellationLevelLayer {
  // The scene's controller (the level controller); without one the map brings its own, whose
  // back key leaves the event. It hands the scene context to ConstellationHome::SetSelfContext.
  BaseController* controller = nullptr;
  // The level view's opacity, which the map cross-fades with its own.
  CanvasGroup* canvasGroup = nullptr;
  std::function<void()> WillLoad;
  // When set, used in place of WillLoad: false (no level to play) keeps the map as it is.
  std::function<bool()> Prepare;
  std::function<void()> OnDidLoad;
  // The back key while a level runs (the level's pause); empty: the map's back.
  std::function<bool()> OnBackKey;
};

class ConstellationScene {
 public:
  static constexpr const char* kName = "Constellation";

  using PanelBuilder = std::function<ConstellationMapPanel(SceneObject* map, ConstellationHome*)>;
  using LevelBuilder =
      std::function<ConstellationLevelLayer(SceneObject* canvas, ConstellationHome*)>;

  static void SetPanelBuilder(PanelBuilder builder);
  static void SetLevelBuilder(LevelBuilder builder);
  // The scene and the event's dialogs.
  static void Register();
};

}  // namespace qv

#pragma once
// The background of both pages of the main scene, from the wallpaper manager: a packaged picture
// named after the live wallpaper kind, with that kind's animated effect; the current wallpaper
// theme's picture; or the packaged "Night1" picture when the theme has none usable. The picture is
// redone on every home entry and whenever "change_wallpaper" arrives. Without any picture the page
// keeps its plain gradient (the raw image draws nothing until it has a texture).
//
// Live kinds are named by their member names ("Night1", "Leaf", ..., "OtherStatic"); the name is
// also the packaged picture's ("Scenes/Game/<name>").
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_event.h"
#include "engine/scene/component.h"
#include "economy/wallpaper_manager.h"
#include "engine/scene/ref.h"

namespace qv {

class SceneObject;
class Texture;
class WallPaperInfo;
class WebRawImage;

class HomeBackground : public Component {
 public:
  static constexpr const char* kStatic = "OtherStatic";
  static constexpr const char* kFallbackPicture = "Night1";

  // The effect shown with each live kind (any other name: 0).
  static int EffectIndex(std::string_view kind);
  static std::string_view KindName(LiveWallpaper kind);

  Ref<WebRawImage> webRawImage;
  std::vector<Ref<SceneObject>> DynamicEffects;
  bool isAuto = false;
  Ref<SceneObject> currentDynamicBgEffect;
  std::string currentLivePapaer = kStatic;

  void Awake() override;
  void OnDestroy() override;

  void OnEnter(int level, bool unused = false);
  void ShowLiveWallpaper(std::string_view kind);
  void SetLocalPicture(std::string_view name);
  void SpawnDynamicEffect(int index);

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  void OnChangeWallpaper(AppEventBase& event);
  void DestroyEffect();
  void ShowTexture(std::shared_ptr<Texture> texture);
  bool listening_ = false;
};

}  // namespace qv

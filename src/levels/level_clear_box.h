#pragma once
// The chest that opens inside the level-clear dialog when the player's job title went up: it
// grows, opens with a burst and deals its cards, coins and (about half of the time) a few chips
// of a wallpaper still being collected; the wallpaper's progress counts up on its card, then the
// coins fly to the counter.
//
// Built from the template "Prefabs/LevelClearBox". Objects: LevelClearBox/Bg, .../Box,
// .../CoinCard (with Count), .../WallPaperCard (Thumbnail, ChipCount, Progress/Mask,
// Progress/Text, Full).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/util/math_types.h"

namespace qv {

class CanvasGroup;
class Image;
class ParticleSystem;
class SceneObject;
class Text;
class WebRawImage;

// What the chest needs to know of a wallpaper that can still take chips.
struct ChestWallpaper {
  int id = 0;
  int currentProgress = 0;
  int maxProgress = 0;
  std::string thumbnailUrl;
};

class LevelClearBox : public Component {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kTemplate = "Prefabs/LevelClearBox";
  static constexpr float maxSize = 345;
  static constexpr float minSize = 18;
  static constexpr int buyBoxChipsCount = 8;
  static constexpr int kWallpaperChanceAbove = 50;  // of a draw 0..99
  static constexpr int kMinChips = 2, kMaxChips = 4;

  Ref<SceneObject> boxRectTransform;
  Ref<Image> boxImage;
  std::string openedBox = "Sprites/shop_chest_big";
  Ref<Image> bg;
  Ref<ParticleSystem> openParticleSystem;
  Ref<SceneObject> coinsContainer;
  Ref<Text> coinCountText;
  Ref<SceneObject> wallPaperContainer;
  Ref<WebRawImage> wallPaperThumbail;
  Ref<Text> chipCountText;
  Ref<Text> progressText;
  Ref<SceneObject> progressMask;
  Ref<SceneObject> fullProImg;
  Vector3 startPosition;
  Vector3 cardCenterPosition;

  Sequence seq;
  Vector3 wallPaper1Origin;
  Vector3 coinOrigin;

  // A chest from the registered template under `parent`, or null without the template.
  static LevelClearBox* Create(SceneObject* parent);
  static void RegisterTemplate();

  void Init();
  void OpenBox(int coins, bool skipDelay, Action callback);

  // The chips this opening credited (0 without a wallpaper) and the wallpaper they went to.
  int chips() const { return chips_; }
  const std::optional<ChestWallpaper>& wallpaper() const { return wallpaper_; }

  void OnDestroy() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  static std::optional<ChestWallpaper> RewardWallPaper();
  void SetProgress(float value);
  void GrantCoins();
  int coins_ = 0;
  int chips_ = 0;
  bool coinsGranted_ = true;
  std::optional<ChestWallpaper> wallpaper_;
};

}  // namespace qv

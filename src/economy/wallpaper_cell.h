#pragma once
// The wallpaper lists of the wallpaper shop: one cell per theme (picture, piece progress, lock,
// in-use mark), the placeholder each cell sits in, and the one-row strip of finished themes.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/ref.h"
#include "services/images/web_image.h"
#include "ui/records/wall_paper_info.h"
#include "ui/widgets/list_leader.h"

namespace qv {

class Button;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class Image;
class Text;

// A web picture that reports how its download ended.
class CallbackWebImage : public WebImage {
 public:
  std::function<void(bool)> onLoaded;
  void OnLoadComplete(std::shared_ptr<const Sprite> sprite) override;
  void OnLoadFail() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

using WallPaperRef = std::shared_ptr<WallPaperInfo>;

class WallpaperCell : public ListCell<WallPaperRef> {
 public:
  static constexpr Vector2 kSize{260, 400};
  static constexpr int kMaxRetries = 3;

  Ref<CallbackWebImage> thumbnailImg;
  Ref<Text> progressTxt;
  Ref<Image> proMask;
  float minSize = 18, maxSize = 220;
  Ref<Image> fullProImg;
  Ref<Button> redeemBtn;
  Ref<SceneObject> progressGroup;
  Ref<SceneObject> useImg;
  Ref<SceneObject> selectFrameImg;
  Ref<SceneObject> lockGroup;
  Ref<Text> unlockTxt;
  Ref<SceneObject> loadingImg;
  std::function<void()> onClickCallback;
  WallPaperRef dataSource;
  bool isGot = false;
  int againRequestCount = 0;

  void SetData(const WallPaperRef& info) override;
  void Setup(std::function<void()> onClick) { onClickCallback = std::move(onClick); }
  void OnClickEvent();
  void DownloadComplete(bool ok);

  void Awake() override;
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  void OnCloned(const CloneMap& map) override;

  // The inactive template cell under `parent`.
  static WallpaperCell* BuildTemplate(SceneObject* parent);

 private:
  void OwnedLook();
  void ProgressLook();
  void LoadThumbnail();
  std::string shownUrl_;
};

class WallpaperContainer : public ListCellContainer<WallpaperCell> {
 public:
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  static WallpaperContainer* BuildTemplate(SceneObject* parent);
};

// The strip of finished themes: one row, scrolled sideways; a tap applies the theme.
class CompletePaperLeader : public ListLeader<WallpaperContainer, WallpaperCell, WallPaperRef> {
 public:
  Ref<HorizontalLayoutGroup> layout;
  void SetModels(std::vector<WallPaperRef> list) { models = std::move(list); }
  void GetModels() override {}
  float CellHeight() const override { return 0; }
  float CellWidth() const override;
  int CellColumnCount() const override { return 1; }
  void ElementInit(WallpaperContainer* container, const WallPaperRef& info, int index) override;
};

}  // namespace qv

#pragma once
// The wallpaper themes: the five packaged ones, granted as the highest playable level passes
// their unlock levels, and the server's themes, earned piece by piece. Keeps the owned flags and
// piece counts (stored preferences), the current theme, the shop's notices, the chip-pack
// purchase limit and which animated background goes with the current theme.
//
//   WallpaperManager& papers = WallpaperManager::Instance();
//   PaperLook look = papers.GetCurrentPaperLook(level);  // what the page background shows
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/images/web_image_loading.h"
#include "ui/records/wall_paper_info.h"
#include "ui/widgets/wheel_event.h"

namespace qv {

class SceneObject;
class WallpaperListApi;

// The animated backgrounds; OtherStatic is a still picture.
enum class LiveWallpaper {
  Night1 = 0,
  Night2 = 1,
  Night3 = 2,
  Leaf = 3,
  Rain = 4,
  Fish = 5,
  Snow = 6,
  Desert = 7,
  OtherStatic = 8
};

// The kind's name, also its page background's ("Scenes/Game/<name>"); "OtherStatic" when still.
std::string_view LiveKindName(LiveWallpaper kind);

// What a page background shows: a packaged picture (sprite path) or a downloaded one (address),
// and the animation over it.
struct PaperLook {
  std::string sprite;
  std::string url;
  LiveWallpaper live = LiveWallpaper::Night1;
};

// Pieces of one theme in a box.
struct ChipShare {
  std::shared_ptr<WallPaperInfo> info;
  int count = 0;
};

// Told when a server theme's big picture has been fetched: the pages redo their background then
// (it is cached by that time). A failure, or a reply that was no picture, changes nothing.
class WallpaperLoadCallback : public IWebTextureLoading {
 public:
  void OnLoadComplete(std::shared_ptr<Texture> picture) override;
  void OnLoadFail() override {}
};

class WallpaperManager {
 public:
  static constexpr const char* kCurrentThemeKey = "key_theme_current";
  static constexpr const char* kEntryLabelKey = "theme_entry_label";
  static constexpr const char* kShopNewKey = "theme_shop_new";
  static constexpr const char* kBuyCountKey = "chip_packet_buy_count";
  static constexpr const char* kLimitLevelKey = "limit_level_pack";
  static constexpr const char* kLimitTimeKey = "limit_time_pack";
  static constexpr int buyCountLimit = 5;
  static constexpr int LEVEL_SEGMENT = 70;
  static constexpr int kOtherUnlockLevel = 70;
  static constexpr int kLimitSeconds = 3600;
  static constexpr int kBoxChips = 12;

  static constexpr int kNight1 = -1, kNight2 = -2, kNight3 = -3, kRain = -4, kLeaf = -5;

  static WallpaperManager& Instance();
  // A fresh instance (a new run), for tests.
  static void ResetInstance();
  ~WallpaperManager();

  std::vector<std::shared_ptr<WallPaperInfo>> ThemeInfos;
  std::vector<std::shared_ptr<WallPaperInfo>> SpecialThemeInfos;
  WheelEvent<bool> GotThemeRefreshEvent;
  WheelEvent<int> LimitTimeEvent;
  WheelEvent<int> LimitLevelEvent;

  // The packaged themes, then (with an owner to send it from) the server's list.
  void InitData(SceneObject* owner = nullptr);
  std::vector<std::shared_ptr<WallPaperInfo>> GetLocalThemes();
  void RequestThemeList(SceneObject* owner);
  // Appends the readable elements of a list reply; anything else is logged and ignored.
  void ParseJsonData(const std::string& text);

  bool HasInitedData() const { return ThemeInfos.size() > 3; }
  bool IsFunctionUnlock() const;
  bool IsShowNewFuncNotice() const;
  void SetThemeShopNoticeShown();
  static bool IsShowEntryLabel();
  static void SetShowEntryLabel(bool show);

  static int GetCurrentTheme();
  static void SetCurrentTheme(int id);
  static bool IsCurrentTheme(int id) { return GetCurrentTheme() == id; }
  // The theme of the list whose picture the pages show at `level`: the chosen one, else the owned
  // packaged theme of the level's band; 0 while a background of no listed theme shows (a title's
  // own, or a band whose theme is not owned yet). The shop's preview and "In use" follow it.
  int ThemeInUse(int level) const;
  // Whether `id` is ThemeInUse at the player's level.
  static bool IsThemeInUse(int id);
  static bool CheckIsGot(int id);
  void SetGotTheme(int id);
  void RefreshThemeList(bool force) { GotThemeRefreshEvent.Invoke(force); }
  // Makes an owned theme the one in use and tells the pages and lists.
  void ApplyTheme(int id);
  static int GetProgress(int id);
  void CollectChip(int id, int count);
  std::shared_ptr<WallPaperInfo> GetWallPaperInfoById(int id) const;
  static int GetLocalPaperUnlockLevel(int id);

  void OnLevelWin();
  // An incomplete server theme for a free gift of pieces: the first one mostly, else another.
  std::shared_ptr<WallPaperInfo> GetRewardWallPaper() const;
  LiveWallpaper GetCurrentLiveWallpaper(int level) const;
  // The current theme's picture and animation for a page background at `level`.
  PaperLook GetCurrentPaperLook(int level) const;
  // Fetches a server theme's big picture into the caches (memory and disk); "change_wallpaper"
  // follows once it is there. False when there is no downloader to ask.
  bool LoadServerPicture(const std::string& url);

  // Server themes still collecting pieces (what a box can give to).
  std::vector<std::shared_ptr<WallPaperInfo>> IncompleteThemes() const;
  bool HasIncompleteTheme() const { return !IncompleteThemes().empty(); }
  // How a bought box of `boxChips` pieces splits over at most two incomplete themes; `draw(a, b)`
  // is a whole number in [a, b].
  std::vector<ChipShare> PickPurchaseBox(int boxChips,
                                         const std::function<int(int, int)>& draw) const;
  std::vector<ChipShare> PickPurchaseBox(int boxChips = kBoxChips) const;

  static int GetRecodeBuyPackCount();
  static bool IsReachPackLimit() { return GetRecodeBuyPackCount() > buyCountLimit - 1; }
  void RecodeBuyChipPack();
  void AdjustLimitLevel();
  static int GetTargetLevel();
  static void ResetBuyChipPack();
  void AdjustLimitTime();
  static int LimitTimeLastTime();

 private:
  WallpaperManager();
  static int MaxLevel();
  static int64_t Now();
  void Grant(int id, bool& flag) {
    SetGotTheme(id);
    flag = true;
  }

  WallpaperLoadCallback loadCallback_;
  std::unique_ptr<WallpaperListApi> api_;
  bool night2Granted_ = false, night3Granted_ = false, rainGranted_ = false, leafGranted_ = false;
};

// The packaged picture of a local theme.
class PaperTextureLoader {
 public:
  static PaperTextureLoader& Instance();
  // Sprite path of the packaged picture of theme `id`; empty for an unknown id.
  std::string GetLocalPaperTexture(int id) const;
};

}  // namespace qv

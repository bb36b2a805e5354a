/*
 * Keeps which wallpapers exist, which are owned, how many pieces each has and which one the pages
 * draw. InitData fills ThemeInfos with the built-in themes, and the server's themes are appended
 * when their list arrives; until then a chosen server theme can't be found by id. Ownership,
 * pieces and the choice live in PrefsStore and are read from there each time, and changes are
 * saved before listeners are told. The rest shares out pieces from rewards and bought boxes and
 * limits how many packs can be bought before a level or a time is reached.
 */
#include "economy/wallpaper_manager.h"

#include <algorithm>
#include <utility>

#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/time/count_down_center.h"
#include "core/util/app_globals.h"
#include "core/util/random_util.h"
#include "economy/ports.h"
#include "engine/data/json_node.h"
#include "engine/util/log.h"
#include "services/images/web_image_download_manager.h"
#include "services/server/event_content_api.h"
#include "services/server/response_cache.h"
#include "services/server/sync_data.h"

namespace qv {
namespace {

// Ties a built-in theme's id to its sprite name, unlock level and background kind. The name ends
// up in the sprite path, so changing it changes the picture asked for.
struct LocalTheme {
  int id;
  const char* name;
  int unlockLevel;
  LiveWallpaper live;
};

// In list order; the first is owned from the start.
constexpr LocalTheme kLocalThemes[] = {
    {WallpaperManager::kNight1, "Night1", 1, LiveWallpaper::Night1},
    {WallpaperManager::kRain, "Rain", 140, LiveWallpaper::Rain},
    {WallpaperManager::kNight2, "Night2", 210, LiveWallpaper::Night2},
    {WallpaperManager::kLeaf, "Leaf", 280, LiveWallpaper::Leaf},
    {WallpaperManager::kNight3, "Night3", 350, LiveWallpaper::Night3},
};

// Null means the id is not a built-in theme, which callers use to tell the two sorts apart.
const LocalTheme* FindLocal(int id) {
  for (const LocalTheme& t : kLocalThemes) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

std::unique_ptr<WallpaperManager>& Slot() {
  static std::unique_ptr<WallpaperManager> slot;
  return slot;
}

std::string Key(const char* prefix, int id) { return prefix + std::to_string(id); }

}  // namespace

WallpaperManager& WallpaperManager::Instance() {
  auto& slot = Slot();
  if (!slot) {
    // The slot stays empty until the constructor returns, so nothing the constructor calls may use
    // Instance(): that would start building another manager, without end.
    slot.reset(new WallpaperManager());
  }
  return *slot;
}

void WallpaperManager::ResetInstance() { Slot().reset(); }

WallpaperManager::WallpaperManager() { AdjustLimitLevel(); }
WallpaperManager::~WallpaperManager() {
  // A download still running must not tell a listener that is gone.
  if (WebImageDownloadManager* downloads = WebImageDownloadManager::Instance()) {
    downloads->ClearDownloadingIfExists(&loadCallback_);
  }
}

void WallpaperLoadCallback::OnLoadComplete(std::shared_ptr<Texture> picture) {
  // Without a picture there is nothing new to draw, so the pages are not told.
  if (!picture) return;
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::CHANGE_WALLPAPER);
}

// True means the download was handed over, not that it is done; its end arrives through
// loadCallback_.
bool WallpaperManager::LoadServerPicture(const std::string& url) {
  WebImageDownloadManager* downloads = WebImageDownloadManager::Instance();
  if (!downloads) return false;
  downloads->DownLoadFile(url, &loadCallback_, true);
  return true;
}

int WallpaperManager::MaxLevel() { return economy::ports().maxAvailableLevel(); }

int64_t WallpaperManager::Now() { return SyncData::GetServerTimestamp(); }

void WallpaperManager::InitData(SceneObject* owner) {
  // Assigning replaces the whole list, so calling this again drops earlier server themes instead
  // of doubling them. Without an owner the list stays local.
  ThemeInfos = GetLocalThemes();
  if (owner) RequestThemeList(owner);
}

std::vector<std::shared_ptr<WallPaperInfo>> WallpaperManager::GetLocalThemes() {
  std::vector<std::shared_ptr<WallPaperInfo>> themes;
  for (const LocalTheme& t : kLocalThemes) themes.push_back(WallPaperInfo::Local(t.id, t.name));
  SetGotTheme(kNight1);
  const int level = MaxLevel();
  const std::pair<int, bool*> grants[] = {{kRain, &rainGranted_},
                                          {kNight2, &night2Granted_},
                                          {kLeaf, &leafGranted_},
                                          {kNight3, &night3Granted_}};
  // Goes by the level alone, without looking at the flags as OnLevelWin does. At level 210 Rain
  // (140) and Night2 (210) are granted, Leaf (280) and Night3 (350) are not.
  for (const auto& [id, flag] : grants) {
    if (level >= GetLocalPaperUnlockLevel(id)) Grant(id, *flag);
  }
  return themes;
}

void WallpaperManager::RequestThemeList(SceneObject* owner) {
  api_ = std::make_unique<WallpaperListApi>(owner);
  // A fresh reply and a restored cache go through the same parser. The callbacks hold no pointer
  // to this manager but ask Instance() when they run.
  auto parse = [](const std::string& text) { Instance().ParseJsonData(text); };
  api_->OnSuccess = parse;
  api_->OnCacheRestore = parse;
  // Copied out so that the error callback doesn't have to reach into api_, which a later request
  // replaces.
  const std::string cacheKey = api_->GetCacheFileName();
  api_->OnError = [cacheKey](const std::string& message, int code) {
    const std::string line = "wallpaper list failed (" + std::to_string(code) + "): " + message;
    if (BaseAPI::ServerUnreachable()) {
      Log::Info(line);
    } else {
      Log::Warning(line);
    }
    // When the request fails, the last stored reply stands in for the list; with none stored, only
    // the themes already known remain.
    auto cached = ResponseCache::Instance().ReadCache(cacheKey, true);
    if (cached && !cached->empty()) Instance().ParseJsonData(*cached);
  };
  api_->Request();
}

// Text that is not a JSON object is logged and dropped, and a reply without the data.lists array
// is ignored; either way ThemeInfos stays as it was. Entries that yield no record are skipped one
// by one.
void WallpaperManager::ParseJsonData(const std::string& text) {
  std::string error;
  JsonNode root = JsonNode::Parse(text, &error);
  if (!root.IsObject()) {
    Log::Warning("wallpaper list: unreadable reply " + error);
    return;
  }
  const JsonNode& lists = root["data"]["lists"];
  if (!lists.IsArray()) return;
  const int current = GetCurrentTheme();
  bool currentListed = false;
  for (const JsonNode& element : lists.Items()) {
    if (auto info = WallPaperInfo::CreateWithJson(element)) {
      // Must come before the push_back, which moves the record away and leaves info empty.
      currentListed = currentListed || info->id == current;
      ThemeInfos.push_back(std::move(info));
    }
  }
  // A chosen server theme is only known once its list is back; the pages drew the level's
  // background until then.
  if (currentListed && current != 0) {
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::CHANGE_WALLPAPER);
  }
}

bool WallpaperManager::IsFunctionUnlock() const {
  return economy::ports().wallpaperEnabled(MaxLevel()) && HasInitedData();
}

bool WallpaperManager::IsShowNewFuncNotice() const {
  // A flag never saved counts as true, so the notice is due as soon as the function unlocks.
  return PrefsStore::GetBool(kShopNewKey, true) && IsFunctionUnlock();
}

void WallpaperManager::SetThemeShopNoticeShown() {
  PrefsStore::SetBool(kShopNewKey, false);
  PrefsStore::Save();
}

bool WallpaperManager::IsShowEntryLabel() { return PrefsStore::GetBool(kEntryLabelKey, true); }

void WallpaperManager::SetShowEntryLabel(bool show) {
  PrefsStore::SetBool(kEntryLabelKey, show);
  PrefsStore::Save();
}

// 0 stands for no choice, in which case the background follows title and level.
int WallpaperManager::GetCurrentTheme() { return PrefsStore::GetInt(kCurrentThemeKey, 0); }

void WallpaperManager::SetCurrentTheme(int id) {
  PrefsStore::SetInt(kCurrentThemeKey, id);
  PrefsStore::Save();
}

bool WallpaperManager::CheckIsGot(int id) {
  return PrefsStore::GetBool(Key(WallPaperInfo::kGotKeyPrefix, id), false);
}

// Saved before the event, so a listener that calls CheckIsGot already sees the theme as owned.
void WallpaperManager::SetGotTheme(int id) {
  PrefsStore::SetBool(Key(WallPaperInfo::kGotKeyPrefix, id), true);
  PrefsStore::Save();
  GotThemeRefreshEvent.Invoke(false);
}

// The choice is stored first because pages that redraw on the event read it back. Ownership is not
// tested here, so callers offer only what the player may use.
void WallpaperManager::ApplyTheme(int id) {
  SetCurrentTheme(id);
  AppGlobals::EventDispatcher().DispatchEvent(EventNames::CHANGE_WALLPAPER);
  RefreshThemeList(false);
}

int WallpaperManager::GetProgress(int id) {
  return PrefsStore::GetInt(Key(WallPaperInfo::kProgressKeyPrefix, id), 0);
}

// The sum is not capped: 8 pieces of 10 plus 3 are stored as 11. Reaching maxProgress turns the
// entry label on; an id not in ThemeInfos still has its pieces saved.
void WallpaperManager::CollectChip(int id, int count) {
  const int old = GetProgress(id);
  PrefsStore::SetInt(Key(WallPaperInfo::kProgressKeyPrefix, id), old + count);
  PrefsStore::Save();
  auto it = std::find_if(ThemeInfos.begin(), ThemeInfos.end(),
                         [id](const auto& info) { return info && info->id == id; });
  if (it != ThemeInfos.end() && old + count >= (*it)->maxProgress) SetShowEntryLabel(true);
  GotThemeRefreshEvent.Invoke(false);
}

std::shared_ptr<WallPaperInfo> WallpaperManager::GetWallPaperInfoById(int id) const {
  // The regular list is searched first, so it wins if both hold the same id.
  for (const auto* list : {&ThemeInfos, &SpecialThemeInfos}) {
    for (const auto& info : *list) {
      if (info && info->id == id) return info;
    }
  }
  return nullptr;
}

int WallpaperManager::GetLocalPaperUnlockLevel(int id) {
  const LocalTheme* t = FindLocal(id);
  // The first theme and ids outside the table get kOtherUnlockLevel, so the level 1 in Night1's
  // entry is not used.
  return t && id != kNight1 ? t->unlockLevel : kOtherUnlockLevel;
}

void WallpaperManager::OnLevelWin() {
  const int level = MaxLevel();
  const std::pair<int, bool*> grants[] = {{kNight2, &night2Granted_},
                                          {kNight3, &night3Granted_},
                                          {kRain, &rainGranted_},
                                          {kLeaf, &leafGranted_}};
  for (const auto& [id, flag] : grants) {
    // The flag keeps later wins from granting a theme again. Because the test is >=, a jump past
    // several levels grants each theme it crosses.
    if (level >= GetLocalPaperUnlockLevel(id) && !*flag) Grant(id, *flag);
  }
}

// Keeps the list's order, which matters: both reward pickers favour the first entry.
std::vector<std::shared_ptr<WallPaperInfo>> WallpaperManager::IncompleteThemes() const {
  std::vector<std::shared_ptr<WallPaperInfo>> out;
  for (const auto& info : ThemeInfos) {
    if (info && !info->isLocal && !info->IsComplete()) out.push_back(info);
  }
  return out;
}

std::shared_ptr<WallPaperInfo> WallpaperManager::GetRewardWallPaper() const {
  auto candidates = IncompleteThemes();
  if (candidates.empty()) return nullptr;
  // The upper bound is exclusive, so 80 of 100 draws take the first theme and the rest spread
  // evenly over the others; with five candidates each of those four gets 5 percent. A single
  // candidate returns here and never reaches the empty range 1 to 1.
  if (candidates.size() == 1 || RandomUtil::GetRandomInt(0, 100) < 80) return candidates.front();
  return candidates[static_cast<size_t>(
      RandomUtil::GetRandomInt(1, static_cast<int>(candidates.size())))];
}

// Splits a box between at most two unfinished themes. draw(a, b) must include both ends, and
// boxChips must be at least 2 for the range 1 to boxChips - 1 to hold a value.
std::vector<ChipShare> WallpaperManager::PickPurchaseBox(
    int boxChips, const std::function<int(int, int)>& draw) const {
  auto kept = IncompleteThemes();
  std::vector<ChipShare> shares;
  if (kept.empty()) return shares;
  // Draws 81 to 99, 19 in 100, shuffle the themes by swapping each place from the back with a
  // random one at or before it. Otherwise the list's first theme is served first.
  if (draw(0, 99) >= 81) {
    for (size_t i = kept.size() - 1; i > 0; --i) {
      std::swap(kept[i], kept[static_cast<size_t>(draw(0, static_cast<int>(i)))]);
    }
  }
  auto missing = [](const WallPaperInfo& info) {
    return std::max(0, info.maxProgress - info.currentProgress());
  };
  // Neither share exceeds what its theme lacks. With a box of 10, a draw of 7 and 4 pieces
  // missing, the first gets 4; the second is then offered 6, and if it lacks 5 it gets 5. What
  // fits in neither is not handed out.
  const int k1 = std::min(draw(1, boxChips - 1), missing(*kept.front()));
  shares.push_back({kept.front(), k1});
  if (kept.size() >= 2) {
    // Starting at index 1 keeps the second share from going to the first theme again.
    const auto& second = kept[static_cast<size_t>(draw(1, static_cast<int>(kept.size()) - 1))];
    shares.push_back({second, std::min(boxChips - k1, missing(*second))});
  }
  return shares;
}

std::vector<ChipShare> WallpaperManager::PickPurchaseBox(int boxChips) const {
  // Adds 1 because GetRandomInt leaves out its upper bound while draw includes it.
  return PickPurchaseBox(boxChips, [](int a, int b) { return RandomUtil::GetRandomInt(a, b + 1); });
}

// A choice counts only if its id is known, so a server theme whose list is not back falls through
// to the background of the level. That one is reported only if it is a built-in theme the player
// owns; Fish, for example, gives 0.
int WallpaperManager::ThemeInUse(int level) const {
  const int current = GetCurrentTheme();
  if (current != 0 && (FindLocal(current) || GetWallPaperInfoById(current))) return current;
  const LiveWallpaper live = GetCurrentLiveWallpaper(level);
  for (const LocalTheme& t : kLocalThemes) {
    if (t.live == live && CheckIsGot(t.id)) return t.id;
  }
  return 0;
}

bool WallpaperManager::IsThemeInUse(int id) {
  const int level = economy::ports().maxAvailableLevel();
  // 0 is the answer for no theme, so it must not match an id of 0.
  return id != 0 && Instance().ThemeInUse(level) == id;
}

// The first match decides: a chosen built-in theme, a chosen listed theme, a background for title
// levels 3, 6 or 11, and last the level band.
LiveWallpaper WallpaperManager::GetCurrentLiveWallpaper(int level) const {
  const int current = GetCurrentTheme();
  if (const LocalTheme* t = FindLocal(current)) return t->live;
  if (GetWallPaperInfoById(current)) return LiveWallpaper::OtherStatic;
  const int title = economy::ports().currentTitleLevel();
  if (title == 3) return LiveWallpaper::Fish;
  if (title == 6) return LiveWallpaper::Snow;
  if (title == 11) return LiveWallpaper::Desert;
  static constexpr LiveWallpaper kBands[] = {LiveWallpaper::Night1, LiveWallpaper::Rain,
                                             LiveWallpaper::Night2, LiveWallpaper::Leaf,
                                             LiveWallpaper::Night3};
  // Each band lasts LEVEL_SEGMENT levels and the five repeat: levels 1 to LEVEL_SEGMENT give
  // Night1, the next stretch Rain, and the sixth Night1 again. The remainder keeps the sign of a
  // negative level, and such a band must not be used as an index.
  const int band = ((level - 1) / LEVEL_SEGMENT) % 5;
  return band < 0 ? LiveWallpaper::Rain : kBands[band];
}

std::string_view LiveKindName(LiveWallpaper kind) {
  // Indexed by the enum's value, so the names must follow the order of LiveWallpaper, which is not
  // that of kLocalThemes. Values out of range get the last name.
  static constexpr std::string_view kNames[] = {"Night1", "Night2", "Night3", "Leaf",       "Rain",
                                                "Fish",   "Snow",   "Desert", "OtherStatic"};
  const int i = static_cast<int>(kind);
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : kNames[8];
}

PaperLook WallpaperManager::GetCurrentPaperLook(int level) const {
  PaperLook look;
  look.live = GetCurrentLiveWallpaper(level);
  const int current = GetCurrentTheme();
  auto info = GetWallPaperInfoById(current);
  // A server theme fills url, the other kinds fill sprite, so a page can tell whether it has to
  // load the picture from the web.
  if (info && !info->isLocal && !info->isSpecialSource) {
    look.url = info->bigPicUrl;
  } else if (info) {
    look.sprite = info->Texture();
  } else if (look.live != LiveWallpaper::OtherStatic) {
    // Level bands and title backgrounds: the page background of that kind.
    look.sprite =
        std::string(WallPaperInfo::kLocalSpritePrefix) + std::string(LiveKindName(look.live));
  } else {
    look.sprite = PaperTextureLoader::Instance().GetLocalPaperTexture(kNight1);
  }
  return look;
}

int WallpaperManager::GetRecodeBuyPackCount() { return PrefsStore::GetInt(kBuyCountKey, 0); }

void WallpaperManager::RecodeBuyChipPack() {
  const int count = GetRecodeBuyPackCount();
  // True for the purchase that fills the limit. The level is stored first since AdjustLimitLevel
  // reads it: at level 47 the target becomes 5, 47 / 10 is 4, and listeners are told 50.
  if (count == buyCountLimit - 1) {
    PrefsStore::SetInt(kLimitLevelKey, MaxLevel());
    AdjustLimitLevel();
  }
  PrefsStore::SetInt(kBuyCountKey, count + 1);
  PrefsStore::Save();
}

void WallpaperManager::AdjustLimitLevel() {
  // The wait ends at the next multiple of ten above the stored level: 47 leads to 50, and 50 to
  // 60. Below it listeners get that level; from there on a used-up limit is cleared.
  const int target = (PrefsStore::GetInt(kLimitLevelKey, 0) + 10) / 10;
  if (MaxLevel() / 10 < target) {
    LimitLevelEvent.Invoke(target * 10);
  } else if (IsReachPackLimit()) {
    ResetBuyChipPack();
  }
}

int WallpaperManager::GetTargetLevel() {
  // The same rounding as in AdjustLimitLevel, given in levels; the two must change together.
  return (PrefsStore::GetInt(kLimitLevelKey, 0) + 10) / 10 * 10;
}

void WallpaperManager::ResetBuyChipPack() {
  PrefsStore::SetInt(kBuyCountKey, 0);
  PrefsStore::Save();
}

// While time is left, a countdown passes the seconds on to LimitTimeEvent; once it has run out, a
// used-up limit is cleared.
void WallpaperManager::AdjustLimitTime() {
  const int left = LimitTimeLastTime();
  if (left > 0) {
    if (CountDownCenter* center = CountDownCenter::DefaultCenter()) {
      center->StartCountDown(left, kLimitTimeKey, CountdownCallback(this, [](int seconds) {
                               Instance().LimitTimeEvent.Invoke(seconds);
                             }));
    }
  } else if (IsReachPackLimit()) {
    ResetBuyChipPack();
  }
}

int WallpaperManager::LimitTimeLastTime() {
  // Stored time plus kLimitSeconds minus now; zero or less means the wait is over.
  return static_cast<int>(PrefsStore::GetInt(kLimitTimeKey, 0) - Now() + kLimitSeconds);
}

PaperTextureLoader& PaperTextureLoader::Instance() {
  static PaperTextureLoader loader;
  return loader;
}

std::string PaperTextureLoader::GetLocalPaperTexture(int id) const {
  const LocalTheme* t = FindLocal(id);
  // An id that is not built in gives an empty path.
  return t ? std::string(WallPaperInfo::kLocalSpritePrefix) + t->name : std::string();
}

}  // namespace qv

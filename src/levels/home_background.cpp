#include "levels/home_background.h"

#include "core/app_globals.h"
#include "core/event_names.h"
#include "economy/wallpaper_manager.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_cache.h"
#include "engine/scene/scene_object.h"
#include "engine/util/log.h"
#include "levels/level_controller.h"
#include "levels/story_manager.h"
#include "services/web_image_cache_store.h"
#include "services/web_image_download_manager.h"
#include "services/web_raw_image.h"
#include "ui/records/wall_paper_info.h"

namespace qv {

int HomeBackground::EffectIndex(std::string_view kind) {
  struct Row {
    std::string_view kind;
    int index;
  };
  static constexpr Row kTable[] = {{"Night1", 1}, {"Night2", 1}, {"Night3", 1}, {"Leaf", 3},
                                   {"Rain", 0},   {"Fish", 2},   {"Snow", 4},   {"Desert", 5}};
  for (const Row& row : kTable) {
    if (row.kind == kind) return row.index;
  }
  return 0;
}

std::string_view HomeBackground::KindName(LiveWallpaper kind) {
  static constexpr std::string_view kNames[] = {"Night1", "Night2", "Night3", "Leaf",       "Rain",
                                                "Fish",   "Snow",   "Desert", "OtherStatic"};
  const int i = static_cast<int>(kind);
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : std::string_view(kStatic);
}

void HomeBackground::Awake() {
  AppGlobals::EventDispatcher().AddEventListener(EventNames::CHANGE_WALLPAPER, this,
                                                 &HomeBackground::OnChangeWallpaper);
  listening_ = true;
  if (isAuto) OnEnter(LevelController::Instance().CurrentLevel);
}

void HomeBackground::OnDestroy() {
  if (!listening_) return;
  listening_ = false;
  AppGlobals::EventDispatcher().RemoveEventListener(EventNames::CHANGE_WALLPAPER, this,
                                                    &HomeBackground::OnChangeWallpaper);
}

void HomeBackground::OnChangeWallpaper(AppEventBase& /*event*/) { OnEnter(1); }

void HomeBackground::DestroyEffect() {
  if (SceneObject* effect = currentDynamicBgEffect.get()) SceneObject::Destroy(effect);
  currentDynamicBgEffect = nullptr;
  currentLivePapaer = kStatic;
}

void HomeBackground::ShowTexture(std::shared_ptr<Texture> texture) {
  WebRawImage* image = webRawImage.get();
  if (!image) return;
  image->SetTexture(std::move(texture));
  image->ResetUrl();
}

void HomeBackground::OnEnter(int level, bool /*unused*/) {
  WallpaperManager& wallpapers = WallpaperManager::Instance();
  const std::string kind(KindName(wallpapers.GetCurrentLiveWallpaper(level)));
  if (kind != kStatic) {
    if (kind == currentLivePapaer) return;
    DestroyEffect();
    ShowLiveWallpaper(kind);
    currentLivePapaer = kind;
    return;
  }
  DestroyEffect();
  if (!wallpapers.IsFunctionUnlock()) return;
  std::shared_ptr<WallPaperInfo> info = wallpapers.GetWallPaperInfoById(wallpapers.GetCurrentTheme());
  if (!info) {
    SetLocalPicture(kFallbackPicture);
    return;
  }
  if (info->isLocal || info->isSpecialSource) {
    std::shared_ptr<const Sprite> sprite =
        info->Texture().empty() ? nullptr : SpriteCache::Get(info->Texture());
    std::shared_ptr<Texture> texture = sprite ? sprite->texture : nullptr;
    if (texture) {
      ShowTexture(std::move(texture));
    } else {
      SetLocalPicture(kFallbackPicture);
    }
    return;
  }
  if (info->bigPicUrl.empty()) {
    SetLocalPicture(kFallbackPicture);
    return;
  }
  WebImageCacheStore& cache = WebImageCacheStore::Instance();
  WebRawImage* image = webRawImage.get();
  if (image && (cache.GetMemoryCacheTexture2D(info->bigPicUrl) ||
                cache.GetLocalCacheUrl(info->bigPicUrl))) {
    image->SetWebSprite(info->bigPicUrl);
    return;
  }
  SetLocalPicture(kFallbackPicture);
  // Fetched now so that a later entry finds it cached.
  if (WebImageDownloadManager* downloads = WebImageDownloadManager::Instance()) {
    downloads->DownLoadFile(info->bigPicUrl, true);
  }
}

void HomeBackground::ShowLiveWallpaper(std::string_view kind) {
  SetLocalPicture(kind);
  SpawnDynamicEffect(EffectIndex(kind));
}

void HomeBackground::SetLocalPicture(std::string_view name) {
  StoryManager& story = StoryManager::Instance();
  if (auto it = story.localCache.find(name); it != story.localCache.end()) {
    ShowTexture(it->second);
    return;
  }
  StoryManager::Bytes bytes = story.GetTexture(name, name);
  if (!bytes || bytes->empty()) return;
  std::shared_ptr<Texture> texture = Texture::Decode(bytes->data(), bytes->size());
  if (!texture) {
    Log::Once("home-bg:bad:" + std::string(name),
              "home background: the picture \"" + std::string(name) + "\" cannot be decoded");
    return;
  }
  ShowTexture(texture);
  story.localCache.emplace(std::string(name), std::move(texture));
}

void HomeBackground::SpawnDynamicEffect(int index) {
  if (currentDynamicBgEffect.get() || DynamicEffects.empty() || index < 0 ||
      index >= static_cast<int>(DynamicEffects.size())) {
    return;
  }
  SceneObject* prefab = DynamicEffects[static_cast<size_t>(index)].get();
  if (!prefab) return;
  SceneObject* copy = SceneObject::Instantiate(*prefab, gameObject()->parent());
  if (!copy) return;
  // Right above the picture, under the pages.
  copy->transform().SetSiblingIndex(transform().GetSiblingIndex() + 1);
  copy->SetActive(true);
  currentDynamicBgEffect = Ref<SceneObject>(copy);
}

}  // namespace qv

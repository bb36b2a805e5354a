/*
 * Sends the two content list requests; the article request is built on each call, the wallpaper
 * request once, so sending and key lookup share one address.
 */
#include "services/server/event_content_api.h"

namespace qv {

void ArticleListApi::Request() {
  SendRequest(HttpRequestBuilder().Path("event").Path("articleList"));
}

WallpaperListApi::WallpaperListApi(SceneObject* owner)
    : BaseAPI(owner), builder_(HttpRequestBuilder().Path("event").Path("wallpaperList")) {
  IsSaveCache = true;
  Expired = CACHE_SECONDS;
}

void WallpaperListApi::Request() { SendRequest(builder_); }

std::string WallpaperListApi::GetCacheFileName() const {
  return BaseAPI::GetCacheFileName(builder_);
}

}  // namespace qv

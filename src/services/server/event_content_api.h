#pragma once
// Requests of the "event" content endpoints: articles and wallpapers.
#include <string>

#include "services/server/base_api.h"
#include "services/server/http_request_builder.h"

namespace qv {

class ArticleListApi : public BaseAPI {
 public:
  using BaseAPI::BaseAPI;
  void Request();
};

// Built when created; replies are kept two days.
class WallpaperListApi : public BaseAPI {
 public:
  static constexpr int CACHE_SECONDS = 172800;
  explicit WallpaperListApi(SceneObject* owner);
  void Request();
  using BaseAPI::GetCacheFileName;
  // Key of the prepared request, for reading the last stored reply after an error.
  std::string GetCacheFileName() const;

 private:
  HttpRequestBuilder builder_;
};

}  // namespace qv

#pragma once
// Fetches a picture once and keeps it as "<data folder>/ImageCache/<MD5 upper-case hex>" in PNG;
// later requests for the address read that copy.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace qv {

class Texture;

using ImageLoadedHandler = std::function<void(bool, std::shared_ptr<Texture>)>;

class AsyncImageDownload : public Component {
 public:
  // The shared downloader, created on first use on its own persistent object.
  static AsyncImageDownload* Instance();
  static AsyncImageDownload* GetInstance() { return Instance(); }
  // MD5 of the address's bytes, 32 upper-case hex digits.
  static std::string Md5Sum(const std::string& address);

  void Awake() override;
  bool EnsureFolder();
  void SetAsyncImage(const std::string& address, ImageLoadedHandler handler);
  void DownloadImage(const std::string& address, ImageLoadedHandler handler);
  void LoadLocalImage(const std::string& address, ImageLoadedHandler handler);

  const std::string& path() const { return path_; }
  std::string FilePath(const std::string& address) const { return path_ + Md5Sum(address); }

 private:
  inline static Ref<AsyncImageDownload> createdInstance;
  std::string path_;
};

}  // namespace qv

#pragma once
// Downloads pictures into "<data folder>/dls/<md5 of address>" as PNG files, at most
// maxDownloads at a time; later requests wait in order. Failures leave no file and are not
// retried; a later Download of the address starts afresh.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/objects/mono_singleton.h"

namespace qv {

struct Sprite;

class DownloadController : public MonoSingleton<DownloadController> {
 public:
  int maxDownloads = 5;
  std::deque<std::string> waitingUrls;
  std::vector<std::string> activeUrls;

  // Ignored when the address is being transferred (any case) or already waiting (exact).
  void Download(const std::string& address);
  void StartWaiting();
  void DoAction(const std::string& address);
  void Done(const std::string& address);

  // The cached picture as a whole-texture sprite (pivot centre, 100 pixels per unit); false
  // when the file is missing, unreadable or not a picture.
  static bool TryGetSprite(const std::string& address, std::shared_ptr<Sprite>& sprite);
  static std::string GetCachePath(const std::string& address);
};

}  // namespace qv

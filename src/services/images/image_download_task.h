#pragma once
// One download of one picture address, shared by every listener waiting for that address. The
// transfer is polled every 0.25 s and aborted when it gains less than a tenth of its size in
// StallLimit seconds. Listeners are told once: the picture, or a failure.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/task.h"
#include "services/images/web_image_loading.h"

namespace qv {

class Component;

class ImageDownloadTask : public std::enable_shared_from_this<ImageDownloadTask> {
 public:
  static constexpr int RequestTimeout = 10;
  // Full-screen pictures are larger than server replies, but never this large.
  static constexpr uint64_t MaxPictureBytes = 16 << 20;
  static constexpr int StallLimit = 20;
  static constexpr float PollInterval = 0.25f;

  // Run after the download has ended (success or failure), once all listeners were told.
  std::function<void()> OnCompleteAction;
  // Absent (null) entries are skipped; removal leaves a null so that a list being walked holds.
  std::vector<IWebTextureLoading*> Texture2DLoadingCallbacks;
  std::vector<IWebSpriteLoading*> SpriteLoadingCallbacks;

  // Starts the download on the host. saveToDisk writes the received bytes as the disk copy (never
  // for a local address).
  void Download(Component* host, std::string_view address, bool saveToDisk);

  // Removes the listener; false when it was not in the list.
  bool RemoveListener(IWebTextureLoading* listener);
  bool RemoveListener(IWebSpriteLoading* listener);

 private:
  static Task Run(std::shared_ptr<ImageDownloadTask> self, Component* host, std::string address,
                  bool saveToDisk);
  // quiet: the host is known not to answer (its one warning is given); logged at info level.
  void Fail(const std::string& error, bool quiet = false);
};

}  // namespace qv

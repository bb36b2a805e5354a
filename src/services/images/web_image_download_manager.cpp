/*
 * Keeps a map from address to running task, so that a second request joins the first one's
 * listeners instead of fetching again. A task removes its own entry through its completion action.
 * Listeners are raw pointers, so whoever registers must withdraw through ClearDownloadingIfExists
 * before it is destroyed.
 */
#include "services/images/web_image_download_manager.h"

#include "engine/scene/ref.h"

namespace qv {

namespace {

// The unnamed second parameter only selects the list by listener type, which lets Start serve both
// kinds.
std::vector<IWebTextureLoading*>& ListOf(ImageDownloadTask& task, IWebTextureLoading*) {
  return task.Texture2DLoadingCallbacks;
}
std::vector<IWebSpriteLoading*>& ListOf(ImageDownloadTask& task, IWebSpriteLoading*) {
  return task.SpriteLoadingCallbacks;
}

}  // namespace

void WebImageDownloadManager::Awake() {
  MonoSingleton<WebImageDownloadManager>::Awake();
  downloads.clear();
}

std::unique_ptr<Component> WebImageDownloadManager::Clone() const {
  // Running downloads belong to this component's tasks: a copy starts with none.
  return std::make_unique<WebImageDownloadManager>();
}

template <class L>
void WebImageDownloadManager::Start(std::string_view address, L* listener, bool saveToDisk) {
  // The key is the address as given, so a web address and the local url of its disk copy count as
  // two downloads.
  if (auto it = downloads.find(address); it != downloads.end()) {
    if (listener) ListOf(*it->second, listener).push_back(listener);
    return;
  }
  auto task = std::make_shared<ImageDownloadTask>();
  const std::string key(address);
  Ref<WebImageDownloadManager> self(this);
  // The task owns this action, so a shared pointer to itself in it would keep the task alive
  // forever.
  std::weak_ptr<ImageDownloadTask> weak = task;
  task->OnCompleteAction = [self, key, weak] {
    WebImageDownloadManager* manager = self.get();
    if (!manager) return;
    // Only this task's entry: a newer task for the address stays registered.
    auto it = manager->downloads.find(key);
    if (it != manager->downloads.end() && it->second == weak.lock()) manager->downloads.erase(it);
  };
  if (listener) ListOf(*task, listener).push_back(listener);
  // Registered before starting: a failure at once (refused address) unregisters it again.
  downloads[key] = task;
  // The local shared pointer keeps the task alive here even if it ends at once and its map entry
  // is erased.
  task->Download(this, address, saveToDisk);
}

void WebImageDownloadManager::DownLoadFile(std::string_view address, IWebTextureLoading* listener,
                                           bool saveToDisk) {
  Start(address, listener, saveToDisk);
}

void WebImageDownloadManager::DownLoadFile(std::string_view address, IWebSpriteLoading* listener,
                                           bool saveToDisk) {
  Start(address, listener, saveToDisk);
}

void WebImageDownloadManager::ClearDownloadingIfExists(IWebTextureLoading* listener) {
  // Stops at the first match, which is enough for a listener that withdraws before each new
  // request.
  for (auto& [address, task] : downloads) {
    if (task->RemoveListener(listener)) return;
  }
}

void WebImageDownloadManager::ClearDownloadingIfExists(IWebSpriteLoading* listener) {
  for (auto& [address, task] : downloads) {
    if (task->RemoveListener(listener)) return;
  }
}

}  // namespace qv

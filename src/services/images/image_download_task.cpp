/*
 * Fetches one picture for a group of listeners and tells them the outcome. A coroutine checks the
 * address, starts an HTTP client on the host object and polls it until it finishes, vanishes or
 * stalls. Success fills the shared cache and then informs texture listeners before sprite
 * listeners; failure goes through one common path. Either way the completion action runs last.
 */
#include "services/images/image_download_task.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/net/http_client.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/util/log.h"
#include "services/images/web_image_cache_store.h"

namespace qv {

namespace {

constexpr std::string_view kLocalPrefix = "file:///";

// What the transfer reported, kept past the client's removal of itself.
struct Outcome {
  bool done = false;
  std::string error;  // empty on success
  bool unreachable = false;
  std::string bytes;
  std::shared_ptr<Texture> texture;
};

bool IsWebAddress(std::string_view address) {
  return address.starts_with("http://") || address.starts_with("https://");
}

// Empties the slot instead of erasing it, so the index loops that notify listeners neither skip
// nor repeat anyone when one is removed midway.
template <class T>
bool Remove(std::vector<T*>& list, T* listener) {
  auto it = std::find(list.begin(), list.end(), listener);
  // The null test matters because searching for null would match a slot emptied earlier.
  if (it == list.end() || !listener) return false;
  *it = nullptr;
  return true;
}

}  // namespace

void ImageDownloadTask::Download(Component* host, std::string_view address, bool saveToDisk) {
  // shared_from_this needs the task to be owned by a shared_ptr already; the coroutine's copy then
  // keeps it alive. The address is copied because a string_view may not outlast the first
  // suspension.
  StartTask(host, Run(shared_from_this(), host, std::string(address), saveToDisk));
}

bool ImageDownloadTask::RemoveListener(IWebTextureLoading* listener) {
  return Remove(Texture2DLoadingCallbacks, listener);
}

bool ImageDownloadTask::RemoveListener(IWebSpriteLoading* listener) {
  return Remove(SpriteLoadingCallbacks, listener);
}

void ImageDownloadTask::Fail(const std::string& error, bool quiet) {
  if (quiet) {
    Log::Info("picture not received: " + error);
  } else {
    Log::Warning("picture not received: " + error);
  }
  // By index: a listener may ask for another picture while being told.
  for (size_t i = 0; i < SpriteLoadingCallbacks.size(); ++i) {
    if (auto* l = SpriteLoadingCallbacks[i]) l->OnLoadFail();
  }
  for (size_t i = 0; i < Texture2DLoadingCallbacks.size(); ++i) {
    if (auto* l = Texture2DLoadingCallbacks[i]) l->OnLoadFail();
  }
  if (OnCompleteAction) OnCompleteAction();
}

Task ImageDownloadTask::Run(std::shared_ptr<ImageDownloadTask> self, Component* host,
                            std::string address, bool saveToDisk) {
  WebImageCacheStore& store = WebImageCacheStore::Instance();
  const bool local = address.starts_with(kLocalPrefix);
  // Addresses come from server replies: only the web, or a disk copy our own cache named.
  if (local ? !store.IsLocalCacheUrl(address) : !IsWebAddress(address)) {
    self->Fail("refused address " + address);
    co_return;
  }

  HttpRequest request;
  request.url = address;
  request.timeout_seconds = RequestTimeout;
  request.allow_local_file = local;
  request.max_reply_bytes = MaxPictureBytes;
  // Screens ask again for a missing picture each time they show it.
  request.hold_while_unreachable = !local;
  // A null host yields no client and ends in Fail, so listeners still get an answer.
  HttpClient* client = host ? HttpClient::Create(host->gameObject(), std::move(request)) : nullptr;
  if (!client) {
    self->Fail("no host for the download");
    co_return;
  }
  auto outcome = std::make_shared<Outcome>();
  client->OnSuccess = [outcome, client] {
    outcome->done = true;
    outcome->bytes = client->bytes();
    outcome->texture = client->DecodeTexture();
  };
  client->OnError = [outcome, client] {
    outcome->done = true;
    outcome->error = client->ErrorMsg().empty() ? "request failed" : client->ErrorMsg();
    outcome->unreachable = client->Unreachable();
  };
  Ref<HttpClient> ref(client);
  client->Request();

  float last_progress = 0;
  int stall_count = 0;
  // Turns the time limit into a number of polls: an interval of 0.5 s and a limit of 10 s would
  // give 20.
  constexpr int kStallPolls = static_cast<int>((1 / PollInterval) * StallLimit);
  while (!outcome->done) {
    co_await WaitUnscaled(PollInterval);
    // Checked again before the reference: a client that finished during the wait may have removed
    // itself, and would otherwise be reported as dropped.
    if (outcome->done) break;
    HttpClient* live = ref.get();
    if (!live) {
      outcome->done = true;
      outcome->error = "request dropped";
      break;
    }
    const float progress = live->progress();
    // Progress is measured from the last mark, not the last poll, so slow gains add up. At 0.03
    // per poll the count reaches 3, then the fourth poll sees 0.12, clears it and moves the mark.
    if (std::fabs(progress - last_progress) < 0.1f) {
      if (++stall_count >= kStallPolls) {
        live->Abort();
        // Set by hand after Abort, so the loop ends without depending on a callback, and the stall
        // text replaces any error Abort may have reported.
        outcome->done = true;
        outcome->error = "stalled for " + std::to_string(StallLimit) + " s, aborted";
      }
    } else {
      stall_count = 0;
      last_progress = progress;
    }
  }

  // Only the error text decides failure. A reply that arrived but did not decode goes on with a
  // null texture: nothing is cached, and listeners receive OnLoadComplete with null.
  if (!outcome->error.empty()) {
    self->Fail(outcome->error, outcome->unreachable);
    co_return;
  }

  std::shared_ptr<Texture> texture = outcome->texture;
  // Cached before anyone is told, so a listener that looks the address up finds it.
  if (texture) {
    store.CacheTexture2D(address, texture);
    // A local address is already the disk copy, so it is not written again.
    if (saveToDisk && !local) store.SaveToLocal(address, outcome->bytes);
  }
  if (!self->Texture2DLoadingCallbacks.empty()) {
    for (size_t i = 0; i < self->Texture2DLoadingCallbacks.size(); ++i) {
      if (auto* l = self->Texture2DLoadingCallbacks[i]) l->OnLoadComplete(texture);
    }
  }
  // The sprite is made only when someone wants one, and its listeners share the same object.
  if (!self->SpriteLoadingCallbacks.empty()) {
    std::shared_ptr<const Sprite> sprite;
    if (texture) {
      auto made = std::make_shared<Sprite>(Sprite::FromTexture(texture));
      made->pivot = {0.5f, 0.5f};
      sprite = made;
      store.CacheSprite(address, sprite);
    }
    for (size_t i = 0; i < self->SpriteLoadingCallbacks.size(); ++i) {
      if (auto* l = self->SpriteLoadingCallbacks[i]) l->OnLoadComplete(sprite);
    }
  }
  if (self->OnCompleteAction) self->OnCompleteAction();
}

}  // namespace qv

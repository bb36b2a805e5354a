/*
 * Serves a picture from its cached file when there is one and otherwise over the network,
 * reporting to a handler in both cases. The file name depends only on the address, which is how a
 * later request finds what an earlier download saved. Both paths run as tasks on the shared
 * component, so the handler may be called after the request has returned.
 */
#include "services/images/async_image_download.h"

#include <exception>

#include "engine/data/codec.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/task.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/util/log.h"
#include "services/images/png_file_writer.h"
#include "services/server/http_get.h"

namespace qv {

namespace {

// Exceptions from a handler end here, so they cannot escape into the request callback. An empty
// handler is allowed.
void Tell(const ImageLoadedHandler& handler, bool ok, std::shared_ptr<Texture> texture) {
  if (!handler) return;
  try {
    handler(ok, std::move(texture));
  } catch (const std::exception& e) {
    Log::Error(std::string("image handler failed: ") + e.what());
  } catch (...) {
    Log::Error("image handler failed");
  }
}

}  // namespace

AsyncImageDownload* AsyncImageDownload::Instance() {
  if (!createdInstance.get()) {
    SceneObject* object = SceneObject::Create("AsyncImageDownload");
    SceneManager::DontDestroyOnLoad(object);
    createdInstance = Ref<AsyncImageDownload>(object->AddComponent<AsyncImageDownload>());
    // Needs path_, which Awake sets, so Awake must have run by the time AddComponent returns.
    createdInstance->EnsureFolder();
  }
  return createdInstance.get();
}

// The digest is case-sensitive: addresses differing only in case get separate files.
std::string AsyncImageDownload::Md5Sum(const std::string& address) { return Md5HexUpper(address); }

// The trailing slash matters, as FilePath appends the digest directly.
void AsyncImageDownload::Awake() { path_ = DataFolder::Path() + "/ImageCache/"; }

bool AsyncImageDownload::EnsureFolder() {
  if (!AtomicFile::Exists(path_)) AtomicFile::CreateFolders(path_);
  return true;
}

void AsyncImageDownload::SetAsyncImage(const std::string& address, ImageLoadedHandler handler) {
  if (AtomicFile::Exists(FilePath(address))) {
    LoadLocalImage(address, std::move(handler));
  } else {
    DownloadImage(address, std::move(handler));
  }
}

void AsyncImageDownload::DownloadImage(const std::string& address, ImageLoadedHandler handler) {
  const std::string file = FilePath(address);
  StartTask(
      HttpGet::GET(this, address, [handler = std::move(handler), file](const HttpGetReply* reply) {
        // The reply is touched only after IsError has ruled out a failure.
        auto texture = HttpGet::IsError(reply) ? nullptr : reply->texture();
        if (!texture) {
          Tell(handler, false, nullptr);
          return;
        }
        // Saved before the handler is told, so a handler that asks for the address again can find
        // the file.
        PngFileWriter::Save(file, reply->bytes, texture);
        Tell(handler, true, texture);
      }));
}

void AsyncImageDownload::LoadLocalImage(const std::string& address, ImageLoadedHandler handler) {
  // Built here from our own folder and an MD5 name, never taken from outside.
  const std::string local = "file:///" + FilePath(address);
  StartTask(HttpGet::GET(
      this, local,
      [handler = std::move(handler), local](const HttpGetReply* reply) {
        auto texture = HttpGet::IsError(reply) ? nullptr : reply->texture();
        if (!texture) Log::Warning("cached picture unreadable: " + local);
        Tell(handler, texture != nullptr, texture);
      },
      /*allow_local_file=*/true));
}

}  // namespace qv

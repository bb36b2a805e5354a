/*
 * Finds a portrait by trying cheaper sources first and feeds what it finds back into them: a file
 * hit goes into memory, a web reply into memory and then to the file. One store, created on first
 * use, is shared by the static methods, so callers on different screens see the same pictures.
 * Memory and file both go by the MD5 key of the address, which keeps the two in step. The local
 * player's details sit beside the map and are not looked up by key.
 */
#include "services/images/picture_manager.h"

#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "core/util/misc_util.h"
#include "engine/net/http_client.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/util/log.h"
#include "services/images/png_file_writer.h"

namespace qv {
namespace {

struct Store {
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> pictures;
  std::string myName, myStars;
  std::shared_ptr<Texture> myPortrait;
};

Store& TheStore() {
  static Store store;
  return store;
}

bool IsWebAddress(std::string_view url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

// Null stands for a missing file, a folder, a failed read, an empty file and bytes that do not
// decode alike; Load treats them all as a damaged copy.
std::shared_ptr<Texture> ReadFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  std::vector<uint8_t> bytes;
  if (AtomicFile::ReadBytes(path, bytes) != AtomicFile::ReadStatus::kOk || bytes.empty()) {
    return nullptr;
  }
  return Texture::Decode(bytes.data(), bytes.size());
}

}  // namespace

void PictureManager::AddRankingHeadProtrait(const std::string& key,
                                            std::shared_ptr<Texture> picture) {
  if (!picture) return;
  // emplace leaves an existing entry untouched, so a picture already handed out under a key is not
  // swapped for another.
  TheStore().pictures.emplace(key, std::move(picture));
}

std::shared_ptr<Texture> PictureManager::GetRankingHeadProtrait(const std::string& key) {
  auto& pictures = TheStore().pictures;
  auto it = pictures.find(key);
  // Null pictures are refused on adding, so null here means that the key is unknown.
  return it == pictures.end() ? nullptr : it->second;
}

bool PictureManager::IsHaveRankingHeadProtrait(const std::string& key) {
  return TheStore().pictures.count(key) > 0;
}

void PictureManager::SetMyInformation(std::string name, std::string stars,
                                      std::shared_ptr<Texture> portrait) {
  Store& s = TheStore();
  s.myName = std::move(name);
  s.myStars = std::move(stars);
  s.myPortrait = std::move(portrait);
}

std::tuple<std::string, std::string, std::shared_ptr<Texture>> PictureManager::GetMyInformation() {
  const Store& s = TheStore();
  return {s.myName, s.myStars, s.myPortrait};
}

void PictureManager::SetRankingHeadProtrait(std::shared_ptr<Texture> portrait) {
  // Replaces the local player's portrait alone; the map of other players' pictures and the stored
  // name and stars are not touched.
  TheStore().myPortrait = std::move(portrait);
}

std::string PictureManager::KeyOf(std::string_view url) { return MiscUtil::Md5Sum(url); }

std::string PictureManager::LocalPath(std::string_view url) {
  return DataFolder::Join(KeyOf(url) + ".png");
}

void PictureManager::Load(Component* host, const std::string& url, Done done) {
  if (!done) done = [](std::shared_ptr<Texture>) {};
  const std::string key = KeyOf(url);
  if (auto hit = GetRankingHeadProtrait(key)) {
    done(hit);
    return;
  }
  if (url.empty()) {
    done(nullptr);
    return;
  }
  // Addresses come from server replies: the web only, never a path of this device.
  if (!IsWebAddress(url)) {
    Log::Warning("portrait: refused address '" + url + "'");
    done(nullptr);
    return;
  }
  const std::string path = LocalPath(url);
  if (std::filesystem::exists(path)) {
    // A file hit calls done before Load returns, as the refusals do; a caller must be ready for
    // its callback to run inside this call.
    if (auto picture = ReadFile(path)) {
      AddRankingHeadProtrait(key, picture);
      done(picture);
      return;
    }
    Log::Warning("portrait: the saved copy " + path + " is damaged; fetching it again");
    // Removed before the fetch, so that if the fetch fails too, the next Load does not stumble
    // over the same bytes.
    AtomicFile::Remove(path);
  }
  // The request is created on the host's game object, so without one only memory and the file can
  // serve the picture.
  if (!host || !host->gameObject()) {
    done(nullptr);
    return;
  }
  HttpRequest request;
  request.url = url;
  request.timeout_seconds = kRequestSeconds;
  request.max_reply_bytes = kMaxPictureBytes;
  HttpClient* client = HttpClient::Create(host->gameObject(), std::move(request));
  if (!client) {
    done(nullptr);
    return;
  }
  // The handlers hold copies of key, path and done because Load has returned by the time a reply
  // comes. Nothing records a request under way: two loads of one address may both fetch, and each
  // done then gets its own decoded picture while memory keeps the first.
  client->OnSuccess = [client, key, path, done] {
    std::shared_ptr<Texture> picture = client->DecodeTexture();
    if (!picture) {
      Log::Warning("portrait: the reply is not a picture");
      done(nullptr);
      return;
    }
    AddRankingHeadProtrait(key, picture);
    const std::string& bytes = client->bytes();
    // The result is not checked: a failed save costs only a new fetch in a later run, and the
    // picture is still delivered.
    PngFileWriter::Save(path, bytes, picture);
    done(picture);
  };
  client->OnError = [client, done] {
    Log::Warning("Error while Receiving: " + client->ErrorMsg());
    done(nullptr);
  };
  // Comes last, once both handlers are set, so that no outcome can go unheard.
  client->Request();
}

void PictureManager::ClearMemory() { TheStore().pictures.clear(); }

}  // namespace qv

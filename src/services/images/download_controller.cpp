/*
 * Runs picture downloads through a fixed number of slots. A request joins the waiting queue, moves
 * to the active list when a slot is free, and leaves it when its transfer ends, which in turn
 * starts the next one. Results are not announced: callers ask for the cached sprite when they want
 * it.
 */
#include "services/images/download_controller.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>

#include "core/storage/file_store.h"
#include "core/util/string_util.h"
#include "engine/render/sprite.h"
#include "engine/storage/data_folder.h"
#include "engine/util/log.h"
#include "services/images/png_file_writer.h"
#include "services/server/http_get.h"

namespace qv {

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

void DownloadController::Download(const std::string& address) {
  auto same = [&](const std::string& a) { return SameIgnoringCase(a, address); };
  if (std::any_of(activeUrls.begin(), activeUrls.end(), same)) return;
  if (std::find(waitingUrls.begin(), waitingUrls.end(), address) != waitingUrls.end()) return;
  waitingUrls.push_back(address);
  StartWaiting();
}

void DownloadController::StartWaiting() {
  while (static_cast<int>(activeUrls.size()) < maxDownloads && !waitingUrls.empty()) {
    // Moved out before pop_front destroys the element. Popping before DoAction also means a nested
    // StartWaiting could not start the same address twice.
    std::string next = std::move(waitingUrls.front());
    waitingUrls.pop_front();
    DoAction(next);
  }
}

void DownloadController::DoAction(const std::string& address) {
  // Listed before the task starts, because the loop in StartWaiting counts this list and Done
  // searches it. With five active, a sixth address stays queued.
  activeUrls.push_back(address);
  const std::string path = GetCachePath(address);
  // Address and path are captured by value, since the caller's string is gone when the reply
  // arrives.
  StartTask(HttpGet::GET(this, address, [this, address, path](const HttpGetReply* reply) {
    const bool received = !HttpGet::IsError(reply) && reply->texture() != nullptr;
    if (received) {
      // An exception leaving this callback would skip Done and keep the slot occupied, so a failed
      // save is only logged.
      try {
        PngFileWriter::Save(path, reply->bytes, reply->texture());
      } catch (const std::exception& e) {
        Log::Warning(std::string("picture not kept: ") + e.what());
      }
    } else {
      const std::string line =
          "picture download failed: " + address + (reply ? " (" + reply->error + ")" : "");
      // An unreachable network is logged as information, other failures as warnings.
      if (reply && reply->unreachable) {
        Log::Info(line);
      } else {
        Log::Warning(line);
      }
    }
    Done(address);
  }));
}

void DownloadController::Done(const std::string& address) {
  auto it = std::find_if(activeUrls.begin(), activeUrls.end(),
                         [&](const std::string& a) { return SameIgnoringCase(a, address); });
  if (it != activeUrls.end()) activeUrls.erase(it);
  StartWaiting();
}

bool DownloadController::TryGetSprite(const std::string& address, std::shared_ptr<Sprite>& sprite) {
  // Cleared first, so a false return leaves no earlier sprite behind.
  sprite.reset();
  std::vector<uint8_t> bytes;
  if (!FileStore::LoadBin(GetCachePath(address), bytes) || bytes.empty()) return false;
  auto texture = Texture::Decode(bytes.data(), bytes.size());
  if (!texture) return false;
  // At 100 pixels per unit, a 256-pixel-wide picture is 2.56 units wide.
  auto made = std::make_shared<Sprite>(Sprite::FromTexture(texture, 100));
  made->pivot = {0.5f, 0.5f};
  sprite = std::move(made);
  return true;
}

std::string DownloadController::GetCachePath(const std::string& address) {
  return DataFolder::Path() + "/dls/" + StringUtil::GetMd5Hash(address);
}

}  // namespace qv

/*
 * Makes wallpaper records and answers questions about their state. Server themes pass a field
 * check, while packaged ones are filled in directly. Progress and ownership are looked up by id on
 * each call, so id must be set first. The sprite path alone is cached.
 */
#include "ui/records/wall_paper_info.h"

#include "core/storage/prefs_store.h"
#include "engine/data/json_node.h"
#include "engine/util/log.h"

namespace qv {
namespace {

// A field that must be a number; numeric texts pass as the lenient reads allow.
bool ReadNumber(const JsonNode& node, const char* key, int& out) {
  const JsonNode& value = node[key];
  if (!value.IsNumeric()) return false;
  out = value.AsInt();
  return true;
}

}  // namespace

std::shared_ptr<WallPaperInfo> WallPaperInfo::CreateWithJson(const JsonNode& node) {
  auto info = std::make_shared<WallPaperInfo>();
  const JsonNode& thumb = node["thumbnailUrl"];
  const JsonNode& image = node["imageUrl"];
  // Both numbers are required, but either address may be absent or null; any other non-text value
  // there rejects the element.
  if (!node.IsObject() || !ReadNumber(node, "id", info->id) ||
      !ReadNumber(node, "tatterCount", info->maxProgress) ||
      (thumb.Exists() && !thumb.IsString() && !thumb.IsNull()) ||
      (image.Exists() && !image.IsString() && !image.IsNull())) {
    Log::Warning("wallpaper list: skipped an unreadable element " + node.Value());
    return nullptr;
  }
  info->thumbnailUrl = thumb.Value();
  info->bigPicUrl = image.Value();
  return info;
}

std::shared_ptr<WallPaperInfo> WallPaperInfo::Local(int id, std::string name) {
  auto info = std::make_shared<WallPaperInfo>();
  info->id = id;
  info->isLocal = true;
  info->thumbnailUrl = std::move(name);
  return info;
}

int WallPaperInfo::currentProgress() const {
  return PrefsStore::GetInt(kProgressKeyPrefix + std::to_string(id), 0);
}

float WallPaperInfo::completeProgress() const {
  // The casts avoid integer division: 3 of 12 pieces give 0.25, not 0.
  return static_cast<float>(currentProgress()) / static_cast<float>(maxProgress);
}

bool WallPaperInfo::isGot() const {
  return PrefsStore::GetBool(kGotKeyPrefix + std::to_string(id), false);
}

const std::string& WallPaperInfo::Texture() const {
  // The first non-empty path is kept, so later changes to the name or flags have no effect.
  // Local(-1, "forest") gives "Sprites/wallpaper_forest".
  if (texture_.empty()) {
    if (isLocal) {
      texture_ = kLocalSpritePrefix + thumbnailUrl;
    } else if (isSpecialSource) {
      texture_ = "Sprites/Bg/" + bigPicUrl;
    }
  }
  return texture_;
}

}  // namespace qv

/*
 * Keeps a process-wide map from lower-cased names to shadows, filled by Register and read by
 * ByName. Both fold the name before touching the map; lookups share the lock, while a registration
 * holds it alone.
 */
#include "engine/render/shadow_style.h"

#include <cctype>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>

namespace qv {
namespace {

struct ShadowTable {
  std::shared_mutex mutex;
  std::map<std::string, ShadowStyle, std::less<>> entries;
};

ShadowTable& Shadows() {
  // Allocated once and never freed, so lookups made while static objects are being destroyed still
  // find it.
  static auto* table = new ShadowTable;
  return *table;
}

std::string Lower(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void ShadowStyles::Register(std::string_view name, const ShadowStyle& shadow) {
  ShadowTable& table = Shadows();
  std::unique_lock lock(table.mutex);
  table.entries[Lower(name)] = shadow;
}

std::optional<ShadowStyle> ShadowStyles::ByName(std::string_view name) {
  const std::string key = Lower(name);
  ShadowTable& table = Shadows();
  std::shared_lock lock(table.mutex);
  auto it = table.entries.find(key);
  if (it == table.entries.end()) return std::nullopt;
  return it->second;
}

}  // namespace qv

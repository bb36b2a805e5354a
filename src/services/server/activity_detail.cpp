/*
 * Fills activity records from configuration JSON, sorts them into kinds by words in their name and
 * measures their time against the server clock. The kind also picks the file a click-finished
 * record is saved to; kinds without a file only change in memory. Reading and writing go through
 * the shared cache helper, which handles the whole record.
 */
#include "services/server/activity_detail.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/storage/cache_util.h"
#include "services/server/sync_data.h"

namespace qv {
namespace {

std::string Lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // UTF-8 bytes can be as plain char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string TextOf(const JsonNode& node) { return node.IsString() ? node.Value() : std::string(); }

}  // namespace

// startTime is not read from the node and stays 0 here. Without an "endTime" member endTime stays
// 0 too, so IsOnGoing is false for such a record.
ActivityDetail::ActivityDetail(const JsonNode& node)
    : id(node["id"].AsInt()),
      name(TextOf(node["name"])),
      picture(TextOf(node["picture"])),
      topic(TextOf(node["topic"])),
      targetType(TextOf(node["target_type"])) {
  for (const JsonNode& item : node["targets"].Items()) targets.emplace_back(item);
  if (const JsonNode* end = node.Find("endTime")) endTime = end->AsLong();
}

ActivitySubType ActivityDetail::GetSubType() const {
  const std::string lower = Lower(name);
  auto has = [&lower](const char* word) { return lower.find(word) != std::string::npos; };
  // The first match wins: a name such as "Wheel Sale" is a Wheel, not a Discount.
  if (has("wheel")) return ActivitySubType::Wheel;
  if (has("boggle")) return ActivitySubType::Boggle;
  if (has("bottle")) return ActivitySubType::DriftBottle;
  if (has("constellation")) return ActivitySubType::Constellation;
  if (has("sale") || name.find("discount") != std::string::npos) return ActivitySubType::Discount;
  if (has("video guess")) return ActivitySubType::Guess;
  return ActivitySubType::Unknown;
}

// Takes the last step in list order, which need not be the largest target.
int ActivityDetail::taskTarget() const { return targets.empty() ? 10 : targets.back().target; }

bool ActivityDetail::IsOnGoing() const {
  if (clickedFinish) return false;
  const int64_t now = SyncData::GetServerTimestamp();
  return startTime <= now && now < endTime;
}

int64_t ActivityDetail::LeftTime() const { return endTime - SyncData::GetServerTimestamp(); }

std::string ActivityDetail::GetLeftTime() const {
  const int64_t d = LeftTime();
  if (d < 0) return "00:00:00";
  // For example, 90061 seconds give 25 hours, 1 minute and 1 second, so "25:01:01".
  const long long hours = d / 3600;
  const long long minutes = (d - hours * 3600) / 60;
  const long long seconds = d - hours * 3600 - minutes * 60;
  // Large enough for any int64_t: up to 16 hour digits, six more characters and the terminator.
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds);
  return text;
}

void ActivityDetail::SetClickedFinish() {
  // Set before the switch so that the saved record already carries the flag.
  clickedFinish = true;
  switch (GetSubType()) {
    case ActivitySubType::Boggle:
    case ActivitySubType::Wheel:
      WriteToFile(this, "battle");
      break;
    case ActivitySubType::DriftBottle:
    case ActivitySubType::Constellation:
      WriteToFile(this, "collection");
      break;
    default:
      break;
  }
}

std::string ActivityDetail::ToString() const {
  std::string text = name + "-" + topic + "-" + std::to_string(startTime) + "-" +
                     std::to_string(endTime) + " - " + targetType;
  for (const TargetInfo& t : targets) {
    text += " - " + std::to_string(t.target) + "+" + std::to_string(t.coin) + "+" +
            std::to_string(t.star);
  }
  return text;
}

void ActivityDetail::WriteToFile(const ActivityDetail* record, std::string_view file_name) {
  if (!record) return;
  CacheUtil::Save(*record, file_name);
}

std::shared_ptr<ActivityDetail> ActivityDetail::ReadFromFile(std::string_view file_name) {
  CacheLoad<ActivityDetail> loaded = CacheUtil::Load<ActivityDetail>(file_name);
  if (!loaded.value) return nullptr;
  return std::make_shared<ActivityDetail>(std::move(*loaded.value));
}

}  // namespace qv

/*
 * Holds a packaged list of word explanations and looks words up in it for the early levels. Parse
 * must run before GetExplainByWord can find anything, since Instance() creates the manager with an
 * empty list.
 */
#include "levels/word_explain_manager.h"

#include <memory>

#include "core/util/string_util.h"
#include "engine/data/json_node.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"
#include "levels/level_controller.h"

namespace qv {

namespace {
std::unique_ptr<WordExplainManager>& Slot() {
  static std::unique_ptr<WordExplainManager> instance;
  return instance;
}
}  // namespace

WordExplainManager& WordExplainManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<WordExplainManager>();
  return *slot;
}

void WordExplainManager::ResetInstance() { Slot().reset(); }

void WordExplainManager::Parse() {
  // Cleared before reading, so a failed reload leaves no entries from the earlier list.
  entries_.clear();
  std::optional<std::string> text = Resources::Text("Levels/explaininfo");
  if (!text) return;
  std::string error;
  JsonNode list = JsonNode::Parse(*text, &error);
  if (!list.IsArray()) {
    Log::Warning("WordExplainManager: Levels/explaininfo is not a JSON array " + error);
    return;
  }
  entries_.reserve(list.Count());
  for (const JsonNode& item : list.Items()) {
    entries_.push_back(WordExplainEntry{item["word"].Value(), item["exp"].Value()});
  }
}

std::optional<WordExplainEntry> WordExplainManager::GetExplainByWord(std::string_view word) const {
  // The limit is inclusive and tested at each call: level 100 still gets an explanation, level 101
  // none, even for a listed word.
  if (LevelController::Instance().CurrentLevel > kLastExplainedLevel) return std::nullopt;
  for (const WordExplainEntry& e : entries_) {
    if (StringUtil::IsEqualToIgnoreCase(e.word, word)) return e;
  }
  return std::nullopt;
}

}  // namespace qv

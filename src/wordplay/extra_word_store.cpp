/*
 * Keeps found words twice: as records in the order found, which are what gets saved, and as an
 * upper-cased set that answers lookups. Both must change together, as AddExtraWord does.
 */
#include "wordplay/extra_word_store.h"

#include <memory>

#include "core/storage/cache_util.h"
#include "core/util/string_util.h"
#include "engine/util/log.h"

namespace qv {

namespace {

std::unique_ptr<ExtraWordStore>& Slot() {
  static std::unique_ptr<ExtraWordStore> instance;
  return instance;
}

}  // namespace

ExtraWordStore& ExtraWordStore::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<ExtraWordStore>();
  return *slot;
}

// Destroys the store, so references from an earlier Instance call dangle; the next call reads the
// file again.
void ExtraWordStore::ResetInstance() { Slot().reset(); }

ExtraWordStore::ExtraWordStore() {
  CacheLoad<GameExtraWordProgressInfo> loaded =
      CacheUtil::Load<GameExtraWordProgressInfo>(kFileName);
  if (loaded.failed()) {
    Log::Warning("ExtraWordStore: extra words unreadable, starting empty: " + loaded.error);
  } else if (loaded.value) {
    info_ = std::move(*loaded.value);
  }
  // The set is not among the saved fields and has to be rebuilt from the records.
  for (const GameExtraWordRecord& r : info_.ExtraWordRecords)
    words_.insert(StringUtil::ToUpperAscii(r.Word));
}

bool ExtraWordStore::Exists(std::string_view word) const {
  // Same mask and equal ignoring case is the same as equal upper-cased.
  return words_.count(StringUtil::ToUpperAscii(word)) > 0;
}

void ExtraWordStore::AddExtraWord(std::string_view word, int levelOrdinal) {
  if (Exists(word)) return;
  GameExtraWordRecord record;
  record.Level = levelOrdinal;
  // Keeps the spelling as given: after "Cat", the record holds "Cat", the set holds "CAT", and
  // "cat" is refused.
  record.Word = std::string(word);
  record.Mask = StringUtil::GetMask(word);
  info_.ExtraWordRecords.push_back(std::move(record));
  words_.insert(StringUtil::ToUpperAscii(word));
  Save();
}

void ExtraWordStore::Save() { CacheUtil::Save(info_, kFileName); }

}  // namespace qv

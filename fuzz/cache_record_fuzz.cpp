// Object files of the data folder read back from damaged bytes. The first input byte picks the
// file, the rest is its content. A file that cannot be used must be kept aside byte for byte; a
// record that loads must come out of its own written form unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/storage/cache_util.h"
#include "engine/data/json_record.h"
#include "engine/storage/data_folder.h"
#include "fuzz_support.h"
#include "levels/game_progress_info.h"
#include "levels/level_controller.h"
#include "levels/user_stat_tracker.h"
#include "wordplay/extra_word_store.h"

namespace {

const std::string& DataDir() {
  static const std::string dir = qv::fuzz::ScratchPath("data");
  return dir;
}

// The file is either still there as it was, or moved aside intact.
void CheckKept(const std::string& path, const std::string& content, bool failed) {
  // The fixed suffix 1 holds only because the folder is emptied before each input; with an older
  // copy around, the number could differ.
  const std::string aside = path + ".damaged-1";
  if (failed) {
    QV_FUZZ_CHECK(!qv::fuzz::FileExists(path), "an unusable file must be moved away");
    // ReadFile gives no value for a missing file, and that never equals a string, so a lost copy
    // fails here even when the content is empty.
    QV_FUZZ_CHECK(qv::fuzz::ReadFile(aside) == content, "the kept copy must be the file itself");
  } else {
    QV_FUZZ_CHECK(qv::fuzz::ReadFile(path) == content, "a usable file must stay as it was");
    QV_FUZZ_CHECK(!qv::fuzz::FileExists(aside), "a usable file must not be kept aside");
  }
}

// Compares the record's own written text with the text written after reading it back. The input
// bytes are not used, since they may describe the same record with other spacing or order.
template <class T>
void CheckRoundTrip(const T& record) {
  const std::string text = qv::JsonRecord::ToText(record);
  std::string why;
  std::optional<T> again = qv::JsonRecord::FromText<T>(text, &why);
  QV_FUZZ_CHECK(again.has_value(), "a written record must read back");
  QV_FUZZ_CHECK(qv::JsonRecord::ToText(*again) == text, "a record must round-trip");
}

template <class T>
void LoadRecord(const std::string& name, const std::string& content) {
  const std::string path = qv::CacheUtil::GetPath(name);
  qv::fuzz::WriteFile(path, content);
  qv::CacheLoad<T> loaded = qv::CacheUtil::Load<T>(name);
  // Comparing the two flags with != demands exactly one of them: both an error and a record, or
  // neither, fails the check.
  QV_FUZZ_CHECK(loaded.failed() != loaded.value.has_value(), "a file gives a record or an error");
  CheckKept(path, content, loaded.failed());
  if (loaded.value) CheckRoundTrip(*loaded.value);
}

// Loads in two stages: the file as a plain JSON tree, then the tree as a progress record. Only the
// first stage decides whether the file is set aside. A tree that FromNode refuses is an accepted
// outcome, and its file must still be in place.
void LoadProgress(const std::string& content) {
  const std::string name = qv::LevelController::kProgressFile;
  const std::string path = qv::CacheUtil::GetPath(name);
  qv::fuzz::WriteFile(path, content);
  qv::CacheLoad<qv::JsonNode> loaded = qv::CacheUtil::Load<qv::JsonNode>(name);
  CheckKept(path, content, loaded.failed());
  if (!loaded.value) return;
  qv::GameProgressInfo record;
  std::string why;
  if (qv::GameProgressInfo::FromNode(*loaded.value, record, &why)) {
    QV_FUZZ_CHECK(record.currentLevel >= 1, "a loaded board is repaired to level 1 and up");
    CheckRoundTrip(record);
  }
}

void LoadExtraWords(const std::string& content) {
  const std::string path = qv::CacheUtil::GetPath(qv::ExtraWordStore::kFileName);
  qv::fuzz::WriteFile(path, content);
  // The store is a shared instance, so it is dropped after the file is written and before
  // Instance() is called; otherwise the store from an earlier use would answer.
  qv::ExtraWordStore::ResetInstance();
  const qv::ExtraWordStore& store = qv::ExtraWordStore::Instance();
  // The store is not asked for a load result here, so a file gone from its path counts as the
  // failure, and CheckKept then requires an exact copy beside it.
  CheckKept(path, content, !qv::fuzz::FileExists(path));
  for (const qv::GameExtraWordRecord& r : store.Info().ExtraWordRecords) {
    QV_FUZZ_CHECK(store.Exists(r.Word), "every stored extra word is known to the store");
  }
  CheckRoundTrip(store.Info());
  qv::ExtraWordStore::ResetInstance();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qv::fuzz::ResetFolder(DataDir());
  qv::DataFolder::Set(DataDir());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty input has no selector byte to read, and size - 1 would wrap around.
  if (size == 0) return 0;
  const std::string content(qv::fuzz::AsText(data + 1, size - 1));
  // Removes files and damaged copies of the previous input, which the checks on the set-aside name
  // depend on.
  qv::fuzz::ResetFolder(DataDir());
  // The remainder spreads all 256 byte values evenly over four readers: a first byte of 6 gives 2
  // and goes to LoadProgress, and 3 falls to the default.
  switch (data[0] % 4) {
    case 0:
      LoadExtraWords(content);
      break;
    case 1:
      LoadRecord<qv::PanIndexesRecord>(qv::LevelController::kPanIndexesFile, content);
      break;
    case 2:
      LoadProgress(content);
      break;
    default:
      LoadRecord<qv::UserStatRecord>(qv::UserStatTracker::FileName(1), content);
      break;
  }
  return 0;
}

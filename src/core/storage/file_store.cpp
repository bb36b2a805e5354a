/*
 * Loads and saves whole files as text or bytes through AtomicFile, reducing each outcome to true
 * or false. A missing file returns false without a log line, while read and write failures are
 * logged. Text is saved with a UTF-8 byte order mark that loading strips again; binary data passes
 * through unchanged.
 */
#include "core/storage/file_store.h"

#include "engine/storage/atomic_file.h"
#include "engine/util/log.h"

namespace qv {
namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";

void LogLoadFailed(const std::string& path, const std::string& why) {
  Log::Error("Load file '" + path + "' failed!");
  if (!why.empty()) Log::Info(why);
}
void LogSaveFailed(const std::string& path, const std::string& why) {
  Log::Error("Save file '" + path + "' failed!");
  if (!why.empty()) Log::Info(why);
}
}  // namespace

bool FileStore::LoadString(const std::string& path, std::string& text) {
  std::string error;
  switch (AtomicFile::ReadText(path, text, &error)) {
    case AtomicFile::ReadStatus::kMissing:
      return false;
    case AtomicFile::ReadStatus::kFailed:
      LogLoadFailed(path, error);
      return false;
    case AtomicFile::ReadStatus::kOk:
      break;
  }
  // The mark is optional: bytes EF BB BF 68 69 load as "hi", and so do 68 69 alone.
  if (std::string_view(text).substr(0, kBom.size()) == kBom) text.erase(0, kBom.size());
  return true;
}

// Puts the mark in front of the text, so "hi" is written as five bytes and an empty text as three.
bool FileStore::SaveString(const std::string& path, std::string_view text) {
  std::string data;
  data.reserve(kBom.size() + text.size());
  data.append(kBom);
  data.append(text);
  std::string error;
  if (!AtomicFile::Write(path, data, &error)) {
    LogSaveFailed(path, error);
    return false;
  }
  return true;
}

// False covers both a missing file and a failed read; the log alone tells them apart.
bool FileStore::LoadBin(const std::string& path, std::vector<uint8_t>& bytes) {
  std::string error;
  switch (AtomicFile::ReadBytes(path, bytes, &error)) {
    case AtomicFile::ReadStatus::kMissing:
      return false;
    case AtomicFile::ReadStatus::kFailed:
      LogLoadFailed(path, error);
      return false;
    case AtomicFile::ReadStatus::kOk:
      break;
  }
  return true;
}

bool FileStore::SaveBin(const std::string& path, std::span<const uint8_t> bytes) {
  std::string error;
  if (!AtomicFile::Write(path, bytes, &error)) {
    LogSaveFailed(path, error);
    return false;
  }
  return true;
}

}  // namespace qv

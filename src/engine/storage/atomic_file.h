#pragma once
// Every file the game writes goes through AtomicFile::Write: the data lands in a temporary file
// beside the target, is flushed to the disk and then renamed over the old file, so a crash or a
// full disk leaves either the old content or the new one, never a torn mix.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class AtomicFile {
 public:
  enum class ReadStatus { kOk, kMissing, kFailed };

  // Creates missing folders. On failure the old file (if any) is unchanged, false is returned and
  // *error says why.
  static bool Write(const std::string& path, std::string_view data, std::string* error = nullptr);
  static bool Write(const std::string& path, std::span<const uint8_t> data,
                    std::string* error = nullptr);

  // Whole-file reads. kMissing when nothing exists at the path; kFailed when something is there
  // but cannot be read (a folder, a FIFO or anything else that is not a regular file, no
  // permission, an I/O error); the read never blocks on such a thing. out is cleared unless kOk.
  // A file SaveQueue has not finished writing reads as its queued content.
  static ReadStatus ReadText(const std::string& path, std::string& out,
                             std::string* error = nullptr);
  static ReadStatus ReadBytes(const std::string& path, std::vector<uint8_t>& out,
                              std::string* error = nullptr);

  // Creates a folder and its missing parents; true when it exists afterwards.
  static bool CreateFolders(const std::string& folder, std::string* error = nullptr);
  // Also true for a file with a queued save.
  static bool Exists(const std::string& path);
  // Removes a file (and its queued save); true when no file is left at the path.
  static bool Remove(const std::string& path);

  // Whether a file name is one of Write's temporary files.
  static bool IsTempName(std::string_view name);
  // Deletes, under folder and its subfolders, the temporary files a killed writer left behind:
  // only names Write uses, only regular files last changed before this process started (or
  // before before_unix_ns, when given). Returns how many went; *error is set when the folder
  // cannot be listed.
  static int RemoveStaleTemps(const std::string& folder, std::string* error = nullptr,
                              int64_t before_unix_ns = 0);
};

}  // namespace qv

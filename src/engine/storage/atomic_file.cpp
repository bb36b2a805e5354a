/*
 * Replaces whole files through a temporary that is synced and then renamed, reads files back
 * whole, and clears away temporaries left by killed processes. ReadText, ReadBytes and Exists ask
 * SaveQueue before they look at the disk, while Write goes straight to the disk. The name built in
 * WriteImpl and the pattern in IsTempName must change together, because RemoveStaleTemps deletes
 * only what that pattern accepts.
 */
#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/storage/save_queue.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Keeps the temporary names of one process apart, even when several threads write the same target;
// the pid in the name separates processes.
std::atomic<uint64_t> g_temp_counter{0};
// Taken when the program loads, before anything can be written.
const timespec g_process_start = [] {
  // Zeroed so that a failed clock call gives a cutoff at the epoch, which spares files instead of
  // deleting them.
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now;
}();

// The error number is passed in because cleanup calls such as close may overwrite errno before the
// message is built.
void SetError(std::string* error, const std::string& what, const std::string& path, int err) {
  if (error) *error = what + " '" + path + "': " + std::strerror(err);
}

// write may take fewer bytes than offered, so the loop moves on by what was accepted: 4 of 10
// bytes leaves 6 to go. An interrupted call is simply repeated.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool WriteImpl(const std::string& path, const char* data, size_t size, std::string* error) {
  if (path.empty()) {
    if (error) *error = "empty path";
    return false;
  }
  fs::path target(path);
  fs::path folder = target.parent_path();
  // A bare file name has no parent part. The temporary must share the target's folder, since
  // rename does not work across file systems.
  if (folder.empty()) folder = ".";
  if (!AtomicFile::CreateFolders(folder.string(), error)) return false;

  std::string temp =
      (folder / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                 std::to_string(g_temp_counter.fetch_add(1))))
          .string();
  // O_EXCL makes an existing name an error instead of truncating a file that another writer may
  // hold.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    SetError(error, "cannot create", temp, errno);
    return false;
  }
  bool ok = WriteAll(fd, data, size);
  // Saved before close can change errno; it is used only if WriteAll failed.
  int err = errno;
  // The content has to reach the disk before the rename, or a power cut could leave the final name
  // on an incomplete file.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    err = errno;
  }
  // close can also report a write error. It runs even after a failure, to release the descriptor,
  // but the first error is the one reported.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    SetError(error, "cannot write", temp, err);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    SetError(error, "cannot replace", path, errno);
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself must reach the disk too, or a power cut could bring back the old name.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new content is already at the path here, so a folder that cannot be opened for syncing
  // does not fail the write.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

template <typename Out>
AtomicFile::ReadStatus ReadImpl(const std::string& path, Out& out, std::string* error) {
  out.clear();
  // Non-blocking, so a FIFO or a device put where a file belongs cannot stall start-up; only a
  // regular file is read.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    int err = errno;
    // ENOTDIR means that a parent in the path is not a folder, so no file can exist there.
    if (err == ENOENT || err == ENOTDIR) return AtomicFile::ReadStatus::kMissing;
    SetError(error, "cannot open", path, err);
    return AtomicFile::ReadStatus::kFailed;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    SetError(error, "cannot read", path, err);
    return AtomicFile::ReadStatus::kFailed;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    if (S_ISDIR(st.st_mode)) {
      SetError(error, "cannot read", path, EISDIR);
    } else if (error) {
      *error = "cannot read '" + path + "': not a regular file";
    }
    return AtomicFile::ReadStatus::kFailed;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // The size is only a hint for the allocation; the loop reads until end of file, so a file that
  // grows meanwhile is not cut at the old size.
  if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      // Drops what was read so far, so a caller cannot mistake half a file for the whole.
      out.clear();
      SetError(error, "cannot read", path, err);
      return AtomicFile::ReadStatus::kFailed;
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return AtomicFile::ReadStatus::kOk;
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view data, std::string* error) {
  return WriteImpl(path, data.data(), data.size(), error);
}

bool AtomicFile::Write(const std::string& path, std::span<const uint8_t> data, std::string* error) {
  return WriteImpl(path, reinterpret_cast<const char*>(data.data()), data.size(), error);
}

AtomicFile::ReadStatus AtomicFile::ReadText(const std::string& path, std::string& out,
                                            std::string* error) {
  if (auto queued = SaveQueue::Pending(path)) {
    out = std::move(*queued);
    return ReadStatus::kOk;
  }
  return ReadImpl(path, out, error);
}

AtomicFile::ReadStatus AtomicFile::ReadBytes(const std::string& path, std::vector<uint8_t>& out,
                                             std::string* error) {
  if (auto queued = SaveQueue::Pending(path)) {
    out.assign(queued->begin(), queued->end());
    return ReadStatus::kOk;
  }
  return ReadImpl(path, out, error);
}

bool AtomicFile::CreateFolders(const std::string& folder, std::string* error) {
  if (folder.empty()) return true;
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  // A link to a folder that is gone would otherwise be reported as "File exists".
  if (fs::is_symlink(fs::symlink_status(folder, ec))) {
    std::error_code ec2;
    fs::path target = fs::read_symlink(folder, ec2);
    if (error) {
      *error = "cannot create folder '" + folder + "': it is a link to '" + target.string() +
               "', which does not exist";
    }
    return false;
  }
  fs::create_directories(folder, ec);
  std::error_code ec2;
  // Success is judged by looking again, so a folder that someone else created in the meantime
  // counts.
  if (fs::is_directory(folder, ec2)) return true;
  if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
  if (error) *error = "cannot create folder '" + folder + "': " + ec.message();
  return false;
}

bool AtomicFile::IsTempName(std::string_view name) {
  // ".<target>.tmp-<pid>-<n>", as WriteImpl names them.
  if (name.size() < 2 || name.front() != '.') return false;
  // Searches from the end, so a target whose own name contains the marker still splits at the
  // writer's suffix. For ".prefs.json.tmp-812-0" mark is 11 and rest is "812-0".
  size_t mark = name.rfind(".tmp-");
  if (mark == std::string_view::npos || mark < 2) return false;
  std::string_view rest = name.substr(mark + 5);
  size_t dash = rest.find('-');
  // Both numbers must be non-empty, which has to be checked here because all_of accepts an empty
  // range.
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return false;
  auto digits = [](std::string_view d) {
    return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
}

int AtomicFile::RemoveStaleTemps(const std::string& folder, std::string* error,
                                 int64_t before_unix_ns) {
  const int64_t cutoff =
      before_unix_ns > 0 ? before_unix_ns
                         : int64_t{g_process_start.tv_sec} * 1000000000 + g_process_start.tv_nsec;
  int removed = 0;
  std::error_code ec;
  // Links are not followed: only the folder's own files are the writer's.
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  if (ec) {
    if (error && ec != std::errc::no_such_file_or_directory) {
      *error = "cannot list '" + folder + "': " + ec.message();
    }
    return 0;
  }
  for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const fs::directory_entry& entry = *it;
    if (!IsTempName(entry.path().filename().string())) continue;
    struct stat st {};
    // lstat looks at the entry itself, so a link with a matching name is not a regular file and
    // stays.
    if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // A file changed since this process started may belong to a writer still at work.
    if (int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec >= cutoff) continue;
    if (::unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
}

bool AtomicFile::Exists(const std::string& path) {
  if (SaveQueue::Pending(path)) return true;
  struct stat st {};
  // stat follows links: a folder counts as existing, a link to nothing does not.
  return ::stat(path.c_str(), &st) == 0;
}

bool AtomicFile::Remove(const std::string& path) {
  SaveQueue::Forget(path);  // a queued save would bring the file back
  if (::unlink(path.c_str()) == 0) return true;
  return errno == ENOENT;
}

}  // namespace qv

/*
 * Sends each message to the sink if one is set, otherwise to stderr and the optional log file.
 * Every public call takes g_mu, which guards the shared state; functions ending in Locked expect
 * the caller to hold it, as the mutex is not recursive.
 */
#include "engine/util/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

namespace qv {
namespace {
std::mutex g_mu;
bool g_enabled = false;
Log::Sink g_sink = nullptr;
std::set<std::string, std::less<>> g_once;

struct LogFile {
  std::string path;
  uint64_t max_bytes = 0;
  uint64_t size = 0;
  int fd = -1;
};
LogFile g_file;

void CloseFileLocked() {
  if (g_file.fd >= 0) ::close(g_file.fd);
  g_file.fd = -1;
}

// O_NONBLOCK keeps the open from hanging on a FIFO without a reader; the fstat check then refuses
// whatever is not a regular file.
bool OpenFileLocked(std::string* error) {
  int fd =
      ::open(g_file.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    if (error) *error = "cannot open '" + g_file.path + "': " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (error) *error = "'" + g_file.path + "' is not a regular file";
    return false;
  }
  g_file.fd = fd;
  g_file.size = static_cast<uint64_t>(st.st_size);
  return true;
}

void RotateLocked() {
  CloseFileLocked();
  ::rename(g_file.path.c_str(), (g_file.path + ".1").c_str());
  // If reopening fails, fd stays -1 and file output stops until the next SetFile.
  OpenFileLocked(nullptr);
}

void AppendLocked(const std::string& text) {
  if (g_file.fd < 0) return;
  // With a limit of 100 and 90 bytes written, a 20-byte line rotates first. An empty file never
  // rotates, so an oversized line is still written.
  if (g_file.size > 0 && g_file.size + text.size() > g_file.max_bytes) RotateLocked();
  if (g_file.fd < 0) return;
  ssize_t n = ::write(g_file.fd, text.data(), text.size());
  if (n > 0) g_file.size += static_cast<uint64_t>(n);
}

void Write(LogLevel level, std::string_view msg) {
  std::lock_guard lock(g_mu);
  std::string line(msg);
  // The sink gets info lines even while they are switched off, and runs with g_mu held, so it must
  // not call Log.
  if (g_sink) {
    g_sink(level, line);
    return;
  }
  if (level == LogLevel::kInfo && !g_enabled) return;
  static const char* kTags[] = {"info", "warning", "error"};
  std::string text = std::string("[quorvel ") + kTags[static_cast<int>(level)] + "] " + line + "\n";
  std::fputs(text.c_str(), stderr);
  AppendLocked(text);
}
}  // namespace

void Log::SetEnabled(bool on) {
  std::lock_guard lock(g_mu);
  g_enabled = on;
}
bool Log::Enabled() {
  std::lock_guard lock(g_mu);
  return g_enabled;
}
void Log::Info(std::string_view msg) { Write(LogLevel::kInfo, msg); }
void Log::Warning(std::string_view msg) { Write(LogLevel::kWarning, msg); }
void Log::Error(std::string_view msg) { Write(LogLevel::kError, msg); }
void Log::Once(std::string_view key, std::string_view msg) {
  {
    // This scope releases g_mu before Write locks it again.
    std::lock_guard lock(g_mu);
    if (!g_once.emplace(key).second) return;
  }
  Write(LogLevel::kWarning, msg);
}
void Log::SetSink(Sink sink) {
  std::lock_guard lock(g_mu);
  g_sink = sink;
}

bool Log::SetFile(const std::string& path, uint64_t max_bytes, std::string* error) {
  std::lock_guard lock(g_mu);
  CloseFileLocked();
  g_file.path = path;
  g_file.max_bytes = max_bytes > 0 ? max_bytes : kDefaultFileBytes;
  g_file.size = 0;
  if (path.empty()) return true;
  if (!OpenFileLocked(error)) {
    g_file.path.clear();
    return false;
  }
  // A long history from earlier runs moves aside before this run adds to it.
  if (g_file.size >= g_file.max_bytes) RotateLocked();
  return true;
}

}  // namespace qv

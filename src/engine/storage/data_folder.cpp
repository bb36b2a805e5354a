/*
 * Keeps one process-wide data folder, chosen from the environment on first use unless Set named
 * one, and builds paths under it. The mutex guards the path together with the generation, which a
 * store remembers and compares to notice that the folder was changed.
 */
#include "engine/storage/data_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/storage/save_queue.h"
#include "engine/util/log.h"

namespace qv {
namespace {
std::mutex g_mu;
std::string g_path;  // empty: not chosen yet
uint64_t g_generation = 1;

// An empty result, when neither HOME nor the user database helps, makes DefaultPath use a folder
// relative to the working directory.
std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  struct passwd pw {};
  struct passwd* result = nullptr;
  char buf[4096];
  if (::getpwuid_r(::getuid(), &pw, buf, sizeof buf, &result) == 0 && result && pw.pw_dir) {
    return pw.pw_dir;
  }
  return "";
}
}  // namespace

std::string DataFolder::DefaultPath() {
  // Only an absolute XDG_DATA_HOME counts; a relative one must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    return std::string(xdg) + "/quorvel";
  }
  std::string home = HomeFolder();
  if (!home.empty()) return home + "/.local/share/quorvel";
  return "quorvel-data";
}

void DataFolder::Set(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // Saves still queued belong to the folder being left.
  SaveQueue::Flush();
  // Locked only after the flush: saving code such as CommitRequested calls Path, which takes this
  // same non-recursive mutex.
  std::lock_guard lock(g_mu);
  g_path = std::move(path);
  ++g_generation;
}

std::string DataFolder::Path() {
  std::lock_guard lock(g_mu);
  if (g_path.empty()) g_path = DefaultPath();
  return g_path;
}

std::string DataFolder::Join(std::string_view name) {
  std::string base = Path();
  if (name.empty()) return base;
  // Drops one leading slash, so "/prefs.json" and "prefs.json" give the same path.
  if (name.front() == '/') name.remove_prefix(1);
  return base + "/" + std::string(name);
}

uint64_t DataFolder::Generation() {
  std::lock_guard lock(g_mu);
  return g_generation;
}

std::string DataFolder::KeepAside(const std::string& path) {
  for (int n = 1; n < 10000; ++n) {
    std::string aside = path + ".damaged-" + std::to_string(n);
    struct stat st {};
    // rename would replace an existing file, so taken names are skipped; lstat also counts a
    // dangling link as taken.
    if (::lstat(aside.c_str(), &st) == 0) continue;
    if (::rename(path.c_str(), aside.c_str()) == 0) {
      Log::Warning("Kept unreadable file '" + path + "' aside as '" + aside + "'");
      return aside;
    }
    Log::Error("Could not move unreadable file '" + path + "' aside: " + std::strerror(errno));
    return "";
  }
  Log::Error("Could not move unreadable file '" + path + "' aside: too many damaged copies");
  return "";
}

}  // namespace qv

#pragma once
// The folder where the game keeps the player's files (preferences, object files, caches).
// The shell sets it from --data-dir; otherwise it is $XDG_DATA_HOME/quorvel, else
// ~/.local/share/quorvel. Tests point it at a temporary folder.
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class DataFolder {
 public:
  // An empty path returns to the default folder. Waits for the saves still queued first.
  static void Set(std::string path);
  static std::string Path();
  // Path() joined with a relative name ("prefs.json", "HttpCache/dic").
  static std::string Join(std::string_view name);
  // Changes on every Set, so stores tied to the folder know to reload.
  static uint64_t Generation();
  static std::string DefaultPath();

  // Moves a file that could not be read out of the way, to "<path>.damaged-<n>" with the first
  // free n from 1, so the next save cannot destroy what it held. Returns the new path, or ""
  // when nothing could be moved.
  static std::string KeepAside(const std::string& path);
};

}  // namespace qv

/*
 * Turns resource paths into file paths under one process-wide root. Find rejects a path through
 * IsSafeRelative before touching the disk, then returns the first candidate that is a regular
 * file.
 */
#include "engine/render/render_assets.h"

#include <filesystem>
#include <system_error>

namespace qv {
namespace {

std::string& RootStorage() {
#ifdef QUORVEL_ASSETS_DIR
  static std::string root = QUORVEL_ASSETS_DIR;
#else
  static std::string root = "assets";
#endif
  return root;
}

bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  // The error_code overload yields false on a failed query instead of throwing.
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

void RenderAssets::SetRoot(std::string root) { RootStorage() = std::move(root); }

const std::string& RenderAssets::Root() { return RootStorage(); }

bool RenderAssets::IsSafeRelative(std::string_view resource_path) {
  if (resource_path.empty() || resource_path.front() == '/' || resource_path.front() == '\\') {
    return false;
  }
  if (resource_path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // Checks whole components between either kind of slash: "a/../b" is refused, "a..b" passes.
  // After the last component start becomes size + 1, which ends the loop.
  while (start <= resource_path.size()) {
    size_t end = resource_path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = resource_path.size();
    if (resource_path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> RenderAssets::Find(std::string_view resource_path,
                                              std::initializer_list<std::string_view> extensions) {
  if (!IsSafeRelative(resource_path)) return std::nullopt;
  std::string base = Root() + "/" + std::string(resource_path);
  // A path that already carries a listed extension is tried as it stands, before any extension is
  // appended. In both loops the order of the list decides which file wins.
  for (auto ext : extensions) {
    if (resource_path.size() > ext.size() && resource_path.ends_with(ext) && IsRegularFile(base)) {
      return base;
    }
  }
  for (auto ext : extensions) {
    std::string candidate = base + std::string(ext);
    if (IsRegularFile(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace qv

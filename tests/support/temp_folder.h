/*
 * Owns one folder for the lifetime of an object, and its helpers take names relative to that
 * folder. The path stays empty if the folder could not be created, and the destructor then removes
 * nothing.
 */
#pragma once
// A fresh folder under the system temp folder, removed with everything in it at scope end.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace qv::test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place, so it needs a writable buffer
    // with a terminating null.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (::mkdtemp(buf.data())) path_ = buf.data();
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code overload reports file system errors without throwing, which a destructor must
    // not do.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the folder while the other object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string Join(std::string_view name) const { return path_ + "/" + std::string(name); }

  // Writes raw bytes, creating folders; for fixtures only (not atomic).
  void WriteFile(std::string_view name, std::string_view bytes) const {
    std::filesystem::path p = Join(name);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string ReadFile(std::string_view name) const {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(Join(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> List(std::string_view sub = "") const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(Join(sub), ec)) {
      names.push_back(e.path().filename().string());
    }
    // Directory order is unspecified; sorting lets tests compare whole lists. A folder that cannot
    // be opened gives an empty list.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

}  // namespace qv::test

#pragma once
// Shared pieces of the fuzz programs: a private scratch folder that is removed at exit, whole-file
// helpers that bypass the game's own file layer (so the harness never hides a fault in it), and a
// check that stops the run with a readable reason.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace qv::fuzz {

inline const std::string& ScratchFolder();

// A property of the code under test does not hold: libFuzzer saves the input as a crash. The
// abort skips the exit handlers, so the scratch folder goes first.
[[noreturn]] inline void Fail(const char* file, int line, const char* what) {
  std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", file, line, what);
  std::error_code ec;
  std::filesystem::remove_all(ScratchFolder(), ec);
  std::abort();
}

#define QV_FUZZ_CHECK(cond, what)                            \
  do {                                                       \
    if (!(cond)) ::qv::fuzz::Fail(__FILE__, __LINE__, what); \
  } while (0)

// The scratch folder of this process, made on first use. tmpfs when there is one, so that the
// game's flushed writes cost nothing.
inline const std::string& ScratchFolder() {
  // Never destroyed: the exit handler that removes the folder runs after static destructors.
  static const std::string& path = *new std::string([] {
    std::string base;
    if (const char* t = std::getenv("TMPDIR"); t && *t) {
      base = t;
    } else if (::access("/dev/shm", W_OK) == 0) {
      base = "/dev/shm";
    } else {
      base = "/tmp";
    }
    std::string pattern = base + "/quorvel-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchFolder(), ec);
    });
    return pattern;
  }());
  return path;
}

inline std::string ScratchPath(std::string_view name) {
  return ScratchFolder() + "/" + std::string(name);
}

// Empties a folder inside the scratch folder (creating it when missing).
inline void ResetFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
}

inline void WriteFile(const std::string& path, std::string_view bytes) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  QV_FUZZ_CHECK(out.good(), "scratch file could not be written");
}

inline std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool FileExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace qv::fuzz

#pragma once
// The engine's logger. Warnings and errors always reach stderr (and the log file, when one is
// set): a failed save must never go unseen. Info lines are debug chatter and only show while the
// logger is switched on; the game switches it off for a normal run.
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

enum class LogLevel { kInfo, kWarning, kError };

class Log {
 public:
  // Switches the info lines on or off; warnings and errors are never silenced.
  static void SetEnabled(bool on);
  static bool Enabled();
  static void Info(std::string_view msg);
  static void Warning(std::string_view msg);
  static void Error(std::string_view msg);
  // Logs a line only the first time this key is seen (missing sprites, fonts, sounds).
  static void Once(std::string_view key, std::string_view msg);
  // Tests capture lines instead of printing them; nullptr restores stderr.
  using Sink = void (*)(LogLevel, const std::string&);
  static void SetSink(Sink sink);

  // Also appends every printed line to this file; once it grows past max_bytes it becomes
  // "<path>.1" (replacing the older one) and a fresh file starts. An empty path stops it.
  static constexpr uint64_t kDefaultFileBytes = 1 << 20;
  static bool SetFile(const std::string& path, uint64_t max_bytes = kDefaultFileBytes,
                      std::string* error = nullptr);
};

}  // namespace qv

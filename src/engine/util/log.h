#pragma once
// The engine's logger. Off by default like the game's own; the shell and tests switch it on.
#include <string>
#include <string_view>

namespace qv {

enum class LogLevel { kInfo, kWarning, kError };

class Log {
 public:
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
};

}  // namespace qv

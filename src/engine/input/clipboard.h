#pragma once
// The text clipboard. Until the shell switches to the system's (a desktop window, through SDL),
// the text is kept in memory, so headless runs and tests can read back what was copied without
// touching the clipboard of the machine they run on.
#include <string>
#include <string_view>

namespace qv {

class Clipboard {
 public:
  // Puts the text on the clipboard; false when the system's refused it (the memory copy still
  // holds it, so Text() gives it back either way).
  static bool SetText(std::string_view text);
  static std::string Text();

  // On: the system clipboard (needs SDL video running). Off: memory only.
  static void UseSystem(bool on);
  static bool usesSystem();
  // Empties the memory copy (tests).
  static void Clear();
};

}  // namespace qv

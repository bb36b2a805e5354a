#pragma once
// One line of the automation protocol, parsed. The protocol (README "Automation"):
//
//   frames N            run N frames                    wait SECONDS   run that much game time
//   down X Y            pointer 0 goes down             move X Y       pointer 0 moves
//   up X Y              pointer 0 goes up               tap X Y        down, a frame, up
//   tap-object PATH     tap the centre of an object     key NAME       press and release a key
//   tilt X [Y]          set the tilt reading (g)        screenshot FILE   PNG of the frame
//   dump-tree FILE      active objects as JSON          dump-prefs FILE   preferences as JSON
//   expect-text PATH TEXT   fail unless the text matches   quit        end the run
//   wait-for PATH [SECONDS]  run frames until the object is active (SECONDS of real time at most)
//   dump-clipboard FILE the clipboard's text as it stands
//
// Coordinates are canvas units of the 1080x1920 reference, origin top-left, y down. '#' starts a
// comment line; blank lines are skipped. Arguments are separated by blanks; an argument with
// blanks is written in double quotes (\" and \\ inside quotes). The TEXT of expect-text is the
// rest of the line, or one quoted argument when it must keep outer blanks or be empty.
#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct ScriptCommand {
  enum class Kind {
    kFrames,
    kWait,
    kDown,
    kMove,
    kUp,
    kTap,
    kTapObject,
    kKey,
    kType,
    kTilt,
    kScreenshot,
    kDumpTree,
    kDumpPrefs,
    kDumpClipboard,
    kExpectText,
    kWaitFor,
    kClockForward,
    kQuit,
  };

  // A longer wait is a typo, not a test: it would only keep the run busy for hours.
  static constexpr double kMaxWaitSeconds = 24 * 3600;
  // wait-for's default bound. It counts real time, not game time: what it waits for usually comes
  // from outside the game (a server reply), which game frames run far faster than.
  static constexpr double kDefaultWaitForSeconds = 10;
  // clock-forward's bound: a year.
  static constexpr double kMaxClockForwardSeconds = 366.0 * 24 * 3600;

  Kind kind = Kind::kQuit;
  int frames = 0;      // frames
  double seconds = 0;  // wait, wait-for, clock-forward
  float x = 0, y = 0;  // pointer commands (reference units), tilt
  std::string path;    // tap-object, expect-text, wait-for: object path; screenshot/dump-*: file
  std::string text;    // expect-text: expected text; key: key name

  // The protocol's name of a kind ("tap-object").
  static std::string_view NameOf(Kind kind);
};

struct ScriptLine {
  // Empty for a blank or comment line, and on error.
  std::optional<ScriptCommand> command;
  std::string error;  // why the line is not a valid command; empty when it is
  bool ok() const { return error.empty(); }
};

// Parses one line (without its newline; a trailing '\r' is ignored). Never throws.
ScriptLine ParseScriptLine(std::string_view line);

}  // namespace qv

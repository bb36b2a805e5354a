#pragma once
// Runs the automation protocol (script_command.h) against the live engine: reads a script line by
// line and carries out each command at once, so a script on stdin can be fed interactively.
//
// Every pointer command (down, move, up) is followed by one frame; tap is down, a frame, up, a
// frame; key is press, a frame, release, a frame. So when the next command runs, the UI has seen
// the input (a tap's click has been delivered). tilt sets the reading without running a frame; it
// stays until the next tilt.
//
// Exit codes: 0 when the script ends or quits; 1 when a command fails (a text differs, an object
// is missing or inactive, a file cannot be written); 2 when a line is not a valid command. The
// failing line's source and number go to the error stream as "<source>:<line>: <why>".
#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "script_command.h"

namespace qv {

// What the runner needs from whoever owns the frame loop (the shell, or a test).
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // One frame at the script's fixed time step (shown on screen when there is a window).
  virtual void StepFrame() = 0;
  // Seconds of game time one StepFrame advances.
  virtual float frameDelta() const = 0;
  // Renders the current frame into a PNG file; false with *error when that fails.
  virtual bool Screenshot(const std::string& path, std::string* error) = 0;
  // The run must end now (the window was closed, the game asked to quit).
  virtual bool ShouldStop() const { return false; }
};

class ScriptRunner {
 public:
  static constexpr int kExitOk = 0;
  static constexpr int kExitFailed = 1;
  static constexpr int kExitBadScript = 2;

  ScriptRunner(ScriptHost& host, std::ostream& errors);

  // Runs until quit, the end of input, the host stopping, or the first error. `source` names the
  // script in error lines ("stdin" for standard input).
  int Run(std::istream& in, std::string_view source);
  // Carries out one command; false with *error when it fails.
  bool Execute(const ScriptCommand& command, std::string* error);
  // A quit command ran.
  bool quitSeen() const { return quit_; }

  // Frames that `wait seconds` runs at a time step of dt (whole frames, rounded up).
  static int FramesFor(double seconds, float dt);

 private:
  void Frames(int count);
  bool WriteFile(const std::string& path, std::string_view data, std::string* error);
  bool TapObject(const std::string& path, std::string* error);
  bool WaitFor(const std::string& path, double seconds, std::string* error);
  bool ExpectText(const std::string& path, const std::string& expected, std::string* error);

  ScriptHost& host_;
  std::ostream& errors_;
  bool quit_ = false;
  std::optional<std::chrono::steady_clock::time_point> last_frame_;
};

}  // namespace qv

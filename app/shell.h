#pragma once
// The desktop shell: command-line options, start-up of the engine services, and the frame loop —
// a resizable window showing the 9:16 canvas letterboxed, or a headless run driven by a script.
//
// Window: the left mouse button is pointer 0 (touch: moves count only while it is held),
// Escape and Backspace are the back key ("escape"), each press of an arrow key tilts the device a
// step further that way (the tilt stays, as a phone held at an angle), other keys go in under their
// lower-case names. Engine::Step runs at the target frame rate with the real frame
// time (capped at kMaxFrameTime), realtimeSinceStartup follows the device clock. Minimising the
// window or losing focus broadcasts OnApplicationPause(true), getting it back (false).
//
// Headless: no window, silent audio, a fixed time step, the software renderer for screenshots.
//
// Either way the run ends (window closed, script done or "quit", Application::Quit) with
// OnApplicationQuit, the preferences saved, and the scene torn down.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/util/math_types.h"

namespace qv {

struct ShellOptions {
  static constexpr int kHeadlessWidth = 1080, kHeadlessHeight = 1920;
  static constexpr int kWindowWidth = 540, kWindowHeight = 960;

  bool headless = false;
  std::string script;      // empty: none; "-": standard input
  std::string data_dir;    // empty: the default data folder
  std::string assets_dir;  // empty: the build's assets folder
  std::string platform;    // empty: <assets>/platform/desktop.json when it exists, else "none"
  std::string server;      // empty: the built-in address
  std::optional<uint32_t> seed;
  // Shorter frames would make a scripted wait run for hours.
  static constexpr float kMinFixedDt = 0.001f;
  std::optional<float> fixed_dt;  // headless default 1/60 s; a window uses the real frame time
  int width = 0, height = 0;      // 0: the mode's default
  bool dev_keys = false;
  bool help = false;

  int Width() const { return width > 0 ? width : headless ? kHeadlessWidth : kWindowWidth; }
  int Height() const { return height > 0 ? height : headless ? kHeadlessHeight : kWindowHeight; }
  // The step a script (or a headless run) advances per frame.
  float ScriptDt() const { return fixed_dt ? *fixed_dt : 1.f / 60.f; }
};

// Parses argv[1..argc). False with *error for an unknown option or a bad value.
bool ParseShellOptions(int argc, const char* const* argv, ShellOptions* out, std::string* error);
// The --help text.
std::string ShellUsage();

// The tilt after one press of an arrow key ("left", "right", "up", "down"): a step of
// Shell::kArrowTiltStep that way from the nearest step, at most Shell::kArrowTiltMax; other keys
// leave it.
Vector3 ArrowTilt(Vector3 tilt, std::string_view arrow);

class Shell {
 public:
  static constexpr float kMaxFrameTime = 0.1f;    // a stalled frame never jumps further
  static constexpr float kArrowTiltStep = 0.13f;  // g per arrow press
  static constexpr float kArrowTiltMax = 0.7f;    // about 45 degrees at most

  // Process exit codes besides the script runner's (0 done, 1 a command failed, 2 a bad line):
  // bad options, and a start-up failure.
  static constexpr int kExitUsage = 2;
  static constexpr int kExitStartFailed = 3;

  explicit Shell(ShellOptions options);
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // Starts everything, runs until the end, shuts down; the process exit code.
  int Run();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qv

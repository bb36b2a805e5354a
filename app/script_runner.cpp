#include "script_runner.h"

#include <chrono>
#include <cmath>
#include <istream>
#include <ostream>
#include <thread>

#include "core/util/app_globals.h"
#include "engine/input/clipboard.h"
#include "engine/input/input.h"
#include "engine/input/text_input.h"
#include "engine/net/http_client.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/text.h"
#include "platform/platform_bridge.h"
#include "tree_dump.h"

namespace qv {
namespace {

// The protocol drives the mouse pointer.
constexpr int kPointer = 0;

// The device's wall clock runs on from real time, moved ahead by what the script asked: as if
// that much time had passed (with the game closed or in the pocket). The game's own time and a
// synced server clock are untouched.
void MoveDeviceClock(double seconds) {
  static int64_t ahead_ms = 0;
  ahead_ms += static_cast<int64_t>(std::llround(seconds * 1000));
  const int64_t ahead = ahead_ms;
  DeviceClock::Set([ahead] {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + ahead;
  });
}

Vector2 ToScreen(float x, float y) { return Screen::FromReference({x, y}); }

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// One line ended by LF, CRLF or a lone CR (old editors), so every line-end style reads the same.
bool ReadLine(std::istream& in, std::string& line) {
  line.clear();
  std::istream::sentry ok(in, true);
  if (!ok) return false;
  std::streambuf* buf = in.rdbuf();
  for (;;) {
    int c = buf->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(line.empty() ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
      return !line.empty();
    }
    if (c == '\n') return true;
    if (c == '\r') {
      if (buf->sgetc() == '\n') buf->sbumpc();
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
}

}  // namespace

ScriptRunner::ScriptRunner(ScriptHost& host, std::ostream& errors) : host_(host), errors_(errors) {}

int ScriptRunner::FramesFor(double seconds, float dt) {
  if (!(seconds > 0) || !(dt > 0)) return 0;
  // Slack for float steps: 2 s at 0.02f (really 0.0199999995) is 100 frames, not 101.
  double frames = std::ceil(seconds / dt - 1e-4);
  if (frames > 1e9) return 1000000000;
  return static_cast<int>(frames);
}

void ScriptRunner::Frames(int count) {
  for (int i = 0; i < count && !host_.ShouldStop(); ++i) {
    // Scripted frames run far faster than the clock. While a request is out, game time is held
    // to real time, so that a reply takes as much game time as it would on a phone and a
    // game-time bound (a request timeout, the quit's upload wait) means what it says.
    const auto now = std::chrono::steady_clock::now();
    if (HttpClient::TransfersInFlight() > 0 && last_frame_) {
      const auto due =
          *last_frame_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(host_.frameDelta()));
      if (now < due) std::this_thread::sleep_until(due);
    }
    last_frame_ = std::chrono::steady_clock::now();
    host_.StepFrame();
  }
}

int ScriptRunner::Run(std::istream& in, std::string_view source) {
  std::string line;
  int number = 0;
  while (!quit_ && !host_.ShouldStop() && ReadLine(in, line)) {
    ++number;
    ScriptLine parsed = ParseScriptLine(line);
    if (!parsed.ok()) {
      errors_ << source << ":" << number << ": " << parsed.error << "\n";
      return kExitBadScript;
    }
    if (!parsed.command) continue;
    std::string error;
    if (!Execute(*parsed.command, &error)) {
      errors_ << source << ":" << number << ": " << error << "\n";
      return kExitFailed;
    }
  }
  return kExitOk;
}

bool ScriptRunner::Execute(const ScriptCommand& cmd, std::string* error) {
  using Kind = ScriptCommand::Kind;
  switch (cmd.kind) {
    case Kind::kFrames:
      Frames(cmd.frames);
      return true;
    case Kind::kWait:
      Frames(FramesFor(cmd.seconds, host_.frameDelta()));
      return true;
    case Kind::kDown:
      Input::FeedPointerDown(kPointer, ToScreen(cmd.x, cmd.y));
      Frames(1);
      return true;
    case Kind::kMove:
      Input::FeedPointerMove(kPointer, ToScreen(cmd.x, cmd.y));
      Frames(1);
      return true;
    case Kind::kUp:
      Input::FeedPointerUp(kPointer, ToScreen(cmd.x, cmd.y));
      Frames(1);
      return true;
    case Kind::kTap:
      Input::FeedPointerDown(kPointer, ToScreen(cmd.x, cmd.y));
      Frames(1);
      Input::FeedPointerUp(kPointer, ToScreen(cmd.x, cmd.y));
      Frames(1);
      return true;
    case Kind::kTapObject:
      return TapObject(cmd.path, error);
    case Kind::kKey:
      Input::FeedKey(cmd.text, true);
      Frames(1);
      Input::FeedKey(cmd.text, false);
      Frames(1);
      return true;
    case Kind::kType:
      // Typing goes to the focused input field, as the keyboard's text would.
      if (!TextInput::requested()) {
        *error = "type: no input field has the focus";
        return false;
      }
      TextInput::FeedText(cmd.text);
      Frames(1);
      return true;
    case Kind::kTilt:
      Input::SetTilt({cmd.x, cmd.y, 0});
      return true;
    case Kind::kClockForward:
      MoveDeviceClock(cmd.seconds);
      return true;
    case Kind::kScreenshot:
      if (!host_.Screenshot(cmd.path, error)) {
        if (error->empty()) *error = "screenshot " + Quoted(cmd.path) + " could not be written";
        return false;
      }
      return true;
    case Kind::kDumpTree:
      return WriteFile(cmd.path, TreeDump::ToJsonText(), error);
    case Kind::kDumpPrefs:
      return WriteFile(cmd.path, PlayerPrefs::ToJsonText(), error);
    case Kind::kDumpClipboard: {
      // What the game put there, read back the way the game would.
      const auto& bridge = AppGlobals::PlatformAPI;
      return WriteFile(cmd.path, bridge ? bridge->GetClipboardText() : Clipboard::Text(), error);
    }
    case Kind::kExpectText:
      return ExpectText(cmd.path, cmd.text, error);
    case Kind::kWaitFor:
      return WaitFor(cmd.path, cmd.seconds, error);
    case Kind::kQuit:
      quit_ = true;
      return true;
  }
  *error = "command not handled";
  return false;
}

bool ScriptRunner::WriteFile(const std::string& path, std::string_view data, std::string* error) {
  std::string why;
  if (AtomicFile::Write(path, data, &why)) return true;
  *error = "cannot write " + Quoted(path) + (why.empty() ? "" : ": " + why);
  return false;
}

bool ScriptRunner::TapObject(const std::string& path, std::string* error) {
  TreeDump::Lookup found = TreeDump::Find(path);
  if (!found.object) {
    *error = "tap-object: " + found.error;
    return false;
  }
  std::optional<Rect> rect = TreeDump::ScreenRect(*found.object);
  if (!rect) {
    *error = "tap-object: " + Quoted(path) + " is not a UI object (no RectTransform)";
    return false;
  }
  Vector2 centre = rect->center();
  Input::FeedPointerDown(kPointer, centre);
  Frames(1);
  Input::FeedPointerUp(kPointer, centre);
  Frames(1);
  return true;
}

bool ScriptRunner::WaitFor(const std::string& path, double seconds, std::string* error) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (true) {
    TreeDump::Lookup found = TreeDump::Find(path);
    if (found.object) return true;
    if (std::chrono::steady_clock::now() >= deadline) {
      *error = "wait-for: " + found.error + " after " +
               std::to_string(static_cast<int>(std::ceil(seconds))) + " s of waiting";
      return false;
    }
    Frames(1);
    // Frames without rendering take microseconds; a short pause lets replies from outside arrive
    // without spinning a core.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool ScriptRunner::ExpectText(const std::string& path, const std::string& expected,
                              std::string* error) {
  TreeDump::Lookup found = TreeDump::Find(path);
  if (!found.object) {
    *error = "expect-text: " + found.error;
    return false;
  }
  // A button names its label's parent; the object's own text wins over its children's.
  const Text* text = found.object->GetComponent<Text>();
  if (!text) text = found.object->GetComponentInChildren<Text>();
  if (!text) {
    *error = "expect-text: " + Quoted(path) + " has no text";
    return false;
  }
  if (text->text() == expected) return true;
  *error =
      "expect-text " + path + ": expected " + Quoted(expected) + ", found " + Quoted(text->text());
  return false;
}

}  // namespace qv

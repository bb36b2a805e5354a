/*
 * Reads the command line into ShellOptions and runs the game from start-up to shutdown, in a
 * window or headless. Shell::Impl opens the script, then calls Start, which sets up folders,
 * screen, audio, platform layer and first scene, then either WindowLoop or RunScript, and last
 * Shutdown. Impl is also the ScriptHost: ScriptRunner calls back into StepFrame and Screenshot, so
 * scripted and start-up frames take the same path. Window events reach the game through
 * PumpEvents, which runs ahead of the engine step in both loops and feeds Input and TextInput. The
 * engine, screen, audio and platform objects are global, so Start and Shutdown must set and clear
 * them in a fixed order.
 */
#define SDL_MAIN_HANDLED
#include "shell.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string_view>

#include "core/util/app_globals.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_listener.h"
#include "engine/input/clipboard.h"
#include "engine/input/input.h"
#include "engine/input/text_input.h"
#include "engine/render/render_software.h"
#include "engine/render/render_window.h"
#include "engine/render/ui_renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/resources.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/ui/ui_frame.h"
#include "engine/util/dev_flags.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "game/game_scenes.h"
#include "platform/platform_bridge.h"
#include "platform/platform_bridge_factory.h"
#include "script_runner.h"

namespace qv {
namespace {

constexpr std::string_view kTitle = "Quorvel";
constexpr int kMaxSide = 16384;
// Warnings and errors of a windowed run, in the data folder (rotated at 1 MB).
constexpr const char* kLogFile = "quorvel.log";

// The scenes the app can show; returns the one it opens with.
std::string RegisterScenes() { return RegisterGameScenes(); }

// --- option parsing ---

bool ParseInt(std::string_view s, long long min, long long max, long long* out) {
  long long v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The bounds are inclusive and the whole text must be a number: "12x" and "+5" both fail. *out
  // is written only on success.
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || v < min || v > max) {
    return false;
  }
  *out = v;
  return true;
}

bool ParseSize(std::string_view s, int* w, int* h) {
  // Splits at the first x, so a second one lands in the height and fails as a number: "1x2x3" is
  // refused. Both sides are checked before *w or *h is touched.
  size_t x = s.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  long long a = 0, b = 0;
  if (!ParseInt(s.substr(0, x), 1, kMaxSide, &a) || !ParseInt(s.substr(x + 1), 1, kMaxSide, &b)) {
    return false;
  }
  *w = static_cast<int>(a);
  *h = static_cast<int>(b);
  return true;
}

bool ParseSeconds(std::string_view s, float* out) {
  double v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return false;
  // Checked as the float the frames will use: a tiny double becomes 0 and time would stand still.
  const float f = static_cast<float>(v);
  // isfinite is what stops "nan": from_chars reads it, and both range comparisons would be false
  // for it.
  if (!std::isfinite(f) || f < ShellOptions::kMinFixedDt || f > 1) return false;
  *out = f;
  return true;
}

// The character goes through unsigned char because std::tolower is undefined for negative values,
// which bytes of non-ASCII text can be.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

// Changes only the axis the arrow belongs to; any other name returns the tilt as it came.
Vector3 ArrowTilt(Vector3 tilt, std::string_view arrow) {
  auto step = [](float v, float d) {
    // Counts in whole steps rather than adding to the float, so repeated presses gather no
    // rounding error and a reading set between steps snaps to the grid. At 2.3 steps, "right" goes
    // to 3 and "left" to 1.
    const float n = std::round(v / Shell::kArrowTiltStep) + d;
    return std::clamp(n * Shell::kArrowTiltStep, -Shell::kArrowTiltMax, Shell::kArrowTiltMax);
  };
  if (arrow == "right" || arrow == "left") tilt.x = step(tilt.x, arrow == "right" ? 1.f : -1.f);
  if (arrow == "up" || arrow == "down") tilt.y = step(tilt.y, arrow == "up" ? 1.f : -1.f);
  return tilt;
}

std::string ShellUsage() {
  return R"(Usage: quorvel [options]

Starts the game in a window, or headless (no window, silent) for scripted runs.

  --headless           no window; software rendering for screenshots only; silent audio
  --script FILE|-      run the automation script in FILE (- for standard input), then quit
  --data-dir DIR       folder for the player's files (default: $XDG_DATA_HOME/quorvel)
  --assets DIR         folder of the packaged resources (default: the build's assets/)
  --platform FILE|none simulated platform settings (default: <assets>/platform/desktop.json
                       when it exists, else none: no platform layer)
  --server URL         game server base address (http:// or https://)
  --seed N             seed of the game's random numbers (0..4294967295)
  --fixed-dt S         seconds per frame, 0.001 <= S <= 1 (default 1/60 headless and
                       for scripts; a window otherwise uses the real frame time)
  --size WxH           screen size in pixels (default 1080x1920 headless, window 540x960)
  --dev-keys           enable developer key shortcuts
  --help               show this text

Exit codes: 0 done, 1 a script command failed or the preferences could not be saved,
2 bad options or script, 3 could not start.
Script commands are listed in README.md ("Automation").
)";
}

// Fills a local copy and hands it over only at the end, so *out is unchanged after a failure. A
// repeated option overwrites the earlier one, and --help does not end parsing: a bad option after
// it is still an error.
bool ParseShellOptions(int argc, const char* const* argv, ShellOptions* out, std::string* error) {
  ShellOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i] ? argv[i] : "";
    std::string value;
    bool has_inline = false;
    // Only the first '=' splits, so --data-dir=a=b has the value a=b. Arguments that do not begin
    // with "--" are left whole.
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      has_inline = true;
    }
    auto flag = [&](bool* target) {
      if (has_inline) {
        *error = arg + " takes no value";
        return false;
      }
      *target = true;
      return true;
    };
    // Takes the inline value, even an empty one, or else the next argument whatever it looks like:
    // in "--script --headless" the second word is the file name. Advancing i keeps the loop from
    // reading the value as an option.
    auto take = [&]() -> bool {
      if (has_inline) return true;
      if (i + 1 >= argc || !argv[i + 1]) {
        *error = arg + " needs a value";
        return false;
      }
      value = argv[++i];
      return true;
    };
    if (arg == "--headless") {
      if (!flag(&o.headless)) return false;
    } else if (arg == "--dev-keys") {
      if (!flag(&o.dev_keys)) return false;
    } else if (arg == "--help" || arg == "-h") {
      if (!flag(&o.help)) return false;
    } else if (arg == "--script") {
      if (!take()) return false;
      // The comma expression sets the message and yields false, so both fit in one return.
      if (value.empty()) return (*error = "--script needs a file or -", false);
      o.script = value;
    } else if (arg == "--data-dir") {
      if (!take()) return false;
      if (value.empty()) return (*error = "--data-dir needs a folder", false);
      o.data_dir = value;
    } else if (arg == "--assets") {
      if (!take()) return false;
      if (value.empty()) return (*error = "--assets needs a folder", false);
      o.assets_dir = value;
    } else if (arg == "--platform") {
      if (!take()) return false;
      if (value.empty()) return (*error = "--platform needs a file or none", false);
      o.platform = value;
    } else if (arg == "--server") {
      if (!take()) return false;
      // The lower-case copy is for the scheme test only; the address keeps its spelling. An empty
      // value fails that test, so value.back() below has a character to look at.
      std::string lower = Lower(value);
      if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0) {
        return (*error = "--server needs an http:// or https:// address, not \"" + value + "\"",
                false);
      }
      // The game appends paths directly to the base address.
      if (value.back() != '/') value += '/';
      o.server = value;
    } else if (arg == "--seed") {
      if (!take()) return false;
      long long seed = 0;
      if (!ParseInt(value, 0, 4294967295LL, &seed)) {
        return (*error = "--seed needs a whole number 0..4294967295, not \"" + value + "\"", false);
      }
      o.seed = static_cast<uint32_t>(seed);
    } else if (arg == "--fixed-dt") {
      if (!take()) return false;
      float dt = 0;
      if (!ParseSeconds(value, &dt)) {
        return (*error = "--fixed-dt needs seconds with 0.001 <= S <= 1, not \"" + value + "\"",
                false);
      }
      o.fixed_dt = dt;
    } else if (arg == "--size") {
      if (!take()) return false;
      if (!ParseSize(value, &o.width, &o.height)) {
        return (*error = "--size needs WxH in pixels (1.." + std::to_string(kMaxSide) +
                         "), not \"" + value + "\"",
                false);
      }
    } else {
      *error = "unknown option \"" + arg + "\"";
      return false;
    }
  }
  *out = std::move(o);
  return true;
}

// --- the running shell ---

class Shell::Impl : public ScriptHost {
 public:
  explicit Impl(ShellOptions options) : options_(std::move(options)) {}

  // Shutdown runs only after a Start that returned 0. The result is the exit code of the process.
  int Run() {
    // A script that cannot be read fails before anything starts.
    if (!options_.script.empty() && options_.script != "-") {
      // A folder opens as a stream on Linux but reads as nothing.
      std::error_code ec;
      // The error_code form does not throw. For a path that does not exist it returns false, and
      // the open below then reports the failure.
      if (std::filesystem::is_directory(options_.script, ec)) {
        std::cerr << "quorvel: cannot read script \"" << options_.script << "\": it is a folder\n";
        return kExitUsage;
      }
      // Binary mode leaves the line ends as they are in the file; the runner's line reader handles
      // LF, CRLF and a lone CR itself.
      script_file_.open(options_.script, std::ios::binary);
      if (!script_file_) {
        std::cerr << "quorvel: cannot read script \"" << options_.script << "\"\n";
        return kExitUsage;
      }
    }
    if (int code = Start(); code != 0) return code;
    int code = options_.script.empty() && !options_.headless ? WindowLoop() : RunScript();
    // A failed save replaces only a code of 0, so a script's own failure code is not hidden by it.
    if (!Shutdown() && code == 0) code = ScriptRunner::kExitFailed;
    return code;
  }

  // ScriptHost
  void StepFrame() override {
    // Events come first because one of them may close the window; the check that follows then
    // skips the step. A headless run has no window and polls nothing.
    if (window_) PumpEvents();
    if (ShouldStop()) return;
    Engine::Get().Step(options_.ScriptDt());
  }
  float frameDelta() const override { return options_.ScriptDt(); }
  bool ShouldStop() const override { return closed_ || Application::quitRequested(); }
  bool Screenshot(const std::string& path, std::string* error) override {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent folder, so there is nothing to create for it.
    if (!parent.empty() && !AtomicFile::CreateFolders(parent.string(), error)) return false;
    const Vector2 out(static_cast<float>(options_.Width()), static_cast<float>(options_.Height()));
    // The device's canvas is the screen the UI is laid out on, so nothing is stretched.
    const Vector2 canvas = Screen::size();
    // The renderer is kept between screenshots and rebuilt only when a size differs, for example
    // after the window was resized during a scripted run. If creation failed, the empty pointer
    // makes the next call try again.
    if (!shot_ || shot_->outputSize() != out || shot_->canvasSize() != canvas) {
      shot_ = SoftwareRenderer::Create(options_.Width(), options_.Height(), canvas);
    }
    if (!shot_) {
      *error = "the software renderer could not be created";
      return false;
    }
    if (!UiRenderer::Screenshot(*shot_, path)) {
      *error = "cannot write screenshot \"" + path + "\"";
      return false;
    }
    return true;
  }

 private:
  // Returns 0 or the exit code for Run. Folders, seed, server address, screen and audio are in
  // place before the first scene is loaded, so its objects find them ready.
  int Start() {
    Log::SetEnabled(true);
    if (!options_.assets_dir.empty()) {
      std::error_code ec;
      if (!std::filesystem::is_directory(options_.assets_dir, ec)) {
        std::cerr << "quorvel: --assets: \"" << options_.assets_dir << "\" is not a folder\n";
        return kExitUsage;
      }
      Resources::SetAssetsRoot(options_.assets_dir);
    }
    if (!options_.data_dir.empty()) DataFolder::Set(options_.data_dir);
    std::string folder_error;
    if (!AtomicFile::CreateFolders(DataFolder::Path(), &folder_error)) {
      std::cerr << "quorvel: cannot use the data folder \"" << DataFolder::Path()
                << "\": " << folder_error << " (choose another with --data-dir)\n";
      return kExitStartFailed;
    }
    // A save cut short by a kill leaves its temporary file; nothing else would ever remove it.
    std::string temp_error;
    // Done before any scene exists, so no object of the game has begun a save yet. A failure is
    // only logged and does not stop the start.
    int stale = AtomicFile::RemoveStaleTemps(DataFolder::Path(), &temp_error);
    if (!temp_error.empty()) Log::Warning("Stale temporary files not cleaned: " + temp_error);
    if (stale > 0) Log::Info("Removed " + std::to_string(stale) + " unfinished save(s)");
    if (!options_.headless) {
      std::string log_error;
      // A log file that cannot be opened costs a warning, not the run. Headless runs do not set
      // one.
      if (!Log::SetFile(DataFolder::Join(kLogFile), Log::kDefaultFileBytes, &log_error)) {
        Log::Warning("No log file: " + log_error);
      }
    }
    // Tests whether a seed was given, not its value, so --seed 0 is a seed like any other.
    if (options_.seed) Random::SetGlobalSeed(*options_.seed);
    if (!options_.server.empty()) AppGlobals::Domain = options_.server;
    DevFlags::SetDevKeys(options_.dev_keys);
    // The request is global state. One left over from an earlier run in the same process would
    // make ShouldStop true before the first frame.
    Application::ClearQuitRequest();

    InstallTweenHooks();
    UiFrame::EnsureInstalled();

    if (options_.headless) {
      Screen::SetSize(options_.Width(), options_.Height());
      AudioListener::UseNullBackend();
    } else {
      window_ = WindowRenderer::Create(std::string(kTitle), options_.Width(), options_.Height());
      if (!window_) {
        std::cerr << "quorvel: no window could be opened (no display?); use --headless\n";
        return kExitStartFailed;
      }
      SDL_SetWindowMinimumSize(window_->window(), 90, 160);
      float ddpi = 0;
      int display = SDL_GetWindowDisplayIndex(window_->window());
      // If the display or its density cannot be found, Screen keeps the value it has.
      if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) {
        Screen::SetDpi(ddpi);
      }
      FitScreenToWindow();
      AudioListener::SetBackend(CreateAudioBackend(true));
      // The renderer gets a plain pointer while window_ keeps ownership, so Shutdown has to clear
      // the target before it destroys the window.
      UiRenderer::SetTarget(window_.get());
      Clipboard::UseSystem(true);
      // A scripted window run replays like a headless one.
      Engine::Get().UseDeviceRealtime(options_.script.empty());
    }

    std::string platform = options_.platform;
    // Empty means the option was not given and the packaged settings are looked for; an explicit
    // "none" skips that search.
    if (platform.empty()) {
      std::string settings = Resources::AssetsRoot() + "/platform/desktop.json";
      platform = AtomicFile::Exists(settings) ? settings : "none";
    }
    PlatformBridgeOptions bridge_options;
    bridge_options.set_target_frame_rate = [](int fps) { Application::SetTargetFrameRate(fps); };
    AppGlobals::PlatformAPI = CreatePlatformBridge(platform, bridge_options);
    // The simulated platform answers on the game's clock, before the frame's messages drain.
    Engine::Get().AddPhaseHook(FramePhase::kInput, [] {
      // Looks the bridge up each frame instead of capturing it, so the hook does nothing when no
      // bridge is set.
      if (const auto& api = AppGlobals::PlatformAPI) api->Tick(Time::unscaledDeltaTime());
    });

    std::string start_scene = RegisterScenes();
    SceneManager::LoadSceneAsync(start_scene);
    // The load lands at the end of the first frame; the second is the scene's first own frame,
    // so a script starts on a laid-out screen.
    for (int i = 0; i < 2 && !ShouldStop(); ++i) StepFrame();
    return 0;
  }

  int RunScript() {
    if (options_.script.empty()) return ScriptRunner::kExitOk;  // headless without a script
    ScriptRunner runner(*this, std::cerr);
    if (options_.script == "-") return runner.Run(std::cin, "stdin");
    return runner.Run(script_file_, options_.script);
  }

  int WindowLoop() {
    // Taken just before the loop, so the time spent in Start is not counted and the first dt is
    // close to 0.
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!ShouldStop()) {
      Uint64 frame_start = SDL_GetPerformanceCounter();
      PumpEvents();
      if (ShouldStop()) break;
      // Measured from one frame's start to the next, so it includes the delay at the bottom of the
      // loop.
      float dt = static_cast<float>((frame_start - last) / freq);
      last = frame_start;
      if (options_.fixed_dt) dt = *options_.fixed_dt;
      // After a long stall the game advances by kMaxFrameTime at most instead of jumping. A fixed
      // step passes through the same cap.
      Engine::Get().Step(std::min(dt, kMaxFrameTime));
      // vsync usually paces the loop already; this covers fast displays and no vsync.
      double target = 1.0 / Application::targetFrameRate();
      double spent = (SDL_GetPerformanceCounter() - frame_start) / freq;
      // The cast drops the fraction: with a target of 16.67 ms and 10 ms spent, the delay asked
      // for is 6 ms, so rounding does not lengthen the frame.
      if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
    }
    return 0;
  }

  bool Shutdown() {
    // The quit message goes out before the save, so that preferences written in answer to it are
    // still stored.
    Engine::Get().BroadcastApplicationQuit();
    bool saved = PlayerPrefs::Save();
    if (!saved) std::cerr << "quorvel: the preferences could not be saved\n";
    UiRenderer::SetTarget(nullptr);
    // Tear the scene down while audio and the platform layer are still there for OnDestroy.
    Engine::Reset();
    AppGlobals::PlatformAPI.reset();
    AudioListener::SetBackend(nullptr);
    shot_.reset();
    Clipboard::UseSystem(false);
    // The window goes while SDL is still running, and after the scene, the audio backend and the
    // render target have let go.
    window_.reset();
    // Only SDL_Quit lets go of what video start-up opened on the system (the D-Bus connection).
    SDL_Quit();
    Log::SetFile("");
    return saved;
  }

  // --- window input ---

  void FitScreenToWindow() {
    int ow = 0, oh = 0;
    // Asks for the renderer's output in pixels, which can differ from the window size on
    // high-density displays. If that fails, the screen keeps its last size.
    if (SDL_GetRendererOutputSize(SDL_GetRenderer(window_->window()), &ow, &oh) != 0) return;
    const Vector2 ref = Screen::kReferenceSize;
    // The smaller ratio gives the largest area of the reference shape that fits. An output of
    // 1080x960 against the 1080x1920 reference gives min(1, 0.5), so the screen becomes 540x960.
    float scale = std::min(ow / ref.x, oh / ref.y);
    // Keeps each side at 1 or more when a very small output would round to 0.
    int w = std::max(1, static_cast<int>(std::lround(ref.x * scale)));
    int h = std::max(1, static_cast<int>(std::lround(ref.y * scale)));
    if (w != Screen::width() || h != Screen::height()) Screen::SetSize(w, h);
  }

  // Goes from window units to the canvas and on to screen units, so mouse input arrives in the
  // same space as the script's ToScreen points.
  Vector2 MouseToScreen(int x, int y) const {
    Vector2 canvas = window_->WindowToCanvas({static_cast<float>(x), static_cast<float>(y)});
    return Screen::FromCanvas(canvas, window_->canvasSize());
  }

  // Backspace counts as "escape" only while no field is being edited; PumpEvents takes its presses
  // for the text before asking for a name.
  static std::string KeyName(SDL_Keycode key) {
    switch (key) {
      case SDLK_ESCAPE:
      case SDLK_BACKSPACE:
      case SDLK_AC_BACK:
        return "escape";
      default:
        // Lower case turns SDL's "Left" into the "left" that PumpEvents compares with. A key
        // without a name gives an empty string, which PumpEvents skips.
        return Lower(SDL_GetKeyName(key));
    }
  }

  // One arrow press: the tilt moves a step that way and stays, so the reading can be set to any
  // step between level and the steepest.
  static void StepTilt(const std::string& arrow) {
    Input::SetTilt(ArrowTilt(Input::acceleration(), arrow));
  }

  void SetPaused(bool paused) {
    // Losing focus and being minimized can both arrive for one action; the guard makes that a
    // single pause message.
    if (paused == paused_) return;
    paused_ = paused;
    Engine::Get().BroadcastApplicationPause(paused);
  }

  // Focus went elsewhere: nothing may stay held.
  void ReleaseEverything() {
    // The press is cancelled rather than released, so leaving the window is not reported as an
    // ordinary pointer-up.
    if (mouse_down_) Input::FeedPointerCancel(0);
    mouse_down_ = false;
    for (const std::string& k : held_keys_) Input::FeedKey(k, false);
    // With the set empty, a real key-up that arrives later finds no entry and is dropped, so the
    // game does not get a second release.
    held_keys_.clear();
  }

  // SDL sends text events only while text input is on; follow whether a field is editing.
  void SyncTextInput() {
    bool want = TextInput::requested();
    if (want != static_cast<bool>(SDL_IsTextInputActive())) {
      want ? SDL_StartTextInput() : SDL_StopTextInput();
    }
  }

  void PumpEvents() {
    SyncTextInput();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          // Only sets the flag. The rest of the queue is still handled, and the callers test
          // ShouldStop afterwards.
          closed_ = true;
          break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
              ReleaseEverything();
              SetPaused(true);
              break;
            case SDL_WINDOWEVENT_MINIMIZED:
              SetPaused(true);
              break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
              SetPaused(false);
              break;
            case SDL_WINDOWEVENT_RESTORED:
              // A restored window may still lack the focus; it then stays paused until the focus
              // event arrives.
              if (SDL_GetWindowFlags(window_->window()) & SDL_WINDOW_INPUT_FOCUS) SetPaused(false);
              break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              FitScreenToWindow();
              window_->RequestPresent();
              break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
              window_->RequestPresent();
              break;
            default:
              break;
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT) {
            mouse_down_ = true;
            Input::FeedPointerDown(0, MouseToScreen(e.button.x, e.button.y));
          }
          break;
        case SDL_MOUSEBUTTONUP:
          // A release without a known press is ignored, such as one that follows a cancel on focus
          // loss.
          if (e.button.button == SDL_BUTTON_LEFT && mouse_down_) {
            mouse_down_ = false;
            Input::FeedPointerUp(0, MouseToScreen(e.button.x, e.button.y));
          }
          break;
        case SDL_MOUSEMOTION:
          // A touch screen only reports a finger that is down.
          if (mouse_down_) Input::FeedPointerMove(0, MouseToScreen(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEWHEEL: {
          int mx = 0, my = 0;
          // The pointer position is asked for separately, because the fields read from the wheel
          // event hold only the scroll amount.
          SDL_GetMouseState(&mx, &my);
          Input::FeedScroll(MouseToScreen(mx, my), {static_cast<float>(e.wheel.preciseX),
                                                    static_cast<float>(e.wheel.preciseY)});
          break;
        }
        case SDL_TEXTINPUT:
          // Text still queued after the field has stopped editing is dropped.
          if (TextInput::requested()) TextInput::FeedText(e.text.text);
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          // While an input field edits, Backspace and Return edit the text instead of being keys.
          if (TextInput::requested() && e.type == SDL_KEYDOWN &&
              (e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_RETURN ||
               e.key.keysym.sym == SDLK_KP_ENTER)) {
            // This comes before the repeat check, so holding Backspace goes on deleting. These
            // presses do not enter held_keys_, so their key-up finds no entry and is dropped
            // below.
            if (e.key.keysym.sym == SDLK_BACKSPACE) {
              TextInput::FeedBackspace();
            } else {
              TextInput::FeedSubmit();
            }
            break;
          }
          if (e.key.repeat) break;
          bool down = e.type == SDL_KEYDOWN;
          std::string name = KeyName(e.key.keysym.sym);
          if (name.empty()) break;
          if (down) {
            // Keys that share a name share one entry: with Escape and Backspace both held as
            // "escape", the first release sends the key-up and the second is dropped.
            held_keys_.insert(name);
          } else if (!held_keys_.erase(name)) {
            break;  // its press happened before the window had focus
          }
          Input::FeedKey(name, down);
          // Arrows act twice: as ordinary keys and, on the press only, as a tilt step. Repeats
          // were filtered above, so holding one moves a single step.
          if (down && (name == "left" || name == "right" || name == "up" || name == "down")) {
            StepTilt(name);
          }
          break;
        }
        default:
          break;
      }
    }
  }

  ShellOptions options_;
  std::ifstream script_file_;
  std::unique_ptr<WindowRenderer> window_;
  std::unique_ptr<SoftwareRenderer> shot_;
  // Names whose press was fed to Input and whose release was not; ReleaseEverything works from
  // this.
  std::set<std::string> held_keys_;
  bool mouse_down_ = false;
  bool paused_ = false;
  // Set when SDL reports a quit and not cleared again. The game's own quit request is kept in
  // Application, and ShouldStop joins the two.
  bool closed_ = false;
};

Shell::Shell(ShellOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which only this source
// has.
Shell::~Shell() = default;
int Shell::Run() { return impl_->Run(); }

}  // namespace qv

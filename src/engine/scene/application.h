#pragma once
// What game code may ask of the running application: to end it (a quit button), and the frame
// rate the shell paces its window loop to. The shell polls quitRequested after every frame and
// then shuts down in order (OnApplicationQuit, preferences saved). Engine::Reset clears a pending
// quit request.
namespace qv {

class Application {
 public:
  static constexpr int kDefaultTargetFrameRate = 60;

  // Asks the shell to end the run after the current frame.
  static void Quit();
  static bool quitRequested();
  static void ClearQuitRequest();

  // Frames per second the window loop aims for; values below 1 mean the default.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace qv

#pragma once
// What the desktop shows while a simulated video ad plays: on a phone the ad network's player
// covers the game; here a stand-in panel does, with the seconds left and a close button. Closing
// before the end gives the ad up (no reward), as a player skipping a real one would.
#include <functional>
#include <memory>

namespace qv {

class DesktopAdScreen {
 public:
  virtual ~DesktopAdScreen() = default;
  // The ad starts: it lasts `seconds`; `close` ends it early.
  virtual void Show(bool rewarded, double seconds, std::function<void()> close) = 0;
  virtual void Countdown(double remaining) = 0;
  virtual void Hide() = 0;
};

// The stand-in built from engine UI objects, over everything else in the scene.
std::unique_ptr<DesktopAdScreen> MakeDesktopAdPanel();

}  // namespace qv

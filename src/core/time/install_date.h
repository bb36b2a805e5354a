#pragma once
// When the game was first opened on this device: written once at start-up, read by the rules
// that depend on how long the player has had the game.
namespace qv {

struct InstallDate {
  static constexpr const char* kKey = "install_datetime";
};

}  // namespace qv

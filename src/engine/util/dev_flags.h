#pragma once
// Run-wide developer switches set by the shell's command line. Game code reads them to offer
// shortcuts that players never see (the shell's --dev-keys). Off unless the shell turns them on;
// Engine::Reset leaves them as they are.
namespace qv {

class DevFlags {
 public:
  // Developer key shortcuts are wanted (--dev-keys).
  static bool devKeys();
  static void SetDevKeys(bool on);
};

}  // namespace qv

#pragma once
// Inputs of the wheel game's panels (not dialogs): the base record and the keyboard panel's.
#include <string>
#include <vector>

namespace qv {

class WheelPanelContext {
 public:
  virtual ~WheelPanelContext() = default;
};

class KeyboardPanelContext : public WheelPanelContext {
 public:
  int star = 0;
  bool isSolve = false;
  std::vector<std::string> selectedLetters;
};

}  // namespace qv

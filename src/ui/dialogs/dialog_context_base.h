#pragma once
// The input record every dialog receives when it opens: what to show and what to call back.
//
// Records are plain data built by the opener and handed to DialogManager::ShowDialog as a
// shared pointer; the dialog owns it while open and disposes it on closing, which is where
// callbacks it holds are let go.
#include <functional>
#include <memory>
#include <utility>

namespace qv {

// A callback of the opener, run by the dialog (none when empty).
using DialogAction = std::function<void()>;
using DialogIntAction = std::function<void(int)>;

class DialogContextBase {
 public:
  DialogContextBase() = default;
  virtual ~DialogContextBase() = default;

  // False opens the dialog without the "Open" sound.
  bool playOpenSound = true;

  virtual void Dispose() {}
};

// A context that carries one extra value.
template <class T>
class DialogContext : public DialogContextBase {
 public:
  DialogContext() = default;
  explicit DialogContext(T attached) : AttachedData(std::move(attached)) {}

  T AttachedData{};
};

}  // namespace qv

#pragma once
// Keeps the Facebook player's progress on the game server. Lives on the master object.
//
// For now it only takes the upload requests (pause, quit, logout); building the snapshot, the
// upload and the download with the player's choice join with the server request classes.
#include "core/mono_singleton.h"

namespace qv {

class SynchronizeScr : public MonoSingleton<SynchronizeScr> {
 public:
  // Uploads the local snapshot.
  void PostLocalData();
  // Upload requests taken in this run.
  int PostedCount() const { return posted_; }

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  int posted_ = 0;
};

}  // namespace qv

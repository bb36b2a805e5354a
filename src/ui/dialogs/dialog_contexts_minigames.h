/*
 * Carries a mode, its scores and the follow-up actions to the dialogs. The continue and pause
 * records extend the result record, so code that takes a ModeResultContext accepts them too, and
 * the mode is the one value all three need at construction.
 */
#pragma once
// Context records of the club modes' dialogs: guide, pause, continue, results, tickets.
#include <string>
#include <utility>

#include "core/player/play_mode.h"
#include "ui/dialogs/dialog_context_base.h"

namespace qv {

class ModeTryResultContext : public DialogContextBase {
 public:
  DialogAction callback;
  bool isInTryMode = false;
  bool isTrySucceed = false;
  int score = 0;
  int bonusDiamonds = 0;
};

class ModeGuideDialogContext : public DialogContextBase {
 public:
  ModeGuideDialogContext(qv::PlayMode playMode, DialogAction cancelCallback,
                         DialogAction okCallback)
      : PlayMode(playMode),
        CancelCallback(std::move(cancelCallback)),
        OKCallback(std::move(okCallback)) {}
  // The None default never survives construction, because the only constructor sets the mode.
  qv::PlayMode PlayMode = qv::PlayMode::None;
  DialogAction CancelCallback;
  DialogAction OKCallback;
};

// The result of a round; also the base of the continue and pause records.
class ModeResultContext : public DialogContextBase {
 public:
  explicit ModeResultContext(PlayMode mode) : Mode(mode) {}
  PlayMode Mode = PlayMode::None;
  std::string from;
  int score = 0;
  double time = 0;
  int wordNum = 0;
  int bestScore = 0;
  bool isNewRecord = false;
  DialogAction callback;
  bool isTryMode = false;
  bool isTrySuccess = false;
  bool isFromGame = false;
  std::string bestScoreKey;
};

class ModeContinueDialogContext : public ModeResultContext {
 public:
  explicit ModeContinueDialogContext(PlayMode mode) : ModeResultContext(mode) {}
  bool isContinue = false;
};

class ModePauseDialogContext : public ModeResultContext {
 public:
  explicit ModePauseDialogContext(PlayMode mode) : ModeResultContext(mode) {}
  // A separate field from the inherited callback, differing only in the capital letter; assigning
  // one leaves the other empty.
  DialogAction Callback;
  // Likewise separate from the inherited isTryMode, so setting one does not change the other.
  bool IsInTryMode = false;
  int subCoins = 0;
};

class RefillTicketDialogContext : public DialogContextBase {
 public:
  explicit RefillTicketDialogContext(DialogAction okCallback) : OkCallback(std::move(okCallback)) {}
  DialogAction OkCallback;
};

}  // namespace qv

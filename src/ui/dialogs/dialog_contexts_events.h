/*
 * Moves event state and follow-up actions from opener to dialog. Some records demand their values
 * in a constructor; the others are default-built for the opener to fill in, and whatever it skips
 * keeps an empty callback or string, a null pointer, zero or false. Game objects are shared with
 * the opener through shared pointers rather than copied.
 */
#pragma once
// Context records of the timed events' dialogs: back story, wheel game, constellation and the
// cross challenge.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "services/server/activity_detail.h"
#include "ui/dialogs/dialog_context_base.h"

namespace qv {

// Forward declarations suffice because the records only hold shared pointers to these types or
// name them in a function signature; code that creates or dereferences one needs its full
// definition.
class ConstellationInfo;
class GamePanel;
class Transform;
class WheelGameContext;
class WheelMission;
class WheelPlayerInfo;

class BackStoryPreludeContext : public DialogContextBase {
 public:
  explicit BackStoryPreludeContext(DialogAction nextAction) : NextAction(std::move(nextAction)) {}
  DialogAction NextAction;
};

// Opens silently.
class CheckLetterDialogContext : public DialogContextBase {
 public:
  // Assigned in the body because an initialiser list cannot name a base class member. ShowDialog
  // reads the flag before it creates the dialog, so changing it later has no effect on that
  // opening.
  CheckLetterDialogContext() { playOpenSound = false; }
  std::string Letter;
  int Count = 0;
  int StarCount = 0;
  DialogAction OnClose;
};

class ConstellationContinueDialogContext : public DialogContextBase {
 public:
  DialogAction OnCancleEvent;
  DialogAction OnAddTimeEvent;
  DialogAction OnContinueEvent;
  bool IsPause = false;
};

class ConstellationFailDialogContext : public DialogContextBase {
 public:
  DialogAction OnBackEvent;
  DialogAction OnPlayEvent;
};

class ConstellationIntroduceDialogContext : public DialogContextBase {
 public:
  DialogAction onCancelAction;
  bool IsGuide = false;
  std::string Page;
};

class ConstellationRewardDialogContext : public DialogContextBase {
 public:
  int RewardCoins = 0;
  int RewardStars = 0;
  DialogAction ClaimAction;
  DialogAction CloseAction;
};

// Adds no data; being its own type is all that distinguishes it from the base record.
class ConstellationTestDialogContext : public DialogContextBase {};

class ConstellationUnlockedDialogContext : public DialogContextBase {
 public:
  std::shared_ptr<qv::ConstellationInfo> ConstellationInfo;
  DialogAction CloseAction;
};

class CrossChallengeRewardDialogContext : public DialogContextBase {
 public:
  // Two adjacent bools: (true, false) means IsReward set and isHome clear.
  CrossChallengeRewardDialogContext(bool isReward, bool isHome)
      : IsReward(isReward), isHome(isHome) {}
  bool IsReward = false;
  bool isHome = false;
};

class SolvedTransitionDialogContext : public DialogContextBase {
 public:
  bool IsWin = false;
  std::string Answer;
  int StarCount = 0;
  // Both player records stay null until assigned, so a reader has to test them before use.
  std::shared_ptr<WheelPlayerInfo> UserInfo;
  std::shared_ptr<WheelPlayerInfo> RobotInfo;
  // Builds the puzzle panel under the given transform.
  std::function<GamePanel*(Transform*)> OnInit;
  DialogAction OnClose;
  DialogAction OnExitGame;
};

class WheelEventInfoDialogContext : public DialogContextBase {
 public:
  WheelEventInfoDialogContext(std::shared_ptr<ActivityDetail> eventDetail,
                              std::shared_ptr<WheelMission> mission, bool isGuide, std::string page)
      : EventDetail(std::move(eventDetail)),
        Mission(std::move(mission)),
        IsGuide(isGuide),
        Page(std::move(page)) {}
  std::shared_ptr<ActivityDetail> EventDetail;
  std::shared_ptr<WheelMission> Mission;
  bool IsGuide = false;
  std::string Page;
};

class WheelFailureDialogContext : public DialogContextBase {
 public:
  std::shared_ptr<WheelGameContext> context;
  DialogAction OnClose;
};

class WheelMatchDialogContext : public DialogContextBase {
 public:
  bool IsBackHome = false;
  std::string from;
};

class WheelPauseDialogContext : public DialogContextBase {
 public:
  DialogAction onExitAction;
};

class WheelSolvedDialogContext : public DialogContextBase {
 public:
  std::shared_ptr<WheelGameContext> Context;
  std::string Answer;
  int StarCount = 0;
  DialogAction OnClose;
  bool IsWin = false;
};

}  // namespace qv

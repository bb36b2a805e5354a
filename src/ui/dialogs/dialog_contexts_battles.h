/*
 * Passes battle state from opener to dialog. The event info and result records take their values
 * through constructors, while the died and match records are default-built and filled in field by
 * field.
 */
#pragma once
// Context records of the online battles' dialogs.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/player/play_mode.h"
#include "services/server/activity_detail.h"
#include "ui/dialogs/dialog_context_base.h"

namespace qv {

class BattlePlayerInfo;

class BoggleEventInfoDialogContext : public DialogContextBase {
 public:
  BoggleEventInfoDialogContext(std::shared_ptr<ActivityDetail> eventInfo, bool isGuide,
                               std::string page)
      : EventInfo(std::move(eventInfo)), IsGuide(isGuide), Page(std::move(page)) {}
  std::shared_ptr<ActivityDetail> EventInfo;
  bool IsGuide = false;
  std::string Page;
};

class MoleOnlineDiedDialogContext : public DialogContextBase {
 public:
  int matchCount = 0;
  // Empty until assigned, like finishCallback; invoking an empty std::function throws, so it has
  // to be tested first.
  DialogAction resumeCallback;
  DialogAction finishCallback;
};

class MoleOnlineMatchDialogContext : public DialogContextBase {
 public:
  bool IsBackHome = false;
  // The type is qualified because the field takes the enum's own name inside the class.
  qv::PlayMode PlayMode = qv::PlayMode::None;
  DialogAction CancleAction;
};

class MoleOnlineResultDialogContext : public DialogContextBase {
 public:
  MoleOnlineResultDialogContext(std::vector<std::shared_ptr<BattlePlayerInfo>> battlePlayers,
                                bool gameOver, qv::PlayMode playMode)
      : gameOver(gameOver), battlePlayers(std::move(battlePlayers)), PlayMode(playMode) {}
  // Initialised before battlePlayers, following declaration order rather than the constructor's
  // parameter order.
  bool gameOver = false;
  std::vector<std::shared_ptr<BattlePlayerInfo>> battlePlayers;
  qv::PlayMode PlayMode = qv::PlayMode::None;
};

}  // namespace qv

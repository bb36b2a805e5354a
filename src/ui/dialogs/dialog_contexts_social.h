/*
 * Hands ranking results, bottle messages and team data to the dialogs through shared pointers, so
 * opener and dialog work on the same objects rather than copies. The league, ranking and team
 * records require values at construction; the drift bottle records are default-built and leave
 * their pointers null and callbacks empty until the opener fills them.
 */
#pragma once
// Context records of the social dialogs: leagues, rank lists, drift bottles and teams.
#include <memory>
#include <string>
#include <utility>

#include "services/server/activity_detail.h"
#include "ui/dialogs/dialog_context_base.h"
#include "ui/records/rank_user_info.h"
#include "ui/records/weekly_last_result.h"

namespace qv {

class DriftBottleMessage;
class TeamInfo;

class ChooseLeagueDialogContext : public DialogContextBase {
 public:
  ChooseLeagueDialogContext(int currentLevel, DialogIntAction act, int selfLevel)
      : CurrentLevel(currentLevel), Act(std::move(act)), SelfLevel(selfLevel) {}
  int CurrentLevel = 0;
  // Takes an int, unlike the other callbacks here; the constructor places it between the two
  // levels.
  DialogIntAction Act;
  int SelfLevel = 0;
};

// Shared by the open and receive drift bottle dialogs.
class DriftBottleDialogContext : public DialogContextBase {
 public:
  bool isForce = false;
  int messageType = 0;
  std::shared_ptr<DriftBottleMessage> message;
  DialogAction pickAgain;
  DialogAction refreshPickState;
  bool isHasFreeChance = false;
};

class DriftBottleGuideDialogContext : public DialogContextBase {
 public:
  std::shared_ptr<ActivityDetail> eventDetail;
  bool IsGuide = false;
  std::string Page;
};

class DriftBottleInfoDialogContext : public DialogContextBase {
 public:
  std::shared_ptr<ActivityDetail> eventDetail;
};

class GetNewLeagueDialogContext : public DialogContextBase {
 public:
  // Medal before coins, unlike the field order.
  GetNewLeagueDialogContext(std::shared_ptr<WeeklyLastResult> userLastRankInfo,
                            std::shared_ptr<RankUserInfo> userItemInfo, int leagueRankMedal,
                            int addCoin)
      : UserLastRankInfo(std::move(userLastRankInfo)),
        UserItemInfo(std::move(userItemInfo)),
        AddCoin(addCoin),
        LeagueRankMedal(leagueRankMedal) {}
  std::shared_ptr<WeeklyLastResult> UserLastRankInfo;
  std::shared_ptr<RankUserInfo> UserItemInfo;
  // With 3 and 50 as the last two constructor arguments, LeagueRankMedal is 3 and this is 50.
  int AddCoin = 0;
  int LeagueRankMedal = 0;
};

// Typed on itself; its attached data stays empty.
class RankingUpDialogContext : public DialogContext<std::shared_ptr<RankingUpDialogContext>> {
 public:
  // The base's template argument names this class before it is complete, which std::shared_ptr
  // permits. The base is default-constructed, so AttachedData is null; pointing it at the record
  // itself would create an ownership cycle and keep it alive.
  explicit RankingUpDialogContext(std::string message) : Message(std::move(message)) {}
  std::string Message;
};

class RankRewardDialogContext : public DialogContextBase {
 public:
  RankRewardDialogContext(std::shared_ptr<WeeklyLastResult> userLastRankInfo,
                          std::shared_ptr<RankUserInfo> userItemInfo)
      : UserLastRankInfo(std::move(userLastRankInfo)), UserItemInfo(std::move(userItemInfo)) {}
  std::shared_ptr<WeeklyLastResult> UserLastRankInfo;
  std::shared_ptr<RankUserInfo> UserItemInfo;
};

// Shared by the team info, editor, introduction, quit confirmation and received-help dialogs.
class TeamInfoDialogContext : public DialogContextBase {
 public:
  explicit TeamInfoDialogContext(std::shared_ptr<qv::TeamInfo> teamInfo)
      : TeamInfo(std::move(teamInfo)) {}
  // Qualified because the field hides the type's name within the class.
  std::shared_ptr<qv::TeamInfo> TeamInfo;
};

}  // namespace qv

#pragma once
// Context records of the main-mode dialogs: dictionary, extra words, level clear, rating,
// feedback, skipping and the progress choice after a cloud sync.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/dialogs/dialog_context_base.h"

namespace qv {

class WordLevelInfo;  // a level of the main mode, from the levels layer

class DictionaryDialogContext : public DialogContextBase {
 public:
  explicit DictionaryDialogContext(std::string word) : Letters{std::move(word)} {}
  explicit DictionaryDialogContext(std::vector<std::string> words) : Letters(std::move(words)) {}
  std::vector<std::string> Letters;  // the words to explain
};

class ExtraWordDialogContext : public DialogContextBase {
 public:
  ExtraWordDialogContext(bool isCrossModeLevel, bool isUseTempLevelProgress)
      : IsCrossModeLevel(isCrossModeLevel), IsUseTempLevelProgress(isUseTempLevelProgress) {}
  bool IsCrossModeLevel = false;
  bool IsUseTempLevelProgress = false;
};

// Shared by the level clear, new job title and upgrade transition dialogs.
class LevelClearDialogContext : public DialogContextBase {
 public:
  LevelClearDialogContext(bool isFirstPassed, int levelOrder,
                          std::shared_ptr<WordLevelInfo> levelInfo, int starCount, int score,
                          bool isShowVideoAd, int addSmallMissionCount)
      : IsFirstPassed(isFirstPassed),
        LevelOrder(levelOrder),
        LevelInfo(std::move(levelInfo)),
        StarCount(starCount),
        Score(score),
        AddSmallMissionCount(addSmallMissionCount),
        IsShowVideoAd(isShowVideoAd) {}

  bool IsFirstPassed = false;
  int LevelOrder = 0;
  std::shared_ptr<WordLevelInfo> LevelInfo;
  int StarCount = 0;
  int Score = 0;
  bool ShowFailure = false;
  int AddSmallMissionCount = 0;
  int AnswerCount = 0;
  bool IsShowVideoAd = false;
  DialogAction NextAction;
  DialogAction GoHomeAction;
  bool IsSleep = false;
  bool IsLevelUp = false;
};

// Shared by the prefer and feedback dialogs.
class PreferDialogContext : public DialogContextBase {
 public:
  std::string LevelIdStr;
  DialogAction CloseAction;
  // The feedback form's question; empty: the one about the level just played.
  std::string Prompt;
};

class SelectProgressDialogContext : public DialogContextBase {
 public:
  SelectProgressDialogContext(int level, int stars, int coins, int hintnum, int hammernum,
                              int bighintnum, DialogAction cloudCallback,
                              DialogAction localCallback)
      : level(level),
        stars(stars),
        coins(coins),
        hintnum(hintnum),
        hammernum(hammernum),
        bighintnum(bighintnum),
        cloudCallback(std::move(cloudCallback)),
        localCallback(std::move(localCallback)) {}

  int level = 0;
  int stars = 0;
  int coins = 0;
  int hintnum = 0;
  int hammernum = 0;
  int bighintnum = 0;
  DialogAction cloudCallback;
  DialogAction localCallback;
};

// The confirmation of one side of the progress choice.
class SelectProgressOptionContext : public DialogContextBase {
 public:
  std::shared_ptr<SelectProgressDialogContext> context;
  bool isLocal = false;
};

// Shared by the rate-us dialog and its submit step.
class RateUsDialogContext : public DialogContextBase {
 public:
  explicit RateUsDialogContext(std::string key) : Key(std::move(key)) {}
  std::string Key;  // where the dialog was opened
};

class SkipLevelDialogContext : public DialogContextBase {
 public:
  SkipLevelDialogContext(int targetLevel, DialogAction cancelCallback, DialogAction okCallback)
      : TargetLevel(targetLevel),
        CancelCallback(std::move(cancelCallback)),
        OKCallback(std::move(okCallback)) {}
  int TargetLevel = 0;
  DialogAction CancelCallback;
  DialogAction OKCallback;
};

}  // namespace qv

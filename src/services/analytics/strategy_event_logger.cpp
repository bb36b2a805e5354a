/*
 * Builds one positional text label per experiment event and hands it to the platform's real-time
 * reporting. The public methods put their own fields first, and most then let the shared helpers
 * append the item stock and play counters. Fields carry no names, so a reader of the data depends
 * on their order and number; moving or adding one shifts those behind it. Product clicks take a
 * separate path through the behaviour log.
 */
#include "services/analytics/strategy_event_logger.h"

#include <charconv>

#include "core/player/user_behavior_stats.h"
#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "platform/platform_bridge.h"
#include "services/analytics/behavior_log.h"
#include "services/ports.h"
#include "services/server/at_fields.h"

namespace qv {
namespace {

// The play-statistics counters of this run's behaviour object, or the stored ones before it
// exists.
struct Counters {
  // Both returns in ReadCounters fill this by position. The members are all int, so the compiler
  // would not notice two swapped values.
  int propUsed, videoViews, hintUsed, bombUsed, bigHintUsed;
};

Counters ReadCounters() {
  if (const UserBehaviorStats* s = UserBehaviorStats::Current()) {
    return {s->PropUsedCount, s->VideoAdViewCount, s->HintUsedCount, s->BombUsedCount,
            s->BigHintUsedCount};
  }
  return {PrefsStore::GetInt(UserBehaviorStats::PROP_USED_COUNT, 0),
          PrefsStore::GetInt(UserBehaviorStats::VIDEO_AD_VIEWED_COUNT, 0),
          PrefsStore::GetInt(UserBehaviorStats::HINT_USED_COUNT, 0),
          PrefsStore::GetInt(UserBehaviorStats::BOMB_USED_COUNT, 0),
          PrefsStore::GetInt(UserBehaviorStats::BIGHINT_USED_COUNT, 0)};
}

// The item stock, then the booster and video counters (the order the analysts read them in).
void AddItemsAndCounters(AtFields& l) {
  const Counters c = ReadCounters();
  l.Add(UserItems::GetCredits())
      .Add(UserItems::GetHints())
      .Add(UserItems::GetBigHints())
      .Add(UserItems::GetBombs())
      .Add(c.propUsed)
      .Add(c.videoViews)
      .Add(c.hintUsed)
      .Add(c.bombUsed)
      .Add(c.bigHintUsed);
}

// stars, then the items and counters.
void AddStarsItemsAndCounters(AtFields& l) {
  l.Add(UserItems::GetStars());
  AddItemsAndCounters(l);
}

// Read straight from preferences, with no live object consulted first as ReadCounters does.
int FreeHintVideos() { return PrefsStore::GetInt(StrategyEventLogger::kFreeHintVideosKey, 0); }
int ChestVideos() { return PrefsStore::GetInt(StrategyEventLogger::kChestVideosKey, 0); }

// The difficulty and the two video counts ahead of the items and counters above.
void AddDifficultyItemsAndCounters(AtFields& l, std::string_view difficulty) {
  l.Add(difficulty).Add(FreeHintVideos()).Add(ChestVideos());
  AddItemsAndCounters(l);
}

}  // namespace

std::string StrategyEventLogger::DifficultyText() {
  const float value = services::ports().difficultyBase();
  // Shortest form of the float itself, so 1.2 stays "1.2" rather than its double widening.
  char buf[32];
  // to_chars ignores the locale, so the decimal separator is a point everywhere. It writes no
  // terminator, hence the string is built from the buffer start and end.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void StrategyEventLogger::Send(std::string_view category, std::string_view action,
                               const std::string& label) {
  // Without a platform bridge the event is dropped, neither queued nor logged.
  if (const auto& api = AppGlobals::PlatformAPI) api->ReportRealTimeEvent(category, action, label);
}

void StrategyEventLogger::LogGusetLogin(std::string_view result) {
  Send("login_guest", result, std::string());
}

// Thirteen fields: level less one, a, b, stars, four item stocks, five counters. At current level
// 12 the label starts with 11.
void StrategyEventLogger::LogStarStrategy(int a, int b) {
  AtFields l;
  l.Add(BehaviorLog::CurrentLevel() - 1).Add(a).Add(b);
  AddStarsItemsAndCounters(l);
  Send("stch_strgy", "unlock_chapter", l.Text());
}

// Shares its category with LogStarStrategy but has one leading field fewer, so stars are field 3
// here and field 4 there. The action has to tell the two layouts apart.
void StrategyEventLogger::LogChestStrategy(std::string_view action, int n) {
  AtFields l;
  l.Add(BehaviorLog::CurrentLevel() - 1).Add(n);
  AddStarsItemsAndCounters(l);
  Send("stch_strgy", action, l.Text());
}

// Written out in full because its order differs from the helpers': credits come before the two
// video counts, stars follow them, and the video view counter is left out. With no bridge, a
// temporary PlatformBridge supplies the test type, though Send then drops the label.
void StrategyEventLogger::LogAdChestTest(std::string_view action) {
  const auto& api = AppGlobals::PlatformAPI;
  const Counters c = ReadCounters();
  AtFields l;
  l.Add(BehaviorLog::CurrentLevel())
      .Add(api ? api->GetAdChestTestType() : PlatformBridge().GetAdChestTestType())
      .Add(UserItems::GetCredits())
      .Add(FreeHintVideos())
      .Add(ChestVideos())
      .Add(UserItems::GetStars())
      .Add(UserItems::GetHints())
      .Add(UserItems::GetBigHints())
      .Add(UserItems::GetBombs())
      .Add(c.propUsed)
      .Add(c.hintUsed)
      .Add(c.bombUsed)
      .Add(c.bigHintUsed);
  Send("vd_ad_chest", action, l.Text());
}

// Fifteen fields, with the difficulty fourth; unlike the chapter and chest labels it has no stars.
void StrategyEventLogger::LogTrappedReward(std::string_view action, int a, int b) {
  AtFields l;
  l.Add(BehaviorLog::CurrentLevel()).Add(a).Add(b);
  AddDifficultyItemsAndCounters(l, DifficultyText());
  Send("rwd_trp", action, l.Text());
}

// Here n comes before the level, the reverse of LogTrappedReward, and the difficulty is field 3.
void StrategyEventLogger::LogLuckySpin(std::string_view action, int n) {
  AtFields l;
  l.Add(n).Add(BehaviorLog::CurrentLevel());
  AddDifficultyItemsAndCounters(l, DifficultyText());
  Send("lucky_spin", action, l.Text());
}

// The label ends after the hint counter, so the bomb and big-hint counters are absent and
// AddDifficultyItemsAndCounters does not fit. The levels travel in the action: 12 and 13 give
// "12_13".
void StrategyEventLogger::LogSkipLevel(int from, int to) {
  const Counters c = ReadCounters();
  AtFields l;
  l.Add(BehaviorLog::CurrentLevel())
      .Add(DifficultyText())
      .Add(FreeHintVideos())
      .Add(ChestVideos())
      .Add(UserItems::GetCredits())
      .Add(UserItems::GetHints())
      .Add(UserItems::GetBigHints())
      .Add(UserItems::GetBombs())
      .Add(c.propUsed)
      .Add(c.videoViews)
      .Add(c.hintUsed);
  Send("skip_level", std::to_string(from) + "_" + std::to_string(to), l.Text());
}

void StrategyEventLogger::LogSkuClick(std::string_view productId, double price, int credits,
                                      std::string_view source) {
  // The price goes first, so the first "@" ends it whatever the product id contains.
  std::string ext = PlatformBridge::NumberText(price);
  ext += '@';
  ext += productId;
  BehaviorLog::LogPurchase("purchase_click", credits, source, ext);
}

}  // namespace qv

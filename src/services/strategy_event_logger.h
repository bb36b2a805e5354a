#pragma once
// Real-time analytics with which the monetisation and difficulty strategies are judged: guest
// login results, the free-hint and video-chest test, skipped levels, and the chapter, chest,
// trapped-reward and lucky-spin strategies. Each label is a wide "@"-joined snapshot of the
// player's progress, items and play statistics. Product clicks go through the behaviour log's
// purchase event. No state; the behaviour-log switch does not apply here.
#include <string>
#include <string_view>

namespace qv {

class StrategyEventLogger {
 public:
  static void LogGusetLogin(std::string_view result);
  static void LogStarStrategy(int a, int b);
  static void LogChestStrategy(std::string_view action, int n);
  static void LogAdChestTest(std::string_view action);
  static void LogTrappedReward(std::string_view action, int a, int b);
  static void LogLuckySpin(std::string_view action, int n);
  static void LogSkipLevel(int from, int to);
  // "purchase_click" in the behaviour log, ext = price "@" product id.
  static void LogSkuClick(std::string_view productId, double price, int credits,
                          std::string_view source);

  // Preferences of the free-hint rules read for the snapshots.
  static constexpr const char* kFreeHintVideosKey = "frhtvcnt";
  static constexpr const char* kChestVideosKey = "vdchscnt";

 private:
  static void Send(std::string_view category, std::string_view action, const std::string& label);
  static std::string DifficultyText();
};

}  // namespace qv

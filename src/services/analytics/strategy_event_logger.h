#pragma once
// Analytics for judging the money and difficulty experiments. Every label carries a long
// "@"-joined picture of the player (progress, items, play statistics) so one line is enough to
// place a player in a cohort. Stateless; these lines go out even when behaviour logging is off,
// because the experiments are read from them. Product clicks use the behaviour log instead.
#include <functional>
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

#pragma once
// The Java side simulated on the desktop, from a JSON settings file (--platform FILE): remote
// configuration, store and ads, payload codec, server time, notification flags. Answers that
// take time on a device are posted as platform messages once their delay has passed in Tick.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/message_queue.h"
#include "platform/java_interop.h"

namespace qv {

struct DesktopPlatformSettings {
  enum class Codec { kIdentity, kBase64 };
  enum class Outcome { kSuccess, kFailure, kCancel, kNone };
  struct Message {
    double at = 0;  // seconds after start
    QueuedMessage message;
  };

  // Remote configuration as getConfigString answers it (none: not fetched), and its members
  // for the remote-key reads (null when the text is not a JSON object).
  std::optional<std::string> remote_config_text;
  nlohmann::ordered_json remote_config;

  int ad_limit_test_type = 1;
  int ad_limit_count = 10;
  int ad_limit_time = 14400;
  int iap_guide_test_type = 1;
  int purchased_guide_test_type = 1;
  int ad_chest_test_type = 1;
  bool level_diff_interference = false;
  double avg_used_prop_ratio = 0.4;
  std::string test_group;
  std::string test_config;
  std::string level_config;
  std::string act_config;
  std::optional<std::string> user_group;  // answer to a user-group query; none: no answer
  double user_group_delay = 0.5;

  bool hill = false;
  bool ad_free = false;
  bool subscribed = false;
  std::map<std::string, std::string> prices;
  Outcome purchase_outcome = Outcome::kSuccess;
  std::map<std::string, Outcome> purchase_outcomes;  // by product id
  double purchase_delay = 1.0;

  bool ad_fill = true;
  std::set<int> ad_no_fill;
  double ad_load_delay = 1.0;
  double ad_show_delay = 3.0;
  bool ad_rewarded = true;
  bool ad_clicked = false;
  bool ad_reload_on_close = true;
  int ad_revenue = 0;  // per impression, in hundredths
  std::map<int, std::string> view_configs;
  std::string top_ad_info;

  Codec codec = Codec::kIdentity;

  bool server_time_answer = true;
  // Seconds added to the device clock, clamped to a century either way.
  static constexpr int64_t kMaxTimeOffset = 100LL * 365 * 24 * 3600;
  int64_t server_time_offset = 0;
  double server_time_delay = 0.2;

  bool notification_on = true;
  bool from_notification = false;
  bool from_daily_challenge = false;
  bool from_mission = false;
  bool from_instant_wake = false;

  std::optional<std::string> launch_url;
  int launch_act_id = -1;
  std::string refer_keyword;

  // Gift code -> reply text; the reply "error" stands for a transport error.
  std::map<std::string, std::string> gift_codes;
  double gift_code_delay = 1.0;

  std::optional<std::string> http_header;
  std::string version_name = "1.0.0";
  bool behavior_log = true;
  std::set<std::string> installed_apps;
  std::vector<Message> messages;

  // The Facebook account the desktop's social login simulates; none: the SDK never initialises.
  struct Facebook {
    enum class Outcome { kSuccess, kCancel, kError };
    std::string id, first_name, last_name, name, email, picture, token;
    Outcome outcome = Outcome::kSuccess;  // cancel: the player backs out; error: no profile answer
    double delay = 0.5;                   // seconds its login screens stay up
  };
  std::optional<Facebook> facebook;

  // nullopt with *error set when the text is not a valid settings document.
  static std::optional<DesktopPlatformSettings> Parse(std::string_view json_text,
                                                      std::string* error);
};

class DesktopJavaInterop : public JavaInterop {
 public:
  // Reply sent for a gift code the settings do not list.
  static constexpr std::string_view kUnknownGiftCodeReply = R"({"code":201,"msg":"Invalid code."})";
  static constexpr std::string_view kAnalyticsFile = "analytics.jsonl";
  // Past this size analytics.jsonl becomes analytics.jsonl.1 (replacing the older one) and a new
  // file starts, as the log does.
  static constexpr uint64_t kAnalyticsMaxBytes = 1 << 20;

  // analytics.jsonl goes to the game's data folder (DataFolder).
  explicit DesktopJavaInterop(DesktopPlatformSettings settings,
                              std::string package_id = std::string(kJavaPackageId));
  // The method table points into this object.
  DesktopJavaInterop(const DesktopJavaInterop&) = delete;
  DesktopJavaInterop& operator=(const DesktopJavaInterop&) = delete;
  // Reads and parses a settings file; nullptr with *error set when it is unusable.
  static std::shared_ptr<DesktopJavaInterop> Load(const std::string& path, std::string* error);

  bool IsAndroid() const override { return true; }  // it stands in for the Android side
  std::shared_ptr<const JavaClass> BindClass(const std::string& class_name) override;
  JavaValue CallStatic(const JavaClass& cls, const std::string& method, JavaType result,
                       const JavaArgs& args) override;
  // Releases the answers whose delay has passed, in the order they fall due.
  void Tick(double unscaled_dt) override;

  const DesktopPlatformSettings& settings() const { return settings_; }
  // Runs `release` on the main thread once `delay` seconds of unscaled time have passed.
  void Schedule(double delay, std::function<void()> release) { Later(delay, std::move(release)); }
  std::string analytics_path() const;
  size_t pending_count() const { return pending_.size(); }

 private:
  using Handler = std::function<JavaValue(const JavaArgs&)>;

  void Install();
  void On(std::string_view cls, std::string_view method, Handler handler);
  void Later(double delay, std::function<void()> release);
  void Post(std::string_view object, std::string_view method, std::string text);
  void PostLater(double delay, std::string_view object, std::string_view method, std::string text);
  void WriteAnalytics(std::string_view cls, std::string_view method, const JavaArgs& args);
  void Purchase(const std::string& product_id, bool subscription);
  void ShowAd(int position);

  DesktopPlatformSettings settings_;
  std::string package_id_;
  std::map<std::pair<std::string, std::string>, Handler> handlers_;  // (relative class, method)
  std::set<std::string> classes_;                                    // relative names
  // By (due time, order of scheduling): kept sorted as answers are added.
  std::map<std::pair<double, uint64_t>, std::function<void()>> pending_;
  uint64_t next_seq_ = 0;
  double clock_ = 0;
  std::set<int> ads_loading_;
  std::set<int> ads_loaded_;
  bool level_finish_ = false;
};

}  // namespace qv

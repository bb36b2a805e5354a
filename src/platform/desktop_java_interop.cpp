/*
 * Stands in for the game's Java side on the desktop: static Java calls are answered from settings
 * read out of a JSON file. CallStatic looks up a handler by class and method; Install registers
 * the handlers, which read settings_ directly, write a log line or schedule a reply. Scheduled
 * replies wait in pending_ until Tick has moved clock_ far enough, then go to MessageQueue as
 * messages naming an object, a method and a text. Delayed answers therefore depend on Tick being
 * called regularly.
 */
#include "platform/desktop_java_interop.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "engine/data/codec.h"
#include "engine/data/json_node.h"
#include "engine/scene/clock.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/util/log.h"
#include "platform/platform_receivers.h"

namespace qv {
namespace {

using Json = nlohmann::ordered_json;
namespace rx = platform_receivers;

// The deepest nesting of arrays and objects in a JSON text (brackets inside strings skipped).
// Checked before parsing: the settings are later copied and written out recursively, so a text
// nested deeper than the game's own reader allows would overflow the stack.
int Nesting(std::string_view text) {
  // One pass without recursion, so the check itself cannot run out of stack on a deep text. For
  // example, {"a":[1,"]"]} gives 2, because the bracket in quotes is skipped.
  int depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    // Inside a string just the closing quote matters. The escaped flag covers one character after
    // a backslash, so \" does not end the string and \\" does.
    if (in_string) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      // Surplus closers can push depth below zero. Brackets are not matched here; an unbalanced
      // text is left for the parser to reject.
      --depth;
    }
  }
  return deepest;
}

bool TooDeep(std::string_view text) { return Nesting(text) > JsonNode::kMaxDepth; }

// Writes compact JSON on one line. Bytes that are not valid UTF-8 are replaced; the library's
// default handler would throw on them.
std::string Dump(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Reads the members of one settings object; the first wrong member ends the parse with a
// message naming it. Missing members keep their defaults.
class SettingsReader {
 public:
  // Readers for the nested sections are given the same error string, so a failure in one section
  // also stops the others. The error pointer must not be null, and an empty string means no
  // failure so far.
  SettingsReader(const Json& object, std::string where, std::string* error)
      : object_(object), where_(std::move(where)), error_(error) {}

  bool ok() const { return error_->empty(); }

  // A missing key leaves out untouched, which is how defaults survive. The same holds for the
  // other readers that fill an out parameter.
  void Bool(const char* key, bool& out) {
    if (const Json* v = Find(key)) {
      if (v->is_boolean())
        out = v->get<bool>();
      else
        Fail(key, "must be true or false");
    }
  }
  void Int(const char* key, int& out) {
    // Starts from the current value, so a missing key passes the range check and writes the
    // default back unchanged.
    int64_t wide = out;
    Int64(key, wide);
    if (!ok()) return;
    // The value is read at 64 bits and checked before narrowing: 3000000000 fails here with a
    // message, where a plain cast would turn it into some other number.
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
      Fail(key, "is out of range");
      return;
    }
    out = static_cast<int>(wide);
  }
  void Int64(const char* key, int64_t& out) {
    if (const Json* v = Find(key)) {
      // The test is on the JSON number type, so 5 is accepted and 5.0 is refused even though its
      // value is whole.
      if (v->is_number_integer())
        out = v->get<int64_t>();
      else
        Fail(key, "must be a whole number");
    }
  }
  void Number(const char* key, double& out) {
    if (const Json* v = Find(key)) {
      if (v->is_number())
        out = v->get<double>();
      else
        Fail(key, "must be a number");
    }
  }
  void Seconds(const char* key, double& out) {
    if (const Json* v = Find(key)) {
      if (v->is_number() && v->get<double>() >= 0 && std::isfinite(v->get<double>())) {
        out = v->get<double>();
      } else {
        Fail(key, "must be a number of seconds, 0 or more");
      }
    }
  }
  void Text(const char* key, std::string& out) {
    if (const Json* v = Find(key)) {
      if (v->is_string())
        out = v->get<std::string>();
      else
        Fail(key, "must be a text");
    }
  }
  void OptionalText(const char* key, std::optional<std::string>& out) {
    if (const Json* v = Find(key)) {
      // An explicit null clears the value, while a missing key keeps whatever default was there.
      if (v->is_null())
        out.reset();
      else if (v->is_string())
        out = v->get<std::string>();
      else
        Fail(key, "must be a text or null");
    }
  }
  // A text as it stands, or an object/array written as JSON text.
  void TextOrJson(const char* key, std::string& out) {
    if (const Json* v = Find(key)) {
      if (v->is_string())
        out = v->get<std::string>();
      else if (v->is_object() || v->is_array())
        out = Dump(*v);
      else
        Fail(key, "must be a text or a JSON object");
    }
  }
  // nullptr when missing; a present member of another type fails.
  const Json* Object(const char* key) {
    const Json* v = Find(key);
    // A JSON null counts as another type here, so a section written as null is an error; to skip a
    // section its key has to be left out.
    if (v && !v->is_object()) {
      Fail(key, "must be an object");
      return nullptr;
    }
    return v;
  }
  const Json* Array(const char* key) {
    const Json* v = Find(key);
    if (v && !v->is_array()) {
      Fail(key, "must be a list");
      return nullptr;
    }
    return v;
  }
  void Fail(std::string_view key, std::string_view what) {
    // The first failure wins. Later calls leave the message alone, so callers may go on reading
    // without hiding the original cause.
    if (!ok()) return;
    *error_ = "\"" + Path(key) + "\" " + std::string(what);
  }
  // Builds the dotted name shown to the user: "delay" under "pay" becomes pay.delay, and at the
  // top level the key stands alone.
  std::string Path(std::string_view key) const {
    return where_.empty() ? std::string(key) : where_ + "." + std::string(key);
  }

 private:
  const Json* Find(const char* key) {
    // After a failure lookups report the key as missing, which turns the remaining reads into
    // no-ops without a check at every call.
    if (!ok()) return nullptr;
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }

  // Held by reference, so the JSON object must outlive the reader.
  const Json& object_;
  std::string where_;
  std::string* error_;
};

// An empty result means a value of the wrong type or an unknown word. The words are matched
// exactly, so "Success" is refused.
std::optional<DesktopPlatformSettings::Outcome> ParseOutcome(const Json& v) {
  using O = DesktopPlatformSettings::Outcome;
  if (!v.is_string()) return std::nullopt;
  const std::string s = v.get<std::string>();
  if (s == "success") return O::kSuccess;
  if (s == "failure") return O::kFailure;
  if (s == "cancel") return O::kCancel;
  if (s == "none") return O::kNone;
  return std::nullopt;
}

std::optional<int> ParsePosition(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12" gives 12 and "-3" gives -3, while "12x", " 12", an empty
  // text and a number too large for int give nothing.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Fills s section by section and reports whether error stayed empty. The caller must clear error
// first and throw s away on false, because the sections before the failure are already written.
bool ParseInto(const Json& root, DesktopPlatformSettings& s, std::string* error) {
  SettingsReader top(root, "", error);

  // The configuration is kept in two forms: the text that getConfigString returns, and the parsed
  // object that the RemoteConfigHelper methods look keys up in.
  if (auto it = root.find("remoteConfig"); it != root.end()) {
    if (it->is_object()) {
      s.remote_config = *it;
      s.remote_config_text = Dump(*it);
    } else if (it->is_string()) {
      // A text stands as it is, so a damaged configuration can be tried out too.
      s.remote_config_text = it->get<std::string>();
      // This needs its own depth check because the one on the settings text skips brackets inside
      // strings, and this JSON arrived as a string.
      if (!TooDeep(*s.remote_config_text)) {
        Json parsed = Json::parse(*s.remote_config_text, nullptr, false);
        // A text that is not a JSON object is no error. The raw text is kept and remote_config
        // stays as it was.
        if (parsed.is_object()) s.remote_config = std::move(parsed);
      }
    } else if (!it->is_null()) {
      top.Fail("remoteConfig", "must be an object, a text or null");
    }
  }

  if (const Json* ab = top.Object("abTests")) {
    SettingsReader r(*ab, "abTests", error);
    r.Int("adLimitTestType", s.ad_limit_test_type);
    r.Int("adLimitCount", s.ad_limit_count);
    r.Int("adLimitTime", s.ad_limit_time);
    r.Int("iapGuideTestType", s.iap_guide_test_type);
    r.Int("purchasedGuideTestType", s.purchased_guide_test_type);
    r.Int("adChestTestType", s.ad_chest_test_type);
    r.Bool("levelDiffInterference", s.level_diff_interference);
    r.Number("avgUsedPropRatio", s.avg_used_prop_ratio);
    r.Text("testGroup", s.test_group);
    r.TextOrJson("testConfig", s.test_config);
    r.TextOrJson("levelConfig", s.level_config);
    r.TextOrJson("actConfig", s.act_config);
    r.OptionalText("userGroup", s.user_group);
    r.Seconds("userGroupDelay", s.user_group_delay);
  }

  if (const Json* pay = top.Object("pay")) {
    SettingsReader r(*pay, "pay", error);
    r.Bool("hill", s.hill);
    r.Bool("adFree", s.ad_free);
    r.Bool("subscribed", s.subscribed);
    r.Seconds("delay", s.purchase_delay);
    if (const Json* prices = r.Object("prices")) {
      for (const auto& [sku, price] : prices->items()) {
        if (!price.is_string()) {
          r.Fail("prices." + sku, "must be a text");
          // Stops at the first bad price, which is the one named in the message, for example
          // pay.prices.no_ads.
          break;
        }
        s.prices[sku] = price.get<std::string>();
      }
    }
    // Looked up directly because the value is an enum that ParseOutcome converts. This is the
    // general outcome; the "outcomes" map below overrides it for single products.
    if (auto it = pay->find("outcome"); r.ok() && it != pay->end()) {
      if (auto o = ParseOutcome(*it))
        s.purchase_outcome = *o;
      else
        r.Fail("outcome", "must be \"success\", \"failure\", \"cancel\" or \"none\"");
    }
    if (const Json* outcomes = r.Object("outcomes")) {
      for (const auto& [sku, value] : outcomes->items()) {
        auto o = ParseOutcome(value);
        if (!o) {
          r.Fail("outcomes." + sku, "must be \"success\", \"failure\", \"cancel\" or \"none\"");
          break;
        }
        s.purchase_outcomes[sku] = *o;
      }
    }
  }

  if (const Json* ads = top.Object("ads")) {
    SettingsReader r(*ads, "ads", error);
    r.Bool("fill", s.ad_fill);
    if (const Json* no_fill = r.Array("noFill")) {
      for (const Json& p : *no_fill) {
        // The list is checked entry by entry, but the error names the list as a whole.
        if (!p.is_number_integer()) {
          r.Fail("noFill", "must list ad positions as whole numbers");
          break;
        }
        s.ad_no_fill.insert(static_cast<int>(p.get<int64_t>()));
      }
    }
    r.Seconds("loadDelay", s.ad_load_delay);
    r.Seconds("showDelay", s.ad_show_delay);
    r.Bool("rewarded", s.ad_rewarded);
    r.Bool("clicked", s.ad_clicked);
    r.Bool("reloadOnClose", s.ad_reload_on_close);
    r.Int("revenue", s.ad_revenue);
    r.Text("topAdInfo", s.top_ad_info);
    if (const Json* views = r.Object("viewConfig")) {
      for (const auto& [key, value] : views->items()) {
        // JSON keys are texts, so the ad position is converted from one: "2" maps to position 2,
        // while "two" fails.
        auto position = ParsePosition(key);
        if (!position || !(value.is_object() || value.is_string())) {
          r.Fail("viewConfig." + key, "must map an ad position to a JSON object");
          break;
        }
        // A text is stored without being checked as JSON, and an object is written out, so
        // getViewConfig has a text to return in both cases.
        s.view_configs[*position] = value.is_string() ? value.get<std::string>() : Dump(value);
      }
    }
  }

  if (auto it = root.find("codec"); top.ok() && it != root.end()) {
    // Comparing a JSON value of another type with a text gives false, so a number or null ends up
    // in the error branch too.
    if (*it == "identity")
      s.codec = DesktopPlatformSettings::Codec::kIdentity;
    else if (*it == "base64")
      s.codec = DesktopPlatformSettings::Codec::kBase64;
    else
      top.Fail("codec", "must be \"identity\" or \"base64\"");
  }

  if (const Json* time = top.Object("serverTime")) {
    SettingsReader r(*time, "serverTime", error);
    r.Bool("answer", s.server_time_answer);
    r.Int64("offset", s.server_time_offset);
    // An offset beyond the limit is pulled back to it and not reported as an error. This keeps the
    // sum in syncTimestamp, current time plus offset, within bounds.
    s.server_time_offset =
        std::clamp(s.server_time_offset, -DesktopPlatformSettings::kMaxTimeOffset,
                   DesktopPlatformSettings::kMaxTimeOffset);
    r.Seconds("delay", s.server_time_delay);
  }

  if (const Json* n = top.Object("notification")) {
    SettingsReader r(*n, "notification", error);
    r.Bool("on", s.notification_on);
    r.Bool("fromNotification", s.from_notification);
    r.Bool("fromDailyChallenge", s.from_daily_challenge);
    r.Bool("fromMission", s.from_mission);
    r.Bool("fromInstantWake", s.from_instant_wake);
  }

  if (const Json* fb = top.Object("facebook")) {
    SettingsReader r(*fb, "facebook", error);
    // The profile is collected in a local and handed over only once the section has passed, so
    // s.facebook is set just when id and token are both present.
    DesktopPlatformSettings::Facebook f;
    r.Text("id", f.id);
    r.Text("firstName", f.first_name);
    r.Text("lastName", f.last_name);
    r.Text("name", f.name);
    r.Text("email", f.email);
    r.Text("picture", f.picture);
    r.Text("token", f.token);
    std::string outcome = "success";
    r.Text("outcome", outcome);
    r.Seconds("delay", f.delay);
    using FO = DesktopPlatformSettings::Facebook::Outcome;
    if (outcome == "success") {
      f.outcome = FO::kSuccess;
    } else if (outcome == "cancel") {
      f.outcome = FO::kCancel;
    } else if (outcome == "error") {
      f.outcome = FO::kError;
    } else {
      // An unknown word is refused here; a missing outcome was preset to "success" above.
      r.Fail("outcome", "must be \"success\", \"cancel\" or \"error\"");
    }
    // The text completes the quoted key that Fail puts in front, so it reads: "facebook.id" and
    // "token" must be given.
    if (r.ok() && (f.id.empty() || f.token.empty())) r.Fail("id", "and \"token\" must be given");
    if (r.ok()) s.facebook = std::move(f);
  }

  if (const Json* launch = top.Object("launch")) {
    SettingsReader r(*launch, "launch", error);
    r.OptionalText("url", s.launch_url);
    r.Int("actId", s.launch_act_id);
    r.Text("referKeyword", s.refer_keyword);
  }

  if (const Json* codes = top.Object("giftCodes")) {
    for (const auto& [code, reply] : codes->items()) {
      if (reply.is_string())
        s.gift_codes[code] = reply.get<std::string>();
      else if (reply.is_object())
        s.gift_codes[code] = Dump(reply);
      else {
        top.Fail("giftCodes." + code, "must be a reply object or \"error\"");
        break;
      }
    }
  }
  top.Seconds("giftCodeDelay", s.gift_code_delay);

  top.OptionalText("httpHeader", s.http_header);
  top.Text("versionName", s.version_name);
  top.Bool("behaviorLog", s.behavior_log);
  if (const Json* apps = top.Array("installedApps")) {
    for (const Json& app : *apps) {
      if (!app.is_string()) {
        top.Fail("installedApps", "must list package ids as texts");
        break;
      }
      s.installed_apps.insert(app.get<std::string>());
    }
  }
  if (const Json* messages = top.Array("messages")) {
    size_t index = 0;
    for (const Json& m : *messages) {
      // The index becomes part of the path, so a bad time in the second entry is reported as
      // messages[1].at.
      const std::string where = "messages[" + std::to_string(index++) + "]";
      if (!m.is_object()) {
        top.Fail(where, "must be an object");
        break;
      }
      SettingsReader r(m, where, error);
      DesktopPlatformSettings::Message message;
      r.Seconds("at", message.at);
      r.Text("object", message.message.object);
      r.Text("method", message.message.method);
      r.Text("text", message.message.text);
      // A message needs a receiver and a method to be delivered, so both are required; at and text
      // may be missing.
      if (r.ok() && (message.message.object.empty() || message.message.method.empty())) {
        r.Fail("object", "and \"method\" must be given");
      }
      if (!r.ok()) break;
      s.messages.push_back(std::move(message));
    }
  }
  return error->empty();
}

// A missing argument or one of another type reads as an empty text, so handlers need not check
// what the caller passed.
std::string ArgText(const JavaArgs& args, size_t i) {
  if (i < args.size()) {
    if (auto* s = std::get_if<std::string>(&args[i])) return *s;
  }
  return {};
}

// Just the int32_t alternative counts. A missing argument, or one of any other type, reads as 0.
int32_t ArgInt(const JavaArgs& args, size_t i) {
  if (i < args.size()) {
    if (auto* v = std::get_if<int32_t>(&args[i])) return *v;
  }
  return 0;
}

// Converts one call argument for the analytics line. An empty JavaValue becomes JSON null, so the
// arguments after it keep their places in the list.
Json ArgJson(const JavaValue& value) {
  return std::visit(
      [](const auto& v) -> Json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>)
          return nullptr;
        else
          return v;
      },
      value);
}

// Remote values read the way the Java helper reads its config store: numbers, flags and
// numeric texts all count.
bool RemoteFlag(const Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  // The accepted spellings are exactly these three, so "TRUE" and "yes" read as false.
  if (v.is_string()) return v == "true" || v == "True" || v == "1";
  return false;
}

int32_t RemoteInt(const Json& v) {
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  if (v.is_number()) {
    double d = v.get<double>();
    if (!std::isfinite(d)) return 0;
    // Converting a double outside the int32_t range is undefined, so the value is clamped first:
    // 1e12 gives 2147483647. Within the range the cast drops the fraction, so 2.9 gives 2.
    d = std::clamp(d, -2147483648.0, 2147483647.0);
    return static_cast<int32_t>(d);
  }
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    int32_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The text must be a whole number from end to end: "12" gives 12, while "12.5" and a number
    // too large for int32_t give 0.
    if (ec == std::errc() && end == s.data() + s.size()) return value;
  }
  return 0;
}

// Texts come back without quotes, null as an empty text, and other values as their JSON text, so 5
// gives "5".
std::string RemoteText(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return {};
  return Dump(v);
}

}  // namespace

// Either gives complete settings and leaves error empty, or gives nothing and puts the reason in
// error. Half-filled settings do not get out.
std::optional<DesktopPlatformSettings> DesktopPlatformSettings::Parse(std::string_view json_text,
                                                                      std::string* error) {
  std::string local_error;
  // Callers may pass null. Pointing at a local lets the code below write and test the error
  // without checking the pointer each time.
  if (!error) error = &local_error;
  error->clear();
  // Malformed JSON comes back as a discarded value and not as an exception, because of the last
  // argument to parse. The catch turns whatever else is thrown on the way into an ordinary error
  // text.
  try {
    if (TooDeep(json_text)) {
      *error = "nested deeper than " + std::to_string(JsonNode::kMaxDepth) + " levels";
      return std::nullopt;
    }
    Json root = Json::parse(json_text.begin(), json_text.end(), nullptr, false);
    if (root.is_discarded()) {
      *error = "not valid JSON";
      return std::nullopt;
    }
    if (!root.is_object()) {
      *error = "the settings must be one JSON object";
      return std::nullopt;
    }
    DesktopPlatformSettings settings;
    if (!ParseInto(root, settings, error)) return std::nullopt;
    return settings;
  } catch (const std::exception& e) {
    *error = e.what();
    return std::nullopt;
  }
}

// The registered handlers and the scheduled releases hold this object's address and a reference to
// settings_, so the object has to stay in place while they exist.
DesktopJavaInterop::DesktopJavaInterop(DesktopPlatformSettings settings, std::string package_id)
    : settings_(std::move(settings)), package_id_(std::move(package_id)) {
  Install();
  for (const auto& m : settings_.messages) {
    // The message is copied into the release, so it does not depend on the settings list later. It
    // is posted by the first Tick at which its time has come.
    QueuedMessage message = m.message;
    Later(m.at, [message] { MessageQueue::Post(message); });
  }
}

// Gives null with a reason in error when the file is missing, unreadable or not valid settings. A
// missing file is reported separately, so the caller sees "no such file".
std::shared_ptr<DesktopJavaInterop> DesktopJavaInterop::Load(const std::string& path,
                                                             std::string* error) {
  std::string local_error;
  if (!error) error = &local_error;
  std::string text, why;
  switch (AtomicFile::ReadText(path, text, &why)) {
    case AtomicFile::ReadStatus::kOk:
      break;
    case AtomicFile::ReadStatus::kMissing:
      *error = "no such file";
      return nullptr;
    case AtomicFile::ReadStatus::kFailed:
      *error = why.empty() ? "cannot read the file" : why;
      return nullptr;
  }
  auto settings = DesktopPlatformSettings::Parse(text, error);
  if (!settings) return nullptr;
  return std::make_shared<DesktopJavaInterop>(std::move(*settings));
}

std::string DesktopJavaInterop::analytics_path() const { return DataFolder::Join(kAnalyticsFile); }

std::shared_ptr<const JavaClass> DesktopJavaInterop::BindClass(const std::string& class_name) {
  const std::string prefix = package_id_ + ".";
  // The name must be longer than the prefix and start with it. With package a.b,
  // "a.b.util.Utility" is looked up as "util.Utility", while "a.b." and "a.bc.util.Utility" are
  // refused.
  if (class_name.size() <= prefix.size() || class_name.compare(0, prefix.size(), prefix) != 0) {
    return nullptr;
  }
  if (!classes_.count(class_name.substr(prefix.size()))) return nullptr;
  return std::make_shared<JavaClass>(class_name);
}

// The requested result type is ignored: the handler decides which alternative comes back. An
// unknown method or a handler that throws gives an empty value.
JavaValue DesktopJavaInterop::CallStatic(const JavaClass& cls, const std::string& method,
                                         JavaType /*result*/, const JavaArgs& args) {
  const std::string prefix = package_id_ + ".";
  std::string relative = cls.name();
  // Handlers are registered by names relative to the package, so the prefix comes off here. A name
  // without it is looked up as it stands.
  if (relative.compare(0, prefix.size(), prefix) == 0) relative.erase(0, prefix.size());
  auto it = handlers_.find({relative, method});
  if (it == handlers_.end()) {
    // The key contains the class and method, so each unknown method is logged by itself and
    // repeated calls do not fill the log.
    Log::Once("desktop-java:" + relative + "." + method,
              "Desktop platform: no Java method " + relative + "." + method);
    return std::monostate{};
  }
  try {
    return it->second(args);
  } catch (const std::exception& e) {
    Log::Error("Desktop platform: " + relative + "." + method + " failed: " + e.what());
    return std::monostate{};
  }
}

void DesktopJavaInterop::Tick(double unscaled_dt) {
  // Zero, negative and non-finite steps do not move the clock. One NaN added here would make every
  // later comparison with clock_ false, and nothing would be released again.
  if (unscaled_dt > 0 && std::isfinite(unscaled_dt)) clock_ += unscaled_dt;
  // Releases may schedule more work; keep going until nothing else is due.
  while (!pending_.empty() && pending_.begin()->first.first <= clock_) {
    // The release is moved out and its entry erased before it runs, because it may add entries to
    // pending_ itself. One that schedules with delay 0 sees its follow-up run in this same Tick.
    auto release = std::move(pending_.begin()->second);
    pending_.erase(pending_.begin());
    release();
  }
}

// Enters the class and the handler together, so BindClass accepts a class as soon as one of its
// methods is registered. Registering the same pair again replaces the handler.
void DesktopJavaInterop::On(std::string_view cls, std::string_view method, Handler handler) {
  classes_.insert(std::string(cls));
  handlers_[{std::string(cls), std::string(method)}] = std::move(handler);
}

void DesktopJavaInterop::Later(double delay, std::function<void()> release) {
  // The key is the due time followed by a running number: at clock 10 a delay of 2 is due at 12,
  // and entries with the same due time run in the order they were scheduled. A negative delay
  // counts as 0.
  pending_.emplace(std::make_pair(clock_ + std::max(0.0, delay), next_seq_++), std::move(release));
}

void DesktopJavaInterop::Post(std::string_view object, std::string_view method, std::string text) {
  MessageQueue::Post({std::string(object), std::string(method), std::move(text)});
}

void DesktopJavaInterop::PostLater(double delay, std::string_view object, std::string_view method,
                                   std::string text) {
  // The views are copied into strings because the caller's text may be gone by the time the
  // release runs.
  Later(delay, [this, o = std::string(object), m = std::string(method), t = std::move(text)] {
    Post(o, m, t);
  });
}

// Appends one JSON object per call, with the members in the order they are set below because the
// JSON type keeps insertion order. A failed write is logged once and does not reach the caller.
void DesktopJavaInterop::WriteAnalytics(std::string_view cls, std::string_view method,
                                        const JavaArgs& args) {
  const std::string path = analytics_path();
  Json line = Json::object();
  line["time"] = DeviceClock::NowUnixMillis();
  line["class"] = std::string(cls);
  line["method"] = std::string(method);
  Json list = Json::array();
  for (const JavaValue& arg : args) list.push_back(ArgJson(arg));
  line["args"] = std::move(list);
  const std::string text = Dump(line) + "\n";
  // An append-only log: one write per line, so a crash can cost at most the last line.
  AtomicFile::CreateFolders(DataFolder::Path());
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  // Rotates before the line that would pass the limit. A missing file sets ec and is skipped, and
  // an empty file is not rotated, so one oversized line still gets written.
  if (!ec && size > 0 && size + text.size() > kAnalyticsMaxBytes) {
    // The new .1 file replaces the previous one, so at most one older log is kept. If the rename
    // fails, the line is still appended to the current file.
    std::filesystem::rename(path, path + ".1", ec);
    if (ec) Log::Once("desktop-analytics-rotate", "Desktop platform: cannot rotate " + path);
  }
  // Binary append mode keeps the newline a single byte on every platform, so the length used in
  // the size check is the length written.
  std::FILE* f = std::fopen(path.c_str(), "ab");
  bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // The write is buffered, so an error such as a full disk may show up only at close. That is why
  // the result of fclose counts as well.
  if (f) ok = (std::fclose(f) == 0) && ok;
  if (!ok) Log::Once("desktop-analytics", "Desktop platform: cannot append to " + path);
}

// The call returns at once and the result comes later as a message. The outcome for this product
// is fixed now, before the delay starts.
void DesktopJavaInterop::Purchase(const std::string& product_id, bool subscription) {
  using O = DesktopPlatformSettings::Outcome;
  O outcome = settings_.purchase_outcome;
  if (auto it = settings_.purchase_outcomes.find(product_id);
      it != settings_.purchase_outcomes.end()) {
    outcome = it->second;
  }
  // With "none" nothing is scheduled, so the game sees a purchase that gets no answer.
  if (outcome == O::kNone) return;
  Later(settings_.purchase_delay, [this, product_id, subscription, outcome] {
    switch (outcome) {
      case O::kSuccess:
        // The store now knows what was bought.
        if (subscription) settings_.subscribed = true;
        // The settings change before the message is posted, so a receiver that asks
        // getRemoveAdsUnlocked or isSubscriptionAvailable in reply already gets the new state.
        if (product_id == "no_ads" || product_id == "remove_ads") settings_.ad_free = true;
        Post(rx::kMasterObject, rx::kPaymentSuccess, product_id);
        break;
      case O::kFailure:
        Post(rx::kMasterObject, rx::kPaymentFailure, product_id);
        break;
      case O::kCancel:
        // A cancel from the store sheet carries no product id.
        Post(rx::kMasterObject, rx::kPaymentFailure, "");
        break;
      case O::kNone:
        break;
    }
  });
}

// Plays out one ad as a series of messages, without waiting for it. They go through PostLater even
// with delay 0, so they are sent from Tick and not inside the showAd call.
void DesktopJavaInterop::ShowAd(int position) {
  const std::string pos = std::to_string(position);
  if (!ads_loaded_.count(position)) {
    PostLater(0, rx::kAdBridge, rx::kOnAdFailure, pos);
    return;
  }
  // A loaded ad is used up by showing it: isAdLoaded turns false at once, and a second showAd
  // without a new load reports a failure.
  ads_loaded_.erase(position);
  constexpr int kInterstitial = 2;
  PostLater(0, rx::kAdBridge, rx::kOnVideoShown, "");
  if (settings_.ad_revenue > 0) {
    PostLater(0, rx::kBridgeChecker, rx::kOnAdImpressionWithBid,
              std::to_string(settings_.ad_revenue));
  }
  // The messages below share this due time, so the order of the calls is the order of delivery:
  // click, reward, ad closed, video closed. Moving a line changes what the game sees first. Even
  // with a delay of 0 the shown message stays ahead.
  const double end = settings_.ad_show_delay;
  if (settings_.ad_clicked) {
    PostLater(end, rx::kAdBridge, rx::kOnAdClicked, pos);
    PostLater(end, rx::kBridgeChecker, rx::kOnAdClk, "");
  }
  // A reward is sent for other positions when the settings allow it; position 2 gets the closing
  // messages without one.
  if (settings_.ad_rewarded && position != kInterstitial) {
    PostLater(end, rx::kAdBridge, rx::kOnAdRewarded, pos);
  }
  PostLater(end, rx::kAdBridge, rx::kOnAdClosed, pos);
  PostLater(end, rx::kAdBridge, rx::kOnVideoClosed, "");
}

// Registers the answers under names relative to the package. The names must match the ones the
// game calls exactly, odd spellings included, or CallStatic will not find them.
void DesktopJavaInterop::Install() {
  const std::string activity = "PlayerActivity";
  const std::string utility = "util.Utility";
  const std::string analytics = "analytics.AnalyticsHelper";
  const std::string firebase = "analytics.FirebaseAnalyticsHelper";
  const std::string notify = "notification.UserNotificationManager";
  const std::string config = "config.RemoteConfigHelper";
  const std::string ads = std::string(rx::kAdJavaClass);
  // Bound by the bridge, but nothing calls them.
  classes_.insert("notification.NotificationUtil");
  classes_.insert("task.QueryConfigTask");

  // Captured by reference, so handlers read the settings at the time of the call and see changes
  // made by Purchase or setIsNotificationOn.
  auto& s = settings_;
  // Registering a method with this handler makes it known but without effect, so a call does not
  // log a missing method.
  auto nothing = [](const JavaArgs&) -> JavaValue { return std::monostate{}; };
  // Makes a handler that logs the action in place of doing it, followed by the first argument when
  // there is one.
  auto info = [](std::string what) {
    return [what](const JavaArgs& args) -> JavaValue {
      std::string line = "Desktop platform: " + what;
      if (!args.empty()) line += " " + ArgText(args, 0);
      Log::Info(line);
      return std::monostate{};
    };
  };
  // Keeps "no value" apart from an empty text: a missing optional becomes an empty JavaValue,
  // while an empty string stays a string.
  auto text = [](std::optional<std::string> value) -> JavaValue {
    if (!value) return std::monostate{};
    return *value;
  };

  // Main activity.
  On(activity, "hideAndroidSplash", nothing);
  On(activity, "getUserKeyword", [&s](const JavaArgs&) -> JavaValue { return s.refer_keyword; });
  On(activity, "getVersionName", [&s](const JavaArgs&) -> JavaValue { return s.version_name; });
  On(activity, "showToast", info("toast"));
  On(activity, "performHapticFeedback", nothing);
  // An unknown product gives an empty value, not an empty text.
  On(activity, "getSkuPrice", [&s, text](const JavaArgs& a) -> JavaValue {
    auto it = s.prices.find(ArgText(a, 0));
    return text(it == s.prices.end() ? std::nullopt : std::optional(it->second));
  });
  On(activity, "buyCredits", [this](const JavaArgs& a) -> JavaValue {
    Purchase(ArgText(a, 0), false);
    return std::monostate{};
  });
  On(activity, "startSubscription", [this](const JavaArgs& a) -> JavaValue {
    Purchase(ArgText(a, 0), true);
    return std::monostate{};
  });
  On(activity, "getRemoveAdsUnlocked", [&s](const JavaArgs&) -> JavaValue { return s.ad_free; });
  On(activity, "isSubscriptionAvailable",
     [&s](const JavaArgs&) -> JavaValue { return s.subscribed; });
  On(activity, "getViewConfig", [&s, text](const JavaArgs& a) -> JavaValue {
    auto it = s.view_configs.find(ArgInt(a, 0));
    return text(it == s.view_configs.end() ? std::nullopt : std::optional(it->second));
  });
  On(activity, "shareApp", info("share the game"));
  On(activity, "shareBottle", [](const JavaArgs& a) -> JavaValue {
    Log::Info("Desktop platform: share bottle " + std::to_string(ArgInt(a, 0)));
    return int32_t{0};
  });
  On(activity, "sendFeedback", info("contact us"));
  On(activity, "rateUs", info("rate us"));
  On(activity, "showFAQ", [](const JavaArgs& a) -> JavaValue {
    Log::Info("Desktop platform: FAQ page " + std::to_string(ArgInt(a, 0)));
    return std::monostate{};
  });
  // The reply is chosen now and sent after the delay. A code that is not in the settings gets the
  // standard unknown-code reply through the normal callback; just the reply "error" takes the
  // error callback.
  On(activity, "verifyGiftCode", [this](const JavaArgs& a) -> JavaValue {
    const std::string code = ArgText(a, 0);
    auto it = settings_.gift_codes.find(code);
    const std::string reply =
        it == settings_.gift_codes.end() ? std::string(kUnknownGiftCodeReply) : it->second;
    if (reply == "error") {
      PostLater(settings_.gift_code_delay, rx::kApplicationStart, rx::kOnGiftCodeVerificationError,
                "Network Error");
    } else {
      PostLater(settings_.gift_code_delay, rx::kApplicationStart,
                rx::kOnGiftCodeVerificationCallback, reply);
    }
    return std::monostate{};
  });
  On(activity, "getLaunchURLString",
     [&s, text](const JavaArgs&) -> JavaValue { return text(s.launch_url); });
  On(activity, "getActIdFromDPL",
     [&s](const JavaArgs&) -> JavaValue { return int32_t{s.launch_act_id}; });
  On(activity, "getConfigString",
     [&s, text](const JavaArgs&) -> JavaValue { return text(s.remote_config_text); });
  On(activity, "syncTimestamp", [this](const JavaArgs&) -> JavaValue {
    // With answers switched off nothing is scheduled, so the game can be run against a server that
    // stays silent.
    if (!settings_.server_time_answer) return std::monostate{};
    // The time is read when the answer arrives, as a server round trip would.
    Later(settings_.server_time_delay, [this] {
      Post(rx::kMasterObject, rx::kOnTimestampSynced,
           std::to_string(DeviceClock::NowUnixSeconds() + settings_.server_time_offset));
    });
    return std::monostate{};
  });
  // Encoded replies reach EUD as the Base64 text of their raw bytes; the codec is what the
  // server applied to the payload itself.
  On(activity, "EUD", [&s](const JavaArgs& a) -> JavaValue {
    // The outer Base64 layer is removed under both codecs. Input that is not valid Base64 gives an
    // empty value.
    auto raw = Base64Decode(ArgText(a, 0));
    if (!raw) return std::monostate{};
    if (s.codec == DesktopPlatformSettings::Codec::kIdentity) return *raw;
    // Under the base64 codec the payload has a second layer: "U0drPQ==" decodes to "SGk=", which
    // decodes to "Hi".
    auto plain = Base64Decode(*raw);
    if (!plain) return std::monostate{};
    return *plain;
  });
  // Applies just the codec and not the outer layer EUD expects. Its output has to be Base64
  // encoded once more before EUD gives the original text back.
  On(activity, "EUDD", [&s](const JavaArgs& a) -> JavaValue {
    if (s.codec == DesktopPlatformSettings::Codec::kIdentity) return ArgText(a, 0);
    return Base64Encode(ArgText(a, 0));
  });
  On(activity, "requeryRf", nothing);
  On(activity, "isUserBehaviorLogEnable",
     [&s](const JavaArgs&) -> JavaValue { return s.behavior_log; });
  On(activity, "logEvent", [this, activity](const JavaArgs& a) -> JavaValue {
    WriteAnalytics(activity, "logEvent", a);
    return std::monostate{};
  });
  On(activity, "purchaseSuccess", [this, activity](const JavaArgs& a) -> JavaValue {
    WriteAnalytics(activity, "purchaseSuccess", a);
    return std::monostate{};
  });
  On(activity, "getTopAdInfo", [&s](const JavaArgs&) -> JavaValue { return s.top_ad_info; });
  On(activity, "isFromDailyChallengeNotify",
     [&s](const JavaArgs&) -> JavaValue { return s.from_daily_challenge; });
  On(activity, "isFromMissionNotify",
     [&s](const JavaArgs&) -> JavaValue { return s.from_mission; });
  On(activity, "isFromInstantWakeNotify",
     [&s](const JavaArgs&) -> JavaValue { return s.from_instant_wake; });
  // Returns the flag last stored by recordLevelFinish, which belongs to the notification class.
  On(activity, "isLevelFinish", [this](const JavaArgs&) -> JavaValue { return level_finish_; });
  On(activity, "triggerAction", nothing);
  On(activity, "getConfig", [&s](const JavaArgs&) -> JavaValue { return s.test_config; });
  On(activity, "getTestGroup", [&s](const JavaArgs&) -> JavaValue { return s.test_group; });
  On(activity, "qureyUserGroup", [this](const JavaArgs&) -> JavaValue {
    // Without a configured group no message is sent. The group is read now, and the delay affects
    // just its delivery.
    if (settings_.user_group) {
      PostLater(settings_.user_group_delay, rx::kBridgeChecker, rx::kOnUserGroupUpdate,
                *settings_.user_group);
    }
    return std::monostate{};
  });
  On(activity, "isHill", [&s](const JavaArgs&) -> JavaValue { return s.hill; });
  On(activity, "getActCfg", [&s](const JavaArgs&) -> JavaValue { return s.act_config; });

  // Utility.
  On(utility, "getHttpHeader",
     [&s, text](const JavaArgs&) -> JavaValue { return text(s.http_header); });
  On(utility, "isAppInstalled",
     [&s](const JavaArgs& a) -> JavaValue { return s.installed_apps.count(ArgText(a, 0)) > 0; });
  On(utility, "openInMarket", [](const JavaArgs& a) -> JavaValue {
    Log::Info("Desktop platform: store page of " + ArgText(a, 0));
    return true;
  });

  // Analytics: every call becomes one line of analytics.jsonl.
  for (const char* m : {"sendEvents", "sendRealTimeEvents"}) {
    // The method name is copied into the handler so that each one writes its own name to the log.
    On(analytics, m, [this, analytics, method = std::string(m)](const JavaArgs& a) -> JavaValue {
      WriteAnalytics(analytics, method, a);
      return std::monostate{};
    });
  }
  On(firebase, "sendEvent", [this, firebase](const JavaArgs& a) -> JavaValue {
    WriteAnalytics(firebase, "sendEvent", a);
    return std::monostate{};
  });

  // Notification scheduler.
  On(notify, "isNotificationOn", [&s](const JavaArgs&) -> JavaValue { return s.notification_on; });
  On(notify, "setIsNotificationOn", [&s](const JavaArgs& a) -> JavaValue {
    s.notification_on = ArgInt(a, 0) != 0;
    return std::monostate{};
  });
  On(notify, "isFromNotification",
     [&s](const JavaArgs&) -> JavaValue { return s.from_notification; });
  On(notify, "recordLevelFinish", [this](const JavaArgs& a) -> JavaValue {
    level_finish_ = ArgInt(a, 0) != 0;
    return std::monostate{};
  });
  // The game reports these values but nothing here uses them; they are registered so the calls
  // find a handler.
  for (const char* m : {"recordCurrentStatus", "recordMaxPassedLevel", "recordMissionProgress",
                        "recordMissionFuncEnable", "RecordOperationInLevel", "updateCoinValue",
                        "setDailyChallengeEnableLevel"}) {
    On(notify, m, nothing);
  }

  // Remote configuration: the same object getConfigString answers.
  auto member = [&s](const JavaArgs& a) -> const Json* {
    if (!s.remote_config.is_object()) return nullptr;
    auto it = s.remote_config.find(ArgText(a, 0));
    return it == s.remote_config.end() ? nullptr : &*it;
  };
  On(config, "isKeyEnable", [member](const JavaArgs& a) -> JavaValue {
    const Json* v = member(a);
    return v ? RemoteFlag(*v) : false;
  });
  On(config, "getValueByKey", [member](const JavaArgs& a) -> JavaValue {
    const Json* v = member(a);
    return v ? RemoteInt(*v) : int32_t{0};
  });
  On(config, "getStringByKey", [member](const JavaArgs& a) -> JavaValue {
    const Json* v = member(a);
    return v ? RemoteText(*v) : std::string();
  });
  On(config, "getAdTestType",
     [&s](const JavaArgs&) -> JavaValue { return int32_t{s.ad_limit_test_type}; });
  On(config, "getAdLimitCount",
     [&s](const JavaArgs&) -> JavaValue { return int32_t{s.ad_limit_count}; });
  On(config, "getAdLimitTime",
     [&s](const JavaArgs&) -> JavaValue { return int32_t{s.ad_limit_time}; });
  On(config, "getIapGuideTestType",
     [&s](const JavaArgs&) -> JavaValue { return int32_t{s.iap_guide_test_type}; });
  On(config, "getPurchasedGuideTestType",
     [&s](const JavaArgs&) -> JavaValue { return int32_t{s.purchased_guide_test_type}; });
  On(config, "getLevelConfig", [&s](const JavaArgs&) -> JavaValue { return s.level_config; });
  On(config, "getAdChestTestType",
     [&s](const JavaArgs&) -> JavaValue { return int32_t{s.ad_chest_test_type}; });
  On(config, "isLvDfItfFucEnable",
     [&s](const JavaArgs&) -> JavaValue { return s.level_diff_interference; });
  On(config, "getAvgUsedPropRatio",
     [&s](const JavaArgs&) -> JavaValue { return s.avg_used_prop_ratio; });

  // The ad class: the bridge's log line, and the ad wrapper's load/show calls.
  On(ads, "logMsg", info("log"));
  On(ads, "loadAd", [this](const JavaArgs& a) -> JavaValue {
    const int position = ArgInt(a, 0);
    // One load per position at a time: a repeated call while the first is pending is dropped and
    // gets no message of its own.
    if (!ads_loading_.insert(position).second) return std::monostate{};  // already on its way
    Later(settings_.ad_load_delay, [this, position] {
      // The loading mark goes before the result is posted, so a receiver that reacts with another
      // loadAd is not turned away as a repeat.
      ads_loading_.erase(position);
      // A position listed in noFill fails even when fill is on, and with fill off no position
      // loads. For example, with fill on and noFill [3], position 3 fails and position 1 loads.
      const bool fills = settings_.ad_fill && !settings_.ad_no_fill.count(position);
      // Stored before the message goes out, so isAdLoaded already agrees when the game hears that
      // the ad is ready.
      if (fills) ads_loaded_.insert(position);
      Post(rx::kAdBridge, fills ? rx::kOnAdLoaded : rx::kOnAdFailure, std::to_string(position));
    });
    return std::monostate{};
  });
  On(ads, "showAd", [this](const JavaArgs& a) -> JavaValue {
    ShowAd(ArgInt(a, 0));
    return std::monostate{};
  });
  // Both questions read the same set, so they give the same answer for a position: true from a
  // successful load until showAd uses the ad up.
  for (const char* m : {"isAdLoaded", "isAdLoadedWhenShow"}) {
    On(ads, m,
       [this](const JavaArgs& a) -> JavaValue { return ads_loaded_.count(ArgInt(a, 0)) > 0; });
  }
  On(ads, "isLoadAdOnVideoClose",
     [&s](const JavaArgs&) -> JavaValue { return s.ad_reload_on_close; });
}

}  // namespace qv

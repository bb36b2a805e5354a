/*
 * Adds typed encodings on top of PlayerPrefs, which holds the values: the plain accessors forward
 * directly, while bools, date-times and int lists are turned into ints or text first. Date text
 * goes through ParseDateTime, which tries the ISO reader, then the locale reader, checks the
 * resulting fields, and only then converts them to a point in time. Both readers walk the text
 * with one small cursor and fill the same field record. Readers of damaged values fall back or
 * report, and leave the stored value alone.
 */
#include "core/storage/prefs_store.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <ctime>

#include "core/ports.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/save_queue.h"
#include "engine/util/log.h"

namespace qv {
namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's civil algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, so January and February belong to the year before and the leap
  // day comes last. For 1970-01-01 this gives y 1969, era 4, yoe 369, doy 306 and doe 135080; 4 *
  // 146097 + 135080 - 719468 is 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12, since it indexes the table directly; Valid tests it before calling
  // here.
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Month and day start at 0, which Valid refuses, so a date that was never filled in cannot pass.
// has_offset separates text with an explicit zone, even one of zero, from local wall time.
struct Fields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  bool has_offset = false;
  int offset_seconds = 0;  // east of UTC
};

// Forward-only reader over text it does not own, so the text must outlive it. A failed Digits call
// keeps what it consumed; callers give up on the whole parse instead of retrying from there.
class Cursor {
 public:
  explicit Cursor(std::string_view s) : s_(s) {}
  bool AtEnd() const { return p_ == s_.size(); }
  // The end reads as '\0', so Lit and Meridiem need no bounds check of their own. For the same
  // reason Lit must not be asked for '\0', which would match at the end and move past it.
  char Peek() const { return AtEnd() ? '\0' : s_[p_]; }
  bool Lit(char c) {
    if (Peek() != c) return false;
    ++p_;
    return true;
  }
  void SkipSpaces() {
    while (!AtEnd() && (s_[p_] == ' ' || s_[p_] == '\t')) ++p_;
  }
  // Reads min..max decimal digits; *count tells how many were read.
  bool Digits(int min, int max, int& value, int* count = nullptr) {
    // No caller asks for more than 9 digits, which keeps the value within an int. Digits beyond
    // max stay unread for the next step to accept or refuse.
    int n = 0;
    value = 0;
    while (n < max && !AtEnd() && s_[p_] >= '0' && s_[p_] <= '9') {
      value = value * 10 + (s_[p_] - '0');
      ++p_;
      ++n;
    }
    if (count) *count = n;
    return n >= min;
  }
  // Case-insensitive "AM"/"PM", also written "a.m."/"p.m.".
  int Meridiem() {
    // Gives 0 for no marker, 1 for AM and 2 for PM. Setting bit 0x20 folds capitals to lower case.
    // When no 'm' follows, the position goes back, so the caller sees the text untouched.
    size_t save = p_;
    char c = static_cast<char>(Peek() | 0x20);
    if (c != 'a' && c != 'p') return 0;
    ++p_;
    Lit('.');
    if ((Peek() | 0x20) != 'm') {
      p_ = save;
      return 0;
    }
    ++p_;
    Lit('.');
    return c == 'a' ? 1 : 2;
  }

 private:
  std::string_view s_;
  size_t p_ = 0;
};

// H:mm[:ss[.fff]] with an optional AM/PM.
bool ParseTime(Cursor& c, Fields& f) {
  if (!c.Digits(1, 2, f.hour) || !c.Lit(':') || !c.Digits(2, 2, f.minute)) return false;
  if (c.Lit(':')) {
    if (!c.Digits(2, 2, f.second)) return false;
    if (c.Lit('.') || c.Lit(',')) {
      int frac;
      int n;
      // The fraction is checked for at least one digit and then dropped, as times are kept in
      // whole seconds.
      c.Digits(1, 9, frac, &n);
      if (n == 0) return false;
    }
  }
  c.SkipSpaces();
  int meridiem = c.Meridiem();
  if (meridiem) {
    // With a marker the hour is on the 12-hour clock, so 0 and 13 are refused. Turning 12 into 0
    // first makes both halves work: 12 AM becomes 0, 12 PM becomes 12 and 3 PM becomes 15.
    if (f.hour < 1 || f.hour > 12) return false;
    if (f.hour == 12) f.hour = 0;
    if (meridiem == 2) f.hour += 12;
  }
  return true;
}

// Having no designator is a success that leaves has_offset false; only a malformed one fails.
// "+05:30" and "+0530" both give 5 * 3600 + 30 * 60 = 19800, and "+05" gives 18000 because the
// minutes may be missing.
bool ParseZone(Cursor& c, Fields& f) {
  if (c.Lit('Z') || c.Lit('z')) {
    f.has_offset = true;
    return true;
  }
  int sign = c.Lit('+') ? 1 : (c.Lit('-') ? -1 : 0);
  if (!sign) return true;
  int hh, mm = 0;
  if (!c.Digits(2, 2, hh)) return false;
  if (c.Lit(':')) {
    if (!c.Digits(2, 2, mm)) return false;
  } else {
    c.Digits(0, 2, mm);
  }
  if (hh > 23 || mm > 59) return false;
  f.has_offset = true;
  f.offset_seconds = sign * (hh * 3600 + mm * 60);
  return true;
}

// Needs a four-digit year followed by '-'. A date alone is accepted and means midnight; anything
// left over after the time and zone fails the parse.
bool ParseIso(std::string_view text, Fields& f) {
  Cursor c(text);
  int n;
  if (!c.Digits(4, 4, f.year, &n) || !c.Lit('-')) return false;
  if (!c.Digits(1, 2, f.month) || !c.Lit('-') || !c.Digits(1, 2, f.day)) return false;
  if (c.AtEnd()) return true;
  if (!c.Lit('T') && !c.Lit('t') && !c.Lit(' ')) return false;
  c.SkipSpaces();
  if (!ParseTime(c, f)) return false;
  c.SkipSpaces();
  if (!ParseZone(c, f)) return false;
  return c.AtEnd();
}

// Numeric dates of the locale forms, year first or last, then an optional time.
bool ParseLocale(std::string_view text, Fields& f) {
  Cursor c(text);
  int a, b, y, na, ny;
  if (!c.Digits(1, 4, a, &na)) return false;
  char sep = c.Peek();
  // Checking the separator here also keeps the '\0' of an ended text away from Lit. The second
  // separator must be the same character, so "3/14-2024" is refused.
  if (sep != '/' && sep != '.' && sep != '-') return false;
  c.Lit(sep);
  c.SkipSpaces();
  if (!c.Digits(1, 2, b)) return false;
  if (!c.Lit(sep)) return false;
  c.SkipSpaces();
  // The number of digits in the first field decides the order: four mean year first, one or two
  // mean the year comes last with four digits, and three are refused.
  if (na == 4) {
    f.year = a;
    f.month = b;
    if (!c.Digits(1, 2, f.day)) return false;
    c.Lit('.');
  } else {
    if (na > 2 || !c.Digits(4, 4, y, &ny)) return false;
    f.year = y;
    // "/" is month first (and the stored pattern) unless the first field cannot be a month;
    // "." and "-" are day first.
    bool month_first = sep == '/' && a <= 12;
    // "3/14/2024" is 14 March, and "14/3/2024" is the same day because 14 cannot be a month.
    // "3.14.2024" would have month 14, which Valid refuses later.
    f.month = month_first ? a : b;
    f.day = month_first ? b : a;
  }
  c.SkipSpaces();
  if (c.AtEnd()) return true;
  if (!ParseTime(c, f)) return false;
  c.SkipSpaces();
  return c.AtEnd();
}

// The order of the tests matters: year and month are checked before DaysInMonth uses them. A leap
// second (60) is refused.
bool Valid(const Fields& f) {
  return f.year >= 1 && f.year <= 9999 && f.month >= 1 && f.month <= 12 && f.day >= 1 &&
         f.day <= DaysInMonth(f.year, f.month) && f.hour >= 0 && f.hour <= 23 && f.minute >= 0 &&
         f.minute <= 59 && f.second >= 0 && f.second <= 59;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() &&
         (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// from_chars takes a minus sign but no plus, so a leading plus is removed first. The whole piece
// must be consumed, and a number outside the int range fails.
bool ParseIntPiece(std::string_view piece, int& out) {
  piece = Trim(piece);
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  if (piece.empty()) return false;
  auto r = std::from_chars(piece.data(), piece.data() + piece.size(), out);
  return r.ec == std::errc() && r.ptr == piece.data() + piece.size();
}

}  // namespace

bool PrefsStore::HasKey(std::string_view key) { return PlayerPrefs::HasKey(key); }
void PrefsStore::DeleteKey(std::string_view key) { PlayerPrefs::DeleteKey(key); }
void PrefsStore::DeleteAll() { PlayerPrefs::DeleteAll(); }

int PrefsStore::GetInt(std::string_view key, int default_value) {
  return PlayerPrefs::GetInt(key, default_value);
}
void PrefsStore::SetInt(std::string_view key, int value) { PlayerPrefs::SetInt(key, value); }

void PrefsStore::AddInt(std::string_view key, int delta) {
  // The sum is made in 64 bits because an int addition could overflow: 2147483647 plus 1 is stored
  // as 2147483647.
  int64_t sum = static_cast<int64_t>(PlayerPrefs::GetInt(key, 0)) + delta;
  if (sum > INT_MAX) sum = INT_MAX;
  if (sum < INT_MIN) sum = INT_MIN;
  PlayerPrefs::SetInt(key, static_cast<int>(sum));
}

float PrefsStore::GetFloat(std::string_view key, float default_value) {
  return PlayerPrefs::GetFloat(key, default_value);
}
void PrefsStore::SetFloat(std::string_view key, float value) { PlayerPrefs::SetFloat(key, value); }

std::string PrefsStore::GetString(std::string_view key, std::string_view default_value) {
  return PlayerPrefs::GetString(key, default_value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
  PlayerPrefs::SetString(key, value);
}

bool PrefsStore::GetBool(std::string_view key, bool default_value) {
  // The default serves only an absent key; a stored value other than 1 reads false even when the
  // default is true.
  if (!PlayerPrefs::HasKey(key)) return default_value;
  return PlayerPrefs::GetInt(key, 0) == 1;
}
void PrefsStore::SetBool(std::string_view key, bool value) {
  PlayerPrefs::SetInt(key, value ? 1 : 0);
}

PrefsStore::DateTime PrefsStore::GetDateTime(std::string_view key,
                                             std::optional<DateTime> default_value) {
  // Checking the kind first keeps a number stored under this key from being parsed as a date; it
  // falls through to the default like unreadable text.
  if (PlayerPrefs::KindOf(key) == PlayerPrefs::Kind::kString) {
    if (auto parsed = ParseDateTime(PlayerPrefs::GetString(key, ""))) return *parsed;
  }
  if (default_value) return *default_value;
  return core::ports().serverNow();
}

void PrefsStore::SetDateTime(std::string_view key, std::optional<DateTime> value) {
  if (!value) {
    PlayerPrefs::DeleteKey(key);
    return;
  }
  PlayerPrefs::SetString(key, FormatDateTime(*value));
}

// No list with *format_error false means the key is absent; with true it means the stored value is
// malformed. " 3, -5" gives 3 and -5, while an empty text, "3,,5" and "3," are malformed because
// an empty piece is not an int.
std::optional<std::vector<int>> PrefsStore::GetIntList(std::string_view key, bool* format_error) {
  if (format_error) *format_error = false;
  if (!PlayerPrefs::HasKey(key)) return std::nullopt;
  std::string text = PlayerPrefs::GetString(key, "");
  bool bad = PlayerPrefs::KindOf(key) != PlayerPrefs::Kind::kString;
  std::vector<int> list;
  std::string_view rest = text;
  while (!bad) {
    size_t comma = rest.find(',');
    int v;
    // For the last piece comma is npos, and substr then takes all that remains.
    if (!ParseIntPiece(rest.substr(0, comma), v)) {
      bad = true;
      break;
    }
    list.push_back(v);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (bad) {
    Log::Error("Preference '" + std::string(key) + "' is not a list of ints: '" + text + "'");
    if (format_error) *format_error = true;
    return std::nullopt;
  }
  return list;
}

void PrefsStore::SetIntList(std::string_view key, const std::vector<int>& list) {
  if (list.empty()) {
    PlayerPrefs::DeleteKey(key);
    return;
  }
  std::string text;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) text.push_back(',');
    text += std::to_string(list[i]);
  }
  PlayerPrefs::SetString(key, text);
}

bool PrefsStore::Save() { return PlayerPrefs::SaveLater(); }
bool PrefsStore::SaveIfChanged() { return PlayerPrefs::SaveLaterIfChanged(); }
bool PrefsStore::Flush() { return SaveQueue::Flush(); }

void PrefsStore::ClearTabOpenRecord() {
  // Stores 0 instead of deleting, so afterwards both keys exist and read false whatever default is
  // passed.
  PlayerPrefs::SetInt("is_entered_tab_shop", 0);
  PlayerPrefs::SetInt("is_entered_tab_ranking", 0);
}

std::string PrefsStore::FormatDateTime(DateTime value) {
  std::time_t t = static_cast<std::time_t>(value.time_since_epoch().count());
  std::tm tm{};
  // A time that cannot be broken into local fields gives an empty text, which ParseDateTime does
  // not accept.
  if (!::localtime_r(&t, &tm)) return "";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", tm.tm_mon + 1, tm.tm_mday,
                tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

std::optional<PrefsStore::DateTime> PrefsStore::ParseDateTime(std::string_view text) {
  text = Trim(text);
  Fields f;
  if (!ParseIso(text, f)) {
    // The failed ISO attempt may have filled some fields, including the zone, so the locale reader
    // starts from a clean record.
    f = Fields();
    if (!ParseLocale(text, f)) return std::nullopt;
  }
  if (!Valid(f)) return std::nullopt;
  if (f.has_offset) {
    // Local time minus its offset is UTC: "1970-01-01T02:00:00+02:00" gives 7200 - 7200 = 0.
    int64_t secs = DaysFromCivil(f.year, f.month, f.day) * 86400 + f.hour * 3600 + f.minute * 60 +
                   f.second - f.offset_seconds;
    return DateTime(std::chrono::seconds(secs));
  }
  // Local wall time: the zone rules of that date decide the offset (summer time included).
  std::tm tm{};
  tm.tm_year = f.year - 1900;
  tm.tm_mon = f.month - 1;
  tm.tm_mday = f.day;
  tm.tm_hour = f.hour;
  tm.tm_min = f.minute;
  tm.tm_sec = f.second;
  // A negative value makes mktime work out whether summer time applies on that date.
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  // mktime reports failure as -1, which is also the valid second before the epoch. That second
  // falls in 1969 or 1970 in local time, so only in those years is -1 taken as a result.
  if (t == static_cast<std::time_t>(-1) && !(f.year == 1969 || f.year == 1970)) {
    return std::nullopt;
  }
  return DateTime(std::chrono::seconds(static_cast<int64_t>(t)));
}

}  // namespace qv

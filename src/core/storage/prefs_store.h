#pragma once
// Typed access to the preferences with the encodings the stored data already uses: bools are the
// ints 1/0 (only exactly 1 reads as true), date-times are local-time text "MM/dd/yyyy HH:mm:ss",
// int lists are comma-joined text and an empty list deletes the key. Setters only change memory;
// Save (or SaveIfChanged) has the file written in the background.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class PrefsStore {
 public:
  // A point in time; its text form uses the device's local time zone.
  using DateTime = std::chrono::sys_seconds;

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  static int GetInt(std::string_view key, int default_value);
  static void SetInt(std::string_view key, int value);
  // Stored int + delta (clamped to the int range); an absent key stores the delta.
  static void AddInt(std::string_view key, int delta);
  static float GetFloat(std::string_view key, float default_value);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view default_value);
  static void SetString(std::string_view key, std::string_view value);

  // Stored as an int, and only 1 counts as true (other ints written by older data read false).
  static bool GetBool(std::string_view key, bool default_value);
  static void SetBool(std::string_view key, bool value);

  // The stored date-time when its text can be read; otherwise the default; without a default
  // the current server time. Unreadable text counts as absent and stays stored.
  static DateTime GetDateTime(std::string_view key,
                              std::optional<DateTime> default_value = std::nullopt);
  // No value deletes the key.
  static void SetDateTime(std::string_view key, std::optional<DateTime> value);

  // Absent: no list. Text that is not a comma-joined list of decimal ints also gives no list,
  // sets *format_error and logs; the stored text is left alone.
  static std::optional<std::vector<int>> GetIntList(std::string_view key,
                                                    bool* format_error = nullptr);
  // An empty list deletes the key.
  static void SetIntList(std::string_view key, const std::vector<int>& list);

  // Marks the preferences changed: the background writer saves them at the frame's end (once,
  // however many saves the frame asks for); nothing waits for the disk. False only when they may
  // not be saved this run.
  static bool Save();
  // The same, but a save without a change since the last one writes nothing.
  static bool SaveIfChanged();
  // Writes every queued save (preferences and records) and waits for the disk: before a pause,
  // at quit, once a level is won. False when a write failed.
  static bool Flush();
  // Forgets which home tabs were opened, so each launch starts with both unvisited.
  static void ClearTabOpenRecord();

  // The stored text form and its reader. The reader takes the stored pattern, ISO 8601 (with or
  // without a zone designator) and the common locale forms: M/d/yyyy with an optional AM/PM,
  // d/M/yyyy when the first field cannot be a month, d.M.yyyy, d-M-yyyy and yyyy/M/d, each
  // with an optional H:mm[:ss] time. Texts without a zone are local time.
  static std::string FormatDateTime(DateTime value);
  static std::optional<DateTime> ParseDateTime(std::string_view text);
};

}  // namespace qv

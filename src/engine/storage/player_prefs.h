#pragma once
// The persistent key-value store behind the game's preferences: each key holds one int, float or
// string. Changes stay in memory until a save writes "prefs.json" in the data folder atomically:
// SaveLater has the background writer do it at the frame's end, Save waits for it. The store loads
// itself on first use and again whenever the data folder changes.
//
// Each key has one kind: reading it as another kind returns the caller's default, and setting it
// with another kind replaces it. A file that cannot be read is never overwritten: it is moved
// aside (DataFolder::KeepAside) and the store goes on with whatever could be read from it. When
// even that fails, the file stays where it is and Save refuses until the next load.
//
// One value that cannot be read (of the wrong kind, or a number no type holds, such as 1e999)
// costs only that key; a whole int key whose range is declared (SetIntRange) is brought into it on
// load, with a log line. A file over kMaxFileBytes is not read at all: it is moved aside too.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.json";
  // Far above what the game writes (tens of kilobytes); reading more would stall the start.
  static constexpr uint64_t kMaxFileBytes = 8u << 20;
  enum class Kind { kNone, kInt, kFloat, kString };

  static bool HasKey(std::string_view key);
  static Kind KindOf(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  static int GetInt(std::string_view key, int default_value = 0);
  static float GetFloat(std::string_view key, float default_value = 0.0f);
  static std::string GetString(std::string_view key, std::string_view default_value = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  // Writes the whole store and waits for the disk (through SaveQueue, after what is queued);
  // false (and a log line) when the file could not be written, in which case the previous file
  // is still there.
  static bool Save();
  // Marks the store to be written by SaveQueue at the frame's end (once, however many times a
  // frame asks); never waits. False when the store may not be saved at all. The IfChanged form
  // writes only when something changed since the last save.
  static bool SaveLater();
  static bool SaveLaterIfChanged();
  // Drops unsaved changes and reads the file again.
  static void Load();
  // The store as Save would write it (for the automation's dump-prefs).
  static std::string ToJsonText();
  static std::vector<std::string> Keys();
  static std::string FilePath();

  // Declares the valid range of an int key. A stored value outside it is clamped when the file is
  // read (and at once, if it has been read already), logged, and the file kept aside as read.
  static void SetIntRange(std::string_view key, int min, int max);
};

}  // namespace qv

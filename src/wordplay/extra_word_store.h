#pragma once
// Every extra word the player has found, in any level, kept in "exword.dat". A word found again
// (in any letter case, in any level) is a repeat and keeps the level it was first found on.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace qv {

struct GameExtraWordRecord {
  int Level = 0;
  std::string Word;
  int Mask = 0;
  bool Received = false;

  template <class V>
  void Fields(V& v) {
    v("Level", Level);
    v("Word", Word);
    v("Mask", Mask);
    v("Received", Received);
  }
};

struct GameExtraWordProgressInfo {
  std::vector<GameExtraWordRecord> ExtraWordRecords;
  int ReceivedCount = 0;

  template <class V>
  void Fields(V& v) {
    v("ExtraWordRecords", ExtraWordRecords);
    v("ReceivedCount", ReceivedCount);
  }
};

class ExtraWordStore {
 public:
  static constexpr const char* kFileName = "exword.dat";

  // Created, and the file read, on first use. A missing or unreadable file gives an empty store
  // (an unreadable one is kept aside by the file layer, so the next save cannot destroy it).
  static ExtraWordStore& Instance();
  static void ResetInstance();

  ExtraWordStore();

  bool Exists(std::string_view word) const;
  // Adds and saves a word not yet stored; a stored word changes nothing.
  void AddExtraWord(std::string_view word, int levelOrdinal);
  // Writes "exword.dat"; a failed write leaves the old file and keeps the words in memory.
  void Save();

  const GameExtraWordProgressInfo& Info() const { return info_; }

 private:
  GameExtraWordProgressInfo info_;
  // Upper-cased words, for the lookup.
  std::unordered_set<std::string> words_;
};

}  // namespace qv

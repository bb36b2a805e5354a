#pragma once
// Tries left on a level and whether it was ever won or its bonus taken, kept as short text.
// One record is "{level},{tries},{everSuccess},{hasReceivedBonus}" (booleans as True/False); a
// list joins records with "-". A negative number is written with "~" instead of "-" so the
// separator stays unambiguous; the reader also takes the plain minus at the start of a number,
// as older texts wrote it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class LevelTryRecord {
 public:
  int levelOrdinal = 0;
  int remainingTryCount = -1;
  bool everSuccess = false;
  bool hasReceivedBonus = false;

  std::string FormatString() const;
  // False (record unchanged, *error set) when a piece is missing or one of the first two is not
  // a decimal int. A boolean piece that does not read as one leaves false.
  bool ParseFrom(std::string_view text, std::string* error = nullptr);

  static std::string FormatRecords(const std::vector<LevelTryRecord>& records);
  // Empty text gives an empty list; no list when any record fails to parse.
  static std::optional<std::vector<LevelTryRecord>> ParseRecords(std::string_view text,
                                                                 std::string* error = nullptr);

  bool operator==(const LevelTryRecord&) const = default;
};

}  // namespace qv

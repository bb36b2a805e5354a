/*
 * Turns try records into short text and back. Writing goes from FormatRecords through FormatString
 * to FormatInt; reading cuts the list into records in ParseRecords, then each record into comma
 * pieces in ParseFrom. Both directions share the separator and the negative mark, so changing
 * either one makes stored texts unreadable.
 */
#include "core/player/level_try_record.h"

#include <charconv>
#include <cstdint>

namespace qv {
namespace {

constexpr char kRecordSeparator = '-';
constexpr char kNegative = '~';

std::string_view Trim(std::string_view s) {
  const char* ws = " \t\r\n";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

// Writes -1 as "~1", leaving "-" free to join records.
std::string FormatInt(int value) {
  if (value >= 0) return std::to_string(value);
  // Through 64 bits so the most negative int keeps its digits.
  return kNegative + std::to_string(-static_cast<int64_t>(value));
}

// Sets out only on success. The sign is stripped first and the digits are read into 64 bits, so
// "~2147483648" still yields the lowest int.
bool ParseInt(std::string_view piece, int& out) {
  piece = Trim(piece);
  bool negative = false;
  if (!piece.empty() && (piece[0] == kNegative || piece[0] == '-')) {
    negative = true;
    piece.remove_prefix(1);
  } else if (!piece.empty() && piece[0] == '+') {
    piece.remove_prefix(1);
  }
  if (piece.empty()) return false;
  int64_t magnitude = 0;
  auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), magnitude);
  // Rejects trailing characters as in "5x", and a second minus as in "--5", which from_chars would
  // accept as a negative magnitude.
  if (ec != std::errc() || end != piece.data() + piece.size() || magnitude < 0) return false;
  int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

// Only "true", in any letter case and with blanks around it, counts; "1" gives false.
bool ParseBool(std::string_view piece) {
  piece = Trim(piece);
  if (piece.size() != 4) return false;
  const char* word = "true";
  for (size_t i = 0; i < 4; ++i) {
    char c = piece[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

// True when the '-' at i starts a number (the start of the text or of a field) rather than
// ending a record.
bool IsMinusSign(std::string_view text, size_t i) {
  if (i == 0) return true;
  char before = text[i - 1];
  // In "3,-1,True,False-4,2,False,False" the first minus follows a comma and is a sign; the second
  // follows a letter and ends the record. In "False--4" the first ends the record and the second
  // is the sign.
  return before == ',' || before == kRecordSeparator || before == ' ';
}

}  // namespace

std::string LevelTryRecord::FormatString() const {
  return FormatInt(levelOrdinal) + "," + FormatInt(remainingTryCount) + "," +
         (everSuccess ? "True" : "False") + "," + (hasReceivedBonus ? "True" : "False");
}

bool LevelTryRecord::ParseFrom(std::string_view text, std::string* error) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    pieces.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  int level = 0, tries = 0;
  // Pieces after the fourth are ignored.
  if (pieces.size() < 4) {
    if (error) *error = "try record '" + std::string(text) + "' has fewer than 4 pieces";
    return false;
  }
  if (!ParseInt(pieces[0], level) || !ParseInt(pieces[1], tries)) {
    if (error) *error = "try record '" + std::string(text) + "' has no whole numbers";
    return false;
  }
  levelOrdinal = level;
  remainingTryCount = tries;
  everSuccess = ParseBool(pieces[2]);
  hasReceivedBonus = ParseBool(pieces[3]);
  return true;
}

// An empty list becomes empty text, which ParseRecords reads back as an empty list.
std::string LevelTryRecord::FormatRecords(const std::vector<LevelTryRecord>& records) {
  std::string text;
  for (size_t i = 0; i < records.size(); ++i) {
    if (i > 0) text += kRecordSeparator;
    text += records[i].FormatString();
  }
  return text;
}

std::optional<std::vector<LevelTryRecord>> LevelTryRecord::ParseRecords(std::string_view text,
                                                                        std::string* error) {
  std::vector<LevelTryRecord> records;
  if (text.empty()) return records;
  size_t start = 0;
  // Runs one step past the last character so the end of the text closes the final record. A
  // trailing separator leaves an empty last record, which fails the whole list.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && (text[i] != kRecordSeparator || IsMinusSign(text, i))) continue;
    LevelTryRecord record;
    if (!record.ParseFrom(text.substr(start, i - start), error)) return std::nullopt;
    records.push_back(record);
    start = i + 1;
  }
  return records;
}

}  // namespace qv

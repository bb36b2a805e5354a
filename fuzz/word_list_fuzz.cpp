// The packaged word lists read from damaged text. The input is cut at NUL bytes: the pieces
// become "Word/L_2" .. "Word/L_15" and then "Word/extra" in a scratch assets folder, and the
// dictionary loads them as the game does. Every line it keeps must be found again by its lookups.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/string_util.h"
#include "engine/storage/resources.h"
#include "fuzz_support.h"
#include "levels/word_dictionary.h"

namespace {

using qv::StringUtil;
using qv::WordDictionary;

// One list per word length: lengths 2 to 15 give 14, so pieces 0 to 13 are the lists and piece 14
// is the extra words.
constexpr int kLists = WordDictionary::kMaxLength - WordDictionary::kMinLength + 1;

const std::string& AssetsDir() {
  static const std::string dir = qv::fuzz::ScratchPath("assets");
  return dir;
}

// What the resource layer hands over for a text file.
std::string_view WithoutBom(std::string_view s) {
  // The expected lines are computed from the raw pieces, so a leading byte order mark has to go
  // here too, or the first word would differ by three bytes.
  if (s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qv::fuzz::ResetFolder(AssetsDir());
  qv::Resources::SetAssetsRoot(AssetsDir());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = qv::fuzz::AsText(data, size);
  std::vector<std::string_view> pieces;
  // At least one piece is pushed even for empty input, which keeps pieces[0] valid further down.
  // Whatever follows the fifteenth NUL is ignored.
  while (pieces.size() < kLists + 1) {
    const size_t cut = input.find('\0');
    pieces.push_back(input.substr(0, cut));
    // Leaving before the cut matters: npos + 1 wraps to 0, so the same rest would be pushed again
    // until the vector is full.
    if (cut == std::string_view::npos) break;
    input.remove_prefix(cut + 1);
  }
  // An input with fewer pieces than the one before must not find that one's leftover lists.
  qv::fuzz::ResetFolder(AssetsDir());
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::string name =
        i < kLists ? "L_" + std::to_string(i + WordDictionary::kMinLength) : std::string("extra");
    qv::fuzz::WriteFile(AssetsDir() + "/Word/" + name + ".txt", pieces[i]);
  }

  // Dropped only once the files are written, so that the dictionary used below comes from this
  // input.
  WordDictionary::ResetInstance();
  const WordDictionary& dict = WordDictionary::Instance();

  size_t total = 0;
  for (int length = WordDictionary::kMinLength; length <= WordDictionary::kMaxLength; ++length) {
    const size_t slot = static_cast<size_t>(length - WordDictionary::kMinLength);
    // A length without a piece has no file and is expected to load like an empty text.
    const std::string_view text = slot < pieces.size() ? WithoutBom(pieces[slot]) : "";
    const std::vector<std::string> lines = WordDictionary::ReadLines(text);
    const auto& words = dict.WordsOfLength(length);
    QV_FUZZ_CHECK(words.size() == lines.size(), "every line up to the first blank one is a word");
    total += words.size();
    for (size_t i = 0; i < words.size(); ++i) {
      const qv::DictionaryWord& w = words[i];
      QV_FUZZ_CHECK(w.Word == lines[i], "words keep the order and text of their lines");
      QV_FUZZ_CHECK(
          w.Mask == qv::StringUtil::GetMask(StringUtil::ToUpperAscii(StringUtil::Trim(w.Word))),
          "mask of the line");
      // A line is kept whatever its length, but lookups are checked only for those that fit their
      // list: "cats" in L_3 counts as a word and is not looked up.
      if (!w.Word.empty() && w.Word.size() == static_cast<size_t>(length)) {
        QV_FUZZ_CHECK(dict.Exists(w.Word), "a listed word of its own length exists");
        QV_FUZZ_CHECK(dict.Exists(StringUtil::ToUpperAscii(w.Word)), "lookup ignores case");
      }
    }
    if (!words.empty() && !words[0].Word.empty()) {
      const std::string part = words[0].Word.substr(0, 2);
      for (const qv::DictionaryWord& found : dict.GetContains(part)) {
        QV_FUZZ_CHECK(found.Word.find(part) != std::string::npos, "contains search is exact");
      }
    }
  }
  // Repeated lines count each time, and the extra words are left out of the sum.
  QV_FUZZ_CHECK(dict.WordCount() == total, "word count is the sum of the lists");

  if (pieces.size() > kLists) {
    for (const std::string& line : WordDictionary::ReadLines(WithoutBom(pieces[kLists]))) {
      QV_FUZZ_CHECK(dict.OnlyExtra().count(StringUtil::ToUpperAscii(StringUtil::Trim(line))) > 0,
                    "extra words are kept");
    }
  }

  // Random supply letters never repeat a wheel letter and come from the supply set.
  const std::string_view letters = pieces[0].substr(0, 16);
  // The wheel letters are raw bytes of the first piece, possibly lower case or no letters at all,
  // so the checks below compare byte by byte.
  const std::string supply = dict.GetSpecifiedSupplyString(letters, 4);
  QV_FUZZ_CHECK(supply.empty() || supply.size() == 4, "all or none of the letters are drawn");
  for (char c : supply) {
    QV_FUZZ_CHECK(WordDictionary::kSupplyLetters.find(c) != std::string_view::npos, "supply set");
    QV_FUZZ_CHECK(letters.find(c) == std::string_view::npos, "not already on the wheel");
  }
  WordDictionary::ResetInstance();
  return 0;
}

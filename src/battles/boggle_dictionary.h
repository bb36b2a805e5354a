#pragma once
// The Boggle battle's word tree and grid solver. The tree is compact: one array of nodes, each with
// a 26-bit mask of its children and the index of its first child (the children of a node sit side
// by side in letter order), so a step is a mask test and a popcount. A "QU" in a word is stored as
// its Q alone, which is how the board's Q tile reads, and a word with a Q not followed by U cannot
// be traced at all and is left out. The words are the game's accepted lists,
// "Word/L_2".."Word/L_15" and the extra words "Word/extra", which the main board accepts as well.
//
// The solver walks the grid depth first with a visited bitmask and a fixed neighbour table; in its
// distinct mode a per-node stamp keeps a word from being reported twice on one board.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct Vector2Int {
  int x = 0;
  int y = 0;
  bool operator==(const Vector2Int&) const = default;
};

// What the dictionary needs of a board.
class IBoggleGrid {
 public:
  virtual ~IBoggleGrid() = default;
  virtual int Rows() const = 0;
  virtual int Cols() const = 0;
  virtual char GetLetter(int row, int col) const = 0;
};

struct BoggleCellNeighbors {
  int num = 0;
  std::array<int, 8> neighbor{};
};

class BoggleDictionary {
 public:
  static constexpr int GOAL_SCORE = 10;
  static constexpr int kMaxCells = 36;  // boards up to 6 x 6

  // One word found on a grid: the index of the word and the cells it was traced through
  // (cell = row * cols + col), first letter first.
  struct Found {
    int32_t word = -1;
    uint8_t length = 0;  // cells on the path
    std::array<uint8_t, kMaxCells> path{};
  };

  static BoggleDictionary& Instance();

  // Builds the tree from the packaged lists once; nothing while a tree exists.
  void ReadDicLetters();
  // A new tree from the list; an empty entry ends it. Lines with characters outside A-Z (any
  // case) are skipped and counted in SkippedLines().
  void InitDicTree(const std::vector<std::string>& words);
  void Deinitialize();
  bool HasTree() const { return !nodes_.empty(); }
  // One more word; the tree is rebuilt on the next question.
  void AddWord(std::string_view word);

  bool IsWord(std::string_view word) const;
  // Every word of 3 letters or more traced on the grid ("QU" counting as two), one entry per
  // path, in the order the search meets them; empty for no tree.
  std::vector<std::string> GetAllValidWords(const IBoggleGrid& board) const;
  // The neighbours of (x, y) on a width x height board; none when (x, y) is off the board.
  static std::optional<std::vector<Vector2Int>> FindAdacentsByPos(int x, int y, int width,
                                                                  int height);
  int GetScoreOf(std::string_view word) const;
  static int GetScoreOfLength(int length);

  // The fast solver. letters: rows * cols letters 'A'..'Z' (any case; 'Q' is the QU tile) in row
  // order. distinct: each word once, with the first path met. Returns the number found.
  int Solve(const char* letters, int rows, int cols, std::vector<Found>& out, bool distinct) const;
  // The word of a Found (capitals, "QU" spelled out).
  const std::string& WordAt(int32_t index) const { return words_[static_cast<size_t>(index)]; }
  const std::vector<BoggleCellNeighbors>& Neighbors(int rows, int cols) const;

  size_t WordCount() const { return words_.size(); }
  size_t NodeCount() const { return nodes_.size(); }
  size_t SkippedLines() const { return skipped_; }
  // Bytes held by the tree and its words.
  size_t MemoryBytes() const;

 private:
 public:
  // 8 bytes: the child letters in the low 26 bits of `mask`, and whether a word ends here.
  struct Node {
    static constexpr uint32_t kLetters = (1u << 26) - 1;
    static constexpr uint32_t kWord = 1u << 31;       // a word of 3 letters or more ends here
    static constexpr uint32_t kShortWord = 1u << 30;  // a shorter one (a prefix to the search)
    uint32_t mask = 0;
    uint32_t first = 0;  // index of the lowest child
  };
  struct Search;  // the state of one solve

 private:
  void EnsureBuilt() const;
  void Build(std::vector<std::string> folded);
  // The word's index, or -1.
  int32_t Lookup(std::string_view word) const;
  // "QUIT" -> "QIT"; none for a word that cannot be stored or traced.
  static std::optional<std::string> Fold(std::string_view word);

  mutable std::vector<Node> nodes_;
  // Per node: the index of the word ending there (-1 none), and the solve that last reported it;
  // read only where a word ends.
  mutable std::vector<int32_t> wordOf_;
  mutable std::vector<uint32_t> marks_;
  mutable std::vector<std::string> words_;
  mutable std::vector<std::string> pending_;  // words added since the last build
  mutable bool dirty_ = false;
  size_t skipped_ = 0;
  mutable uint32_t stamp_ = 0;
  mutable int tableRows_ = 0, tableCols_ = 0;
  mutable std::vector<BoggleCellNeighbors> neighbors_;
};

}  // namespace qv

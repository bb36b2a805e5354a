/*
 * Turns word lists into a letter tree held in flat arrays and traces the words of that tree over a
 * letter grid. Fold brings a word to its stored form, and Build sorts these forms and lays out the
 * nodes, with wordOf_ and marks_ running parallel to nodes_. Lookup walks the tree for a single
 * word, while Solve enters it from each lettered cell and goes on through StepBody. Added words
 * wait in pending_ until Lookup or Solve calls EnsureBuilt. A rebuild can renumber words_, so the
 * index in a Found holds only until the next build.
 */
#include "battles/boggle_dictionary.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <utility>

#include "engine/storage/resources.h"
#include "engine/util/log.h"
#include "levels/word_dictionary.h"

namespace qv {

namespace {

// `folded` is the sort and search key, `shown` the capitals that WordAt returns: "quit" gives QIT
// and QUIT.
struct Entry {
  std::string folded;
  std::string shown;
};

}  // namespace

BoggleDictionary& BoggleDictionary::Instance() {
  static BoggleDictionary instance;
  return instance;
}

// Gives no value for a character outside A-Z, and an empty string for an empty word or a Q without
// its U. The scan stops at such a Q, so what follows it goes unchecked. Build counts only the
// first case as skipped.
std::optional<std::string> BoggleDictionary::Fold(std::string_view word) {
  std::string out;
  out.reserve(word.size());
  for (size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return std::nullopt;
    out.push_back(c);
    if (c == 'Q') {
      const char next = i + 1 < word.size() ? word[i + 1] : '\0';
      if (next != 'U' && next != 'u') return std::string();  // storable, never traceable
      ++i;
    }
  }
  return out;
}

// Gathers all lists before building, because InitDicTree replaces the tree instead of adding to
// it. Build makes a root node even from an empty list, so HasTree() is true afterwards even when
// the warning was logged.
void BoggleDictionary::ReadDicLetters() {
  if (HasTree()) return;
  std::vector<std::string> list;
  auto read = [&list](const std::string& path) {
    std::optional<std::string> text = Resources::Text(path);
    if (!text || text->empty()) return;
    for (std::string& line : WordDictionary::ReadLines(*text)) list.push_back(std::move(line));
  };
  for (int n = 2; n <= 15; ++n) read("Word/L_" + std::to_string(n));
  read("Word/extra");
  InitDicTree(list);
  if (words_.empty()) Log::Warning("BoggleDictionary: no word lists found");
}

// Words still pending are dropped here, so AddWord has to come after this call for its word to
// count.
void BoggleDictionary::InitDicTree(const std::vector<std::string>& words) {
  skipped_ = 0;
  pending_.clear();
  dirty_ = false;
  std::vector<std::string> all;
  all.reserve(words.size());
  for (const std::string& w : words) {
    if (w.empty()) break;
    all.push_back(w);
  }
  Build(std::move(all));
}

// Takes unfolded words in any order, repeats included, and replaces the whole tree. CAR and CAT
// give the root at 0, C at 1, A at 2, R at 3 and T at 4, with CAR as word 0 and CAT as word 1.
void BoggleDictionary::Build(std::vector<std::string> raw) {
  std::vector<Entry> entries;
  entries.reserve(raw.size());
  for (std::string& w : raw) {
    std::optional<std::string> folded = Fold(w);
    if (!folded) {
      ++skipped_;
      continue;
    }
    if (folded->empty()) continue;
    std::string shown = std::move(w);
    for (char& c : shown) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    entries.push_back(Entry{std::move(*folded), std::move(shown)});
  }
  // Sorting puts a prefix ahead of its extensions and repeats side by side, as std::unique needs.
  // Equal folded forms have equal capitals, so it does not matter which repeat survives.
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.folded < b.folded; });
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const Entry& a, const Entry& b) { return a.folded == b.folded; }),
                entries.end());

  nodes_.clear();
  words_.clear();
  words_.reserve(entries.size());
  nodes_.reserve(entries.size() * 3);
  nodes_.push_back(Node{});
  wordOf_.assign(1, -1);
  // Words sorted by their folded form: the words under one node are a contiguous range, and its
  // children's ranges follow one another in letter order, so each node's children can be laid out
  // side by side when the node is reached.
  struct Frame {
    // The node stands for the entries in [lo, hi), which share their first `depth` letters.
    uint32_t node;
    size_t lo, hi, depth;
  };
  // Level by level, so the top of the tree, which every board walks, is packed together.
  std::deque<Frame> queue{{0, 0, entries.size(), 0}};
  while (!queue.empty()) {
    Frame f = queue.front();
    queue.pop_front();
    // With repeats gone, at most one entry of the range ends at this depth, and it sorts first.
    // Taking it out keeps the code below from reading past the end of its letters.
    if (f.lo < f.hi && entries[f.lo].folded.size() == f.depth) {
      wordOf_[f.node] = static_cast<int32_t>(words_.size());
      // The length is that of the capitals: QUA folds to two letters but still counts as a word of
      // three.
      nodes_[f.node].mask |= entries[f.lo].shown.size() > 2 ? Node::kWord : Node::kShortWord;
      words_.push_back(std::move(entries[f.lo].shown));
      ++f.lo;
    }
    if (f.lo >= f.hi) continue;
    uint32_t mask = 0;
    for (size_t i = f.lo; i < f.hi; ++i) mask |= 1u << (entries[i].folded[f.depth] - 'A');
    // The children get consecutive slots at the end of the array. Nodes are reached by index
    // throughout, since the resize can move them.
    const uint32_t first = static_cast<uint32_t>(nodes_.size());
    nodes_[f.node].mask |= mask;
    nodes_[f.node].first = first;
    nodes_.resize(nodes_.size() + static_cast<size_t>(std::popcount(mask)));
    wordOf_.resize(nodes_.size(), -1);
    size_t i = f.lo;
    uint32_t child = first;
    while (i < f.hi) {
      const char c = entries[i].folded[f.depth];
      // Cuts the range into runs of one letter. The runs come in letter order, which is the order
      // the slots are ranked in by the mask.
      size_t j = i;
      while (j < f.hi && entries[j].folded[f.depth] == c) ++j;
      queue.push_back(Frame{child++, i, j, f.depth + 1});
      i = j;
    }
  }
  nodes_.shrink_to_fit();
  wordOf_.shrink_to_fit();
  // Mark 0 means not yet reported. Solve raises stamp_ before using it, so fresh marks match no
  // solve.
  marks_.assign(nodes_.size(), 0);
  stamp_ = 0;
}

void BoggleDictionary::Deinitialize() {
  nodes_.clear();
  nodes_.shrink_to_fit();
  wordOf_.clear();
  wordOf_.shrink_to_fit();
  marks_.clear();
  marks_.shrink_to_fit();
  words_.clear();
  words_.shrink_to_fit();
  pending_.clear();
  dirty_ = false;
}

void BoggleDictionary::AddWord(std::string_view word) {
  if (word.empty()) return;
  pending_.emplace_back(word);
  dirty_ = true;
}

// words_ is copied because Build clears and refills it. The cast is there because Build is not
// const, while the questions that lead here are.
void BoggleDictionary::EnsureBuilt() const {
  if (!dirty_) return;
  auto* self = const_cast<BoggleDictionary*>(this);
  std::vector<std::string> all = words_;
  all.insert(all.end(), pending_.begin(), pending_.end());
  self->pending_.clear();
  self->dirty_ = false;
  self->Build(std::move(all));
}

// Short words are found too, as wordOf_ is set for them as well. A mere prefix of stored words
// ends on a node holding -1.
int32_t BoggleDictionary::Lookup(std::string_view word) const {
  EnsureBuilt();
  if (nodes_.empty()) return -1;
  std::optional<std::string> folded = Fold(word);
  if (!folded || folded->empty()) return -1;
  uint32_t node = 0;
  for (char c : *folded) {
    const uint32_t bit = 1u << (c - 'A');
    const Node& n = nodes_[node];
    if (!(n.mask & Node::kLetters & bit)) return -1;
    // The set bits below the letter give the child's rank: with children A, C and T, T has two
    // below it and sits at first + 2. The two flag bits lie above the letters and are not counted.
    node = n.first + static_cast<uint32_t>(std::popcount(n.mask & (bit - 1)));
  }
  return wordOf_[node];
}

bool BoggleDictionary::IsWord(std::string_view word) const { return Lookup(word) >= 0; }

// Expects the length of the spelled-out word, with Q and U as two: QUIT has 4 letters and scores
// 1.
int BoggleDictionary::GetScoreOfLength(int length) {
  if (length <= 2) return 0;
  if (length <= 4) return 1;
  if (length == 5) return 2;
  if (length == 6) return 3;
  if (length == 7) return 5;
  return 11;
}

int BoggleDictionary::GetScoreOf(std::string_view word) const {
  const int32_t index = Lookup(word);
  if (index < 0) return 0;
  return GetScoreOfLength(static_cast<int>(words_[static_cast<size_t>(index)].size()));
}

std::optional<std::vector<Vector2Int>> BoggleDictionary::FindAdacentsByPos(int x, int y, int width,
                                                                           int height) {
  auto inside = [&](int a, int b) { return a >= 0 && a < width && b >= 0 && b < height; };
  if (!inside(x, y)) return std::nullopt;
  static constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                       {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  std::vector<Vector2Int> out;
  for (const auto& s : kSteps) {
    if (inside(x + s[0], y + s[1])) out.push_back({x + s[0], y + s[1]});
  }
  return out;
}

// Holds the table of the last size asked for. A call with another size refills the same vector, so
// references handed out earlier then show the new board.
const std::vector<BoggleCellNeighbors>& BoggleDictionary::Neighbors(int rows, int cols) const {
  if (rows == tableRows_ && cols == tableCols_) return neighbors_;
  tableRows_ = rows;
  tableCols_ = cols;
  neighbors_.assign(static_cast<size_t>(rows * cols), BoggleCellNeighbors{});
  // Up-left, up, up-right, right, down-right, down, down-left, left.
  static constexpr int kSteps[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1},
                                       {1, 1},   {1, 0},  {1, -1}, {0, -1}};
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      BoggleCellNeighbors& n = neighbors_[static_cast<size_t>(r * cols + c)];
      for (const auto& s : kSteps) {
        const int rr = r + s[0], cc = c + s[1];
        if (rr < 0 || rr >= rows || cc < 0 || cc >= cols) continue;
        n.neighbor[static_cast<size_t>(n.num++)] = rr * cols + cc;
      }
    }
  }
  return neighbors_;
}

struct BoggleDictionary::Search {
  const Node* nodes;
  const int32_t* wordOf;
  uint32_t* marks;
  uint32_t stamp;
  bool distinct;
  uint64_t adjacent[kMaxCells];  // each cell's neighbours as a cell bitmask
  uint64_t cellsOf[26];          // the cells showing each letter
  uint8_t letters[kMaxCells];
  uint64_t visited = 0;
  uint8_t path[kMaxCells];
  std::vector<Found>* out;
};

using Node = BoggleDictionary::Node;
using Found = BoggleDictionary::Found;

// Expects that the cell's letter already matches the node and that the cell is not yet in
// `visited`, which is left as it was found. `recurse` leads back into the calling function, so a
// solve stays in the version it began with.
template <class Recurse>
[[gnu::always_inline]] inline void StepBody(BoggleDictionary::Search& s, int cell,
                                            uint32_t nodeIndex, int depth, Recurse&& recurse) {
  s.path[depth] = static_cast<uint8_t>(cell);
  const Node node = s.nodes[nodeIndex];
  // With `distinct`, the first path stamps the node and later paths of the same solve are passed
  // over. The walk goes on below in either case, as CAR may lead to CARD.
  if ((node.mask & Node::kWord) && (!s.distinct || s.marks[nodeIndex] != s.stamp)) {
    s.marks[nodeIndex] = s.stamp;
    Found& f = s.out->emplace_back();
    f.word = s.wordOf[nodeIndex];
    f.length = static_cast<uint8_t>(depth + 1);
    std::copy(s.path, s.path + depth + 1, f.path.begin());
  }
  const uint32_t mask = node.mask & Node::kLetters;
  if (!mask) return;
  const uint64_t free = s.adjacent[cell] & ~s.visited;
  if (!free) return;
  // Holds the cell for the calls below and is undone at the end, so other paths can use it. `free`
  // stays right during the loops because each call restores `visited`.
  s.visited |= uint64_t{1} << cell;
  const uint32_t first = node.first;
  // Walk whichever is fewer: the node's child letters, or the free neighbours.
  if (std::popcount(mask) <= std::popcount(free)) {
    // Letters are taken from the lowest bit up, the order the nodes are stored in, so `child`
    // moves on with each letter even if no free cell shows it.
    uint32_t child = first;
    for (uint32_t m = mask; m; m &= m - 1, ++child) {
      for (uint64_t cells = free & s.cellsOf[std::countr_zero(m)]; cells; cells &= cells - 1)
        recurse(std::countr_zero(cells), child, depth + 1);
    }
  } else {
    for (uint64_t cells = free; cells; cells &= cells - 1) {
      const int next = std::countr_zero(cells);
      // A tile that is no letter has 31 here, the same bit as kWord. `mask` was cut down to the
      // letters, so the test fails for it.
      const uint32_t bit = 1u << s.letters[next];
      if (mask & bit)
        recurse(next, first + static_cast<uint32_t>(std::popcount(mask & (bit - 1))), depth + 1);
    }
  }
  s.visited &= ~(uint64_t{1} << cell);
}

void StepPlain(BoggleDictionary::Search& s, int cell, uint32_t node, int depth) {
  StepBody(s, cell, node, depth, [&s](int c, uint32_t n, int d) { StepPlain(s, c, n, d); });
}

#if defined(__x86_64__)
// The same walk with the processor's population count, where it has one: it ranks every child.
[[gnu::target("popcnt")]] void StepPopcnt(BoggleDictionary::Search& s, int cell, uint32_t node,
                                          int depth) {
  StepBody(s, cell, node, depth, [&s](int c, uint32_t n, int d) { StepPopcnt(s, c, n, d); });
}
#endif

// Though const, this writes marks_, stamp_ and the neighbour table, so calls must not overlap.
// With no tree or an unfit size, `out` is left empty.
int BoggleDictionary::Solve(const char* letters, int rows, int cols, std::vector<Found>& out,
                            bool distinct) const {
  EnsureBuilt();
  out.clear();
  const int cells = rows * cols;
  if (nodes_.empty() || rows < 1 || cols < 1 || cells > kMaxCells) return 0;
  Search s;
  s.nodes = nodes_.data();
  s.wordOf = wordOf_.data();
  s.marks = marks_.data();
  // Once the counter wraps, old marks could equal a new stamp, so they are wiped and counting
  // restarts at 1.
  if (++stamp_ == 0) {
    std::fill(marks_.begin(), marks_.end(), 0);
    stamp_ = 1;
  }
  s.stamp = stamp_;
  s.distinct = distinct;
  s.out = &out;
  const std::vector<BoggleCellNeighbors>& table = Neighbors(rows, cols);
  std::fill(std::begin(s.cellsOf), std::end(s.cellsOf), 0);
  for (int i = 0; i < cells; ++i) {
    char c = letters[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // A tile that is no letter matches nothing.
    s.letters[i] = static_cast<uint8_t>(c >= 'A' && c <= 'Z' ? c - 'A' : 31);
    if (s.letters[i] < 26) s.cellsOf[s.letters[i]] |= uint64_t{1} << i;
    uint64_t adjacent = 0;
    const BoggleCellNeighbors& n = table[static_cast<size_t>(i)];
    for (int k = 0; k < n.num; ++k) adjacent |= uint64_t{1} << n.neighbor[static_cast<size_t>(k)];
    s.adjacent[i] = adjacent;
  }
  const Node& root = nodes_[0];
  const uint32_t rootMask = root.mask & Node::kLetters;
  for (int i = 0; i < cells; ++i) {
    if (s.letters[i] > 25) continue;
    const uint32_t bit = 1u << s.letters[i];
    if (!(rootMask & bit)) continue;
    // The search starts on a child of the root, since the first tile already uses up one letter;
    // depth 0 is that tile's place in the path.
    const uint32_t child = root.first + static_cast<uint32_t>(std::popcount(rootMask & (bit - 1)));
#if defined(__x86_64__)
    static const bool popcnt = __builtin_cpu_supports("popcnt");
    if (popcnt) {
      StepPopcnt(s, i, child, 0);
      continue;
    }
#endif
    StepPlain(s, i, child, 0);
  }
  return static_cast<int>(out.size());
}

std::vector<std::string> BoggleDictionary::GetAllValidWords(const IBoggleGrid& board) const {
  std::vector<std::string> result;
  const int rows = board.Rows(), cols = board.Cols();
  if (rows * cols > kMaxCells || rows < 1 || cols < 1) return result;
  char letters[kMaxCells];
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) letters[r * cols + c] = board.GetLetter(r, c);
  }
  std::vector<Found> found;
  // Not distinct, so a word with two paths is listed twice.
  Solve(letters, rows, cols, found, false);
  result.reserve(found.size());
  for (const Found& f : found) result.push_back(WordAt(f.word));
  return result;
}

size_t BoggleDictionary::MemoryBytes() const {
  size_t bytes = nodes_.capacity() * sizeof(Node) + wordOf_.capacity() * sizeof(int32_t) +
                 marks_.capacity() * sizeof(uint32_t) + words_.capacity() * sizeof(std::string);
  for (const std::string& w : words_) {
    // Shorter strings are taken to sit inside the string object, already counted by sizeof; longer
    // ones add a block with its terminator.
    if (w.capacity() > 15) bytes += w.capacity() + 1;
  }
  return bytes;
}

}  // namespace qv

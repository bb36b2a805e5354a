#pragma once
// A numbered chapter of levels; level number n sits at position n-1.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qv {

template <class T>
class CrossChapterInfo {
 public:
  using LevelPtr = std::shared_ptr<T>;

  CrossChapterInfo(std::string id, std::string name, int numLevels) {
    Reset(std::move(id), std::move(name), numLevels);
  }

  void Reset(std::string id, std::string name, int numLevels) {
    ID_ = std::move(id);
    Name_ = std::move(name);
    numLevels_ = numLevels;
  }
  const std::string& ID() const { return ID_; }
  const std::string& Name() const { return Name_; }
  const std::vector<LevelPtr>& Levels() const { return levels_; }
  // The declared count, or the list's size when the declared count is negative.
  int NumLevels() const { return numLevels_ >= 0 ? numLevels_ : Size(); }

  void AddLevelInfo(LevelPtr level) { levels_.push_back(std::move(level)); }
  // Numbers outside 1..size are ignored rather than written past the list.
  void SetLevelInfo(int n, LevelPtr level) {
    if (numLevels_ >= n && n >= 1 && n <= Size())
      levels_[static_cast<size_t>(n - 1)] = std::move(level);
  }
  LevelPtr GetLevelInfo(int n) const {
    if (n < 1 || n > Size()) return nullptr;
    return levels_[static_cast<size_t>(n - 1)];
  }
  bool IsVaildLevel(int n) const { return n >= 1 && n <= Size(); }
  bool IsLastLevel(int n) const { return n == Size(); }
  bool ExistLevelInfo(int n) const {
    return n >= 1 && n <= Size() && levels_[static_cast<size_t>(n - 1)] != nullptr;
  }
  void Clear() { levels_.clear(); }

 private:
  int Size() const { return static_cast<int>(levels_.size()); }

  std::string ID_;
  std::string Name_;
  int numLevels_ = 0;
  std::vector<LevelPtr> levels_;
};

}  // namespace qv

#pragma once
// The main mode's letter wheel, reachable as Pan::instance(). Its letter order is kept by the
// level progress through an index store the game page installs; a guide level always shows its
// letters in level order and never saves one.
#include <functional>
#include <string>
#include <vector>

#include "wordplay/answer_info.h"
#include "wordplay/operating_zone.h"

namespace qv {

class Pan : public OperatingZone<AnswerInfo> {
 public:
  // Where the order of a level is restored from and saved to; empty: nothing is kept.
  struct IndexStore {
    std::function<std::vector<int>(int levelNumber)> restore;
    std::function<void(const std::vector<int>& indexes, int levelNumber)> save;
  };

  static Pan* instance() { return instance_.get(); }

  IndexStore indexStore;

  void Awake() override;
  void OnDestroy() override;
  void Deinitialize() override;
  void OnEnterShuffle() override;
  std::vector<int> GetPanWordIndexes() override;
  // The main board's answers not shown yet (every answer while no board is up).
  std::vector<std::string> HiddenAnswerWords() const override;
  void SavePanWordIndexes() override;

  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }

 private:
  inline static Ref<Pan> instance_;
};

}  // namespace qv

#pragma once
// Plain records the reward views of the events and the club hand to each other: a special offer's
// items, a bundle of rewards, and what a progress bar's animation should show. Nothing here reads
// them; the views that pass them do.
#include <string>
#include <utility>
#include <vector>

#include "economy/add_landing_reward_action.h"

namespace qv {

struct SpecialOfferRecord {
  struct Item {
    std::string sku;
    std::string tag;
  };
  std::vector<Item> items;
};

struct RewardItem {
  int Count = 0;
  RewardItemType ItemType = RewardItemType::Coin;

  RewardItem() = default;
  RewardItem(int count, RewardItemType type) : Count(count), ItemType(type) {}
  bool operator==(const RewardItem&) const = default;
};

struct RewardBundle {
  int Index = 0;
  std::vector<RewardItem> Rewards;

  RewardBundle() = default;
  explicit RewardBundle(std::vector<RewardItem> items) : Rewards(std::move(items)) {}
  void AddRewards(const std::vector<RewardItem>& items) {
    Rewards.insert(Rewards.end(), items.begin(), items.end());
  }
  void Clear() { Rewards.clear(); }
};

struct ProgressAnimInfo {
  int type = 0;
  int startProgress = 0;
  int totalProgress = 0;
  int addCount = 0;
  float endValue = 0;
};

}  // namespace qv

#pragma once
// The host of the story scenes ("WordMarket", "WordFindError", "WordStoryGameScene"): IStoryHost
// is what those scenes ask of the game (scene jumps, counters, sound switches); the default
// answers their sound and music switches and moves between them and home. Instance holds the
// current host; another host can take its place by deriving from this one. The default host has
// both switches on.
#include <memory>
#include <string>

namespace qv {

class IStoryHost {
 public:
  virtual ~IStoryHost() = default;
  virtual void GoHome() = 0;
  virtual void GoWordMarket() = 0;
  virtual void GoWordFindError() = 0;
  virtual void GoWordStoryGameScene() = 0;
  virtual int LevelOrder() = 0;
  virtual int Bills() = 0;
  virtual int Energy() = 0;
  virtual void AddBills(int amount, int kind, const std::string& reason) = 0;
  virtual void ReduceBills(int amount, const std::string& reason) = 0;
  virtual void AddEnergy(int amount) = 0;
  virtual void ReduceEnergy(int amount) = 0;
  virtual bool IsBgMusicOn() = 0;
  virtual bool IsSoundOn() = 0;
  virtual void ReportEvent(const std::string& name, const std::string& a, const std::string& b) = 0;
  virtual void ReportRealTimeEvent(const std::string& name, const std::string& a,
                                   const std::string& b) = 0;
  virtual void SendEvent(const std::string& name, const std::string& value) = 0;
  virtual void RecordUserBehavior(const std::string& a, const std::string& b,
                                  const std::string& c) = 0;
};

class StoryHostDefault : public IStoryHost {
 public:
  static constexpr int kBills = 500;
  static inline std::shared_ptr<StoryHostDefault> Instance = std::make_shared<StoryHostDefault>();

  virtual ~StoryHostDefault() = default;

  bool IsSoundOn() override { return true; }
  bool IsBgMusicOn() override { return true; }

  // Each sets up the story audio first, then loads its scene.
  void GoWordMarket() override;
  void GoWordFindError() override;
  void GoWordStoryGameScene() override;
  // Lets the story audio go, then loads "Home".
  void GoHome() override;

  int LevelOrder() override { return 0; }
  int Bills() override { return kBills; }
  int Energy() override { return 0; }
  void AddBills(int, int, const std::string&) override {}
  void ReduceBills(int, const std::string&) override {}
  void AddEnergy(int) override {}
  void ReduceEnergy(int) override {}
  void ReportEvent(const std::string&, const std::string&, const std::string&) override {}
  void ReportRealTimeEvent(const std::string&, const std::string&, const std::string&) override {}
  void SendEvent(const std::string&, const std::string&) override {}
  void RecordUserBehavior(const std::string&, const std::string&, const std::string&) override {}
};

}  // namespace qv

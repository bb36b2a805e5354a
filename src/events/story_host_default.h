#pragma once
// The host of the story scenes ("WordMarket", "WordFindError", "WordStoryGameScene"): it answers
// their sound and music switches and moves between them and home. Instance holds the current
// host; another host can take its place by deriving from this one. The default host has both
// switches on.
#include <memory>

namespace qv {

class StoryHostDefault {
 public:
  static inline std::shared_ptr<StoryHostDefault> Instance = std::make_shared<StoryHostDefault>();

  virtual ~StoryHostDefault() = default;

  virtual bool IsSoundOn() { return true; }
  virtual bool IsBgMusicOn() { return true; }

  // Each sets up the story audio first, then loads its scene.
  virtual void GoWordMarket();
  virtual void GoWordFindError();
  virtual void GoWordStoryGameScene();
  // Lets the story audio go, then loads "Home".
  virtual void GoHome();
};

}  // namespace qv

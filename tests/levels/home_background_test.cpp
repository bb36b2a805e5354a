// The pages' background as the main scene builds it: live kinds show their packaged picture and
// effect, a theme shows its picture or the packaged fallback, a locked wallpaper function leaves
// what is shown; the packaged pictures are read once per name; the
// play-mode entry's icon and name.
#include "levels/home_background.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/live_wallpaper_view.h"
#include "economy/ports.h"
#include "economy/wallpaper_manager.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/wallpaper_entry.h"
#include "levels/game_page_fixture.h"
#include "levels/home_entries.h"
#include "levels/home_play_button.h"
#include "levels/level_controller.h"
#include "levels/story_manager.h"
#include "services/images/web_image.h"

namespace qv::test {
namespace {

// Has to equal the "id" inside kServerList, because a case selects the theme by this number after
// the list has been parsed.
constexpr int kServerTheme = 101;
constexpr const char* kServerList =
    R"({"data": {"lists": [{"id": 101, "tatterCount": 5, "imageUrl": ""}]}})";

// Both managers are singletons that keep their state between tests, so they are dropped before and
// after each one. A test starts the page itself, since the level passed to Start decides whether
// the wallpaper function is open.
class HomeBackgroundTest : public GamePageFixture {
 public:
  void SetUp() override {
    GamePageFixture::SetUp();
    StoryManager::ResetInstance();
    WallpaperManager::ResetInstance();
  }
  void TearDown() override {
    StoryManager::ResetInstance();
    WallpaperManager::ResetInstance();
    // The ports are shared by the whole test program. Bindings left in place here would still
    // answer in the next test.
    economy::Ports& p = economy::ports();
    p.maxAvailableLevel.Reset();
    p.wallpaperEnabled.Reset();
    p.currentTitleLevel.Reset();
    GamePageFixture::TearDown();
  }

  HomeBackground* Background() {
    // Looked up by path on each call, so the result is null until the page has been started. A
    // pointer from an earlier page must not be kept across TearDown; the case loop below fetches
    // it again after every Start.
    SceneObject* object = SceneObject::Find("Canvas/HomeBackground");
    return object ? object->GetComponent<HomeBackground>() : nullptr;
  }
  // The picture's sprite path shown, "" when none.
  static std::string Shown(HomeBackground& bg) {
    const auto& sprite = bg.view->picture->sprite();
    return sprite ? sprite->name : std::string();
  }
  static std::string EffectName(HomeBackground& bg) {
    SceneObject* effect = bg.view->effect.get();
    return effect ? effect->name() : std::string();
  }
};

// Each entry after a theme was chosen in the wallpaper shop.
TEST_F(HomeBackgroundTest, EachEntryShowsTheLiveKindOrTheThemeOrKeepsThePicture) {
  // Entries run in order on one background, so an expectation may rest on the entry before it. In
  // the locked case Night3 is still expected after the server theme, because the first entry put
  // it there.
  struct Entry {
    int theme;
    std::string picture;  // the packaged picture shown after it
    std::string effect;
  };
  struct Case {
    const char* name;
    bool unlocked;  // the wallpaper function is open at the player's level
    std::vector<Entry> entries;
  };
  const int leaf = WallpaperManager::kLeaf, rain = WallpaperManager::kRain;
  const int night2 = WallpaperManager::kNight2, night3 = WallpaperManager::kNight3;
  const Case cases[] = {
      {"leaf, a server theme without a picture, leaf again",
       true,
       {{leaf, "Leaf", "LeafEffect"}, {kServerTheme, "Night1", ""}, {leaf, "Leaf", "LeafEffect"}}},
      {"the same live kind twice",
       true,
       {{rain, "Rain", "RainEffect"}, {rain, "Rain", "RainEffect"}}},
      {"the night kinds share the star effect",
       true,
       {{night2, "Night2", "NightEffect"}, {night3, "Night3", "NightEffect"}}},
      // The picture and its animation stay: a still theme is not shown while the function is shut.
      {"locked: a server theme leaves the picture as it was",
       false,
       {{night3, "Night3", "NightEffect"}, {kServerTheme, "Night3", "NightEffect"}}},
      {"locked from the start with a server theme: the scene's first picture stays",
       false,
       {{kServerTheme, "Night1", "NightEffect"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once, so each case first tears that down and then builds
    // afresh. This order keeps the calls paired: the framework's own final TearDown closes the
    // last case.
    TearDown();
    SetUp();
    // Level 300 opens the wallpaper function and level 5 keeps it shut. The page comes up before
    // any theme is chosen, which gives the last case its first picture, Night1 with NightEffect.
    Start(c.unlocked ? 300 : 5);
    WallpaperEntry::Install();
    InstallEconomyPorts();
    WallpaperManager& papers = WallpaperManager::Instance();
    // The manager is initialised before the server list is parsed, and both precede
    // SetCurrentTheme, so theme 101 is known by the time it is chosen.
    papers.InitData();
    papers.ParseJsonData(kServerList);
    HomeBackground* bg = Background();
    ASSERT_NE(bg, nullptr);
    for (const Entry& e : c.entries) {
      SCOPED_TRACE(e.theme);
      WallpaperManager::SetCurrentTheme(e.theme);
      // The choice is stored first and the background is then entered again at the current level;
      // the expectations describe what is shown after that entry and one frame.
      bg->OnEnter(LevelController::Instance().CurrentLevel);
      Frames(1);
      // Entry names leave out the folder: "Rain" is compared as "Scenes/Game/Rain".
      EXPECT_EQ(Shown(*bg), "Scenes/Game/" + e.picture);
      EXPECT_EQ(EffectName(*bg), e.effect);
    }
  }
}

TEST_F(HomeBackgroundTest, ThePictureOfTheLastNameIsReadOnceWhateverItsCase) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> asks;  // name, fallback
    // Total reads over all asks of the case, not per ask. Leaf, Rain, Leaf costs 3 because only
    // the last name is remembered, while Leaf then LEAF costs 1.
    int loads;
    bool found;  // the last answer
  };
  const Case cases[] = {
      {"the same name in two cases", {{"Leaf", "Leaf"}, {"LEAF", "LEAF"}}, 1, true},
      {"another name in between reads again", {{"Leaf", ""}, {"Rain", ""}, {"Leaf", ""}}, 3, true},
      {"a missing name takes the fallback", {{"Nowhere", "Night1"}}, 1, true},
      {"neither packaged: nothing", {{"Nowhere", "Neither"}}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new manager starts with nothing remembered and its read count at zero, so no case profits
    // from the picture of the one before.
    StoryManager::ResetInstance();
    StoryManager& story = StoryManager::Instance();
    StoryManager::Bytes last;
    for (const auto& [name, fallback] : c.asks) last = story.GetTexture(name, fallback);
    EXPECT_EQ(story.loads(), c.loads);
    EXPECT_EQ(last != nullptr, c.found);
    if (last) {
      // A non-null answer could still hold useless bytes; decoding proves that they form a
      // picture.
      EXPECT_NE(Texture::Decode(last->data(), last->size()), nullptr);
    }
  }
}

TEST_F(HomeBackgroundTest, ThePlayModeEntryShowsTheModesIconAndName) {
  auto find = std::make_shared<Sprite>();
  auto boggle = std::make_shared<Sprite>();
  auto fallback = std::make_shared<Sprite>();
  // Must never be shown: it belongs to the repeated Find entry and would appear if a later entry
  // replaced an earlier one.
  auto second = std::make_shared<Sprite>();
  struct Case {
    PlayMode mode;
    int capitals;
    std::shared_ptr<Sprite> icon;
    const char* text;
  };
  // Mole has no entry in iconSprites, so it must take defaultSprite. The capitals value 1 turns
  // the name into "BOGGLE", and 0 leaves "Find" as it is.
  const Case cases[] = {
      {PlayMode::Boggle, 1, boggle, "BOGGLE"},
      {PlayMode::Find, 0, find, "Find"},
      {PlayMode::Mole, 1, fallback, "MOLE"},
  };
  SceneObject* object = SceneObject::CreateWith<RectTransform>("Entry");
  // Kept inactive while its image, labels and sprites are attached, and switched on only when all
  // of them are in place.
  object->SetActive(false);
  auto* entry = object->AddComponent<NewPlayModeEntry>();
  entry->modeIconImage =
      Ref<Image>(SceneObject::CreateWith<RectTransform>("Icon", object)->AddComponent<Image>());
  entry->timeText =
      Ref<Text>(SceneObject::CreateWith<RectTransform>("Time", object)->AddComponent<Text>());
  entry->darkTimeText =
      Ref<Text>(SceneObject::CreateWith<RectTransform>("Dark", object)->AddComponent<Text>());
  entry->defaultSprite = fallback;
  // A mode listed twice keeps its first picture.
  entry->iconSprites = {
      {PlayMode::Find, find}, {PlayMode::Boggle, boggle}, {PlayMode::Find, second}};
  object->SetActive(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    entry->SetIcon(c.mode, c.capitals);
    // Compares the pointers, so another sprite with the same content would not pass.
    EXPECT_EQ(entry->modeIconImage->sprite(), c.icon);
    EXPECT_EQ(entry->timeText->text(), c.text);
    EXPECT_EQ(entry->darkTimeText->text(), c.text);
  }
}

}  // namespace
}  // namespace qv::test

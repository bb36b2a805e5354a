// The pages' background as the main scene builds it: live kinds show their packaged picture and
// effect, a theme shows its picture or the packaged fallback, a locked wallpaper function or a
// missing picture leaves what is shown; the packaged pictures are read once per name; the
// play-mode entry's icon and name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "levels/game_page_fixture.h"
#include "levels/home_background.h"
#include "levels/home_background_effects.h"
#include "levels/home_entries.h"
#include "levels/home_play_button.h"
#include "levels/story_manager.h"
#include "services/web_raw_image.h"

namespace qv::test {
namespace {

class HomeBackgroundTest : public GamePageFixture {
 public:
  void SetUp() override {
    GamePageFixture::SetUp();
    HomeBackground::links = {};
    StoryManager::ResetInstance();
  }
  void TearDown() override {
    HomeBackground::links = {};
    StoryManager::ResetInstance();
    GamePageFixture::TearDown();
  }

  HomeBackground* Background() {
    SceneObject* object = SceneObject::Find("Canvas/HomeBackground");
    return object ? object->GetComponent<HomeBackground>() : nullptr;
  }
  static std::shared_ptr<Texture> Shown(HomeBackground& bg) { return bg.webRawImage->texture(); }
  static std::shared_ptr<Texture> Cached(const std::string& name) {
    auto& cache = StoryManager::Instance().localCache;
    auto it = cache.find(name);
    return it == cache.end() ? nullptr : it->second;
  }
  // The effect object shown beside the picture, by its template's name.
  static std::string EffectName(HomeBackground& bg) {
    SceneObject* effect = bg.currentDynamicBgEffect.get();
    return effect ? effect->name() : std::string();
  }
};

TEST_F(HomeBackgroundTest, EachEntryShowsTheLiveKindOrTheThemeOrKeepsThePicture) {
  struct Entry {
    std::string kind;  // what the wallpapers answer for the level
    bool unlocked;
    std::string picture;  // the packaged picture shown after it; "" when none was ever shown
    std::string effect;
  };
  struct Case {
    const char* name;
    std::vector<Entry> entries;
  };
  const Case cases[] = {
      {"leaf, a theme without a record, leaf again",
       {{"Leaf", true, "Leaf", "LeafEffect"},
        {"OtherStatic", true, "Night1", ""},
        {"Leaf", true, "Leaf", "LeafEffect"}}},
      {"the same live kind twice keeps its effect",
       {{"Snow", true, "Snow", "SnowEffect"}, {"Snow", true, "Snow", "SnowEffect"}}},
      {"the night kinds share the star effect and rain has its own",
       {{"Night2", true, "Night2", "NightEffect"}, {"Rain", true, "Rain", "RainEffect"}}},
      {"locked: a static entry leaves the picture as it was",
       {{"Desert", false, "Desert", "DesertEffect"}, {"OtherStatic", false, "Desert", ""}}},
      {"locked from the start: nothing is shown", {{"OtherStatic", false, "", ""}}},
      {"a live kind without a packaged picture keeps the picture and shows the first effect",
       {{"Fish", true, "Fish", "FishEffect"}, {"Comet", true, "Fish", "RainEffect"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Start();
    HomeBackground* bg = Background();
    ASSERT_NE(bg, nullptr);
    for (const Entry& e : c.entries) {
      SCOPED_TRACE(e.kind);
      HomeBackground::links.currentLiveWallpaper = [kind = e.kind](int) { return kind; };
      HomeBackground::links.functionUnlocked = [on = e.unlocked] { return on; };
      bg->OnEnter(3);
      Frames(1);
      if (e.picture.empty()) {
        EXPECT_EQ(Shown(*bg), nullptr);
      } else {
        ASSERT_NE(Cached(e.picture), nullptr);
        EXPECT_EQ(Shown(*bg), Cached(e.picture));
      }
      EXPECT_EQ(EffectName(*bg), e.effect);
      EXPECT_EQ(bg->currentLivePapaer, e.effect.empty() ? "OtherStatic" : e.kind);
    }
  }
}

TEST_F(HomeBackgroundTest, ThePictureOfTheLastNameIsReadOnceWhateverItsCase) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> asks;  // name, fallback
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
    StoryManager::ResetInstance();
    StoryManager& story = StoryManager::Instance();
    StoryManager::Bytes last;
    for (const auto& [name, fallback] : c.asks) last = story.GetTexture(name, fallback);
    EXPECT_EQ(story.loads(), c.loads);
    EXPECT_EQ(last != nullptr, c.found);
    if (last) EXPECT_NE(Texture::Decode(last->data(), last->size()), nullptr);
  }
}

TEST_F(HomeBackgroundTest, ThePlayModeEntryShowsTheModesIconAndName) {
  auto find = std::make_shared<Sprite>();
  auto boggle = std::make_shared<Sprite>();
  auto fallback = std::make_shared<Sprite>();
  auto second = std::make_shared<Sprite>();
  struct Case {
    PlayMode mode;
    int capitals;
    std::shared_ptr<Sprite> icon;
    const char* text;
  };
  const Case cases[] = {
      {PlayMode::Boggle, 1, boggle, "BOGGLE"},
      {PlayMode::Find, 0, find, "Find"},
      {PlayMode::Mole, 1, fallback, "MOLE"},
  };
  SceneObject* object = SceneObject::CreateWith<RectTransform>("Entry");
  object->SetActive(false);
  auto* entry = object->AddComponent<NewPlayModeEntry>();
  entry->modeIconImage = Ref<Image>(SceneObject::CreateWith<RectTransform>("Icon", object)->AddComponent<Image>());
  entry->timeText = Ref<Text>(SceneObject::CreateWith<RectTransform>("Time", object)->AddComponent<Text>());
  entry->darkTimeText = Ref<Text>(SceneObject::CreateWith<RectTransform>("Dark", object)->AddComponent<Text>());
  entry->defaultSprite = fallback;
  // A mode listed twice keeps its first picture.
  entry->iconSprites = {{PlayMode::Find, find}, {PlayMode::Boggle, boggle}, {PlayMode::Find, second}};
  object->SetActive(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    entry->SetIcon(c.mode, c.capitals);
    EXPECT_EQ(entry->modeIconImage->sprite(), c.icon);
    EXPECT_EQ(entry->timeText->text(), c.text);
    EXPECT_EQ(entry->darkTimeText->text(), c.text);
  }
}

}  // namespace
}  // namespace qv::test

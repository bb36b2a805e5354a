// Plays the packaged levels the way a player does, on the game as start-up builds it: Play on
// home, wait for the wheel, swipe every answer over the real letter boxes (useless letters left
// alone, chained ones only once they are free), require the level to be won, then Next on the
// clear dialog into the following level. Tutorials met on the way are read and closed.
//
// The run is cut into shards per level set, each its own test, so they play side by side.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/player/pay_mode.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/ui/ui_frame.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "game/game_scenes.h"
#include "game/process_state.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"
#include "levels/main_controller.h"
#include "levels/main_page_controller.h"
#include "platform/platform_bridge_factory.h"
#include "support/temp_folder.h"
#include "tree_dump.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_manager.h"
#include "wordplay/answer_slot.h"
#include "wordplay/letter_box.h"
#include "wordplay/pan.h"
#include "wordplay/word_region.h"

namespace qv::test {
namespace {

constexpr float kDt = 0.05f;
constexpr int kShards = 16;
constexpr int kSpecialEvery = 12;
constexpr int kSampleEvery = 200;

struct Shard {
  bool alternative;
  int index;
};

std::string ShardName(const testing::TestParamInfo<Shard>& info) {
  return std::string(info.param.alternative ? "Alternative" : "Standard") +
         std::to_string(info.param.index);
}

// The level numbers of one set whose record carries a special key, read from the packaged index
// and packs as the level manager reads them.
std::vector<bool> SpecialLevels(bool alternative) {
  const char* index_path = alternative ? "Travel/index2" : "Travel/index";
  std::optional<std::string> index_text = LevelManagerNew::LoadPackagedJson(index_path);
  EXPECT_TRUE(index_text) << index_path;
  if (!index_text) return {};
  const nlohmann::json index = nlohmann::json::parse(*index_text, nullptr, false);
  std::map<int, nlohmann::json> packs;
  std::vector<bool> special(index.size() + 1, false);
  for (size_t n = 1; n <= index.size(); ++n) {
    const int id = index[n - 1][0].get<int>();
    const int pack = index[n - 1][1].get<int>();
    auto it = packs.find(pack);
    if (it == packs.end()) {
      std::optional<std::string> text =
          LevelManagerNew::LoadPackagedJson("Travel/" + std::to_string(pack));
      it = packs.emplace(pack, nlohmann::json::parse(text.value_or(""), nullptr, false)).first;
    }
    const nlohmann::json& level = it->second.value(std::to_string(id), nlohmann::json());
    for (const char* key : {"random_count", "obstruct_letters", "frozen_letters", "guide"}) {
      if (level.is_object() && level.contains(key)) special[n] = true;
    }
  }
  return special;
}

// QUORVEL_EVERY_LEVEL=all: every level of the set (tools/every_level.sh, in the release build);
// otherwise every kSpecialEvery-th level with a special key and every kSampleEvery-th of the
// rest, which the sanitizer build can afford.
std::vector<int> LevelsOf(const Shard& shard) {
  const char* all = std::getenv("QUORVEL_EVERY_LEVEL");
  const bool every = all && std::string(all) == "all";
  const std::vector<bool> special = SpecialLevels(shard.alternative);
  std::vector<int> levels;
  int specials = 0;
  for (int n = 1; n < static_cast<int>(special.size()); ++n) {
    const bool pick =
        every || (special[n] && specials % kSpecialEvery == 0) || n % kSampleEvery == 0 || n == 1;
    if (special[n]) ++specials;
    if (pick && (n - 1) % kShards == shard.index) levels.push_back(n);
  }
  return levels;
}

class EveryLevelTest : public testing::TestWithParam<Shard> {
 protected:
  void TearDown() override { Stop(); }

  // A returning player's start: `passed` levels won, the game launched on the splash.
  void Launch(int passed, bool alternative) {
    Stop();
    Engine::Reset();
    // Every level saves the preferences; in memory those saves cost no disk flush.
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) {
      ::setenv("TMPDIR", "/dev/shm", 1);
    }
    data_ = std::make_unique<TempFolder>();
    DataFolder::Set(data_->path());
    PlayerPrefs::DeleteAll();
    Screen::SetSize(1080, 1920);
    Log::SetEnabled(true);
    InstallTweenHooks();
    UiFrame::EnsureInstalled();
    AudioListener::UseNullBackend();
    AppGlobals::ResetRunFlags();
    AppGlobals::EventDispatcher().RemoveAllListeners();
    ResetProcessState();
    Random::SetGlobalSeed(7);
    PrefsStore::SetInt(LevelController::kMaxPassedKey, passed);
    if (alternative) PrefsStore::SetBool(pay_mode::kIsPurchasedKey, true);
    PrefsStore::Save();
    AppGlobals::PlatformAPI = CreatePlatformBridge("none");
    Engine::Get().AddPhaseHook(FramePhase::kInput, [] {
      if (const auto& api = AppGlobals::PlatformAPI) api->Tick(Time::unscaledDeltaTime());
    });
    SceneManager::LoadSceneAsync(RegisterGameScenes());
    launched_ =
        RunUntil([] { return SceneObject::Find("Canvas/HomePage/PlayButton") != nullptr; }, 20);
  }

  void Stop() {
    Engine::Reset();
    AppGlobals::PlatformAPI.reset();
    AppGlobals::EventDispatcher().RemoveAllListeners();
    PlayerPrefs::DeleteAll();
    DataFolder::Set("");
    data_.reset();
  }

  void Frame() { Engine::Get().Step(kDt); }
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt) && !done(); ++i) {
      HandleDialogs();
      Frame();
    }
    return done();
  }

  static SceneObject* Active(const std::string& path) { return TreeDump::Find(path).object; }

  static Vector2 Centre(const SceneObject& object) {
    std::optional<Rect> rect = TreeDump::ScreenRect(object);
    return rect ? rect->center() : Vector2{};
  }

  void Tap(const SceneObject& object) {
    const Vector2 at = Centre(object);
    Input::FeedPointerDown(0, at);
    Frame();
    Input::FeedPointerUp(0, at);
    Frame();
  }

  bool TapPath(const std::string& path) {
    SceneObject* object = Active(path);
    if (object) Tap(*object);
    return object != nullptr;
  }

  // What a player does with the dialogs that come up while playing on: tutorials are read and
  // closed, the clear dialog's Next is taken once it shows, the skip offer is declined, the back
  // story is tapped through, anything else is closed with the back key once it has settled.
  void HandleDialogs() {
    DialogBase* top = DialogManager::GetTopDialog();
    if (!top) {
      dialogFrames_ = 0;
      return;
    }
    if (top != lastDialog_) {
      lastDialog_ = top;
      dialogFrames_ = 0;
    }
    if (++dialogFrames_ < static_cast<int>(0.6f / kDt)) return;
    const std::string name = top->gameObject()->name();
    if (name == "LevelClearDialog") {
      TapPath("LevelClearDialog/View/Buttons/Next");
    } else if (name == "GuideTutorialDialog") {
      // Where the letter the tip points at stands over Continue, the tip's OK closes it too.
      TapPath(dialogFrames_ < static_cast<int>(2 / kDt) ? "GuideTutorialDialog/Tip/Continue"
                                                        : "GuideTutorialDialog/Tip/OK");
    } else if (name == "SkipLevelDialog") {
      TapPath("SkipLevelDialog/View/Buttons/NoThanks");
    } else if (name == "BackStoryPrelude" || name == "BackStoryDialog") {
      // The back story takes no back key: a tap speeds the sentence up, the next moves on.
      if (dialogFrames_ % static_cast<int>(0.5f / kDt) == 0) TapPath(name + "/ContinueButton");
    } else if (name != "SimpleGuideDialog" && dialogFrames_ % static_cast<int>(1 / kDt) == 0) {
      Input::FeedKey("escape", true);
      Frame();
      Input::FeedKey("escape", false);
    }
  }

  static MainController* Game() {
    MainPageController* pages = MainPageController::instance();
    return pages ? pages->mainController.get() : nullptr;
  }

  // The level is in front of the player and takes swipes.
  static bool Ready(int level) {
    MainController* game = Game();
    MainPageController* pages = MainPageController::instance();
    Pan* pan = Pan::instance();
    return game && pages && pages->currentPage == MainPageController::kGamePage &&
           game->currentLevelOrdinal == level && !Active("Canvas/GamePage/Mask") && pan &&
           !pan->letterBoxes.empty() && !pan->IsShuffling() && SwipesAllowedUnderDialog();
  }

  // No dialog in front, or the first level's bubble, under which the wheel is played.
  static bool SwipesAllowedUnderDialog() {
    DialogBase* top = DialogManager::GetTopDialog();
    return !top || top->gameObject()->name() == "SimpleGuideDialog";
  }

  static std::vector<std::string> HiddenAnswers() {
    std::vector<std::string> words;
    if (WordRegion* board = WordRegion::instance()) {
      for (const auto& slot : board->GetWordAnswers()) {
        if (slot && !slot->IsShown()) words.push_back(slot->word());
      }
    }
    return words;
  }

  // The boxes that spell `word`, each used once, chained ones left out; empty when the wheel
  // cannot spell it now.
  static std::vector<LetterBox*> BoxesFor(const std::string& word) {
    std::vector<LetterBox*> path;
    Pan* pan = Pan::instance();
    if (!pan) return path;
    std::set<LetterBox*> used;
    for (char c : word) {
      LetterBox* found = nullptr;
      for (const Ref<LetterBox>& ref : pan->letterBoxes) {
        LetterBox* box = ref.get();
        if (!box || used.count(box) || box->IsFrozen || box->letter != std::string(1, c) ||
            !box->object().activeInHierarchy()) {
          continue;
        }
        found = box;
        break;
      }
      if (!found) return {};
      used.insert(found);
      path.push_back(found);
    }
    return path;
  }

  // Down on the first box, through the middle between neighbours onto each next one, up on the
  // last: the path never crosses a box that is not in the word.
  void Swipe(const std::vector<LetterBox*>& path) {
    Vector2 at = Centre(path[0]->object());
    Input::FeedPointerDown(0, at);
    Frame();
    for (size_t i = 1; i < path.size(); ++i) {
      const Vector2 next = Centre(path[i]->object());
      Input::FeedPointerMove(0, (at + next) * 0.5f);
      Frame();
      Input::FeedPointerMove(0, next);
      Frame();
      Frame();
      at = next;
    }
    Input::FeedPointerUp(0, at);
    Frame();
    Frame();
  }

  // Empty when the level was won; otherwise what went wrong.
  std::string PlayLevel(int level) {
    if (!RunUntil([level] { return Ready(level); }, 60)) {
      MainController* game = Game();
      return "never became playable (the page shows level " +
             std::to_string(game ? game->currentLevelOrdinal : -1) + ", mask " +
             (Active("Canvas/GamePage/Mask") ? "up" : "down") + ", dialog " +
             (DialogManager::GetTopDialog() ? DialogManager::GetTopDialog()->gameObject()->name()
                                            : std::string("none")) +
             ")";
    }
    std::set<std::string> swiped;
    for (int idle = 0; LevelController::Instance().MaxPassedLevel < level;) {
      std::vector<std::string> hidden = HiddenAnswers();
      bool swipedOne = false;
      for (const std::string& word : hidden) {
        if (swiped.count(word)) continue;
        std::vector<LetterBox*> path = BoxesFor(word);
        if (path.empty()) continue;
        Swipe(path);
        swiped.insert(word);
        swipedOne = true;
        break;
      }
      if (swipedOne) continue;
      // Nothing new to swipe: reveals still running, a chain about to break, the end coming.
      // A word judged but never shown is swiped again.
      if (++idle > static_cast<int>(8 / kDt)) {
        std::string left;
        for (const std::string& w : hidden) left += " " + w;
        DialogBase* top = DialogManager::GetTopDialog();
        return "not won; still hidden:" + (left.empty() ? std::string(" none") : left) +
               " (dialog " + (top ? top->gameObject()->name() : std::string("none")) + ")";
      }
      if (idle % static_cast<int>(2 / kDt) == 0) swiped.clear();
      HandleDialogs();
      Frame();
    }
    return std::string();
  }

  bool launched_ = false;
  std::unique_ptr<TempFolder> data_;
  DialogBase* lastDialog_ = nullptr;
  int dialogFrames_ = 0;
};

TEST_P(EveryLevelTest, EachLevelBecomesPlayableAndIsWonBySwipingItsAnswers) {
  const Shard shard = GetParam();
  const std::vector<int> levels = LevelsOf(shard);
  ASSERT_FALSE(levels.empty());
  bool fresh = true;
  for (size_t i = 0; i < levels.size(); ++i) {
    const int level = levels[i];
    if (fresh) {
      Launch(level - 1, shard.alternative);
      ASSERT_TRUE(launched_) << "the game did not reach home";
      ASSERT_TRUE(TapPath("Canvas/HomePage/PlayButton"));
      fresh = false;
    }
    const std::string failure = PlayLevel(level);
    if (!failure.empty()) {
      ADD_FAILURE() << (shard.alternative ? "alternative" : "standard") << " level " << level
                    << ": " << failure;
      fresh = true;  // the next level starts from a new launch
      continue;
    }
    // Progress moves on to the next level of the shard; Next on the clear dialog opens it.
    if (i + 1 < levels.size()) LevelController::Instance().SkipToLevel(levels[i + 1], true);
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, EveryLevelTest, testing::ValuesIn([] {
                           std::vector<Shard> shards;
                           for (bool alternative : {false, true}) {
                             for (int k = 0; k < kShards; ++k) shards.push_back({alternative, k});
                           }
                           return shards;
                         }()),
                         ShardName);

}  // namespace
}  // namespace qv::test

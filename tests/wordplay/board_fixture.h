/*
 * Runs tests against a real board while the engine, preferences and managers are global, so SetUp
 * and TearDown clear them around each test. A test turns words into a level with Level, starts it
 * with Play, then acts through the dispatcher, as Swipe does, or directly on the slots. Listen
 * writes what the board sends back as text lines in log_, which Count and IndexOf search. Nothing
 * moves unless Frames or Seconds steps the engine, so an effect that takes time needs a wait
 * before it is checked.
 */
#pragma once
// The answer board as the game page holds it: real assets, a fresh data folder, the main mode's
// board services installed as at start-up, the board built by its builder on a canvas, and a log
// of the events the board sends. Time runs by the engine step at a fixed dt.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/resources.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "game/wiring/wiring.h"
#include "levels/dictionary_manager.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"
#include "levels/main_board_services.h"
#include "levels/main_new_scene.h"
#include "levels/user_stat_tracker.h"
#include "levels/word_dictionary.h"
#include "levels/word_explain_manager.h"
#include "levels/word_level_info.h"
#include "support/temp_folder.h"
#include "ui/kit/ui_kit.h"
#include "wordplay/extra_word_store.h"
#include "wordplay/main_board_builder.h"
#include "wordplay/mono_util.h"
#include "wordplay/word_region.h"

namespace qv::test {

class BoardFixture : public ::testing::Test {
 public:
  static constexpr float kDt = 0.02f;

 public:
  void SetUp() override {
    // Order matters from here on: the old scene goes first, the data folder and assets root are
    // set before anything loads from them, and the singletons are dropped before OnInit fills new
    // ones.
    Engine::Reset();
    InstallTweenHooks();
    DataFolder::Set(data_.path());
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    PlayerPrefs::DeleteAll();
    ResetSingletons();
    // A fixed seed makes random choices repeat from run to run. Tests that want several outcomes
    // set their own seed after SetUp.
    Random::SetGlobalSeed(11);
    log_.clear();
    MainBoardServices::Install();
    InstallWordplayPorts();
    LevelController::Instance().OnInit();
    LevelManagerNew::Instance().OnInit();
    BuildBoard();
    // Comes after BuildBoard because it sets a callback on board_, which must exist by then.
    // Events sent while the board is built are not logged.
    Listen();
  }

 public:
  void TearDown() override {
    // The listeners capture this fixture, so they go before the scene does and cannot be called
    // while it is being taken down.
    Unlisten();
    Engine::Reset();
    ResetSingletons();
    BoardServices::Install(nullptr);
    PlayerPrefs::DeleteAll();
    DataFolder::Set("");
  }

  // Drops the instances that would otherwise carry state from one test to the next within the same
  // process.
  static void ResetSingletons() {
    LevelController::ResetInstance();
    LevelManagerNew::ResetInstance();
    WordDictionary::ResetInstance();
    WordExplainManager::ResetInstance();
    DictionaryManager::ResetInstance();
    ExtraWordStore::ResetInstance();
    UserStatTracker::ResetInstance();
  }

  void BuildBoard() {
    // The size is fixed before the canvas is built, so the layout does not depend on the machine.
    // The closing frame lets the new components run once before a test touches them.
    Screen::SetSize(1080, 1920);
    SceneObject* canvas = MainNewScene::BuildBackdrop();
    page_ = UiKit::Node("GamePage", canvas);
    UiKit::Stretch(page_);
    board_ = MainBoardBuilder::Build(page_);
    boosters_ = MainBoardBuilder::BuildBoosterButtons(page_);
    Frames(1);
  }

  // A new run: the scene and singletons go, files and saved preferences stay.
  void Restart() {
    Unlisten();
    // Saving has to come before the reset and loading after it, or the new run would miss the
    // latest values. Unlike SetUp, this neither deletes preferences nor reseeds, and log_ keeps
    // its earlier entries.
    PrefsStore::Save();
    Engine::Reset();
    InstallTweenHooks();
    ResetSingletons();
    PlayerPrefs::Load();
    MainBoardServices::Install();
    LevelController::Instance().OnInit();
    LevelManagerNew::Instance().OnInit();
    BuildBoard();
    Listen();
  }

  void Play(std::shared_ptr<LevelInfo<AnswerInfo>> level, int number = 1) {
    // Keeps a shared reference first, because the next line moves the parameter away and leaves it
    // empty.
    level_ = level;
    board_->Init(std::move(level), number);
    Seconds(1.5f);
  }
  std::shared_ptr<WordLevelInfo> Level(std::vector<std::string> words, int id = 900) {
    // The letters are the words joined, with repeats kept: ART and STAR give "ARTSTAR".
    std::string letters;
    for (const auto& w : words) letters += w;
    return WordLevelInfo::CreateWithAnswers(letters, words, id);
  }

  void Swipe(const std::string& word, float settle = 1.5f) {
    // The positions simply count up, 0, 1, 2 for ART, and are not looked up among the level's
    // letters. A word the letters cannot form, such as QQQ, can therefore be sent as well.
    std::vector<int> positions;
    for (size_t i = 0; i < word.size(); ++i) positions.push_back(static_cast<int>(i));
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::CHECK_ANSWER, word, positions);
    Seconds(settle);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Step(kDt);
  }
  // Adding a half rounds to the nearest frame, since a quotient just under 15 would otherwise be
  // cut to 14. 1.5 seconds make 75 frames; less than half a step makes none.
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

  // The slot of a word, by exact word.
  std::shared_ptr<AnswerSlot> Slot(const std::string& word) const {
    // The first match wins. A word that is not on the board gives null, and many tests use the
    // result without checking, so the spelling must match the level.
    for (const auto& s : board_->GetWordAnswers()) {
      if (s->word() == word) return s;
    }
    return nullptr;
  }
  int SlotIndex(const std::string& word) const {
    const auto& all = board_->GetWordAnswers();
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i]->word() == word) return static_cast<int>(i);
    }
    // With -1 for an unknown word, a lower bound on the index fails as it should.
    return -1;
  }
  // What the row shows, one character per cell, '.' for a hidden one.
  std::string Shown(const std::string& word) const {
    std::string out;
    auto s = Slot(word);
    // An unknown word gives an empty string, since the loop tests the slot on each pass. With only
    // the T of ART drawn, the result is "..T".
    for (int i = 0; s && i < s->CellCount(); ++i) {
      LetterCell* c = s->BoardCell(i);
      const std::string t = c && c->alphabet ? c->alphabet->text() : "";
      out += t.empty() ? '.' : t[0];
    }
    return out;
  }
  // Matches by prefix, so "answerMatched" counts every such entry, whatever words follow the
  // colon.
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& e : log_) n += e.rfind(prefix, 0) == 0;
    return n;
  }
  // Compares whole entries, unlike Count, and gives the first position, so two results can be
  // compared to check the order of events.
  int IndexOf(const std::string& entry) const {
    for (size_t i = 0; i < log_.size(); ++i) {
      if (log_[i] == entry) return static_cast<int>(i);
    }
    return -1;
  }

  void Listen() {
    auto& d = AppGlobals::EventDispatcher();
    using Slots = AppListEvent<std::shared_ptr<AnswerSlot>>;
    // Joins the words of one event with commas: ART and RAT matched together become the single
    // entry "answerMatched:ART,RAT", while two separate matches make two entries.
    d.AddEventListener(EventNames::ANSWER_MATCHED, MakeTokenHandler<Slots>(this, [this](Slots& e) {
                         std::string words;
                         for (const auto& s : e.data())
                           words += (words.empty() ? "" : ",") + s->word();
                         log_.push_back("answerMatched:" + words);
                       }));
    // The handler keeps name as a bare pointer, so the text must outlive the listener, as the
    // event name constants do.
    auto ints = [this](const char* name) {
      AppGlobals::EventDispatcher().AddEventListener(
          name, MakeTokenHandler<AppEvent<int>>(this, [this, name](AppEvent<int>& e) {
            log_.push_back(std::string(name) + ":" + std::to_string(e.data()));
          }));
    };
    ints(EventNames::COMBO_CHANGED);
    ints(EventNames::GAME_WILL_FINISH);
    ints(EventNames::ERROR_LENGTH_WORD);
    d.AddEventListener(EventNames::RECOGNIZE_STATE_CHANGED,
                       MakeTokenHandler<AppEvent<bool>>(this, [this](AppEvent<bool>& e) {
                         log_.push_back(std::string("recognize:") + (e.data() ? "1" : "0"));
                       }));
    using Wrong = AppEvent<int, int>;
    d.AddEventListener(EventNames::GAME_TRY_WRONG_ANSWER,
                       MakeTokenHandler<Wrong>(this, [this](Wrong& e) {
                         log_.push_back("wrong:" + std::to_string(e.Value().Item1) + "," +
                                        std::to_string(e.Value().Item2));
                       }));
    using Failed = AppEvent<std::string, std::vector<int>>;
    d.AddEventListener(EventNames::CHECK_ANSWER_FAILED,
                       MakeTokenHandler<Failed>(this, [this](Failed& e) {
                         log_.push_back("failed:" + e.Value().Item1);
                       }));
    d.AddEventListener(EventNames::EXTRA_WORD_REPEAT,
                       MakeTokenHandler<AppEventBase>(
                           this, [this](AppEventBase&) { log_.push_back("extraRepeat"); }));
    using Hint = AppEvent<int, std::shared_ptr<AnswerSlot>>;
    d.AddEventListener(EventNames::HINT_SUCCEED, MakeTokenHandler<Hint>(this, [this](Hint& e) {
                         log_.push_back("hintSucceed:" + std::to_string(e.Value().Item1) + "," +
                                        e.Value().Item2->word());
                       }));
    // Takes the place of the board's compliment callback, so compliments are logged by number here
    // and not passed on. It belongs to the board, not to the dispatcher, and Unlisten does not
    // remove it.
    board_->showCompliment = [this](ComplimentKind k) {
      log_.push_back("compliment:" + std::to_string(static_cast<int>(k)));
    };
  }
  // Clears the listeners of everyone, the board's own included, so a board does not respond to
  // events afterwards. Call it only when the scene is about to go.
  void Unlisten() { AppGlobals::EventDispatcher().RemoveAllListeners(); }

  TempFolder data_;
  // These pointers do not own their objects; the scene does. They dangle after Engine::Reset until
  // BuildBoard sets them again.
  SceneObject* page_ = nullptr;
  WordRegion* board_ = nullptr;
  SceneObject* boosters_ = nullptr;
  std::shared_ptr<LevelInfo<AnswerInfo>> level_;
  std::vector<std::string> log_;
};

}  // namespace qv::test

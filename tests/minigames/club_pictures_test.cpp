// The picture games' round lengths, their packaged levels (the content tool's check and the
// game's own reading, which skips a level naming a missing picture), and session orders.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "core/events/app_event_dispatcher.h"
#include "core/events/event_names.h"
#include "core/scene_fixture.h"
#include "core/scenes/scene_navigator.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "minigames/club_install.h"
#include "minigames/club_records.h"
#include "minigames/find_words.h"
#include "minigames/mode_dialogs.h"
#include "minigames/pic2word.h"
#include "minigames/vantor.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv {
namespace {

// Loads levels and calls plain functions without opening a scene. The engine is reset before each
// test, and the assets root has to be set before any LoadLevels call, since the sources read the
// packaged files through Resources.
class ClubPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
  }
};

TEST_F(ClubPicturesTest, RoundLengthsFollowEachModesTable) {
  struct Case {
    int round;
    float line, imagine, find;
  };
  // Rows sit where the length changes: rounds 4 and 5 straddle the first drop (6.5 to 5.8 for
  // Line), 49 and 50 a later one, and 149 and 150 the last. Round 5000 shows that the last row
  // holds for good. Imagine is 5 seconds longer than Line in each row, while Find stays at 5 from
  // round 50 on. The table starts at round 2 because round 1 is played without a clock.
  const Case cases[] = {{2, 6.5f, 11.5f, 14}, {4, 6.5f, 11.5f, 14}, {5, 5.8f, 10.8f, 12},
                        {14, 4.8f, 9.8f, 10}, {19, 4.0f, 9.0f, 8},  {29, 3.2f, 8.2f, 7},
                        {49, 2.9f, 7.9f, 6},  {50, 2.7f, 7.7f, 5},  {99, 2.5f, 7.5f, 5},
                        {149, 2.3f, 7.3f, 5}, {150, 2.0f, 7.0f, 5}, {5000, 2.0f, 7.0f, 5}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(PictureRoundDuration(PlayMode::Line, c.round), c.line) << c.round;
    EXPECT_FLOAT_EQ(PictureRoundDuration(PlayMode::Imagine, c.round), c.imagine) << c.round;
    EXPECT_FLOAT_EQ(PictureRoundDuration(PlayMode::Find, c.round), c.find) << c.round;
  }
}

TEST_F(ClubPicturesTest, PackagedLevelsPassTheContentCheckAndAllLoad) {
  // The script's error output is merged into standard output, so its complaints appear in the test
  // log. Anything but a zero status fails the test, including a shell that finds no python3.
  const std::string command =
      std::string("python3 ") + QUORVEL_SOURCE_DIR + "/tools/content/gen_pictures.py --check 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  Pic2WordLevelSource pic;
  EXPECT_EQ(pic.LoadLevels(), "");
  // An empty string from LoadLevels does not prove that every level was kept, because a level with
  // a missing picture is dropped without an error. The minimum counts catch a large loss of levels
  // and still let content grow.
  EXPECT_GE(pic.levels.size(), 200u);
  VantorLevelSource vantor;
  EXPECT_EQ(vantor.LoadLevels(), "");
  EXPECT_GE(vantor.levels.size(), 100u);
  FindWordsLevelSet find;
  EXPECT_EQ(find.LoadLevels(), "");
  EXPECT_GE(find.levels.size(), 150u);
}

TEST_F(ClubPicturesTest, ALevelNamingAMissingPictureIsSkipped) {
  Pic2WordLevelSource pic;
  // textOverride is read in place of the packaged level file. Both levels are well formed; they
  // differ in that "apple" has a packaged picture and "no_such" has none.
  pic.textOverride =
      R"({"levels":[{"items":[{"images":["apple"],"word":"apple"}]},{"items":[{"images":["no_such"],"word":"x"}]}]})";
  EXPECT_EQ(pic.LoadLevels(), "");
  // Stops the test here if the count is wrong, as the next line indexes the first level.
  ASSERT_EQ(pic.levels.size(), 1u);
  EXPECT_EQ(pic.levels[0]->items[0].word, "apple");
  pic.textOverride = "{not json";
  // Text that cannot be parsed is an error, unlike a missing picture. The source still holds the
  // apple level from the load before, so the empty list below shows that a failed load keeps no
  // stale levels.
  EXPECT_NE(pic.LoadLevels(), "");
  EXPECT_TRUE(pic.levels.empty());
}

TEST_F(ClubPicturesTest, SessionOrders) {
  // Find words: the very first play deals level 15 second, once per installation.
  PrefsStore::SetBool(FindWordsLevelSet::kFirstPlayKey, false);
  // Both flags must be cleared before the sources load, because the order of levels depends on
  // them at that point. Left set by an earlier run, they would give a returning player's order.
  PrefsStore::SetBool(VantorLevelSource::kGuideKey, false);
  FindWordsLevelSet find;
  ASSERT_EQ(find.LoadLevels(), "");
  EXPECT_EQ(find.levels[1]->id, 15);
  // Loading alone sets the flag, before any level is dealt, so a later load no longer gets the
  // first-play order.
  EXPECT_TRUE(PrefsStore::GetBool(FindWordsLevelSet::kFirstPlayKey, false));
  // Association: the file's first level first until the guide has run.
  VantorLevelSource vantor;
  ASSERT_EQ(vantor.LoadLevels(), "");
  const std::string first = vantor.levels[0]->word;
  // Three new sessions are tried because a reshuffle could leave the same level in front once by
  // chance.
  for (int i = 0; i < 3; ++i) {
    vantor.NewSession();
    EXPECT_EQ(vantor.GetNextLevel()->word, first);
  }
  // Picture-to-word: every level is dealt once before the order starts again.
  Pic2WordLevelSource pic;
  ASSERT_EQ(pic.LoadLevels(), "");
  // The pointers serve only as identities: a level dealt twice adds nothing to the set, so its
  // size falls below the level count. The source's own list keeps the levels alive meanwhile.
  std::set<const PicLevelConfig*> seen;
  for (size_t i = 0; i < pic.levels.size(); ++i) seen.insert(pic.GetNextLevel().get());
  EXPECT_EQ(seen.size(), pic.levels.size());
}

// The boards in their real scenes, with the round events recorded as "<event>@<seconds>".
class PictureBoardTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    auto& bus = AppGlobals::EventDispatcher();
    bus.AddEventListener(EventNames::ROUND_WILL_FINISH,
                         MakeTokenHandler<AppEvent<bool>>(this, [this](AppEvent<bool>& e) {
                           Note(std::string("will:") + (e.data() ? "won" : "lost"));
                         }));
    bus.AddEventListener(EventNames::ROUND_FINISHED,
                         MakeTokenHandler<AppEvent<bool>>(this, [this](AppEvent<bool>& e) {
                           Note(std::string("finished:") + (e.data() ? "won" : "lost"));
                         }));
    // The payload is ignored, so "piece" records that a result was announced and when, not whether
    // it was right.
    bus.AddEventListener(
        EventNames::VANTOR_PIECE_RESULT,
        MakeTokenHandler<AppEvent<bool>>(this, [this](AppEvent<bool>& /*e*/) { Note("piece"); }));
  }
  void Note(const std::string& what) {
    char at[32];
    std::snprintf(at, sizeof at, "@%.1f", clock);
    events.push_back(what + at);
  }
  // Rounds to the nearest whole number of frames, so a quotient just under an integer does not
  // lose one; with a kDt of 0.02, half a second is 25 frames. The clock moves before the frame
  // runs, so an event raised inside that frame carries its end time. Frames run by calling Frames
  // directly are not counted.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) {
      clock += kDt;
      Frames(1);
    }
  }
  // Gives the point that Press and Release expect: the object's world position seen through the
  // main camera, with the depth dropped.
  static Vector2 ScreenOf(const SceneObject& o) {
    const Vector3 p =
        RectTransformUtility::WorldToScreenPoint(Camera::main(), o.transform().position());
    return {p.x, p.y};
  }
  double clock = 0;
  std::vector<std::string> events;
};

// Each word becomes an item with one picture of the same name, so the words passed in have to be
// names of packaged pictures. Two words give a two-frame board, three a three-frame one.
std::shared_ptr<PicLevelConfig> Pairs(std::vector<std::string> words) {
  auto level = std::make_shared<PicLevelConfig>();
  for (auto& w : words) level->items.push_back({{w}, w});
  return level;
}

TEST_F(PictureBoardTest, PictureToWordLaysOutItsFramesAndTheFirstWrongPairEndsTheRound) {
  Pic2WordController::RegisterScene();
  PrefsStore::SetBool(Pic2WordOperatingZone::kGuideKey, true);
  StartIn(Pic2WordController::kSceneName);
  auto* zone = SceneObject::Find("Canvas/Pic2Word/Board")->GetComponent<Pic2WordOperatingZone>();
  ASSERT_NE(zone, nullptr);
  // The board alone: its controller would deal the next level at each round's end.
  SceneObject::Destroy(SceneObject::Find("Pic2WordController"));
  Frames(1);
  // Looks the frame up by name on each call, as in "Canvas/Pic2Word/Board/PicFrame1", so no
  // pointer is kept across a SetData call.
  auto frame = [](const char* kind, int k) {
    return SceneObject::Find(std::string("Canvas/Pic2Word/Board/") + kind + std::to_string(k));
  };
  // Which word frame shows the word of picture k (the words are shuffled).
  auto wordFor = [&](int k, bool right) -> SceneObject* {
    const std::string want = frame("PicFrame", k)->GetComponent<PicFrame>()->Config.word;
    // With right false, this returns the first frame carrying some other word, which may be one
    // already joined. For the order dog, apple, car and picture 0 (apple), right gives WordFrame1
    // and wrong gives WordFrame0. The result is null when nothing matches, and callers dereference
    // it unchecked.
    for (int w = 0; w < 3; ++w) {
      SceneObject* f = frame("WordFrame", w);
      if (f && (f->GetComponent<WordFrame>()->Word == want) == right) return f;
    }
    return nullptr;
  };
  struct Layout {
    std::vector<std::string> words;
    std::vector<float> xs;
    float scale;
  };
  // Two pairs stand at full size 480 apart; three are 340 apart and shrink to 0.8.
  const Layout layouts[] = {{{"apple", "dog"}, {-240, 240}, 1.f},
                            {{"apple", "dog", "car"}, {-340, 0, 340}, 0.8f}};
  for (const Layout& l : layouts) {
    zone->SetData(Pairs(l.words));
    Run(0.5);
    for (size_t k = 0; k < l.xs.size(); ++k) {
      SceneObject* pic = frame("PicFrame", static_cast<int>(k));
      EXPECT_FLOAT_EQ(RectTransform::Of(*pic)->anchoredPosition().x, l.xs[k]);
      EXPECT_FLOAT_EQ(pic->transform().localScale().x, l.scale);
      // The dot undoes its frame's scale: 0.8 times 1/0.8 is 1, so it keeps its full size on the
      // smaller frames.
      EXPECT_FLOAT_EQ(pic->GetComponent<PicFrame>()->dotTransorm->transform().localScale().x,
                      1 / l.scale);
    }
  }

  struct Case {
    const char* name;
    std::vector<bool> pairs;  // per picture in order: joined to its own word or another
    bool timeOut;
    std::vector<std::string> expected;
  };
  // Presses and releases advance no time, so a round decided by a join is stamped 0.0 and finishes
  // 1.2 seconds later. A time-out has no such pause, and both events carry the same stamp.
  const Case cases[] = {
      {"three right pairs", {true, true, true}, false, {"will:won@0.0", "finished:won@1.2"}},
      {"the first wrong pair", {true, false, true}, false, {"will:lost@0.0", "finished:lost@1.2"}},
      {"a time-out", {}, true, {"will:lost@0.0", "finished:lost@0.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zone->SetData(Pairs({"apple", "dog", "car"}));
    Run(0.5);
    // Clearing the list and the clock after the set-up makes the stamps count from the first move.
    events.clear();
    clock = 0;
    if (c.timeOut) zone->SetTimeOut();
    // In the wrong-pair case the third picture is still joined after the round is lost. The
    // expected list holds one ending, so that late join must raise nothing. The time-out case has
    // no pairs and skips the loop.
    for (size_t k = 0; k < c.pairs.size(); ++k) {
      zone->Press(ScreenOf(*frame("PicFrame", static_cast<int>(k))));
      zone->Release(ScreenOf(*wordFor(static_cast<int>(k), c.pairs[k])));
    }
    EXPECT_FALSE(zone->isConnecting);
    // Has to outlast the 1.2 seconds before the finishing event.
    Run(1.5);
    EXPECT_EQ(events, c.expected);
  }

  // A word joined to another word takes no line and decides nothing; a press after the round
  // is over draws no line.
  zone->SetData(Pairs({"apple", "dog", "car"}));
  Run(0.5);
  events.clear();
  // A line can be started from a word as well as from a picture.
  zone->Press(ScreenOf(*frame("WordFrame", 0)));
  EXPECT_TRUE(zone->isConnecting);
  zone->Release(ScreenOf(*frame("WordFrame", 1)));
  EXPECT_TRUE(zone->lines.empty());
  EXPECT_TRUE(events.empty());
  zone->SetTimeOut();
  zone->Press(ScreenOf(*frame("PicFrame", 0)));
  EXPECT_FALSE(zone->isConnecting);
  EXPECT_TRUE(zone->lines.empty());
}

// The answers hold the poses inside the box, the pieces their starting poses on the board. The cow
// starts at x -340 with scale 0.8 and belongs at x -200 with scale 0.85, so a settled piece can be
// told from an unmoved one. The guitar has no answer and is the piece that loses the round.
std::shared_ptr<VantorLevelConfig> Association() {
  auto level = std::make_shared<VantorLevelConfig>();
  level->word = "farm";
  level->answers = {{"cow", -200, 70, 8, 0.85f, 0}, {"pig", 20, 90, -6, 0.8f, 0}};
  level->pieces = {{"cow", -340, -240, 8, 0.8f, 0},
                   {"pig", 0, -240, 0, 0.8f, 0},
                   {"guitar", 340, -240, -8, 0.8f, 0}};
  return level;
}

TEST_F(PictureBoardTest, APieceDroppedOutsideGoesBackAndTheBoxDecidesTheRound) {
  VantorModeController::RegisterScene();
  PrefsStore::SetBool(VantorLevelSource::kGuideKey, true);
  StartIn(VantorModeController::kSceneName);
  auto* zone = SceneObject::Find("Canvas/VantorMode/Board")->GetComponent<PieceOperatingZone>();
  ASSERT_NE(zone, nullptr);
  SceneObject::Destroy(SceneObject::Find("VantorModeController"));
  Frames(1);
  SceneObject* target = zone->targetArea.get();
  // The index follows the order of the level's pieces: 0 is the cow, 1 the pig, 2 the guitar.
  auto piece = [&](int i) { return zone->pieceImages[static_cast<size_t>(i)]->gameObject(); };
  // One drag takes 0.8 seconds of test time: 0.3 held, then 0.5 after the release for the piece to
  // travel. The expected stamps below rely on these lengths. The move goes through Input, while
  // the press and release are handed to the board directly.
  auto dragTo = [&](int i, Vector2 to) {
    zone->Press(ScreenOf(*piece(i)));
    Input::FeedPointerMove(0, to);
    Run(0.3);
    zone->Release(to);
    Run(0.5);
  };

  zone->UpdateLevel(Association());
  Run(0.5);
  events.clear();
  clock = 0;
  // Outside the box: back where it was picked up, in its own pose.
  const Vector3 home = piece(0)->transform().position();
  dragTo(0, ScreenOf(*piece(2)) + Vector2{0, 300});
  EXPECT_NEAR(piece(0)->transform().position().x, home.x, 1e-3);
  EXPECT_NEAR(piece(0)->transform().position().y, home.y, 1e-3);
  EXPECT_NEAR(piece(0)->transform().localScale().x, 0.8f, 1e-3);
  EXPECT_EQ(piece(0)->parent(), zone->gameObject());
  EXPECT_TRUE(events.empty());
  // On the box: the right pieces settle into their places, the last one wins.
  dragTo(0, ScreenOf(*target));
  // A placed piece becomes a child of the box, so the anchored position checked next is measured
  // within the box, as the level's answers are.
  EXPECT_EQ(piece(0)->parent(), target);
  EXPECT_NEAR(RectTransform::Of(*piece(0))->anchoredPosition().x, -200, 1e-2);
  EXPECT_NEAR(piece(0)->transform().localScale().x, 0.85f, 1e-3);
  dragTo(1, ScreenOf(*target));
  Run(1);
  // The drag outside ends at 0.8 and leaves no event. The cow is released at 0.8 + 0.3 = 1.1, the
  // pig at 1.6 + 0.3 = 1.9. On the deciding drop the round's result is announced before the
  // piece's, and the finish follows one second later.
  EXPECT_EQ(events, (std::vector<std::string>{"piece@1.1", "will:won@1.9", "piece@1.9",
                                              "finished:won@2.9"}));

  // A piece that does not belong, dropped on the box, loses the round a second later.
  zone->UpdateLevel(Association());
  Run(0.5);
  events.clear();
  clock = 0;
  dragTo(2, ScreenOf(*target));
  Run(1);
  // The wrong piece decides the round on its release at 0.3, and no piece event is raised for it.
  EXPECT_EQ(events, (std::vector<std::string>{"will:lost@0.3", "finished:lost@1.3"}));
  EXPECT_FALSE(zone->isReady);
}

// The games as the club opens them: scene, controller and its round clock.
class PictureGameTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    // The store is reset before and after each test, so that its state does not pass from one test
    // to another.
    TicketStore::ResetInstance();
    MakeScenesController();
    ClubInstall::RegisterAll();
  }
  void TearDown() override {
    TicketStore::ResetInstance();
    SceneFixture::TearDown();
  }
  // Opens the mode through the navigator and waits up to 10 seconds for the named object, then one
  // more second before handing it over. The result is null if the object never appears or lacks
  // the component, so callers assert on it before use.
  template <class C>
  C* Enter(PlayMode mode, const char* object) {
    SceneNavigator::GotoMode(mode, false, false, false, false, nullptr);
    if (!RunUntil([object] { return SceneObject::Find(object) != nullptr; }, 10)) return nullptr;
    Seconds(1);
    return SceneObject::Find(object)->GetComponent<C>();
  }
  // Stands in for the board: raising ROUND_WILL_FINISH and then ROUND_FINISHED ends a round
  // without playing it. True means won.
  static void Raise(const char* name, bool value) {
    AppGlobals::EventDispatcher().DispatchEventWith(name, value);
  }
};

TEST_F(PictureGameTest, TheRoundClockRunsFromRoundTwoAndAContinueReplaysTheLostLevelUntimed) {
  PrefsStore::SetBool(Pic2WordOperatingZone::kGuideKey, true);
  auto* game = Enter<Pic2WordController>(PlayMode::Line, "Pic2WordController");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->roundLevel, 1);
  EXPECT_FLOAT_EQ(game->countDownTime, 0) << "round 1 has no clock";
  // Far longer than 6.5 seconds, the longest timed Line round, so a clock running by mistake would
  // cost a heart.
  Seconds(20);
  EXPECT_EQ(game->remainingRounds, 3) << "round 1 never times out";

  Raise(EventNames::ROUND_WILL_FINISH, true);
  Raise(EventNames::ROUND_FINISHED, true);
  EXPECT_EQ(game->score, 10);
  EXPECT_EQ(game->roundLevel, 2);
  EXPECT_FLOAT_EQ(game->duration, 6.5f);
  Seconds(1);
  EXPECT_NEAR(game->countDownTime, 5.5f, 0.05f);
  // The pause dialog stops the clock; resuming starts it again.
  game->OnPauseClicked();
  Seconds(1);
  // The cast also gives null when some other dialog is on top, so the assertion covers both a
  // missing and a wrong dialog.
  auto* pause = dynamic_cast<ModePauseDialog*>(DialogManager::GetTopDialog());
  ASSERT_NE(pause, nullptr);
  const float frozen = game->countDownTime;
  Seconds(3);
  EXPECT_FLOAT_EQ(game->countDownTime, frozen);
  pause->resumeButton->Press();
  Seconds(1);
  EXPECT_LT(game->countDownTime, frozen);
  // The time-out costs a heart and deals the next round at once, timed again.
  Seconds(7);
  EXPECT_EQ(game->remainingRounds, 2);
  EXPECT_EQ(game->roundLevel, 3);
  EXPECT_FLOAT_EQ(game->duration, 6.5f);

  // Two more losses: game over, and a paid continue replays the lost level as round 1.
  for (int i = 0; i < 2; ++i) {
    Raise(EventNames::ROUND_WILL_FINISH, false);
    Raise(EventNames::ROUND_FINISHED, false);
  }
  EXPECT_EQ(game->remainingRounds, 0);
  Seconds(0.5);
  EXPECT_TRUE(DialogManager::IsDialogShowing(DialogNames::ModeContinue));
  // Taken before the continue, so that the check below can tell the very same level object from an
  // equal one.
  const std::shared_ptr<PicLevelConfig> lost = game->level;
  auto context = std::make_shared<ModeContinueDialogContext>(PlayMode::Line);
  // Marks the choice to continue. The dialogs are cleared and Continue is called directly, so no
  // payment is played through here.
  context->isContinue = true;
  DialogManager::Clear();
  game->Continue(context);
  EXPECT_EQ(game->level, lost);
  EXPECT_EQ(game->roundLevel, 1);
  EXPECT_EQ(game->remainingRounds, 3);
  EXPECT_EQ(game->score, 10) << "a continue keeps the score";
  Raise(EventNames::ROUND_WILL_FINISH, true);
  Raise(EventNames::ROUND_FINISHED, true);
  EXPECT_FLOAT_EQ(game->duration, 6.5f) << "round 2 again";
}

TEST_F(PictureGameTest, TheAssociationGuideRunsOnTheFirstLevelAndItsSecondHandFollowsARightPiece) {
  auto* game = Enter<VantorModeController>(PlayMode::Imagine, "VantorModeController");
  ASSERT_NE(game, nullptr);
  VantorLevelSource file;  // the file's order, as a first visit reads it
  // This flag is shared with the running game, so it is changed only after Enter, when the game
  // has already chosen its level. Cleared, it makes the second source keep the file's order for
  // comparison; afterwards it is set again.
  PrefsStore::SetBool(VantorLevelSource::kGuideKey, false);
  ASSERT_EQ(file.LoadLevels(), "");
  PrefsStore::SetBool(VantorLevelSource::kGuideKey, true);
  EXPECT_EQ(game->level->word, file.levels[0]->word) << "the file's first level first";
  EXPECT_TRUE(game->guideHand->activeSelf());
  PieceOperatingZone* zone = game->operatingZone.get();
  // A press anywhere on the board hides the hand.
  zone->Press({5, 5});
  EXPECT_FALSE(game->guideHand->activeSelf());
  // The first right piece placed shows the second hand.
  const std::string right = zone->levelInfo->answers[0].image;
  SceneObject* piece = nullptr;
  // The piece is found by its picture, since the right answer's place among the pieces is not
  // known for a packaged level.
  for (const Ref<PieceImage>& p : zone->pieceImages) {
    if (p->PieceData.image == right) piece = p->gameObject();
  }
  ASSERT_NE(piece, nullptr);
  const Vector3 at =
      RectTransformUtility::WorldToScreenPoint(Camera::main(), piece->transform().position());
  const Vector3 box = RectTransformUtility::WorldToScreenPoint(
      Camera::main(), zone->targetArea->transform().position());
  // No frame runs between press and release, so the drop is judged by the release point alone.
  zone->Press({at.x, at.y});
  zone->Release({box.x, box.y});
  EXPECT_TRUE(game->guideHand2->activeSelf());
  EXPECT_TRUE(game->isGuide2Shown);
  zone->Press({5, 5});
  EXPECT_FALSE(game->guideHand2->activeSelf());
}

TEST_F(PictureGameTest, FindWordsAnswersByYesOrNoOrByTwoRightChoices) {
  auto* game = Enter<FindWordController>(PlayMode::Find, "FindWordController");
  ASSERT_NE(game, nullptr);
  FindModeChoices* choices = game->multiChoices.get();
  auto level = std::make_shared<FindWordsLevel>();
  level->id = 3;
  level->image = "scene_01";
  // In type 2 rounds both right words must be chosen. Type 1 rounds ask about one word from the
  // "all" list: cherry, which the picture shows, or car, which it does not.
  level->answers.right = {"cherry", "cookie"};
  level->answers.wrong = {"car", "shoe"};
  level->answers.all = {"cherry", "car"};

  struct Case {
    const char* name;
    int type;
    std::vector<std::string>
        picks;  // words chosen, in order (yes/no rounds: the right button or not)
    bool won;
  };
  // The repeated cherry in the first case must not turn the round into a loss. For type 1, the
  // picks are not read; only the won flag steers the button.
  const Case cases[] = {
      {"two right words", 2, {"cherry", "cherry", "cookie"}, true},
      {"a wrong word after a right one", 2, {"cookie", "shoe"}, false},
      {"yes", 1, {"yes"}, true},
      {"no", 1, {"no"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    level->type = c.type;
    // Replaces the level the game dealt, and must come before SetUpRound, which builds the round
    // from it. The same level object serves all the cases, with its type rewritten each time.
    game->level = level;
    game->SetUpRound(false);
    // One sum tells the outcomes apart: a win adds 10 points, a loss takes one heart. From 3
    // hearts and no score, 3 becomes 13 or 2.
    int before = game->remainingRounds + game->score;
    if (c.type == 1) {
      // Whichever word is asked, yes is right for a word the picture shows.
      const bool shown = game->questionWord == "cherry";
      EXPECT_NE(game->message->text().find(shown ? "CHERRY" : "CAR"), std::string::npos);
      // Picks the button that yields the wanted result. If CAR is asked, winning needs no (false
      // == true is false) and losing needs yes.
      const bool pressYes = shown == c.won;
      (pressYes ? game->yesButton : game->noButton)->Press();
    } else {
      for (const std::string& w : c.picks) {
        // Buttons are pressed by index, so each word is first looked up among the choices.
        for (size_t i = 0; i < choices->choices.size(); ++i) {
          if (choices->choices[i].Word == w) choices->OnChoiceButtonClicked(static_cast<int>(i));
        }
      }
      // Shown in capitals, compared as written.
      SceneObject* label = choices->choiceButtons[0]->gameObject()->FindChild("Text");
      const std::string shown = label->GetComponent<Text>()->text();
      EXPECT_TRUE(shown == "CHERRY" || shown == "COOKIE" || shown == "CAR" || shown == "SHOE");
    }
    // Checked before any frame runs, so the mask must go up within the answering click itself.
    EXPECT_TRUE(game->blockMask->activeSelf()) << "the mark's time is blocked";
    EXPECT_EQ(game->remainingRounds + game->score, before + (c.won ? 10 : -1));
    Seconds(1.5);
    EXPECT_FALSE(game->blockMask->activeSelf()) << "the next round's set-up lifts it";
    // With no hearts left the game is over, and a further case would have no round to play.
    if (game->remainingRounds < 1) break;
  }
}

}  // namespace
}  // namespace qv

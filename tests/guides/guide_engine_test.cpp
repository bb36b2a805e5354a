// The tutorial engine: the guide table and its records, the manager, the stage registry and the
// step moves of a guide object, over a small table and a fresh preferences store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "guides/guide_manager.h"
#include "guides/guide_object.h"
#include "guides/guide_trigger.h"
#include "guides/ports.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

// Groups: "a" 0,1,2(end)->"b"; "b" 0,1,2(end); "c" 0,1 with no end mark (done from the start);
// "d" two end marks; "e" a reset id past the end; "Cap" typed "Normal".
constexpr const char* kTable = R"({"groups":[
  {"key":"a","type":"normal","next_key":"b","steps":[{"id":0},{"id":1,"reset_id":0},{"id":2,"is_end":true}]},
  {"key":"b","type":"normal","steps":[{"id":0},{"id":1},{"id":2,"is_end":true}]},
  {"key":"c","type":"normal","steps":[{"id":0},{"id":1}]},
  {"key":"d","type":"feature","steps":[{"id":0},{"id":1,"is_end":true},{"id":2},{"id":3,"is_end":true}]},
  {"key":"e","type":"feature","next_key":"","steps":[{"id":0},{"id":1,"reset_id":9},{"id":2,"is_end":true}]},
  {"key":"Cap","type":"Normal","steps":[{"id":0},{"id":1,"is_end":true}]}
]})";

class TestGuide : public GuideObject {
 public:
  static inline std::string nextKey = "a";
  std::string key = nextKey;
  bool accept = false;
  int actions = 0;
  std::vector<int> actedOn;
  std::string GroupKey() const override { return key; }
  bool TryTriggerSelf() override {
    GuideObject::TryTriggerSelf();
    return accept;
  }
  void DoAction() override {
    GuideObject::DoAction();
    ++actions;
    actedOn.push_back(StepId());
  }
};

class GuideEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    DataFolder::Set(tmp_.path());
    PlayerPrefs::Load();
    GuideManager::Clear();
    TriggerManager::Clear();
    AppGlobals::EventDispatcher().AddEventListener(EventNames::ALL_GUIDES_COMPLETED, this,
                                                   &GuideEngineTest::OnAllCompleted);
  }
  void TearDown() override {
    AppGlobals::EventDispatcher().RemoveEventListener(EventNames::ALL_GUIDES_COMPLETED, this,
                                                      &GuideEngineTest::OnAllCompleted);
    GuideManager::Clear();
    Engine::Reset();
    DataFolder::Set("");
  }
  void OnAllCompleted(AppEvent<bool>& e) { completedEvents.push_back(e.data()); }
  void Store(const std::string& key, int step) {
    PrefsStore::SetString("guide_" + key,
                          R"({"GroupKey":")" + key + R"(","StepId":)" + std::to_string(step) + "}");
  }
  TestGuide* Make(const std::string& key) {
    SceneObject* object = SceneObject::Create("Guide_" + key);
    // The key must be known before Awake runs inside AddComponent.
    TestGuide::nextKey = key;
    return object->AddComponent<TestGuide>();
  }
  int StepOf(const std::string& key) { return GuideManager::GetGuideRecord(key)->StepId; }

  test::TempFolder tmp_;
  bool firstLaunch = false;
  ScopedPort<bool()> firstLaunchPort_{guides::ports().isFirstLaunch,
                                      [this] { return firstLaunch; }};
  std::vector<bool> completedEvents;
};

TEST_F(GuideEngineTest, TableAndStepLookups) {
  GuideListVO list = GuideListVO::Parse(kTable);
  ASSERT_EQ(list.GroupCount, 6);
  struct Case {
    int group;
    int endStepId;
    bool hasNext;
  };
  const Case cases[] = {
      {0, 2, true},
      {2, 0, false},  // no end mark: end 0, complete from the start
      {3, 3, false},  // the later of two end marks
      {4, 2, false},  // an empty next key is none
  };
  for (const Case& c : cases) {
    EXPECT_EQ(list.Groups[c.group].EndStepId, c.endStepId) << c.group;
    EXPECT_EQ(list.Groups[c.group].HasNext(), c.hasNext) << c.group;
  }
  const GuideGroupVO& a = list.Groups[0];
  EXPECT_EQ(a.GetNextStep(2).Id, 2);  // after the last: the last again
  EXPECT_EQ(a.GetNextStep(7).Id, 0);  // unknown: the first
  EXPECT_EQ(a.GetNextStep(0).Id, 1);
  EXPECT_EQ(a.GetStep(7).Id, 0);
  EXPECT_EQ(a.GetStep(1).ResetId, 0);
  EXPECT_EQ(a.GetStep(2).ResetId, 2);  // no reset id: itself
  EXPECT_EQ(GuideListVO::Parse("not json").GroupCount, 0);
}

TEST_F(GuideEngineTest, StoredRecordsResumeAtTheirResetIdClampedToTheEnd) {
  struct Case {
    const char* key;
    std::string stored;  // empty: nothing stored
    int resumed;
  };
  const Case cases[] = {
      {"a", "", 0},
      {"a", R"({"GroupKey":"a","StepId":1})", 0},  // reset id 0
      {"a", R"({"GroupKey":"a","StepId":2})", 2},
      {"a", R"({"GroupKey":"a","StepId":5})", 0},  // not a step of the group
      {"e", R"({"GroupKey":"e","StepId":1})", 2},  // reset id 9 past the end 2
      {"b", "{damaged", 0},
  };
  for (const Case& c : cases) {
    PrefsStore::DeleteAll();
    firstLaunch = true;
    if (!c.stored.empty()) PrefsStore::SetString(std::string("guide_") + c.key, c.stored);
    GuideManager::InitWith(kTable);
    EXPECT_EQ(StepOf(c.key), c.resumed) << c.key << " " << c.stored;
  }
}

TEST_F(GuideEngineTest, InitFlagAndCompletedGuidesStayCompleted) {
  // First launch: the flag is recomputed from the records, false while a normal group runs.
  firstLaunch = true;
  GuideManager::InitWith(kTable);
  EXPECT_FALSE(GuideManager::IsAllGuidesCompleted());
  EXPECT_TRUE(PrefsStore::HasKey(GuideManager::kAllCompletedKey));

  // A later launch without the stored flag counts as past the tutorials: normal groups (of any
  // case) are done and stay so, the flag is stored at once.
  PrefsStore::DeleteAll();
  firstLaunch = false;
  GuideManager::InitWith(kTable);
  EXPECT_TRUE(GuideManager::IsAllGuidesCompleted());
  EXPECT_TRUE(GuideManager::IsGuideCompleted("a"));
  EXPECT_TRUE(GuideManager::IsGuideCompleted("Cap"));
  EXPECT_FALSE(GuideManager::IsGuideCompleted("d"));  // not a plain tutorial
  EXPECT_TRUE(PrefsStore::GetBool(GuideManager::kAllCompletedKey, false));

  // Every tutorial finished in an earlier run: nothing comes back.
  PrefsStore::DeleteAll();
  for (const char* key : {"a", "b"}) Store(key, 2);
  Store("Cap", 1);
  PrefsStore::SetBool(GuideManager::kAllCompletedKey, true);
  GuideManager::InitWith(kTable);
  EXPECT_EQ(StepOf("a"), 2);
  EXPECT_EQ(StepOf("b"), 2);
  EXPECT_TRUE(GuideManager::IsAllGuidesCompleted());

  EXPECT_TRUE(GuideManager::IsGuideCompleted("unknown"));
  EXPECT_EQ(GuideManager::GetGuideRecord("unknown"), nullptr);
  EXPECT_FALSE(GuideManager::GetGroup("unknown").Key.has_value());
}

TEST_F(GuideEngineTest, EverySaveAnnouncesTheFlag) {
  firstLaunch = true;
  GuideManager::InitWith(kTable);
  auto record = GuideManager::GetGuideRecord("d");
  GuideManager::SaveGuideRecord("d", record, false);
  GuideManager::SaveGuideRecord("d", record, true);
  GuideManager::SaveGuideRecord("", record, true);    // ignored
  GuideManager::SaveGuideRecord("d", nullptr, true);  // ignored
  EXPECT_EQ(completedEvents, (std::vector<bool>{false, false}));
  EXPECT_EQ(PrefsStore::GetString("guide_d", ""), R"({"GroupKey":"d","StepId":0})");
}

TEST_F(GuideEngineTest, TriggerGuideStopsAtTheFirstAcceptingObject) {
  firstLaunch = true;
  GuideManager::InitWith(kTable);
  TestGuide* first = Make("a");
  TestGuide* second = Make("b");
  TestGuide* third = Make("d");
  second->accept = true;
  third->accept = true;
  GuideManager::TriggerGuide();
  EXPECT_EQ(first->actions, 1);  // re-ran its step action
  EXPECT_EQ(second->actions, 1);
  EXPECT_EQ(third->actions, 0);
  // A destroyed object is skipped.
  SceneObject::DestroyImmediate(&second->object());
  GuideManager::TriggerGuide();
  EXPECT_EQ(first->actions, 2);
  EXPECT_EQ(third->actions, 1);
}

TEST_F(GuideEngineTest, StepMovesAndHandOver) {
  firstLaunch = true;
  GuideManager::InitWith(kTable);
  // MoveToStep(1) before the end step 2 hands over to "b" at once.
  {
    TestGuide* a = Make("a");
    TestGuide* b = Make("b");
    a->MoveToStep(1);
    EXPECT_EQ(StepOf("a"), 1);
    EXPECT_EQ(StepOf("b"), 1);
    EXPECT_EQ(b->actedOn, (std::vector<int>{1}));
    a->MoveNext();
    EXPECT_TRUE(a->IsCompleted());
    a->MoveNext();  // completed: nothing moves
    EXPECT_EQ(a->actedOn, (std::vector<int>{1, 2}));
    SceneObject::DestroyImmediate(&a->object());
    SceneObject::DestroyImmediate(&b->object());
  }
  // MoveToEnd(false) saves and hands over without its own action; "b" lives in no scene, so its
  // stored record moves one step.
  PrefsStore::DeleteAll();
  GuideManager::Clear();
  GuideManager::InitWith(kTable);
  TestGuide* a = Make("a");
  a->MoveToEnd(false);
  EXPECT_EQ(a->actions, 0);
  EXPECT_EQ(PrefsStore::GetString("guide_a", ""), R"({"GroupKey":"a","StepId":2})");
  EXPECT_EQ(PrefsStore::GetString("guide_b", ""), R"({"GroupKey":"b","StepId":1})");
  a->MoveToEnd(true);  // already completed: nothing at all
  EXPECT_EQ(a->actions, 0);
}

TEST_F(GuideEngineTest, RegistryCallsTriggersByFlag) {
  struct Recorder : TriggerBase {
    int mask = 4 | 8;
    std::vector<int> seen;
    int TriggerStage() const override { return mask; }
    void Check(int stage) override { seen.push_back(stage); }
  };
  TriggerManager::Check(4);  // nothing registered: nothing happens
  Recorder* r = SceneObject::Create("T")->AddComponent<Recorder>();
  TriggerManager::Register(r->mask, r);  // twice: still one entry per flag
  TriggerManager::Check(8 | 4);
  EXPECT_EQ(r->seen, (std::vector<int>{4, 8}));
  TriggerManager::Deregister(8, r);
  TriggerManager::Check(8 | 4);
  EXPECT_EQ(r->seen, (std::vector<int>{4, 8, 4}));

  // The guide trigger passes on the level's stages only.
  struct Listener {
    std::vector<GuideTriggerStage> got;
    void On(AppEvent<GuideTriggerStage>& e) { got.push_back(e.data()); }
  } listener;
  GuideManager::EventBus().AddEventListener(EventNames::GUIDE_PROGRESS, &listener, &Listener::On);
  SceneObject* triggerObject = SceneObject::Create("GuideTrigger");
  triggerObject->AddComponent<GuideTrigger>();
  TriggerManager::Check(1 | 2);
  EXPECT_TRUE(listener.got.empty());
  TriggerManager::Check(64 | 16);
  EXPECT_EQ(listener.got, (std::vector<GuideTriggerStage>{GuideTriggerStage::WillExitLevel,
                                                          GuideTriggerStage::MatchAnswer}));
  SceneObject::DestroyImmediate(triggerObject);  // leaves the registry
  TriggerManager::Check(16);
  EXPECT_EQ(listener.got.size(), 2u);
  GuideManager::EventBus().RemoveEventListener(EventNames::GUIDE_PROGRESS, &listener,
                                               &Listener::On);
}

}  // namespace
}  // namespace qv

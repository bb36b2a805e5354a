// Named messages: SendMessage, BroadcastMessage and platform messages delivered by object name.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/message_queue.h"
#include "engine/scene/message_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/util/log.h"

namespace qv {
namespace {

// Checks delivery of messages by name. Registered member functions append to g_calls and the log
// sink appends to g_log, so a test can compare which methods ran with which failures were
// reported. The fixture registers the methods once for the whole suite but resets the engine, the
// queue and both vectors around each test. Direct sends and broadcasts run before they return,
// while posted platform messages wait for Engine::Step.
std::vector<std::string> g_calls;
std::vector<std::string> g_log;

// The three methods cover three parameter forms: none, a string and an int. Each writes the
// object's name first, so one vector can show both the receiver and the order.
struct Cell : Component {
  void ShowHint() { g_calls.push_back(name() + " Cell.ShowHint"); }
  void SetText(const std::string& text) { g_calls.push_back(name() + " Cell.SetText " + text); }
  void SetCount(int n) { g_calls.push_back(name() + " Cell.SetCount " + std::to_string(n)); }
};
struct SpecialCell : Cell {};  // answers through Cell's registrations
struct Board : Component {
  void ShowHint() { g_calls.push_back(name() + " Board.ShowHint"); }
  // Takes the std::any itself, so any argument type fits and an empty one arrives as empty instead
  // of as a default value.
  void Inspect(const std::any& arg) {
    g_calls.push_back(name() + " Board.Inspect " + (arg.has_value() ? "value" : "empty"));
  }
};
// Has no registered method, so it must neither add to the receiver count nor cause a log line.
struct Bystander : Component {};

class KernelMessagesTest : public ::testing::Test {
 protected:
  // Runs once, so the registrations must outlive the Engine::Reset done around each test.
  // Registering ShowHint for a second type adds to the first: an object holding both types reports
  // two receivers.
  static void SetUpTestSuite() {
    RegisterMessage("ShowHint", &Cell::ShowHint);
    RegisterMessage("ShowHint", &Board::ShowHint);
    RegisterMessage("SetText", &Cell::SetText);
    RegisterMessage("SetCount", &Cell::SetCount);
    RegisterMessage("Inspect", &Board::Inspect);
  }
  void SetUp() override {
    Engine::Reset();
    MessageQueue::Clear();
    g_calls.clear();
    g_log.clear();
    Log::SetSink([](LogLevel, const std::string& line) { g_log.push_back(line); });
  }
  void TearDown() override {
    // Detached before the reset, so nothing logged during teardown lands in g_log.
    Log::SetSink(nullptr);
    Engine::Reset();
    MessageQueue::Clear();
  }
};

TEST_F(KernelMessagesTest, SendMessageCallsEveryComponentThatHasTheMethod) {
  SceneObject* o = SceneObject::Create("o");
  o->AddComponent<Cell>();
  o->AddComponent<Bystander>();
  o->AddComponent<Board>()->SetEnabled(false);  // disabled components still answer
  EXPECT_EQ(o->SendMessage("ShowHint"), 2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"o Cell.ShowHint", "o Board.ShowHint"}));
  EXPECT_EQ(SendMessage(o, "NobodyHasThis"), 0) << "receivers are optional";
  EXPECT_TRUE(g_log.empty());
}

TEST_F(KernelMessagesTest, ArgumentsReachTheMethodOrTheReceiverIsSkippedWithALogLine) {
  SceneObject* o = SceneObject::Create("o");
  o->AddComponent<Cell>();
  o->AddComponent<Board>();
  struct Case {
    const char* message;
    std::any arg;
    int receivers;
    const char* call;  // nullptr: no call
  };
  // "literal" sits in the std::any as a const char*, yet it reaches the std::string parameter. An
  // empty argument becomes an empty string, which leaves the trailing space in the expected call.
  // ShowHint takes no parameter and still runs when given one.
  const Case cases[] = {
      {"SetText", std::string("hello"), 1, "o Cell.SetText hello"},
      {"SetText", "literal", 1, "o Cell.SetText literal"},
      {"SetText", {}, 1, "o Cell.SetText "},
      {"SetCount", 42, 1, "o Cell.SetCount 42"},
      {"SetCount", std::string("42"), 0, nullptr},  // no conversion between types
      {"Inspect", 3.5, 1, "o Board.Inspect value"},
      {"Inspect", {}, 1, "o Board.Inspect empty"},
      {"ShowHint", std::string("ignored"), 2, "o Cell.ShowHint"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    g_calls.clear();
    g_log.clear();
    EXPECT_EQ(o->SendMessage(c.message, c.arg), c.receivers);
    if (c.call) {
      // Must be an ASSERT, because front() on an empty vector is undefined.
      ASSERT_FALSE(g_calls.empty());
      // Compares the first call only; the second ShowHint receiver is covered by the count.
      EXPECT_EQ(g_calls.front(), c.call);
      EXPECT_TRUE(g_log.empty());
    } else {
      EXPECT_TRUE(g_calls.empty());
      EXPECT_EQ(g_log.size(), 1u);
    }
  }
}

TEST_F(KernelMessagesTest, SubclassAnswersThroughTheBaseRegistration) {
  SceneObject* o = SceneObject::Create("o");
  o->AddComponent<SpecialCell>();
  EXPECT_EQ(o->SendMessage("ShowHint"), 1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"o Cell.ShowHint"}));
}

TEST_F(KernelMessagesTest, BroadcastWalksTheActiveSubtreeParentsFirst) {
  SceneObject* root = SceneObject::Create("root");
  SceneObject* a = SceneObject::Create("a", root);
  SceneObject* a1 = SceneObject::Create("a1", a);
  SceneObject* off = SceneObject::Create("off", root);
  SceneObject* b = SceneObject::Create("b", root);
  // Five objects get a Cell, but only four answer, since off is deactivated next. The walk is
  // depth first: a1 comes before its parent's sibling b.
  for (SceneObject* o : {root, a, a1, off, b}) o->AddComponent<Cell>();
  off->SetActive(false);
  EXPECT_EQ(root->BroadcastMessage("ShowHint"), 4);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"root Cell.ShowHint", "a Cell.ShowHint",
                                               "a1 Cell.ShowHint", "b Cell.ShowHint"}));
  g_calls.clear();
  EXPECT_EQ(off->SendMessage("ShowHint"), 0) << "inactive objects receive nothing";
}

TEST_F(KernelMessagesTest, PlatformMessagesAreDeliveredByObjectNameInTheMessagesPhase) {
  SceneObject* master = SceneObject::Create("GameMaster");
  master->AddComponent<Cell>();
  SceneObject* sleeping = SceneObject::Create("Sleeping");
  sleeping->AddComponent<Cell>();
  sleeping->SetActive(false);
  // The posting order matters, because the log lines are checked by index: unknown object, unknown
  // method, inactive object.
  MessageQueue::Post({"GameMaster", "SetText", "payload"});
  MessageQueue::Post({"Nobody", "SetText", "lost"});
  MessageQueue::Post({"GameMaster", "NoSuchMethod", "lost"});
  MessageQueue::Post({"Sleeping", "SetText", "lost"});
  EXPECT_TRUE(g_calls.empty()) << "nothing is delivered off the frame loop";
  // One frame handles all four messages; a failed one does not hold up those behind it.
  Engine::Get().Step(0.02f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"GameMaster Cell.SetText payload"}));
  ASSERT_EQ(g_log.size(), 3u);
  EXPECT_NE(g_log[0].find("'Nobody'"), std::string::npos);
  EXPECT_NE(g_log[1].find("'NoSuchMethod'"), std::string::npos);
  EXPECT_NE(g_log[2].find("'Sleeping'"), std::string::npos);
  // Undeliverable messages are dropped, not kept for a later frame.
  EXPECT_TRUE(MessageQueue::DrainMessages().empty());
}

}  // namespace
}  // namespace qv

/*
 * Exercises an event dispatcher that calls listeners by event name, and checks who ran, in what
 * order and with which payload. The fixture tests share one dispatcher and two listeners that
 * write their tags into a common journal, so an expected list of strings states both the calls and
 * their order. The remaining tests build their own dispatcher to cover owners that disappear,
 * payload types and free functions. Handlers made from lambdas carry the address of a local
 * variable as their identity. The last tests check static helpers and settings of AppGlobals.
 */
#include "core/events/app_event_dispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/util/app_globals.h"

namespace qv {
namespace {

// Records which listener ran, in order, into a shared journal.
struct Listener {
  Listener(std::vector<std::string>* journal, std::string tag) : journal(journal), tag(tag) {}
  void OnPlain(AppEventBase&) { journal->push_back(tag); }
  // Adds the number to the tag, so a payload of 7 heard by A is recorded as "A7".
  void OnInt(AppEvent<int>& e) { journal->push_back(tag + std::to_string(e.data())); }
  void OnShared(const std::shared_ptr<AppEventBase>& e) {
    kept = e;
    journal->push_back(tag);
  }
  std::vector<std::string>* journal;
  std::string tag;
  std::shared_ptr<AppEventBase> kept;
};

// GoogleTest builds a new fixture for each test, so the journal and the dispatcher start out
// empty. The journal is declared before the listeners, which keep a pointer to it.
class DispatcherTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;
  AppEventDispatcher d;
  Listener a{&journal, "A"};
  Listener b{&journal, "B"};
};

TEST_F(DispatcherTest, NoListenerIsSilent) {
  // A dispatch without listeners counts as a success; false is what a throwing handler causes.
  EXPECT_TRUE(d.DispatchEvent("nobody"));
  EXPECT_TRUE(d.DispatchEventWith("nobody", 5));
  EXPECT_TRUE(journal.empty());
}

TEST_F(DispatcherTest, RunsInOrderOfAdditionAndCountsDuplicates) {
  // One change to the list, with the journal expected from a single dispatch made right after it.
  struct Step {
    enum { kAddA, kAddB, kRemoveA, kRemoveB } op;
    std::vector<std::string> after;  // journal of one dispatch after this step
  };
  // Duplicates make the removal order visible. From A, B, A, taking away the last A leaves A, B,
  // while taking away the first would leave B, A.
  const Step steps[] = {
      {Step::kAddA, {"A"}},         {Step::kAddB, {"A", "B"}}, {Step::kAddA, {"A", "B", "A"}},
      {Step::kRemoveA, {"A", "B"}},                           // the last matching registration goes
      {Step::kRemoveB, {"A"}},      {Step::kRemoveB, {"A"}},  // not in the list: nothing changes
      {Step::kRemoveA, {}},
  };
  for (const auto& s : steps) {
    switch (s.op) {
      case Step::kAddA:
        d.AddEventListener("e", &a, &Listener::OnPlain);
        break;
      case Step::kAddB:
        d.AddEventListener("e", &b, &Listener::OnPlain);
        break;
      case Step::kRemoveA:
        d.RemoveEventListener("e", &a, &Listener::OnPlain);
        break;
      case Step::kRemoveB:
        d.RemoveEventListener("e", &b, &Listener::OnPlain);
        break;
    }
    // Cleared before every dispatch, so each step is compared with its own calls and not with the
    // sum of all steps.
    journal.clear();
    d.DispatchEvent("e");
    EXPECT_EQ(journal, s.after);
  }
  EXPECT_TRUE(d.HasEntry("e"));  // an emptied list keeps its entry
}

TEST_F(DispatcherTest, FreshHandlerRemovesByObjectAndOperation) {
  d.AddEventListener("e", MakeHandler(&a, &Listener::OnPlain));
  d.AddEventListener("e", MakeHandler(&a, &Listener::OnShared));
  // Another operation of the same object, or the same operation of another object, does not match.
  d.RemoveEventListener("e", MakeHandler(&b, &Listener::OnPlain));
  // Still two: the handler of b names an operation that is registered, but for a different object.
  EXPECT_EQ(d.ListenerCount("e"), 2u);
  d.RemoveEventListener("e", MakeHandler(&a, &Listener::OnPlain));
  journal.clear();
  d.DispatchEvent("e");
  // This "A" comes from OnShared, the one registration left; the kept event below confirms it.
  EXPECT_EQ(journal, (std::vector<std::string>{"A"}));
  EXPECT_NE(a.kept, nullptr);  // the shared form lets a handler keep the event
}

// The operation under test lives here, in the second base class of Derived.
struct Base {
  virtual ~Base() = default;
  virtual void On(AppEventBase&) { ++calls; }
  int calls = 0;
};
struct Other {
  virtual ~Other() = default;
  int pad = 0;
};
// With Other listed first, the Base part normally does not start at the address of the whole
// object. A Derived pointer and a Base pointer to one object can therefore hold different
// addresses.
struct Derived : Other, Base {};

// Registration goes through the Derived object and removal through a Base pointer. Both must lead
// to the same identity, or the handler would stay in the list and calls would become 1.
TEST_F(DispatcherTest, RemovalMatchesThroughBasePointer) {
  Derived obj;
  d.AddEventListener("e", &obj, &Base::On);
  Base* as_base = &obj;
  d.RemoveEventListener("e", as_base, &Base::On);
  d.DispatchEvent("e");
  EXPECT_EQ(obj.calls, 0);
}

// Passing nullptr and passing an empty handler do the same thing: the name goes with all its
// listeners. Unlike removing listeners one at a time, this drops the entry too, so HasEntry turns
// false.
TEST_F(DispatcherTest, NullHandlerRemovesWholeName) {
  d.AddEventListener("e", &a, &Listener::OnPlain);
  d.AddEventListener("e", &b, &Listener::OnPlain);
  d.AddEventListener("keep", &a, &Listener::OnPlain);
  d.RemoveEventListener("e", nullptr);
  EXPECT_FALSE(d.HasEntry("e"));
  d.DispatchEvent("e");
  EXPECT_TRUE(journal.empty());
  d.RemoveEventListener("keep", AppEventHandler<AppEventBase>());
  EXPECT_FALSE(d.HasEntry("keep"));
}

TEST_F(DispatcherTest, PayloadClassMustMatch) {
  // This first listener fixes the payload class of the entry as AppEvent<int> for as long as the
  // list holds a handler.
  d.AddEventListener("e", &a, &Listener::OnInt);
  // The name alone is an AppEventBase: the int listener does not hear it.
  d.DispatchEvent("e");
  EXPECT_TRUE(journal.empty());
  // Another payload class is refused while the list holds anything.
  EXPECT_FALSE(d.AddEventListener("e", &b, &Listener::OnPlain));
  d.DispatchEventWith("e", 7);
  EXPECT_EQ(journal, (std::vector<std::string>{"A7"}));
  // Removing with a handler of another class matches nothing.
  d.RemoveEventListener("e", &a, &Listener::OnPlain);
  EXPECT_EQ(d.ListenerCount("e"), 1u);
  // Once emptied, the entry takes any class.
  d.RemoveEventListener("e", &a, &Listener::OnInt);
  // Accepted now, although the same call was refused above, because the list has become empty in
  // between.
  EXPECT_TRUE(d.AddEventListener("e", &b, &Listener::OnPlain));
  journal.clear();
  d.DispatchEvent("e");
  EXPECT_EQ(journal, (std::vector<std::string>{"B"}));
}

// A dispatch works through the listeners registered when it began. Changes made by a handler show
// up from the next dispatch on.
TEST_F(DispatcherTest, ListChangedDuringDispatchTakesEffectNextTime) {
  int late_calls = 0;
  int token = 0;
  // Made once and kept outside the first handler, so each run of that handler adds the same
  // identity.
  auto late = MakeTokenHandler<AppEventBase>(&token, [&](AppEventBase&) { ++late_calls; });
  d.AddEventListener("e", MakeTokenHandler<AppEventBase>(&journal, [&](AppEventBase&) {
                       journal.push_back("first");
                       d.RemoveEventListener("e", &b, &Listener::OnPlain);
                       d.AddEventListener("e", late);
                     }));
  d.AddEventListener("e", &b, &Listener::OnPlain);
  d.DispatchEvent("e");
  // B was removed during the dispatch but still ran; the added handler did not.
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "B"}));
  EXPECT_EQ(late_calls, 0);
  journal.clear();
  d.DispatchEvent("e");
  EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
  // The first handler adds late again during this second dispatch. That new registration would run
  // from a third dispatch on, so the count is 1 and not 2.
  EXPECT_EQ(late_calls, 1);
}

TEST_F(DispatcherTest, HandlerRemovingItselfCompletes) {
  int token = 0;
  // Declared before the lambda is made, because the lambda captures it by reference and needs the
  // finished handler only when it runs.
  AppEventHandler<AppEventBase> self;
  self = MakeTokenHandler<AppEventBase>(&token, [&](AppEventBase&) {
    // The handler takes itself out of the list while it is still running. Its captures must stay
    // valid afterwards, since the next statement uses the journal through them.
    d.RemoveEventListener("e", self);
    journal.push_back("self-after-remove");
  });
  d.AddEventListener("e", self);
  d.DispatchEvent("e");
  d.DispatchEvent("e");
  // One entry after two dispatches: the first run was completed and the second found nobody.
  EXPECT_EQ(journal, (std::vector<std::string>{"self-after-remove"}));
}

TEST_F(DispatcherTest, NestedDispatchIsDeliveredAtOnce) {
  d.AddEventListener("outer", MakeTokenHandler<AppEventBase>(&journal, [&](AppEventBase&) {
                       journal.push_back("outer-start");
                       // The inner event is delivered before this call returns and is not queued,
                       // so "A1" lands between the start and end marks.
                       d.DispatchEventWith("inner", 1);
                       journal.push_back("outer-end");
                     }));
  d.AddEventListener("inner", &a, &Listener::OnInt);
  d.DispatchEvent("outer");
  EXPECT_EQ(journal, (std::vector<std::string>{"outer-start", "A1", "outer-end"}));
}

TEST_F(DispatcherTest, FailingHandlerEndsOnlyThatDispatch) {
  int token = 0;
  d.AddEventListener("e", &a, &Listener::OnPlain);
  d.AddEventListener("e", MakeTokenHandler<AppEventBase>(
                              &token, [](AppEventBase&) { throw std::runtime_error("broken"); }));
  d.AddEventListener("e", &b, &Listener::OnPlain);
  // The exception does not reach the caller. It turns into a false result, and B, which comes
  // after the throwing handler, is skipped.
  EXPECT_FALSE(d.DispatchEvent("e"));
  EXPECT_EQ(journal, (std::vector<std::string>{"A"}));

  // A failure inside a nested dispatch is reported to the nested caller; the outer one goes on.
  AppEventDispatcher outer;
  bool inner_ok = true;
  // Dispatches "e" on d, which still holds A, the throwing handler and B. The false result stays
  // in inner_ok, and the handler itself returns normally.
  outer.AddEventListener("o", MakeTokenHandler<AppEventBase>(
                                  &token, [&](AppEventBase&) { inner_ok = d.DispatchEvent("e"); }));
  outer.AddEventListener("o", &b, &Listener::OnPlain);
  journal.clear();
  EXPECT_TRUE(outer.DispatchEvent("o"));
  EXPECT_FALSE(inner_ok);
  // A was recorded by the nested dispatch before the failure; B comes from the list of the outer
  // dispatcher, not from that of d.
  EXPECT_EQ(journal, (std::vector<std::string>{"A", "B"}));
}

TEST_F(DispatcherTest, InstancesNeverCross) {
  AppEventDispatcher other;
  d.AddEventListener("e", &a, &Listener::OnPlain);
  other.AddEventListener("e", &b, &Listener::OnPlain);
  other.DispatchEvent("e");
  EXPECT_EQ(journal, (std::vector<std::string>{"B"}));
  // A guide-progress style name registered globally does not hear a private dispatcher.
  int token = 0, global_calls = 0;
  auto h = MakeTokenHandler<AppEventBase>(&token, [&](AppEventBase&) { ++global_calls; });
  // The global dispatcher outlives this test while the handler refers to a local counter, so the
  // handler has to be removed again before the test ends.
  AppGlobals::EventDispatcher().AddEventListener("guideProgress", h);
  d.DispatchEvent("guideProgress");
  EXPECT_EQ(global_calls, 0);
  AppGlobals::EventDispatcher().RemoveEventListener("guideProgress", h);
}

// An empty name is refused when adding, and no entry is left behind for it.
TEST_F(DispatcherTest, EmptyNameIsIgnored) {
  EXPECT_FALSE(d.AddEventListener("", &a, &Listener::OnPlain));
  EXPECT_FALSE(d.HasEntry(""));
}

// Disposal is stricter than removal: a listener removed during a dispatch still runs in it, but
// after Dispose even the listeners already due are dropped. A disposed dispatcher accepts no new
// listeners, and dispatching on it calls nobody.
TEST_F(DispatcherTest, DisposeStopsEverything) {
  d.AddEventListener("e", &a, &Listener::OnPlain);
  d.AddEventListener("e",
                     MakeTokenHandler<AppEventBase>(&journal, [&](AppEventBase&) { d.Dispose(); }));
  d.AddEventListener("e", &b, &Listener::OnPlain);
  d.DispatchEvent("e");
  EXPECT_EQ(journal, (std::vector<std::string>{"A"}));  // disposal mid-dispatch delivers no more
  EXPECT_TRUE(d.disposed());
  EXPECT_FALSE(d.AddEventListener("e", &a, &Listener::OnPlain));
  d.Dispose();  // second time does nothing
  d.DispatchEvent("e");
  EXPECT_EQ(journal.size(), 1u);
}

// The first handler destroys the dispatcher while its own DispatchEvent is still on the stack. The
// rest of that call must not go on to the second handler, so after stays 0.
TEST(DispatcherLifetimeTest, DestroyedDuringDispatchStopsSafely) {
  auto d = std::make_unique<AppEventDispatcher>();
  int token = 0, after = 0;
  d->AddEventListener("e",
                      MakeTokenHandler<AppEventBase>(&token, [&](AppEventBase&) { d.reset(); }));
  // The address of after is the identity of this handler, and its value is the call counter.
  d->AddEventListener("e", MakeTokenHandler<AppEventBase>(&after, [&](AppEventBase&) { ++after; }));
  d->DispatchEvent("e");
  EXPECT_EQ(after, 0);
}

TEST(DispatcherLifetimeTest, HandlerOfGoneOwnerIsSkipped) {
  AppEventDispatcher d;
  int calls = 0;
  auto owner = std::make_shared<int>(0);
  // The handler's check uses a weak pointer, because a shared one would keep the owner alive and
  // the check could never fail.
  std::weak_ptr<int> weak = owner;
  auto h = MakeTokenHandler<AppEventBase>(owner.get(), [&](AppEventBase&) { ++calls; });
  // Set before the handler is added, so the registration carries the check with it.
  h.WhileAlive([weak] { return !weak.expired(); });
  d.AddEventListener("e", h);
  d.DispatchEvent("e");
  owner.reset();
  d.DispatchEvent("e");
  // Two dispatches but one call: the second came after the owner was released, although the
  // handler was never removed.
  EXPECT_EQ(calls, 1);
}

// Deriving from RefTarget is what lets the dispatcher notice that the object is gone; no
// WhileAlive check is set here. The counter is reached through a pointer, so it can still be read
// after the object has been destroyed.
struct EngineOwned : RefTarget {
  void On(AppEventBase&) { ++*calls; }
  int* calls;
};

TEST(DispatcherLifetimeTest, DestroyedEngineObjectIsNotCalled) {
  AppEventDispatcher d;
  int calls = 0;
  auto owner = std::make_unique<EngineOwned>();
  owner->calls = &calls;
  d.AddEventListener("e", owner.get(), &EngineOwned::On);
  d.DispatchEvent("e");
  owner.reset();  // destroyed without removing its handler
  d.DispatchEvent("e");
  EXPECT_EQ(calls, 1);
}

// Listeners are matched by exact payload class, so DispatchEventWith has to build from its
// arguments the same class the listener declared.
TEST(DispatchWithTest, BuildsTheClassListenersDeclare) {
  AppEventDispatcher d;
  int token = 0;
  std::string seen;
  d.AddEventListener("text", MakeTokenHandler<AppEvent<std::string>>(
                                 &token, [&](AppEvent<std::string>& e) { seen = e.data(); }));
  d.DispatchEventWith("text", "literal");  // a literal travels as std::string
  EXPECT_EQ(seen, "literal");

  std::vector<int> got;
  d.AddEventListener("tuple", MakeTokenHandler<AppEvent<std::string, std::vector<int>>>(
                                  &token, [&](AppEvent<std::string, std::vector<int>>& e) {
                                    seen = e.Value().Item1;
                                    got = e.Value().Item2;
                                  }));
  // Two arguments travel as one event with two items, in the order given: "cat" as Item1 and the
  // vector as Item2.
  d.DispatchEventWith("tuple", "cat", std::vector<int>{2, 0, 1});
  EXPECT_EQ(seen, "cat");
  EXPECT_EQ(got, (std::vector<int>{2, 0, 1}));

  int five = 0;
  d.AddEventListener("five", MakeTokenHandler<AppEvent<int, bool, bool, bool, bool>>(
                                 &token, [&](auto& e) { five = e.Value().Item1; }));
  // The free form takes the dispatcher as its first argument. The int and the four bools must
  // match the declared types one for one.
  AppEventExtensions::DispatchEventWith(d, "five", 9, true, false, true, false);
  EXPECT_EQ(five, 9);
}

// A shared pointer to a vector travels as a list event that refers to the caller's own vector, so
// the 99 added by the listener shows up in list.
TEST(DispatchWithTest, ListIsSharedNotCopied) {
  AppEventDispatcher d;
  int token = 0;
  d.AddEventListener("list", MakeTokenHandler<AppListEvent<int>>(
                                 &token, [](AppListEvent<int>& e) { e.data().push_back(99); }));
  auto list = std::make_shared<std::vector<int>>(std::vector<int>{1});
  d.DispatchEventWith("list", list);
  EXPECT_EQ(*list, (std::vector<int>{1, 99}));
  // An array listener does not hear a list event.
  int array_calls = 0;
  d.AddEventListener("arr", MakeTokenHandler<AppArrayEvent<int>>(
                                &token, [&](AppArrayEvent<int>&) { ++array_calls; }));
  d.DispatchEventWith("arr", std::vector<int>{1});
  EXPECT_EQ(array_calls, 0);
  // The array class has to be asked for by its own call; a plain vector passed to
  // DispatchEventWith did not reach this listener.
  d.DispatchArrayEventWith("arr", std::vector<int>{1});
  EXPECT_EQ(array_calls, 1);
}

// All listeners of a dispatch receive the same event object, in order of addition. The first
// writes 42 over the 2 that was sent, and the second reads 42.
TEST(DispatchWithTest, TupleChangesReachLaterListeners) {
  AppEventDispatcher d;
  int t1 = 0, t2 = 0;
  int seen = 0;
  d.AddEventListener("t", MakeTokenHandler<AppEvent<int, int>>(
                              &t1, [](AppEvent<int, int>& e) { e.Value().Item2 = 42; }));
  d.AddEventListener("t", MakeTokenHandler<AppEvent<int, int>>(
                              &t2, [&](AppEvent<int, int>& e) { seen = e.Value().Item2; }));
  d.DispatchEventWith("t", 1, 2);
  EXPECT_EQ(seen, 42);
}

void FreeHandler(AppEventBase&);
// Lives outside the function because a plain function pointer cannot capture a local counter.
int free_calls = 0;
void FreeHandler(AppEventBase&) { ++free_calls; }

// Two separate MakeHandler calls on one function must compare as equal, with no object or token
// involved. Otherwise the removal would miss and the count would reach 2.
TEST(DispatchWithTest, FreeFunctionIsItsOwnIdentity) {
  AppEventDispatcher d;
  d.AddEventListener("e", MakeHandler(&FreeHandler));
  d.DispatchEvent("e");
  d.RemoveEventListener("e", MakeHandler(&FreeHandler));
  d.DispatchEvent("e");
  EXPECT_EQ(free_calls, 1);
}

TEST(AppGlobalsTest, GuideLevels) {
  const int guide[] = {1, 3, 8, 10, 18, 20, 30};
  // Runs from -1 to 100, so zero, a negative level and direct neighbours such as 2 and 9 are
  // checked to be no guide levels.
  for (int level = -1; level <= 100; ++level) {
    bool expected = std::find(std::begin(guide), std::end(guide), level) != std::end(guide);
    EXPECT_EQ(AppGlobals::IsGuideLevel(level), expected) << level;
  }
}

TEST(AppGlobalsTest, AddressesAndFixedLevel) {
  AppGlobals::Domain = "https://example.test/";
  AppGlobals::PackageName = "org.sample.game";
  // The domain already ends in a slash and the path has none in front, so the two simply join. The
  // class name below gets a dot between package and name.
  EXPECT_EQ(AppGlobals::GetUrl("level/randUser"), "https://example.test/level/randUser");
  EXPECT_EQ(AppGlobals::GetJavaClassName("AdBridge"), "org.sample.game.AdBridge");
  EXPECT_EQ(AppGlobals::GetFixedLevelId(1, 3.5f), 1);
  EXPECT_EQ(AppGlobals::GetFixedLevelId(2), -1);
  // Both flags are first moved away from the values expected after the reset; otherwise a reset
  // that did nothing could pass.
  AppGlobals::MiniGameRetryTimes = 4;
  AppGlobals::ShouldShowEggReward = false;
  AppGlobals::ResetRunFlags();
  EXPECT_EQ(AppGlobals::MiniGameRetryTimes, 1);
  EXPECT_TRUE(AppGlobals::ShouldShowEggReward);
  EXPECT_EQ(AppGlobals::FreeHintRewardCoin, 25);
}

}  // namespace
}  // namespace qv

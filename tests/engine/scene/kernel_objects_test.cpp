// Scene objects and components: life-cycle order, handles, destruction, hierarchy, clones.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/build_scope.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/host_token.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/util/log.h"

namespace qv {
namespace {

// Pins down the order in which scene objects and components wake, start, update, get disabled and
// die, and how handles, hierarchy and clones behave along the way. Most life-cycle tests attach a
// Probe, act on the tree or step the engine, then compare the recorded hooks with an exact list
// through Take. Changes made from inside Update come from Mutator, while Counter, Plain and
// NoDefault stand for the ways a component can take part in cloning. The event list is shared by
// the whole file, so the fixture clears it and resets the engine before each test.
std::vector<std::string> g_events;

// Records every hook as "<object>:<hook>".
class Probe : public Component {
 public:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

 private:
  // Uses the object's name, so tests give their objects short distinct names to tell the entries
  // apart.
  void Record(const char* hook) { g_events.push_back(name() + ":" + hook); }
};

class KernelObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    g_events.clear();
  }
  void TearDown() override { Engine::Reset(); }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Engine::Get().Step(0.02f);
  }
  // Empties the list as it returns it, so each check sees only the events since the previous Take.
  // A bare call throws away setup events.
  std::vector<std::string> Take() { return std::exchange(g_events, {}); }
};

using Events = std::vector<std::string>;

TEST_F(KernelObjectsTest, AwakeAndOnEnableRunBeforeAddComponentReturnsAndStartBeforeFirstUpdate) {
  SceneObject* o = SceneObject::Create("a");
  o->AddComponent<Probe>();
  EXPECT_EQ(Take(), (Events{"a:Awake", "a:OnEnable"}));
  // Start is not part of AddComponent; it waits for the next frame. The second Step below shows
  // that it runs once only.
  Step();
  EXPECT_EQ(Take(), (Events{"a:Start", "a:Update", "a:LateUpdate"}));
  Step();
  EXPECT_EQ(Take(), (Events{"a:Update", "a:LateUpdate"}));
}

TEST_F(KernelObjectsTest, InactiveObjectDefersAwakeUntilFirstActivation) {
  SceneObject* parent = SceneObject::Create("p");
  // Switched off before the child exists, so the child is never active in the hierarchy until the
  // parent is turned on, although its own flag stays on.
  parent->SetActive(false);
  SceneObject* child = SceneObject::Create("c", parent);
  child->AddComponent<Probe>();
  Step();
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child->activeInHierarchy());
  // Activation wakes the child within this call, but Start still waits for a frame.
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Events{"c:Awake", "c:OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Events{"c:Start", "c:Update", "c:LateUpdate"}));
}

TEST_F(KernelObjectsTest, ParentDeactivationDisablesTheSubtreeAndReactivationEnablesIt) {
  SceneObject* root = SceneObject::Create("r");
  SceneObject* mid = SceneObject::Create("m", root);
  SceneObject* leaf = SceneObject::Create("l", mid);
  root->AddComponent<Probe>();
  leaf->AddComponent<Probe>();
  // mid carries no Probe, so the only event here would be the leaf's OnDisable, which the Take
  // below discards.
  mid->SetActive(false);  // the leaf goes with it
  Take();
  leaf->SetActive(false);  // already inactive in the hierarchy: nothing to report
  EXPECT_TRUE(Take().empty());
  // Restores the leaf's own flag only. With mid still off its effective state does not change, so
  // no hook runs.
  leaf->SetActive(true);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(leaf->activeInHierarchy());
  mid->SetActive(true);
  EXPECT_EQ(Take(), (Events{"l:OnEnable"}));
  // Both ends of the chain are active again, so both report, parent first.
  root->SetActive(false);
  EXPECT_EQ(Take(), (Events{"r:OnDisable", "l:OnDisable"}));
  Step();
  EXPECT_TRUE(Take().empty()) << "inactive components get no Update";
}

TEST_F(KernelObjectsTest, ComponentEnabledFlag) {
  SceneObject* o = SceneObject::Create("a");
  Probe* p = o->AddComponent<Probe>();
  Take();
  // Disabled before any frame ran, so Start is still owed. It is paid in the first frame after the
  // component is enabled again, not lost.
  p->SetEnabled(false);
  EXPECT_EQ(Take(), (Events{"a:OnDisable"}));
  EXPECT_FALSE(p->isActiveAndEnabled());
  Step();
  EXPECT_TRUE(Take().empty()) << "a disabled component neither starts nor updates";
  // Toggling the object must not override the component's own flag, so this pair causes no hooks.
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_TRUE(Take().empty());
  p->SetEnabled(true);
  EXPECT_EQ(Take(), (Events{"a:OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Events{"a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(KernelObjectsTest, DeferredDestroyRunsAtEndOfFrameAndImmediateAtOnce) {
  SceneObject* a = SceneObject::Create("a");
  SceneObject* b = SceneObject::Create("b");
  a->AddComponent<Probe>();
  b->AddComponent<Probe>();
  Step();
  Take();
  Ref<SceneObject> ra(a), rb(b);
  // Only marks the object. It still gets Update and LateUpdate in the coming frame, and its
  // OnDisable and OnDestroy follow after every LateUpdate.
  SceneObject::Destroy(a);
  EXPECT_TRUE(ra.alive()) << "deferred destroy waits for the end of the frame";
  EXPECT_TRUE(a->IsDestroyPending());
  Step();
  // Updates run phase by phase over all objects: both Update calls come before the first
  // LateUpdate.
  EXPECT_EQ(Take(), (Events{"a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate", "a:OnDisable",
                            "a:OnDestroy"}));
  EXPECT_FALSE(ra.alive());
  SceneObject::DestroyImmediate(b);
  EXPECT_EQ(Take(), (Events{"b:OnDisable", "b:OnDestroy"}));
  EXPECT_FALSE(rb.alive());
  // Destroyed objects must also leave the scene's root list, not just stop answering through
  // handles.
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

TEST_F(KernelObjectsTest,
       DestroyingAParentTakesItsSubtreeAndSkipsOnDestroyOfNeverAwokenComponents) {
  SceneObject* root = SceneObject::Create("r");
  SceneObject* child = SceneObject::Create("c", root);
  SceneObject* hidden = SceneObject::Create("h", child);
  hidden->SetActive(false);
  root->AddComponent<Probe>();
  child->AddComponent<Probe>();
  hidden->AddComponent<Probe>();  // never woken: inactive since creation
  Take();
  Ref<SceneObject> rc(child), rh(hidden);
  // GetComponent finds the Probe although its object is inactive and it has never been woken.
  Ref<Probe> hidden_probe(hidden->GetComponent<Probe>());
  SceneObject::DestroyImmediate(root);
  // Two passes over the subtree: every OnDisable, parent first, then every OnDestroy. The hidden
  // Probe had no Awake, so it gets neither hook, yet its handle dies like the others.
  EXPECT_EQ(Take(), (Events{"r:OnDisable", "c:OnDisable", "r:OnDestroy", "c:OnDestroy"}));
  EXPECT_FALSE(rc.alive());
  EXPECT_FALSE(rh.alive());
  EXPECT_FALSE(hidden_probe.alive());
}

TEST_F(KernelObjectsTest, RefToDestroyedTargetStaysDeadAfterItsSlotIsReused) {
  SceneObject* o = SceneObject::Create("a");
  Probe* p = o->AddComponent<Probe>();
  Ref<Probe> probe(*p);
  Ref<Component> as_base = probe;  // a Ref of a derived type converts to one of its base
  EXPECT_EQ(as_base.As<Probe>().get(), p);
  EXPECT_EQ(Ref<Component>(p), as_base);
  Ref<SceneObject> object(o);
  // Copied before the destruction, so the loop below can tell when a new object lands in the same
  // slot.
  const RefId old_id = object.id();
  SceneObject::DestroyImmediate(o);
  EXPECT_FALSE(object.alive());
  EXPECT_FALSE(probe.alive());
  EXPECT_EQ(probe.get(), nullptr);
  EXPECT_EQ(as_base.get(), nullptr);

  // Slots are recycled; a fresh object in the old slot must not revive the old handle.
  bool reused = false;
  std::vector<Ref<SceneObject>> fresh;
  // None of the new objects is destroyed, so each takes another slot until the old index comes up.
  // Eight tries are the limit.
  for (int i = 0; i < 8 && !reused; ++i) {
    SceneObject* n = SceneObject::Create("n");
    fresh.emplace_back(n);
    reused = n->ref_id().index == old_id.index;
  }
  // Without a reused slot the checks below would pass without testing anything, so the test stops
  // here.
  ASSERT_TRUE(reused);
  EXPECT_FALSE(object.alive());
  EXPECT_EQ(object.get(), nullptr);
  EXPECT_TRUE(fresh.back().alive());
  // Both handles have the same index but differ, so comparing the index alone would not be enough.
  EXPECT_FALSE(object == fresh.back());
}

TEST_F(KernelObjectsTest, RefsFromBeforeAnEngineResetAreDead) {
  // The handle outlives the reset, which destroys the object without any Destroy call.
  Ref<SceneObject> old(SceneObject::Create("a"));
  Engine::Reset();
  EXPECT_FALSE(old.alive());
}

// Adds, removes and destroys things from inside Update.
class Mutator : public Component {
 public:
  enum class Action { kAddProbe, kDestroyOtherImmediately, kRemoveSelf, kDestroyOwnObject };
  Action action = Action::kAddProbe;
  Ref<SceneObject> other;
  // Counts frames so that kAddProbe adds a single Probe; without it each Update would add one
  // more.
  int updates = 0;
  void Update() override {
    ++updates;
    switch (action) {
      case Action::kAddProbe:
        if (updates == 1) object().AddComponent<Probe>();
        break;
      case Action::kDestroyOtherImmediately:
        // Goes through the handle, so no raw pointer to the other object is kept between frames.
        SceneObject::DestroyImmediate(other.get());
        break;
      case Action::kRemoveSelf:
        object().RemoveComponent(this);
        break;
      case Action::kDestroyOwnObject:
        SceneObject::DestroyImmediate(gameObject());  // `this` is gone after this line
        break;
    }
  }
};

TEST_F(KernelObjectsTest, ComponentAddedDuringUpdateWakesAtOnceAndStartsNextFrame) {
  SceneObject* o = SceneObject::Create("a");
  o->AddComponent<Mutator>();
  Step();
  EXPECT_EQ(Take(), (Events{"a:Awake", "a:OnEnable"})) << "no LateUpdate before Start";
  // Mutator's second Update adds nothing, so these three events belong to the Probe from the first
  // frame.
  Step();
  EXPECT_EQ(Take(), (Events{"a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(KernelObjectsTest, ObjectDestroyedImmediatelyDuringUpdateGetsNoMoreHooks) {
  SceneObject* victim = SceneObject::Create("v");
  SceneObject* killer = SceneObject::Create("k");
  Mutator* m = killer->AddComponent<Mutator>();
  m->action = Mutator::Action::kDestroyOtherImmediately;
  m->other = Ref<SceneObject>(victim);
  victim->AddComponent<Probe>();
  Take();
  Step();
  // The killer updates before the victim (creation order), so the victim never updates.
  EXPECT_EQ(Take(), (Events{"v:Start", "v:OnDisable", "v:OnDestroy"}));
  EXPECT_EQ(SceneObject::Find("v"), nullptr);
}

TEST_F(KernelObjectsTest, ObjectDestroyingItselfImmediatelyInUpdateIsSafe) {
  SceneObject* o = SceneObject::Create("self");
  // Added before the Probe, so it updates first and the Probe on the same object is destroyed
  // before its own Update.
  o->AddComponent<Mutator>()->action = Mutator::Action::kDestroyOwnObject;
  o->AddComponent<Probe>();
  Take();
  Step();
  EXPECT_EQ(Take(), (Events{"self:Start", "self:OnDisable", "self:OnDestroy"}));
  // A further frame shows that nothing of the destroyed object is left in the update lists.
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

TEST_F(KernelObjectsTest, RemovedComponentAnswersUntilTheEndOfTheFrame) {
  SceneObject* o = SceneObject::Create("a");
  Probe* p = o->AddComponent<Probe>();
  Ref<Probe> ref(p);
  Take();
  o->RemoveComponent(p);
  // RemoveComponent only marks the component. Lookups still find it, and it runs one full frame
  // before OnDisable and OnDestroy.
  EXPECT_EQ(o->GetComponent<Probe>(), p);
  Step();
  EXPECT_EQ(Take(), (Events{"a:Start", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
  EXPECT_FALSE(ref.alive());
  EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(o->componentCount(), 0);
}

TEST_F(KernelObjectsTest, ComponentRemovingItselfDuringUpdateGoesAtTheEndOfTheFrame) {
  SceneObject* o = SceneObject::Create("a");
  // A handle, not a raw pointer, because the component is gone after the Step and the test still
  // has to ask about it.
  Ref<Mutator> m(o->AddComponent<Mutator>());
  m->action = Mutator::Action::kRemoveSelf;
  o->AddComponent<Probe>();
  Take();
  Step();
  EXPECT_EQ(Take(), (Events{"a:Start", "a:Update", "a:LateUpdate"}));
  EXPECT_FALSE(m.alive());
  // Only the Probe is left. It ran its full frame although its neighbour was removed during
  // Update.
  EXPECT_EQ(o->componentCount(), 1);
  EXPECT_NE(o->GetComponent<Probe>(), nullptr);
}

TEST_F(KernelObjectsTest, HostTokenStopsWithItsHost) {
  SceneObject* o = SceneObject::Create("host");
  Probe* p = o->AddComponent<Probe>();
  // A token without a host is empty and never counts as stopped, unlike one whose host has died.
  HostToken none;
  HostToken by_object(o);
  HostToken by_component(p);
  p->SetEnabled(false);
  EXPECT_FALSE(by_component.stopped()) << "disabling the component is not a stop";
  // The object is active again by the time of the check, so the token must remember the
  // deactivation instead of reading the current state.
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_TRUE(by_object.stopped()) << "a deactivation in between stops it for good";
  EXPECT_TRUE(by_object.alive());
  EXPECT_FALSE(HostToken(o).stopped()) << "a token taken now runs";

  // Taken after the toggle, so the earlier deactivation does not count against it. Its component
  // is still disabled, which is no stop either.
  HostToken fresh(p);
  SceneObject::DestroyImmediate(p);
  EXPECT_TRUE(fresh.stopped());
  // Tells the two endings apart: by_object was stopped but alive, while this one is stopped and
  // its host no longer exists.
  EXPECT_FALSE(fresh.alive());
  EXPECT_FALSE(none.stopped());
  EXPECT_TRUE(none.empty());
}

TEST_F(KernelObjectsTest, HookThatThrowsIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  SceneObject* o = SceneObject::Create("a");
  // Added before the Probe so that the exception comes first; the Probe's events then prove that
  // the rest of the frame still ran.
  o->AddComponent<Thrower>();
  o->AddComponent<Probe>();
  Take();
  // Static because the sink lambda captures nothing and could not name an ordinary local. It keeps
  // its content between runs of the test, hence the clear.
  static std::vector<std::string> lines;
  lines.clear();
  Log::SetSink([](LogLevel, const std::string& line) { lines.push_back(line); });
  Step();
  // Removed before the checks, so an early return from the ASSERT cannot leave the sink installed.
  Log::SetSink(nullptr);
  EXPECT_EQ(Take(), (Events{"a:Start", "a:Update", "a:LateUpdate"}));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

// --- hierarchy and transforms ---

bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-4f; }

TEST_F(KernelObjectsTest, WorldPointsGoThroughTheParentChainAndBack) {
  SceneObject* parent = SceneObject::Create("p");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  parent->transform().SetLocalScale({2, 2, 1});
  SceneObject* child = SceneObject::Create("c", parent);
  child->transform().SetLocalPosition({1, 0, 0});
  // (1,0) scaled by 2 -> (2,0), turned 90 degrees -> (0,2), moved -> (10,2).
  EXPECT_TRUE(Near(child->transform().position(), {10, 2, 0}));
  EXPECT_TRUE(Near(child->transform().eulerAngles(), {0, 0, 90}));
  EXPECT_TRUE(Near(child->transform().lossyScale(), {2, 2, 1}));
  // The way back undoes the steps in reverse: (8,0) less (10,0) is (-2,0), turned back 90 degrees
  // is (0,2), divided by the scale 2 is (0,1).
  child->transform().SetPosition({8, 0, 0});
  EXPECT_TRUE(Near(child->transform().localPosition(), {0, 1, 0}));
  SceneObject* loose = SceneObject::Create("loose");
  loose->transform().SetLocalPosition({3, 4, 0});
  loose->transform().SetLocalEulerAngles({0, 0, 30});
  // Keeps the world pose, so the local angle becomes 30 - 90 = -60 under the turned parent.
  loose->SetParent(parent, true);
  EXPECT_TRUE(Near(loose->transform().position(), {3, 4, 0}));
  EXPECT_NEAR(loose->transform().eulerAngles().z, 30, 1e-3);
  EXPECT_NEAR(loose->transform().localEulerAngles().z, -60, 1e-3);
  // Any point must survive the trip to world space and back; this one runs through the parent's
  // move, turn and scale.
  Vector3 probe(3, -4, 0);
  EXPECT_TRUE(Near(
      child->transform().InverseTransformPoint(child->transform().TransformPoint(probe)), probe));
}

TEST_F(KernelObjectsTest, ReparentingKeepsWorldOrLocalValuesAsAsked) {
  struct Case {
    bool world_stays;
    Vector3 local_position;
    Vector3 position;
    float local_z;
    Vector3 local_scale;
  };
  // The holder sits at world (10,0) with scale 2. World kept: (5,5) less (10,0) is (-5,5), halved
  // to (-2.5,2.5), and the scale becomes 0.5. Local kept: (10,0) plus 2 * (5,5) is (20,10).
  const Case cases[] = {
      // World kept: new local values are the old world ones seen from the new parent.
      {true, {-2.5f, 2.5f, 0}, {5, 5, 0}, 0, {0.5f, 0.5f, 1}},
      // Local kept: the world values follow the new parent.
      {false, {5, 5, 0}, {20, 10, 0}, 0, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world_stays ? "world stays" : "local stays");
    // Each case needs an empty scene, as the last check compares the whole root list.
    Engine::Reset();
    SceneObject* child = SceneObject::Create("c");
    child->transform().SetLocalPosition({5, 5, 0});
    SceneObject* target = SceneObject::Create("t");
    target->transform().SetLocalPosition({0, 0, 0});
    target->transform().SetLocalScale({2, 2, 1});
    SceneObject* holder = SceneObject::Create("h", target);
    holder->transform().SetLocalPosition({5, 0, 0});  // world (10, 0)
    child->SetParent(holder, c.world_stays);
    EXPECT_EQ(child->parent(), holder);
    EXPECT_TRUE(Near(child->transform().localPosition(), c.local_position));
    EXPECT_TRUE(Near(child->transform().position(), c.position));
    EXPECT_TRUE(Near(child->transform().localScale(), c.local_scale));
    EXPECT_FLOAT_EQ(child->transform().localEulerAngles().z, c.local_z);
    // The child began as a root, so it must have left the list when it got a parent.
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootObjects(), std::vector<SceneObject*>{target});
  }
}

TEST_F(KernelObjectsTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
  SceneObject* off = SceneObject::Create("off");
  off->SetActive(false);
  SceneObject* o = SceneObject::Create("o");
  o->AddComponent<Probe>();
  Take();
  // Moving under an inactive parent counts as a deactivation, though the object's own flag stays
  // on. That is why going back to the root enables it again.
  o->SetParent(off);
  EXPECT_EQ(Take(), (Events{"o:OnDisable"}));
  o->SetParent(nullptr);
  EXPECT_EQ(Take(), (Events{"o:OnEnable"}));
  EXPECT_EQ(o->parent(), nullptr);
}

TEST_F(KernelObjectsTest, ReparentingUnderOwnDescendantIsRefused) {
  SceneObject* a = SceneObject::Create("a");
  SceneObject* b = SceneObject::Create("b", a);
  // Would make a cycle in the parent chain. The call is refused and both links stay as they were;
  // the same holds for an object as its own parent.
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
  a->SetParent(a);
  EXPECT_EQ(a->parent(), nullptr);
}

// Joins the names of the direct children in sibling order without a separator, so "celloff" means
// cell, then off.
std::string ChildNames(const SceneObject* o) {
  std::string out;
  for (int i = 0; i < o->childCount(); ++i) out += o->GetChild(i)->name();
  return out;
}

TEST_F(KernelObjectsTest, SiblingOrder) {
  struct ChildWatcher : Component {
    int changes = 0;
    void OnTransformChildrenChanged() override { ++changes; }
  };
  SceneObject* p = SceneObject::Create("p");
  // Attached before the children are created, so the three adds are counted too.
  auto* watcher = p->AddComponent<ChildWatcher>();
  SceneObject* a = SceneObject::Create("a", p);
  SceneObject* b = SceneObject::Create("b", p);
  SceneObject* c = SceneObject::Create("c", p);
  EXPECT_EQ(ChildNames(p), "abc");
  EXPECT_EQ(c->GetSiblingIndex(), 2);
  c->SetAsFirstSibling();
  EXPECT_EQ(ChildNames(p), "cab");
  c->SetAsLastSibling();
  EXPECT_EQ(ChildNames(p), "abc");
  // The index is the final position: taking a out leaves "bc", and putting it back at 1 gives
  // "bac".
  a->SetSiblingIndex(1);
  EXPECT_EQ(ChildNames(p), "bac");
  // Clamped to the last index, 2. This is a real move and counts as a change.
  a->SetSiblingIndex(99);  // clamped
  EXPECT_EQ(ChildNames(p), "bca");
  // Clamped to 0, where b already is, so the order stays and the watcher is not told.
  b->transform().SetSiblingIndex(-5);
  EXPECT_EQ(ChildNames(p), "bca");
  SceneObject::DestroyImmediate(c);
  EXPECT_EQ(ChildNames(p), "ba");
  EXPECT_EQ(watcher->changes, 3 + 4 + 1)
      << "3 adds, 4 moves (the clamped no-ops excluded), 1 removal";

  // Roots of a scene keep an order too.
  SceneObject* r2 = SceneObject::Create("r2");
  // Without a parent the sibling calls act on the scene's root list; r2 moves ahead of p, which
  // was created first.
  r2->SetAsFirstSibling();
  EXPECT_EQ(SceneManager::GetActiveScene().GetRootObjects().front(), r2);
}

TEST_F(KernelObjectsTest, LookupsByNamePathAncestorAndComponentType) {
  SceneObject* canvas = SceneObject::Create("Canvas");
  SceneObject* panel = SceneObject::Create("Panel", canvas);
  SceneObject* close = SceneObject::Create("Close", panel);
  SceneObject* hidden = SceneObject::Create("Hidden", panel);
  hidden->SetActive(false);
  Probe* on_canvas = canvas->AddComponent<Probe>();
  Probe* on_hidden = hidden->AddComponent<Probe>();

  EXPECT_EQ(canvas->FindPath("Panel/Close"), close);
  EXPECT_EQ(canvas->FindPath("Panel/Hidden"), hidden) << "paths reach inactive children";
  EXPECT_EQ(canvas->FindPath("Panel/Nope"), nullptr);
  EXPECT_EQ(panel->FindChild("Close"), close);
  EXPECT_EQ(canvas->transform().Find("Panel/Close"), &close->transform());
  // Counts steps upward: 0 is the object itself, 2 the grandparent, and a step beyond the root
  // gives null.
  EXPECT_EQ(close->Ancestor(0), close);
  EXPECT_EQ(close->Ancestor(2), canvas);
  EXPECT_EQ(close->Ancestor(3), nullptr);
  EXPECT_EQ(close->root(), canvas);

  EXPECT_EQ(SceneObject::Find("Close"), close);
  EXPECT_EQ(SceneObject::Find("Hidden"), nullptr) << "Find sees active objects only";
  // A path here begins with the root's name, with or without a leading slash, while FindPath
  // starts below the object it is called on.
  EXPECT_EQ(SceneObject::Find("Canvas/Panel/Close"), close);
  EXPECT_EQ(SceneObject::Find("/Canvas/Panel"), panel);
  // Unlike FindPath above, the global lookup rejects an inactive object even when the full path is
  // given.
  EXPECT_EQ(SceneObject::Find("Canvas/Panel/Hidden"), nullptr);

  EXPECT_EQ(close->GetComponentInParent<Probe>(), on_canvas);
  EXPECT_EQ(hidden->GetComponentInParent<Probe>(), on_canvas) << "inactive self is skipped";
  EXPECT_EQ(hidden->GetComponentInParent<Probe>(true), on_hidden);
  EXPECT_EQ(canvas->GetComponentsInChildren<Probe>().size(), 1u);
  // The result includes the object itself and follows tree order, so the canvas comes first.
  EXPECT_EQ(canvas->GetComponentsInChildren<Probe>(true),
            (std::vector<Probe*>{on_canvas, on_hidden}));
  EXPECT_EQ(panel->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(panel->GetComponentInChildren<Probe>(true), on_hidden);
  // The type match accepts base classes: asking for Component finds the Probe.
  EXPECT_EQ(on_canvas->GetComponent<Component>(), on_canvas);
}

// --- clones ---

class Counter : public Component {
 public:
  int count = 0;
  Ref<SceneObject> target;                 // points into the tree; re-pointed in copies
  Ref<SceneObject> outside;                // points elsewhere; kept as is
  std::vector<std::string> seen_children;  // what Awake could see
  void Awake() override {
    for (SceneObject* c : object().Children()) seen_children.push_back(c->name());
  }
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
  // Runs on the copy before its Awake. The copied seen_children still holds the original's names,
  // so without the clear Awake would add to them and the list would have four entries.
  void OnCloned(const CloneMap& map) override {
    target = map.Map(target);
    seen_children.clear();
  }
};

class Plain : public Component {  // no Clone(): copies start fresh
 public:
  int value = 0;
};

class NoDefault : public Component {  // neither Clone() nor a default constructor
 public:
  // Declaring this constructor removes the implicit default one, so a copy cannot be made from
  // nothing.
  explicit NoDefault(int v) : value(v) {}
  int value;
};

TEST_F(KernelObjectsTest, InstantiateDeepCopiesTheTreeAndItsComponents) {
  SceneObject* elsewhere = SceneObject::Create("elsewhere");
  SceneObject* original = SceneObject::Create("board");
  original->SetTag("Board");
  original->transform().SetLocalPosition({1, 2, 0});
  SceneObject* cell = SceneObject::Create("cell", original);
  SceneObject* off = SceneObject::Create("off", original);
  off->SetActive(false);
  // Added after the children exist, so the original's Awake has already recorded cell and off.
  Counter* counter = original->AddComponent<Counter>();
  counter->count = 7;
  counter->target = Ref<SceneObject>(cell);
  counter->outside = Ref<SceneObject>(elsewhere);
  Plain* plain = cell->AddComponent<Plain>();
  plain->value = 3;
  cell->AddComponent<NoDefault>(5);
  // Off in two ways: its object is inactive and its own flag is cleared. The copy must keep both.
  off->AddComponent<Probe>()->SetEnabled(false);

  SceneObject* holder = SceneObject::Create("holder");
  holder->transform().SetLocalPosition({100, 0, 0});
  SceneObject* copy = SceneObject::Instantiate(*original, holder);

  ASSERT_NE(copy, original);
  EXPECT_EQ(copy->parent(), holder);
  EXPECT_EQ(copy->name(), "board");
  EXPECT_EQ(copy->tag(), "Board");
  // The local position is copied unchanged under the holder, which puts the copy at world
  // (101,2,0).
  EXPECT_TRUE(Near(copy->transform().localPosition(), {1, 2, 0}));
  EXPECT_EQ(ChildNames(copy), "celloff");
  SceneObject* copy_cell = copy->FindChild("cell");
  SceneObject* copy_off = copy->FindChild("off");
  EXPECT_FALSE(copy_off->activeSelf());

  Counter* copy_counter = copy->GetComponent<Counter>();
  ASSERT_NE(copy_counter, nullptr);
  EXPECT_NE(copy_counter, counter);
  EXPECT_EQ(copy_counter->count, 7);
  EXPECT_EQ(copy_counter->target.get(), copy_cell) << "refs into the tree follow the copy";
  EXPECT_EQ(copy_counter->outside.get(), elsewhere) << "refs outside it stay";
  EXPECT_EQ(copy_counter->seen_children, (std::vector<std::string>{"cell", "off"}))
      << "Awake of a copy runs after the whole copy exists";

  Plain* copy_plain = copy_cell->GetComponent<Plain>();
  ASSERT_NE(copy_plain, nullptr);
  // The original holds 3. Without a Clone() the copy is newly constructed and has the default
  // value.
  EXPECT_EQ(copy_plain->value, 0);
  // The copy simply lacks this component, and the rest of the tree is still cloned.
  EXPECT_EQ(copy_cell->GetComponent<NoDefault>(), nullptr);
  Probe* copy_probe = copy_off->GetComponent<Probe>();
  ASSERT_NE(copy_probe, nullptr);
  EXPECT_FALSE(copy_probe->enabled());

  // Changing the copy leaves the original alone.
  copy_counter->count = 1;
  EXPECT_EQ(counter->count, 7);
  EXPECT_EQ(counter->target.get(), cell);

  // A clone of a clone keeps its own state too.
  SceneObject* again = SceneObject::Instantiate(*copy);
  // The value 1 was set on the first copy; a clone taken from the original would show 7.
  EXPECT_EQ(again->GetComponent<Counter>()->count, 1);
  EXPECT_EQ(again->parent(), nullptr);
}

TEST_F(KernelObjectsTest, InstantiateUnderTheOriginalCopiesOnlyWhatExistedBefore) {
  SceneObject* o = SceneObject::Create("o");
  SceneObject::Create("c", o);
  // The copy becomes a child of its own source. The children to copy must be settled before it is
  // attached, or it would contain itself.
  SceneObject* copy = SceneObject::Instantiate(*o, o);
  EXPECT_EQ(ChildNames(o), "co");
  EXPECT_EQ(ChildNames(copy), "c");
}

TEST_F(KernelObjectsTest, BuildScopeDelaysAwakeUntilTheTreeIsWired) {
  // Declared outside the block, because the result is read after the scope has ended.
  Counter* counter = nullptr;
  {
    // Holds back Awake and OnEnable until its destructor runs at the closing brace, so the Counter
    // sees children that were created after it was added.
    BuildScope scope;
    SceneObject* root = SceneObject::Create("root");
    counter = root->AddComponent<Counter>();
    EXPECT_TRUE(counter->seen_children.empty());
    SceneObject::Create("a", root)->AddComponent<Probe>();
    SceneObject::Create("b", root);
    EXPECT_TRUE(Take().empty());
  }
  EXPECT_EQ(counter->seen_children, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Take(), (Events{"a:Awake", "a:OnEnable"}));
}

}  // namespace
}  // namespace qv

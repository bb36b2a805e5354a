// Pools: how they grow, what they hand out in which order, what Dispose and Clear touch, and the
// word board's three pools.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/objects/mono_builder.h"
#include "core/objects/mono_pool_object.h"
#include "core/objects/mono_pooler.h"
#include "core/objects/object_pooler.h"
#include "core/objects/prefab_item_factory.h"
#include "core/objects/simple_obj_pool.h"
#include "core/util/app_globals.h"
#include "engine/scene/build_scope.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "wordplay/chain.h"
#include "wordplay/mono_util.h"

namespace qv {
namespace {

// Tallies of the pool hooks. They are global because the pool creates its Bars itself, leaving a
// test no chance to hand each one a counter.
struct Counts {
  int inits = 0, kills = 0, revives = 0, disposes = 0;
};
Counts g_counts;
std::vector<std::string> g_disposed;

// Each override runs the MonoPoolObject hook first and only then counts, so the pool sees the
// normal behaviour and the tests measure it from outside.
struct Bar : MonoPoolObject {
  void OnInit() override {
    MonoPoolObject::OnInit();
    ++g_counts.inits;
  }
  void OnKill() override {
    MonoPoolObject::OnKill();
    ++g_counts.kills;
  }
  void OnRevive(bool activate) override {
    MonoPoolObject::OnRevive(activate);
    ++g_counts.revives;
  }
  void OnDispose() override {
    MonoPoolObject::OnDispose();
    ++g_counts.disposes;
    g_disposed.push_back(object().name());
  }
};

// Supplies a fresh scene with one Bar to copy from. The engine and the tallies are global, so they
// are reset around each test.
class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before any object is created, as it clears out what an earlier test left in the
    // scene.
    Engine::Reset();
    g_counts = {};
    g_disposed.clear();
    canvas_ = SceneObject::Create("Canvas");
    // Kept under the canvas, so it is not a root object. The dispose test counts root objects
    // named "Bar" and would otherwise get one too many.
    bar_template_ = SceneObject::Create("Bar", canvas_);
    bar_template_->AddComponent<Bar>();
  }
  void TearDown() override { Engine::Reset(); }

  SceneObject* canvas_ = nullptr;
  SceneObject* bar_template_ = nullptr;
};

// Each row gives the start size, the growth step and the number of takes, then what should be
// parked and how many were built in all. For {2, 3, 3, 2, 5}, two are built at the start, the
// third take finds the pool dry and builds three, and handing one out leaves 2 parked and 5 built.
TEST_F(PoolTest, MonoPoolerGrowsByItsStepWhenDry) {
  struct Case {
    int initial, growth, taken;
    int pooled, built;
  };
  // A start size below one still builds one object. Rows {4, 4, 4} and {4, 4, 5} differ by one
  // take: emptying the pool does not make it grow, only asking again does.
  const Case cases[] = {
      {0, 4, 0, 1, 1},                                     // never empty at the start
      {-3, 4, 0, 1, 1}, {4, 4, 4, 0, 4}, {4, 4, 5, 3, 8},  // the fifth take builds four more
      {2, 3, 3, 2, 5},  {1, 1, 3, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.initial << "/" << c.growth << "/" << c.taken);
    // Cleared before the pool is made, because the constructor already builds and parks the first
    // objects.
    g_counts = {};
    MonoPooler<Bar> pool(bar_template_, c.initial, c.growth);
    // Fatal on null, so a pool that runs dry ends the test here. Nothing is returned, which keeps
    // kills equal to the number built.
    for (int i = 0; i < c.taken; ++i) ASSERT_NE(pool.NextAvailableObject(true), nullptr);
    EXPECT_EQ(pool.Count(), c.pooled);
    EXPECT_EQ(g_counts.inits, c.built);
    EXPECT_EQ(g_counts.kills, c.built);  // every new object is parked once
  }
}

TEST_F(PoolTest, MonoPoolerParksDetachedAndInactiveAndRevivesOnRequest) {
  MonoPooler<Bar> pool(bar_template_, 2, 2);
  Bar* off = pool.NextAvailableObject(false);
  Bar* on = pool.NextAvailableObject(true);
  EXPECT_FALSE(off->gameObject()->activeSelf());
  EXPECT_TRUE(on->gameObject()->activeSelf());
  EXPECT_EQ(on->myRectTransform, &on->transform());

  // Gives the object a parent first, so the null parent after AddObjectToPool is the pool's doing
  // and not simply how the object came out.
  on->SetParent(&canvas_->transform());
  EXPECT_EQ(on->gameObject()->parent(), canvas_);
  pool.AddObjectToPool(on);
  EXPECT_FALSE(on->gameObject()->activeSelf());
  EXPECT_EQ(on->gameObject()->parent(), nullptr);
  // Both starting objects were taken and one came back; the other is still out.
  EXPECT_EQ(pool.Count(), 1);
}

TEST_F(PoolTest, PoolsHandOutTheItemReturnedLast) {
  // Two of three are taken, so one stays parked throughout. The returned pair lies on top of it,
  // and taking them back as b then a shows last in, first out.
  MonoPooler<Bar> pool(bar_template_, 3, 1);
  Bar* a = pool.NextAvailableObject(true);
  Bar* b = pool.NextAvailableObject(true);
  pool.AddObjectToPool(a);
  pool.AddObjectToPool(b);
  EXPECT_EQ(pool.NextAvailableObject(true), b);
  EXPECT_EQ(pool.NextAvailableObject(true), a);

  SimpleObjPool<int> ints(5);
  ints.Recycle(1);
  ints.Recycle(2);
  EXPECT_EQ(ints.Get(), 2);
  EXPECT_EQ(ints.Get(), 1);
}

TEST_F(PoolTest, MonoPoolerPassesOverObjectsDestroyedWhileParked) {
  MonoPooler<Bar> pool(bar_template_, 2, 1);
  Bar* first = pool.NextAvailableObject(true);
  Bar* second = pool.NextAvailableObject(true);
  pool.AddObjectToPool(first);
  pool.AddObjectToPool(second);
  // Destroys the one on top, so the next take has to discard a dead entry before it reaches a live
  // one.
  SceneObject::DestroyImmediate(second->gameObject());  // a scene load takes the parked roots
  EXPECT_EQ(pool.NextAvailableObject(true), first);
  // This object is out of the pool when it goes, and the pool is empty by now, so the next take
  // has to build.
  SceneObject::DestroyImmediate(first->gameObject());
  Bar* fresh = pool.NextAvailableObject(true);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->gameObject()->activeSelf());
}

TEST_F(PoolTest, MonoPoolerDisposeForgetsParkedObjectsOnlyAndDestroysNothing) {
  MonoPooler<Bar> pool(bar_template_, 3, 1);
  Bar* out = pool.NextAvailableObject(true);
  pool.Dispose();
  // Three were built and one is out, so two are parked and only those get OnDispose.
  EXPECT_EQ(g_counts.disposes, 2);
  EXPECT_NE(out->myRectTransform, nullptr);  // out of the pool: untouched
  EXPECT_EQ(pool.Count(), 0);
  int bars = 0;
  // The comparison adds 1 or 0. The two parked objects have no parent and the one handed out was
  // never given any, so all three show up as roots.
  for (SceneObject* o : SceneManager::GetActiveScene().GetRootObjects()) bars += o->name() == "Bar";
  EXPECT_EQ(bars, 3);
  EXPECT_EQ(pool.NextAvailableObject(true), nullptr);  // no template any more
}

// The template has no Bar component, so nothing can be built. The pool stays empty and answers
// null instead of failing in its constructor.
TEST_F(PoolTest, MonoPoolerWithoutAUsableTemplateHandsOutNothing) {
  SceneObject* plain = SceneObject::Create("plain");
  MonoPooler<Bar> pool(plain, 2, 2);
  EXPECT_EQ(pool.Count(), 0);
  EXPECT_EQ(pool.NextAvailableObject(true), nullptr);
}

// --- ObjectPooler over a builder ---

struct Piece : Component {
  // A count, not a flag, so disposing twice would show.
  int disposed = 0;
  void Dispose() { ++disposed; }
};

// Reuses the scene from PoolTest and adds a pooler that copies a Piece template through
// MonoBuilder.
class ObjectPoolerTest : public PoolTest {
 protected:
  void SetUp() override {
    // The base set-up resets the engine, so it has to run before the template is created.
    PoolTest::SetUp();
    piece_template_ = SceneObject::Create("Piece")->AddComponent<Piece>();
    pool_ = std::make_unique<ObjectPooler<Piece>>(
        std::make_unique<MonoBuilder<Piece>>(piece_template_));
  }
  Piece* piece_template_ = nullptr;
  std::unique_ptr<ObjectPooler<Piece>> pool_;
};

// The pool starts with nothing parked, so the first Get builds a copy; the template itself is
// never handed out. The same item then comes back after a Put, switched on again.
TEST_F(ObjectPoolerTest, BuildsWhenEmptyActivatesOnGetDeactivatesOnPut) {
  Ref<Piece> item = pool_->Get();
  ASSERT_TRUE(item.alive());
  EXPECT_NE(item.get(), piece_template_);
  EXPECT_TRUE(item->gameObject()->activeSelf());
  pool_->Put(item);
  EXPECT_FALSE(item->gameObject()->activeSelf());
  EXPECT_EQ(pool_->Get(), item);
  EXPECT_TRUE(item->gameObject()->activeSelf());
}

// Put does not look for an item that is already parked. One item takes two places, and two Gets
// return the same object, so callers that need sole use must put it back once.
TEST_F(ObjectPoolerTest, AnItemPutTwiceIsHandedOutTwice) {
  Ref<Piece> item = pool_->Get();
  pool_->Put(item);
  pool_->Put(item);
  EXPECT_EQ(pool_->Count(), 2u);
  EXPECT_EQ(pool_->Get(), item);
  EXPECT_EQ(pool_->Get(), item);
}

// Covers four states at once: parked and alive, destroyed while parked, null, and still handed
// out. Only the first is disposed, yet the pool ends up empty.
TEST_F(ObjectPoolerTest, ClearDisposesParkedItemsAndSkipsAbsentOnes) {
  Ref<Piece> a = pool_->Get(), b = pool_->Get(), c = pool_->Get();
  pool_->Put(a);
  pool_->Put(b);
  pool_->Put(nullptr);
  SceneObject::DestroyImmediate(b->gameObject());
  pool_->Clear();
  EXPECT_EQ(a->disposed, 1);
  EXPECT_EQ(c->disposed, 0);  // not in the pool
  EXPECT_EQ(pool_->Count(), 0u);
}

// From the top the pool holds null, a destroyed item and a live one, so Get must skip two entries
// before it answers.
TEST_F(ObjectPoolerTest, GetPassesOverAbsentItems) {
  Ref<Piece> a = pool_->Get(), b = pool_->Get();
  pool_->Put(a);
  pool_->Put(b);
  pool_->Put(nullptr);
  SceneObject::DestroyImmediate(b->gameObject());
  EXPECT_EQ(pool_->Get(), a);
}

// Unlike Clear, Dispose shuts the pool for good: Get gives an empty reference instead of building,
// and Put drops what it is given.
TEST_F(ObjectPoolerTest, AfterDisposeNothingIsHandedOutOrKept) {
  Ref<Piece> a = pool_->Get();
  pool_->Put(a);
  pool_->Dispose();
  EXPECT_EQ(a->disposed, 1);
  EXPECT_FALSE(pool_->Get().alive());
  pool_->Put(a);
  EXPECT_EQ(pool_->Count(), 0u);
}

TEST_F(PoolTest, PrefabItemFactoryPoolsSceneObjects) {
  SceneObject* prefab = SceneObject::Create("Row");
  ObjectPooler<SceneObject> rows(std::make_unique<PrefabItemFactory>(prefab));
  Ref<SceneObject> row = rows.Get();
  ASSERT_TRUE(row.alive());
  EXPECT_NE(row.get(), prefab);
  EXPECT_EQ(row->name(), "Row");
  rows.Put(row);
  EXPECT_FALSE(row->activeSelf());
  rows.Clear();  // scene objects have nothing to dispose
  // Clear drops the pool's reference only; the scene object lives on.
  EXPECT_TRUE(row.alive());
}

// --- SimpleObjPool ---

TEST(SimpleObjPoolTest, KeepsAtMostItsSizeAndCountsWhatIsOut) {
  int recycled = 0;
  // Arguments are the most items to keep, a callback run on each Recycle, and the factory used
  // when nothing is parked.
  SimpleObjPool<std::shared_ptr<int>> pool(
      2, [&](std::shared_ptr<int>&) { ++recycled; }, [] { return std::make_shared<int>(7); });
  auto a = pool.Get(), b = pool.Get(), c = pool.Get();
  EXPECT_EQ(pool.usedCount(), 3);
  EXPECT_EQ(*a, 7);
  pool.Recycle(a);
  pool.Recycle(b);
  pool.Recycle(c);  // full: let go
  // The callback runs for the third item too, although the pool is full and does not keep it.
  EXPECT_EQ(recycled, 3);
  EXPECT_EQ(pool.pooledCount(), 2);
  EXPECT_EQ(pool.usedCount(), 0);
  EXPECT_EQ(pool.Get(), b);
  pool.Purge();
  // Get took one of the two parked items, and Purge leaves the other where it is.
  EXPECT_EQ(pool.pooledCount(), 1);
}

TEST(SimpleObjPoolTest, WithoutAFactoryAnEmptyPoolGivesADefaultItemAndCountsIt) {
  SimpleObjPool<std::string> pool(1);
  EXPECT_EQ(pool.Get(), "");
  EXPECT_EQ(pool.usedCount(), 1);
  pool.Recycle("row");
  pool.Recycle("row");
  // One Get and two Recycles give 1 - 2 = -1. The pool holds one item at most, so the second
  // string is not kept.
  EXPECT_EQ(pool.usedCount(), -1);  // the count follows the calls, as callers rely on
  EXPECT_EQ(pool.ToString(),
            "SimpleObjPool: item=[basic_string<char, std::char_traits<char>, "
            "std::allocator<char> >], inUse=[-1], restInPool=[1/1] ");
}

TEST(SimpleObjPoolTest, TextNamesTheItemTypeAndTheCounts) {
  SimpleObjPool<int> pool(4);
  pool.Get();
  pool.Get();
  pool.Recycle(3);
  // Two Gets less one Recycle leave 1 in use. The Gets built their items, so only the recycled 3
  // is parked, out of 4 places.
  EXPECT_EQ(pool.ToString(), "SimpleObjPool: item=[int], inUse=[1], restInPool=[1/4] ");
}

// --- The word board's pools ---

class MonoUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    // As the scene builder wires it: templates set before the component wakes.
    BuildScope scope;
    SceneObject* board = SceneObject::Create("Board");
    SceneObject* templates = SceneObject::Create("Templates", board);
    // Added while the scope is open, which holds back its waking until the three templates below
    // are set.
    util_ = board->AddComponent<MonoUtil>();
    util_->letterBox = SceneObject::Create("LetterBox", templates)->AddComponent<LetterBox>();
    util_->letterCell = SceneObject::Create("LetterCell", templates)->AddComponent<LetterCell>();
    util_->wordLine = SceneObject::Create("WordLine", templates)->AddComponent<WordLine>();
  }
  void TearDown() override { Engine::Reset(); }
  MonoUtil* util_ = nullptr;
};

TEST_F(MonoUtilTest, HandsOutCopiesOfTheTemplatesThroughTheInstance) {
  // Fatal, because the next lines go through the instance pointer.
  ASSERT_EQ(MonoUtil::instance(), util_);
  Ref<LetterBox> box = MonoUtil::instance()->boxPooler->Get();
  Ref<LetterCell> cell = MonoUtil::instance()->cellPooler->Get();
  Ref<WordLine> line = MonoUtil::instance()->linePooler->Get();
  ASSERT_TRUE(box.alive() && cell.alive() && line.alive());
  EXPECT_NE(box, util_->letterBox);
  EXPECT_EQ(box->gameObject()->name(), "LetterBox");
  EXPECT_EQ(line->gameObject()->name(), "WordLine");
}

// Builds a box with a chain and a cell, hooks them to events as they would be in play, parks them,
// and then checks that Deinitialize undoes those links.
TEST_F(MonoUtilTest, DeinitializeDisposesParkedPiecesAndLetsGo) {
  AppEventDispatcher& global = AppGlobals::EventDispatcher();
  Ref<LetterBox> box = util_->boxPooler->Get();
  Ref<LetterCell> cell = util_->cellPooler->Get();
  Chain* chain = SceneObject::Create("Chain", box->gameObject())->AddComponent<Chain>();
  chain->Init();
  // The box reaches its chain through this field; being a parent in the scene is a separate link.
  box->chain = Ref<Chain>(chain);
  global.AddEventListener(EventNames::GAME_IS_READY, box.get(), &LetterBox::OnGameIsReady);
  chain->EventDispatcher()->AddEventListener(EventNames::CHAIN_BROKEN, box.get(),
                                             &LetterBox::OnChainBroken);
  global.AddEventListener(EventNames::SHOW_EXPLAIN_MARK_ANIM, cell.get(),
                          &LetterCell::OnShowExplainMarkAnim);
  // Counted after registering and compared by difference, since other listeners may sit on the
  // global dispatcher.
  size_t ready_before = global.ListenerCount(EventNames::GAME_IS_READY);
  size_t explain_before = global.ListenerCount(EventNames::SHOW_EXPLAIN_MARK_ANIM);
  // Only parked pieces are disposed, so both must be put back before Deinitialize.
  util_->boxPooler->Put(box);
  util_->cellPooler->Put(cell);

  util_->Deinitialize();
  EXPECT_EQ(global.ListenerCount(EventNames::GAME_IS_READY), ready_before - 1);
  EXPECT_EQ(global.ListenerCount(EventNames::SHOW_EXPLAIN_MARK_ANIM), explain_before - 1);
  EXPECT_EQ(chain->EventDispatcher(), nullptr);  // the box disposed its chain
  EXPECT_EQ(util_->boxPooler, nullptr);
  EXPECT_EQ(util_->cellPooler, nullptr);
  EXPECT_EQ(util_->linePooler, nullptr);
  EXPECT_EQ(MonoUtil::instance(), nullptr);
  EXPECT_TRUE(box.alive());  // pieces are forgotten, not destroyed
}

TEST_F(MonoUtilTest, AnOldBoardsDeinitializeLeavesTheNewerInstance) {
  // No build scope is open any more, so this one wakes at once and takes over as the instance.
  // Deinitialize on the older board may clear the instance only if it is its own.
  MonoUtil* newer = SceneObject::Create("Board2")->AddComponent<MonoUtil>();
  util_->Deinitialize();
  EXPECT_EQ(MonoUtil::instance(), newer);
}

}  // namespace
}  // namespace qv

// The dialog template cache: synchronous loads by the manager, background preloads, and which one
// wins when both happen.
#include "ui/dialogs/dialog_template_cache.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/task.h"
#include "ui/dialogs/dialog_fixture.h"

namespace qv::test {
namespace {

class DialogTemplateCacheTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    RegisterProbe("A");
    cache_ = SceneObject::Create("Master")->AddComponent<CacheManager>();
    // The manager reaches the cache through Instance, so the tests mean something only if this
    // component is the one registered.
    ASSERT_EQ(CacheManager::Instance(), cache_);
  }
  CacheManager* cache_ = nullptr;
};

// A preload runs as a background task: there is no entry at all right after the call, and no task
// may be left once it is done.
TEST_F(DialogTemplateCacheTest, PreloadStoresTheTemplateAFewFramesLater) {
  cache_->PreloadDialogPrefab("A");
  EXPECT_FALSE(cache_->HasEntry("A"));
  Frames(4);
  ASSERT_NE(cache_->GetDialogPrefab("A"), nullptr);
  EXPECT_EQ(cache_->GetDialogPrefab("A")->path(), "Dialogs/A");
  EXPECT_EQ(RunningTaskCount(), 0);
}

// The second preload starts a frame later because the name has no entry yet. It also finishes
// later and must not overwrite the template stored by the first, which others may already hold.
TEST_F(DialogTemplateCacheTest, TwoPreloadsBothRunAndTheFirstToFinishWins) {
  cache_->PreloadDialogPrefab("A");
  Frames(1);
  cache_->PreloadDialogPrefab("A");
  EXPECT_EQ(RunningTaskCount(), 2);
  Frames(2);
  CacheManager::Prefab first = cache_->GetDialogPrefab("A");
  ASSERT_NE(first, nullptr);
  Frames(3);
  EXPECT_EQ(RunningTaskCount(), 0);
  EXPECT_EQ(cache_->GetDialogPrefab("A"), first);
}

TEST_F(DialogTemplateCacheTest, PreloadingACachedNameStartsNothing) {
  cache_->PreloadDialogPrefab("A");
  Frames(4);
  CacheManager::Prefab cached = cache_->GetDialogPrefab("A");
  cache_->PreloadDialogPrefab("A");
  EXPECT_EQ(RunningTaskCount(), 0);
  EXPECT_EQ(cache_->GetDialogPrefab("A"), cached);
}

// Show cannot wait for the background task, so it loads and stores the template itself. The task,
// finishing later, keeps that one.
TEST_F(DialogTemplateCacheTest, OpeningDuringAPreloadLoadsAtOnceAndThePreloadKeepsThatEntry) {
  cache_->PreloadDialogPrefab("A");
  ASSERT_NE(Show("A"), nullptr);
  CacheManager::Prefab stored = cache_->GetDialogPrefab("A");
  ASSERT_NE(stored, nullptr);
  Frames(4);
  EXPECT_EQ(RunningTaskCount(), 0);
  EXPECT_EQ(cache_->GetDialogPrefab("A"), stored);
}

// A failed preload still stores an entry, with a null template. HasEntry being true therefore does
// not mean that GetDialogPrefab gives something usable.
TEST_F(DialogTemplateCacheTest, AMissingTemplateLeavesAnEmptyEntryAndOpensNothing) {
  cache_->PreloadDialogPrefab("Missing");
  Frames(4);
  EXPECT_TRUE(cache_->HasEntry("Missing"));
  EXPECT_EQ(cache_->GetDialogPrefab("Missing"), nullptr);
  EXPECT_EQ(Show("Missing"), nullptr);
  EXPECT_EQ(cache_->GetDialogPrefab("Missing"), nullptr);
}

TEST_F(DialogTemplateCacheTest, EachOpeningIsAFreshObjectFromTheCachedTemplate) {
  DialogBase* first = Show("A");
  CacheManager::Prefab cached = cache_->GetDialogPrefab("A");
  DialogBase* second = Show("A");
  EXPECT_NE(first, second);
  EXPECT_NE(first->gameObject(), second->gameObject());
  EXPECT_EQ(cache_->GetDialogPrefab("A"), cached);
}

TEST_F(DialogTemplateCacheTest, DialogsOpenWithoutACache) {
  // Destroyed immediately, so Instance is null without running a frame. The manager must then load
  // the template without the cache.
  SceneObject::DestroyImmediate(cache_->gameObject());
  ASSERT_EQ(CacheManager::Instance(), nullptr);
  EXPECT_NE(Show("A"), nullptr);
}

}  // namespace
}  // namespace qv::test

/*
 * Checks resource lookup, loading and bundles against a small asset tree that SetUp writes to a
 * temporary folder. SetUp points the static Resources root there, empties the message queue and
 * routes log lines into g_log; TearDown takes this back, because that state outlives a single
 * test. Synchronous calls are checked by their return value. Asynchronous ones need a RunFrame
 * first, which runs the queued actions that finish them.
 */
#include "engine/storage/resources.h"

#include <gtest/gtest.h>

#include "engine/scene/message_queue.h"
#include "engine/util/log.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

// Global because the sink is installed as a plain function, which can't carry a pointer to the
// test object.
std::vector<std::string> g_log;
void Capture(LogLevel, const std::string& line) { g_log.push_back(line); }

struct FakeClip {
  std::string path;
};

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root is static state, so it is kept here and put back in TearDown for whatever test runs
    // next.
    old_root_ = Resources::AssetsRoot();
    tmp_.WriteFile("Levels/rdcfg.json", R"({"a":1})");
    // The byte order mark sits in a literal of its own: a hex escape takes every hex digit that
    // follows, so "\xBF" joined to "apple" would swallow the "a".
    tmp_.WriteFile("Word/L_5.txt",
                   "\xEF\xBB\xBF"
                   "apple\nbread");
    tmp_.WriteFile("Both/x.txt", "from txt");
    tmp_.WriteFile("Both/x.json", "from json");
    // The length is passed explicitly because the first byte is zero; built from the bare literal,
    // the string would end before it began.
    tmp_.WriteFile("Tables/t.bytes", std::string("\x00\x01\x02", 3));
    tmp_.WriteFile("Tables/t.json", "{}");
    tmp_.WriteFile("Sprites/icon.png", "PNG");
    tmp_.WriteFile("Sounds/Effect/Button.clip", "CLIP");
    tmp_.WriteFile("Dialogs/Quit.v2.json", "dotted");
    tmp_.WriteFile("AssetBundles/dicts/dicts.txt", "{}");
    tmp_.WriteFile("AssetBundles/dicts/pics/p.png", "P");
    Resources::SetAssetsRoot(tmp_.path());
    MessageQueue::Clear();
    g_log.clear();
    Log::SetSink(&Capture);
  }
  void TearDown() override {
    Log::SetSink(nullptr);
    Resources::SetAssetsRoot(old_root_);
    MessageQueue::Clear();
  }
  // Takes the queued actions out as one batch and runs them in order, standing in for the engine's
  // frame.
  static void RunFrame() {
    for (auto& action : MessageQueue::DrainActions()) action();
  }
  test::TempFolder tmp_;
  std::string old_root_;
};

TEST_F(ResourcesTest, ResolvesPathsByTryingExtensions) {
  struct Case {
    const char* path;
    std::vector<std::string_view> extensions;
    const char* expected;  // relative to the root; nullptr: nothing
  } cases[] = {
      {"Levels/rdcfg", {}, "Levels/rdcfg.json"},
      {"Levels/rdcfg.json", {}, "Levels/rdcfg.json"},
      {"Word/L_5", {}, "Word/L_5.txt"},
      {"Both/x", {}, "Both/x.json"},                // the known order decides
      {"Both/x", {".txt", ".json"}, "Both/x.txt"},  // a caller's order decides
      {"Sprites/icon", {".png", ".jpg"}, "Sprites/icon.png"},
      {"Sprites/icon", {".jpg"}, nullptr},
      {"Dialogs/Quit.v2", {}, "Dialogs/Quit.v2.json"},
      {"Levels/none", {}, nullptr},
      {"Levels", {}, nullptr},  // a folder is not a resource
      {"../outside", {}, nullptr},
      {"Levels/../Levels/rdcfg", {}, nullptr},
      {"/etc/passwd", {}, nullptr},
      {"", {}, nullptr},
  };
  // Levels/../Levels/rdcfg would land on an existing file inside the root, so its empty result
  // shows that the ".." itself is refused, not just a path that ends up outside.
  for (const Case& c : cases) {
    auto got = Resources::ResolvePath(c.path, c.extensions);
    if (c.expected) {
      EXPECT_EQ(got, tmp_.Join(c.expected)) << c.path;
    } else {
      EXPECT_EQ(got, std::nullopt) << c.path;
    }
  }
}

TEST_F(ResourcesTest, TextAndBytes) {
  EXPECT_EQ(Resources::Text("Word/L_5"), "apple\nbread");  // BOM dropped
  EXPECT_EQ(Resources::Text("Levels/rdcfg"), R"({"a":1})");
  EXPECT_EQ(Resources::Text("Sprites/icon"), std::nullopt);  // not a text file
  auto bytes = Resources::Bytes("Tables/t");
  // An assert, not an expect, since the next line dereferences the optional.
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, (std::vector<uint8_t>{0, 1, 2}));  // .bytes before .json
  EXPECT_EQ(Resources::Bytes("Sprites/icon"), (std::vector<uint8_t>{'P', 'N', 'G'}));
}

TEST_F(ResourcesTest, MissingIsNothingLoggedOnce) {
  // Six misses through two entry points must add up to one log line, so a lookup repeated each
  // frame can't flood the log.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Resources::Text("Missing/one"), std::nullopt);
    EXPECT_EQ(Resources::Bytes("Missing/one"), std::nullopt);
  }
  EXPECT_EQ(std::count_if(
                g_log.begin(), g_log.end(),
                [](const std::string& l) { return l.find("Missing/one") != std::string::npos; }),
            1);
}

TEST_F(ResourcesTest, AsyncLoadsFinishOnTheNextFrame) {
  AsyncOp text = Resources::TextAsync("Word/L_5");
  AsyncOp missing = Resources::BytesAsync("Missing/two");
  EXPECT_FALSE(text.isDone());
  EXPECT_FALSE(missing.isDone());
  RunFrame();
  ASSERT_TRUE(text.isDone());
  ASSERT_NE(text.result_as<std::string>(), nullptr);
  EXPECT_EQ(*text.result_as<std::string>(), "apple\nbread");
  // A miss still finishes the operation. Callers tell it from a hit by the empty result, not by
  // isDone.
  ASSERT_TRUE(missing.isDone());
  EXPECT_FALSE(missing.result().has_value());
}

TEST_F(ResourcesTest, TypedLoadersPlugInByExtension) {
  int calls = 0;
  Resources::RegisterLoader<FakeClip>({".clip", ".wav"}, [&calls](const std::string& full) {
    ++calls;
    return full.ends_with("broken.clip") ? nullptr : std::make_shared<FakeClip>(FakeClip{full});
  });
  // This file exists and reaches the loader, which returns null for it; Sounds/none below has no
  // file, so the loader isn't called. Both give null, but just the first raises calls, to 2.
  tmp_.WriteFile("Sounds/broken.clip", "");
  auto clip = Resources::Load<FakeClip>("Sounds/Effect/Button");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->path, tmp_.Join("Sounds/Effect/Button.clip"));
  EXPECT_EQ(Resources::Load<FakeClip>("Sounds/Effect/Button"), clip);  // loaded once
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Resources::Load<FakeClip>("Sounds/none"), nullptr);
  EXPECT_EQ(Resources::Load<FakeClip>("Sounds/broken"), nullptr);
  // The new extension joins the general search too.
  EXPECT_EQ(Resources::ResolvePath("Sounds/Effect/Button"), tmp_.Join("Sounds/Effect/Button.clip"));

  AsyncOp op = Resources::LoadAsync<FakeClip>("Sounds/Effect/Button");
  RunFrame();
  // The operation holds a shared_ptr to the clip, so that is the type to ask for, not FakeClip. It
  // is the cached clip, and calls stays at 2.
  ASSERT_NE(op.result_as<std::shared_ptr<FakeClip>>(), nullptr);
  EXPECT_EQ(*op.result_as<std::shared_ptr<FakeClip>>(), clip);

  Resources::Unload<FakeClip>();
  // The test still holds the old clip, so its address can't be reused and a different pointer
  // proves a fresh load. That load is the third call, after Button and broken.
  EXPECT_NE(Resources::Load<FakeClip>("Sounds/Effect/Button"), clip);
  EXPECT_EQ(calls, 3);
}

TEST_F(ResourcesTest, BundlesAreFoldersUnderAssetBundles) {
  auto bundle = Resources::LoadBundle("dicts");
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->name(), "dicts");
  EXPECT_EQ(bundle->LoadText("dicts"), "{}");
  EXPECT_TRUE(bundle->Contains("pics/p"));
  EXPECT_EQ(bundle->LoadBytes("pics/p"), (std::vector<uint8_t>{'P'}));
  EXPECT_EQ(bundle->LoadText("none"), std::nullopt);
  // Two folders up from AssetBundles/dicts is the assets root, where Levels/rdcfg.json does exist.
  // The empty result therefore comes from refusing to leave the bundle. The same goes for
  // "../Levels" below, which names a real folder.
  EXPECT_EQ(bundle->LoadText("../../Levels/rdcfg"), std::nullopt);
  EXPECT_EQ(Resources::LoadBundle("nope"), nullptr);
  EXPECT_EQ(Resources::LoadBundle("../Levels"), nullptr);
  EXPECT_EQ(Resources::LoadBundle(""), nullptr);

  AsyncOp op = Resources::LoadBundleAsync("dicts");
  EXPECT_FALSE(op.isDone());
  RunFrame();
  ASSERT_NE(op.result_as<std::shared_ptr<const AssetBundle>>(), nullptr);
}

}  // namespace
}  // namespace qv

/*
 * Runs the storage layers against real files in a temporary folder: text and byte files, records
 * kept as JSON, and asset bundles. The shared fixture makes that folder the data folder and sends
 * log lines to a global list, so tests can check what was reported as well as what was returned.
 * Record tests save and load back for comparison, or plant a hand-written file and check how it is
 * read. Bundle tests also drain the message queue by hand, because a load finishes only when its
 * queued action runs.
 */
#include "core/storage/cache_util.h"

#include <gtest/gtest.h>

#include <map>

#include "core/storage/asset_bundle_store.h"
#include "core/storage/file_store.h"
#include "engine/scene/message_queue.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/resources.h"
#include "engine/util/log.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

// Outlives the single test, so SetUp empties it, and some tests empty it again between steps to
// keep an old line from satisfying a later check.
std::vector<std::string> g_log;
void Capture(LogLevel, const std::string& line) { g_log.push_back(line); }

// The suites below are aliases of this class, which gives them the same setup while gtest still
// reports them under their own names. The data folder and the log sink belong to the process, so
// TearDown must reset both before the next test.
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataFolder::Set(tmp_.path());
    g_log.clear();
    Log::SetSink(&Capture);
  }
  void TearDown() override {
    Log::SetSink(nullptr);
    DataFolder::Set("");
  }
  bool Logged(const std::string& line) const {
    return std::find(g_log.begin(), g_log.end(), line) != g_log.end();
  }
  test::TempFolder tmp_;
};

// --- FileStore ---

using FileStoreTest = StorageTest;

TEST_F(FileStoreTest, SaveStringCreatesFoldersAndWritesBom) {
  std::string path = tmp_.Join("deep/er/history.txt");
  ASSERT_TRUE(FileStore::SaveString(path, "h\xC3\xA9llo"));
  EXPECT_EQ(tmp_.ReadFile("deep/er/history.txt"), "\xEF\xBB\xBFh\xC3\xA9llo");
  std::string text;
  ASSERT_TRUE(FileStore::LoadString(path, text));
  EXPECT_EQ(text, "h\xC3\xA9llo");
}

TEST_F(FileStoreTest, LoadStringAcceptsTextWithOrWithoutBom) {
  struct Case {
    const char* bytes;
    const char* text;
  } cases[] = {{"plain", "plain"},
               {"\xEF\xBB\xBFwith", "with"},
               {"", ""},
               {"\xEF\xBB\xBF", ""},
               {"\xEF\xBBx", "\xEF\xBBx"}};
  // The mark goes only when all three of its bytes are present: EF BB followed by x comes back
  // untouched. Starting from "stale" shows that an empty file, or one holding just the mark,
  // replaces the old text and still counts as a success.
  for (const Case& c : cases) {
    tmp_.WriteFile("t.txt", c.bytes);
    std::string text = "stale";
    ASSERT_TRUE(FileStore::LoadString(tmp_.Join("t.txt"), text));
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(FileStoreTest, ShorterTextOverLongerReadsBackExactly) {
  std::string path = tmp_.Join("f.txt");
  ASSERT_TRUE(FileStore::SaveString(path, std::string(100, 'x')));
  ASSERT_TRUE(FileStore::SaveString(path, "abc"));
  std::string text;
  ASSERT_TRUE(FileStore::LoadString(path, text));
  EXPECT_EQ(text, "abc");
}

TEST_F(FileStoreTest, MissingFileIsFalseWithoutLogUnreadableIsLogged) {
  std::string text = "stale";
  EXPECT_FALSE(FileStore::LoadString(tmp_.Join("none.txt"), text));
  EXPECT_TRUE(text.empty());
  std::vector<uint8_t> bytes{1};
  EXPECT_FALSE(FileStore::LoadBin(tmp_.Join("none.bin"), bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(g_log.empty());

  tmp_.WriteFile("folder/x", "");  // a folder cannot be read as a file
  std::string folder = tmp_.Join("folder");
  EXPECT_FALSE(FileStore::LoadString(folder, text));
  EXPECT_TRUE(Logged("Load file '" + folder + "' failed!"));
  // Both loaders word the failure alike, so the line from LoadString has to go or it would satisfy
  // the check for LoadBin.
  g_log.clear();
  EXPECT_FALSE(FileStore::LoadBin(folder, bytes));
  EXPECT_TRUE(Logged("Load file '" + folder + "' failed!"));
}

TEST_F(FileStoreTest, SaveFailureIsLoggedAndReported) {
  // A regular file stands where the path needs a folder, so the save fails for root too, which a
  // setup based on permissions would not ensure.
  tmp_.WriteFile("file", "keep");
  std::string path = tmp_.Join("file/below.txt");
  EXPECT_FALSE(FileStore::SaveString(path, "x"));
  EXPECT_TRUE(Logged("Save file '" + path + "' failed!"));
  g_log.clear();
  std::vector<uint8_t> bytes{1, 2};
  EXPECT_FALSE(FileStore::SaveBin(path, bytes));
  EXPECT_TRUE(Logged("Save file '" + path + "' failed!"));
  EXPECT_EQ(tmp_.ReadFile("file"), "keep");
}

TEST_F(FileStoreTest, BytesRoundTripUnchanged) {
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  std::string path = tmp_.Join("pics/a.bin");
  ASSERT_TRUE(FileStore::SaveBin(path, all));
  std::vector<uint8_t> back;
  ASSERT_TRUE(FileStore::LoadBin(path, back));
  EXPECT_EQ(back, all);  // no byte-order mark on byte files
  ASSERT_TRUE(FileStore::SaveBin(path, std::vector<uint8_t>{}));
  ASSERT_TRUE(FileStore::LoadBin(path, back));
  EXPECT_TRUE(back.empty());
}

// --- CacheUtil ---

enum class Mode { kNormal = 0, kHard = 2 };

// Fields is the single list of what gets stored: the strings become the JSON keys and the call
// order becomes the order in the text. A member added here without a line in Fields would come
// back with its default value after a load.
struct Item {
  int Level = 0;
  float Difficulty = 0;
  bool IsRecordValid = true;
  template <class V>
  void Fields(V& v) {
    v("Level", Level);
    v("Difficulty", Difficulty);
    v("IsRecordValid", IsRecordValid);
  }
  bool operator==(const Item&) const = default;
};

struct Request {
  float CurDifficulty = 0;
  std::vector<std::string> Words;
  template <class V>
  void Fields(V& v) {
    v("CurDifficulty", CurDifficulty);
    v("Words", Words);
  }
  bool operator==(const Request&) const = default;
};

struct Record {
  int Count = 0;
  std::vector<Item> Items;
  std::optional<std::vector<Request>> requestRecords;
  int64_t savedAt = 0;
  double ratio = 0;
  Mode mode = Mode::kNormal;
  std::map<std::string, int> counters;
  std::string note;
  template <class V>
  void Fields(V& v) {
    v("Count", Count);
    v("Items", Items);
    v("requestRecords", requestRecords);
    v("savedAt", savedAt);
    v("ratio", ratio);
    v("mode", mode);
    v("counters", counters);
    v("note", note);
  }
  bool operator==(const Record&) const = default;
};

Record Sample() {
  Record r;
  r.Count = 2;
  r.Items = {{12, 0.35f, true}, {13, 1.0f / 3, false}};
  r.requestRecords = std::vector<Request>{{0.7f, {"tea", "eat"}}};
  r.savedAt = 1700000000123;
  // The sum is 0.30000000000000004 as a double; writing it as 0.3 would load a different value,
  // and the defaulted == compares exactly.
  r.ratio = 0.1 + 0.2;
  r.mode = Mode::kHard;
  r.counters = {{"b", 2}, {"a", -1}};
  r.note = "line\n\"quoted\" \xC3\xA9";
  return r;
}

using CacheUtilTest = StorageTest;

TEST_F(CacheUtilTest, SavedRecordLoadsBackEqual) {
  Record r = Sample();
  ASSERT_TRUE(CacheUtil::Save(r, "utolrssss.dat"));
  CacheLoad<Record> loaded = CacheUtil::Load<Record>("utolrssss.dat");
  ASSERT_FALSE(loaded.failed()) << loaded.error;
  ASSERT_TRUE(loaded.value);
  EXPECT_EQ(*loaded.value, r);
  EXPECT_EQ(CacheUtil::GetPath("utolrssss.dat"), tmp_.Join("utolrssss.dat"));

  // An absent optional list stays absent.
  r.requestRecords.reset();
  ASSERT_TRUE(CacheUtil::Save(r, "sub/dir/r.dat"));
  EXPECT_EQ(CacheUtil::Load<Record>("sub/dir/r.dat").value, r);
}

TEST_F(CacheUtilTest, NeverSavedIsNothingWithoutError) {
  // No value and no error together mean that nothing was saved yet, which callers must be able to
  // tell from damage.
  CacheLoad<Record> loaded = CacheUtil::Load<Record>("never.dat");
  EXPECT_FALSE(loaded.value);
  EXPECT_FALSE(loaded.failed());
  EXPECT_TRUE(g_log.empty());
  // The full-path reader treats a missing file as an error.
  EXPECT_TRUE(CacheUtil::LoadFromBinary<Record>(tmp_.Join("never.dat")).failed());
}

TEST_F(CacheUtilTest, MissingFieldsKeepTheirDefaults) {
  // One file covers both directions of a format change: Items[0] lacks Difficulty and
  // IsRecordValid, which keep 0 and true, and the extra key "unknown" is skipped rather than
  // treated as damage.
  tmp_.WriteFile("old.dat", R"({"Count":1,"Items":[{"Level":4}],"unknown":true})");
  CacheLoad<Record> loaded = CacheUtil::Load<Record>("old.dat");
  ASSERT_TRUE(loaded.value) << loaded.error;
  EXPECT_EQ(loaded.value->Count, 1);
  ASSERT_EQ(loaded.value->Items.size(), 1u);
  EXPECT_EQ(loaded.value->Items[0].Level, 4);
  EXPECT_TRUE(loaded.value->Items[0].IsRecordValid);
  EXPECT_FALSE(loaded.value->requestRecords);
}

TEST_F(CacheUtilTest, DamagedFileIsAnErrorAndKeptAside) {
  struct Case {
    const char* what;
    const char* content;
  } cases[] = {
      {"garbage", "\x01\x02garbage\xFF"},
      {"truncated", R"({"Count":2,"Items":[{"Level":1)"},
      {"empty", ""},
      {"not an object", "[1,2]"},
      {"list where a number belongs", R"({"Count":[1]})"},
      {"number where a list belongs", R"({"Items":5})"},
      {"text where a number belongs", R"({"Items":[{"Level":"high"}]})"},
      {"object where a text belongs", R"({"note":{"a":1}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each row keeps slot 1 free; in a shared folder the second row's copy would
    // find the name damaged-1 taken. The data folder must follow, as Load resolves "r.dat" against
    // it.
    test::TempFolder folder;
    DataFolder::Set(folder.path());
    folder.WriteFile("r.dat", c.content);
    g_log.clear();
    CacheLoad<Record> loaded = CacheUtil::Load<Record>("r.dat");
    EXPECT_TRUE(loaded.failed());
    EXPECT_FALSE(loaded.value);
    EXPECT_FALSE(g_log.empty());
    EXPECT_EQ(folder.ReadFile("r.dat.damaged-1"), c.content);
    // The caller starts over and saves; the damaged copy survives.
    ASSERT_TRUE(CacheUtil::Save(Sample(), "r.dat"));
    EXPECT_EQ(CacheUtil::Load<Record>("r.dat").value, Sample());
    EXPECT_EQ(folder.ReadFile("r.dat.damaged-1"), c.content);
  }
}

TEST_F(CacheUtilTest, NumericTextIsAcceptedForNumbers) {
  // The text "3" converts to 3, 7.9 is cut to 7 rather than rounded to 8, and 0 reads as false.
  // Text that is no number, such as "high" in the table above, still counts as damage.
  tmp_.WriteFile("r.dat", R"({"Count":"3","Items":[{"Level":7.9,"IsRecordValid":0}]})");
  CacheLoad<Record> loaded = CacheUtil::Load<Record>("r.dat");
  ASSERT_TRUE(loaded.value) << loaded.error;
  EXPECT_EQ(loaded.value->Count, 3);
  EXPECT_EQ(loaded.value->Items[0].Level, 7);
  EXPECT_FALSE(loaded.value->Items[0].IsRecordValid);
}

TEST_F(CacheUtilTest, RecordsConvertToJsonTextForPreferenceCopies) {
  Item item{5, 0.25f, false};
  EXPECT_EQ(JsonRecord::ToText(item), R"({"Level":5,"Difficulty":0.25,"IsRecordValid":false})");
  std::string error;
  EXPECT_EQ(JsonRecord::FromText<Item>(JsonRecord::ToText(item), &error), item);
  EXPECT_EQ(JsonRecord::FromText<Item>("{oops", &error), std::nullopt);
  EXPECT_FALSE(error.empty());
}

// --- AssetBundleStore ---

using AssetBundleStoreTest = StorageTest;

// Stands in for one turn of the main loop by running the queued actions, which is what lets a
// pending load finish.
void RunFrame() {
  for (auto& action : MessageQueue::DrainActions()) action();
}

TEST_F(AssetBundleStoreTest, BundleIsThereOnlyAfterTheLoadFinished) {
  tmp_.WriteFile("assets/AssetBundles/dicts/dicts.txt", R"({"tea":"a drink"})");
  // The assets root and the message queue are shared by the process: the root is put back at the
  // end, and clearing the queue keeps leftover actions out of RunFrame.
  std::string old_root = Resources::AssetsRoot();
  Resources::SetAssetsRoot(tmp_.Join("assets"));
  MessageQueue::Clear();

  AsyncOp op = AssetBundleStore::LoadAssetsBundle("dicts");
  EXPECT_FALSE(op.isDone());
  EXPECT_EQ(AssetBundleStore::GetAssetBundle("dicts"), nullptr);
  RunFrame();
  ASSERT_TRUE(op.isDone());
  auto bundle = AssetBundleStore::GetAssetBundle("dicts");
  ASSERT_NE(bundle, nullptr);
  auto text = bundle->LoadText("dicts");
  ASSERT_TRUE(text);
  EXPECT_EQ(JsonNode::Parse(*text)["tea"].Value(), "a drink");

  // A missing bundle completes with nothing, and nothing is stored under its name.
  AsyncOp missing = AssetBundleStore::LoadAssetsBundle("nope");
  RunFrame();
  EXPECT_TRUE(missing.isDone());
  EXPECT_EQ(AssetBundleStore::GetAssetBundle("nope"), nullptr);

  Resources::SetAssetsRoot(old_root);
}

}  // namespace
}  // namespace qv

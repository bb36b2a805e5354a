/*
 * Checks that preferences keep their kind and exact value through a save and a load, and that a
 * damaged file is moved aside and not lost. The fixture points the process-wide data folder at a
 * temporary one and collects log lines in g_log, so a test can plant a file, let PlayerPrefs read
 * it and then look at the values, the log and the folder. PlayerPrefs is static, so a Save
 * followed by a Load stands in for a new launch. The second fixture adds helpers for planting raw
 * text and finding the files set aside.
 */
#include "engine/storage/player_prefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/data/json_node.h"
#include "engine/storage/data_folder.h"
#include "engine/util/log.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

// The log sink is a plain function with no state of its own, so the lines go to a global that
// SetUp clears before each test.
std::vector<std::string> g_log;
void Capture(LogLevel, const std::string& line) { g_log.push_back(line); }

// tmp_ is built before SetUp and destroyed after TearDown, so the folder exists for as long as
// DataFolder points at it.
class PlayerPrefsTest : public ::testing::Test {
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
  // Saves, then reads the file back as a fresh launch would.
  void Relaunch() {
    // A failed save returns from this helper at once, so the load is skipped and the values in
    // memory stay as they were.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Load();
  }
  test::TempFolder tmp_;
};

TEST_F(PlayerPrefsTest, EachKeyHasOneKind) {
  PlayerPrefs::SetInt("i", 7);
  PlayerPrefs::SetFloat("f", 2.0f);
  PlayerPrefs::SetString("s", "12");
  // The first pass reads what was just set; the Relaunch at its end makes the second pass read the
  // same keys from the file. The rules on kinds must not depend on which of the two it is.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass ? "after reload" : "in memory");
    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), 7);
    // The fallback differs from 7, so a silent conversion of the int to a float would be noticed.
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetFloat("f", -1.0f), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);  // a float 2.0 is not read back as an int
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);  // nor numeric text
    EXPECT_EQ(PlayerPrefs::GetString("s", ""), "12");
    EXPECT_EQ(PlayerPrefs::KindOf("f"), PlayerPrefs::Kind::kFloat);
    EXPECT_EQ(PlayerPrefs::KindOf("none"), PlayerPrefs::Kind::kNone);
    Relaunch();
  }
  // Setting with another kind replaces the key.
  PlayerPrefs::SetString("i", "now text");
  // A key lives under one kind at a time: the int must be gone, not merely hidden behind the new
  // string.
  EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("i", ""), "now text");
}

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndLoadExactly) {
  // These are the awkward ends of the float range: negative zero, the smallest subnormal, the
  // largest finite value, and the infinities, which JSON numbers cannot express.
  const float kFloats[] = {0.1f,
                           -0.0f,
                           1e-45f,
                           3.4028235e38f,
                           123456.789f,
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
  const int kInts[] = {0, -1, INT_MAX, INT_MIN};
  const char* kTexts[] = {"",
                          "plain",
                          "quote\" back\\slash",
                          "line\nbreak\ttab",
                          "caf\xC3\xA9 \xF0\x9F\x98\x80",
                          "{\"json\":[1,2]}",
                          "3,15,7"};
  for (size_t i = 0; i < std::size(kFloats); ++i) {
    PlayerPrefs::SetFloat("f" + std::to_string(i), kFloats[i]);
  }
  for (size_t i = 0; i < std::size(kInts); ++i)
    PlayerPrefs::SetInt("i" + std::to_string(i), kInts[i]);
  for (size_t i = 0; i < std::size(kTexts); ++i) {
    PlayerPrefs::SetString("s" + std::to_string(i), kTexts[i]);
  }
  // NaN is kept out of the table because only its being NaN is required after the load, not one
  // particular bit pattern.
  PlayerPrefs::SetFloat("nan", std::nanf(""));
  PlayerPrefs::SetInt("", 5);
  PlayerPrefs::SetInt("key \"with\" quotes", 6);
  Relaunch();
  for (size_t i = 0; i < std::size(kFloats); ++i) {
    float got = PlayerPrefs::GetFloat("f" + std::to_string(i), 99.0f);
    // Compares bytes because -0.0f == 0.0f is true, so an ordinary comparison would not notice a
    // lost sign.
    EXPECT_EQ(std::memcmp(&got, &kFloats[i], sizeof got), 0) << kFloats[i] << " -> " << got;
  }
  for (size_t i = 0; i < std::size(kInts); ++i) {
    EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(i), 99), kInts[i]);
  }
  for (size_t i = 0; i < std::size(kTexts); ++i) {
    EXPECT_EQ(PlayerPrefs::GetString("s" + std::to_string(i), "?"), kTexts[i]);
  }
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 0.0f)));
  EXPECT_EQ(PlayerPrefs::GetInt("", 0), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("key \"with\" quotes", 0), 6);
  // Loading a file that Save wrote must find nothing to complain about, even with these values.
  EXPECT_TRUE(g_log.empty());
}

TEST_F(PlayerPrefsTest, DeleteAndUnsavedChanges) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  Relaunch();
  PlayerPrefs::DeleteKey("a");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));
  // Load replaces the values in memory with those of the file, so the unsaved delete is undone and
  // the key comes back.
  PlayerPrefs::Load();  // the delete was never saved
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  PlayerPrefs::DeleteAll();
  // An emptied set must be written out as well, or the old keys would return from the file.
  Relaunch();
  EXPECT_TRUE(PlayerPrefs::Keys().empty());
}

TEST_F(PlayerPrefsTest, FollowsTheDataFolder) {
  PlayerPrefs::SetInt("here", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  test::TempFolder other;
  DataFolder::Set(other.path());
  // No Load is called after the folder changes; the next access has to notice the switch by
  // itself.
  EXPECT_FALSE(PlayerPrefs::HasKey("here"));
  DataFolder::Set(tmp_.path());
  EXPECT_EQ(PlayerPrefs::GetInt("here", 0), 1);
}

TEST_F(PlayerPrefsTest, SaveFailureKeepsThePreviousFile) {
  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  std::string before = tmp_.ReadFile(PlayerPrefs::kFileName);
  // A data folder that cannot be created (a file is in the way) makes the save fail.
  test::TempFolder other;
  other.WriteFile("file", "");
  // The path runs through a regular file, so the folder cannot be created and Save has nowhere to
  // write.
  DataFolder::Set(other.Join("file/data"));
  PlayerPrefs::SetInt("b", 2);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_FALSE(g_log.empty());
  DataFolder::Set(tmp_.path());
  // The whole file is compared, so neither the failed save nor the value set meanwhile may have
  // touched it.
  EXPECT_EQ(tmp_.ReadFile(PlayerPrefs::kFileName), before);
}

// One file content and the keys that should still be readable from it. The list is empty when the
// text as a whole is no JSON object, as nothing in it can then be relied on.
struct DamagedCase {
  const char* what;
  const char* content;
  std::vector<std::string> readable_keys;  // kept from a partly readable file
};

TEST_F(PlayerPrefsTest, DamagedFileIsKeptAsideNeverOverwritten) {
  // The first four rows lose everything. In the others one section or value is wrong and the rest
  // is kept: 3000000000 is above INT_MAX, 2147483647, so big is dropped while a stays.
  const DamagedCase cases[] = {
      {"garbage", "\x01\x02 not json at all", {}},
      {"truncated", R"({"int":{"a":1},"string":{"s":"ab)", {}},
      {"empty file", "", {}},
      {"not an object", "[1,2,3]", {}},
      {"bad section", R"({"int":{"a":1},"string":[1]})", {"a"}},
      {"unknown section", R"({"int":{"a":1},"bool":{"b":true}})", {"a"}},
      {"int out of range", R"({"int":{"a":1,"big":3000000000}})", {"a"}},
      {"int with fraction", R"({"int":{"a":1,"x":1.5}})", {"a"}},
      {"string holding a number", R"({"string":{"a":"ok","n":5}})", {"a"}},
      {"float holding text", R"({"float":{"a":0.5,"t":"x"}})", {"a"}},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    folder.WriteFile(PlayerPrefs::kFileName, c.content);
    DataFolder::Set(folder.path());
    g_log.clear();
    // The folder has just changed, so this call is the one that reads the planted file and sets it
    // aside.
    std::vector<std::string> keys = PlayerPrefs::Keys();
    EXPECT_EQ(keys, c.readable_keys);
    EXPECT_FALSE(g_log.empty()) << "a damaged file must be logged";
    std::string aside = std::string(PlayerPrefs::kFileName) + ".damaged-1";
    // The copy holds the file exactly as planted, including the keys that could be read from it.
    EXPECT_EQ(folder.ReadFile(aside), c.content);
    // Playing on and saving writes a new file; the damaged one stays.
    PlayerPrefs::SetInt("new", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(folder.ReadFile(aside), c.content);
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("new", 0), 1);
    // Two files are the new one and the copy. A third would mean that the reload had judged the
    // freshly saved file damaged too.
    EXPECT_EQ(folder.List().size(), 2u);
  }
}

TEST_F(PlayerPrefsTest, UnreadableFileStartsEmpty) {
  tmp_.WriteFile(std::string(PlayerPrefs::kFileName) + "/inside", "x");  // a folder, not a file
  PlayerPrefs::Load();
  EXPECT_TRUE(PlayerPrefs::Keys().empty());
  EXPECT_FALSE(g_log.empty());
  PlayerPrefs::SetInt("a", 1);
  EXPECT_TRUE(PlayerPrefs::Save());
  // The folder standing in the file's place is moved aside with its content intact, which frees
  // the name for the save.
  EXPECT_EQ(tmp_.ReadFile(std::string(PlayerPrefs::kFileName) + ".damaged-1/inside"), "x");
}

TEST_F(PlayerPrefsTest, FileIsReadableJsonWithOneSectionPerKind) {
  PlayerPrefs::SetInt("coins", 250);
  PlayerPrefs::SetFloat("volume", 0.8f);
  PlayerPrefs::SetString("UserAuth", "{}");
  ASSERT_TRUE(PlayerPrefs::Save());
  JsonNode file = JsonNode::Parse(tmp_.ReadFile(PlayerPrefs::kFileName));
  EXPECT_EQ(file["int"]["coins"].AsInt(), 250);
  // The float is written with as few digits as it needs. Widened to double, 0.8f would print as
  // 0.800000011920929.
  EXPECT_EQ(file["float"]["volume"].Value(), "0.8");
  // Text that happens to be JSON is stored as a string and not as a nested object, so it comes
  // back character for character.
  EXPECT_EQ(file["string"]["UserAuth"].Value(), "{}");
  EXPECT_EQ(PlayerPrefs::ToJsonText(), file.ToString());
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// Inherits the folder and log set-up, and adds files written behind the back of PlayerPrefs, which
// Save itself would not produce.
class PlayerPrefsDamageTest : public PlayerPrefsTest {
 protected:
  void Write(const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // text is on disk before a following Load.
    std::ofstream(DataFolder::Join(PlayerPrefs::kFileName), std::ios::binary) << text;
  }
  std::vector<std::string> AsideFiles() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(tmp_.path())) {
      const std::string name = e.path().filename().string();
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test.
      if (name.rfind("prefs.json.damaged-", 0) == 0) out.push_back(name);
    }
    return out;
  }
  bool Logged(const std::string& part) const {
    for (const auto& line : g_log) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

// One value no type can hold costs that value, not the file.
TEST_F(PlayerPrefsDamageTest, AnUnreadableNumberLosesOnlyItsKey) {
  // 1e999 is valid JSON but lies far beyond the largest double, about 1.8e308. The same digits
  // inside the quoted name are plain text and must not be taken for a bad number.
  Write(R"({"int":{"level":12,"huge":1e999,"neg":-1e999},"float":{"f":1e999,"g":0.5},)"
        R"("string":{"name":"1e999 \"x\" 2e999"}})");
  PlayerPrefs::Load();
  EXPECT_EQ(PlayerPrefs::GetInt("level", -1), 12);
  EXPECT_FALSE(PlayerPrefs::HasKey("huge"));
  EXPECT_FALSE(PlayerPrefs::HasKey("neg"));
  EXPECT_FALSE(PlayerPrefs::HasKey("f"));
  EXPECT_EQ(PlayerPrefs::GetFloat("g", 0), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("name", ""), "1e999 \"x\" 2e999") << "texts are left alone";
  // The log has to name the key, so that a lost value can be traced to its place in the file.
  EXPECT_TRUE(Logged("'huge'"));
  EXPECT_EQ(AsideFiles().size(), 1u) << "the file as it was is kept";
}

TEST_F(PlayerPrefsDamageTest, RangedKeysAreClampedOnLoad) {
  // The range is declared once, before the loads, and has to apply to each of them.
  PlayerPrefs::SetIntRange("test_level", 0, 100);
  struct Case {
    int stored;
    int read;
  };
  for (const Case& c : {Case{-5, 0}, Case{INT_MAX, 100}, Case{40, 40}}) {
    SCOPED_TRACE(c.stored);
    // Removes the copy left by the previous row, so the count below speaks for this row alone.
    for (const auto& f : AsideFiles()) std::filesystem::remove(tmp_.Join(f));
    g_log.clear();
    Write(R"({"int":{"test_level":)" + std::to_string(c.stored) + "}}");
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("test_level", -1), c.read);
    // A clamp counts as damage: -5 becomes 0 and INT_MAX becomes 100, each with a log line giving
    // the stored value and one copy set aside. 40 is in range and causes neither.
    const bool clamped = c.stored != c.read;
    EXPECT_EQ(Logged("'test_level' = " + std::to_string(c.stored)), clamped);
    EXPECT_EQ(AsideFiles().size(), clamped ? 1u : 0u);
  }
  // A range declared after the load applies at once.
  Write(R"({"int":{"late_key":-9}})");
  PlayerPrefs::Load();
  // The stored -9 is already in memory, so declaring the range has to correct the loaded value to
  // 1 without another load.
  PlayerPrefs::SetIntRange("late_key", 1, 5);
  EXPECT_EQ(PlayerPrefs::GetInt("late_key", 0), 1);
}

TEST_F(PlayerPrefsDamageTest, AnOversizedFileIsSetAsideUnread) {
  std::string big = R"({"int":{"a":1},"string":{"pad":")";
  // The padding alone is as long as the limit, so the JSON around it takes the file over. The text
  // is otherwise well formed, which leaves its size as the only ground for refusing it.
  big += std::string(PlayerPrefs::kMaxFileBytes, 'x');
  big += "\"}}";
  Write(big);
  PlayerPrefs::Load();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(Logged("more than a preferences file can be"));
  ASSERT_EQ(AsideFiles().size(), 1u);
  // The size must match to the byte, which shows that the file was moved whole and not cut at the
  // limit.
  EXPECT_EQ(std::filesystem::file_size(tmp_.Join(AsideFiles()[0])), big.size())
      << "kept on disk whole";
  PlayerPrefs::SetInt("a", 2);
  EXPECT_TRUE(PlayerPrefs::Save()) << "the new file starts afresh";
}

}  // namespace
}  // namespace qv

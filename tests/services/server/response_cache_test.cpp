#include "services/server/response_cache.h"

#include <gtest/gtest.h>

#include "engine/data/codec.h"
#include "engine/data/json_node.h"
#include "engine/scene/clock.h"
#include "engine/storage/data_folder.h"
#include "engine/util/log.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

constexpr int64_t kNow = 1'700'000'000;

class ResponseCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeviceClock::SetFixed(kNow * 1000);
    Restart();
  }
  void TearDown() override {
    DeviceClock::Set({});
    DataFolder::Set("");
  }
  // A new run on the same data folder: the index is loaded again from disk.
  ResponseCache& Restart() {
    DataFolder::Set(dir_.path());
    return ResponseCache::Instance();
  }
  ResponseCache& cache() { return ResponseCache::Instance(); }
  std::string key(int i) { return Md5Hex("http://srv/req?i=" + std::to_string(i)); }

  test::TempFolder dir_;
};

TEST_F(ResponseCacheTest, FileNameIsBase64OfTheKey) {
  std::string k = key(1);
  EXPECT_EQ(ResponseCache::GetCacheFileName(k), Base64Encode(k));
  EXPECT_EQ(ResponseCache::GetCacheFileName(k).size(), 44u);
  EXPECT_EQ(ResponseCache::GetCacheFile(k), dir_.Join("HttpCache/" + Base64Encode(k)));
  cache().SaveCache(k, "{\"code\":0}");
  EXPECT_EQ(dir_.ReadFile("HttpCache/" + Base64Encode(k)), "{\"code\":0}\n");
}

TEST_F(ResponseCacheTest, FreshUntilTheExpirySecondItself) {
  std::string k = key(1);
  EXPECT_TRUE(cache().isCacheExpiredOrNotExit(k));
  EXPECT_FALSE(cache().ReadCache(k).has_value());
  cache().SaveCache(k, "reply", 10);
  EXPECT_EQ(cache().ExpiryOf(k), kNow + 10);
  DeviceClock::SetFixed((kNow + 10) * 1000);
  EXPECT_FALSE(cache().isCacheExpiredOrNotExit(k));
  EXPECT_EQ(cache().ReadCache(k), "reply\n");
  DeviceClock::SetFixed((kNow + 11) * 1000);
  EXPECT_TRUE(cache().isCacheExpiredOrNotExit(k));
  EXPECT_FALSE(cache().ReadCache(k).has_value());
  // Expired entries stay on disk and are still there when expiry is ignored.
  EXPECT_EQ(cache().ReadCache(k, /*ignore_expiry=*/true), "reply\n");
}

TEST_F(ResponseCacheTest, DefaultLifetimeIsThirtyDays) {
  cache().SaveCache(key(1), "x");
  EXPECT_EQ(cache().ExpiryOf(key(1)), kNow + 2592000);
}

TEST_F(ResponseCacheTest, EmptyTextRenewsExpiryAndKeepsContent) {
  std::string k = key(1);
  cache().SaveCache(k, "old", 5);
  DeviceClock::SetFixed((kNow + 100) * 1000);
  cache().SaveCache(k, "", 50);
  EXPECT_EQ(cache().ExpiryOf(k), kNow + 150);
  EXPECT_EQ(cache().ReadCache(k), "old\n");
}

TEST_F(ResponseCacheTest, IgnoreExpiryReadsFilesWithoutEntries) {
  std::string k = key(3);
  cache().SavePermanent(k, "kept");
  EXPECT_FALSE(cache().ExpiryOf(k).has_value());
  EXPECT_FALSE(cache().ReadCache(k).has_value());
  EXPECT_EQ(cache().ReadCache(k, true), "kept\n");
  EXPECT_EQ(cache().ReadPermanent(k), "kept\n");
}

TEST_F(ResponseCacheTest, IndexSurvivesARestartInItsBinaryForm) {
  cache().SaveCache(key(1), "one", 60);
  cache().SaveCache(key(2), "two", 120);
  ResponseCache& again = Restart();
  EXPECT_EQ(again.EntryCount(), 2u);
  EXPECT_EQ(again.ExpiryOf(key(1)), kNow + 60);
  EXPECT_EQ(again.ReadCache(key(2)), "two\n");

  // The file is {"caches": {key: expiry}} in the tree's binary form.
  std::string bytes = dir_.ReadFile("HttpCache/dic");
  JsonNode root = JsonNode::FromBinary(bytes);
  ASSERT_TRUE(root["caches"].IsObject());
  EXPECT_EQ(root["caches"][key(2)].AsLong(), kNow + 120);
  ASSERT_GE(bytes.size(), 1u + 4 + 1 + 6 + 1 + 4);
  EXPECT_EQ(bytes[0], 2);  // object
  EXPECT_EQ(bytes.substr(5, 7),
            "\x06"
            "caches");
  EXPECT_EQ(bytes[12], 2);           // "caches" is an object
  EXPECT_EQ(bytes[13], 2);           // two entries, little-endian
  EXPECT_EQ(bytes[17], 32);          // key length as a varint
  EXPECT_EQ(bytes[17 + 1 + 32], 4);  // number tag, then a float64
}

TEST_F(ResponseCacheTest, ClearedEntryStaysGoneAcrossARestart) {
  std::string k = key(1);
  cache().SaveCache(k, "x");
  EXPECT_TRUE(cache().ClearCache(k));
  EXPECT_FALSE(cache().ReadCache(k).has_value());
  // The index file still lists it until the next save, but its file is gone.
  ResponseCache& again = Restart();
  EXPECT_FALSE(again.ReadCache(k).has_value());
  EXPECT_FALSE(again.ReadCache(k, true).has_value());
}

TEST_F(ResponseCacheTest, EvictsTheSoonestExpiryOnlyAboveTheLimit) {
  // 1001 entries written straight into the index, entry i expiring at now + 1000 + i, except
  // entry 500 which expires first.
  JsonNode caches = JsonNode::Object();
  for (int i = 0; i < 1001; ++i) {
    caches.Set(key(i), JsonNode(static_cast<double>(kNow + (i == 500 ? 10 : 1000 + i))));
  }
  JsonNode root = JsonNode::Object();
  root.Set("caches", std::move(caches));
  std::vector<uint8_t> bin = root.ToBinary();
  dir_.WriteFile("HttpCache/dic", std::string(bin.begin(), bin.end()));
  dir_.WriteFile("HttpCache/" + Base64Encode(key(500)), "soon\n");

  ResponseCache& c = Restart();
  ASSERT_EQ(c.EntryCount(), 1001u);
  c.SaveCache(key(5000), "new");
  EXPECT_EQ(c.EntryCount(), 1001u);
  EXPECT_FALSE(c.ExpiryOf(key(500)).has_value());
  EXPECT_FALSE(c.ReadCache(key(500), true).has_value());
  EXPECT_TRUE(c.ExpiryOf(key(0)).has_value());

  // With 1000 entries the next one is added without eviction.
  c.ClearCache(key(5000));
  ASSERT_EQ(c.EntryCount(), 1000u);
  c.SaveCache(key(6000), "x");
  EXPECT_EQ(c.EntryCount(), 1001u);
}

TEST_F(ResponseCacheTest, DamagedIndexIsKeptAsideAndTheCacheStartsEmpty) {
  Log::SetEnabled(true);
  Log::SetSink([](LogLevel, const std::string&) {});
  struct Case {
    const char* name;
    std::string bytes;
  };
  JsonNode wrong = JsonNode::Object();
  wrong.Set("caches", JsonNode("not an object"));
  std::vector<uint8_t> wrong_bin = wrong.ToBinary();
  const Case cases[] = {
      {"garbage", "\x02\xff\xff\xff\x7f junk"},
      {"truncated", std::string("\x02\x01\x00\x00\x00\x06"
                                "cach",
                                10)},
      {"caches not an object", std::string(wrong_bin.begin(), wrong_bin.end())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder dir;
    dir.WriteFile("HttpCache/dic", c.bytes);
    DataFolder::Set(dir.path());
    ResponseCache& cache = ResponseCache::Instance();
    EXPECT_EQ(cache.EntryCount(), 0u);
    EXPECT_EQ(dir.ReadFile("HttpCache/dic.damaged-1"), c.bytes);
    cache.SaveCache(key(1), "x");
    DataFolder::Set(dir.path());
    EXPECT_EQ(ResponseCache::Instance().EntryCount(), 1u);
  }
  Log::SetSink(nullptr);
  Log::SetEnabled(false);
}

}  // namespace
}  // namespace qv

// A damaged file that cannot be moved aside must survive: the store that found it plays on from
// memory and never writes over it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/storage/cache_util.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/util/log.h"
#include "services/server/response_cache.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

std::vector<std::string> g_log;
void Capture(LogLevel, const std::string& line) { g_log.push_back(line); }

struct Record {
  int level = 0;
  template <class V>
  void Fields(V& v) {
    v("level", level);
  }
};

// KeepAside gives up once every numbered slot is taken: the one way to make the move fail that
// works for any user, root included.
void FillAsideSlots(const test::TempFolder& tmp, const std::string& name) {
  for (int n = 1; n < 10000; ++n) tmp.WriteFile(name + ".damaged-" + std::to_string(n), "");
}

TEST(KeepAsideFailureTest, DamagedFileStaysAndIsNeverOverwritten) {
  struct Case {
    const char* name;
    std::string file;
    std::string damaged;
    std::function<void()> load;             // reads the damaged file
    std::function<bool()> save;             // what the game does next
    std::function<bool()> still_in_memory;  // the run goes on with what it set
  };
  const Case cases[] = {
      {"preferences", PlayerPrefs::kFileName, "{\"int\":{\"a\":", [] { PlayerPrefs::Load(); },
       [] {
         PlayerPrefs::SetInt("coins", 7);
         return PlayerPrefs::Save();
       },
       [] { return PlayerPrefs::GetInt("coins") == 7; }},
      {"record file", "progress/record.dat", "not json",
       [] { EXPECT_TRUE(CacheUtil::Load<Record>("progress/record.dat").failed()); },
       [] { return CacheUtil::Save(Record{3}, "progress/record.dat"); }, [] { return true; }},
      {"response cache index", "HttpCache/dic", "\x02garbage", [] { ResponseCache::Instance(); },
       [] { return ResponseCache::Instance().SaveCache("k", "{\"code\":0}"); },
       [] { return ResponseCache::Instance().ReadCache("k").has_value(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder tmp;
    tmp.WriteFile(c.file, c.damaged);
    FillAsideSlots(tmp, c.file);
    g_log.clear();
    Log::SetSink(&Capture);
    DataFolder::Set(tmp.path());
    c.load();
    EXPECT_FALSE(c.save()) << "the save must refuse";
    EXPECT_EQ(tmp.ReadFile(c.file), c.damaged) << "the damaged file was overwritten";
    EXPECT_TRUE(c.still_in_memory());
    bool told = false;
    for (const std::string& line : g_log) told |= line.find("aside") != std::string::npos;
    EXPECT_TRUE(told) << "the log must say why nothing is saved";
    Log::SetSink(nullptr);
    DataFolder::Set("");
  }
}

}  // namespace
}  // namespace qv

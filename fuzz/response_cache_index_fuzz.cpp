// The response-cache index ("HttpCache/dic") read back from damaged bytes. An index that cannot be
// used must be kept aside byte for byte and the cache must start empty; one that loads must stay
// as it was. Either way the next save must give an index that loads with the new entry.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/codec.h"
#include "engine/storage/data_folder.h"
#include "fuzz_support.h"
#include "services/server/response_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = qv::fuzz::ScratchPath("data");
  qv::fuzz::ResetFolder(dir);
  const std::string index = dir + "/HttpCache/dic";
  const std::string content(qv::fuzz::AsText(data, size));
  qv::fuzz::WriteFile(index, content);

  qv::DataFolder::Set(dir);  // a new folder generation: the cache loads the index again
  qv::ResponseCache& cache = qv::ResponseCache::Instance();
  if (qv::fuzz::FileExists(index)) {
    QV_FUZZ_CHECK(qv::fuzz::ReadFile(index) == content, "a usable index must stay as it was");
  } else {
    QV_FUZZ_CHECK(cache.EntryCount() == 0, "an unusable index must leave the cache empty");
    QV_FUZZ_CHECK(qv::fuzz::ReadFile(index + ".damaged-1") == content,
                  "the kept copy must be the index itself");
  }

  const std::string key = qv::Md5Hex("http://fuzz/key");
  const size_t before = cache.EntryCount();
  QV_FUZZ_CHECK(cache.SaveCache(key, "{\"code\":0}", 60), "a save must succeed");
  QV_FUZZ_CHECK(
      cache.EntryCount() <= qv::ResponseCache::MAX_CACHE_FILE + 1 || cache.EntryCount() <= before,
      "the index never grows past its limit through a save");
  qv::DataFolder::Set(dir);
  qv::ResponseCache& again = qv::ResponseCache::Instance();
  QV_FUZZ_CHECK(again.ExpiryOf(key).has_value(), "a saved entry must survive a reload");
  QV_FUZZ_CHECK(again.ReadCache(key) == std::string("{\"code\":0}\n"),
                "a saved reply must read back with its line break");
  QV_FUZZ_CHECK(again.EntryCount() == cache.EntryCount(), "a reload keeps every entry");
  return 0;
}

// Saving the preferences store, the size of a long-played profile.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"

namespace qv {
namespace {

// Times whole-store saves and loads of 2,000 preferences on a temporary data folder. Each
// benchmark makes a BenchFolder first, which points the process-wide DataFolder at its directory,
// then fills the store; only the loop body is timed. The folder object has to outlive that loop,
// because its destructor changes the setting and deletes the directory.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
    DataFolder::Set(path_);
  }
  ~BenchFolder() {
    DataFolder::Set("");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::string path_;
};

// Clears the store first, so no earlier keys add to the size. For 2,000 keys the split is 667
// ints, 667 floats and 666 strings.
void FillPrefs(int keys) {
  PlayerPrefs::DeleteAll();
  for (int i = 0; i < keys; ++i) {
    std::string key = "key_" + std::to_string(i);
    switch (i % 3) {
      case 0:
        PlayerPrefs::SetInt(key, i * 7);
        break;
      case 1:
        PlayerPrefs::SetFloat(key, i * 0.37f);
        break;
      default:
        PlayerPrefs::SetString(key, "{\"level\":" + std::to_string(i) + ",\"ids\":\"3,15,7\"}");
    }
  }
}

void BM_PrefsSave2000Keys(benchmark::State& state) {
  BenchFolder folder;
  FillPrefs(2000);
  for (auto _ : state) {
    PlayerPrefs::SetInt("key_0", static_cast<int>(state.iterations()));
    benchmark::DoNotOptimize(PlayerPrefs::Save());
  }
}
BENCHMARK(BM_PrefsSave2000Keys)->Unit(benchmark::kMillisecond);

void BM_PrefsLoad2000Keys(benchmark::State& state) {
  BenchFolder folder;
  FillPrefs(2000);
  PlayerPrefs::Save();
  for (auto _ : state) {
    PlayerPrefs::Load();
    // key_3 was filled by case 0 as the int 21 (3 * 7), so the lookup uses the key's own type.
    benchmark::DoNotOptimize(PlayerPrefs::GetInt("key_3", 0));
  }
}
BENCHMARK(BM_PrefsLoad2000Keys)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv

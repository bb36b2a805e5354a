// The preferences file as found on the device: the bytes become prefs.json in a scratch data
// folder and the store loads them. Loading must never lose the file (it stays, or is kept aside
// byte for byte), and what was read must survive being written and read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "fuzz_support.h"

namespace {

const std::string& DataDir() {
  static const std::string dir = qv::fuzz::ScratchPath("data");
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qv::fuzz::ResetFolder(DataDir());
  qv::DataFolder::Set(DataDir());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qv::PlayerPrefs;
  const std::string input(qv::fuzz::AsText(data, size));
  qv::fuzz::ResetFolder(DataDir());
  const std::string path = PlayerPrefs::FilePath();
  const std::string aside = path + ".damaged-1";
  qv::fuzz::WriteFile(path, input);

  PlayerPrefs::Load();
  if (qv::fuzz::FileExists(path)) {
    QV_FUZZ_CHECK(qv::fuzz::ReadFile(path) == input, "loading must not change the file");
    QV_FUZZ_CHECK(!qv::fuzz::FileExists(aside), "a file left in place was not damaged");
  } else {
    QV_FUZZ_CHECK(qv::fuzz::ReadFile(aside) == input, "a damaged file must be kept aside intact");
  }

  for (const std::string& key : PlayerPrefs::Keys()) {
    QV_FUZZ_CHECK(PlayerPrefs::HasKey(key), "listed key must be present");
    QV_FUZZ_CHECK(PlayerPrefs::KindOf(key) != PlayerPrefs::Kind::kNone, "listed key has a kind");
    (void)PlayerPrefs::GetInt(key);
    (void)PlayerPrefs::GetFloat(key);
    (void)PlayerPrefs::GetString(key);
  }

  // What the store would save reads back as the same store.
  const std::string saved = PlayerPrefs::ToJsonText();
  qv::fuzz::ResetFolder(DataDir());
  qv::fuzz::WriteFile(path, saved);
  PlayerPrefs::Load();
  QV_FUZZ_CHECK(qv::fuzz::FileExists(path), "the store's own text must load cleanly");
  QV_FUZZ_CHECK(PlayerPrefs::ToJsonText() == saved, "saved preferences must reload unchanged");
  return 0;
}

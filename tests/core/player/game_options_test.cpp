// The player's option switches and how they are stored.
#include "core/player/game_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/scene/engine.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "platform/platform_bridge.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

// Answers the notification question with no, to show that this option follows the platform and not
// a stored switch.
class NotificationsOff : public PlatformBridge {
 public:
  bool IsNotificationOn() override { return false; }
};

class GameOptionsTest : public ::testing::Test {
 protected:
  // GameOptions reads its switches when its instance is made, so an instance left by an earlier
  // test has to be dropped and the store emptied before the first Instance call.
  void SetUp() override {
    Engine::Reset();
    DataFolder::Set(data_.path());
    PlayerPrefs::DeleteAll();
  }
  void TearDown() override {
    AppGlobals::PlatformAPI.reset();
    Engine::Reset();
    PlayerPrefs::DeleteAll();
    DataFolder::Set("");
  }
  // A new run over the same data folder: unsaved changes are gone.
  void Relaunch() {
    // Without the reset, the old GameOptions instance would go on answering from memory and hide a
    // missing save.
    Engine::Reset();
    PlayerPrefs::Load();
  }
  // Looks at the disk, since HasKey sees the values in memory, saved or not.
  bool PrefsFileExists() const {
    return std::filesystem::exists(data_.Join(PlayerPrefs::kFileName));
  }

  test::TempFolder data_;
};

TEST_F(GameOptionsTest, FreshInstallHasEverythingOn) {
  GameOptions& options = GameOptions::Instance();
  EXPECT_TRUE(options.IsBgMusicOn());
  EXPECT_TRUE(options.IsSoundOn());
  EXPECT_TRUE(options.IsNotificationOn());
  EXPECT_EQ(&GameOptions::Instance(), &options);
}

TEST_F(GameOptionsTest, FlippingASwitchIsSavedAtOnce) {
  struct Case {
    const char* key;
    void (GameOptions::*set)(bool);
    bool (GameOptions::*get)() const;
  };
  for (const Case& c :
       {Case{GameOptions::kBgMusicKey, &GameOptions::SetIsBgMusicOn, &GameOptions::IsBgMusicOn},
        Case{GameOptions::kSoundKey, &GameOptions::SetIsSoundOn, &GameOptions::IsSoundOn}}) {
    SCOPED_TRACE(c.key);
    (GameOptions::Instance().*c.set)(false);
    Relaunch();
    // The default of -1 tells a missing key from a stored false, which reads as 0.
    EXPECT_EQ(PrefsStore::GetInt(c.key, -1), 0);
    EXPECT_FALSE((GameOptions::Instance().*c.get)());
    (GameOptions::Instance().*c.set)(true);
    Relaunch();
    EXPECT_TRUE((GameOptions::Instance().*c.get)());
  }
}

// Both switches already count as on when nothing is stored, so setting them to true is no change:
// no key is written and no file appears.
TEST_F(GameOptionsTest, SettingTheSameValueStoresNothing) {
  GameOptions::Instance().SetIsSoundOn(true);
  GameOptions::Instance().SetIsBgMusicOn(true);
  EXPECT_FALSE(PrefsStore::HasKey(GameOptions::kSoundKey));
  EXPECT_FALSE(PrefsStore::HasKey(GameOptions::kBgMusicKey));
  EXPECT_FALSE(PrefsFileExists());
}

TEST_F(GameOptionsTest, SwitchesAreReadWhenTheInstanceIsMade) {
  // The store and the bridge have to be ready before the first Instance call, because that call
  // takes the values over.
  PrefsStore::SetBool(GameOptions::kSoundKey, false);
  AppGlobals::PlatformAPI = std::make_shared<NotificationsOff>();
  EXPECT_FALSE(GameOptions::Instance().IsSoundOn());
  EXPECT_TRUE(GameOptions::Instance().IsBgMusicOn());
  EXPECT_FALSE(GameOptions::Instance().IsNotificationOn());
  // Later changes of the store behind its back are not seen until the next run.
  PrefsStore::SetBool(GameOptions::kSoundKey, true);
  EXPECT_FALSE(GameOptions::Instance().IsSoundOn());
}

}  // namespace
}  // namespace qv

/*
 * Keeps one lazily built set of switches in a function-local slot that an engine reset empties, so
 * the next Instance() call reads the store and platform again. A reference kept across a reset
 * dangles.
 */
#include "core/player/game_options.h"

#include <memory>

#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/scene/engine.h"
#include "platform/platform_bridge.h"

namespace qv {
namespace {

std::unique_ptr<GameOptions>& Slot() {
  static std::unique_ptr<GameOptions> slot;
  static bool listening = false;
  if (!listening) {
    // Set before registering; the reset listener calls Slot() itself and must not register again.
    listening = true;
    Engine::AddResetListener([] { Slot().reset(); });
  }
  return slot;
}

}  // namespace

GameOptions& GameOptions::Instance() {
  auto& slot = Slot();
  // Plain new, because std::make_unique cannot reach the private constructor.
  if (!slot) slot.reset(new GameOptions());
  return *slot;
}

GameOptions::GameOptions()
    : bg_music_on_(PrefsStore::GetBool(kBgMusicKey, true)),
      sound_on_(PrefsStore::GetBool(kSoundKey, true)),
      notification_on_(AppGlobals::PlatformAPI ? AppGlobals::PlatformAPI->IsNotificationOn()
                                               : true) {}

void GameOptions::SetIsBgMusicOn(bool on) {
  if (on == bg_music_on_) return;
  bg_music_on_ = on;
  PrefsStore::SetBool(kBgMusicKey, on);
  PrefsStore::Save();
}

void GameOptions::SetIsSoundOn(bool on) {
  if (on == sound_on_) return;
  sound_on_ = on;
  PrefsStore::SetBool(kSoundKey, on);
  PrefsStore::Save();
}

void GameOptions::SetIsNotificationOn(bool on) {
  if (on == notification_on_) return;
  notification_on_ = on;
  if (AppGlobals::PlatformAPI) AppGlobals::PlatformAPI->SetIsNotificationOn(on);
}

}  // namespace qv

#pragma once
// The player's option switches (background music, sounds, notifications), read once when the
// instance is first used. The music and sound switches are stored preferences; flipping one
// stores it and saves the preferences at once, so a crash right after the settings dialog keeps
// the choice. The instance goes with Engine::Reset (a fresh run reads the switches again).
namespace qv {

class GameOptions {
 public:
  static constexpr const char* kBgMusicKey = "options_bg_muisc_on";
  static constexpr const char* kSoundKey = "options_sound_on";

  static GameOptions& Instance();

  bool IsBgMusicOn() const { return bg_music_on_; }
  void SetIsBgMusicOn(bool on);
  bool IsSoundOn() const { return sound_on_; }
  void SetIsSoundOn(bool on);
  // As the platform layer reported it at creation (on without a platform layer); a change goes
  // to the platform layer, which keeps it (nothing is stored here).
  bool IsNotificationOn() const { return notification_on_; }
  void SetIsNotificationOn(bool on);

 private:
  GameOptions();

  bool bg_music_on_ = true;
  bool sound_on_ = true;
  bool notification_on_ = true;
};

}  // namespace qv

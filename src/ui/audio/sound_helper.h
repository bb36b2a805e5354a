#pragma once
// Game code plays every sound and track through here, by name (the names: sound_names.h).
//
//   SoundHelper::Button();                              // a fixed effect
//   SoundHelper::PlaySound(SoundNames::COINS_COLLECT);  // any effect name, on the interface source
//   SoundHelper::ChangeBackgroundMusic(SoundNames::CURRENT_HOME_BGM);
//
// Effects come from "Sounds/Effect/<name>", music from "Sounds/Music/<name>". Every effect obeys
// the player's sound switch when it is played; music always changes (the music switch mutes it). A
// name with no clip behind it is silent, and for music that also means the old track ends. Without
// a live AudioController nothing plays.
#include <string>
#include <string_view>

namespace qv {

class SoundHelper {
 public:
  static std::string EffectPath(std::string_view name);
  static std::string MusicPath(std::string_view name);

  // Interface source (one-shot over whatever it plays).
  static void PlaySound(std::string_view name, float volume = 1);
  // Effect source (the one that can be stopped, paused and resumed).
  static void PlaySoundEffect(std::string_view name, float volume = 1);
  static void PlayLoopSound(std::string_view name);
  static void StopLoopSound();

  // Volume 1 for the current home or game music and the Boggle music, 0.5 for any other name; a
  // preset clip of that name is preferred over the packaged one. Rises from silence in 2 s.
  static void PlayBackgroundMusic(std::string_view name);
  static void ChangeBackgroundMusic(std::string_view name);
  // Fades the track in from silence up to `volume`.
  static void PlayFdeInGameBGM(std::string_view name, float volume);
  static void MuteBackgroundMusic(bool mute);
  static void BackgroundMusicFadeDown(float volume);

  // Fixed effects, each at volume 1.
  static void Button();
  static void Open();
  static void Close();
  static void Error();
  static void GameStart();
  static void GetStar();
  static void LoseStar();
  static void Link(int n);             // "link_<n>"
  static void LinkBack(int n);         // "link_back_<n>"
  static void Correct(int n);          // "score_collect_<n>", n clamped to 0..5
  static void CountDown(int n);        // "count_down_<n>", n clamped to 0..5
  static void ComplimentSound(int n);  // "Compliment_<n>"
  static void PlayButtonQTSound();
  static void MissionPostCardPop();
  static void ProgressParticle();
  static void Whacked();
  static void MoleLaugh();
  static void HammerMiss();
  static void HammerError();
  static void HammerNail();
  static void DailyBonusStart();
  static void DailyBonusHammer();
  static void DailyBonusHammerWave();
  static void LeaguePromotion();
  static void LeagueUp();
  static void LeagueLightShow();
};

}  // namespace qv

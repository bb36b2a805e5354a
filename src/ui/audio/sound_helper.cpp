/*
 * Turns sound names into clip paths and passes them to the AudioController instance. The named
 * effects go through Interface or Effect into PlaySound or PlaySoundEffect, which test the
 * player's sound switch before they look for the controller. Stopping a loop and all the music
 * calls skip that test. Nothing is kept here between calls: the switch and the controller are both
 * looked up anew each time.
 */
#include "ui/audio/sound_helper.h"

#include <algorithm>

#include "core/player/game_options.h"
#include "engine/util/log.h"
#include "ui/audio/audio_controller.h"
#include "ui/audio/sound_names.h"

namespace qv {
namespace {

// May return null, so callers test the result before use. Because it is not cached, a controller
// created later is picked up by the next call.
AudioController* Controller() {
  AudioController* controller = AudioController::Instance();
  if (!controller) Log::Once("sound:no-controller", "sound: no audio controller, nothing plays");
  return controller;
}

bool SoundOn() { return GameOptions::Instance().IsSoundOn(); }

void Interface(std::string_view name) { SoundHelper::PlaySound(name, 1); }
void Effect(std::string_view name) { SoundHelper::PlaySoundEffect(name, 1); }

}  // namespace

std::string SoundHelper::EffectPath(std::string_view name) {
  return "Sounds/Effect/" + std::string(name);
}

std::string SoundHelper::MusicPath(std::string_view name) {
  return "Sounds/Music/" + std::string(name);
}

void SoundHelper::PlaySound(std::string_view name, float volume) {
  if (!SoundOn()) return;
  if (AudioController* c = Controller()) c->PlaySound(EffectPath(name), volume);
}

void SoundHelper::PlaySoundEffect(std::string_view name, float volume) {
  if (!SoundOn()) return;
  if (AudioController* c = Controller()) c->PlaySoundEffect(EffectPath(name), volume);
}

// The switch is tested only at the start; turning it off later does not end a running loop from
// here.
void SoundHelper::PlayLoopSound(std::string_view name) {
  if (!SoundOn()) return;
  if (AudioController* c = Controller()) c->PlayLoopSound(EffectPath(name), 1);
}

// Leaves out the switch test on purpose of order: a loop started while sound was on must still be
// stoppable after the player turns sound off.
void SoundHelper::StopLoopSound() {
  if (AudioController* c = Controller()) c->StopLoopSound();
}

void SoundHelper::PlayBackgroundMusic(std::string_view name) {
  AudioController* c = Controller();
  if (!c) return;
  // The two CURRENT names are strings that can change, compared by content at the time of the
  // call. With the defaults, "GameBGM" plays at 1 and "Mini_Game_Bg" at 0.5.
  const bool full = name == SoundNames::CURRENT_GAME_BGM || name == SoundNames::CURRENT_HOME_BGM ||
                    name == SoundNames::Boggle_Game_BGM;
  const float volume = full ? 1.f : 0.5f;
  std::shared_ptr<AudioClip> preset;
  // The cache is asked by bare name; only the fallback needs the full music path.
  if (c->TryGetCacheAudioClip(name, &preset)) {
    c->PlayBackgroundMusic(preset, volume, true);
  } else {
    c->PlayBackgroundMusic(MusicPath(name), volume, true);
  }
}

// Asking for the track that is already playing is not filtered out here; the request goes to the
// controller again.
void SoundHelper::ChangeBackgroundMusic(std::string_view name) { PlayBackgroundMusic(name); }

// Uses the packaged path directly, without the preset lookup of PlayBackgroundMusic, and takes its
// volume from the caller.
void SoundHelper::PlayFdeInGameBGM(std::string_view name, float volume) {
  if (AudioController* c = Controller()) c->PlayFdeInGameBGM(MusicPath(name), volume);
}

void SoundHelper::MuteBackgroundMusic(bool mute) {
  if (AudioController* c = Controller()) c->MuteBackgroundMusic(mute);
}

void SoundHelper::BackgroundMusicFadeDown(float volume) {
  if (AudioController* c = Controller()) c->BackgroundMusicFadeDown(volume);
}

void SoundHelper::Button() { Interface(SoundNames::BUTTON); }
void SoundHelper::Open() { Interface(SoundNames::OPEN); }
void SoundHelper::Close() { Interface(SoundNames::CLOSE); }
// Goes to the effect source, as ProgressParticle does; the other named effects use the interface
// source.
void SoundHelper::Error() { Effect(SoundNames::ERROR); }
void SoundHelper::GameStart() { Interface(SoundNames::GAME_START); }
void SoundHelper::GetStar() { Interface(SoundNames::GET_STAR); }
void SoundHelper::LoseStar() { Interface(SoundNames::LOSE_STAR); }
// Fill returns a temporary string that lives until this statement ends, so the view handed to
// Interface stays valid for the call. The number is not clamped: 12 asks for "link_12".
void SoundHelper::Link(int n) { Interface(SoundNames::Fill(SoundNames::LINK, n)); }
void SoundHelper::LinkBack(int n) { Interface(SoundNames::Fill(SoundNames::LINK_BACK, n)); }
void SoundHelper::Correct(int n) {
  // Correct(9) is clamped to 5 and plays "score_collect_5"; a negative n plays "score_collect_0".
  Interface(SoundNames::Fill(SoundNames::CORRECT, std::clamp(n, 0, 5)));
}
void SoundHelper::CountDown(int n) {
  Interface(SoundNames::Fill(SoundNames::COUNT_DOWN, std::clamp(n, 0, 5)));
}
// This name is built here and is not in SoundNames, so a check over kAll does not cover it. The
// same goes for MissionPostCardPop.
void SoundHelper::ComplimentSound(int n) { Interface("Compliment_" + std::to_string(n)); }
void SoundHelper::PlayButtonQTSound() { Interface(SoundNames::PLAYBUTTON_QT); }
void SoundHelper::MissionPostCardPop() { Interface("UI_Mission_PostCardPop"); }
void SoundHelper::ProgressParticle() { Effect(SoundNames::PROGRESS_PARTICLE); }
void SoundHelper::Whacked() { Interface(SoundNames::WHACKED); }
void SoundHelper::MoleLaugh() { Interface(SoundNames::MOLE_LAUGH); }
void SoundHelper::HammerMiss() { Interface(SoundNames::HAMMER_MISS); }
void SoundHelper::HammerError() { Interface(SoundNames::HAMMER_ERROR); }
void SoundHelper::HammerNail() { Interface(SoundNames::HAMMER_NAIL); }
void SoundHelper::DailyBonusStart() { Interface(SoundNames::DAILY_BONUS_START); }
void SoundHelper::DailyBonusHammer() { Interface(SoundNames::DAILY_BONUS_HAMMER); }
void SoundHelper::DailyBonusHammerWave() { Interface(SoundNames::DAILY_BONUS_HAMMER_WAVE); }
void SoundHelper::LeaguePromotion() { Interface(SoundNames::LEAGUE_PROMOTION); }
void SoundHelper::LeagueUp() { Interface(SoundNames::LEAGUE_UP); }
void SoundHelper::LeagueLightShow() { Interface(SoundNames::LEAGUE_LIGHT_SHOW); }

}  // namespace qv

/*
 * Gives the code compile-time names for sound clips, along with two changeable strings for the
 * current home and game tracks. SoundHelper turns a name into a path and compares music names with
 * the two strings to choose the volume. The tables kAll and kMusic repeat the constants by hand,
 * so a new constant has to be added to kAll as well, and to kMusic if it names music; otherwise
 * IsMusic answers false for it.
 */
#pragma once
// The names of every packaged sound: the file name of a clip without folder or extension. Effect
// names play from "Sounds/Effect/<name>", music names from "Sounds/Music/<name>"; names holding
// "{0}" are patterns filled with a number (Fill). Other subsystems play these through SoundHelper.
#include <array>
#include <string>
#include <string_view>

namespace qv {

// Holds static members only, so no object of it is needed. The constants are views of string
// literals, which live as long as the program, so copying them around is cheap and they never
// dangle. CURRENT_HOME_BGM and CURRENT_GAME_BGM are different: a view taken of one of them can
// become invalid when the string is assigned.
struct SoundNames {
  // Music, although it stands among the wheel effects; kMusic lists it, and IsMusic goes by that
  // table, not by the "bgm" in the name.
  static constexpr std::string_view WheelMatchBgm = "wheel_match_bgm";
  // Not to be confused with WheelWin, "wheel_win", which is an effect and is absent from kMusic.
  static constexpr std::string_view WheelWinBgm = "wheel_win_bgm";
  static constexpr std::string_view WheelClickKeyBoard = "wheel_click_keyboard";
  static constexpr std::string_view WheelCountDown = "wheel_countdown";
  // The path is built from the value, letter for letter, so it is the value and not the constant's
  // name that must match the clip's file.
  static constexpr std::string_view WheelMatchFinish = "wheel_match_finsih";
  static constexpr std::string_view WheelMatchIng = "wheel_matching";
  static constexpr std::string_view WheelMatchEnter = "wheel_match_enter";
  static constexpr std::string_view WheelCorrect = "wheel_correct";
  static constexpr std::string_view WheelWrong = "wheel_wrong";
  static constexpr std::string_view WheelPass = "wheel_pass";
  static constexpr std::string_view WheelRobotSolved = "wheel_robot_solved";
  static constexpr std::string_view WheelNextRound = "wheel_next_round";
  static constexpr std::string_view WheelWin = "wheel_win";
  static constexpr std::string_view WheelRobotWin = "wheel_robot_win";
  static constexpr std::string_view WheelMatchCollectFinish = "wheel_match_collect_finish";
  static constexpr std::string_view WheelMatchCoinsApper = "wheel_match_coins_apper";
  static constexpr std::string_view WheelEnter = "wheel_enter";
  static constexpr std::string_view WheelCollectStar = "wheel_collect_star";
  static constexpr std::string_view WheelRobotShowCard = "wheel_robot_show_card";
  static constexpr std::string_view WheelRobotShowContent = "wheel_robot_show_content";
  // Upper and lower case are part of the value: comparisons between names are exact, and the path
  // keeps the case as written.
  static constexpr std::string_view BUTTON = "Button";
  static constexpr std::string_view HINT = "Hint";
  static constexpr std::string_view HINT_WORD_SHOW = "hint_word_show";
  static constexpr std::string_view SHUFFLE = "Shuffle";
  // Must go through Fill before it is played: Fill(LINK, 3) gives "link_3", while the raw pattern
  // would leave the braces in the path.
  static constexpr std::string_view LINK = "link_{0}";
  static constexpr std::string_view LINK_BACK = "link_back_{0}";
  static constexpr std::string_view TRUE_WORD = "TrueWord";
  static constexpr std::string_view OLDWORD = "OldWord";
  // A header that defines ERROR as a macro, as the Windows header wingdi.h does unless NOGDI is
  // set, must not come before this one.
  static constexpr std::string_view ERROR = "Error";
  static constexpr std::string_view EXTRA_WORD = "ExtraWord";
  static constexpr std::string_view OLD_EXTRA_WORD = "old_extra_word";
  // SoundHelper::Correct clamps its number, so it can reach six names, "score_collect_0" to
  // "score_collect_5".
  static constexpr std::string_view CORRECT = "score_collect_{0}";
  static constexpr std::string_view CLEAR = "Clear";
  static constexpr std::string_view OPEN = "Open";
  static constexpr std::string_view CLOSE = "Close";
  static constexpr std::string_view GAME_START = "GameStart";
  static constexpr std::string_view GET_STAR = "GetStar";
  static constexpr std::string_view LOSE_STAR = "LoseStar";
  static constexpr std::string_view COINS_APPEAR = "CoinsAppear";
  static constexpr std::string_view COINS_COLLECT = "CoinsCollect";
  static constexpr std::string_view COINS_COST = "CoinsCost";
  static constexpr std::string_view TRANSITION_IN = "TransitionIn";
  static constexpr std::string_view TRANSITION_OUT = "TransitionOut";
  // Reached through SoundHelper::CountDown with the same clamp, which gives "count_down_0" to
  // "count_down_5".
  static constexpr std::string_view COUNT_DOWN = "count_down_{0}";
  static constexpr std::string_view WHACKED = "whacked";
  static constexpr std::string_view MOLE_LAUGH = "MoleLaugh";
  // Has no method of its own in SoundHelper, nor has HAMMER_USELESS; pass the name to PlaySound or
  // PlaySoundEffect.
  static constexpr std::string_view HAMMER = "hammer";
  static constexpr std::string_view HAMMER_MISS = "HammerMiss";
  static constexpr std::string_view HAMMER_ERROR = "HammerError";
  static constexpr std::string_view HAMMER_NAIL = "HammerNail";
  static constexpr std::string_view HAMMER_USELESS = "HammerUseless";
  static constexpr std::string_view CHAIN_SHAKE = "chain_shake";
  static constexpr std::string_view CHAIN_SHOW = "chain_show";
  static constexpr std::string_view PLAYBUTTON_QT = "PlayButtonQT_Clip";
  static constexpr std::string_view GAME_CHAIM_BREAK = "Game_Chaim_Break";
  static constexpr std::string_view GAME_WIN = "game_win";
  static constexpr std::string_view USELESS_WORD_SHOW = "useless_word_show";
  static constexpr std::string_view PROGRESS_PARTICLE = "progress_particle";
  static constexpr std::string_view LEAGUE_PROMOTION = "league_promotion";
  static constexpr std::string_view BIG_HINT_ROTATE = "big_hint_rotate";
  static constexpr std::string_view BIG_HINT_LIGHT = "big_hint_light";
  static constexpr std::string_view ANIM_CHEST_LANDING = "anim_chest_landing";
  static constexpr std::string_view CHAPTER_UNLOCK_PARTICLE = "chapter_unlock_particle";
  static constexpr std::string_view REWARD_DIALOG_SHOW = "reward_dialog_show";
  static constexpr std::string_view WIND_IN = "wind_in";
  static constexpr std::string_view WIND_OUT = "wind_out";
  // Unlike the three daily bonus names after it, this one has no method of its own in SoundHelper
  // and is played by name.
  static constexpr std::string_view DAILY_BONUS_COLLECT = "daily_bonus_collect";
  static constexpr std::string_view DAILY_BONUS_START = "daily_bonus_start";
  static constexpr std::string_view DAILY_BONUS_HAMMER = "daily_bonus_hammer";
  static constexpr std::string_view DAILY_BONUS_HAMMER_WAVE = "daily_bonus_hammer_wave";
  static constexpr std::string_view TAB_ENTER_RANKING = "TabEnterRanking";
  static constexpr std::string_view LEAGUE_UP = "league_up";
  static constexpr std::string_view LEAGUE_LIGHT_SHOW = "league_light_show";
  static constexpr std::string_view GAME_ENTER = "game_enter";
  static constexpr std::string_view GAME_CLEAR_SHOW = "game_clear_show";
  static constexpr std::string_view LEVEL_COMPLETE_SHOW = "level_complete_show";
  static constexpr std::string_view CLEAR_LEVEL_UPDATE = "clear_level_update";
  // The space is part of the name, giving the path "Sounds/Music/Clam Night". It plays at full
  // volume only while it is one of the two current tracks; once the player's choice replaces it,
  // asking for it by this name gives 0.5.
  static constexpr std::string_view HOME_BGM_DEFAULT = "Clam Night";
  static constexpr std::string_view GAME_BGM_DEFAULT = "GameBGM";
  // Music without a volume exception in PlayBackgroundMusic, so it plays at 0.5 unless it is
  // chosen as a current track.
  static constexpr std::string_view MINI_GAME_BG = "Mini_Game_Bg";
  // PlayBackgroundMusic tests for this name directly, so it gets full volume whatever the current
  // tracks are.
  static constexpr std::string_view Boggle_Game_BGM = "Boggle_Game_BGM";
  static constexpr std::string_view Boggle_Match_Succeed = "Boggle_MatchSucceed";
  static constexpr std::string_view Boggle_Player_Turn = "Boggle_Player_Turn";
  static constexpr std::string_view Boggle_Show_Res = "Boggle_Show_Res";
  // Ends in an underscore but holds no "{0}", so Fill would return it unchanged; a caller that
  // wants a number after it has to append the number itself.
  static constexpr std::string_view Boggle_Link_ = "Boggle_Link_";
  static constexpr std::string_view Boggle_Win = "Boggle_Win";
  static constexpr std::string_view Boggle_Lose = "Boggle_Lose";
  static constexpr std::string_view Boggle_Letter_Appear = "Boggle_Letter_Appear";
  static constexpr std::string_view Boggle_Letter_Disappear = "Boggle_Letter_Disapear";

  // The tracks chosen for home and for play. They hold the defaults until start-up loads the
  // player's own choice into them.
  static inline std::string CURRENT_HOME_BGM = std::string(HOME_BGM_DEFAULT);
  // Being inline, the string is one object shared by all source files that include this header. It
  // owns its text, so it can hold a name that is not among the constants. Assigning it does not
  // change what is playing: the new track starts when its name is passed to SoundHelper. There is
  // no lock, so it must not be written while another thread reads it.
  static inline std::string CURRENT_GAME_BGM = std::string(GAME_BGM_DEFAULT);

  // Every constant above, for checks over the whole table.
  // clang-format off
  static constexpr std::array kAll = {
      WheelMatchBgm, WheelWinBgm, WheelClickKeyBoard, WheelCountDown, WheelMatchFinish,
      WheelMatchIng, WheelMatchEnter, WheelCorrect, WheelWrong, WheelPass, WheelRobotSolved,
      WheelNextRound, WheelWin, WheelRobotWin, WheelMatchCollectFinish, WheelMatchCoinsApper,
      WheelEnter, WheelCollectStar, WheelRobotShowCard, WheelRobotShowContent, BUTTON, HINT,
      HINT_WORD_SHOW, SHUFFLE, LINK, LINK_BACK, TRUE_WORD, OLDWORD, ERROR, EXTRA_WORD,
      OLD_EXTRA_WORD, CORRECT, CLEAR, OPEN, CLOSE, GAME_START, GET_STAR, LOSE_STAR,
      COINS_APPEAR, COINS_COLLECT, COINS_COST, TRANSITION_IN, TRANSITION_OUT, COUNT_DOWN,
      WHACKED, MOLE_LAUGH, HAMMER, HAMMER_MISS, HAMMER_ERROR, HAMMER_NAIL, HAMMER_USELESS,
      CHAIN_SHAKE, CHAIN_SHOW, PLAYBUTTON_QT, GAME_CHAIM_BREAK, GAME_WIN, USELESS_WORD_SHOW,
      PROGRESS_PARTICLE, LEAGUE_PROMOTION, BIG_HINT_ROTATE, BIG_HINT_LIGHT,
      ANIM_CHEST_LANDING, CHAPTER_UNLOCK_PARTICLE, REWARD_DIALOG_SHOW, WIND_IN, WIND_OUT,
      DAILY_BONUS_COLLECT, DAILY_BONUS_START, DAILY_BONUS_HAMMER, DAILY_BONUS_HAMMER_WAVE,
      TAB_ENTER_RANKING, LEAGUE_UP, LEAGUE_LIGHT_SHOW, GAME_ENTER, GAME_CLEAR_SHOW,
      LEVEL_COMPLETE_SHOW, CLEAR_LEVEL_UPDATE, HOME_BGM_DEFAULT, GAME_BGM_DEFAULT,
      MINI_GAME_BG, Boggle_Game_BGM, Boggle_Match_Succeed, Boggle_Player_Turn,
      Boggle_Show_Res, Boggle_Link_, Boggle_Win, Boggle_Lose, Boggle_Letter_Appear,
      Boggle_Letter_Disappear};
  // clang-format on

  // The constants that name music; all others are effects.
  static constexpr std::array kMusic = {HOME_BGM_DEFAULT, GAME_BGM_DEFAULT, MINI_GAME_BG,
                                        Boggle_Game_BGM,  WheelMatchBgm,    WheelWinBgm};

  // Compares the whole name exactly with the six entries of kMusic. The current tracks are not
  // consulted, so a chosen track outside that table gives false.
  static bool IsMusic(std::string_view name);
  // The pattern with "{0}" replaced by n in decimal; a name without "{0}" comes back unchanged.
  static std::string Fill(std::string_view pattern, int n);
};

}  // namespace qv

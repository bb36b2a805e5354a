/*
 * Pins down the text behind the EventNames constants and shows why that text matters to
 * AppEventDispatcher. One table pairs constants with literals; two tests walk it, first comparing
 * each pair and then checking that no literal appears twice. The other two tests send real events
 * through local dispatchers: one shows that a listener is found by the constant's value, the other
 * that the payload types must match as well as the name. No state is shared between tests apart
 * from the constant table, so they can run in any order.
 */
#include "core/events/event_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/events/app_event_dispatcher.h"

namespace qv {
namespace {

// One row of the table: the constant as the program sees it, next to a literal typed out by hand.
// The literal is the independent half of the check, so it must never be written in terms of the
// constant, or the comparison would hold for any text. The text often can't be worked out from the
// constant's spelling: CLICK_DICT is "showDict", HINT_PLAY_ALL is "showAnswer" and BOGGLE_DRAW is
// "crush_game_draw".
struct NameCase {
  // Read through EventNames, so an edit to the constant's text shows up here without touching the
  // table.
  const char* constant;
  // Expected text, compared with case and underscores counting: "ExtraWordRepeat" starts with a
  // capital, and names in camel case and in snake case stand side by side.
  const char* value;
};

// Every event name with the exact text senders and listeners agree on.
const NameCase kNames[] = {
    {EventNames::START_UP_READY, "startupReady"},
    {EventNames::GIFT_CODE_COMPLETED, "giftCodeCompleted"},
    {EventNames::PAYMENT_SUCCEED, "paymentSucceed"},
    {EventNames::PAYMENT_FAILED, "paymentFailed"},
    {EventNames::PAYMENT_RETRY, "paymentRetry"},
    {EventNames::UPDATE_LOG_RECORD, "update_log_record"},
    {EventNames::SHOW_HINT_GUIDE, "show_hint_guide"},
    {EventNames::DIALOG_OPENED, "dialogOpened"},
    {EventNames::DIALOG_CLOSED, "dialogClosed"},
    {EventNames::DIALOGS_ALL_CLEARED, "dialogsAllCleared"},
    {EventNames::MESSAGE_UPDATE, "message_update"},
    {EventNames::CLEAR_DIALOG_CLOSED, "clear_dialog_closed"},
    {EventNames::CHANGE_TAB_BUTTON_SELECTED, "change_tab_button_selected"},
    {EventNames::CHANGE_PAGE_INDEX, "change_page_index"},
    {EventNames::GAME_IS_READY, "gameIsReady"},
    {EventNames::GAME_WILL_FINISH, "gameWillFinish"},
    {EventNames::GAME_WILL_FAILURE, "gameWillFailure"},
    {EventNames::GAME_DID_FINISH, "gameDisFinish"},
    {EventNames::GAME_TRY_WRONG_ANSWER, "gameTryWrongAnswer"},
    {EventNames::CHECK_ANSWER_FAILED, "checkAnswerFailed"},
    {EventNames::OUT_GAME_PAGE, "outGamePage"},
    {EventNames::OPERATION_BEGAN, "operationBegan"},
    {EventNames::OPERATION_ENDED, "operationEnded"},
    {EventNames::OPERATION_CANCELED, "operationCanceled"},
    {EventNames::RECOGNIZE_STATE_CHANGED, "recognizeStateChanged"},
    {EventNames::REQUEST_CANCEL_OPERATION, "requestCancelOperation"},
    {EventNames::REQUEST_END_OPERATION, "requestEndOperation"},
    {EventNames::REQUEST_SHUFFLE, "requestShuffle"},
    {EventNames::MOVE_COMPLETED, "moveCompleted"},
    {EventNames::CHECK_ANSWER, "checkAnswer"},
    {EventNames::ANSWER_MATCHED, "answerMatched"},
    {EventNames::CHANGE_WORDPREVIEW_INDEXES, "changeWorePreviewIndexes"},
    {EventNames::CHANGE_LETTER_STATE, "changeLetterState"},
    {EventNames::CLEAR_LETTER_SELECTION_STATE, "clearLetterSelectionState"},
    {EventNames::COMBO_CHANGED, "comboChanged"},
    {EventNames::CHAIN_BROKEN, "chainBroken"},
    {EventNames::ERROR_LENGTH_WORD, "error_length_word"},
    {EventNames::ROUND_WORD, "roundWord"},
    {EventNames::FILL_BOARD_BOX, "fill_board_box"},
    {EventNames::SHOW_HINT, "showHint"},
    {EventNames::SHOW_BIG_HINT, "showBigHint"},
    {EventNames::HINT_SUCCEED, "hintSucceed"},
    {EventNames::USE_HINT_FOR_FREE, "useHintForFree"},
    {EventNames::USE_INFINITE_HINT, "useInfiniteHint"},
    {EventNames::USE_BIGHINT_FOR_FREE, "useBigHintForFree"},
    {EventNames::ON_HINT_BUTTON_CLICKED, "onHintButtonClicked"},
    {EventNames::HINT_BUTTON_BOOST, "hint_button_boost"},
    {EventNames::HINT_PLAY_ONE, "playHintAnim"},
    {EventNames::HINT_PLAY_MORE, "playMoreHintAnim"},
    {EventNames::HINT_PLAY_ALL, "showAnswer"},
    {EventNames::PLAY_NORMAL_HINT, "play_normal_hint"},
    {EventNames::PLAY_BIG_HINT, "play_big_hint"},
    {EventNames::USE_HAMMER, "useHammer"},
    {EventNames::USE_HAMMER_COMPLETE, "useHammerComplete"},
    {EventNames::HAMMER_SELECTING, "hammerSelecting"},
    {EventNames::HAMMER_LOCK_TARGET, "useHammerLockTarget"},
    {EventNames::SHOW_HAMMER_HINT, "showHammerHint"},
    {EventNames::LIFT_HAMMER_BUTTON, "liftHammerButton"},
    {EventNames::IS_HAMMER_HINT_OVER_PAN_REC, "isCurrentHammerHintOver"},
    {EventNames::SHOW_CAR_ACTION, "showCarAction"},
    {EventNames::ADD_EXTRA_WORD_BONUS, "addExtraWordBonus"},
    {EventNames::FIND_EXTRA_WORD, "findExtraWord"},
    {EventNames::FIND_YES_WORD, "findRightWord"},
    {EventNames::EXTRA_WORD_REPEAT, "ExtraWordRepeat"},
    {EventNames::ACTIVE_DIC_WORD, "activeDicWord"},
    {EventNames::CLICK_DICT, "showDict"},
    {EventNames::EXPLAIN_CLICK, "explain_click"},
    {EventNames::SHOW_EXPLAIN_MARK_ANIM, "show_explain_mark_anim"},
    {EventNames::SHOW_FLOAT_HINT_GUIDE_ANIM, "show_float_hint_guide_anim"},
    {EventNames::UPDATE_PROPS, "updateProps"},
    {EventNames::ANIMATE_CURRENCY, "animateCurrency"},
    {EventNames::SHOW_REMOVE_USELESS_GUIDE, "illusory_letters_shown"},
    {EventNames::HINT_AD_COUNT_CHANGE, "had_count_change"},
    {EventNames::HINT_AD_COUNTDOWN_CHANGE, "had_countdown_change"},
    {EventNames::HINT_AD_NO_FILL, "had_no_fill"},
    {EventNames::HINT_AD_COUNTDOWN_REMINDER, "had_ctdn_reminder"},
    {EventNames::CREDIT_CANVAS_SHAKE, "credit_canvas_shake"},
    {EventNames::UPDATE_COINS, "update_coins"},
    {EventNames::ADD_DIAMONDS_ACTION, "addDiamondsAction"},
    {EventNames::ADD_PROP_ACTION, "add_prop_item"},
    {EventNames::SHOW_FLOAT_IAP_GUIDE, "show_float_iap_guide"},
    {EventNames::HIDE_FLOAT_IAP_GUIDE, "hide_float_iap_guide"},
    {EventNames::SHOW_FREECOINS_BTN_ANIM, "show_freecoins_btn_anim"},
    {EventNames::HIDE_FREECOINS_BTN_ANIM, "hide_freecoins_btn_anim"},
    {EventNames::PROP_FREE_MODE, "prop_free_mode"},
    {EventNames::PIGGYBANK_UPDATED, "piggybank_updated"},
    {EventNames::ELPBANK_UPDATED, "elpbank_updated"},
    {EventNames::ADD_COIN_TO_PIGBANK, "addCoinToPigBank"},
    {EventNames::CHANGE_WALLPAPER, "change_wallpaper"},
    {EventNames::SHOW_IAP_DISCOUNT_ENTRY, "show_iap_discount_entry"},
    {EventNames::HIDE_IAP_DISCOUNT_ENTRY, "hide_iap_discount_entry"},
    {EventNames::IS_DAILY_BONUS_CLICKED, "is_daily_bonus_clicked"},
    {EventNames::GET_DAILT_BONUS_REWARD, "get_daily_bonus_reward"},
    {EventNames::SHOW_ALL_BUY_ITEM, "show_all_buy_item"},
    {EventNames::SHOW_LUCKY_SPIN_BUTTON, "show_lucky_spin_btn"},
    {EventNames::HIDE_LUCKY_SPIN_BUTTON, "hide_lucky_spin_btn"},
    {EventNames::GUIDE_PROGRESS, "guideProgress"},
    {EventNames::ALL_GUIDES_COMPLETED, "all_guides_completed"},
    {EventNames::SHOW_PLAY_MODE_GUIDE, "showPlayModeGuide"},
    {EventNames::GO_TO_TARGET_LEVEL, "gotoTargetLevel"},
    {EventNames::TRIGGER_ACTIVITY, "trigger_activity"},
    {EventNames::DEBLOCKING_NEW_MISSION, "deblocking_new_mission"},
    {EventNames::DEBLOCKING_DAILY_CHALLENGE, "deblocking_daily_challenge"},
    {EventNames::CURRENT_TREASUREHUNT_END, "current_treasurehunt_end"},
    {EventNames::SHOW_CHAPTER_CHEST_ANIM, "show_chapter_chest_anim"},
    {EventNames::SHOW_WHEEL_INFO, "show_wheel_info"},
    {EventNames::UPDATE_CLUB_BTN, "update_club_btn"},
    {EventNames::UPDATE_RATE_STAR, "updateRateStar"},
    {EventNames::WHERE_OR_NOT_FIRST_CLICKED, "whereOrNotFirstClicked"},
    {EventNames::LOGIN, "login"},
    {EventNames::LOGIN_SUCCESS_SETACTIVE, "login_result"},
    {EventNames::LOGIN_SUCCESS, "login_success"},
    {EventNames::LOGIN_FAIL, "login_fail"},
    {EventNames::LOGOUT_SETACTIVE, "logout_result"},
    {EventNames::LOGIN_HAS_TEAM, "login_has_team"},
    {EventNames::REFRESH_RANK_LIST, "refresh_rank_list"},
    {EventNames::TEAM_JOIN, "team_join"},
    {EventNames::TEAM_CREATE_SUCCESS, "team_create_success"},
    {EventNames::TEAM_QUIT, "team_quit"},
    {EventNames::TEAM_ENTRY_UPDATE, "team_entry_update"},
    {EventNames::RECEIVE_HELP_SUCCESS, "receive_help_success"},
    {EventNames::ASK_HELP_SUCCESS, "ask_help_success"},
    {EventNames::ENERGY_COUNT_CHANGE, "energy_count_change"},
    {EventNames::ENERGY_COUNTDOWN_CHANGE, "energy_countdown_change"},
    {EventNames::TICKET_COUNT_CHANGE, "ticket_count_change"},
    {EventNames::TICKET_COUNTDOWN_CHANGE, "ticket_countdown_change"},
    {EventNames::PAUSE_TIMER_COUNTDOWN, "pause_timer_countdown"},
    {EventNames::RESUME_TIMER_COUNTDOWN, "resume_timer_countdown"},
    {EventNames::PAUSE_CLOCK, "pause_clock"},
    {EventNames::RESUME_CLOCK, "resume_clock"},
    {EventNames::ROUND_TIMING, "roundTiming"},
    {EventNames::ROUND_WILL_FINISH, "roundWillFinish"},
    {EventNames::ROUND_FINISHED, "roundFinished"},
    {EventNames::TOOTH_CAN_MOVE, "toothCanMove"},
    {EventNames::TOOTH_INTERACTABLE, "toothInteractable"},
    {EventNames::VANTOR_PIECE_RESULT, "vantorpieceres"},
    {EventNames::VANTOR_POINT_DOWN, "vantorpointdown"},
    {EventNames::MISC_ITEM_CLICKED, "miscItemClicked"},
    {EventNames::MISC_ITEM_DISAPPEAR, "miscItemDisappear"},
    {EventNames::MOLE_ONLINE_ROBOT_FINISH, "moleOnlineRobotFinish"},
    {EventNames::BOGGLE_START_DRAW, "crush_game_start_draw"},
    {EventNames::BOGGLE_DRAW, "crush_game_draw"},
    {EventNames::BOGGLE_RESTART, "restart_boggle"},
    {EventNames::BOGGLE_MATCHED, "boggle_matched"},
    {EventNames::BOGGLE_GO_START, "boggle_go_start"},
    {EventNames::FREECOINS_VIDEO_LOADED, "freehintVideoLoaded"},
    {EventNames::FREECOINS_VIDEO_REWARDED, "freehintVideoRewarded"},
    {EventNames::FREECOINS_VIDEO_CLOSED, "freehintVideoClosed"},
    {EventNames::FREECOINS_VIDEO_CLICKED, "freehintVideoClicked"},
    {EventNames::SHOP_VIDEO_LOADED, "shopVideoLoaded"},
    {EventNames::SHOP_VIDEO_REWARDED, "shopVideoRewarded"},
    {EventNames::SHOP_VIDEO_CLOSED, "shopVideoClosed"},
    {EventNames::SHOP_VIDEO_CLICKED, "shopVideoClicked"},
    {EventNames::CAR_VIDEO_LOADED, "carVideoLoaded"},
    {EventNames::CAR_VIDEO_REWARDED, "carVideoRewarded"},
    {EventNames::CAR_VIDEO_CLOSED, "carVideoClosed"},
    {EventNames::CAR_VIDEO_CLICKED, "carVideoClicked"},
    {EventNames::LEVEL_FINISH_VIDEO_LOADED, "levelFinishVideoLoaded"},
    {EventNames::LEVEL_FINISH_VIDEO_REWARDED, "levelFinishVideoRewarded"},
    {EventNames::LEVEL_FINISH_VIDEO_CLOSED, "levelFinishVideoClosed"},
    {EventNames::LEVEL_FINISH_VIDEO_CLICKED, "levelFinishVideoClicked"},
    {EventNames::LEVEL_CHEST_VIDEO_LOADED, "levelChestVideoLoaded"},
    {EventNames::LEVEL_CHEST_VIDEO_REWARDED, "levelChestVideoRewarded"},
    {EventNames::LEVEL_CHEST_VIDEO_CLOSED, "levelChestVideoClosed"},
    {EventNames::LEVEL_CHEST_VIDEO_CLICKED, "levelChestVideoClicked"},
    {EventNames::RewardCoins_VIDEO_LOADED, "rewardCoinsVideoLoaded"},
    {EventNames::RewardCoins_VIDEO_REWARDED, "rewardCoinsVideoRewarded"},
    {EventNames::RewardCoins_VIDEO_CLOSED, "rewardCoinsVideoClosed"},
    {EventNames::RewardCoins_VIDEO_CLICKED, "rewardCoinsVideoClicked"},
    {EventNames::CONSTELLATION_RELIVE_VIDEO_LOADED, "constellationReliveVideoLoaded"},
    {EventNames::CONSTELLATION_RELIVE_VIDEO_REWARDED, "constellationReliveVideoRewarded"},
    {EventNames::CONSTELLATION_RELIVE_VIDEO_CLOSED, "constellationReliveVideoClosed"},
    {EventNames::CONSTELLATION_RELIVE_VIDEO_CLICKED, "constellationReliveVideoClicked"},
    {EventNames::PIGBANK_VIDEO_LOADED, "pigBankVideoLoaded"},
    {EventNames::PIGBANK_VIDEO_REWARDED, "pigBankVideoRewarded"},
    {EventNames::PIGBANK_VIDEO_CLOSED, "pigBankVideoClosed"},
    {EventNames::PIGBANK_VIDEO_CLICKED, "pigBankVideoClicked"},
    {EventNames::ELEPHANT_RELIVE_VIDEO_LOADED, "elephantVideoLoaded"},
    {EventNames::ELEPHANT_RELIVE_VIDEO_REWARDED, "elephantVideoRewarded"},
    {EventNames::ELEPHANT_RELIVE_VIDEO_CLOSED, "elephantVideoClosed"},
    {EventNames::ELEPHANT_RELIVE_VIDEO_CLICKED, "elephantVideoClicked"},
    {EventNames::NewModeRevive_VIDEO_LOADED, "newmoderevive_video_loaded"},
    {EventNames::NewModeRevive_VIDEO_REWARDED, "newmoderevive_video_rewarded"},
    {EventNames::NewModeRevive_VIDEO_CLOSED, "newmoderevive_video_closed"},
    {EventNames::NewModeRevive_VIDEO_CLICKED, "newmoderevive_video_clicked"},
    {EventNames::NewModeReward_VIDEO_LOADED, "newmodereward_video_loaded"},
    {EventNames::NewModeReward_VIDEO_REWARDED, "newmodereward_video_rewarded"},
    {EventNames::NewModeReward_VIDEO_CLOSED, "newmodereward_video_closed"},
    {EventNames::NewModeReward_VIDEO_CLICKED, "newmodereward_video_clicked"},
    {EventNames::ErrorFeedback_VIDEO_LOADED, "errorFeedbackVideoLoaded"},
    {EventNames::ErrorFeedback_VIDEO_REWARDED, "errorFeedbackVideoRewarded"},
    {EventNames::ErrorFeedback_VIDEO_CLOSED, "errorFeedbackVideoClosed"},
    {EventNames::ErrorFeedback_VIDEO_CLICKED, "errorFeedbackVideoClicked"},
};

// Guards against a constant's text being changed by accident. Code that uses the constant on both
// sides would go on working after such a change, but anything that spells the text out would stop
// matching without a build error. Only rows of kNames are looked at, so a new constant is covered
// once it has a row; a deliberate change of text needs the same edit in its row.
TEST(EventNamesTest, EveryValueIsExact) {
  // EXPECT_STREQ compares characters, where == on two const char* would compare addresses. It is
  // also non-fatal, so one run reports each row that differs instead of stopping at the first.
  for (const auto& c : kNames) EXPECT_STREQ(c.constant, c.value);
}

// Two constants with the same text would be one event to the dispatcher, and listeners for one
// would hear the other. Whole strings are compared, so a shared prefix is fine: "useHammer" and
// "useHammerComplete" are two names. The test reads the literals and leans on EveryValueIsExact to
// tie them to the constants.
TEST(EventNamesTest, ValuesAreDistinct) {
  // Holds std::string so that duplicates are found by content; a set of const char* would order
  // its entries by address.
  std::set<std::string> seen;
  // insert returns a pair whose second is false when the text is already in the set, so the
  // failure lands on the later of two equal rows. Streaming the value names the clash, which the
  // bare condition would not.
  for (const auto& c : kNames) EXPECT_TRUE(seen.insert(c.value).second) << c.value;
}

// Listener that counts how often it is called. Each test object gets its own count, so two
// listeners on one dispatcher can be told apart.
struct Counter {
  int calls = 0;
  // Taking the base event type leaves the payload open, so this handler suits an event sent by
  // name alone. It reads nothing from the event; being called is all that counts.
  void On(AppEventBase&) { ++calls; }
};

// Both listeners sit on the same dispatcher and a single event is sent, so the only difference
// between them is the string they registered with. The silent one shows that registering under an
// unknown name is accepted and simply never matches.
TEST(EventNamesTest, ListenerUnderConstantNameHearsNothing) {
  // The key is the value; a listener spelled like the constant never hears the event.
  AppEventDispatcher d;
  // Separate counters are needed here: with a shared one, a total of 1 would not tell which
  // registration had been reached.
  Counter by_name, by_value;
  // A plain literal with the identifier's spelling, the slip this test is about. Nothing at
  // compile time tells it from a real event name.
  d.AddEventListener("GAME_DID_FINISH", &by_name, &Counter::On);
  d.AddEventListener(EventNames::GAME_DID_FINISH, &by_value, &Counter::On);
  // Sent once, after both registrations, so the expected counts are exactly 0 and 1.
  d.DispatchEvent(EventNames::GAME_DID_FINISH);
  EXPECT_EQ(by_name.calls, 0);
  // Without this the zero above would prove little, since a dispatcher that delivered nothing
  // would pass too.
  EXPECT_EQ(by_value.calls, 1);
}

// One event name is used with two payload shapes, a single bool and a pair of bools. A handler
// made for one shape has to stay quiet when the other is sent under the same name, so a sender
// that adds or drops an argument loses its listeners without any error. The mismatched sends come
// first and the matching ones second, which shows that a mismatch also leaves the handler
// registered.
TEST(EventNamesTest, RoundWillFinishReachesOnlyTheMatchingPayload) {
  // One dispatcher per shape, so each holds a single listener and each count has only one possible
  // source.
  AppEventDispatcher one_bool_scene, two_bool_scene;
  int one = 0, two = 0;
  // Just the address of token is used, handed to both handlers; its value is never read here.
  // Sharing it is harmless because the handlers live on different dispatchers.
  int token = 0;
  // The lambda captures by reference, so the counters have to outlive the dispatches; both are
  // locals of this test. The template argument of MakeTokenHandler and the lambda's parameter must
  // name the same event type.
  one_bool_scene.AddEventListener(
      EventNames::ROUND_WILL_FINISH,
      MakeTokenHandler<AppEvent<bool>>(&token, [&](AppEvent<bool>&) { ++one; }));
  // Same name, but the handler is typed for two bools. AppEvent<bool> and AppEvent<bool, bool> are
  // unrelated types to the compiler, not a short and a long form of one event.
  two_bool_scene.AddEventListener(
      EventNames::ROUND_WILL_FINISH,
      MakeTokenHandler<AppEvent<bool, bool>>(&token, [&](AppEvent<bool, bool>&) { ++two; }));
  // The arguments decide the payload type: true, false makes a two-bool event, which the one-bool
  // handler must not take by dropping the second value.
  one_bool_scene.DispatchEventWith(EventNames::ROUND_WILL_FINISH, true, false);
  // The reverse case: a lone bool must not be padded out to two.
  two_bool_scene.DispatchEventWith(EventNames::ROUND_WILL_FINISH, true);
  // Checked before the matching sends; at the end, a wrong delivery would be mixed up with the
  // right one.
  EXPECT_EQ(one, 0);
  EXPECT_EQ(two, 0);
  // Now the shapes agree on both dispatchers, so each handler runs once and the counts go from 0
  // to 1.
  one_bool_scene.DispatchEventWith(EventNames::ROUND_WILL_FINISH, true);
  two_bool_scene.DispatchEventWith(EventNames::ROUND_WILL_FINISH, true, false);
  EXPECT_EQ(one, 1);
  EXPECT_EQ(two, 1);
}

}  // namespace
}  // namespace qv

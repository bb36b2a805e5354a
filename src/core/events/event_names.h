#pragma once
// Every dispatcher event name in one place. Dispatch goes by the string value, and some values
// deliberately differ from the constant's name because stored and sent data already use them.
// The trailing comment on each line gives the payload type the listeners must expect ("none":
// a bare AppEventBase; "list of T": AppListEvent<T>; "(A, B)": AppEvent<A, B>); "unused" marks
// a name kept for compatibility that nothing sends any more.

namespace qv {

class EventNames {
 public:
  // Start-up, launch links and payments.
  static constexpr const char* START_UP_READY = "startupReady";            // none
  static constexpr const char* GIFT_CODE_COMPLETED = "giftCodeCompleted";  // GiftCodeResult
  static constexpr const char* PAYMENT_SUCCEED = "paymentSucceed";         // (ShopItem, text)
  static constexpr const char* PAYMENT_FAILED = "paymentFailed";           // (ShopItem, text)
  static constexpr const char* PAYMENT_RETRY = "paymentRetry";             // none
  static constexpr const char* UPDATE_LOG_RECORD = "update_log_record";    // none
  static constexpr const char* SHOW_HINT_GUIDE = "show_hint_guide";        // none
  // Dialogs and pages.
  static constexpr const char* DIALOG_OPENED = "dialogOpened";               // none
  static constexpr const char* DIALOG_CLOSED = "dialogClosed";               // none
  static constexpr const char* DIALOGS_ALL_CLEARED = "dialogsAllCleared";    // none
  static constexpr const char* MESSAGE_UPDATE = "message_update";            // text
  static constexpr const char* CLEAR_DIALOG_CLOSED = "clear_dialog_closed";  // none
  // (int, bool, text)
  static constexpr const char* CHANGE_TAB_BUTTON_SELECTED = "change_tab_button_selected";
  static constexpr const char* CHANGE_PAGE_INDEX = "change_page_index";  // none
  // Word play: game flow, swipe and answers.
  static constexpr const char* GAME_IS_READY = "gameIsReady";                 // none
  static constexpr const char* GAME_WILL_FINISH = "gameWillFinish";           // int
  static constexpr const char* GAME_WILL_FAILURE = "gameWillFailure";         // int
  static constexpr const char* GAME_DID_FINISH = "gameDisFinish";             // none
  static constexpr const char* GAME_TRY_WRONG_ANSWER = "gameTryWrongAnswer";  // (int, int)
  static constexpr const char* CHECK_ANSWER_FAILED = "checkAnswerFailed";  // (text, array of int)
  static constexpr const char* OUT_GAME_PAGE = "outGamePage";              // bool
  static constexpr const char* OPERATION_BEGAN = "operationBegan";         // none
  static constexpr const char* OPERATION_ENDED = "operationEnded";         // (text, array of int)
  static constexpr const char* OPERATION_CANCELED = "operationCanceled";   // none
  static constexpr const char* RECOGNIZE_STATE_CHANGED = "recognizeStateChanged";    // bool
  static constexpr const char* REQUEST_CANCEL_OPERATION = "requestCancelOperation";  // none
  // (text, array of int)
  static constexpr const char* REQUEST_END_OPERATION = "requestEndOperation";
  static constexpr const char* REQUEST_SHUFFLE = "requestShuffle";  // none
  static constexpr const char* MOVE_COMPLETED = "moveCompleted";    // none
  static constexpr const char* CHECK_ANSWER = "checkAnswer";        // (text, array of int)
  static constexpr const char* ANSWER_MATCHED = "answerMatched";    // list of AnswerSlot
  // list of int
  static constexpr const char* CHANGE_WORDPREVIEW_INDEXES = "changeWorePreviewIndexes";
  static constexpr const char* CHANGE_LETTER_STATE = "changeLetterState";  // (int, bool)
  static constexpr const char* CLEAR_LETTER_SELECTION_STATE = "clearLetterSelectionState";  // none
  static constexpr const char* COMBO_CHANGED = "comboChanged";  // int (the new combo)
  // bool (on the chain's own dispatcher)
  static constexpr const char* CHAIN_BROKEN = "chainBroken";
  static constexpr const char* ERROR_LENGTH_WORD = "error_length_word";  // int
  static constexpr const char* ROUND_WORD = "roundWord";                 // unused
  static constexpr const char* FILL_BOARD_BOX = "fill_board_box";        // unused
  // Word play: hints, hammer, extra words and dictionary.
  static constexpr const char* SHOW_HINT = "showHint";                          // int
  static constexpr const char* SHOW_BIG_HINT = "showBigHint";                   // int
  static constexpr const char* HINT_SUCCEED = "hintSucceed";                    // (int, AnswerSlot)
  static constexpr const char* USE_HINT_FOR_FREE = "useHintForFree";            // none
  static constexpr const char* USE_INFINITE_HINT = "useInfiniteHint";           // none
  static constexpr const char* USE_BIGHINT_FOR_FREE = "useBigHintForFree";      // none
  static constexpr const char* ON_HINT_BUTTON_CLICKED = "onHintButtonClicked";  // none
  static constexpr const char* HINT_BUTTON_BOOST = "hint_button_boost";         // none
  static constexpr const char* HINT_PLAY_ONE = "playHintAnim";         // (scene object, text)
  static constexpr const char* HINT_PLAY_MORE = "playMoreHintAnim";    // (scene object, text)
  static constexpr const char* HINT_PLAY_ALL = "showAnswer";           // scene object
  static constexpr const char* PLAY_NORMAL_HINT = "play_normal_hint";  // (scene object, float)
  static constexpr const char* PLAY_BIG_HINT = "play_big_hint";        // (scene object, float)
  static constexpr const char* USE_HAMMER = "useHammer";               // unused
  // (LetterBox, bool, bool, bool, bool): the hammer's target, then whether it was frozen, whether
  // coins paid for the blow, whether it is an ordinary box, whether its word is now complete
  static constexpr const char* USE_HAMMER_COMPLETE = "useHammerComplete";
  static constexpr const char* HAMMER_SELECTING = "hammerSelecting";        // bool
  static constexpr const char* HAMMER_LOCK_TARGET = "useHammerLockTarget";  // LetterBox
  static constexpr const char* SHOW_HAMMER_HINT = "showHammerHint";         // LetterBox
  static constexpr const char* LIFT_HAMMER_BUTTON = "liftHammerButton";     // none
  static constexpr const char* IS_HAMMER_HINT_OVER_PAN_REC = "isCurrentHammerHintOver";  // bool
  static constexpr const char* SHOW_CAR_ACTION = "showCarAction";           // (int, int)
  static constexpr const char* ADD_EXTRA_WORD_BONUS = "addExtraWordBonus";  // (int, UI rectangle)
  static constexpr const char* FIND_EXTRA_WORD = "findExtraWord";           // (scene object, text)
  static constexpr const char* FIND_YES_WORD = "findRightWord";             // (scene object, text)
  static constexpr const char* EXTRA_WORD_REPEAT = "ExtraWordRepeat";       // none
  static constexpr const char* ACTIVE_DIC_WORD = "activeDicWord";           // none
  static constexpr const char* CLICK_DICT = "showDict";                     // none
  static constexpr const char* EXPLAIN_CLICK = "explain_click";             // WordLine
  static constexpr const char* SHOW_EXPLAIN_MARK_ANIM = "show_explain_mark_anim";          // none
  static constexpr const char* SHOW_FLOAT_HINT_GUIDE_ANIM = "show_float_hint_guide_anim";  // none
  static constexpr const char* UPDATE_PROPS = "updateProps";                               // none
  static constexpr const char* ANIMATE_CURRENCY = "animateCurrency";                       // float
  static constexpr const char* SHOW_REMOVE_USELESS_GUIDE = "illusory_letters_shown";       // none
  // Hint-ad counter.
  static constexpr const char* HINT_AD_COUNT_CHANGE = "had_count_change";          // int
  static constexpr const char* HINT_AD_COUNTDOWN_CHANGE = "had_countdown_change";  // int
  static constexpr const char* HINT_AD_NO_FILL = "had_no_fill";                    // none
  static constexpr const char* HINT_AD_COUNTDOWN_REMINDER = "had_ctdn_reminder";   // none
  // Economy, shop, banks and rewards.
  static constexpr const char* CREDIT_CANVAS_SHAKE = "credit_canvas_shake";          // none
  static constexpr const char* UPDATE_COINS = "update_coins";                        // int
  static constexpr const char* ADD_DIAMONDS_ACTION = "addDiamondsAction";            // unused
  static constexpr const char* ADD_PROP_ACTION = "add_prop_item";                    // none
  static constexpr const char* SHOW_FLOAT_IAP_GUIDE = "show_float_iap_guide";        // int
  static constexpr const char* HIDE_FLOAT_IAP_GUIDE = "hide_float_iap_guide";        // none
  static constexpr const char* SHOW_FREECOINS_BTN_ANIM = "show_freecoins_btn_anim";  // none
  static constexpr const char* HIDE_FREECOINS_BTN_ANIM = "hide_freecoins_btn_anim";  // none
  static constexpr const char* PROP_FREE_MODE = "prop_free_mode";                    // none
  static constexpr const char* PIGGYBANK_UPDATED = "piggybank_updated";              // none
  static constexpr const char* ELPBANK_UPDATED = "elpbank_updated";                  // none
  static constexpr const char* ADD_COIN_TO_PIGBANK = "addCoinToPigBank";  // (int, 3D vector)
  static constexpr const char* CHANGE_WALLPAPER = "change_wallpaper";     // none
  static constexpr const char* SHOW_IAP_DISCOUNT_ENTRY = "show_iap_discount_entry";  // none
  static constexpr const char* HIDE_IAP_DISCOUNT_ENTRY = "hide_iap_discount_entry";  // none
  static constexpr const char* IS_DAILY_BONUS_CLICKED = "is_daily_bonus_clicked";    // int
  // (EggReward, int)
  static constexpr const char* GET_DAILT_BONUS_REWARD = "get_daily_bonus_reward";
  static constexpr const char* SHOW_ALL_BUY_ITEM = "show_all_buy_item";         // none
  static constexpr const char* SHOW_LUCKY_SPIN_BUTTON = "show_lucky_spin_btn";  // unused
  static constexpr const char* HIDE_LUCKY_SPIN_BUTTON = "hide_lucky_spin_btn";  // unused
  // Guides, activities, levels and rating.
  // GuideTriggerStage (on the guide manager's own dispatcher)
  static constexpr const char* GUIDE_PROGRESS = "guideProgress";
  // bool (all guides completed)
  static constexpr const char* ALL_GUIDES_COMPLETED = "all_guides_completed";
  static constexpr const char* SHOW_PLAY_MODE_GUIDE = "showPlayModeGuide";                 // action
  static constexpr const char* GO_TO_TARGET_LEVEL = "gotoTargetLevel";                     // int
  static constexpr const char* TRIGGER_ACTIVITY = "trigger_activity";                      // unused
  static constexpr const char* DEBLOCKING_NEW_MISSION = "deblocking_new_mission";          // unused
  static constexpr const char* DEBLOCKING_DAILY_CHALLENGE = "deblocking_daily_challenge";  // unused
  static constexpr const char* CURRENT_TREASUREHUNT_END = "current_treasurehunt_end";      // unused
  static constexpr const char* SHOW_CHAPTER_CHEST_ANIM = "show_chapter_chest_anim";        // unused
  static constexpr const char* SHOW_WHEEL_INFO = "show_wheel_info";                        // unused
  static constexpr const char* UPDATE_CLUB_BTN = "update_club_btn";                        // none
  static constexpr const char* UPDATE_RATE_STAR = "updateRateStar";                        // int
  static constexpr const char* WHERE_OR_NOT_FIRST_CLICKED = "whereOrNotFirstClicked";      // none
  // Login, teams and rankings.
  static constexpr const char* LOGIN = "login";                           // unused
  static constexpr const char* LOGIN_SUCCESS_SETACTIVE = "login_result";  // bool
  static constexpr const char* LOGIN_SUCCESS = "login_success";           // LoginUserInfo
  static constexpr const char* LOGIN_FAIL = "login_fail";           // text (the failure message)
  static constexpr const char* LOGOUT_SETACTIVE = "logout_result";  // bool
  static constexpr const char* LOGIN_HAS_TEAM = "login_has_team";   // none
  static constexpr const char* REFRESH_RANK_LIST = "refresh_rank_list";        // none
  static constexpr const char* TEAM_JOIN = "team_join";                        // TeamInfo
  static constexpr const char* TEAM_CREATE_SUCCESS = "team_create_success";    // int
  static constexpr const char* TEAM_QUIT = "team_quit";                        // TeamInfo
  static constexpr const char* TEAM_ENTRY_UPDATE = "team_entry_update";        // none
  static constexpr const char* RECEIVE_HELP_SUCCESS = "receive_help_success";  // int
  static constexpr const char* ASK_HELP_SUCCESS = "ask_help_success";          // none
  // Timed events and club modes.
  static constexpr const char* ENERGY_COUNT_CHANGE = "energy_count_change";          // int
  static constexpr const char* ENERGY_COUNTDOWN_CHANGE = "energy_countdown_change";  // int
  static constexpr const char* TICKET_COUNT_CHANGE = "ticket_count_change";          // int
  static constexpr const char* TICKET_COUNTDOWN_CHANGE = "ticket_countdown_change";  // int
  static constexpr const char* PAUSE_TIMER_COUNTDOWN = "pause_timer_countdown";      // none
  static constexpr const char* RESUME_TIMER_COUNTDOWN = "resume_timer_countdown";    // none
  static constexpr const char* PAUSE_CLOCK = "pause_clock";                          // none
  static constexpr const char* RESUME_CLOCK = "resume_clock";                        // none
  static constexpr const char* ROUND_TIMING = "roundTiming";                         // none
  static constexpr const char* ROUND_WILL_FINISH = "roundWillFinish";     // (bool, bool) / bool
  static constexpr const char* ROUND_FINISHED = "roundFinished";          // bool
  static constexpr const char* TOOTH_CAN_MOVE = "toothCanMove";           // bool
  static constexpr const char* TOOTH_INTERACTABLE = "toothInteractable";  // bool
  static constexpr const char* VANTOR_PIECE_RESULT = "vantorpieceres";    // bool
  static constexpr const char* VANTOR_POINT_DOWN = "vantorpointdown";     // none
  // (Mole, bool) / Nail / Tooth
  static constexpr const char* MISC_ITEM_CLICKED = "miscItemClicked";
  static constexpr const char* MISC_ITEM_DISAPPEAR = "miscItemDisappear";  // none
  // Battles.
  // list of BattlePlayerInfo
  static constexpr const char* MOLE_ONLINE_ROBOT_FINISH = "moleOnlineRobotFinish";
  static constexpr const char* BOGGLE_START_DRAW = "crush_game_start_draw";  // 2D vector
  static constexpr const char* BOGGLE_DRAW = "crush_game_draw";              // 2D vector
  static constexpr const char* BOGGLE_RESTART = "restart_boggle";            // none
  static constexpr const char* BOGGLE_MATCHED = "boggle_matched";    // list of MatchPlayerInfo
  static constexpr const char* BOGGLE_GO_START = "boggle_go_start";  // none

  // Rewarded videos; payload VideoPosition.
  static constexpr const char* FREECOINS_VIDEO_LOADED = "freehintVideoLoaded";
  static constexpr const char* FREECOINS_VIDEO_REWARDED = "freehintVideoRewarded";
  static constexpr const char* FREECOINS_VIDEO_CLOSED = "freehintVideoClosed";
  static constexpr const char* FREECOINS_VIDEO_CLICKED = "freehintVideoClicked";
  static constexpr const char* SHOP_VIDEO_LOADED = "shopVideoLoaded";
  static constexpr const char* SHOP_VIDEO_REWARDED = "shopVideoRewarded";
  static constexpr const char* SHOP_VIDEO_CLOSED = "shopVideoClosed";
  static constexpr const char* SHOP_VIDEO_CLICKED = "shopVideoClicked";
  static constexpr const char* CAR_VIDEO_LOADED = "carVideoLoaded";
  static constexpr const char* CAR_VIDEO_REWARDED = "carVideoRewarded";
  static constexpr const char* CAR_VIDEO_CLOSED = "carVideoClosed";
  static constexpr const char* CAR_VIDEO_CLICKED = "carVideoClicked";
  static constexpr const char* LEVEL_FINISH_VIDEO_LOADED = "levelFinishVideoLoaded";
  static constexpr const char* LEVEL_FINISH_VIDEO_REWARDED = "levelFinishVideoRewarded";
  static constexpr const char* LEVEL_FINISH_VIDEO_CLOSED = "levelFinishVideoClosed";
  static constexpr const char* LEVEL_FINISH_VIDEO_CLICKED = "levelFinishVideoClicked";
  static constexpr const char* LEVEL_CHEST_VIDEO_LOADED = "levelChestVideoLoaded";
  static constexpr const char* LEVEL_CHEST_VIDEO_REWARDED = "levelChestVideoRewarded";
  static constexpr const char* LEVEL_CHEST_VIDEO_CLOSED = "levelChestVideoClosed";
  static constexpr const char* LEVEL_CHEST_VIDEO_CLICKED = "levelChestVideoClicked";
  static constexpr const char* RewardCoins_VIDEO_LOADED = "rewardCoinsVideoLoaded";
  static constexpr const char* RewardCoins_VIDEO_REWARDED = "rewardCoinsVideoRewarded";
  static constexpr const char* RewardCoins_VIDEO_CLOSED = "rewardCoinsVideoClosed";
  static constexpr const char* RewardCoins_VIDEO_CLICKED = "rewardCoinsVideoClicked";
  static constexpr const char* CONSTELLATION_RELIVE_VIDEO_LOADED = "constellationReliveVideoLoaded";
  static constexpr const char* CONSTELLATION_RELIVE_VIDEO_REWARDED =
      "constellationReliveVideoRewarded";
  static constexpr const char* CONSTELLATION_RELIVE_VIDEO_CLOSED = "constellationReliveVideoClosed";
  static constexpr const char* CONSTELLATION_RELIVE_VIDEO_CLICKED =
      "constellationReliveVideoClicked";
  static constexpr const char* PIGBANK_VIDEO_LOADED = "pigBankVideoLoaded";
  static constexpr const char* PIGBANK_VIDEO_REWARDED = "pigBankVideoRewarded";
  static constexpr const char* PIGBANK_VIDEO_CLOSED = "pigBankVideoClosed";
  static constexpr const char* PIGBANK_VIDEO_CLICKED = "pigBankVideoClicked";
  static constexpr const char* ELEPHANT_RELIVE_VIDEO_LOADED = "elephantVideoLoaded";
  static constexpr const char* ELEPHANT_RELIVE_VIDEO_REWARDED = "elephantVideoRewarded";
  static constexpr const char* ELEPHANT_RELIVE_VIDEO_CLOSED = "elephantVideoClosed";
  static constexpr const char* ELEPHANT_RELIVE_VIDEO_CLICKED = "elephantVideoClicked";
  static constexpr const char* NewModeRevive_VIDEO_LOADED = "newmoderevive_video_loaded";
  static constexpr const char* NewModeRevive_VIDEO_REWARDED = "newmoderevive_video_rewarded";
  static constexpr const char* NewModeRevive_VIDEO_CLOSED = "newmoderevive_video_closed";
  static constexpr const char* NewModeRevive_VIDEO_CLICKED = "newmoderevive_video_clicked";
  static constexpr const char* NewModeReward_VIDEO_LOADED = "newmodereward_video_loaded";
  static constexpr const char* NewModeReward_VIDEO_REWARDED = "newmodereward_video_rewarded";
  static constexpr const char* NewModeReward_VIDEO_CLOSED = "newmodereward_video_closed";
  static constexpr const char* NewModeReward_VIDEO_CLICKED = "newmodereward_video_clicked";
  static constexpr const char* ErrorFeedback_VIDEO_LOADED = "errorFeedbackVideoLoaded";
  static constexpr const char* ErrorFeedback_VIDEO_REWARDED = "errorFeedbackVideoRewarded";
  static constexpr const char* ErrorFeedback_VIDEO_CLOSED = "errorFeedbackVideoClosed";
  static constexpr const char* ErrorFeedback_VIDEO_CLICKED = "errorFeedbackVideoClicked";
};

}  // namespace qv

// Cloud copy of the progress: the snapshot's JSON forms, and the upload/download/choice flow
// against the stand-in server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "core/storage/synced_user_data.h"
#include "core/util/app_globals.h"
#include "engine/data/codec.h"
#include "engine/data/json_node.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/data_folder.h"
#include "game/login_ui.h"
#include "game/sync_dialogs.h"
#include "game/synchronize_scr.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"
#include "platform/platform_bridge.h"
#include "services/account/user_session.h"
#include "support/frame_pump.h"
#include "support/stand_in_server.h"
#include "support/temp_folder.h"
#include "ui/dialogs/dialog_contexts_levels.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/dialogs/ui_templates.h"

namespace qv {
namespace {

using test::PumpFrames;
using test::PumpFramesUntil;

// The names are compared as an ordered list, so a member that is added, dropped, renamed or moved
// fails the test. A new shared member needs its entry here at the place where ConvertToJson writes
// it.
TEST(SyncedUserDataTest, UploadDocumentHoldsTheFifteenSharedMembersOnly) {
  SyncedUserData fresh;
  JsonNode doc = fresh.ConvertToJson();
  std::vector<std::string> names;
  for (const auto& member : doc.Members()) names.push_back(member.first);
  const std::vector<std::string> expected = {"coinCount",
                                             "hintCount",
                                             "hammerCount",
                                             "bigHintCount",
                                             "currentLevel",
                                             "levelOrderOffset",
                                             "starCount",
                                             "cross_challenge_count",
                                             "max_league_level",
                                             "max_stars_of_week",
                                             "joined_team",
                                             "claim_jointeam_reward",
                                             "cross_challenge_time",
                                             "cur_difficulty_base",
                                             "cached_level_infos"};
  EXPECT_EQ(names, expected);
  // The record does have an expiredLevel, and the reader accepts it as "expireLevel", but it stays
  // out of what is uploaded.
  EXPECT_FALSE(doc.Has("expireLevel"));
  ASSERT_TRUE(doc["cross_challenge_time"].IsString());
  EXPECT_EQ(PrefsStore::ParseDateTime(doc["cross_challenge_time"].Value()),
            SyncedUserData::kEarliest)
      << "a player who never played the cross challenge uploads the earliest date-time";
  // The upload writes the array as a string holding its text, while the reader takes both that
  // form and a real array, as the next test shows.
  EXPECT_TRUE(doc["cached_level_infos"].IsString()) << "the array travels as its text";
}

TEST(SyncedUserDataTest, ReaderTakesBothNameSetsAndKeepsWhatIsMissing) {
  // These values differ from those in the replies below, so a kept local value cannot be mistaken
  // for one that was read.
  SyncedUserData local;
  local.coinCount = 120;
  local.curDifficultyBase = 3.5f;
  local.curCachedLevelInfos = "[7]";
  local.expiredLevel = 9;
  local.starCount = 44;
  struct Case {
    const char* name;
    const char* data;
    int coins;
    float base;
    const char* infos;
    int expired;
  };
  // Each member falls back on its own. In the second row the infos arrive as a real array and
  // still end up as the text "[1,2]". In the last row "lots", "x" and a text that is no array each
  // leave the local value in place, yet the parse as a whole succeeds.
  const Case cases[] = {
      {"shared names",
       R"({"coinCount":500,"cur_difficulty_base":2.25,"cached_level_infos":"[1,2]"})", 500, 2.25f,
       "[1,2]", 9},
      {"older download names",
       R"({"coinCount":500,"curDifficulty":2.25,"curCachedLevelInfos":[1,2],"expireLevel":30})",
       500, 2.25f, "[1,2]", 30},
      {"nothing but the level", R"({"currentLevel":12})", 120, 3.5f, "[7]", 9},
      {"wrong types keep the local values",
       R"({"coinCount":"lots","cur_difficulty_base":"x","cached_level_infos":"{not an array"})",
       120, 3.5f, "[7]", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto parsed = SyncedUserData::Parse(JsonNode::Parse(c.data), local);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->coinCount, c.coins);
    EXPECT_FLOAT_EQ(parsed->curDifficultyBase, c.base);
    EXPECT_EQ(parsed->curCachedLevelInfos, c.infos);
    EXPECT_EQ(parsed->expiredLevel, c.expired);
    // No row carries a star count, so the local 44 has to come through all of them.
    EXPECT_EQ(parsed->starCount, 44);
  }
  // A document that is not an object gives no record at all, rather than a copy of the local one,
  // so a caller can tell an unusable reply from one that merely lacks members.
  EXPECT_FALSE(SyncedUserData::Parse(JsonNode::Parse("[1]"), local).has_value());
  EXPECT_FALSE(SyncedUserData::Parse(JsonNode(), local).has_value());
}

TEST(SyncedUserDataTest, UploadReadsBackToTheSameRecord) {
  // The numbers differ from one another, except that coinCount and claim_jointeam_reward are both
  // 1, so a value read into the wrong field shows up in the comparison.
  SyncedUserData out;
  out.coinCount = 1;
  out.hintCount = 2;
  out.hammerCount = 3;
  out.bigHintCount = 4;
  out.currentLevel = 55;
  out.levelOrderOffset = 6;
  out.starCount = 7;
  out.curDifficultyBase = 1.75f;
  out.curCachedLevelInfos = R"([{"id":1}])";
  out.crossChallengeCount = 8;
  // A whole number of seconds, so the result does not hang on whether the text form keeps
  // fractions.
  out.crossChallengeLastTime = PrefsStore::DateTime(std::chrono::seconds(1'700'000'000));
  out.max_league_level = 9;
  out.max_stars_of_week = 10;
  out.joined_team = 11;
  out.claim_jointeam_reward = 1;
  // The document goes through its text, as it would over the network. No local record is passed,
  // so a member lost on the way cannot be filled in from the original.
  auto back = SyncedUserData::Parse(JsonNode::Parse(out.ConvertToJson().ToString()));
  ASSERT_TRUE(back.has_value());
  // Comparing the two documents covers all the uploaded members at once; expiredLevel is not among
  // them.
  EXPECT_EQ(back->ConvertToJson(), out.ConvertToJson());
  EXPECT_EQ(back->crossChallengeLastTime, out.crossChallengeLastTime);
}

// Replies are Base64 of their bytes; bodies are wrapped visibly; events are recorded.
class SyncBridge : public PlatformBridge {
 public:
  std::vector<std::string> events;
  std::optional<std::string> eud(std::string_view payload) override {
    return Base64Decode(payload);
  }
  std::optional<std::string> eudd(std::string_view payload) override {
    // The wrapper adds four characters in front and one behind, which is why the tests unwrap a
    // body with substr(4, size - 5): "ENC[{}]" has 7 characters, and 2 from position 4 give "{}".
    return "ENC[" + std::string(payload) + "]";
  }
  void ReportRealTimeEvent(std::string_view category, std::string_view action,
                           std::string_view label) override {
    // The slash before the label is added only with a label: "syncProgress", "post" and "success"
    // become "syncProgress/post/success", while an empty label leaves "syncProgress/post".
    events.push_back(std::string(category) + "/" + std::string(action) +
                     (label.empty() ? "" : "/" + std::string(label)));
  }
};

class CloudSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    DeviceClock::SetFixed(1'700'000'000'000);
    // The data folder is moved to this test's own temporary folder before the preferences are
    // wiped, so the wipe and the later saves stay inside it. TearDown goes the other way round: it
    // wipes first and lets go of the folder afterwards.
    DataFolder::Set(dir_.path());
    PrefsStore::DeleteAll();
    // The session cache and the two level singletons outlive a single test, so they are dropped
    // here or one test's progress would leak into the next.
    UserSession::ForgetCache();
    LevelController::ResetInstance();
    LevelManagerNew::ResetInstance();
    // The domain is a global that other tests in the same process read, so the old value is kept
    // for TearDown to put back.
    saved_domain_ = AppGlobals::Domain;
    AppGlobals::Domain = server_.base_url() + "/";
    bridge_ = std::make_shared<SyncBridge>();
    AppGlobals::PlatformAPI = bridge_;
    // The dialogs are registered as start-up registers them.
    UiTemplates::RegisterAll();
    RegisterAccountDialogs();
    SceneObject* root = SceneObject::Create("master");
    // The component belongs to its scene object and the fixture only borrows the pointer, so it
    // must not be used once the engine has been reset.
    sync_ = root->AddComponent<SynchronizeScr>();
    // Uploads are accepted by default; a test that needs another answer registers a new reply for
    // the same path. Downloads have no default, so a test that fetches the cloud copy sets one
    // first.
    server_.Reply("POST", "/con/udu", {200, R"({"code":0,"data":{}})"});
  }
  void TearDown() override {
    PrefsStore::DeleteAll();
    UserSession::ForgetCache();
    AppGlobals::PlatformAPI.reset();
    AppGlobals::Domain = saved_domain_;
    DeviceClock::Set({});
    DataFolder::Set("");
    Engine::Reset();
  }

  void LogIn(LoginType type = LoginType::Facebook) {
    // The session is written directly, without a login dialog or a request to the server. Facebook
    // is the default because a logout from such an account uploads the progress, while a guest's
    // does not.
    auto info = std::make_shared<LoginUserInfo>();
    info->Id = "u42";
    info->AuthType = type;
    UserSession::SaveUserInfo(info);
  }
  void ServeCloud(const std::string& envelope) {
    server_.Reply("GET", "/con/udd", {200, envelope});
  }
  int Uploads() const {
    // The count runs from the start of the test, so tests that loop over cases take it before each
    // pass and compare the difference.
    int n = 0;
    for (const auto& r : server_.Requests()) n += r.path == "/con/udu";
    return n;
  }
  bool HasEvent(const std::string& e) const {
    // The whole record is searched, however old the entry. A loop that waits for the same event in
    // each pass has to clear the list first, or the wait ends at once.
    for (const auto& x : bridge_->events) {
      if (x == e) return true;
    }
    return false;
  }

  test::TempFolder dir_;
  test::StandInServer server_;
  std::shared_ptr<SyncBridge> bridge_;
  SynchronizeScr* sync_ = nullptr;
  std::string saved_domain_;
};

TEST_F(CloudSyncTest, FirstSyncOfAnAccountUploadsTheLocalCopy) {
  LogIn();
  // AddCredits takes a change, not a balance, so the difference brings any starting balance to
  // 120: from 200 it adds -80.
  UserItems::AddCredits(120 - UserItems::GetCredits(), false, false);
  // An empty data object and a missing one both mean that the account has no cloud copy yet, so
  // the download turns straight into an upload without a choice.
  for (const char* reply : {R"({"code":0,"data":{}})", R"({"code":0})"}) {
    SCOPED_TRACE(reply);
    const int before = Uploads();
    ServeCloud(reply);
    sync_->GetServerData();
    ASSERT_TRUE(PumpFramesUntil([&] { return Uploads() == before + 1; }));
    EXPECT_FALSE(sync_->IsAwaitingChoice());
    const test::StandInRequest upload = server_.Requests().back();
    EXPECT_EQ(upload.Param("userid"), "u42");
    ASSERT_EQ(upload.body.rfind("ENC[", 0), 0u);
    // The progress sits under "data" in the uploaded envelope, beside the version that the
    // stale-upload test reads.
    JsonNode body = JsonNode::Parse(upload.body.substr(4, upload.body.size() - 5));
    EXPECT_EQ(body["data"]["coinCount"].AsInt(), 120);
    EXPECT_FALSE(body["data"].Has("expireLevel"));
  }
  // The request count rises when the server receives the upload, but success is reported only
  // after its reply has come back, so this needs a wait of its own.
  EXPECT_TRUE(PumpFramesUntil([&] { return HasEvent("syncProgress/post/success"); }));
}

TEST_F(CloudSyncTest, NothingIsUploadedWhileTheChoiceIsOpen) {
  LogIn();
  ServeCloud(R"({"code":0,"data":{"currentLevel":40,"coinCount":500,"starCount":90}})");
  sync_->GetServerData();
  ASSERT_TRUE(PumpFramesUntil([&] { return sync_->IsAwaitingChoice(); }));
  auto choice = sync_->PendingChoice();
  EXPECT_EQ(choice->level, 40);
  EXPECT_EQ(choice->coins, 500);
  EXPECT_EQ(choice->stars, 90);

  // A pause, a logout or a second reply during the choice must not overwrite the cloud copy.
  sync_->PostLocalData();
  sync_->GetServerData();
  // That something is not sent can only be shown by giving it time: the thirty frames let a
  // wrongly started upload reach the server before the count is read.
  PumpFrames(30);
  EXPECT_EQ(Uploads(), 0);
  // The pointers are compared, so a fresh context with equal numbers would fail too; the open
  // dialog's callbacks must stay those of the pending choice.
  EXPECT_EQ(sync_->PendingChoice(), choice) << "the open choice is kept";

  choice->localCallback();
  // The choice ends inside the callback, before the upload goes out. It has to, since an upload
  // asked for while a choice is open is dropped.
  EXPECT_FALSE(sync_->IsAwaitingChoice());
  EXPECT_TRUE(PumpFramesUntil([&] { return Uploads() == 1; }));
}

TEST_F(CloudSyncTest, ChoosingTheCloudCopySetsTheAmounts) {
  struct Case {
    const char* cloud_coins;
    int expected;
  };
  // From a balance of 120, a cloud amount of 500 sets 500 and -1 is raised to 0. The plain 0 must
  // count as a real amount and not as a missing one, which would leave the 120.
  const Case cases[] = {{"500", 500}, {"-1", 0}, {"0", 0}};
  LogIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cloud_coins);
    UserItems::AddCredits(120 - UserItems::GetCredits(), false, false);
    ServeCloud(std::string(R"({"code":0,"data":{"currentLevel":3,"coinCount":)") + c.cloud_coins +
               R"(,"max_league_level":4}})");
    sync_->GetServerData();
    ASSERT_TRUE(PumpFramesUntil([&] { return sync_->IsAwaitingChoice(); }));
    sync_->PendingChoice()->cloudCallback();
    DialogManager::Clear();  // the callback ran without the dialog's own buttons
    EXPECT_FALSE(sync_->IsAwaitingChoice());
    EXPECT_EQ(UserItems::GetCredits(), c.expected);
    // The fallback of -1 tells a key that was never written from the stored 4.
    EXPECT_EQ(PrefsStore::GetInt("max_league_level", -1), 4);
    PumpFrames(5);
  }
  EXPECT_EQ(Uploads(), 0) << "taking the cloud copy uploads nothing";
}

TEST_F(CloudSyncTest, FailuresTipAndReport) {
  LogIn();
  struct Case {
    const char* name;
    test::StandInReply reply;
  };
  const Case cases[] = {
      {"not an object", {200, "[1,2]"}},
      {"not JSON", {200, "{oops", "text/plain"}},
      {"server error", {500, "", "text/plain"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row waits for the same failure event, so the entry left by the row before would end
    // the wait early.
    bridge_->events.clear();
    server_.Reply("GET", "/con/udd", c.reply);
    sync_->GetServerData();
    ASSERT_TRUE(PumpFramesUntil([&] { return HasEvent("syncProgress/get_server/failed"); }));
    EXPECT_FALSE(sync_->IsAwaitingChoice());
  }
  // A download that failed is not an empty cloud. Uploading here, as the first sync does, could
  // overwrite a copy that merely could not be read.
  EXPECT_EQ(Uploads(), 0);
  // The handler is called directly with a status, which becomes part of the label: 404 is reported
  // as "fail_404".
  sync_->OnPostDataError("not found", 404);
  EXPECT_TRUE(HasEvent("syncProgress/post/fail_404"));
}

TEST_F(CloudSyncTest, FacebookLogoutUploadsBeforeTheSessionEnds) {
  struct Case {
    LoginType login;
    int uploads;
  };
  for (const Case& c : {Case{LoginType::Facebook, 1}, Case{LoginType::Guest, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.login));
    const int before = Uploads();
    LogIn(c.login);
    EXPECT_TRUE(SynchronizeScr::LogoutAfterUpload(sync_->gameObject()));
    // The session is over as soon as the call returns, while the upload still needs frames to get
    // out.
    EXPECT_FALSE(UserSession::IsLoggedIn());
    PumpFrames(30);
    EXPECT_EQ(Uploads() - before, c.uploads);
    if (c.uploads) {
      // The upload arrives after the logout and still names u42, so the user id has to be taken
      // before the session is cleared.
      EXPECT_EQ(server_.Requests().back().Param("userid"), "u42");
    }
  }
}

TEST_F(CloudSyncTest, AChoiceThatCannotOpenDoesNotBlockLaterUploads) {
  LogIn();
  // A broken template: the select-progress dialog cannot be built.
  SceneManager::RegisterTemplate(DialogManager::TemplatePath(DialogNames::SelectProgressDialog),
                                 [](SceneObject*) -> SceneObject* { return nullptr; });
  ServeCloud(R"({"code":0,"data":{"currentLevel":40}})");
  sync_->GetServerData();
  // The reply itself was valid; a choice that cannot be shown is reported under the same event as
  // a failed download.
  ASSERT_TRUE(PumpFramesUntil([&] { return HasEvent("syncProgress/get_server/failed"); }));
  EXPECT_FALSE(sync_->IsAwaitingChoice());
  // If the failed opening left a choice pending, this upload would be held back and so would each
  // later one.
  sync_->PostLocalData();
  EXPECT_TRUE(PumpFramesUntil([&] { return Uploads() == 1; }));
}

TEST_F(CloudSyncTest, TheChoiceRunsThroughItsDialogs) {
  struct Case {
    const char* name;
    bool pick_local;
    int uploads;
    int coins;
  };
  const Case cases[] = {{"cloud", false, 0, 500}, {"local", true, 1, 120}};
  LogIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = Uploads();
    UserItems::AddCredits(120 - UserItems::GetCredits(), false, false);
    ServeCloud(R"({"code":0,"data":{"currentLevel":40,"coinCount":500,"starCount":7,)"
               R"("hintCount":3,"hammerCount":2,"bigHintCount":1}})");
    sync_->GetServerData();
    // The wait is for the dialog itself and not just for the pending choice, since this test goes
    // through the dialogs instead of calling the callbacks.
    ASSERT_TRUE(PumpFramesUntil(
        [&] { return DialogManager::IsDialogShowing(DialogNames::SelectProgressDialog); }));
    std::shared_ptr<SelectProgressDialogContext> context = sync_->PendingChoice();
    ASSERT_TRUE(context);
    EXPECT_EQ(std::make_tuple(context->level, context->stars, context->coins, context->hintnum,
                              context->hammernum, context->bighintnum),
              std::make_tuple(40, 7, 500, 3, 2, 1));

    // The confirmation step runs the side it was opened for.
    auto option = std::make_shared<SelectProgressOptionContext>();
    option->context = context;
    option->isLocal = c.pick_local;
    auto* confirm = dynamic_cast<ProgressConfirmDialog*>(DialogManager::ShowDialog(
        DialogNames::ProgressConfirmDialog, option, DialogShowMode::kStack));
    ASSERT_NE(confirm, nullptr);
    confirm->OnConfirmClick();
    EXPECT_FALSE(sync_->IsAwaitingChoice());
    EXPECT_EQ(UserItems::GetCredits(), c.coins);
    PumpFrames(30);
    EXPECT_EQ(Uploads() - before, c.uploads);
    // A select dialog left over from this pass would satisfy the next pass's wait before its own
    // choice had opened.
    DialogManager::Clear();
    PumpFrames(10);
  }
}

TEST_F(CloudSyncTest, ALoginToAnExistingAccountOffersTheCloudCopy) {
  LogIn();
  auto user = UserSession::GetLoginUserInfo();
  user->IsFirstLogin = true;
  // The new account is checked first, because a dialog opened by the other half of the test would
  // still be showing.
  sync_->OnLoginSucceeded(user);
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::ChooseSyncDialog)) << "a new account";
  user->IsFirstLogin = false;
  // The second half goes through the event instead of the method, which also proves that the
  // component listens for it.
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::LOGIN_SUCCESS, user);
  EXPECT_TRUE(DialogManager::IsDialogShowing(DialogNames::ChooseSyncDialog));
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(SyncedUserDataTest, NumbersOutsideTheGamesRangesAreBroughtIntoThem) {
  SyncedUserData local;
  local.coinCount = 120;
  local.currentLevel = 8;
  struct Case {
    const char* data;
    int level;
    int coins;
    int offset;
  };
  // A number out of range moves to the nearest bound instead of falling back to the local value.
  // The coins 99999999999 do not fit a 32-bit int and must end at the cap of 1'000'000'000 without
  // wrapping. A missing member keeps the local 120 or 8. Text that spells a number is read, so
  // "12" gives level 12, while "abc" keeps the 120.
  const Case cases[] = {
      {R"({"currentLevel":-5,"coinCount":-2147483648})", 1, 0, 0},
      {R"({"currentLevel":2147483647,"coinCount":99999999999})", 8830, 1'000'000'000, 0},
      {R"({"currentLevel":0,"levelOrderOffset":-4})", 1, 120, 0},
      {R"({"levelOrderOffset":100000})", 8, 120, 8829},
      {R"({"currentLevel":"12","coinCount":"abc"})", 12, 120, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    auto parsed = SyncedUserData::Parse(JsonNode::Parse(c.data), local);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->currentLevel, c.level);
    EXPECT_EQ(parsed->coinCount, c.coins);
    EXPECT_EQ(parsed->levelOrderOffset, c.offset);
  }
}

TEST_F(CloudSyncTest, AStaleUploadLeadsToTheChoiceAndThenReplacesTheCopySeen) {
  LogIn();
  // The server holds version 6 from another device; this one has seen none.
  server_.Reply("POST", "/con/udu",
                {200, R"({"code":409,"msg":"The cloud copy is newer; download it first"})"});
  // The refusal travels in the body's code under HTTP status 200, so it reaches the handler for
  // successful replies and not OnPostDataError's kind of failure.
  ServeCloud(R"({"code":0,"data":{"currentLevel":500,"coinCount":70},"version":6})");
  sync_->PostLocalData();
  ASSERT_TRUE(PumpFramesUntil([&] { return sync_->IsAwaitingChoice(); }))
      << "the refused upload fetched the cloud copy and offered the choice";
  EXPECT_EQ(sync_->PendingChoice()->level, 500);
  // The loop keeps the body of the last upload and passes over the downloads in between. Call it
  // only once an upload has arrived: substr(4) throws on an empty body.
  auto upload_version = [&] {
    std::string body;
    for (const auto& r : server_.Requests()) {
      if (r.path == "/con/udu") body = r.body;
    }
    return JsonNode::Parse(body.substr(4, body.size() - 5))["version"].AsInt();
  };
  ASSERT_EQ(Uploads(), 1);

  // Keeping this device's progress replaces exactly the copy that was shown.
  server_.Reply("POST", "/con/udu", {200, R"({"code":0,"data":{"version":7}})"});
  sync_->PendingChoice()->localCallback();
  DialogManager::Clear();
  ASSERT_TRUE(PumpFramesUntil([&] { return Uploads() == 2; }));
  // The upload names the version it is based on: 6, learned from the download that opened the
  // choice.
  EXPECT_EQ(upload_version(), 6);
  // The count of two only shows that the request arrived. These frames let its reply be handled,
  // so that version 7 is known before the next upload is built.
  PumpFrames(5);
  sync_->PostLocalData();
  ASSERT_TRUE(PumpFramesUntil([&] { return Uploads() == 3; }));
  EXPECT_EQ(upload_version(), 7) << "the accepted upload's version is the next base";
}

TEST_F(CloudSyncTest, LogoutEndsTheSessionOnTheServerAfterTheLastUpload) {
  server_.Reply("POST", "/user/logout", {200, R"({"code":0,"data":{}})"});
  for (LoginType login : {LoginType::Facebook, LoginType::Guest}) {
    SCOPED_TRACE(static_cast<int>(login));
    // All requests are counted here, not only uploads, because the order of the upload and the
    // logout is what matters.
    const size_t before = server_.Requests().size();
    LogIn(login);
    UserSession::SaveSessionToken("session-of-u42");
    ASSERT_TRUE(SynchronizeScr::LogoutAfterUpload(sync_->gameObject()));
    EXPECT_TRUE(UserSession::SessionToken().empty()) << "forgotten on the device at once";
    ASSERT_TRUE(PumpFramesUntil([&] {
      const auto all = server_.Requests();
      // The size check keeps the logout of the first pass from ending the wait of the second.
      return all.size() > before && all.back().path == "/user/logout";
    }));
    const auto all = server_.Requests();
    std::vector<std::string> paths;
    for (size_t i = before; i < all.size(); ++i) paths.push_back(all[i].path);
    if (login == LoginType::Facebook) {
      EXPECT_EQ(paths, (std::vector<std::string>{"/con/udu", "/user/logout"}));
    } else {
      EXPECT_EQ(paths, (std::vector<std::string>{"/user/logout"}));
    }
    // The token is already gone from the device when this request goes out, so the logout has to
    // carry a copy taken beforehand.
    EXPECT_EQ(all.back().Header("session-token"), "session-of-u42");
  }
}

}  // namespace
}  // namespace qv

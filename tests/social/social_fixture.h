/*
 * Points the game at a local server and gives it a known player, so dialog code can send requests
 * and get prepared answers. A derived test passes the time, user id and coin balance to the
 * constructor. SetUp applies them once the dialog fixture is ready, and TearDown puts back the
 * domain, bridge, session cache and clock before the dialog fixture goes. Replies are set on
 * server_ before the dialog asks for them.
 */
#pragma once
// Social dialogs against a stand-in game server, as a logged-in guest at a fixed device time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/player/user_items.h"
#include "core/util/app_globals.h"
#include "engine/data/codec.h"
#include "engine/scene/clock.h"
#include "platform/platform_bridge.h"
#include "services/account/user_session.h"
#include "support/stand_in_server.h"
#include "ui/dialogs/dialog_fixture.h"

namespace qv::test {

// The desktop codec: encoded replies reach the game as Base64.
class Base64Bridge : public PlatformBridge {
 public:
  std::optional<std::string> eud(std::string_view payload) override {
    return Base64Decode(payload);
  }
};

class SocialDialogFixture : public DialogFixture {
 protected:
  SocialDialogFixture(int64_t now_ms, std::string user_id, int coins)
      : now_ms_(now_ms), user_id_(std::move(user_id)), coins_(coins) {}

  void SetUp() override {
    DialogFixture::SetUp();
    DeviceClock::SetFixed(now_ms_);
    AppGlobals::PlatformAPI = std::make_shared<Base64Bridge>();
    // Domain is global, so the old value is kept for TearDown to put back.
    saved_domain_ = AppGlobals::Domain;
    AppGlobals::Domain = server_.base_url() + "/";
    // Drops a user cached by an earlier test before the new one is saved.
    UserSession::ForgetCache();
    auto user = std::make_shared<LoginUserInfo>();
    user->Id = user_id_;
    user->AuthType = LoginType::Guest;
    UserSession::SaveUserInfo(user);
    UserItems::credit().SetAmount(coins_);
  }
  void TearDown() override {
    AppGlobals::Domain = saved_domain_;
    AppGlobals::PlatformAPI.reset();
    UserSession::ForgetCache();
    DeviceClock::Set({});
    DialogFixture::TearDown();
  }

  StandInServer server_;

 private:
  int64_t now_ms_;
  std::string user_id_;
  int coins_;
  std::string saved_domain_;
};

}  // namespace qv::test

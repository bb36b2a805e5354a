#pragma once
// A dialog fixture whose game server is a stand-in: the battle and wheel match dialogs ask it for
// opponents and load their portraits from it.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/util/app_globals.h"
#include "engine/net/http_client.h"
#include "game/wiring/wiring.h"
#include "platform/platform_bridge.h"
#include "services/account/user_session.h"
#include "services/images/picture_manager.h"
#include "support/stand_in_server.h"
#include "ui/dialogs/dialog_fixture.h"

namespace qv::test {

class MatchFixture : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    AppGlobals::PlatformAPI = std::make_shared<PlatformBridge>();
    saved_domain_ = AppGlobals::Domain;
    AppGlobals::Domain = server_.base_url() + "/";
    UserSession::ForgetCache();
    PictureManager::ClearMemory();
    InstallBattlesPorts();
  }
  void TearDown() override {
    server_.ReleaseHanging();
    AppGlobals::Domain = saved_domain_;
    AppGlobals::PlatformAPI.reset();
    UserSession::ForgetCache();
    PictureManager::ClearMemory();
    DialogFixture::TearDown();
  }

  static std::string ReadAsset(const std::string& path) {
    std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/assets/" + path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  int Requests(const std::string& path) const {
    int n = 0;
    for (const auto& r : server_.Requests()) n += r.path == path;
    return n;
  }
  // Game time runs on at full speed, with short looks for finished transfers.
  template <class Pred>
  bool Until(Pred done, float seconds = 12) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      Frames(1);
      if (done()) return true;
      HttpClient::WaitForActivity(0.002);
    }
    return false;
  }
  void Run(float seconds) {
    Until([] { return false; }, seconds);
  }

  StandInServer server_;
  std::string saved_domain_;
};

}  // namespace qv::test

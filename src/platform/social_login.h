#pragma once
// The social-login SDK as the Facebook login provider uses it. The desktop simulates one from the
// platform settings; without one installed, the SDK counts as never initialised.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct SocialAccessToken {
  std::string user_id;
  std::string token;  // a secret: kept in memory, never logged
};

class SocialLoginProvider {
 public:
  using GraphValues = std::map<std::string, std::string>;

  virtual ~SocialLoginProvider() = default;

  virtual bool IsInitialized() const = 0;
  // on_game_shown(false) while the SDK's own screens cover the game, (true) when they are gone.
  virtual void Init(std::function<void()> on_init_complete,
                    std::function<void(bool shown)> on_game_shown) = 0;
  virtual void ActivateApp() = 0;
  // done(true) when a user is logged in afterwards.
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(bool logged_in)> done) = 0;
  // done(nullopt) when the request gives no result at all.
  virtual void GraphGet(const std::string& path,
                        std::function<void(std::optional<GraphValues>)> done) = 0;
  virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
  virtual void LogOut() = 0;

  // The one provider of the run (installed with the platform bridge); may be null.
  static std::shared_ptr<SocialLoginProvider> Installed();
  static void Install(std::shared_ptr<SocialLoginProvider> provider);
};

}  // namespace qv

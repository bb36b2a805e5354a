#pragma once
// The social login of the desktop: the one Facebook account of the platform settings. Its answers
// come later, on the simulated Java side's clock (unscaled time), as an SDK's would.
#include <memory>

#include "platform/desktop_java_interop.h"
#include "platform/social_login.h"

namespace qv {

class DesktopSocialLogin : public SocialLoginProvider {
 public:
  explicit DesktopSocialLogin(std::weak_ptr<DesktopJavaInterop> side);

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> on_init_complete,
            std::function<void(bool shown)> on_game_shown) override;
  void ActivateApp() override {}
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(bool logged_in)> done) override;
  void GraphGet(const std::string& path,
                std::function<void(std::optional<GraphValues>)> done) override;
  std::optional<SocialAccessToken> CurrentAccessToken() const override;
  void LogOut() override { logged_in_ = false; }

 private:
  const DesktopPlatformSettings::Facebook* Account() const;
  void Later(double delay, std::function<void()> release);

  std::weak_ptr<DesktopJavaInterop> side_;
  std::function<void(bool)> on_game_shown_;
  bool initialized_ = false;
  bool logged_in_ = false;
};

}  // namespace qv

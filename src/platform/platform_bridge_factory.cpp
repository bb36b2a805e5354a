#include "platform/platform_bridge_factory.h"

#include "engine/util/log.h"
#include "platform/android_platform_bridge.h"
#include "platform/desktop_ad_screen.h"
#include "platform/desktop_java_interop.h"
#include "platform/desktop_social_login.h"

namespace qv {

std::unique_ptr<PlatformBridge> CreatePlatformBridge(const std::string& platform_arg,
                                                     const PlatformBridgeOptions& options) {
  std::shared_ptr<DesktopJavaInterop> interop;
  if (!platform_arg.empty() && platform_arg != "none") {
    std::string error;
    interop = DesktopJavaInterop::Load(platform_arg, &error);
    if (!interop) {
      Log::Error("Platform settings \"" + platform_arg + "\" unusable (" + error +
                 "); running with --platform none");
    }
  }
  // A simulated ad shows a stand-in while it plays.
  if (interop) interop->SetAdScreen(MakeDesktopAdPanel());
  // The social login follows the same settings; without them there is no SDK to log in with.
  SocialLoginProvider::Install(interop ? std::make_shared<DesktopSocialLogin>(interop) : nullptr);
  return std::make_unique<AndroidPlatformBridge>(std::move(interop), options.set_target_frame_rate);
}

}  // namespace qv

#pragma once
// Scene object names the Java side sends its messages to, and the message names. Both ends must
// agree exactly: the objects register these names, the platform layer posts to them.
#include <string_view>

namespace qv::platform_receivers {

// The persistent master object (its root carries GameMaster and the payment controller).
inline constexpr std::string_view kMasterObject = "GameMaster";
// Install source, remote-config updates, user groups, ad revenue.
inline constexpr std::string_view kBridgeChecker = "BridgeChecker";
// Gift-code verdicts.
inline constexpr std::string_view kApplicationStart = "ApplicationStart";
// Ad outcomes by position.
inline constexpr std::string_view kAdBridge = "AdBridge";

// To kMasterObject.
inline constexpr std::string_view kOnTimestampSynced = "OnTimestampSynced";
inline constexpr std::string_view kPaymentSuccess = "PaymentSuccess";
inline constexpr std::string_view kPaymentFailure = "PaymentFailure";

// To kBridgeChecker.
inline constexpr std::string_view kOnReferKeyword = "OnReferKeyword";
inline constexpr std::string_view kOnReUpdate = "OnReUpdate";
inline constexpr std::string_view kOnUserGroupUpdate = "OnUserGroupUpdate";
inline constexpr std::string_view kOnAdImpressionWithBid = "OnAdImpressionWithBid";
inline constexpr std::string_view kOnAdClk = "OnAdClk";

// To kApplicationStart.
inline constexpr std::string_view kOnGiftCodeVerificationCallback =
    "OnGiftCodeVerificationCallback";
inline constexpr std::string_view kOnGiftCodeVerificationError = "OnGiftCodeVerificationError";

// To kAdBridge; the ad messages carry the position number as decimal text.
inline constexpr std::string_view kOnAdLoaded = "OnAdLoaded";
inline constexpr std::string_view kOnAdRewarded = "OnAdRewarded";
inline constexpr std::string_view kOnAdClicked = "OnAdClicked";
inline constexpr std::string_view kOnAdClosed = "OnAdClosed";
inline constexpr std::string_view kOnAdFailure = "OnAdFailure";
inline constexpr std::string_view kOnVideoShown = "OnVideoShown";
inline constexpr std::string_view kOnVideoClosed = "OnVideoClosed";
inline constexpr std::string_view kOnInstantWakeInvoke = "OnInstantWakeInvoke";

// Relative name of the Java ad class the ad wrapper binds on its own.
inline constexpr std::string_view kAdJavaClass = "adbridge.AdBridgeHelper";

}  // namespace qv::platform_receivers

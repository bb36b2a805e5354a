#pragma once
// A position's ad configuration as the platform layer holds it.
#include <optional>
#include <string>
#include <vector>

#include "services/ads/ad_bridge.h"

namespace qv {

struct AdKeyConfig {
  int adNetwork = 0;  // an AdNetwork value
  std::string key;    // the unit id
  int priority = 0;
  int weight = 0;
  int keyStyle = 0;

  bool IsFaceBook() const { return adNetwork == static_cast<int>(AdNetwork::AudienceNetwork); }
  bool IsAdmob() const { return adNetwork == static_cast<int>(AdNetwork::Admob); }
};

struct AdPositionConfig {
  int enable = 0;
  int style = 0;
  int loadType = 0;
  int displayInterval = 0;
  std::vector<AdKeyConfig> ads;
};

class AdConfig {
 public:
  // Nothing for ad-free users, on the first launch, and when the platform has no (or no readable)
  // configuration for the position.
  static std::optional<AdPositionConfig> GetAdConfig(AdPosition position);
  // The record of a configuration text; nothing when it is not a JSON object.
  static std::optional<AdPositionConfig> Parse(const std::string& text);
};

}  // namespace qv

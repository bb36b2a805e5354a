/*
 * Keeps the run's provider in one function-local static, empty until Install fills it; installing
 * null empties it again.
 */
#include "platform/social_login.h"

#include <utility>

namespace qv {
namespace {

std::shared_ptr<SocialLoginProvider>& Slot() {
  static std::shared_ptr<SocialLoginProvider> slot;
  return slot;
}

}  // namespace

std::shared_ptr<SocialLoginProvider> SocialLoginProvider::Installed() { return Slot(); }

void SocialLoginProvider::Install(std::shared_ptr<SocialLoginProvider> provider) {
  Slot() = std::move(provider);
}

}  // namespace qv

/*
 * Plays the part of a social SDK with the one account in the desktop settings. Requests check
 * their state, then queue their callback through Later, which hands it to the simulated Java side
 * for release on a coming Tick. Init has to be answered before a login can succeed, and a login
 * before profile or token reads return data. The login flag is shared by all of these.
 */
#include "platform/desktop_social_login.h"

#include <utility>

namespace qv {

DesktopSocialLogin::DesktopSocialLogin(std::weak_ptr<DesktopJavaInterop> side)
    : side_(std::move(side)) {}

// The pointer reaches into the side's settings, so callers look it up afresh instead of storing
// it; null covers both a vanished side and settings without an account.
const DesktopPlatformSettings::Facebook* DesktopSocialLogin::Account() const {
  auto side = side_.lock();
  if (!side || !side->settings().facebook) return nullptr;
  return &*side->settings().facebook;
}

void DesktopSocialLogin::Later(double delay, std::function<void()> release) {
  // Without the simulated side nothing ever answers, as with an SDK that is not there.
  if (auto side = side_.lock()) side->Schedule(delay, std::move(release));
}

void DesktopSocialLogin::Init(std::function<void()> on_init_complete,
                              std::function<void(bool)> on_game_shown) {
  // Kept beyond Init, since each login calls it again.
  on_game_shown_ = std::move(on_game_shown);
  Later(0, [this, done = std::move(on_init_complete)] {
    initialized_ = Account() != nullptr;
    if (done) done();
  });
}

void DesktopSocialLogin::LogInWithReadPermissions(const std::vector<std::string>&,
                                                  std::function<void(bool)> done) {
  const DesktopPlatformSettings::Facebook* account = Account();
  if (!initialized_ || !account) {
    // Refusal is queued too, so the caller gets its answer by the same route as a success.
    Later(0, [done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  if (on_game_shown_) on_game_shown_(false);
  Later(account->delay, [this, done = std::move(done)] {
    const DesktopPlatformSettings::Facebook* a = Account();
    if (on_game_shown_) on_game_shown_(true);
    // Only a cancel fails here. With kError the login reports true and GraphGet then answers
    // nullopt.
    logged_in_ = a && a->outcome != DesktopPlatformSettings::Facebook::Outcome::kCancel;
    if (done) done(logged_in_);
  });
}

void DesktopSocialLogin::GraphGet(const std::string&,
                                  std::function<void(std::optional<GraphValues>)> done) {
  Later(0, [this, done = std::move(done)] {
    const DesktopPlatformSettings::Facebook* a = Account();
    if (!a || !logged_in_ || a->outcome == DesktopPlatformSettings::Facebook::Outcome::kError) {
      if (done) done(std::nullopt);
      return;
    }
    GraphValues values{{"id", a->id},
                       {"first_name", a->first_name},
                       {"last_name", a->last_name},
                       {"name", a->name}};
    // Email and picture are left out when empty, whereas id and names are present even as empty
    // text.
    if (!a->email.empty()) values["email"] = a->email;
    if (!a->picture.empty()) values["picture"] = a->picture;
    if (done) done(std::move(values));
  });
}

std::optional<SocialAccessToken> DesktopSocialLogin::CurrentAccessToken() const {
  const DesktopPlatformSettings::Facebook* a = Account();
  if (!logged_in_ || !a) return std::nullopt;
  return SocialAccessToken{a->id, a->token};
}

}  // namespace qv

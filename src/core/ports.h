#pragma once
// What the foundation asks of the layers above it. Each port gives its fallback until
// src/game/wiring/core.cpp installs the real answer at start-up.
#include <chrono>
#include <functional>
#include <optional>

#include "engine/scene/clock.h"
#include "engine/util/port.h"

namespace qv::core {

struct Ports {
  // A scene change: the open dialogs go, and the music fades out behind the curtain.
  Port<void()> clearDialogs{"core.clearDialogs"};
  Port<void()> fadeMusicOut{"core.fadeMusicOut"};
  // The back key: an open dialog takes it first; with none taking it, "QuitDialog" opens.
  Port<bool()> dialogsTakeEscape{"core.dialogsTakeEscape", [] { return false; }};
  Port<void()> openQuitDialog{"core.openQuitDialog"};

  // Spent hints count towards the conversion actions.
  Port<void()> hintsSpent{"core.hintsSpent"};
  Port<void()> bigHintsSpent{"core.bigHintsSpent"};
  // The title manager's star total, the truth for stars; none: the counted stars stand.
  Port<std::optional<int>()> titleTotalStars{"core.titleTotalStars",
                                             [] { return std::optional<int>(); }};
  Port<void()> updateTitles{"core.updateTitles"};
  // Each video view also counts towards the rewarded-video limit.
  Port<void()> recordAdViewCountForLimit{"core.recordAdViewCountForLimit"};

  // Online matchmaking for Mole: whether it took the request; when not, Mole opens the offline
  // scene.
  Port<bool(bool isBackHome, std::function<void()>& cancelAction)> moleOnlineEntry{
      "core.moleOnlineEntry", [](bool, std::function<void()>&) { return false; }};
  // "Now" for preference date-times without a default: the server clock once it is known.
  Port<std::chrono::sys_seconds()> serverNow{
      "core.serverNow",
      [] { return std::chrono::sys_seconds(std::chrono::seconds(DeviceClock::NowUnixSeconds())); }};
  // Whether the main scene's page is home right now.
  Port<bool()> isHomePageShown{"core.isHomePageShown", [] { return false; }};
};

Ports& ports();

}  // namespace qv::core

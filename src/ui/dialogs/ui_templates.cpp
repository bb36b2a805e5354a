/*
 * Runs the template registration of each dialog, panel and effect in one place and keeps no state
 * of its own. It has no guard against repeats, so every call runs all the registrations again.
 */
#include "ui/dialogs/ui_templates.h"

#include "ui/dialogs/bubble_dialog.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/dialogs/network_error_dialog.h"
#include "ui/dialogs/quit_dialog.h"
#include "ui/dialogs/tips_dialog.h"
#include "ui/fx/money_fly_animation.h"
#include "ui/fx/star_animation.h"
#include "ui/transitions/loading_panel.h"

namespace qv {

void UiTemplates::RegisterAll() {
  QuitDialog::RegisterTemplate();
  MessageDialog::RegisterTemplate();
  TipsDialog::RegisterTemplate();
  NetworkErrorDialog::RegisterTemplate();
  BubbleDialog::RegisterTemplate();
  LoadingPanel::RegisterTemplate();
  MoneyFlyAnimation::RegisterTemplates();
  StarAnimation::RegisterTemplate();
}

}  // namespace qv

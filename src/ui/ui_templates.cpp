/*
 * Gathers the template registration of the dialogs, the loading panel and the money and star
 * animations into one call. A template has to be registered before it can be instantiated by path,
 * so this must run before the first of them is shown, and a new one needs its own line here.
 */
#include "ui/ui_templates.h"

#include "ui/bubble_dialog.h"
#include "ui/loading_panel.h"
#include "ui/login_ui.h"
#include "ui/money_fly_animation.h"
#include "ui/message_dialog.h"
#include "ui/network_error_dialog.h"
#include "ui/quit_dialog.h"
#include "ui/star_animation.h"
#include "ui/sync_dialogs.h"
#include "ui/tips_dialog.h"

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
  ChooseSyncDialog::RegisterTemplate();
  SelectProgressDialog::RegisterTemplate();
  ProgressConfirmDialog::RegisterTemplate();
  LogoutConfirmDialog::RegisterTemplate();
  LoginFBGuideDialog::RegisterTemplate();
  FbConnectGuideDialog::RegisterTemplate();
}

}  // namespace qv

#include "battles/mole_online_match_dialog.h"

#include <memory>
#include <utility>

#include "ui/dialogs/dialog_contexts_battles.h"
#include "ui/dialogs/dialog_manager.h"

namespace qv {

void MoleOnlineMatchDialog::ShowDialog(bool isBackHome, PlayMode mode,
                                       std::function<void()> cancelAction) {
  auto context = std::make_shared<MoleOnlineMatchDialogContext>();
  context->IsBackHome = isBackHome;
  context->PlayMode = mode;
  context->CancleAction = std::move(cancelAction);
  DialogManager::ShowDialog(kName, context, DialogShowMode::kStack);
}

}  // namespace qv

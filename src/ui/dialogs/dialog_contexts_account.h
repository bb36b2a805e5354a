/*
 * Hands the opener's texture or scene reference to a dialog; both records only store what they are
 * given.
 */
#pragma once
// Context records of the login dialogs.
#include <memory>
#include <utility>

#include "engine/render/sprite.h"
#include "engine/scene/ref.h"
#include "ui/dialogs/dialog_context_base.h"

namespace qv {

class LogOutButton;

class LoginFBGuideDialogContext : public DialogContextBase {
 public:
  explicit LoginFBGuideDialogContext(std::shared_ptr<const Texture> tex) : Tex(std::move(tex)) {}
  std::shared_ptr<const Texture> Tex;
};

class LogoutConfirmDialogContext : public DialogContextBase {
 public:
  // Starts unset; the opener assigns it after construction.
  Ref<LogOutButton> button;
};

}  // namespace qv

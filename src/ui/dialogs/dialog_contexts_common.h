#pragma once
// Context records of the framework's own dialogs: toasts, the bubble and the simple close.
#include <optional>
#include <string>
#include <utility>

#include "engine/util/math_types.h"
#include "ui/dialogs/dialog_context_base.h"

namespace qv {

enum class BubbleDirection { Top = 0, Down = 1, Left = 2, Right = 3 };
enum class BubbleAdaptation { Horizontal = 0, Vertical = 1 };

class BubbleDialogContext : public DialogContextBase {
 public:
  BubbleDialogContext(BubbleDirection type, Vector3 pos, std::string message,
                      std::optional<BubbleAdaptation> adaptation = std::nullopt,
                      std::optional<bool> active = std::nullopt)
      : EBubbleType(type),
        Pos(pos),
        Active(active),
        Message(std::move(message)),
        EAdaptation(adaptation) {}

  BubbleDirection EBubbleType = BubbleDirection::Top;
  Vector3 Pos;  // world position the bubble points at
  std::optional<bool> Active;
  std::string Message;
  std::optional<BubbleAdaptation> EAdaptation;
};

class MessageDialogContext : public DialogContextBase {
 public:
  explicit MessageDialogContext(std::string message) : message(std::move(message)) {}
  std::string message;
};

class NetworkErrorDialogContext : public DialogContextBase {
 public:
  bool IsBackHome = false;  // closing goes to the home scene
};

class TipsDialogContext : public DialogContextBase {
 public:
  std::string context;  // the tip text
};

class SimpleCloseContext : public DialogContextBase {
 public:
  explicit SimpleCloseContext(DialogAction closeCallback)
      : CloseCallback(std::move(closeCallback)) {}
  DialogAction CloseCallback;
};

}  // namespace qv

#pragma once
// The standard dialog: a full-screen canvas root carrying the dialog component, a dim, and a white
// body (the dialog's viewTransform) with an optional title and close cross; content added through
// the frame stacks from the top of the body down, and the body grows to fit it.
//
// A new dialog in a few lines:
//
//   class HelloDialog : public DialogBaseT<DialogContextBase> {
//    public:
//     void OnOk() { Close(); }
//     static void Register() {
//       RegisterDialog<HelloDialog>("HelloDialog", DialogOptions::Modal("Hello"),
//                                   [](DialogFrame& frame, HelloDialog& dialog) {
//         frame.AddText("Welcome back!");
//         frame.AddButton("OK")->onClick().AddListener(&dialog, &HelloDialog::OnOk);
//       });
//     }
//   };
//   ...
//   DialogManager::ShowDialog("HelloDialog");
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "engine/util/math_types.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_kit.h"

namespace qv {

class Button;
class Image;
class SceneObject;
class Text;

struct DialogOptions {
  std::string title;        // empty: no title
  bool closeButton = true;  // the cross closes the dialog with Close(true, true)
  bool dim = true;          // darkens what lies behind and keeps taps from it
  bool body = true;         // false: no white panel (toasts and bubbles lay out their own)
  float width = Style::kDialogWidth;
  float minHeight = 0;  // the body grows with its content from here
  std::string panelSprite = "Sprites/dialog_bg";
  int sortingOrder = UiKit::kDialogSortingOrder;

  // The usual modal dialog: dim, white body, the title, the close cross.
  static DialogOptions Modal(std::string title, bool closeButton = true) {
    DialogOptions o;
    o.title = std::move(title);
    o.closeButton = closeButton;
    return o;
  }
  // Nothing around the content: no dim, no panel, no cross (toasts, bubbles).
  static DialogOptions Bare() {
    DialogOptions o;
    o.closeButton = false;
    o.dim = false;
    o.body = false;
    return o;
  }
};

class DialogFrame {
 public:
  DialogFrame(std::string name, SceneObject* parent, const DialogOptions& options);

  SceneObject* root() const { return root_; }
  // The body, or the root when the frame has none.
  SceneObject* body() const { return body_ ? body_ : root_; }
  Image* dim() const { return dim_; }
  Text* title() const { return title_; }
  Button* closeButton() const { return close_; }

  // Stacked content. A text of height 0 takes the height its wrapped lines need.
  Text* AddText(std::string text, TextStyle style = TextStyle::kBody, float height = 0);
  Button* AddButton(std::string label, ButtonKind kind = ButtonKind::kPrimary);
  // Buttons side by side, in the order given.
  std::vector<Button*> AddButtonRow(const std::vector<std::pair<std::string, ButtonKind>>& buttons);
  IconCount AddIconCount(std::string_view iconSprite, int count);
  // An empty block of content width for custom children.
  SceneObject* AddBlock(std::string name, float height);
  void AddSpace(float height) { cursor_ += height; }

  // Content width inside the padding.
  float contentWidth() const { return width_ - 2 * Style::kDialogPadding; }

  // Wires the frame to its dialog (body, close cross) and sizes the body to its content.
  void Finish(DialogBase& dialog);

 private:
  // Places a child at the cursor, centred across the body, and moves the cursor below it.
  void Place(SceneObject* child, float height);

  SceneObject* root_ = nullptr;
  SceneObject* body_ = nullptr;
  Image* dim_ = nullptr;
  Text* title_ = nullptr;
  Button* close_ = nullptr;
  float width_ = 0;
  float min_height_ = 0;
  float cursor_ = 0;  // distance from the body's top edge
};

// Registers the template "Dialogs/<name>": a DialogFrame with a T on its root, filled by `fill`.
// Register again after an engine reset (registrations belong to the engine).
template <class T>
void RegisterDialog(std::string_view name, DialogOptions options,
                    std::function<void(DialogFrame&, T&)> fill = nullptr) {
  std::string dialog_name(name);
  SceneManager::RegisterTemplate(
      DialogManager::TemplatePath(name),
      [dialog_name, options = std::move(options), fill = std::move(fill)](SceneObject* parent) {
        DialogFrame frame(dialog_name, parent, options);
        T* dialog = frame.root()->template AddComponent<T>();
        dialog->viewTransform = frame.body();
        if (fill) fill(frame, *dialog);
        frame.Finish(*dialog);
        return frame.root();
      });
}

}  // namespace qv

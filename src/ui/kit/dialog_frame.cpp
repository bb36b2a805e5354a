/*
 * Builds a dialog's object tree and stacks its content from the top down. The constructor makes
 * the root, dim, body, title and close cross; the Add methods create their pieces through UiKit
 * and hand them to Place, which positions them at cursor_ and moves it on. Finish reads the final
 * cursor_ to size the body, so it has to run after the last piece is added, as RegisterDialog
 * does.
 */
#include "ui/kit/dialog_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace qv {

DialogFrame::DialogFrame(std::string name, SceneObject* parent, const DialogOptions& options)
    : width_(options.width), min_height_(options.minHeight) {
  root_ = UiKit::CanvasRoot(std::move(name), parent, options.sortingOrder);
  if (options.dim) dim_ = UiKit::Dim(root_);
  if (options.body) {
    // A provisional height, kept above zero until Finish sets the real one.
    body_ = UiKit::Panel(root_, "View", {width_, std::max(min_height_, 1.f)}, options.panelSprite)
                ->gameObject();
    body_->AddComponent<CanvasGroup>();
  } else {
    // A full-screen body for dialogs that lay out their own pieces.
    body_ = UiKit::Node("View", root_);
    UiKit::Stretch(body_);
    body_->AddComponent<CanvasGroup>();
  }
  cursor_ = Style::kDialogPadding;
  if (!options.title.empty()) {
    const float title_height = std::ceil(Style::kFontTitle * 1.4f);
    // Room for the cross is left on both sides, not just the right, so the title stays centred: at
    // the default width that is 920 - 96 - 192 = 632.
    title_ = UiKit::Label(body_, "Title", options.title, TextStyle::kTitle,
                          {contentWidth() - 2 * Style::kCloseButtonSize, title_height});
    Place(title_->gameObject(), title_height);
    cursor_ += Style::kSpaceM;
  }
  if (options.closeButton) close_ = UiKit::CloseButton(body_);
}

void DialogFrame::Place(SceneObject* child, float height) {
  // Whole units keep the body's nine-slice seams on pixel rows.
  height = std::ceil(height);
  RectTransform* rt = RectTransform::Of(*child);
  // With anchor and pivot both at top centre, the y position is simply the distance from the
  // body's top edge to the child's top edge, negative because y points up here.
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetAnchoredPosition({0, -cursor_});
  cursor_ += height;
}

Text* DialogFrame::AddText(std::string text, TextStyle style, float height) {
  Text* label = UiKit::Label(body(), "Text", std::move(text), style, {contentWidth(), 100});
  // Best fit is off while measuring so that the height comes from the full font size, not a
  // shrunken one. One line of 40-unit body text takes at least 56.
  if (height <= 0) {
    // Wrapped to the content width at the style's size, never less than one line.
    label->SetResizeTextForBestFit(false);
    height = std::ceil(std::max(label->preferredHeight(), label->fontSize() * 1.4f));
    label->SetResizeTextForBestFit(true);
  }
  RectTransform::Of(*label->gameObject())->SetSizeDelta({contentWidth(), height});
  Place(label->gameObject(), height);
  cursor_ += Style::kSpaceM;
  return label;
}

Button* DialogFrame::AddButton(std::string label, ButtonKind kind) {
  // Named after its label, so automation finds it as "View/<label>".
  Button* button = UiKit::MakeButton(body(), label, label, kind);
  Place(button->gameObject(), Style::kButtonHeightMedium);
  cursor_ += Style::kSpaceM;
  return button;
}

std::vector<Button*> DialogFrame::AddButtonRow(
    const std::vector<std::pair<std::string, ButtonKind>>& buttons) {
  std::vector<Button*> out;
  if (buttons.empty()) return out;
  SceneObject* row = UiKit::Node("Buttons", body(), {contentWidth(), Style::kButtonHeightMedium});
  const float n = static_cast<float>(buttons.size());
  const float gap = Style::kSpaceM;
  // Buttons shrink only when the row would overflow. With a content width of 824, two keep their
  // 400 and sit at x = -212 and 212; three get about 258.7 each.
  const float w = std::min(Style::kButtonWidthMedium, (contentWidth() - gap * (n - 1)) / n);
  float x = -(w * n + gap * (n - 1)) / 2 + w / 2;
  for (const auto& [label, kind] : buttons) {
    Button* button = UiKit::MakeButton(row, label, label, kind, {w, Style::kButtonHeightMedium});
    RectTransform::Of(*button->gameObject())->SetAnchoredPosition({x, 0});
    x += w + gap;
    out.push_back(button);
  }
  Place(row, Style::kButtonHeightMedium);
  cursor_ += Style::kSpaceM;
  return out;
}

IconCount DialogFrame::AddIconCount(std::string_view iconSprite, int count) {
  IconCount ic = UiKit::MakeIconCount(body(), "IconCount", iconSprite, count);
  // The height is read back from the root because MakeIconCount derives it from its icon size.
  Place(ic.root, RectTransform::Of(*ic.root)->sizeDelta().y);
  cursor_ += Style::kSpaceM;
  return ic;
}

SceneObject* DialogFrame::AddBlock(std::string name, float height) {
  SceneObject* block = UiKit::Node(std::move(name), body(), {contentWidth(), height});
  Place(block, height);
  return block;
}

void DialogFrame::Finish(DialogBase& dialog) {
  // A viewTransform that is already set, for instance by a fill function, is kept.
  if (!dialog.viewTransform) dialog.viewTransform = body();
  if (close_) {
    close_->onClick().AddListener([self = Ref<DialogBase>(&dialog)] {
      if (self) self->Close(true, true);
    });
  }
  if (body_ && body_ != root_) {
    RectTransform* rt = RectTransform::Of(*body_);
    // Only a body with a fixed size is fitted; one stretched over the screen has differing anchors
    // and stays as it is. A title, a one-line body text and a button leave cursor_ at 405, which
    // gives 405 - 24 + 48 = 429.
    if (rt->anchorMin() == rt->anchorMax()) {
      // The last block's trailing gap becomes the bottom padding.
      float height =
          std::ceil(std::max(min_height_, cursor_ - Style::kSpaceM + Style::kDialogPadding));
      rt->SetSizeDelta({width_, height});
    }
  }
}

}  // namespace qv

#pragma once
// The building blocks every dialog and screen is made of, so that all of them look like one game:
// canvas roots, the dim behind dialogs, panels, text styles, primary/secondary/close buttons and an
// icon with a count. Colours, sizes and fonts come from Style (ui/kit/style.h) and the sprites of
// assets/Sprites/styles.json. Each call creates the object under `parent`, centred on it, and
// returns the component callers usually need.
//
//   Text* title = UiKit::Label(body, "Title", "Settings", TextStyle::kTitle, {800, 96});
//   Button* ok = UiKit::PrimaryButton(body, "Ok", "OK");
//   ok->onClick().AddListener(this, &SettingDialog::OnOk);
#include <string>
#include <string_view>
#include <utility>

#include "engine/util/math_types.h"
#include "ui/kit/style.h"

namespace qv {

class Button;
class Image;
class SceneObject;
class Text;

enum class TextStyle {
  kTitle,    // dialog titles: bold, dark
  kHeading,  // section heads: bold, dark
  kBody,     // running text on light surfaces
  kCaption,  // small secondary text
  kButton,   // button labels: bold, light
  kOnDark,   // running text on dark pills and the background
  kCount,    // amounts next to icons: bold, dark
};

enum class ButtonKind { kPrimary, kSecondary, kAccent };

// An icon with an amount beside it (coins, hints, stars).
struct IconCount {
  SceneObject* root = nullptr;
  Image* icon = nullptr;
  Text* count = nullptr;
  void SetCount(int amount) const;
};

class UiKit {
 public:
  // Dialog canvases draw above the scene's own canvases.
  static constexpr int kDialogSortingOrder = 10;

  // A bare UI object of `size` centred on its parent.
  static SceneObject* Node(std::string name, SceneObject* parent, Vector2 size = {100, 100});
  // A full-screen root: camera-mode canvas on the main camera, scaler on the 1080x1920 reference
  // (matching width), raycaster.
  static SceneObject* CanvasRoot(std::string name, SceneObject* parent = nullptr,
                                 int sortingOrder = kDialogSortingOrder);
  // Stretches a UI object over its whole parent.
  static void Stretch(SceneObject* object);
  // The dim behind a dialog; it also keeps taps from reaching what lies under the dialog.
  static Image* Dim(SceneObject* parent, Color color = Style::kOverlay);
  // A nine-sliced panel ("Sprites/dialog_bg", "Sprites/panel", "Sprites/card", "Sprites/toast_bg").
  static Image* Panel(SceneObject* parent, std::string name, Vector2 size,
                      std::string_view sprite = "Sprites/panel");
  static Text* Label(SceneObject* parent, std::string name, std::string text, TextStyle style,
                     Vector2 size);
  // A picture that lets taps through, centred on `at` in its parent.
  static Image* Picture(SceneObject* parent, std::string name, std::string_view sprite,
                        Vector2 size, Vector2 at = {0, 0});
  // An empty label that lets taps through, centred on `at`; a font size of 0 keeps the style's.
  static Text* PlacedLabel(SceneObject* parent, std::string name, TextStyle style, Vector2 size,
                           Vector2 at, int fontSize = 0);
  static void ApplyTextStyle(Text& text, TextStyle style);
  static Button* MakeButton(SceneObject* parent, std::string name, std::string label,
                            ButtonKind kind,
                            Vector2 size = {Style::kButtonWidthMedium, Style::kButtonHeightMedium});
  static Button* PrimaryButton(SceneObject* parent, std::string name, std::string label) {
    return MakeButton(parent, std::move(name), std::move(label), ButtonKind::kPrimary);
  }
  static Button* SecondaryButton(SceneObject* parent, std::string name, std::string label) {
    return MakeButton(parent, std::move(name), std::move(label), ButtonKind::kSecondary);
  }
  // The red round cross, pinned inside the top-right corner of `parent`.
  static Button* CloseButton(SceneObject* parent, std::string name = "CloseButton");
  // The button's label text (nullptr when it has none).
  static Text* ButtonLabel(const Button& button);
  static IconCount MakeIconCount(SceneObject* parent, std::string name, std::string_view iconSprite,
                                 int count, float iconSize = 96);
  // A dark pill with one line of light text: the look of toasts and tips.
  static Text* Pill(SceneObject* parent, std::string name, std::string text, Vector2 size);
};

}  // namespace qv

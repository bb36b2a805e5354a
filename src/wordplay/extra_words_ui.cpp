/*
 * Shows the player's extra words as a live count on a button and as a grid of tappable entries in
 * a dialog. Both read the list from BoardServices, but the button polls it each frame while the
 * dialog copies it once in SetContext. RegisterTemplate builds the hidden entry that SetContext
 * later clones for each word.
 */
#include "wordplay/extra_words_ui.h"

#include "core/util/app_globals.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/audio/sound_helper.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/ui_kit.h"
#include "wordplay/board_services.h"

namespace qv {

void ExtraButton::OnEnable() {
  // The event only tells of later updates, so the state at the time of enabling is read here.
  CheckFull();
  AppGlobals::EventDispatcher().AddEventListener(
      kBankUpdated, MakeTokenHandler<AppEventBase>(this, [this](AppEventBase&) { CheckFull(); }));
  listening_ = true;
}

void ExtraButton::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  AppGlobals::EventDispatcher().RemoveEventListener(
      kBankUpdated, MakeTokenHandler<AppEventBase>(this, [](AppEventBase&) {}));
}

void ExtraButton::CheckFull() {
  const bool full = BoardServices::Get().IsElephantBankFull();
  if (Image* l = light.get()) l->gameObject()->SetActive(full);
  // Index 1 is the icon for a full bank, index 0 the one for any other state.
  if (Image* i = icon.get()) i->SetSpritePath(elpIcons[full ? 1 : 0]);
}

void ExtraButton::Update() {
  const std::vector<std::string>* words = BoardServices::Get().ExtraWords();
  const int n = words ? static_cast<int>(words->size()) : 0;
  // Text is set only when the count differs from the last one shown; a null list counts as 0.
  if (n == shown_) return;
  shown_ = n;
  if (Text* t = extraText.get()) t->SetText(std::to_string(n));
}

// Points the copied references at the clone's own text and button; otherwise SetData on a clone
// would write to the template's.
void ExtraWordItem::OnCloned(const CloneMap& map) {
  wordText = map.Map(wordText);
  clickButton = map.Map(clickButton);
}

void ExtraWordItem::SetData(const std::string& w) {
  word = w;
  if (Text* t = wordText.get()) t->SetText(w);
  if (Button* b = clickButton.get()) {
    // Dropping earlier listeners keeps a repeated SetData from opening the dictionary twice on one
    // tap.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self = Ref<ExtraWordItem>(this)] {
      if (ExtraWordItem* item = self.get()) item->OnClick();
    });
  }
}

void ExtraWordItem::OnClick() {
  BoardServices& services = BoardServices::Get();
  // Tapping a word that has no definition does nothing.
  if (services.HasDefinition(word)) services.OpenDictionary(word);
}

void ExtraWordDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<ExtraWordDialogContext>::SetContext(context);
  const std::vector<std::string>* words = BoardServices::Get().ExtraWords();
  extraWords = words ? *words : std::vector<std::string>{};
  if (Button* b = closeButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self = Ref<ExtraWordDialog>(this)] {
      ExtraWordDialog* d = self.get();
      if (!d) return;
      SoundHelper::Close();
      // Unhooked before closing, so a second tap cannot run the close again.
      if (Button* cb = d->closeButton.get()) cb->onClick().RemoveAllListeners();
      d->Close(true, false);
    });
  }
  ExtraWordItem* tpl = extraWordItem.get();
  SceneObject* parent = content.get();
  // The close button is already wired by now, so a dialog without a template or content can still
  // be closed.
  if (!tpl || !parent) return;
  for (size_t i = 0; i < extraWords.size(); ++i) {
    SceneObject* row = SceneObject::Instantiate(tpl->object(), parent);
    // The template is inactive, so its copy has to be switched on.
    row->SetActive(true);
    row->SetName("Word" + std::to_string(i));
    // Three to a line, top down.
    RectTransform::Of(*row)->SetAnchoredPosition(
        {-260.f + 260.f * static_cast<float>(i % 3), 230.f - 90.f * static_cast<float>(i / 3)});
    ExtraWordItem* item = row->GetComponent<ExtraWordItem>();
    if (!item) continue;
    item->SetData(extraWords[i]);
    extraWordItems.push_back(Ref<ExtraWordItem>(item));
  }
}

void ExtraWordDialog::RegisterTemplate() {
  RegisterDialog<ExtraWordDialog>(
      DialogNames::ExtraWordDialog, DialogOptions::Modal("Extra words"),
      [](DialogFrame& frame, ExtraWordDialog& dialog) {
        dialog.closeButton = Ref<Button>(frame.closeButton());
        frame.AddText("Words you found that are not on the board", TextStyle::kCaption);
        SceneObject* list = frame.AddBlock("Content", 560);
        dialog.content = Ref<SceneObject>(list);
        // At 240 by 76, entries leave gaps of 20 and 14 within the 260 by 90 grid step used in
        // SetContext.
        SceneObject* row = UiKit::Node("ExtraWordItem", list, {240, 76});
        row->SetActive(false);
        Image* bg = row->AddComponent<Image>();
        bg->SetSpritePath("Sprites/rounded");
        Button* b = row->AddComponent<Button>();
        Text* t = UiKit::Label(row, "Word", "", TextStyle::kHeading, {230, 70});
        ExtraWordItem* item = row->AddComponent<ExtraWordItem>();
        item->wordText = Ref<Text>(t);
        item->clickButton = Ref<Button>(b);
        dialog.extraWordItem = Ref<ExtraWordItem>(item);
      });
}

void ExtraWordBonus::SetCount(int count) {
  // Stored even when there is no label to show it.
  count_ = count;
  if (Text* t = countLabel.get()) t->SetText(std::to_string(count));
}

}  // namespace qv

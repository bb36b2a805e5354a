/*
 * Builds a strip of word pages that slides behind a clipped card, and turns it by button or swipe.
 * SetContext looks the words up, clones one page for each definition found, then starts the mover
 * and the pager. Both ways of turning end in DicMoveArea::Turn, which owns the page index and
 * passes it on to the pager and to the dialog's title. Page positions, the pager and the titles
 * all count from the same list of found words, so the pages must exist before the mover and pager
 * are initialised.
 */
#include "levels/dictionary_dialog.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "levels/dictionary_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/ui_kit.h"

namespace qv {

// The copied reference still points at the template's label; mapping it gives each cloned page its
// own text to write to.
void DicItem::OnCloned(const CloneMap& map) { text = map.Map(text); }

// Puts page 0 in view. It reads Count(), so items must be filled first. With 3 pages the strip
// goes to 3 * 824 - 412 = 2060, which cancels page 0's own offset of -2060.
void DicMoveArea::Init() {
  index = 0;
  if (SceneObject* c = content.get()) {
    RectTransform* rt = RectTransform::Of(*c);
    rt->SetAnchoredPosition(
        {static_cast<float>(Count()) * kPageWidth - kPageWidth / 2, rt->anchoredPosition().y});
  }
}

// A step of 1 goes back a page, -1 goes forward, and 0 (pressed at either end) slides to where the
// strip already belongs. The target is worked out from the index, not from the strip's present
// position, so a turn during a slide still ends on a page boundary. With 3 pages, going from 0 to
// 1 gives (3 - 1 - 1) * 824 + 412 = 1236.
void DicMoveArea::Turn(int step) {
  if (SceneObject* c = content.get()) {
    const float x = static_cast<float>(Count() - 1 - (index - step)) * kPageWidth + kPageWidth / 2;
    DOAnchorPosX(*RectTransform::Of(*c), x, 0.5f);
  }
  index -= step;
  if (DicPageArea* area = dicPageArea.get()) area->Show(index);
  if (DictionaryDialog* d = dictionaryDialog.get()) d->ShowTitle(index);
}

void DicMoveArea::OnSwipe(float dx, float dy) {
  // Mostly vertical drags and those of 10 or less sideways are dropped. Past this line dx is above
  // 10 or below -10, so (-40, 15) turns to the next page.
  if (std::fabs(dy) > std::fabs(dx) || std::fabs(dx) <= kSwipeMin) return;
  if (dx > kSwipeMin) {
    OnClickLastButton();
  } else {
    OnClickNextButton();
  }
}

void DicMoveArea::Update() {
  RectTransform* rt = RectTransform::Of(*this);
  const Vector2 p = Input::pointerPosition();
  if (Input::GetPointerDown() &&
      RectTransformUtility::RectangleContainsScreenPoint(*rt, p, Camera::main())) {
    startPos = p;
    // The release may land outside the area; what counts is that the press began inside it.
    down_ = true;
  } else if (Input::GetPointerUp() && down_) {
    down_ = false;
    OnSwipe(p.x - startPos.x, p.y - startPos.y);
  }
}

void DicPageArea::Init(int count) {
  if (Button* l = lastButton.get()) {
    l->onClick().AddListener([area = dicMoveArea] {
      if (DicMoveArea* a = area.get()) a->OnClickLastButton();
    });
  }
  if (Button* n = nextButton.get()) {
    n->onClick().AddListener([area = dicMoveArea] {
      if (DicMoveArea* a = area.get()) a->OnClickNextButton();
    });
  }
  dots = count;
  if (count == 0) {
    if (Text* t = pageText.get()) t->gameObject()->SetActive(false);
  }
}

void DicPageArea::Show(int index) {
  // Without this, zero dots would clamp the index to 0 and print "1 / 0".
  if (dots == 0) return;
  index = std::max(0, std::min(index, dots - 1));
  if (Text* t = pageText.get())
    t->SetText(std::to_string(index + 1) + " / " + std::to_string(dots));
  if (Button* n = nextButton.get()) n->gameObject()->SetActive(index < dots - 1);
  if (Button* l = lastButton.get()) l->gameObject()->SetActive(index > 0);
}

void DictionaryDialog::SetContext(const std::shared_ptr<DialogContextBase>& context) {
  DialogBaseT<DictionaryDialogContext>::SetContext(context);
  if (Button* b = closeButton.get()) {
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([self = Ref<DictionaryDialog>(this)] {
      if (DictionaryDialog* d = self.get()) {
        // Dropping the listeners before closing keeps a second tap from closing the dialog again.
        if (Button* cb = d->closeButton.get()) cb->onClick().RemoveAllListeners();
        d->Close(true, true);
      }
    });
  }
  const std::vector<std::string> words =
      selfContext ? selfContext->Letters : std::vector<std::string>{};
  DicMoveArea* move = dicMoveArea.get();
  SceneObject* strip = content.get();
  DicItem* tpl = dicItemPre.get();
  pageWords.clear();
  std::vector<std::string> texts;
  for (const std::string& w : words) {
    auto def = DictionaryManager::Instance().GetWordDefinition(w);
    // Words without a definition get no page, so a page number indexes pageWords, not the
    // context's list. If the second of three words is missing, page 1 shows the third.
    if (!def) continue;
    pageWords.push_back(w);
    texts.push_back("<size=60>" + w + "</size>\n" + def->Definition);
  }
  const int count = static_cast<int>(texts.size());
  if (move) move->items.clear();
  for (int i = 0; i < count && tpl && strip; ++i) {
    SceneObject* page = SceneObject::Instantiate(tpl->object(), strip);
    page->SetActive(true);
    page->SetName("Page" + std::to_string(i));
    // Pages are laid out leftwards from the strip's origin, the last one nearest: for 3 pages
    // -2060, -1236 and -412. Added to the strip's position, the current page comes to 0.
    RectTransform::Of(*page)->SetAnchoredPosition(
        {-(static_cast<float>(count - 1 - i) * DicMoveArea::kPageWidth +
           DicMoveArea::kPageWidth / 2),
         0});
    DicItem* item = page->GetComponent<DicItem>();
    if (item && item->text) item->text->SetText(texts[static_cast<size_t>(i)]);
    if (move) move->items.push_back(Ref<DicItem>(item));
  }
  if (move) move->Init();
  if (DicPageArea* area = dicPageArea.get()) {
    area->gameObject()->SetActive(count >= 2);
    area->Init(count);
    area->Show(0);
  }
  // With fewer than two pages the pager is hidden, and the card takes the tall size.
  const float h = count <= 1 ? kTallHeight : kShortHeight;
  if (SceneObject* m = moveAreaTrans.get()) {
    RectTransform* rt = RectTransform::Of(*m);
    rt->SetSizeDelta({rt->sizeDelta().x, h});
  }
  if (strip) {
    RectTransform* rt = RectTransform::Of(*strip);
    rt->SetSizeDelta({rt->sizeDelta().x, h});
  }
  if (Image* bg = showAreaImage.get()) {
    bg->SetSpritePath(count <= 1 ? "Sprites/card" : "Sprites/rounded");
  }
  if (count > 0) {
    ShowTitle(0);
  } else if (Text* t = titleText.get()) {
    // With no definition found, the title still names the first word asked for, or is blank if
    // there was none.
    t->SetText(words.empty() ? "" : words.front());
  }
}

void DictionaryDialog::ShowTitle(int page) {
  Text* t = titleText.get();
  // An out-of-range page leaves the title as it was.
  if (!t || page < 0 || page >= static_cast<int>(pageWords.size())) return;
  t->SetText(pageWords[static_cast<size_t>(page)]);
}

void DictionaryDialog::OnDestroy() {
  if (Button* b = closeButton.get()) b->onClick().RemoveAllListeners();
  DialogBaseT<DictionaryDialogContext>::OnDestroy();
}

void DictionaryDialog::RegisterTemplate() {
  RegisterDialog<DictionaryDialog>(
      DialogNames::DictionaryDialog, DialogOptions::Modal(" "),
      [](DialogFrame& frame, DictionaryDialog& dialog) {
        dialog.titleText = Ref<Text>(frame.title());
        dialog.closeButton = Ref<Button>(frame.closeButton());
        SceneObject* area = frame.AddBlock("ShowArea", kTallHeight);
        Image* bg = area->AddComponent<Image>();
        bg->SetSpritePath("Sprites/card");
        bg->SetType(Image::Type::kSliced);  // keeps the corners' radius on the tall panel
        dialog.showAreaImage = Ref<Image>(bg);
        // Clips the neighbouring pages, which lie outside the card until the strip slides.
        area->AddComponent<RectMask2D>();
        dialog.moveAreaTrans = Ref<SceneObject>(area);
        DicMoveArea* move = area->AddComponent<DicMoveArea>();
        move->dictionaryDialog = Ref<DictionaryDialog>(&dialog);
        dialog.dicMoveArea = Ref<DicMoveArea>(move);

        SceneObject* strip = UiKit::Node("Content", area, {DicMoveArea::kPageWidth, kTallHeight});
        move->content = Ref<SceneObject>(strip);
        dialog.content = Ref<SceneObject>(strip);

        // The page template sits beside the strip, not in it, and stays inactive; SetContext
        // clones it into the strip and activates the copies.
        SceneObject* page =
            UiKit::Node("DicItem", area, {DicMoveArea::kPageWidth - 60, kShortHeight - 40});
        page->SetActive(false);
        Text* text = UiKit::Label(page, "Text", "", TextStyle::kBody,
                                  {DicMoveArea::kPageWidth - 60, kShortHeight - 40});
        text->SetAlignment(TextAnchor::kUpperLeft);
        // Needed for the size tag that SetContext puts around the word.
        text->SetSupportRichText(true);
        text->SetFontSize(44);
        DicItem* item = page->AddComponent<DicItem>();
        item->text = Ref<Text>(text);
        dialog.dicItemPre = Ref<DicItem>(item);

        SceneObject* pager = frame.AddBlock("PageArea", 100);
        DicPageArea* pages = pager->AddComponent<DicPageArea>();
        pages->dicMoveArea = Ref<DicMoveArea>(move);
        move->dicPageArea = Ref<DicPageArea>(pages);
        dialog.dicPageArea = Ref<DicPageArea>(pages);
        Text* pageText = UiKit::Label(pager, "PageText", "", TextStyle::kCaption, {300, 80});
        pages->pageText = Ref<Text>(pageText);
        Button* last = UiKit::MakeButton(pager, "Last", "<", ButtonKind::kSecondary, {96, 80});
        RectTransform::Of(*last)->SetAnchoredPosition({-300, 0});
        Button* next = UiKit::MakeButton(pager, "Next", ">", ButtonKind::kSecondary, {96, 80});
        RectTransform::Of(*next)->SetAnchoredPosition({300, 0});
        pages->lastButton = Ref<Button>(last);
        pages->nextButton = Ref<Button>(next);
        pages->dotArea = Ref<SceneObject>(pager);
      });
}

}  // namespace qv

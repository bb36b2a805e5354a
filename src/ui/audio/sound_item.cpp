/*
 * Keeps a row's mark and isPlaying flag in step while taps start or stop its music through
 * SoundHelper.
 */
#include "ui/audio/sound_item.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/audio/sound_helper.h"

namespace qv {

void SoundItem::Awake() {
  if (Button* button = selectBtn.get())
    button->onClick().AddListener(this, &SoundItem::OnSelectClicked);
}

void SoundItem::OnDestroy() {
  if (Button* button = selectBtn.get()) button->onClick().RemoveAllListeners();
}

void SoundItem::Init(std::string name, bool selected, bool last, std::function<void()> callback) {
  // The label must be set before the next line, which moves the name away.
  if (Text* text = soundName.get()) text->SetText(name);
  itemName = std::move(name);
  // Only records and shows the state; no music starts until a tap.
  isPlaying = selected;
  ShowSelected(selected);
  if (SceneObject* divider = line.get()) divider->SetActive(!last);
  SelectCallback = std::move(callback);
}

void SoundItem::OnSelectClicked() {
  isPlaying = !isPlaying;
  ShowSelected(isPlaying);
  // No clip has the empty name, so asking for it stops the music.
  SoundHelper::PlayBackgroundMusic(isPlaying ? std::string_view(itemName) : std::string_view());
  // Called last, so the callback finds isPlaying, the mark and the music request already updated.
  if (SelectCallback) SelectCallback();
}

void SoundItem::ShowSelected(bool selected) {
  if (Image* mark = selectImage.get()) mark->gameObject()->SetActive(selected);
}

}  // namespace qv

#pragma once
// The dialogs around the player's opinion: the star rating (and its follow-up that sends a
// five-star player to the store), the like/dislike toast about a level and the free-text
// feedback form that follows a dislike.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/app_event.h"
#include "engine/scene/ref.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_levels.h"

namespace qv {

class Button;
class Image;
class InputField;
class Slider;
class Text;

class RateUsDialog : public DialogBaseT<RateUsDialogContext> {
 public:
  static constexpr const char* kLastShowLevelKey = "last_show_rate_us_level";
  static constexpr const char* kReportPage = "rate_dialog";
  // The height the view takes once some stars (not five) are chosen: room for the two buttons.
  static constexpr float kExpandedHeight = 867;
  static constexpr int kStarCount = 5;

  std::vector<Ref<Image>> imageStar;  // the five stars; missing ones are skipped
  Ref<Slider> starSlider;
  Ref<Button> submitButton;
  Ref<Button> noThanksButton;
  Ref<Button> closeButton;
  Ref<Text> starWord;  // names the chosen rating under the stars
  int index = 0;
  std::string key;
  bool isSubmitClicked = false;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;

  // Chosen stars from a slider position (0..1): the next whole star.
  static int StarsForSliderValue(float value);
  void SetIndex(int stars);
  void ShowStars();
  void OnStarsReleased();
  void OnSubmitButtonClicked();
  void OnNoThanksClicked();
  void OnCloseClicked();

  static void RegisterTemplate();

 private:
  void OnUpdateRateStar(AppEvent<int>& event);
  void OnReleasedEvent(AppEventBase& event);
  void OnSliderChanged(float value);
};

class RateUsSubmitDialog : public DialogBaseT<RateUsDialogContext> {
 public:
  static constexpr const char* kDescription = "Rate 5 Stars in Google Play?";

  Ref<Text> descriptionText;
  Ref<Button> submitButton;
  Ref<Button> noThanksButton;
  Ref<Button> closeButton;
  std::string key;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void OnSubmitClicked();
  void OnCloseClicked();
  void OnNoThanksClicked();

  static void RegisterTemplate();
};

// Shown as a toast; every way out but a dislike runs the context's close action (a dislike hands
// the context on to the feedback form, which runs it).
class PreferDialog : public DialogBaseT<PreferDialogContext> {
 public:
  static constexpr const char* kThanksTip = "Thank you for your feedback!";
  static constexpr const char* kRealTimeEvent = "feedback";

  Ref<Button> likeButton;
  Ref<Button> dislikeButton;
  Ref<Button> closeButton;

  // Opens "PreferDialog" as a toast with a new context.
  static DialogBase* ShowDialog(std::string levelIdStr, DialogAction closeAction);

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void OnLikeClicked();
  void OnDislikeClicked();
  void OnCloseClicked();

  // The context's level id, else the current level.
  std::string LevelId() const;

  static void RegisterTemplate();

 private:
  void RunCloseAction();
  bool handedOn_ = false;
  bool closeActionRun_ = false;
};

class FeedbackDialog : public DialogBaseT<PreferDialogContext> {
 public:
  static constexpr const char* kNameKey = "feedback_input_name";
  static constexpr const char* kRealTimeEvent = "edit";
  static constexpr const char* kLevelPrompt =
      "What did you not like? A word we missed, a wrong answer...";

  Ref<Text> promptText;
  Ref<InputField> wordInputField;
  Ref<InputField> nameInputField;
  Ref<Button> submitBtn;
  Ref<Button> closeBtn;

  void SetContext(const std::shared_ptr<DialogContextBase>& context) override;
  void Dispose() override;
  void OnSubmitClicked();
  void OnCloseClicked();

  // The context's level id, else the highest available level.
  std::string LevelId() const;
  // "name__word", line breaks turned into blanks.
  static std::string FeedbackText(const std::string& name, const std::string& word);

  static void RegisterTemplate();

 private:
  void RunCloseAction();
  bool closeActionRun_ = false;
};

// Registers the four dialogs.
void RegisterOpinionDialogs();

}  // namespace qv

// The video controller: video positions shown through the ad bridge, and the ad messages turned
// into the named app events carrying the video position asked for last.
#include "services/ads/video_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/events/app_event.h"
#include "core/events/app_event_dispatcher.h"
#include "engine/scene/message_registry.h"
#include "services/ad_test_fixture.h"
#include "services/ads/reward_ad_slot.h"

namespace qv::test {
namespace {

using VideoEvent = AppEvent<VideoPosition>;

// Puts a VideoController on a scene object behind a real bridge, so a message passes from the
// bridge to the controller and comes out as an app event recorded in heard_. Tests choose what to
// hear with Listen.
class VideoControllerTest : public AdFixture {
 protected:
  void SetUp() override {
    AdFixture::SetUp();
    // The bridge has to exist before the controller starts.
    CreateBridge();
    SceneObject* master = SceneObject::Create("GameMaster");
    videos_ = master->AddComponent<VideoController>();
    // Starts the controller at once instead of waiting for a frame.
    BroadcastMessage(master, "OnStart");
  }
  void TearDown() override {
    for (const std::string& name : listened_) {
      AppGlobals::EventDispatcher().RemoveEventListener(name, nullptr);
    }
    RewardAdSlot::DestroyAll();
    AdFixture::TearDown();
  }
  // Remembers the name so TearDown can remove the listener, whose lambda points at this fixture.
  // The name is captured by value because the argument may be a temporary.
  void Listen(const std::string& name) {
    listened_.push_back(name);
    AppGlobals::EventDispatcher().AddEventListener(
        name, AppEventHandler<VideoEvent>({this, typeid(void), {}},
                                          [this, name](const std::shared_ptr<VideoEvent>& e) {
                                            heard_.emplace_back(name, e->data());
                                          }));
  }

  VideoController* videos_ = nullptr;
  std::vector<std::string> listened_;
  std::vector<std::pair<std::string, VideoPosition>> heard_;
};

// The video and ad positions are separate sets of numbers, so each pair is written out.
// TryLookVideo first asks whether the ad is loaded and then shows it, which makes exactly two
// calls in that order.
TEST_F(VideoControllerTest, TryLookVideoShowsTheMappedAdWhenReady) {
  struct Case {
    VideoPosition video;
    int ad;
  } cases[] = {
      {VideoPosition::FreeCoins, 4},
      {VideoPosition::ShopPanel, 8},
      {VideoPosition::LevelFinish, 6},
      {VideoPosition::RewardCoins, 9},
      {VideoPosition::ConstellationRevive, 10},
      {VideoPosition::PigBank, 12},
      {VideoPosition::Elephant, 11},
      {VideoPosition::LevelChest, 7},
      {VideoPosition::NewModeRevive, 17},
      {VideoPosition::NewModeReward, 18},
      {VideoPosition::CarReward, 5},
  };
  Answer("isAdLoadedWhenShow", true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ad);
    platform_->java->ClearCalls();
    EXPECT_TRUE(videos_->TryLookVideo(c.video));
    ASSERT_EQ(platform_->java->calls().size(), 2u);
    EXPECT_EQ(platform_->java->calls()[0].method, "isAdLoadedWhenShow");
    EXPECT_EQ(platform_->java->calls()[1].method, "showAd");
    EXPECT_EQ(platform_->java->calls()[1].args, JavaArgs{int32_t{c.ad}});
  }
}

// These numbers have no ad to go with them, so the controller refuses before Java is asked, even
// though Java would say yes. They are video positions: the 9 here is not ad 9, which belongs to
// RewardCoins.
TEST_F(VideoControllerTest, VideosThatNeverCountAsLoaded) {
  Answer("isAdLoadedWhenShow", true);
  for (int v : {0, 9, 13, -1}) {
    SCOPED_TRACE(v);
    platform_->java->ClearCalls();
    EXPECT_FALSE(videos_->IsLoaded(static_cast<VideoPosition>(v)));
    EXPECT_FALSE(videos_->TryLookVideo(static_cast<VideoPosition>(v)));
    EXPECT_TRUE(platform_->java->calls().empty());
  }
}

// The current position is set even if no ad can be shown. Asking for PigBank fails, yet the later
// reward for ad 7, the level chest, reports PigBank. A listener must tell the ad by the event's
// name, not by its data.
TEST_F(VideoControllerTest, NotReadyStillMovesTheCurrentPositionIntoLaterEvents) {
  Listen("levelChestVideoRewarded");
  Answer("isAdLoadedWhenShow", false);
  EXPECT_FALSE(videos_->TryLookVideo(VideoPosition::PigBank));
  EXPECT_EQ(Calls("showAd"), 0);
  EXPECT_EQ(videos_->CurrentVideoPosition(), VideoPosition::PigBank);

  // Another ad's reward carries the position asked for last, not its own.
  Send("OnAdRewarded", "7");
  EXPECT_EQ(heard_, (std::vector<std::pair<std::string, VideoPosition>>{
                        {"levelChestVideoRewarded", VideoPosition::PigBank}}));
}

// The event name comes from the message and the ad number, the data from the last TryLookVideo.
// ShopPanel is asked for once, so all ten events carry it.
TEST_F(VideoControllerTest, EveryMessageKindBecomesItsNamedEvent) {
  struct Case {
    const char* message;
    const char* position;
    const char* event;
  } cases[] = {
      {"OnAdLoaded", "4", "freehintVideoLoaded"},
      {"OnAdRewarded", "8", "shopVideoRewarded"},
      {"OnAdClosed", "17", "newmoderevive_video_closed"},
      {"OnAdClicked", "18", "newmodereward_video_clicked"},
      {"OnAdRewarded", "5", "carVideoRewarded"},
      {"OnAdClosed", "6", "levelFinishVideoClosed"},
      {"OnAdLoaded", "9", "rewardCoinsVideoLoaded"},
      {"OnAdRewarded", "10", "constellationReliveVideoRewarded"},
      {"OnAdClicked", "12", "pigBankVideoClicked"},
      {"OnAdClosed", "11", "elephantVideoClosed"},
  };
  Answer("isAdLoadedWhenShow", true);
  videos_->TryLookVideo(VideoPosition::ShopPanel);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    heard_.clear();
    // Listeners from earlier cases stay on, so a message that also raised one of their events
    // would make the list too long.
    Listen(c.event);
    Send(c.message, c.position);
    EXPECT_EQ(
        heard_,
        (std::vector<std::pair<std::string, VideoPosition>>{{c.event, VideoPosition::ShopPanel}}));
  }
}

// Listens for the event that a reward for ad 8 normally raises, so silence means the controller is
// no longer connected. A frame is run after Destroy and before the message is sent.
TEST_F(VideoControllerTest, DestroyedControllerDispatchesNothing) {
  Listen("shopVideoRewarded");
  SceneObject::Destroy(videos_->gameObject());
  Engine::Get().Step(0.02f);
  Send("OnAdRewarded", "8");
  EXPECT_TRUE(heard_.empty());
}

}  // namespace
}  // namespace qv::test

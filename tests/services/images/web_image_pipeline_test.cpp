/*
 * Exercises the way of a picture from an address to a widget: memory queues first, then the disk
 * copy, then a download shared by everyone who asked for the same address. The download manager
 * tells its listeners the outcome and puts good pictures into the cache store, where later lookups
 * find them. The store is a single shared instance, so the fixture empties its memory before and
 * after each test and points the data folder at a temporary one. Downloads advance with the
 * engine's frames, so a test starts a request, pumps frames until someone has been told, and only
 * then checks the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/util/misc_util.h"
#include "engine/render/sprite.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/log.h"
#include "services/images/web_image.h"
#include "services/images/web_image_cache_store.h"
#include "services/images/web_image_download_manager.h"
#include "services/images/web_raw_image.h"
#include "support/frame_pump.h"
#include "support/stand_in_server.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using test::PumpFrames;
using test::PumpFramesUntil;
using test::StandInReply;

// PNG bytes of a width x height picture, made with the engine's own encoder.
std::string MakePng(const test::TempFolder& dir, int width, int height) {
  auto texture = Texture::Create(width, height);
  const std::string path = dir.Join("fixture.png");
  EXPECT_TRUE(texture->SavePng(path));
  std::string bytes;
  EXPECT_EQ(AtomicFile::ReadText(path, bytes), AtomicFile::ReadStatus::kOk);
  AtomicFile::Remove(path);
  return bytes;
}

// A listener that keeps everything it is told. It is a template because textures and sprites
// arrive through separate versions of the same interface. Calls are collected and counted, not
// just flagged, so being told twice shows up as a failed check. The manager receives its plain
// address, so a recorder has to stay alive until it has been told or cleared.
template <class T>
struct Recorder : IWebImageLoading<T> {
  std::vector<T> completes;
  int fails = 0;
  void OnLoadComplete(T picture) override { completes.push_back(std::move(picture)); }
  void OnLoadFail() override { ++fails; }
  // A completion with a null picture also counts as told. Tests therefore check the pointer itself
  // before they use it.
  bool Told() const { return fails > 0 || !completes.empty(); }
};
using TextureRecorder = Recorder<std::shared_ptr<Texture>>;
using SpriteRecorder = Recorder<std::shared_ptr<const Sprite>>;

class WebImageTest : public ::testing::Test {
 protected:
  // The engine is reset before the manager is created, since the manager lives on a scene object.
  // The fixture picture is 4 x 2, and the tests recognise it by that width or by its exact bytes.
  void SetUp() override {
    Engine::Reset();
    DataFolder::Set(dir_.path());
    WebImageCacheStore::Instance().ClearMemory();
    png_ = MakePng(dir_, 4, 2);
    manager_ = SceneObject::Create("master")->AddComponent<WebImageDownloadManager>();
  }
  void TearDown() override {
    WebImageCacheStore::Instance().ClearMemory();
    Engine::Reset();
  }

  // Every path served this way carries the same bytes, so two such pictures can be told apart only
  // by texture pointer, not by size.
  std::string ServePicture(const std::string& path) {
    server_.Reply("GET", path, StandInReply{200, png_, "image/png"});
    return server_.base_url() + path;
  }
  // GetLocalCachePath names the place of a copy whether or not one is there, so the file itself
  // has to be looked for. GetLocalCacheUrl, in contrast, gives nothing when no copy exists.
  bool DiskCopyExists(const std::string& address) {
    return AtomicFile::Exists(WebImageCacheStore::Instance().GetLocalCachePath(address));
  }

  test::TempFolder dir_;
  test::StandInServer server_;
  std::string png_;
  WebImageDownloadManager* manager_ = nullptr;
};

TEST_F(WebImageTest, MemoryQueuesKeepTheLastFifty) {
  WebImageCacheStore& store = WebImageCacheStore::Instance();
  std::vector<std::shared_ptr<Texture>> textures;
  // The loop runs from 0 up to and including the limit, which makes 51 entries for 50 places.
  // Entry 0 is pushed out, and entries 1 to 50 remain.
  for (int i = 0; i <= WebImageCacheStore::MaxMemoryItems; ++i) {
    textures.push_back(Texture::Create(1, 1));
    store.CacheTexture2D("http://pic/" + std::to_string(i), textures.back());
    store.CacheSprite("http://pic/" + std::to_string(i),
                      std::make_shared<Sprite>(Sprite::FromTexture(textures.back())));
  }
  EXPECT_EQ(store.TextureCount(), 50u);
  EXPECT_EQ(store.SpriteCount(), 50u);
  EXPECT_EQ(store.GetMemoryCacheTexture2D("http://pic/0"), nullptr);
  EXPECT_EQ(store.GetMemoryCacheSprite("http://pic/0"), nullptr);
  EXPECT_EQ(store.GetMemoryCacheTexture2D("http://pic/1"), textures[1]);
  EXPECT_EQ(store.GetMemoryCacheSprite("http://pic/50")->texture, textures[50]);

  // The same address queued twice: the oldest entry answers.
  auto newer = Texture::Create(1, 1);
  // A repeated address still takes a new place. The queue held 1 to 50, so adding 2 again pushes
  // out 1 and leaves two entries for address 2.
  store.CacheTexture2D("http://pic/2", newer);
  EXPECT_EQ(store.GetMemoryCacheTexture2D("http://pic/1"), nullptr);
  EXPECT_EQ(store.GetMemoryCacheTexture2D("http://pic/2"), textures[2]);
}

TEST_F(WebImageTest, TextureLookupFindsOneLoadedFromTheDiskCopy) {
  WebImageCacheStore& store = WebImageCacheStore::Instance();
  const std::string web = "https://cdn.example/a.png";
  store.SaveToLocal(web, png_);
  auto local = store.GetLocalCacheUrl(web);
  ASSERT_TRUE(local);
  // The folder path is joined after three slashes, so a path that itself starts with a slash gives
  // four in a row. The file name is the MD5 of the web address, which lets the store work out the
  // local address without an index.
  EXPECT_EQ(*local, "file:///" + dir_.path() + "/Download/" + MiscUtil::Md5Sum(web));
  auto texture = Texture::Create(1, 1);
  store.CacheTexture2D(*local, texture);
  store.CacheSprite(*local, std::make_shared<Sprite>(Sprite::FromTexture(texture)));
  // The texture is stored only under its local address. The lookup by web address succeeds because
  // it also tries the local form.
  EXPECT_EQ(store.GetMemoryCacheTexture2D(web), texture);
  EXPECT_EQ(store.GetMemoryCacheSprite(web), nullptr);  // sprites use the exact key only
}

TEST_F(WebImageTest, SaveToLocalIgnoresEmptyInput) {
  WebImageCacheStore& store = WebImageCacheStore::Instance();
  // An empty view would give a file with no picture in it, and an empty address would give every
  // such picture the same name. Neither call may leave a file.
  store.SaveToLocal("http://a/b.png", std::string_view());
  store.SaveToLocal("", png_);
  EXPECT_FALSE(store.GetLocalCacheUrl("http://a/b.png"));
  EXPECT_FALSE(DiskCopyExists(""));
}

// The check goes by the form of the address alone: nothing is saved here, yet the first case
// counts as local. The part after the folder must be exactly one MD5 name in small letters, so a
// climb through "../" is refused even though it ends in a valid name, and so are 32 capital hex
// digits.
TEST_F(WebImageTest, OnlyOurOwnCachePathsCountAsLocal) {
  WebImageCacheStore& store = WebImageCacheStore::Instance();
  const std::string folder = dir_.path() + "/Download/";
  const std::string md5 = MiscUtil::Md5Sum("x");
  struct Case {
    std::string address;
    bool local;
  } cases[] = {
      {"file:///" + folder + md5, true},
      {"file://" + folder + md5, false},  // not the form our cache builds
      {"file:///etc/passwd", false},
      {"file:///" + folder + "../secret/" + md5, false},
      {"file:///" + folder + "notmd5", false},
      {"file:///" + folder + "0123456789ABCDEF0123456789ABCDEF", false},
      {"http://" + folder + md5, false},
  };
  for (const Case& c : cases) EXPECT_EQ(store.IsLocalCacheUrl(c.address), c.local) << c.address;
}

TEST_F(WebImageTest, TwoListenersShareOneDownload) {
  const std::string url = ServePicture("/avatar.png");
  TextureRecorder textures;
  SpriteRecorder sprites;
  manager_->DownLoadFile(url, &textures, true);
  // The second call joins the download already under way, so there is one entry and, in the end,
  // one request, although the two listeners want different types.
  manager_->DownLoadFile(url, &sprites, false);
  EXPECT_EQ(manager_->DownloadCount(), 1u);
  ASSERT_TRUE(PumpFramesUntil([&] { return textures.Told() && sprites.Told(); }));

  EXPECT_EQ(server_.RequestCount(), 1);
  ASSERT_EQ(textures.completes.size(), 1u);
  ASSERT_TRUE(textures.completes[0]);
  EXPECT_EQ(textures.completes[0]->width(), 4);
  ASSERT_EQ(sprites.completes.size(), 1u);
  ASSERT_TRUE(sprites.completes[0]);
  // The sprite wraps the very texture the other listener got, so the picture is decoded once and
  // both memory queues refer to the same object.
  EXPECT_EQ(sprites.completes[0]->texture, textures.completes[0]);
  EXPECT_EQ(sprites.completes[0]->pivot, (Vector2{0.5f, 0.5f}));
  // The entry is gone once the listeners have been told, so the address is free to be requested
  // again.
  EXPECT_FALSE(manager_->IsRequested(url));

  WebImageCacheStore& store = WebImageCacheStore::Instance();
  EXPECT_EQ(store.GetMemoryCacheTexture2D(url), textures.completes[0]);
  EXPECT_EQ(store.GetMemoryCacheSprite(url), sprites.completes[0]);
  // Saved once, with the bytes exactly as received (the first call's flag counts).
  std::string saved;
  ASSERT_EQ(AtomicFile::ReadText(store.GetLocalCachePath(url), saved), AtomicFile::ReadStatus::kOk);
  EXPECT_EQ(saved, png_);
}

TEST_F(WebImageTest, FailedDownloadTellsEveryoneAndCanBeRetried) {
  server_.Reply("GET", "/missing.png", StandInReply{404, "nope", "text/plain"});
  const std::string url = server_.base_url() + "/missing.png";
  TextureRecorder a;
  SpriteRecorder b;
  manager_->DownLoadFile(url, &a, true);
  manager_->DownLoadFile(url, &b, true);
  ASSERT_TRUE(PumpFramesUntil([&] { return a.Told() && b.Told(); }));
  EXPECT_EQ(a.fails, 1);
  EXPECT_EQ(b.fails, 1);
  EXPECT_TRUE(a.completes.empty());
  EXPECT_FALSE(DiskCopyExists(url));
  EXPECT_EQ(WebImageCacheStore::Instance().GetMemoryCacheTexture2D(url), nullptr);
  EXPECT_FALSE(manager_->IsRequested(url));

  TextureRecorder again;
  // A failure is not remembered. The same address goes to the server again, which makes the second
  // request counted below.
  manager_->DownLoadFile(url, &again, true);
  ASSERT_TRUE(PumpFramesUntil([&] { return again.Told(); }));
  EXPECT_EQ(server_.RequestCount(), 2);
}

// The server holds its reply back, so progress never moves. Twenty seconds over 80 polls is one
// poll each 0.25 s, so a frame of 0.5 s covers two polls and the abort comes after about 40
// frames, well inside the limit of 200.
TEST_F(WebImageTest, FlatProgressForTwentySecondsAborts) {
  server_.Reply("GET", "/slow.png", StandInReply{200, png_, "image/png", /*hang=*/true});
  const std::string url = server_.base_url() + "/slow.png";
  TextureRecorder listener;
  manager_->DownLoadFile(url, &listener, true);
  // Half a second of game time per frame: 80 flat polls take about 40 frames.
  ASSERT_TRUE(PumpFramesUntil([&] { return listener.Told(); }, 200, 0.5f));
  EXPECT_EQ(listener.fails, 1);
  EXPECT_FALSE(manager_->IsRequested(url));
  // Letting the held reply go after the abort gives it a chance to arrive late. The extra frames
  // make sure that a listener already told of failure does not get a picture as well.
  server_.ReleaseHanging();
  PumpFrames(5);
  EXPECT_TRUE(listener.completes.empty());
}

TEST_F(WebImageTest, PictureFromItsDiskCopyIsNotWrittenAgain) {
  WebImageCacheStore& store = WebImageCacheStore::Instance();
  const std::string web = "https://cdn.example/wallpaper.png";
  store.SaveToLocal(web, png_);
  const std::string local = *store.GetLocalCacheUrl(web);
  TextureRecorder listener;
  // The flag asks for a copy to be saved, but the source is already our own copy. Saving it again
  // would create a second file, named after the MD5 of the local address.
  manager_->DownLoadFile(local, &listener, true);
  ASSERT_TRUE(PumpFramesUntil([&] { return listener.Told(); }));
  ASSERT_EQ(listener.completes.size(), 1u);
  ASSERT_TRUE(listener.completes[0]);
  EXPECT_EQ(server_.RequestCount(), 0);
  EXPECT_FALSE(DiskCopyExists(local));
  EXPECT_EQ(store.GetMemoryCacheTexture2D(web), listener.completes[0]);
}

TEST_F(WebImageTest, AddressesOutsideTheWebAndOurCacheAreRefused) {
  const std::string foreign = dir_.Join("other.png");
  // The file holds a real picture, so a failure can only come from the refused address and not
  // from bytes that cannot be decoded.
  dir_.WriteFile("other.png", png_);
  for (const std::string& address :
       {"file:///" + foreign, "file://" + foreign, std::string("ftp://host/a.png"),
        std::string("javascript:alert(1)")}) {
    TextureRecorder listener;
    manager_->DownLoadFile(address, &listener, true);
    PumpFrames(3);
    // Exactly one failure is expected: a refusal has to be reported like any other outcome, or the
    // listener would wait forever.
    EXPECT_EQ(listener.fails, 1) << address;
    EXPECT_TRUE(listener.completes.empty()) << address;
    EXPECT_FALSE(manager_->IsRequested(address)) << address;
  }
}

TEST_F(WebImageTest, ClearedListenerIsNotToldOthersAre) {
  const std::string url = ServePicture("/banner.png");
  TextureRecorder gone, stays;
  manager_->DownLoadFile(url, &gone, true);
  manager_->DownLoadFile(url, &stays, true);
  // This takes out one listener and leaves the shared download running for the other.
  manager_->ClearDownloadingIfExists(&gone);
  ASSERT_TRUE(PumpFramesUntil([&] { return stays.Told(); }));
  EXPECT_FALSE(gone.Told());
  EXPECT_EQ(stays.completes.size(), 1u);
}

// ---- widgets

class WebRawImageTest : public WebImageTest {
 protected:
  void SetUp() override {
    // The base goes first because it resets the engine. The widget's object must be created after
    // that.
    WebImageTest::SetUp();
    object_ = SceneObject::CreateWith<RectTransform>("avatar");
    image_ = object_->AddComponent<WebRawImage>();
  }
  // The widget keeps this callback for later calls that bring none of their own, so told_ can grow
  // after a plain SetWebSprite(url).
  std::function<void(bool)> Record() {
    return [this](bool shown) { told_.push_back(shown); };
  }
  SceneObject* object_ = nullptr;
  WebRawImage* image_ = nullptr;
  std::vector<bool> told_;
};

TEST_F(WebRawImageTest, EmptyAddressClearsThePicture) {
  const std::string url = "https://cdn.example/old.png";
  WebImageCacheStore::Instance().CacheTexture2D(url, Texture::Create(2, 2));
  // The memory hit gives the widget a picture first. Without one, the null check after the empty
  // address would prove nothing.
  image_->SetWebSprite(url);
  ASSERT_TRUE(image_->texture());
  image_->SetWebSprite("", Record());
  EXPECT_EQ(image_->texture(), nullptr);
  EXPECT_EQ(told_, (std::vector<bool>{false}));
}

// After a memory hit the widget stays marked as in request, so a repeat is ignored without a
// callback. After a finished download the mark is gone, and a repeat answers true, as the next
// test shows.
TEST_F(WebRawImageTest, MemoryHitShowsAtOnceThenRepeatsAreQuiet) {
  const std::string url = "https://cdn.example/hit.png";
  auto texture = Texture::Create(3, 3);
  WebImageCacheStore::Instance().CacheTexture2D(url, texture);
  image_->SetWebSprite(url, Record());
  EXPECT_EQ(image_->texture(), texture);
  EXPECT_EQ(told_, (std::vector<bool>{true}));
  image_->SetWebSprite(url);  // still marked in request: nothing
  EXPECT_EQ(told_.size(), 1u);
  EXPECT_EQ(server_.RequestCount(), 0);
}

TEST_F(WebRawImageTest, SameAddressAfterADownloadAnswersTrueWithoutLoading) {
  const std::string url = ServePicture("/p.png");
  image_->SetWebSprite(url, Record());
  ASSERT_TRUE(PumpFramesUntil([&] { return !told_.empty(); }));
  EXPECT_EQ(told_, (std::vector<bool>{true}));
  ASSERT_TRUE(image_->texture());
  EXPECT_TRUE(DiskCopyExists(url));
  // No callback is passed, yet the one from the first call answers again. The request count stays
  // at 1 because the picture is already shown.
  image_->SetWebSprite(url);
  EXPECT_EQ(told_, (std::vector<bool>{true, true}));
  EXPECT_EQ(server_.RequestCount(), 1);
  EXPECT_FALSE(manager_->IsRequested(url));
}

TEST_F(WebRawImageTest, FailedDownloadKeepsThePreviousPicture) {
  auto before = Texture::Create(5, 5);
  image_->SetTexture(before);
  server_.Reply("GET", "/bad.png", StandInReply{500, "", "text/plain"});
  image_->SetWebSprite(server_.base_url() + "/bad.png", Record());
  ASSERT_TRUE(PumpFramesUntil([&] { return !told_.empty(); }));
  EXPECT_EQ(told_, (std::vector<bool>{false}));
  EXPECT_EQ(image_->texture(), before);
  // The mark has to be cleared on failure too, since a widget that is still marked ignores a
  // repeat of its address.
  EXPECT_FALSE(image_->IsInRequest());
}

TEST_F(WebRawImageTest, AspectFitKeepsWidth) {
  RectTransform* rt = image_->rectTransform();
  ASSERT_TRUE(rt);
  rt->SetSize({300, 40});
  image_->SetAspectFitWidth(true);
  // The result is handed over directly, so no download is needed. The width of 300 stays and the
  // height follows the picture: 300 * 100 / 200 = 150, whatever the 40 set before.
  image_->OnLoadComplete(Texture::Create(200, 100));
  EXPECT_FLOAT_EQ(rt->size().x, 300);
  EXPECT_FLOAT_EQ(rt->size().y, 150);
}

TEST_F(WebRawImageTest, DestroyedWhileDownloadingOthersStillGetThePicture) {
  const std::string url = ServePicture("/shared.png");
  auto* other_object = SceneObject::CreateWith<RectTransform>("other");
  auto* other = other_object->AddComponent<WebRawImage>();
  std::vector<bool> other_told;
  other->SetWebSprite(url, [&](bool shown) { other_told.push_back(shown); });
  image_->SetWebSprite(url, Record());
  // The widget goes away before any frame has been pumped, while both are waiting for the same
  // download. It must be taken off the list without ending the download, and its own callback must
  // stay silent, even about a failure.
  SceneObject::DestroyImmediate(object_);
  ASSERT_TRUE(PumpFramesUntil([&] { return !other_told.empty(); }));
  EXPECT_EQ(other_told, (std::vector<bool>{true}));
  EXPECT_TRUE(told_.empty());
}

TEST_F(WebRawImageTest, MovingToAnotherAddressLeavesTheOldDownload) {
  const std::string first = ServePicture("/first.png");
  const std::string second = ServePicture("/second.png");
  image_->SetWebSprite(first, Record());
  image_->SetWebSprite(second);
  ASSERT_TRUE(PumpFramesUntil([&] { return !told_.empty(); }));
  // The extra frames leave time for a late reply from the first address, which would add a second
  // entry to told_.
  PumpFrames(5);
  EXPECT_EQ(told_, (std::vector<bool>{true}));
  // Both addresses serve identical bytes, so only the pointer shows that the second picture is the
  // one on display.
  EXPECT_EQ(image_->texture(), WebImageCacheStore::Instance().GetMemoryCacheTexture2D(second));
}

TEST_F(WebImageTest, WebImageReadsTheDiskCopyWhenMemoryMisses) {
  const std::string url = ServePicture("/sprite.png");
  auto* object = SceneObject::CreateWith<RectTransform>("banner");
  auto* image = object->AddComponent<WebImage>();
  image->SetWebSprite(url);
  // The first load has to go to the web, so nothing can be shown before frames have run.
  EXPECT_EQ(image->sprite(), nullptr);
  ASSERT_TRUE(PumpFramesUntil([&] { return image->sprite() != nullptr; }));
  EXPECT_TRUE(DiskCopyExists(url));

  // A second widget finds the sprite in memory under the web address.
  auto* twin = SceneObject::CreateWith<RectTransform>("twin")->AddComponent<WebImage>();
  // No frames are pumped between this call and the check, so the sprite has to come from memory
  // within the call.
  twin->SetWebSprite(url);
  EXPECT_EQ(twin->sprite(), image->sprite());

  // After the memory is gone, the disk copy is read (no web request) and cached under its
  // local address, so the web address misses the sprite queue again.
  WebImageCacheStore::Instance().ClearMemory();
  auto* third = SceneObject::CreateWith<RectTransform>("third")->AddComponent<WebImage>();
  third->SetWebSprite(url);
  ASSERT_TRUE(PumpFramesUntil([&] { return third->sprite() != nullptr; }));
  EXPECT_EQ(server_.RequestCount(), 1);
  EXPECT_EQ(WebImageCacheStore::Instance().GetMemoryCacheSprite(url), nullptr);

  // No address at all clears the sprite, just as an empty address clears the texture of the raw
  // image.
  third->SetWebSprite(std::nullopt);
  EXPECT_EQ(third->sprite(), nullptr);
}

}  // namespace
}  // namespace qv

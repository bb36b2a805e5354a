#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/string_util.h"
#include "engine/data/codec.h"
#include "engine/render/sprite.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "services/images/async_image_download.h"
#include "services/images/download_controller.h"
#include "services/images/png_file_writer.h"
#include "services/server/avatar_model.h"
#include "services/server/http_get.h"
#include "support/frame_pump.h"
#include "support/stand_in_server.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using test::PumpFramesUntil;
using test::StandInReply;

// Gets real PNG bytes by letting the engine save a texture and reading the file back, so no binary
// fixture is needed.
std::string MakePng(const test::TempFolder& dir, int width, int height) {
  auto texture = Texture::Create(width, height);
  const std::string path = dir.Join("fixture.png");
  EXPECT_TRUE(texture->SavePng(path));
  std::string bytes;
  EXPECT_EQ(AtomicFile::ReadText(path, bytes), AtomicFile::ReadStatus::kOk);
  // The bytes are all that is needed; the file would otherwise stay in the data folder the tests
  // use.
  AtomicFile::Remove(path);
  return bytes;
}

// The read status is dropped on purpose of brevity: a failed read shows up when the caller
// compares the contents.
std::string ReadFile(const std::string& path) {
  std::string bytes;
  AtomicFile::ReadText(path, bytes);
  return bytes;
}

// host_ is a plain pointer to a component in the engine's scene and is not owned here; it must not
// be used after Engine::Reset.
class DownloadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the host is created, since it would discard the scene the host lives
    // in.
    Engine::Reset();
    DataFolder::Set(dir_.path());
    png_ = MakePng(dir_, 3, 2);
    host_ = SceneObject::Create("host")->AddComponent<DownloadController>();
  }
  void TearDown() override { Engine::Reset(); }

  // Registers the answer and returns the full address, so a test can register and request in one
  // expression.
  std::string Serve(const std::string& path, int status, const std::string& body) {
    server_.Reply("GET", path, StandInReply{status, body, "image/png"});
    return server_.base_url() + path;
  }

  test::TempFolder dir_;
  test::StandInServer server_;
  std::string png_;
  DownloadController* host_ = nullptr;
};

// The callback must come exactly once whether the transfer succeeds, gets an error status or is
// refused. A 404 counts as an error even though the server sent a body, and a refused scheme or an
// empty address is reported the same way.
TEST_F(DownloadersTest, GetReportsOnceWhateverTheOutcome) {
  struct Case {
    std::string address;
    bool error;
    std::string text;
  } cases[] = {
      {Serve("/ok.txt", 200, "hello"), false, "hello"},
      {Serve("/gone.txt", 404, "nope"), true, ""},
      // Addresses from replies: only the web is fetched.
      {"file:///etc/passwd", true, ""},
      {"ftp://example.com/a.png", true, ""},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    int calls = 0;
    bool error = false;
    std::string text;
    StartTask(host_, HttpGet::GET(host_, c.address, [&](const HttpGetReply* r) {
                ++calls;
                error = HttpGet::IsError(r);
                if (!error) text = r->text();
              }));
    ASSERT_TRUE(PumpFramesUntil([&] { return calls > 0; })) << c.address;
    // Pumping goes on after the first callback so that a wrong second one would have time to
    // arrive and be counted.
    test::PumpFrames(3);
    EXPECT_EQ(calls, 1) << c.address;
    EXPECT_EQ(error, c.error) << c.address;
    EXPECT_EQ(text, c.text) << c.address;
  }
  EXPECT_EQ(server_.RequestCount(), 2);  // refused addresses never left the game
  // A missing reply counts as an error too, so a callback can test the pointer it gets without a
  // null check of its own.
  EXPECT_TRUE(HttpGet::IsError(nullptr));
}

TEST_F(DownloadersTest, DownloadTextHandsOverTheBody) {
  const std::string url = Serve("/notes.txt", 200, "line one\nline two");
  std::string got;
  bool told = false;
  StartTask(host_, HttpGet::DownloadText(host_, url, [&](const std::string& t) {
              got = t;
              told = true;
            }));
  ASSERT_TRUE(PumpFramesUntil([&] { return told; }));
  EXPECT_EQ(got, "line one\nline two");
}

// The name holds a space, "&", "/" and a non-ASCII letter, any of which would damage the query if
// sent raw. The server must decode the same name again, and the request target must match
// PercentEncode exactly.
TEST_F(DownloadersTest, AvatarListIsQueriedByNameAndParsed) {
  HttpGet::SetAvatarServiceBase(server_.base_url());
  server_.Reply("GET", "/avatar/lists",
                StandInReply{200, R"({"code":0,"msg":"ok","data":{"lists":[)"
                                  R"({"id":"7","avatar":"https://cdn.example/7.png"},)"
                                  R"({"id":"8","avatar":"file:///etc/passwd"}]}})"});
  AvatarModel model;
  bool told = false;
  StartTask(host_, HttpGet::GetAvatar(host_, "Ann & Bo/é", [&](const AvatarModel& m) {
              model = m;
              told = true;
            }));
  ASSERT_TRUE(PumpFramesUntil([&] { return told; }));
  ASSERT_EQ(server_.RequestCount(), 1);
  const auto request = server_.Requests()[0];
  EXPECT_EQ(request.Param("name"), "Ann & Bo/é");
  EXPECT_EQ(request.target, "/avatar/lists?name=" + PercentEncode("Ann & Bo/é"));
  EXPECT_EQ(model.msg, "ok");
  ASSERT_EQ(model.data.lists.size(), 1u);  // the local-file entry is dropped
  EXPECT_EQ(model.data.lists[0].id, "7");
  EXPECT_EQ(model.data.lists[0].avatar, "https://cdn.example/7.png");
}

// An error page, JSON of the wrong shape and an empty body must all still call back, with a
// default model.
TEST_F(DownloadersTest, UnreadableAvatarReplyGivesAnEmptyModel) {
  HttpGet::SetAvatarServiceBase(server_.base_url());
  for (const std::string body : {"<html>busy</html>", "[1,2]", ""}) {
    server_.Reply("GET", "/avatar/lists", StandInReply{200, body});
    AvatarModel model;
    // Starts from a value no default model has, so a code of 0 afterwards proves that the callback
    // delivered a model.
    model.code = 99;
    bool told = false;
    StartTask(host_, HttpGet::GetAvatar(host_, "x", [&](const AvatarModel& m) {
                model = m;
                told = true;
              }));
    ASSERT_TRUE(PumpFramesUntil([&] { return told; })) << body;
    EXPECT_EQ(model.code, 0) << body;
    EXPECT_TRUE(model.data.lists.empty()) << body;
  }
}

// Seven addresses fill the five active slots and leave two waiting, in order, so urls[5] is at the
// front.
TEST_F(DownloadersTest, ControllerRunsFiveAtOnceAndQueuesTheRest) {
  std::vector<std::string> urls;
  for (int i = 0; i < 7; ++i) urls.push_back(Serve("/p" + std::to_string(i) + ".png", 200, png_));
  for (const auto& u : urls) host_->Download(u);
  // Duplicates: active ones in any case, waiting ones exactly.
  std::string upper = urls[0];
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // The upper-case form matches an active address and urls[6] is already waiting, so neither call
  // adds an entry: the sizes stay 5 and 2, and seven requests are made in the end.
  host_->Download(upper);
  host_->Download(urls[6]);
  EXPECT_EQ(host_->activeUrls.size(), 5u);
  ASSERT_EQ(host_->waitingUrls.size(), 2u);
  EXPECT_EQ(host_->waitingUrls.front(), urls[5]);

  // Waiting for the active list alone is enough only because a freed slot is refilled from the
  // queue before the list can be seen empty; the count of seven requests confirms it.
  ASSERT_TRUE(PumpFramesUntil([&] { return host_->activeUrls.empty(); }));
  EXPECT_EQ(server_.RequestCount(), 7);
  for (const auto& u : urls) {
    const std::string path = DownloadController::GetCachePath(u);
    // The cached file is named by the MD5 of the address and has no extension.
    EXPECT_EQ(path, dir_.path() + "/dls/" + StringUtil::GetMd5Hash(u));
    EXPECT_EQ(ReadFile(path), png_);
    std::shared_ptr<Sprite> sprite;
    ASSERT_TRUE(DownloadController::TryGetSprite(u, sprite)) << u;
    EXPECT_EQ(sprite->texture->width(), 3);
    EXPECT_EQ(sprite->rect.width, 3);
    EXPECT_EQ(sprite->pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->pixelsPerUnit, 100);
  }
}

// With a single slot the downloads run one after another, so the good picture at the end is
// reached only if each failure before it gives the slot back.
TEST_F(DownloadersTest, FailedTransfersLeaveNoFileAndFreeTheirSlot) {
  const std::string missing = Serve("/missing.png", 404, "nope");
  // The status is 200 but the body is no picture, so the content has to be checked before anything
  // is saved.
  const std::string not_a_picture = Serve("/page.png", 200, "<html></html>");
  const std::string good = Serve("/good.png", 200, png_);
  host_->maxDownloads = 1;
  for (const std::string& u : {missing, not_a_picture, std::string("file:///etc/passwd"), good}) {
    host_->Download(u);
  }
  ASSERT_TRUE(PumpFramesUntil([&] { return host_->activeUrls.empty(); }));
  EXPECT_TRUE(host_->waitingUrls.empty());
  std::shared_ptr<Sprite> sprite;
  for (const auto& u : {missing, not_a_picture, std::string("file:///etc/passwd")}) {
    EXPECT_FALSE(AtomicFile::Exists(DownloadController::GetCachePath(u))) << u;
    EXPECT_FALSE(DownloadController::TryGetSprite(u, sprite)) << u;
    EXPECT_EQ(sprite, nullptr);
  }
  EXPECT_TRUE(DownloadController::TryGetSprite(good, sprite));

  // A later Download of a failed address starts afresh.
  host_->Download(missing);
  ASSERT_TRUE(PumpFramesUntil([&] { return host_->activeUrls.empty(); }));
  // Three requests come from the first round, as the file address never reaches the server, and
  // the fourth is the repeated attempt: a failure is not remembered.
  EXPECT_EQ(server_.RequestCount(), 4);
}

// Twenty bytes keep the 8-byte PNG signature but end inside the header chunk, so a look at the
// signature would accept the file and only decoding reveals the damage.
TEST_F(DownloadersTest, DamagedCacheFileGivesNoSprite) {
  const std::string url = "https://cdn.example/broken.png";
  ASSERT_TRUE(AtomicFile::CreateFolders(dir_.path() + "/dls"));
  ASSERT_TRUE(AtomicFile::Write(DownloadController::GetCachePath(url), png_.substr(0, 20)));
  std::shared_ptr<Sprite> sprite;
  EXPECT_FALSE(DownloadController::TryGetSprite(url, sprite));
  EXPECT_EQ(sprite, nullptr);
}

// Bytes that are not PNG are replaced by an encoding of the decoded texture, so the cache holds
// PNG whatever the server sent. Save also creates the missing folders on the way.
TEST_F(DownloadersTest, NonPngPicturesAreReencoded) {
  const std::string path = dir_.Join("sub/folder/pic");
  auto texture = Texture::Create(5, 4);
  EXPECT_TRUE(PngFileWriter::Save(path, "JPEG-ish bytes", texture));
  const std::string saved = ReadFile(path);
  EXPECT_TRUE(PngFileWriter::IsPng(saved));
  auto back = Texture::Decode(saved.data(), saved.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 5);
  EXPECT_EQ(dir_.List("sub/folder").size(), 1u);  // no temp file left beside it
  // With neither PNG bytes nor a texture there is nothing to write; the call fails and the earlier
  // file must stay as it was.
  EXPECT_FALSE(PngFileWriter::Save(path, "junk", nullptr));
  EXPECT_EQ(ReadFile(path), saved);
}

// Collects what an image callback reports. The handler captures this object's address, so the
// object has to stay in place until the callback has run; the tests pump until calls is above 0
// before it goes out of scope.
struct ImageOutcome {
  int calls = 0;
  bool ok = false;
  std::shared_ptr<Texture> texture;
  ImageLoadedHandler Handler() {
    return [this](bool success, std::shared_ptr<Texture> t) {
      ++calls;
      ok = success;
      texture = std::move(t);
    };
  }
};

// The first request downloads and stores the picture, the second is answered from that file. Both
// hand over a texture, but the server sees one request.
TEST_F(DownloadersTest, AsyncImageDownloadsOnceThenReadsItsCopy) {
  AsyncImageDownload* loader = AsyncImageDownload::Instance();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(AsyncImageDownload::GetInstance(), loader);
  EXPECT_EQ(loader->gameObject()->name(), "AsyncImageDownload");
  // The cache folder exists as soon as the instance does, which lets a test put a file there
  // before any download.
  EXPECT_TRUE(AtomicFile::Exists(dir_.path() + "/ImageCache/"));

  const std::string url = Serve("/avatar.png", 200, png_);
  // This cache uses the upper-case MD5 text as the file name, in a folder separate from the
  // controller's "dls".
  const std::string file = dir_.path() + "/ImageCache/" + Md5HexUpper(url);
  EXPECT_EQ(AsyncImageDownload::Md5Sum(url), Md5HexUpper(url));
  ImageOutcome first;
  loader->SetAsyncImage(url, first.Handler());
  ASSERT_TRUE(PumpFramesUntil([&] { return first.calls > 0; }));
  ASSERT_TRUE(first.ok);
  EXPECT_EQ(first.texture->width(), 3);
  EXPECT_EQ(ReadFile(file), png_);

  ImageOutcome second;
  loader->SetAsyncImage(url, second.Handler());
  ASSERT_TRUE(PumpFramesUntil([&] { return second.calls > 0; }));
  EXPECT_TRUE(second.ok);
  ASSERT_TRUE(second.texture);
  EXPECT_EQ(second.texture->height(), 2);
  EXPECT_EQ(server_.RequestCount(), 1);
}

// Covers three ways to fail: an error status, a cached copy that does not decode, and an address
// that is not on the web. Each must still call back, with false and no texture, or the caller
// would wait forever.
TEST_F(DownloadersTest, AsyncImageFailuresReportFalse) {
  AsyncImageDownload* loader = AsyncImageDownload::Instance();
  const std::string missing = Serve("/missing.png", 404, "nope");
  const std::string damaged = "https://cdn.example/damaged.png";
  ASSERT_TRUE(AtomicFile::Write(loader->FilePath(damaged), std::string("not a picture")));
  for (const std::string& url : {missing, damaged, std::string("file:///etc/hosts")}) {
    ImageOutcome outcome;
    loader->SetAsyncImage(url, outcome.Handler());
    ASSERT_TRUE(PumpFramesUntil([&] { return outcome.calls > 0; })) << url;
    EXPECT_FALSE(outcome.ok) << url;
    EXPECT_EQ(outcome.texture, nullptr) << url;
  }
  // The 404 body must not be stored, or the next request would find it as a cached copy.
  EXPECT_FALSE(AtomicFile::Exists(loader->FilePath(missing)));
}

}  // namespace
}  // namespace qv

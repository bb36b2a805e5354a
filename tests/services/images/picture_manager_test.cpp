// The portrait cache: memory first, then the copy in the data folder, then the web; a damaged
// copy is fetched again, addresses that are not the web are refused, the first picture of a key
// stays, and a failed download leaves nothing behind.
#include "services/images/picture_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/save_queue.h"
#include "support/frame_pump.h"
#include "support/stand_in_server.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

class Host : public Component {};

// The picture goes through a file because SavePng writes to a path. The file is removed again
// because the tests use the same folder as the data folder, and a stray fixture.png would lie
// among the cached copies.
std::string Png(const test::TempFolder& dir, int width, int height) {
  auto texture = Texture::Create(width, height);
  const std::string path = dir.Join("fixture.png");
  EXPECT_TRUE(texture->SavePng(path));
  std::string bytes;
  EXPECT_EQ(AtomicFile::ReadText(path, bytes), AtomicFile::ReadStatus::kOk);
  AtomicFile::Remove(path);
  return bytes;
}

class PictureManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    DataFolder::Set(dir_.path());
    // The cache is static and outlives a test, so it is emptied here and again in TearDown.
    // Otherwise a picture loaded earlier could answer at once and hide a missing download.
    PictureManager::ClearMemory();
    host_ = SceneObject::Create("host")->AddComponent<Host>();
    server_.Reply("GET", "/a.png", {200, Png(dir_, 4, 3), "image/png"});
  }
  void TearDown() override {
    PictureManager::ClearMemory();
    Engine::Reset();
  }

  // The picture Load hands over (waiting for the web when it must), and whether it came at once.
  struct Got {
    // True when the callback ran inside PictureManager::Load, before any frame was pumped, which
    // is how memory and file hits are told from downloads.
    bool at_once = false;
    bool done = false;
    std::shared_ptr<Texture> picture;
  };
  Got Load(const std::string& url) {
    // The callback holds its own share of the result, so an answer that comes after the pump has
    // given up still writes to live memory.
    auto got = std::make_shared<Got>();
    PictureManager::Load(host_, url, [got](std::shared_ptr<Texture> t) {
      got->done = true;
      got->picture = std::move(t);
    });
    // This must be read before pumping. Afterwards done is true for a download as well.
    got->at_once = got->done;
    EXPECT_TRUE(test::PumpFramesUntil([&] { return got->done; }));
    return *got;
  }
  int Fetches(const std::string& path) const {
    int n = 0;
    for (const auto& r : server_.Requests()) n += r.path == path;
    return n;
  }

  test::TempFolder dir_;
  test::StandInServer server_;
  Host* host_ = nullptr;
};

TEST_F(PictureManagerTest, APortraitComesFromTheWebThenMemoryThenItsFile) {
  const std::string url = server_.base_url() + "/a.png";
  Got web = Load(url);
  ASSERT_TRUE(web.picture);
  EXPECT_EQ(web.picture->width(), 4);
  EXPECT_EQ(Fetches("/a.png"), 1);
  // The copy is written through the save queue, so the queue is emptied before the disk is looked
  // at.
  SaveQueue::Flush();
  EXPECT_TRUE(std::filesystem::exists(PictureManager::LocalPath(url)));
  EXPECT_EQ(PictureManager::LocalPath(url), DataFolder::Join(PictureManager::KeyOf(url) + ".png"));

  Got memory = Load(url);
  EXPECT_TRUE(memory.at_once);
  // Equal pointers show that memory hands back the same texture and does not decode a second one.
  EXPECT_EQ(memory.picture, web.picture);

  PictureManager::ClearMemory();  // as a new run finds it
  Got file = Load(url);
  EXPECT_TRUE(file.at_once);
  ASSERT_TRUE(file.picture);
  EXPECT_EQ(file.picture->height(), 3);
  EXPECT_EQ(Fetches("/a.png"), 1) << "no second download";
}

TEST_F(PictureManagerTest, ADamagedCopyIsFetchedAgainAndReplaced) {
  const std::string url = server_.base_url() + "/a.png";
  // The file exists and begins with the PNG signature, but no picture follows. A check for
  // existence or for the first bytes alone would accept it.
  std::ofstream(PictureManager::LocalPath(url), std::ios::binary) << "\x89PNG broken";
  Got got = Load(url);
  ASSERT_TRUE(got.picture);
  EXPECT_FALSE(got.at_once);
  EXPECT_EQ(Fetches("/a.png"), 1);
  SaveQueue::Flush();
  auto reread = Texture::LoadFile(PictureManager::LocalPath(url));
  ASSERT_TRUE(reread) << "the copy is whole again";
  EXPECT_EQ(reread->width(), 4);
}

// The first three addresses are refused for their form, the last two are fetched and give nothing
// usable. All must end the same way: the callback runs with a null picture, and neither the disk
// nor memory keeps anything.
TEST_F(PictureManagerTest, AddressesAndRepliesThatGiveNoPicture) {
  struct Case {
    const char* what;
    std::string url;
  };
  server_.Reply("GET", "/gone.png", {404, "no"});
  server_.Reply("GET", "/text.png", {200, "hello", "text/plain"});
  const Case cases[] = {
      {"empty", ""},
      {"a local file", "file://" + dir_.Join("x.png")},
      {"a path", "/etc/hostname"},
      {"a missing picture", server_.base_url() + "/gone.png"},
      {"not a picture", server_.base_url() + "/text.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Got got = Load(c.url);
    EXPECT_FALSE(got.picture);
    // A wrongly queued write would still be pending here, and the check for a missing file would
    // pass too early without the flush.
    SaveQueue::Flush();
    EXPECT_FALSE(std::filesystem::exists(PictureManager::LocalPath(c.url)));
    EXPECT_FALSE(PictureManager::IsHaveRankingHeadProtrait(PictureManager::KeyOf(c.url)));
  }
}

TEST_F(PictureManagerTest, TheFirstPictureOfAKeyStaysAndTheOwnDataIsKept) {
  auto first = Texture::Create(1, 1);
  auto second = Texture::Create(2, 2);
  PictureManager::AddRankingHeadProtrait("k", first);
  // Adding under a key that is already taken changes nothing, so the lookup below still gives the
  // 1 x 1 picture.
  PictureManager::AddRankingHeadProtrait("k", second);
  EXPECT_EQ(PictureManager::GetRankingHeadProtrait("k"), first);
  EXPECT_FALSE(PictureManager::GetRankingHeadProtrait("other"));

  PictureManager::SetMyInformation("Kim", "120", first);
  // This replaces only the portrait of the player's own record. The name and stars set one line
  // earlier stay.
  PictureManager::SetRankingHeadProtrait(second);
  auto [name, stars, portrait] = PictureManager::GetMyInformation();
  EXPECT_EQ(name, "Kim");
  EXPECT_EQ(stars, "120");
  EXPECT_EQ(portrait, second);
}

}  // namespace
}  // namespace qv

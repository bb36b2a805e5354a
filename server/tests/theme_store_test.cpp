// The wallpaper themes the server serves from a folder: the manifest's rules, the list they join
// and the pictures, which only manifest names reach.
#include "theme_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "database.h"
#include "game_server.h"
#include "json_text.h"
#include "support/temp_folder.h"

namespace qvs {
namespace {

// The stream is a temporary that closes at the end of the statement, so the file is complete when
// this returns.
void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Hands the server raw request text and gets the raw reply. No client sits between to tidy the
// path, so "../" arrives exactly as written.
std::string Get(GameServer& server, const std::string& path) {
  return server.Answer("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

// The body starts after the first blank line, four bytes past its start; a reply without one gives
// an empty body.
std::string Body(const std::string& reply) {
  const size_t at = reply.find("\r\n\r\n");
  return at == std::string::npos ? "" : reply.substr(at + 4);
}

// In "HTTP/1.1 200 OK" the code is the three characters from position 9. A reply too short to hold
// it gives 0.
int Status(const std::string& reply) {
  return reply.size() > 12 ? std::stoi(reply.substr(9, 3)) : 0;
}

TEST(ThemeStore, ThePackagedThemesLoadWithTheirPictures) {
  std::string error;
  auto store = ThemeStore::Load(QUORVEL_SERVER_THEMES_DIR, &error);
  ASSERT_TRUE(store) << error;
  const auto elements = store->Elements("http://127.0.0.1:9");
  ASSERT_GE(elements.size(), 3u);
  for (const Json& e : elements) {
    EXPECT_GT(e["id"].get<int64_t>(), 0);
    EXPECT_GT(e["tatterCount"].get<int64_t>(), 0);
    const std::string image = e["imageUrl"];
    // Searching backwards from position 0 can match only there, so this tests that the address
    // starts with the base passed to Elements.
    ASSERT_EQ(image.rfind("http://127.0.0.1:9/themes/", 0), 0u) << image;
    const std::string* bytes = store->Picture(image.substr(image.rfind('/') + 1));
    ASSERT_NE(bytes, nullptr) << image;
    // A PNG file opens with the byte 0x89 followed by these three letters.
    EXPECT_EQ(bytes->substr(1, 3), "PNG");
  }
}

TEST(ThemeStore, AnUnusableManifestIsRefusedWithItsReason) {
  // Each reason is a fragment looked for in the error text, so the wording around it may change.
  const struct {
    const char* manifest;
    const char* why;
  } cases[] = {
      {"", "not a list"},
      {R"({"id": 1})", "not a list"},
      {R"([{"id": 1, "tatterCount": 3, "image": "a.png"}])", "thumbnail"},
      {R"([{"id": 0, "tatterCount": 3, "image": "a.png", "thumbnail": "a.png"}])", "bad id"},
      {R"([{"id": 1, "tatterCount": 3, "image": "../a.png", "thumbnail": "a.png"}])",
       "plain file name"},
      {R"([{"id": 1, "tatterCount": 3, "image": ".hidden", "thumbnail": "a.png"}])",
       "plain file name"},
      {R"([{"id": 1, "tatterCount": 3, "image": "gone.png", "thumbnail": "a.png"}])",
       "missing picture gone.png"},
  };
  for (const auto& c : cases) {
    qv::test::TempFolder dir;
    // This picture exists in every case, so "gone.png" is the one name that fails for want of a
    // file; "../a.png" and ".hidden" are refused for their form.
    Write(dir.Join("a.png"), "\x89PNG-bytes");
    Write(dir.Join("themes.json"), c.manifest);
    std::string error;
    EXPECT_FALSE(ThemeStore::Load(dir.path(), &error)) << c.manifest;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.manifest << ": " << error;
  }
  qv::test::TempFolder empty;
  std::string error;
  // Without a manifest the load fails as well, and the error names the file it wanted.
  EXPECT_FALSE(ThemeStore::Load(empty.path(), &error));
  EXPECT_NE(error.find("themes.json"), std::string::npos) << error;
}

TEST(ThemeStore, TheServerListsTheThemesAfterItsOwnAndServesOnlyTheirPictures) {
  qv::test::TempFolder dir;
  Write(dir.Join("sea.png"), "\x89PNG-sea");
  Write(dir.Join("sea_small.png"), "\x89PNG-small");
  // In the folder but not in the manifest, so it must stay out of reach.
  Write(dir.Join("secret.png"), "\x89PNG-not-listed");
  Write(dir.Join("themes.json"),
        R"([{"id": 7, "tatterCount": 4, "image": "sea.png", "thumbnail": "sea_small.png"}])");
  std::string error;
  auto store = ThemeStore::Load(dir.path(), &error);
  ASSERT_TRUE(store) << error;

  Database db(dir.Join("server.sqlite"));
  // A wallpaper from the server's own table; it has to come before the theme in the list.
  db.Connect()->Run("INSERT INTO wallpapers (id, record) VALUES (1, ?1)",
                    {R"({"id":1,"tatterCount":2})"});
  ServerSettings settings;
  // Moves the loaded themes out of store, which is not used again after this.
  settings.themes = std::make_shared<const ThemeStore>(std::move(*store));
  GameServer server(db, settings);

  const std::string list = Get(server, "/event/wallpaperList");
  ASSERT_EQ(Status(list), 200) << list;
  std::optional<Json> doc = ParseJson(Body(list));
  ASSERT_TRUE(doc) << list;
  const Json& lists = (*doc)["data"]["lists"];
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0]["id"], 1);
  EXPECT_EQ(lists[1]["id"], 7);
  EXPECT_EQ(lists[1]["tatterCount"], 4);
  const std::string image = lists[1]["imageUrl"];
  // Checks just the path, as the part in front depends on the address the server gives itself.
  EXPECT_NE(image.find("/themes/sea.png"), std::string::npos) << image;

  const std::string picture = Get(server, "/themes/sea.png");
  EXPECT_EQ(Status(picture), 200);
  EXPECT_NE(picture.find("image/png"), std::string::npos);
  EXPECT_EQ(Body(picture), "\x89PNG-sea");
  // An unlisted picture, the manifest itself, a listed picture behind an encoded and a plain step
  // upwards, and an empty name: all get the same 404, which does not tell whether a file exists.
  for (const char* path : {"/themes/secret.png", "/themes/themes.json", "/themes/..%2Fsea.png",
                           "/themes/../server.sqlite", "/themes/"}) {
    EXPECT_EQ(Status(Get(server, path)), 404) << path;
  }

  const std::string articles = Get(server, "/event/articleList");
  ASSERT_EQ(Status(articles), 200) << articles;
  std::optional<Json> reply = ParseJson(Body(articles));
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["code"], 0);
  // No articles were put in, yet the reply must still carry a list.
  EXPECT_TRUE((*reply)["data"]["lists"].is_array());
}

}  // namespace
}  // namespace qvs

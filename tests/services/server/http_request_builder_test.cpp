#include "services/server/http_request_builder.h"

#include <gtest/gtest.h>

#include "core/util/app_globals.h"
#include "services/server/mime_type_table.h"

namespace qv {
namespace {

TEST(HttpRequestBuilderTest, BuildsAddresses) {
  struct Case {
    const char* name;
    HttpRequestBuilder builder;
    bool for_cache;
    std::string want;
  };
  const std::string b = "http://srv";
  const Case cases[] = {
      {"no parameters, no ?", HttpRequestBuilder(b).Path("cont").Path("levscon"), false,
       b + "/cont/levscon"},
      {"parameters in insertion order",
       HttpRequestBuilder(b).Path("cont").Path("levscon").Param("score", 3).Param("vid", 12), false,
       b + "/cont/levscon?score=3&vid=12"},
      {"cache key drops vid",
       HttpRequestBuilder(b).Path("cont").Path("levscon").Param("score", 3).Param("vid", 12), true,
       b + "/cont/levscon?score=3"},
      {"vid in the middle leaves no stray &",
       HttpRequestBuilder(b).Param("a", 1).Param("vid", 2).Param("c", "x"), true, b + "?a=1&c=x"},
      {"vid alone keeps the ?", HttpRequestBuilder(b).Path("p").Param("vid", 7), true, b + "/p?"},
      {"keyword stays one value", HttpRequestBuilder(b).Param("kw", "a b&c"), false,
       b + "?kw=a%20b%26c"},
      {"keys are encoded too, UTF-8 by byte", HttpRequestBuilder(b).Param("n=1", "\xc3\xa9~-._"),
       false, b + "?n%3D1=%C3%A9~-._"},
      {"floats in shortest form", HttpRequestBuilder(b).Param("s", 0.1f).Param("d", 2.5), false,
       b + "?s=0.1&d=2.5"},
      {"a repeated key replaces its value in place",
       HttpRequestBuilder(b).Param("a", 1).Param("b", 2).Param("a", 3), false, b + "?a=3&b=2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.builder.Build(c.for_cache), c.want);
  }
}

TEST(HttpRequestBuilderTest, DefaultBaseIsTheServerAddressWithoutTrailingSlash) {
  std::string saved = AppGlobals::Domain;
  AppGlobals::Domain = "http://game.example:9000/";
  EXPECT_EQ(HttpRequestBuilder().Path("user").Build(), "http://game.example:9000/user");
  AppGlobals::Domain = saved;
}

TEST(HttpRequestBuilderTest, RequestCarriesTheBodyOfItsMethodAndContentTypeLast) {
  HttpFormSection section{"f", "v", "", ""};
  auto base = [&] {
    return HttpRequestBuilder("http://s")
        .Header("Content-Type", "text/plain")
        .Header("A", 1)
        .Body("text")
        .Bytes("bytes")
        .MultiPartBody(section);
  };
  HttpRequest get = base().ContentType("application/json").ToRequest();
  EXPECT_EQ(get.method, HttpMethod::kGet);
  EXPECT_TRUE(get.body.empty());
  EXPECT_TRUE(get.form.empty());
  EXPECT_EQ(get.timeout_seconds, HttpClient::TIME_OUT);
  const decltype(get.headers) want_headers = {{"A", "1"}, {"Content-Type", "application/json"}};
  EXPECT_EQ(get.headers, want_headers);

  HttpRequest post = base().Method(HttpMethodKind::Post).ToRequest();
  EXPECT_EQ(post.method, HttpMethod::kPost);
  EXPECT_EQ(post.body, "text");
  EXPECT_TRUE(post.form.empty());
  EXPECT_EQ(post.headers.front().first, "Content-Type");  // kept when no ContentType is set

  HttpRequest form = HttpRequestBuilder("http://s")
                         .Method(HttpMethodKind::Post)
                         .MultiPartBody(section)
                         .ToRequest();
  ASSERT_EQ(form.form.size(), 1u);
  EXPECT_EQ(form.form[0].name, "f");

  HttpRequest put = base().Method(HttpMethodKind::Put).ToRequest();
  EXPECT_EQ(put.method, HttpMethod::kPut);
  EXPECT_EQ(put.body, "bytes");
}

TEST(MimeTypeTableTest, ContentTypeByExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"photo", ""},
      {"a/b.c/photo", ""},
      {"x.JPG", "image/jpeg"},
      {"x.jpe", "image/jpeg"},
      {"d/x.jpeg", "image/jpeg"},
      {"x.Png", "image/png"},
      {"x.gif", ""},
  };
  for (const auto& [path, want] : cases) {
    EXPECT_EQ(MimeTypeTable::GetFileContentType(path), want) << path;
  }
}

}  // namespace
}  // namespace qv

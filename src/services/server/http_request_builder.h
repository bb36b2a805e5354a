#pragma once
// Describes one game-server request: address, path segments, query, headers, method and body.
// Calls chain; Build gives the address and ToRequest the transfer the engine's client sends.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/http_client.h"

namespace qv {

class SceneObject;

enum class HttpMethodKind { Get = 0, Post = 1, Put = 2 };

// A query or header value: a text, or a number written in its shortest exact form.
class HttpValue {
 public:
  HttpValue(std::string text) : text_(std::move(text)) {}   // NOLINT: values read like literals
  HttpValue(std::string_view text) : text_(text) {}         // NOLINT
  HttpValue(const char* text) : text_(text ? text : "") {}  // NOLINT
  template <std::integral I>
  requires(!std::same_as<I, bool>) HttpValue(I v) : text_(std::to_string(v)) {}  // NOLINT
  HttpValue(float v);                                                            // NOLINT
  HttpValue(double v);                                                           // NOLINT

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

class HttpRequestBuilder {
 public:
  using Entries = std::vector<std::pair<std::string, std::string>>;

  // Starts at the game-server base address (AppGlobals::Domain without its trailing "/").
  HttpRequestBuilder();
  explicit HttpRequestBuilder(std::string base_url);

  HttpRequestBuilder& Path(std::string segment);
  // Keys are unique: setting a key again replaces its value in place.
  HttpRequestBuilder& Param(std::string_view key, HttpValue value);
  HttpRequestBuilder& Header(std::string_view key, HttpValue value);
  HttpRequestBuilder& Body(std::string text);
  HttpRequestBuilder& Bytes(std::string bytes);
  HttpRequestBuilder& Method(HttpMethodKind kind);
  HttpRequestBuilder& ContentType(std::string type);
  HttpRequestBuilder& MultiPartBody(HttpFormSection section);

  // The address: base, "/segment" for each path, then "?k=v&..." percent-encoded. For a cache key
  // the "vid" parameter is left out (the "?" stays when it was the only one).
  std::string Build(bool for_cache_key = false) const;

  // The transfer: headers in insertion order, then "Content-Type" from ContentType (replacing a
  // header of that name); the body that fits the method; the standard 15 s timeout.
  HttpRequest ToRequest() const;
  // HttpClient::Create(owner, ToRequest()).
  HttpClient* CreateClient(SceneObject* owner) const;

  const std::string& baseUrl() const { return base_url_; }
  const std::vector<std::string>& paths() const { return paths_; }
  const Entries& parameters() const { return parameters_; }
  const Entries& headers() const { return headers_; }
  const std::string& body() const { return body_; }
  const std::string& uploadBytes() const { return upload_bytes_; }
  const std::vector<HttpFormSection>& multiPartBodyData() const { return sections_; }
  HttpMethodKind httpMethod() const { return method_; }
  const std::string& contentType() const { return content_type_; }

 private:
  std::string base_url_;
  std::vector<std::string> paths_;
  Entries parameters_;
  Entries headers_;
  std::string body_;
  std::string upload_bytes_;
  std::vector<HttpFormSection> sections_;
  HttpMethodKind method_ = HttpMethodKind::Get;
  std::string content_type_;
};

}  // namespace qv

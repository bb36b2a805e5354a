#pragma once
// A stand-in game server on 127.0.0.1 with an ephemeral port, for tests that go over a real
// socket. Routes answer with fixed or computed replies; every request is recorded raw and parsed
// (query, headers, body, multipart sections). One connection per request (Connection: close).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qv::test {

struct StandInPart {
  std::string name;
  std::string data;
  std::string file_name;
  std::string content_type;
};

struct StandInRequest {
  std::string method;
  std::string path;
  std::string target;  // path and query as sent
  std::vector<std::pair<std::string, std::string>> params;
  std::multimap<std::string, std::string> headers;  // names in lower case
  std::string body;
  std::vector<StandInPart> parts;  // multipart form sections
  std::string raw;                 // the request exactly as received

  std::string Header(const std::string& lower_name) const;
  std::string Param(const std::string& key) const;
  // Header lines ("Name: value") in the order they were sent.
  std::vector<std::string> HeaderLines() const;
};

struct StandInReply {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
  // Holds the answer until the next ReleaseHanging or Stop (for time-outs and aborts).
  bool hang = false;
  // Sent as a "Location" header when set (for redirects).
  std::string location;
};

class StandInServer {
 public:
  using Handler = std::function<StandInReply(const StandInRequest&)>;

  StandInServer();
  // On a given port, for a server that comes back where an earlier one stopped.
  explicit StandInServer(int port);
  ~StandInServer();
  StandInServer(const StandInServer&) = delete;
  StandInServer& operator=(const StandInServer&) = delete;

  int port() const;
  // "http://127.0.0.1:<port>" (no trailing "/").
  std::string base_url() const;

  // method "GET", "POST" or "PUT"; path without query. Unrouted requests get 404.
  void Handle(const std::string& method, const std::string& path, Handler handler);
  void Reply(const std::string& method, const std::string& path, StandInReply reply);

  std::vector<StandInRequest> Requests() const;
  int RequestCount() const;
  // Lets every request hanging so far be answered.
  void ReleaseHanging();
  // Stops listening (later requests are refused) and waits for open connections.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qv::test

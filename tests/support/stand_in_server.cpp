/*
 * Answers HTTP/1.1 requests on a loopback socket: one thread polls and accepts, and each accepted
 * connection gets a thread that reads one request, parses and records it, looks up a handler by
 * method and path, sends the reply and closes. Routes, recorded requests, connection threads and
 * the release generation are shared with the test's thread under one mutex, while the stop flag is
 * atomic so that the loops can poll it without locking. A hanging reply waits until the generation
 * changes or the server stops. Stopping ends the accept thread before the connection threads are
 * joined, so none can be added late.
 */
#include "support/stand_in_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/data/codec.h"

namespace qv::test {

namespace {

std::string Lower(std::string s) {
  // tolower is undefined for negative values other than EOF, and a plain char above 127 may be
  // negative, hence the cast to unsigned char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// name="x" out of a Content-Disposition value.
std::string Attribute(const std::string& value, const std::string& name) {
  std::string key = name + "=\"";
  size_t at = 0;
  while ((at = value.find(key, at)) != std::string::npos) {
    // The match must start the value or follow a space or semicolon. In form-data;
    // filename="a.txt"; name="f" a search for name first hits the tail of filename, is rejected
    // because an "e" precedes it, and goes on to find "f".
    if (at == 0 || value[at - 1] == ' ' || value[at - 1] == ';') {
      size_t start = at + key.size();
      size_t end = value.find('"', start);
      return value.substr(start, end == std::string::npos ? end : end - start);
    }
    at += key.size();
  }
  return {};
}

std::vector<std::pair<std::string, std::string>> ParseHeaderBlock(const std::string& block) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t pos = 0;
  while (pos < block.size()) {
    size_t end = block.find("\r\n", pos);
    // The callers cut the block before the blank line, so its last line has no CRLF and ends with
    // the block.
    if (end == std::string::npos) end = block.size();
    std::string line = block.substr(pos, end - pos);
    size_t colon = line.find(':');
    if (colon != std::string::npos) {
      out.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
    }
    pos = end + 2;
  }
  return out;
}

// At the top of each pass pos stands on a delimiter. A section counts only when its blank line and
// the delimiter after it are both found, so a body that is cut short yields just the sections
// completed before the cut.
std::vector<StandInPart> ParseMultipart(const std::string& body, const std::string& boundary) {
  std::vector<StandInPart> parts;
  const std::string delim = "--" + boundary;
  size_t pos = body.find(delim);
  while (pos != std::string::npos) {
    pos += delim.size();
    if (body.compare(pos, 2, "--") == 0) break;  // closing delimiter
    pos += 2;                                    // CRLF after the delimiter
    size_t head_end = body.find("\r\n\r\n", pos);
    if (head_end == std::string::npos) break;
    // The CRLF before a delimiter belongs to the delimiter, so it is part of the search and stays
    // out of the data. For an empty section it is found right at head_end + 4, which gives a
    // length of 0.
    size_t next = body.find("\r\n" + delim, head_end + 4);
    if (next == std::string::npos) break;
    StandInPart part;
    for (const auto& [k, v] : ParseHeaderBlock(body.substr(pos, head_end - pos))) {
      std::string lk = Lower(k);
      if (lk == "content-disposition") {
        part.name = Attribute(v, "name");
        part.file_name = Attribute(v, "filename");
      } else if (lk == "content-type") {
        part.content_type = v;
      }
    }
    part.data = body.substr(head_end + 4, next - head_end - 4);
    parts.push_back(std::move(part));
    pos = next + 2;
  }
  return parts;
}

// Returns false when the blank line or either space of the request line is absent; Serve then
// closes the connection without recording or answering. The raw field is left to the caller.
bool Parse(const std::string& raw, StandInRequest& r) {
  size_t head_end = raw.find("\r\n\r\n");
  if (head_end == std::string::npos) return false;
  size_t line_end = raw.find("\r\n");
  std::string line = raw.substr(0, line_end);
  size_t sp1 = line.find(' ');
  size_t sp2 = line.find(' ', sp1 + 1);
  if (sp1 == std::string::npos || sp2 == std::string::npos) return false;
  r.method = line.substr(0, sp1);
  r.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  size_t q = r.target.find('?');
  r.path = r.target.substr(0, q);
  if (q != std::string::npos) {
    std::string query = r.target.substr(q + 1);
    size_t pos = 0;
    // For "a=1&b" the passes take "a=1" and then "b", which is stored with an empty value; pos is
    // then 6, past the size of 5, and the loop ends. Empty items, as from "a=1&&b", are skipped.
    while (pos <= query.size()) {
      size_t amp = query.find('&', pos);
      if (amp == std::string::npos) amp = query.size();
      std::string item = query.substr(pos, amp - pos);
      size_t eq = item.find('=');
      if (!item.empty()) {
        r.params.emplace_back(PercentDecode(item.substr(0, eq)),
                              eq == std::string::npos ? "" : PercentDecode(item.substr(eq + 1)));
      }
      pos = amp + 1;
    }
  }
  for (const auto& [k, v] : ParseHeaderBlock(raw.substr(line_end + 2, head_end - line_end - 2))) {
    // Names are lowered here because Header compares them exactly; repeated headers are all kept.
    r.headers.emplace(Lower(k), v);
  }
  r.body = raw.substr(head_end + 4);
  std::string type = r.Header("content-type");
  size_t b = type.find("boundary=");
  if (type.rfind("multipart/form-data", 0) == 0 && b != std::string::npos) {
    std::string boundary = type.substr(b + 9);
    if (!boundary.empty() && boundary.front() == '"') {
      boundary = boundary.substr(1, boundary.find('"', 1) - 1);
    }
    r.parts = ParseMultipart(r.body, boundary);
  }
  return true;
}

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

}  // namespace

std::string StandInRequest::Header(const std::string& lower_name) const {
  auto it = headers.find(lower_name);
  return it == headers.end() ? std::string() : it->second;
}

// The first of several equal keys wins. A key that is absent and one with an empty value both give
// an empty string.
std::string StandInRequest::Param(const std::string& key) const {
  for (const auto& [k, v] : params) {
    if (k == key) return v;
  }
  return {};
}

// Each pass starts on the CRLF that ends the previous line, so the request line is left out. In
// "GET / HTTP/1.1", "A: 1" and a blank line, pos is first 14 and then 20, which equals head_end
// and stops the loop with one line collected.
std::vector<std::string> StandInRequest::HeaderLines() const {
  std::vector<std::string> lines;
  size_t head_end = raw.find("\r\n\r\n");
  size_t pos = raw.find("\r\n");
  while (pos != std::string::npos && pos < head_end) {
    size_t next = raw.find("\r\n", pos + 2);
    lines.push_back(raw.substr(pos + 2, next - pos - 2));
    pos = next;
  }
  return lines;
}

struct StandInServer::Impl {
  int listen_fd = -1;
  int port = 0;
  std::atomic<bool> stop{false};
  std::thread accept_thread;
  mutable std::mutex mu;
  std::condition_variable released_cv;
  // Grows with each release. A hanging request compares it with the value it saw when recorded, so
  // a release frees the requests before it and not those that come later, which a plain flag could
  // not tell apart.
  uint64_t release_generation = 0;
  std::vector<std::thread> connections;
  std::map<std::string, Handler> routes;
  std::vector<StandInRequest> requests;

  void AcceptLoop() {
    while (!stop) {
      pollfd p{listen_fd, POLLIN, 0};
      // The 50 ms limit bounds how long the loop can go without looking at the stop flag.
      if (::poll(&p, 1, 50) <= 0) continue;
      int fd = ::accept(listen_fd, nullptr, nullptr);
      if (fd < 0) continue;
      std::lock_guard lock(mu);
      connections.emplace_back([this, fd] { Serve(fd); });
    }
  }

  // Reads one request (head, then Content-Length bytes of body).
  bool ReadRequest(int fd, std::string& data) {
    // Total bytes to wait for, unknown (npos) until the head is complete. With the blank line at
    // offset 60 and a Content-Length of 10 it becomes 60 + 4 + 10 = 74. Without that header the
    // body counts as empty.
    size_t need = std::string::npos;
    char buf[8192];
    while (!stop) {
      pollfd c{fd, POLLIN, 0};
      if (::poll(&c, 1, 50) <= 0) continue;
      ssize_t n = ::recv(fd, buf, sizeof(buf), 0);
      if (n <= 0) return false;
      data.append(buf, static_cast<size_t>(n));
      size_t end = data.find("\r\n\r\n");
      if (end != std::string::npos && need == std::string::npos) {
        size_t length = 0;
        for (const auto& [k, v] : ParseHeaderBlock(data.substr(0, end))) {
          if (Lower(k) == "content-length") length = std::stoul(v);
        }
        need = end + 4 + length;
      }
      if (need != std::string::npos && data.size() >= need) return true;
    }
    return false;
  }

  void Serve(int fd) {
    std::string raw;
    StandInRequest r;
    if (ReadRequest(fd, raw) && Parse(raw, r)) {
      // Set before the request is recorded, since HeaderLines on the stored copy reads it.
      r.raw = raw;
      Handler handler;
      uint64_t generation;
      {
        // The generation is read with the request recorded: a test that sees the request and
        // then releases the hanging ones must release this one too.
        std::lock_guard lock(mu);
        requests.push_back(r);
        generation = release_generation;
        auto it = routes.find(r.method + " " + r.path);
        // The handler is copied so that it runs without the lock; it may then call Requests or
        // Handle itself, and a slow one does not block other connections.
        if (it != routes.end()) handler = it->second;
      }
      StandInReply reply{404, "not found", "text/plain"};
      if (handler) reply = handler(r);
      if (reply.hang) {
        std::unique_lock lock(mu);
        // The condition is tested before sleeping, so a release or stop that came while the
        // handler ran lets the reply go at once.
        released_cv.wait(lock, [&] { return stop || release_generation != generation; });
      }
      std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
                        "\r\nContent-Type: " + reply.content_type +
                        (reply.location.empty() ? "" : "\r\nLocation: " + reply.location) +
                        "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                        "\r\nConnection: close\r\n\r\n" + reply.body;
      ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
    }
    ::close(fd);
  }
};

StandInServer::StandInServer() : StandInServer(0) {}

StandInServer::StandInServer(int port) : impl_(std::make_unique<Impl>()) {
  impl_->listen_fd = ::socket(AF_INET, SOCK_STREAM, 0);
  const int on = 1;
  ::setsockopt(impl_->listen_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));  // 0: ephemeral
  ::bind(impl_->listen_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  ::listen(impl_->listen_fd, 64);
  socklen_t len = sizeof(addr);
  ::getsockname(impl_->listen_fd, reinterpret_cast<sockaddr*>(&addr), &len);
  // Binding to port 0 lets the system choose, so the real port is read back from the socket.
  impl_->port = ntohs(addr.sin_port);
  Impl* impl = impl_.get();
  // Started last, once the socket and port are set, because the loop uses them without the lock.
  impl_->accept_thread = std::thread([impl] { impl->AcceptLoop(); });
}

StandInServer::~StandInServer() { Stop(); }

void StandInServer::Stop() {
  {
    std::lock_guard lock(impl_->mu);
    // A second call, such as the destructor's after an explicit Stop, returns here. The flag is
    // set under the mutex so that a hanging request cannot check it, miss the change and then
    // sleep through the notification.
    if (impl_->stop.exchange(true)) return;
  }
  impl_->released_cv.notify_all();
  ::shutdown(impl_->listen_fd, SHUT_RDWR);  // wakes the accept loop
  // The thread is joined before the descriptor is closed, so the loop never polls a number that
  // may have been reused.
  if (impl_->accept_thread.joinable()) impl_->accept_thread.join();
  ::close(impl_->listen_fd);
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(impl_->mu);
    // The threads are taken out and joined without the lock, because Serve needs the same mutex to
    // finish; joining while holding it could deadlock.
    threads.swap(impl_->connections);
  }
  for (auto& t : threads) t.join();
}

int StandInServer::port() const { return impl_->port; }
std::string StandInServer::base_url() const {
  return "http://127.0.0.1:" + std::to_string(impl_->port);
}

void StandInServer::Handle(const std::string& method, const std::string& path, Handler handler) {
  std::lock_guard lock(impl_->mu);
  impl_->routes[method + " " + path] = std::move(handler);
}

void StandInServer::Reply(const std::string& method, const std::string& path, StandInReply reply) {
  Handle(method, path, [reply](const StandInRequest&) { return reply; });
}

std::vector<StandInRequest> StandInServer::Requests() const {
  std::lock_guard lock(impl_->mu);
  // Returns a copy, so a test can walk it while further requests are being recorded.
  return impl_->requests;
}

int StandInServer::RequestCount() const {
  std::lock_guard lock(impl_->mu);
  return static_cast<int>(impl_->requests.size());
}

void StandInServer::ReleaseHanging() {
  {
    std::lock_guard lock(impl_->mu);
    ++impl_->release_generation;
  }
  impl_->released_cv.notify_all();
}

}  // namespace qv::test

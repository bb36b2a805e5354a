/*
 * Accepts connections, gathers each request completely on one polling thread and only then hands
 * it to a worker, so a client that sends slowly ties up no worker. A connection moves from the
 * accept loop through incoming_ to the gatherer, through jobs_ to a worker, and back through
 * incoming_ when it is kept open. Whoever holds its Connection object owns the socket and must
 * close it or pass it on. The queues, open_ and stopping_ are guarded by mu_, and Wake interrupts
 * the gatherer's poll after a change it must see. Listen has to succeed before Serve can accept;
 * Answer runs the same framing and routing without sockets or threads.
 */
#include "guarded_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qvs {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kReadChunk = 64 * 1024;
// After a refusal the rest of what the client sends is read and dropped for a moment, so the
// refusal is not lost to a reset.
constexpr int kDrainMillis = 1000;
// Caps the drain by volume as well as by time, so a fast sender cannot keep a refused connection
// busy until its deadline.
constexpr size_t kMaxDrainBytes = 4u << 20;

const char* ReasonOf(int status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 408:
      return "Request Timeout";
    case 413:
      return "Payload Too Large";
    case 414:
      return "URI Too Long";
    case 431:
      return "Request Header Fields Too Large";
    case 501:
      return "Not Implemented";
    case 503:
      return "Service Unavailable";
    default:
      return "Error";
  }
}

// msg enters the JSON unescaped, so it must not contain quotes, backslashes or control characters.
std::string RefusalReply(int status, const std::string& msg) {
  // The same envelope as the game server's own refusals; the reasons are fixed texts.
  std::string body = "{\"code\":" + std::to_string(status) + ",\"msg\":\"" + msg + "\"}";
  return "HTTP/1.1 " + std::to_string(status) + " " + ReasonOf(status) +
         "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// Best effort: when the socket buffer is full or the peer is gone, the rest of the text is
// dropped. The gatherer calls this, and blocking here would stall every connection it watches.
void SendNow(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n <= 0) return;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

// Gives a poll timeout. The added millisecond rounds up, so poll does not return just short of the
// deadline and spin: 0.4 ms left gives 1, not 0. The cap makes 2500 ms left give 1000, so callers
// must check the deadline again after waking.
int MillisUntil(Clock::time_point when, Clock::time_point now) {
  if (when <= now) return 0;
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when - now).count();
  return static_cast<int>(std::min<int64_t>(ms + 1, 1000));
}

// The gathered request for the library to read, and the socket (or a text) its reply goes to.
class ReplayStream : public httplib::Stream {
 public:
  // Only a view of the request is kept, so the bytes must outlive the stream.
  ReplayStream(int fd, std::string_view request, int write_seconds)
      : fd_(fd), in_(request), write_seconds_(write_seconds) {}
  // Text mode: fd_ stays -1 and writes go straight into *out, which leaves Flush nothing to do.
  ReplayStream(std::string_view request, std::string* out) : in_(request), out_(out) {}

  bool is_readable() const override { return pos_ < in_.size(); }
  bool is_writable() const override {
    if (out_) return true;
    pollfd p{fd_, POLLOUT, 0};
    return ::poll(&p, 1, write_seconds_ * 1000) > 0 && (p.revents & POLLOUT);
  }
  // Returns 0 once the gathered bytes are used up, which the library takes as the end of the
  // stream; it never waits for the network.
  ssize_t read(char* ptr, size_t size) override {
    size_t n = std::min(size, in_.size() - pos_);
    std::memcpy(ptr, in_.data() + pos_, n);
    pos_ += n;
    return static_cast<ssize_t>(n);
  }
  // The library writes a reply in pieces (status line, headers, body); they are gathered here and
  // leave in one send at Flush.
  ssize_t write(const char* ptr, size_t size) override {
    if (out_) {
      out_->append(ptr, size);
      return static_cast<ssize_t>(size);
    }
    // Reports success before anything is sent; a failed send shows only in the result of Flush.
    pending_.append(ptr, size);
    return static_cast<ssize_t>(size);
  }
  bool Flush() {
    if (out_ || pending_.empty()) return true;
    std::string text = std::move(pending_);
    pending_.clear();
    return SendAll(text.data(), text.size());
  }
  bool SendAll(const char* ptr, size_t size) {
    // One deadline covers the whole reply, however many partial sends it takes, so a client that
    // reads a few bytes at a time cannot extend it.
    const auto deadline = Clock::now() + std::chrono::seconds(write_seconds_);
    size_t sent = 0;
    while (sent < size) {
      ssize_t n = ::send(fd_, ptr + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        sent += static_cast<size_t>(n);
        continue;
      }
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
      // Reached when the socket cannot take more now or the call was interrupted: wait for room,
      // at most a second at a time, then try again until the deadline.
      const auto now = Clock::now();
      if (now >= deadline) return false;
      pollfd p{fd_, POLLOUT, 0};
      ::poll(&p, 1, MillisUntil(deadline, now));
    }
    return true;
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    Address(::getpeername, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    Address(::getsockname, ip, port);
  }
  socket_t socket() const override { return fd_; }

 private:
  void Address(int (*get)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    // These defaults remain when there is no socket, as in text mode, or when the lookup fails.
    ip = "127.0.0.1";
    port = 0;
    if (fd_ < 0) return;
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (get(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
      auto* a = reinterpret_cast<sockaddr_in*>(&addr);
      ::inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
      port = ntohs(a->sin_port);
    } else if (addr.ss_family == AF_INET6) {
      auto* a = reinterpret_cast<sockaddr_in6*>(&addr);
      ::inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
      port = ntohs(a->sin6_port);
    }
    ip = text;
  }

  int fd_ = -1;
  std::string_view in_;
  size_t pos_ = 0;
  std::string* out_ = nullptr;
  std::string pending_;
  int write_seconds_ = 5;
};

}  // namespace

// One client socket with its progress. It is reached through a single unique_ptr that moves
// between threads, so its fields need no lock of their own. The struct does not close fd when
// destroyed; each path that drops a Connection closes it explicitly.
struct GuardedHttpServer::Connection {
  int fd = -1;
  Clock::time_point since;     // accepted, or handed back after a reply
  Clock::time_point deadline;  // of the idle wait or of the request under way
  // Tracks one request only; a worker replaces it before handing the connection back.
  std::unique_ptr<RequestFraming> framing;
  std::string request;  // bytes of the request under way
  std::string rest;     // bytes past it (the next request's start), not read into framing yet
  size_t served = 0;
  bool continue_sent = false;
  bool draining = false;
  size_t drained = 0;
};

struct GuardedHttpServer::Job {
  std::unique_ptr<Connection> conn;
};

GuardedHttpServer::GuardedHttpServer(ConnectionLimits limits) : limits_(limits) {
  // With no workers, queued jobs would never be answered; with a connection limit of 0, every
  // newcomer would be turned away.
  limits_.workers = std::max(1, limits_.workers);
  limits_.max_connections = std::max<size_t>(1, limits_.max_connections);
  // The library gets the same body limit as the framing, so the two agree on which bodies are too
  // large.
  set_payload_max_length(limits_.request.max_body_bytes);
}

GuardedHttpServer::~GuardedHttpServer() {
  Stop();
  if (gatherer_.joinable()) gatherer_.join();
  for (auto& w : workers_) {
    if (w.joinable()) w.join();
  }
  if (listen_fd_ >= 0) ::close(listen_fd_);
}

size_t GuardedHttpServer::OpenConnections() const {
  std::lock_guard lock(mu_);
  // Counts connections waiting in a queue, being gathered and being answered alike.
  return open_;
}

void GuardedHttpServer::Wake() {
  if (wake_pipe_[1] >= 0) {
    char c = 1;
    // The pipe is non-blocking, so a write to a full one fails at once. That loses nothing, since
    // the bytes already in it will wake the poll.
    [[maybe_unused]] ssize_t n = ::write(wake_pipe_[1], &c, 1);
  }
}

bool GuardedHttpServer::Serve() {
  if (::pipe2(wake_pipe_, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  {
    std::lock_guard lock(mu_);
    stopping_ = false;
  }
  gatherer_ = std::thread([this] { GatherLoop(); });
  for (int i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { WorkLoop(); });
  // Without a listening socket the accept loop is skipped, but the threads just started still go
  // through the shutdown below before false is returned.
  bool ok = listen_fd_ >= 0;
  running_ = ok;
  while (ok && !stop_asked_) {
    int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      // Stop sets its flag before shutting the socket down, so an accept that fails because of it
      // ends the loop without counting as an error.
      if (stop_asked_) break;
      if (errno == EINTR || errno == ECONNABORTED || errno == EAGAIN) continue;
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // Out of descriptors for now: connections close as replies go, so wait a moment.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        continue;
      }
      ok = false;
      break;
    }
    // Sends small replies at once instead of holding them back to be merged with later data.
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    process_and_close_socket(fd);
  }
  running_ = false;
  {
    std::lock_guard lock(mu_);
    // Set under the lock so that a worker cannot test the flag, find it false and then sleep
    // through the notification.
    stopping_ = true;
  }
  work_cv_.notify_all();
  Wake();
  gatherer_.join();
  for (auto& w : workers_) w.join();
  workers_.clear();
  {
    // The threads are joined by now. The gatherer has closed the connections it held, so only the
    // two queues can still contain sockets.
    std::lock_guard lock(mu_);
    for (auto& c : incoming_) ::close(c->fd);
    incoming_.clear();
    for (auto& j : jobs_) ::close(j->conn->fd);
    jobs_.clear();
    // The gatherer's final closes do not lower the count, so it is reset here as a whole.
    open_ = 0;
  }
  ::close(wake_pipe_[0]);
  ::close(wake_pipe_[1]);
  // Turns later Wake calls into no-ops.
  wake_pipe_[0] = wake_pipe_[1] = -1;
  return ok;
}

int GuardedHttpServer::Listen(const std::string& host, int port) {
  // One listening socket per server: a second call after a success is refused with -1.
  if (listen_fd_ >= 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  // Accepts a numeric IPv4 address only; a host name fails here.
  if (::inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) return -1;
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // Lets a restarted server bind the port while old connections on it are still in TIME_WAIT.
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(fd, kListenBacklog) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(fd);
    return -1;
  }
  listen_fd_ = fd;
  stop_asked_ = false;
  // getsockname has overwritten addr, so a request for port 0 returns the port the system chose.
  return ntohs(addr.sin_port);
}

void GuardedHttpServer::Stop() {
  // Safe in a signal handler: wakes the accept, and the socket is closed with the server.
  stop_asked_ = true;
  const int fd = listen_fd_;
  if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

// Despite its name, this queues the socket for the gatherer and returns without answering
// anything. Only during shutdown does it close the socket, before it has been counted in open_.
bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
  auto c = std::make_unique<Connection>();
  c->fd = sock;
  c->since = Clock::now();
  c->deadline = c->since + std::chrono::seconds(limits_.request_seconds);
  c->framing = std::make_unique<RequestFraming>(limits_.request);
  ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL) | O_NONBLOCK);
  {
    std::lock_guard lock(mu_);
    if (stopping_) {
      ::close(sock);
      return true;
    }
    ++open_;
    incoming_.push_back(std::move(c));
  }
  // Comes after the push: the gatherer empties the pipe before it looks at incoming_ again, so a
  // byte written earlier could be consumed without the connection being seen.
  Wake();
  return true;
}

void GuardedHttpServer::GatherLoop() {
  std::vector<std::unique_ptr<Connection>> conns;
  // Bytes of unfinished requests held across all of this thread's connections, checked against
  // max_buffered_bytes. Bytes that travel with a job are taken off the count.
  size_t buffered = 0;
  auto close_conn = [&](size_t i) {
    buffered -= std::min(buffered, conns[i]->request.size() + conns[i]->rest.size());
    ::close(conns[i]->fd);
    // Removes by moving the last connection into slot i, so indexes and references to either slot
    // are invalid afterwards.
    conns[i] = std::move(conns.back());
    conns.pop_back();
    std::lock_guard lock(mu_);
    --open_;
  };
  // Sends the refusal and ends the sending side, but leaves the connection in conns to drain. The
  // poll loop closes it when the client finishes, the drain limit is passed or the deadline comes.
  auto refuse = [&](Connection& c, int status, const std::string& msg) {
    SendNow(c.fd, RefusalReply(status, msg));
    ::shutdown(c.fd, SHUT_WR);
    buffered -= std::min(buffered, c.request.size() + c.rest.size());
    c.request.clear();
    c.rest.clear();
    c.draining = true;
    c.deadline = Clock::now() + std::chrono::milliseconds(kDrainMillis);
  };
  // Feeds bytes to the request under way; true when it went to a worker.
  auto take = [&](size_t i, std::string_view bytes) -> bool {
    Connection& c = *conns[i];
    const bool was_started = c.framing->started();
    const size_t used = c.framing->Feed(bytes);
    // The request gets its full request_seconds from the piece that starts it, replacing the idle
    // deadline. Later pieces do not extend it, so trickling bytes does not buy time.
    if (!was_started && c.framing->started()) {
      c.deadline = Clock::now() + std::chrono::seconds(limits_.request_seconds);
    }
    switch (c.framing->state()) {
      case RequestFraming::State::kRefused:
        refuse(c, c.framing->refusal_status(), c.framing->refusal_reason());
        return false;
      case RequestFraming::State::kNeedMore:
        c.request.append(bytes);
        buffered += bytes.size();
        // The client may be holding its body back until it gets this interim reply; the flag keeps
        // it to one per request.
        if (c.framing->wants_continue() && !c.continue_sent) {
          c.continue_sent = true;
          SendNow(c.fd, "HTTP/1.1 100 Continue\r\n\r\n");
        }
        return false;
      case RequestFraming::State::kComplete: {
        // Splits the last piece at the request's end. If 100 bytes arrive and used is 70, then 70
        // complete this request and 30 wait in rest for the next one.
        c.request.append(bytes.substr(0, used));
        c.rest.assign(bytes.substr(used));
        // Only the earlier pieces were added to buffered, so the final piece's used bytes are left
        // out of the subtraction.
        buffered -= std::min(buffered, c.request.size() - used);
        auto job = std::make_unique<Job>();
        job->conn = std::move(conns[i]);
        conns[i] = std::move(conns.back());
        conns.pop_back();
        {
          std::lock_guard lock(mu_);
          jobs_.push_back(std::move(job));
        }
        work_cv_.notify_one();
        return true;
      }
    }
    return false;
  };

  std::vector<pollfd> fds;
  std::vector<char> chunk(kReadChunk);
  while (true) {
    std::vector<std::unique_ptr<Connection>> fresh;
    {
      std::lock_guard lock(mu_);
      if (stopping_) break;
      // Takes the whole queue in one swap, so the lock is not held while connections are handled.
      fresh.swap(incoming_);
    }
    for (auto& c : fresh) {
      if (conns.size() >= limits_.max_connections) {
        // Full: the connection idle the longest makes room; when every one is busy with a
        // request, the newcomer is turned away.
        auto idle = std::min_element(conns.begin(), conns.end(), [](const auto& a, const auto& b) {
          // Orders idle connections before busy or draining ones, and the oldest first within each
          // group. With A busy since 1, B idle since 5 and C idle since 3, the minimum is C.
          const bool ai = !a->framing->started() && !a->draining;
          const bool bi = !b->framing->started() && !b->draining;
          if (ai != bi) return ai;
          return a->since < b->since;
        });
        if (idle != conns.end() && !(*idle)->framing->started() && !(*idle)->draining) {
          close_conn(static_cast<size_t>(idle - conns.begin()));
        } else {
          ::close(c->fd);
          std::lock_guard lock(mu_);
          --open_;
          continue;
        }
      }
      conns.push_back(std::move(c));
      // A connection handed back may already hold the start of its next request.
      Connection& back = *conns.back();
      if (!back.rest.empty()) {
        // Moved out first because take may assign c.rest, which must not be the storage behind the
        // view it is reading.
        std::string rest = std::move(back.rest);
        back.rest.clear();
        take(conns.size() - 1, rest);
      }
    }

    const auto now = Clock::now();
    int timeout = 1000;
    // Sleeps no longer than the nearest deadline, and at most a second.
    for (const auto& c : conns) timeout = std::min(timeout, MillisUntil(c->deadline, now));
    fds.clear();
    // The wake pipe takes slot 0, so conns[k] matches fds[k + 1]; conns must not be added to or
    // reordered between here and the loop below.
    fds.push_back({wake_pipe_[0], POLLIN, 0});
    for (const auto& c : conns) fds.push_back({c->fd, POLLIN, 0});
    ::poll(fds.data(), fds.size(), timeout);
    if (fds[0].revents & POLLIN) {
      char drain[256];
      while (::read(wake_pipe_[0], drain, sizeof drain) > 0) {
      }
    }

    // Back to front, so that removing one (swapped with the last) leaves the rest to visit.
    for (size_t k = conns.size(); k-- > 0;) {
      Connection& c = *conns[k];
      const short revents = fds[k + 1].revents;
      if (revents == 0) continue;
      // Hang-ups and errors also land here and show as 0 or a failed recv.
      ssize_t n = ::recv(c.fd, chunk.data(), chunk.size(), 0);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        close_conn(k);
        continue;
      }
      if (n < 0) continue;
      if (c.draining) {
        c.drained += static_cast<size_t>(n);
        if (c.drained > kMaxDrainBytes) close_conn(k);
        continue;
      }
      // Checked before the bytes are kept. The connection that would pass the shared limit is
      // refused, and its own buffered bytes are released.
      if (buffered + static_cast<size_t>(n) > limits_.max_buffered_bytes) {
        refuse(c, 503, "Server busy");
        continue;
      }
      take(k, std::string_view(chunk.data(), static_cast<size_t>(n)));
    }

    const auto later = Clock::now();
    for (size_t k = conns.size(); k-- > 0;) {
      Connection& c = *conns[k];
      if (later < c.deadline) continue;
      if (c.draining || !c.framing->started()) {
        close_conn(k);  // idle too long: closed without a word, as keep-alive ends
      } else {
        refuse(c, 408, "Request took too long");
      }
    }
  }
  for (auto& c : conns) ::close(c->fd);
  conns.clear();
}

// True only when the connection may carry another request: the library succeeded, did not mark it
// closed, and the caller did not ask for a close.
bool GuardedHttpServer::Process(httplib::Stream& stream, bool close_after) {
  bool closed = false;
  const bool ok = process_request(stream, close_after, closed, [](httplib::Request&) {});
  return ok && !closed && !close_after;
}

void GuardedHttpServer::WorkLoop() {
  while (true) {
    std::unique_ptr<Job> job;
    {
      std::unique_lock lock(mu_);
      work_cv_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;  // Serve closes what is left
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Connection& c = *job->conn;
    ++c.served;
    const bool close_after =
        limits_.idle_seconds <= 0 || c.served >= limits_.max_requests_per_connection;
    ReplayStream stream(c.fd, c.request, limits_.write_seconds);
    bool keep = Process(stream, close_after);
    // Flush stands first so that it runs even when keep is false; the other order would drop the
    // reply of every connection about to close.
    keep = stream.Flush() && keep;
    std::unique_lock lock(mu_);
    if (!keep || stopping_) {
      ::close(c.fd);
      --open_;
      continue;
    }
    // Safe to clear only now, because the stream was reading from this string. rest stays, and the
    // gatherer feeds it as the start of the next request.
    c.request.clear();
    c.framing = std::make_unique<RequestFraming>(limits_.request);
    c.continue_sent = false;
    c.since = Clock::now();
    c.deadline = c.since + std::chrono::seconds(limits_.idle_seconds);
    incoming_.push_back(std::move(job->conn));
    lock.unlock();
    Wake();
  }
}

std::string GuardedHttpServer::Answer(std::string_view request_bytes) {
  RequestFraming framing(limits_.request);
  // Only the first request is answered; bytes after it are ignored.
  const size_t used = framing.Feed(request_bytes);
  switch (framing.state()) {
    case RequestFraming::State::kRefused:
      return RefusalReply(framing.refusal_status(), framing.refusal_reason());
    case RequestFraming::State::kNeedMore:
      // A request that never ends is what the clock refuses on a real connection.
      return RefusalReply(408, "Request took too long");
    case RequestFraming::State::kComplete:
      break;
  }
  std::string out;
  ReplayStream stream(request_bytes.substr(0, used), &out);
  Process(stream, true);
  return out;
}

}  // namespace qvs

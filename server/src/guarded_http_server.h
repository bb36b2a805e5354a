#pragma once
// The HTTP library's server with the reading of requests taken over.
//
// The library gives each connection a worker thread from accept to close, so a handful of idle or
// slow clients could hold every worker. Here one thread gathers the bytes of all connections at
// once (poll), under the limits of RequestFraming and two clocks: how long a connection may sit
// idle before a request starts, and how long a started request may take to arrive. Only a whole
// request goes to a worker, which runs the library's parsing and routing on the gathered bytes;
// so a worker is never kept waiting by a client, only by its own handler and the reply's write.
//
// The listening socket is the server's own, with a queue long enough for bursts of clients (the
// library's is a handful). Replies leave in one write each, on sockets without Nagle's delay, so
// a client on a kept-alive connection never waits for an acknowledgement of a reply's first half.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "request_framing.h"

namespace qvs {

struct ConnectionLimits {
  RequestLimits request;
  // From a connection's accept (or its previous reply) to its next request's first byte. 0 on a
  // connection that has been answered: closed after each reply.
  int idle_seconds = 5;
  // From a request's first byte to its last.
  int request_seconds = 10;
  // For writing one reply to a client that does not read.
  int write_seconds = 5;
  size_t max_connections = 512;
  // Bytes held for requests still arriving, over all connections.
  size_t max_buffered_bytes = 64u << 20;
  int workers = 8;
  size_t max_requests_per_connection = 100;
};

class GuardedHttpServer : public httplib::Server {
 public:
  explicit GuardedHttpServer(ConnectionLimits limits);
  ~GuardedHttpServer() override;

  static constexpr int kListenBacklog = 1024;

  // Binds host:port (0: any free port) and listens; the bound port, or -1.
  int Listen(const std::string& host, int port);
  // Accepts on the bound socket with the gathering thread and the workers running; returns once
  // Stop() was called, with every connection closed.
  bool Serve();
  void Stop();
  bool IsRunning() const { return running_; }

  // One request given as raw bytes, as a connection would bring it: the reply's bytes (framing
  // refusals included). For the fuzz program and tests; needs no socket.
  std::string Answer(std::string_view request_bytes);

  // Connections open in the gathering thread right now (for tests of the limits).
  size_t OpenConnections() const;

 private:
  struct Connection;
  struct Job;

  bool process_and_close_socket(socket_t sock) override;

  void GatherLoop();
  void WorkLoop();
  void Wake();
  void Admit(std::unique_ptr<Connection> c);
  // Runs the library on one whole request; the reply goes to `out` (a socket or a string).
  bool Process(httplib::Stream& stream, bool close_after);

  ConnectionLimits limits_;

  mutable std::mutex mu_;
  std::condition_variable work_cv_;
  std::vector<std::unique_ptr<Connection>> incoming_;  // accepted or handed back by a worker
  std::deque<std::unique_ptr<Job>> jobs_;
  size_t open_ = 0;
  bool stopping_ = false;

  int wake_pipe_[2] = {-1, -1};
  std::atomic<int> listen_fd_{-1};
  std::atomic<bool> running_{false};
  std::atomic<bool> stop_asked_{false};
  std::thread gatherer_;
  std::vector<std::thread> workers_;
};

}  // namespace qvs

/*
 * Runs HTTP requests for components on a background curl thread and brings the results back to the
 * main thread. Request copies its settings into a shared Transfer and hands it to Worker, which
 * drives the transfers with one multi handle. On completion the worker posts an action to
 * MessageQueue; that action runs the transfer's deliver function, which updates HostReachability
 * and calls Finish. Finish stores the result, runs the callbacks and destroys the component. A
 * request to a host in its retry wait skips the worker but is answered through the same queue.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/data/codec.h"
#include "engine/net/host_reachability.h"
#include "engine/render/sprite.h"
#include "engine/scene/message_queue.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/util/log.h"

namespace qv {

// Shared by the component, the worker and the queued action, so it outlives whichever lets go
// first. While the worker runs it, the main thread limits itself to the atomics and to deliver,
// which the worker does not touch.
struct HttpClient::Transfer {
  HttpRequest request;
  std::atomic<bool> cancelled{false};
  std::atomic<int64_t> down_now{0};
  std::atomic<int64_t> down_total{0};
  // Written by the worker before the completion is posted, read on the main thread after.
  bool transport_ok = false;
  // No connection could be made; held: never sent, as the host was in its retry wait.
  bool unreachable = false;
  bool held = false;
  double sent_at = 0;  // engine real time
  // Stays 0 until an HTTP reply is seen, which is how deliver tells an answer from a failure
  // without one.
  long status = 0;
  std::string body;
  std::string error;
  // Reply bytes allowed; a longer body ends the transfer as an error.
  uint64_t max_reply_bytes = 0;
  // Kept apart from curl's result, because stopping in WriteBody surfaces there only as a general
  // write error.
  bool too_large = false;
  // Redirects followed by hand (requests bound to their origin).
  int redirects = 0;
  // The Base64 form of the body, made on the worker so a large reply never stalls a frame.
  bool encode = false;
  std::string encoded;
  // Built on the main thread; the worker only hands it back through the message queue.
  std::function<void()> deliver;
};

namespace {

using Transfer = HttpClient::Transfer;

// Read when a request builds its transfer, so a change affects later requests and not those under
// way.
std::atomic<uint64_t> g_max_reply_bytes{HttpClient::kDefaultMaxReplyBytes};

// Checks before appending, so the body never exceeds the cap even when the server declares no
// length. With a cap of 100 and 90 bytes stored, a chunk of 16 is refused whole.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->body.size() + n > t->max_reply_bytes) {
    t->too_large = true;
    return 0;  // curl ends the transfer with a write error
  }
  t->body.append(data, n);
  return n;
}

// Runs on the worker thread. It publishes the counters that progress() reads and gives curl the
// chance to stop a cancelled transfer.
int OnProgress(void* user, curl_off_t dl_total, curl_off_t dl_now, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  t->down_total = dl_total;
  t->down_now = dl_now;
  return t->cancelled ? 1 : 0;  // non-zero aborts the transfer
}

// Nothing at the address answered: a refused or unresolved connection, or a time-out before one
// was made. A server that accepted and then failed is reachable, only broken.
bool CouldNotConnect(CURL* easy, CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return true;
    case CURLE_OPERATION_TIMEDOUT: {
      // The connect time stays 0 if no connection was made, which separates a host that never
      // answered from one that accepted and was then slow.
      curl_off_t connected = 0;
      curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connected);
      return connected == 0;
    }
    default:
      return false;
  }
}

// Limit for redirects followed by hand: the tenth is still followed, the eleventh fails the
// transfer.
constexpr int kMaxRedirects = 10;

bool HasHeader(const HttpRequest& r, const char* name) {
  // Header names are case-insensitive in HTTP, so a caller's "content-type" must count as
  // Content-Type.
  return std::any_of(r.headers.begin(), r.headers.end(),
                     [&](const auto& h) { return strcasecmp(h.first.c_str(), name) == 0; });
}

// All transfers share one thread and one multi handle, so a slow server never holds up others.
class Worker {
 public:
  static Worker& Get() {
    static Worker worker;
    return worker;
  }

  void Add(std::shared_ptr<Transfer> t) {
    std::lock_guard lock(mu_);
    // The thread starts with the first transfer. Until Run has published multi_ there is nothing
    // to wake, but the new entry is already in pending_ when the loop first looks.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    pending_.push_back(std::move(t));
    // Counted at once so that InFlight includes it before the worker's next pass, which recounts.
    ++in_flight_;
    if (multi_) curl_multi_wakeup(multi_);
  }

  int InFlight() const { return in_flight_.load(); }

  void Wake() {
    std::lock_guard lock(mu_);
    if (multi_) curl_multi_wakeup(multi_);
  }

  // Returns true if a transfer finished since the previous call, even before this one began. With
  // finished_ at 5 and seen_ at 3 it returns immediately, and both completions are used up
  // together.
  bool WaitForActivity(double max_seconds) {
    std::unique_lock lock(done_mu_);
    bool any = done_cv_.wait_for(lock, std::chrono::duration<double>(max_seconds),
                                 [&] { return finished_ != seen_; });
    seen_ = finished_;
    return any;
  }

  ~Worker() {
    {
      std::lock_guard lock(mu_);
      stop_ = true;
      if (multi_) curl_multi_wakeup(multi_);
    }
    // Joined outside the lock, because Run needs mu_ to see stop_ and to finish.
    if (thread_.joinable()) thread_.join();
  }

 private:
  // Curl's side of one running transfer, used on the worker thread alone. Curl keeps the address
  // of the error buffer, so the object must not move; that is why the list holds unique_ptrs.
  struct Active {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    std::shared_ptr<Transfer> transfer;
    char error[CURL_ERROR_SIZE] = {};
  };

  // Global setup must come before other curl calls. The constructor completes before Add can start
  // the thread.
  Worker() { curl_global_init(CURL_GLOBAL_DEFAULT); }

  // Each pass takes in new transfers, lets curl work, handles finished ones, drops cancelled ones
  // and then sleeps until there is activity or a wake-up.
  void Run() {
    CURLM* multi = curl_multi_init();
    {
      std::lock_guard lock(mu_);
      multi_ = multi;
    }
    std::vector<std::unique_ptr<Active>> active;
    while (true) {
      std::vector<std::shared_ptr<Transfer>> fresh;
      {
        std::lock_guard lock(mu_);
        if (stop_) break;
        // Swapped out so that the lock is held briefly and Add does not wait while requests are
        // set up.
        fresh.swap(pending_);
      }
      for (auto& t : fresh) {
        auto a = std::make_unique<Active>();
        a->transfer = std::move(t);
        if (Setup(*a)) {
          curl_multi_add_handle(multi, a->easy);
          active.push_back(std::move(a));
        } else {
          a->transfer->transport_ok = false;
          // A failed setup is reported like any other failure, so the caller still gets its error
          // callback.
          if (a->transfer->error.empty()) a->transfer->error = "request could not be set up";
          Post(a->transfer);
          Release(*a);
        }
      }
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(active.begin(), active.end(),
                               [&](const auto& a) { return a->easy == msg->easy_handle; });
        if (it == active.end()) continue;
        Active& a = **it;
        Transfer& t = *a.transfer;
        // Copied out now, since the message is no longer valid once the handle is removed from the
        // multi handle.
        CURLcode code = msg->data.result;
        curl_easy_getinfo(a.easy, CURLINFO_RESPONSE_CODE, &t.status);
        t.transport_ok = code == CURLE_OK;
        if (t.transport_ok && t.request.redirects_within_origin && t.status >= 300 &&
            t.status < 400 && !t.cancelled) {
          char* next = nullptr;
          curl_easy_getinfo(a.easy, CURLINFO_REDIRECT_URL, &next);
          if (next && *next) {
            // The target belongs to the easy handle, so FollowWithinOrigin must copy it before
            // Release frees that handle.
            if (FollowWithinOrigin(t, next)) {
              curl_multi_remove_handle(multi, a.easy);
              // Keeps the transfer alive, as erasing the entry destroys the Active that held it.
              // The next pass sets it up again with the new address.
              std::shared_ptr<Transfer> again = a.transfer;
              Release(a);
              active.erase(it);
              std::lock_guard lock(mu_);
              pending_.push_back(std::move(again));
              continue;
            }
          }
        }
        // Two ways to exceed the cap: too_large when the arriving bytes did, the curl code when
        // the size was known to be over it.
        if (t.too_large || code == CURLE_FILESIZE_EXCEEDED) {
          t.transport_ok = false;
          t.body.clear();
          t.error = "reply larger than " + std::to_string(t.max_reply_bytes) + " bytes";
        } else if (!t.transport_ok && code != CURLE_OK) {
          t.error = a.error[0] ? a.error : curl_easy_strerror(code);
          t.unreachable = CouldNotConnect(a.easy, code);
        }
        if (t.transport_ok && t.status < 400 && t.encode) t.encoded = Base64Encode(t.body);
        curl_multi_remove_handle(multi, a.easy);
        // A cancelled transfer ends silently; its component has already let go of it.
        if (!t.cancelled) Post(a.transfer);
        Release(a);
        active.erase(it);
      }
      // Aborted transfers leave at once, without waiting for curl's next progress call.
      for (auto it = active.begin(); it != active.end();) {
        if ((*it)->transfer->cancelled) {
          curl_multi_remove_handle(multi, (*it)->easy);
          Release(**it);
          it = active.erase(it);
        } else {
          ++it;
        }
      }
      bool queued = false;
      {
        std::lock_guard lock(mu_);
        // Recounted under the lock, so finished and cancelled transfers drop out and those added
        // during this pass are included.
        in_flight_ = static_cast<int>(active.size() + pending_.size());
        queued = !pending_.empty();
      }
      // No sleep when work is queued, up to 1000 ms when idle and up to 50 ms while transfers run.
      // Add, Wake and the destructor cut the sleep short through curl_multi_wakeup.
      curl_multi_poll(multi, nullptr, 0, queued ? 0 : active.empty() ? 1000 : 50, nullptr);
    }
    for (auto& a : active) {
      curl_multi_remove_handle(multi, a->easy);
      Release(*a);
    }
    {
      std::lock_guard lock(mu_);
      // Cleared under the lock before the cleanup, so no other thread can wake a handle that is
      // being freed.
      multi_ = nullptr;
    }
    curl_multi_cleanup(multi);
  }

  // Points the transfer at a redirect's target when it stays in the origin; otherwise marks the
  // transfer failed (false).
  static bool FollowWithinOrigin(Transfer& t, const std::string& target) {
    const std::string from = HostReachability::OriginOf(t.request.url);
    const std::string to = HostReachability::OriginOf(target);
    // Scheme, host and port text must all match: going from http to https on the same host counts
    // as leaving. An address without a web origin follows no redirect.
    if (from.empty() || to != from) {
      t.transport_ok = false;
      t.error =
          "redirect to another origin (" + (to.empty() ? std::string("?") : to) + ") not followed";
      return false;
    }
    if (++t.redirects > kMaxRedirects) {
      t.transport_ok = false;
      t.error = "too many redirects";
      return false;
    }
    // As browsers and curl do: a 303, and a 301 or 302 after a post, continue as a get.
    const bool to_get = t.status == 303 || ((t.status == 301 || t.status == 302) &&
                                            t.request.method == HttpMethod::kPost);
    // Other cases, such as a 307, repeat the same method with the same body.
    if (to_get) {
      t.request.method = HttpMethod::kGet;
      t.request.body.clear();
      t.request.form.clear();
    }
    t.request.url = target;
    // Drops the redirect's own page, which would otherwise precede the real reply and count
    // towards the cap.
    t.body.clear();
    t.status = 0;
    return true;
  }

  // Builds the curl handle from the request. False means no handle could be made; the caller then
  // posts the failure and releases what exists.
  bool Setup(Active& a) {
    Transfer& t = *a.transfer;
    const HttpRequest& r = t.request;
    a.easy = curl_easy_init();
    if (!a.easy) return false;
    CURL* e = a.easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    // Keeps curl from using signals for time-outs, which do not suit a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, a.error);
    // A request gets either local files or the web, never both, and redirects are limited to the
    // web in either case.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, r.allow_local_file ? "file" : "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Origin-bound requests follow their redirects by hand (FollowWithinOrigin).
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.redirects_within_origin ? 0L : 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    // Zero or a negative value selects the default; 2.5 seconds becomes 2500 ms for curl.
    double timeout = r.timeout_seconds > 0 ? r.timeout_seconds : HttpClient::TIME_OUT;
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000));
    // A declared size over the cap is refused before any of the body arrives.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.max_reply_bytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    // Curl calls OnProgress only when this is 0.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);

    for (const auto& [name, value] : r.headers) {
      // In curl's header list "Name;" sends the header with an empty value, while "Name:" would
      // remove it.
      std::string line = value.empty() ? name + ";" : name + ": " + value;
      a.headers = curl_slist_append(a.headers, line.c_str());
    }
    bool raw_upload = false;
    switch (r.method) {
      case HttpMethod::kGet:
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        break;
      case HttpMethod::kPost:
        // Form parts are used only when there is no raw body; with both set, the body wins.
        if (r.body.empty() && !r.form.empty()) {
          a.mime = curl_mime_init(e);
          for (const auto& s : r.form) {
            curl_mimepart* part = curl_mime_addpart(a.mime);
            curl_mime_name(part, s.name.c_str());
            curl_mime_data(part, s.data.data(), s.data.size());
            if (!s.file_name.empty()) curl_mime_filename(part, s.file_name.c_str());
            if (!s.content_type.empty()) curl_mime_type(part, s.content_type.c_str());
          }
          curl_easy_setopt(e, CURLOPT_MIMEPOST, a.mime);
        } else {
          raw_upload = true;
          curl_easy_setopt(e, CURLOPT_POST, 1L);
        }
        break;
      case HttpMethod::kPut:
        raw_upload = true;
        // The body options below would make this a POST, so the method name is replaced.
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
        break;
    }
    if (raw_upload) {
      // Curl does not copy this data. It stays valid because the Active holds the transfer until
      // Release, and the explicit size lets the body contain zero bytes.
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      // The body is sent as it is; keep curl from labelling it a form.
      if (!HasHeader(r, "Content-Type")) {
        a.headers = curl_slist_append(a.headers, "Content-Type: application/octet-stream");
      }
    }
    // An empty Expect turns off curl's "100-continue" step, which can delay an upload while it
    // waits for the server's consent.
    if (!HasHeader(r, "Expect")) a.headers = curl_slist_append(a.headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, a.headers);
    return true;
  }

  // Copes with a partly set up Active, and nulls the pointers so that a second call frees nothing
  // twice. The handle must already be out of the multi handle.
  static void Release(Active& a) {
    if (a.easy) curl_easy_cleanup(a.easy);
    if (a.mime) curl_mime_free(a.mime);
    if (a.headers) curl_slist_free_all(a.headers);
    a.easy = nullptr;
    a.mime = nullptr;
    a.headers = nullptr;
  }

  void Post(const std::shared_ptr<Transfer>& t) {
    // Posted before finished_ goes up, so whoever WaitForActivity wakes finds the action already
    // queued. The captured pointer keeps the transfer alive until it has run.
    MessageQueue::PostAction([t] {
      if (t->deliver) t->deliver();
    });
    {
      std::lock_guard lock(done_mu_);
      ++finished_;
    }
    done_cv_.notify_all();
  }

  // Guards pending_, multi_ and stop_, and the start of the thread.
  std::mutex mu_;
  std::vector<std::shared_ptr<Transfer>> pending_;
  CURLM* multi_ = nullptr;
  bool stop_ = false;
  std::thread thread_;

  std::atomic<int> in_flight_{0};

  // Guards finished_ and seen_, apart from mu_ so that waiting for a result does not block Add.
  std::mutex done_mu_;
  std::condition_variable done_cv_;
  uint64_t finished_ = 0;
  uint64_t seen_ = 0;
};

// Logs what a callback throws and returns normally, so the caller can still complete the operation
// and destroy the component.
void RunCallback(const std::function<void()>& fn, const char* what) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(std::string("HttpClient ") + what + " callback threw: " + e.what());
  } catch (...) {
    Log::Error(std::string("HttpClient ") + what + " callback threw");
  }
}

}  // namespace

// Only attaches and fills the component; nothing is sent until Request. A null owner gives null.
HttpClient* HttpClient::Create(SceneObject* owner, HttpRequest request) {
  if (!owner) return nullptr;
  HttpClient* client = owner->AddComponent<HttpClient>();
  client->request_ = std::move(request);
  return client;
}

void HttpClient::Request() {
  if (requested_) return;
  // Set before OnPost runs, so a callback that calls Request again does not send twice.
  requested_ = true;
  token_ = HostToken(this);
  // Decided once, so the post callback and the sending agree. A held post does not run OnPost.
  const bool held = request_.hold_while_unreachable && !HostReachability::MaySend(request_.url);
  if (request_.method == HttpMethod::kPost && !held) {
    Ref<HttpClient> self(this);
    RunCallback(OnPost, "post");
    // The callback may have destroyed this component, so the Ref is tested before any member is
    // touched.
    if (!self.alive() || token_.stopped()) return;
  }
  transfer_ = std::make_shared<Transfer>();
  transfer_->request = request_;
  transfer_->max_reply_bytes =
      request_.max_reply_bytes > 0 ? request_.max_reply_bytes : MaxReplyBytes();
  transfer_->encode = IsEncode;
  transfer_->sent_at = Time::realtimeSinceStartup();
  Ref<HttpClient> self(this);
  HostToken token = token_;
  // Weak because deliver is stored inside the transfer: a shared pointer here would form a cycle
  // that keeps both alive.
  std::weak_ptr<Transfer> weak = transfer_;
  transfer_->deliver = [self, token, weak] {
    HttpClient* client = self.get();
    auto t = weak.lock();
    // Drops a result whose component is gone or no longer owns this transfer.
    if (!client || !t || client->transfer_ != t) return;
    if (t->unreachable) {
      // A held request was never tried, so it must not lengthen the wait. The outcome is recorded
      // before the token check, as it concerns the host and not the owner.
      if (!t->held) HostReachability::RecordConnectFailure(t->request.url, t->sent_at);
    } else if (t->status > 0) {
      HostReachability::RecordAnswer(t->request.url);
    }
    if (token.stopped()) {
      // The owner went inactive: the work it hosted is dropped without callbacks.
      client->transfer_.reset();
      SceneObject::Destroy(client);
      return;
    }
    client->Finish(*t);
  };
  if (held) {
    // Answered in a later frame like any transfer, so callers see one order of events.
    transfer_->unreachable = transfer_->held = true;
    // Rounded up, so 1.2 seconds left reads as 2 and the message does not promise too early a
    // retry.
    const int wait = static_cast<int>(std::ceil(HostReachability::SecondsToWait(request_.url)));
    transfer_->error = HostReachability::OriginOf(request_.url) +
                       " not reachable; not sent (next try in " + std::to_string(wait) + " s)";
    std::shared_ptr<Transfer> t = transfer_;
    MessageQueue::PostAction([t] {
      if (t->deliver) t->deliver();
    });
    return;
  }
  Worker::Get().Add(transfer_);
}

void HttpClient::Abort() {
  if (transfer_) {
    transfer_->cancelled = true;
    // A completion may already be queued; without deliver its action does nothing. The worker
    // keeps its own reference until it notices cancelled.
    transfer_->deliver = nullptr;
    transfer_.reset();
    Worker::Get().Wake();
  }
  if (!IsDestroyPending()) SceneObject::Destroy(this);
}

float HttpClient::progress() const {
  if (done_) return 1;
  if (!transfer_) return 0;
  int64_t total = transfer_->down_total;
  // The total is 0 until the server has declared a size, so progress stays at 0 until completion
  // if it never does. 512 of 2048 bytes gives 0.25.
  if (total <= 0) return 0;
  return std::clamp(static_cast<float>(transfer_->down_now) / static_cast<float>(total), 0.f, 1.f);
}

std::shared_ptr<Texture> HttpClient::DecodeTexture() const {
  if (bytes_.empty()) return nullptr;
  return Texture::Decode(bytes_.data(), bytes_.size());
}

void HttpClient::OnDestroy() {
  // Covers destruction without Abort, which has already cleared transfer_ when it was used.
  if (transfer_) {
    transfer_->cancelled = true;
    transfer_.reset();
    Worker::Get().Wake();
  }
}

void HttpClient::SetMaxReplyBytes(uint64_t bytes) {
  g_max_reply_bytes = bytes > 0 ? bytes : kDefaultMaxReplyBytes;
}

uint64_t HttpClient::MaxReplyBytes() { return g_max_reply_bytes; }

int HttpClient::TransfersInFlight() { return Worker::Get().InFlight(); }

bool HttpClient::WaitForActivity(double max_seconds) {
  return Worker::Get().WaitForActivity(max_seconds);
}

// Runs on the main thread from deliver. The result fields are filled before the callbacks, which
// may read them or destroy the component; after a callback only locals are used.
void HttpClient::Finish(Transfer& t) {
  done_ = true;
  status_ = static_cast<int>(t.status);
  bytes_ = std::move(t.body);
  transfer_.reset();  // t stays alive: the queued action holds it
  Ref<HttpClient> self(this);
  AsyncOp op = operation_;  // shared state: usable even if a callback frees this component
  // A reply of 400 or above is a failure with a working transport: the message is then "HTTP error
  // 404", for example, and bytes_ still holds the reply's body.
  if (!t.transport_ok || t.status >= 400) {
    data_.reset();
    error_ = t.transport_ok ? "HTTP error " + std::to_string(t.status) : t.error;
    unreachable_ = t.unreachable;
    // The address may carry account data in its query, so only the outcome is logged. An absent
    // host has had its one line from HostReachability.
    if (unreachable_) {
      Log::Info("HTTP request failed: " + error_);
    } else {
      Log::Warning("HTTP request failed: " + error_);
    }
    // A copy, because OnError may free the component and error_ with it.
    std::string error = error_;
    RunCallback(OnError, "error");
    op.Fail(error);
  } else {
    if (IsEncode) {
      // The worker encoded only if IsEncode was set when Request ran; if it was switched on later,
      // the encoding happens here.
      data_ = t.encode ? std::move(t.encoded) : Base64Encode(bytes_);
    } else {
      data_ = bytes_;
    }
    RunCallback(OnSuccess, "success");
    op.Complete();
  }
  // The component serves one request and removes itself, unless a callback has already done so.
  if (HttpClient* alive = self.get(); alive && !alive->IsDestroyPending()) {
    SceneObject::Destroy(alive);
  }
}

}  // namespace qv

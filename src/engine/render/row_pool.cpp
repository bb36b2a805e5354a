#include "engine/render/row_pool.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QV_PAUSE() _mm_pause()
#else
#define QV_PAUSE() std::this_thread::yield()
#endif

namespace qv {
namespace {

// Between the large draws of one frame, and from one frame to the next, workers keep looking
// for this long before they sleep: waking a sleeping thread costs more than most draws.
constexpr auto kSpin = std::chrono::microseconds(200);

// The job's ticket: which run (high 32 bits), the next job to take and how many there are (16
// bits each). Taking a job is one compare-exchange, so a worker late for a run can never take a
// job of the next one thinking it is of the old one.
constexpr uint64_t Ticket(uint32_t run, uint32_t next, uint32_t ranges) {
  return (static_cast<uint64_t>(run) << 32) | (static_cast<uint64_t>(next) << 16) | ranges;
}
constexpr uint32_t JobOf(uint64_t t) { return static_cast<uint32_t>(t >> 32); }
constexpr uint32_t NextOf(uint64_t t) { return static_cast<uint32_t>(t >> 16) & 0xFFFFu; }
constexpr uint32_t RangesOf(uint64_t t) { return static_cast<uint32_t>(t) & 0xFFFFu; }

thread_local int g_slot = 0;

}  // namespace

struct RowPool::Shared {
  std::atomic<uint64_t> ticket{0};
  std::atomic<int> done{0};
  std::atomic<int> sleeping{0};
  std::atomic<bool> stop{false};
  // The run's jobs: written before its ticket is published, read only by whoever takes one.
  const std::function<void(int)>* job = nullptr;
  std::mutex m;
  std::condition_variable wake;
  std::mutex callers;  // one draw at a time shares the workers
  std::vector<std::thread> workers;

  // Takes and does jobs of the run `run` until none is left.
  void Work(uint32_t run) {
    uint64_t t = ticket.load(std::memory_order_acquire);
    while (JobOf(t) == run && NextOf(t) < RangesOf(t)) {
      if (!ticket.compare_exchange_weak(t, t + (uint64_t{1} << 16), std::memory_order_acq_rel,
                                        std::memory_order_acquire)) {
        continue;
      }
      (*job)(static_cast<int>(NextOf(t)));
      done.fetch_add(1, std::memory_order_release);
      t = ticket.load(std::memory_order_acquire);
    }
  }

  void Loop() {
    uint32_t seen = JobOf(ticket.load(std::memory_order_acquire));
    auto idle_since = std::chrono::steady_clock::now();
    while (!stop.load(std::memory_order_acquire)) {
      const uint32_t run = JobOf(ticket.load(std::memory_order_acquire));
      if (run != seen) {
        seen = run;
        Work(run);
        idle_since = std::chrono::steady_clock::now();
        continue;
      }
      if (std::chrono::steady_clock::now() - idle_since < kSpin) {
        for (int i = 0; i < 64; ++i) QV_PAUSE();
        continue;
      }
      std::unique_lock<std::mutex> lock(m);
      sleeping.fetch_add(1);
      wake.wait(lock, [&] { return stop.load() || JobOf(ticket.load()) != seen; });
      sleeping.fetch_sub(1);
    }
  }

  void Start(int threads) {
    stop = false;
    for (int i = 1; i < threads; ++i) {
      workers.emplace_back([this, i] {
        g_slot = i;
        Loop();
        SDL_TLSCleanup();  // what SDL keeps for the thread (its error text) goes with it
      });
    }
  }
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(m);
      stop = true;
    }
    wake.notify_all();
    for (std::thread& w : workers) w.join();
    workers.clear();
  }
};

RowPool& RowPool::Get() {
  static RowPool pool;
  return pool;
}

int RowPool::Slot() { return g_slot; }

int RowPool::DefaultThreads() {
  if (const char* set = std::getenv("QUORVEL_RENDER_THREADS")) {
    const int n = std::atoi(set);
    if (n >= 1) return std::min(n, 64);
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(static_cast<int>(cores), 1, kMaxThreads);
}

RowPool::RowPool() : shared_(new Shared) {
  threads_ = DefaultThreads();
  shared_->Start(threads_);
}

RowPool::~RowPool() {
  shared_->Stop();
  delete shared_;
}

void RowPool::SetThreads(int threads) {
  threads = std::clamp(threads, 1, 64);
  if (threads == threads_) return;
  shared_->Stop();
  threads_ = threads;
  shared_->Start(threads_);
}

void RowPool::Run(int count, const std::function<void(int)>& job) {
  if (count <= 0) return;
  if (threads_ <= 1 || count == 1 || count > 0xFFFF) {
    for (int k = 0; k < count; ++k) job(k);
    return;
  }
  Shared& s = *shared_;
  std::lock_guard<std::mutex> caller(s.callers);
  s.job = &job;
  s.done.store(0, std::memory_order_relaxed);
  const uint32_t run = JobOf(s.ticket.load(std::memory_order_relaxed)) + 1;
  s.ticket.store(Ticket(run, 0, static_cast<uint32_t>(count)), std::memory_order_seq_cst);
  if (s.sleeping.load(std::memory_order_seq_cst) > 0) {
    { std::lock_guard<std::mutex> lock(s.m); }
    s.wake.notify_all();
  }
  s.Work(run);
  while (s.done.load(std::memory_order_acquire) < count) QV_PAUSE();
}

}  // namespace qv

#pragma once
// A few worker threads that share the bands of rows of a software frame: each band is drawn by
// exactly one thread, so the pixels are the same as drawn on one, only sooner.
#include <functional>

namespace qv {

class RowPool {
 public:
  // The pool of the process, started on first use with `DefaultThreads()` threads in all.
  static RowPool& Get();
  // Threads that draw, the caller's included: the machine's cores, at most kMaxThreads (a phone
  // has a handful of fast ones; more only fight over memory).
  static int DefaultThreads();
  static constexpr int kMaxThreads = 4;

  // Calls job(k) once for every k in [0, count), spread over the threads, and returns when all
  // are done. Jobs must touch nothing another job touches (but what they only read).
  void Run(int count, const std::function<void(int)>& job);
  // Which of the threads runs this: 0 the caller (any thread outside the pool), 1.. the workers.
  static int Slot();
  // Threads in all; 1 draws everything on the caller (set before drawing starts, for tests).
  int threads() const { return threads_; }
  void SetThreads(int threads);

  ~RowPool();

 private:
  RowPool();
  struct Shared;
  Shared* shared_;
  int threads_ = 1;
};

}  // namespace qv

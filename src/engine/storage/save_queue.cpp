/*
 * Keeps saves in memory and has one background thread write them through AtomicFile. A saved job
 * waits in queued_ until EndFrame or Flush moves it to handed_; the thread takes jobs from there
 * one by one, holding the current one in inflight_. Both lists keep one job per path, the latest.
 * One mutex guards these three, while the disk write and the callbacks run outside it. Commit
 * hooks run at the hand-over, before the batch is taken.
 */
#include "engine/storage/save_queue.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/storage/atomic_file.h"

namespace qv {
namespace {

struct Job {
  std::string path;
  SaveQueue::Done done;

  Job(std::string p, std::string d, SaveQueue::Done dn)
      : path(std::move(p)), done(std::move(dn)), data_(std::move(d)) {}
  Job(std::string p, SaveQueue::Producer m, SaveQueue::Done dn)
      : path(std::move(p)), done(std::move(dn)), make_(std::move(m)) {}

  // The content, made once by whichever thread asks first (the writer or a reader).
  const std::string& Data() {
    std::lock_guard lock(mu_);
    // The producer runs under the job's own mutex, so a second thread waits and gets the same
    // text. An empty optional means not made yet, which an empty string could not tell.
    if (!data_) {
      data_ = make_ ? make_() : std::string();
      make_ = nullptr;
    }
    return *data_;
  }

 private:
  std::mutex mu_;
  std::optional<std::string> data_;
  SaveQueue::Producer make_;
};

using JobPtr = std::shared_ptr<Job>;

// Replaces the job of the same path in place (its turn is kept) or appends it.
void Put(std::vector<JobPtr>& list, JobPtr job) {
  // With [A1, B1] in the list, putting A2 gives [A2, B1]: A1 is no longer written from this list
  // and its done is not called.
  for (JobPtr& j : list) {
    if (j->path == job->path) {
      j = std::move(job);
      return;
    }
  }
  list.push_back(std::move(job));
}

JobPtr Find(const std::vector<JobPtr>& list, const std::string& path) {
  for (const JobPtr& j : list) {
    if (j->path == path) return j;
  }
  return nullptr;
}

class Writer {
 public:
  ~Writer() {
    {
      std::lock_guard lock(mu_);
      // What was saved but never handed over still reaches the disk at exit.
      for (JobPtr& j : queued_) Put(handed_, std::move(j));
      queued_.clear();
      stop_ = true;
    }
    work_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Queue(JobPtr job) {
    // While disabled, the job is dropped and its done is not called.
    if (!enabled_) return;
    std::lock_guard lock(mu_);
    Put(queued_, std::move(job));
  }

  void AddHook(std::function<void()> hook) {
    std::lock_guard lock(hooks_mu_);
    hooks_.push_back(std::move(hook));
  }

  void HandOver() {
    if (!enabled_) return;
    std::vector<std::function<void()>> hooks;
    {
      std::lock_guard lock(hooks_mu_);
      // The hooks run from a copy with no lock held, so a hook may save or add a hook; what it
      // saves joins this batch.
      hooks = hooks_;
    }
    for (auto& hook : hooks) hook();
    std::lock_guard lock(mu_);
    if (queued_.empty()) return;
    for (JobPtr& j : queued_) Put(handed_, std::move(j));
    queued_.clear();
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    work_.notify_one();
  }

  bool Flush() {
    HandOver();
    std::unique_lock lock(mu_);
    idle_.wait(lock, [this] { return handed_.empty() && !inflight_; });
    // Reads and clears the flag, so a failed write is reported by one Flush only.
    return !std::exchange(failed_, false);
  }

  std::optional<std::string> Pending(const std::string& path) {
    JobPtr job;
    {
      std::lock_guard lock(mu_);
      // Newest first: queued_ holds a later save than handed_, and handed_ a later one than
      // inflight_. The text is made after the lock is released, so a slow producer does not hold
      // up the queue.
      job = Find(queued_, path);
      if (!job) job = Find(handed_, path);
      if (!job && inflight_ && inflight_->path == path) job = inflight_;
    }
    if (!job) return std::nullopt;
    return job->Data();
  }

  void Forget(const std::string& path) {
    std::unique_lock lock(mu_);
    auto other = [&](const JobPtr& j) { return j->path == path; };
    std::erase_if(queued_, other);
    std::erase_if(handed_, other);
    // A write under way cannot be called back, so this waits until it has ended. A done that
    // called Forget for its own path would wait for itself.
    idle_.wait(lock, [&] { return !inflight_ || inflight_->path != path; });
  }

  void SetEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  uint64_t writes() const { return writes_; }

 private:
  void Run() {
    std::unique_lock lock(mu_);
    for (;;) {
      work_.wait(lock, [this] { return stop_ || !handed_.empty(); });
      if (handed_.empty()) return;  // stopping, and nothing left
      inflight_ = handed_.front();
      handed_.erase(handed_.begin());
      JobPtr job = inflight_;
      lock.unlock();
      std::string error;
      const bool ok = AtomicFile::Write(job->path, job->Data(), &error);
      // Runs on the writer thread while inflight_ is still set, so a Flush waiting for this job
      // returns after its done.
      if (job->done) job->done(ok, error);
      lock.lock();
      inflight_ = nullptr;
      // Failed attempts count too.
      ++writes_;
      if (!ok) failed_ = true;
      idle_.notify_all();
    }
  }

  std::mutex mu_;
  std::condition_variable work_, idle_;
  std::vector<JobPtr> queued_;  // saved since the last hand-over
  std::vector<JobPtr> handed_;  // the writer's, in turn
  JobPtr inflight_;
  bool failed_ = false;
  bool stop_ = false;
  std::thread thread_;
  std::atomic<bool> enabled_{true};
  std::atomic<uint64_t> writes_{0};

  std::mutex hooks_mu_;
  std::vector<std::function<void()>> hooks_;
};

Writer& W() {
  static Writer writer;
  return writer;
}

}  // namespace

void SaveQueue::Write(const std::string& path, std::string data, Done done) {
  W().Queue(std::make_shared<Job>(path, std::move(data), std::move(done)));
}

void SaveQueue::WriteMade(const std::string& path, Producer make, Done done) {
  W().Queue(std::make_shared<Job>(path, std::move(make), std::move(done)));
}

void SaveQueue::AddCommitHook(std::function<void()> hook) { W().AddHook(std::move(hook)); }
void SaveQueue::EndFrame() { W().HandOver(); }
bool SaveQueue::Flush() { return W().Flush(); }
std::optional<std::string> SaveQueue::Pending(const std::string& path) { return W().Pending(path); }
void SaveQueue::Forget(const std::string& path) { W().Forget(path); }
void SaveQueue::SetEnabled(bool on) { W().SetEnabled(on); }
bool SaveQueue::Enabled() { return W().enabled(); }
uint64_t SaveQueue::WritesDone() { return W().writes(); }

}  // namespace qv

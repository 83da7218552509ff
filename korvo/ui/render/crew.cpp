/*
 * Shares numbered jobs between waiting threads and the caller: run() publishes a round under the
 * mutex, the hands draw indices in takeJobs(), and the last job to finish wakes the caller.
 */
#include "korvo/ui/render/crew.h"

namespace KdRender {

Crew::Crew(int size) {
  for (int i = 1; i < size; ++i) workers_.emplace_back([this] { work(); });
}

Crew::~Crew() {
  {
    const std::scoped_lock lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& worker : workers_) worker.join();
}

void Crew::run(int count, const std::function<void(int)>& job) {
  if (count <= 0) return;
  {
    const std::scoped_lock lock(mutex_);
    job_ = &job;
    count_ = count;
    next_ = finished_ = 0;
    ++round_;
  }
  wake_.notify_all();
  takeJobs();
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return finished_ == count_; });
  job_ = nullptr;
}

void Crew::work() {
  unsigned seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      // The round number also reveals a round that began while this worker was still busy and
      // missed the signal.
      wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
      if (stopping_) return;
      seen = round_;
    }
    takeJobs();
  }
}

void Crew::takeJobs() {
  std::unique_lock lock(mutex_);
  // A worker that wakes late finds no job or no index left, and returns to waiting.
  while (job_ && next_ < count_) {
    const int index = next_++;
    const auto& job = *job_;
    lock.unlock();
    job(index);
    lock.lock();
    if (++finished_ == count_) done_.notify_all();
  }
}

}  // namespace KdRender

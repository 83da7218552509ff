#include "korvo/desktop/cores.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Threads that wait for a round of work, each joining it while the round still wants hands.
class Helpers {
 public:
  explicit Helpers(unsigned count) {
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { serve(); });
  }

  unsigned count() const { return static_cast<unsigned>(threads_.size()); }

  // Runs `take` on the calling thread and on up to `wanted` helpers, and returns when every run of it has returned.
  // False, and nothing done, while another round is on.
  bool run(unsigned wanted, const std::function<void()>& take) {
    const std::unique_lock round(rounds_, std::try_to_lock);
    if (!round) return false;
    {
      const std::scoped_lock lock(mutex_);
      take_ = &take;
      wanted_ = wanted;
      ++round_;
    }
    wake_.notify_all();
    take();
    std::unique_lock lock(mutex_);
    wanted_ = 0;
    done_.wait(lock, [&] { return busy_ == 0; });
    take_ = nullptr;
    return true;
  }

 private:
  void serve() {
    for (unsigned seen = 0;;) {
      const std::function<void()>* take = nullptr;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return round_ != seen; });
        seen = round_;
        if (wanted_ == 0 || !take_) continue;
        --wanted_;
        ++busy_;
        take = take_;
      }
      (*take)();
      const std::scoped_lock lock(mutex_);
      if (--busy_ == 0) done_.notify_all();
    }
  }

  std::mutex rounds_, mutex_;
  std::condition_variable wake_, done_;
  const std::function<void()>* take_ = nullptr;
  unsigned wanted_ = 0, busy_ = 0, round_ = 0;
  std::vector<std::thread> threads_;
};

// Never destroyed: its threads wait until the program ends.
Helpers& helpers() {
  static Helpers& helpers = *new Helpers(kdutThreadsFor(0) - 1);
  return helpers;
}

}  // namespace

unsigned kdutThreadsFor(unsigned requested) {
  return requested ? requested : std::max(1U, std::thread::hardware_concurrency());
}

void kdutInPieces(std::size_t count, unsigned threads, const std::function<void(std::size_t, std::size_t)>& work,
                  std::size_t pieceSize) {
  const std::size_t pieces = (count + pieceSize - 1) / pieceSize;
  threads = static_cast<unsigned>(std::min<std::size_t>(kdutThreadsFor(threads), pieces));
  if (threads <= 1) {
    if (count) work(0, count);
    return;
  }
  std::atomic<std::size_t> next = 0;
  std::exception_ptr failure;
  std::mutex failureLock;
  const std::function<void()> take = [&] {
    try {
      for (std::size_t piece; (piece = next++) < pieces;)
        work(piece * pieceSize, std::min(count, (piece + 1) * pieceSize));
    } catch (...) {
      next = pieces;
      const std::scoped_lock lock(failureLock);
      if (!failure) failure = std::current_exception();
    }
  };
  if (!helpers().run(std::min(threads - 1, helpers().count()), take)) take();
  if (failure) std::rethrow_exception(failure);
}

// Threads that stay for the life of a picture's renderer, so that splitting a repaint costs no thread creation.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace KdRender {

class Crew {
 public:
  // With `size` hands in all, the caller's own among them.
  explicit Crew(int size);
  ~Crew();
  Crew(const Crew&) = delete;
  Crew& operator=(const Crew&) = delete;

  int size() const { return static_cast<int>(workers_.size()) + 1; }
  // Calls `job(0)` to `job(count - 1)`, each once, spread over the hands, and returns when all have returned.
  void run(int count, const std::function<void(int)>& job);

 private:
  void work();
  void takeJobs();

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0, next_ = 0, finished_ = 0;
  unsigned round_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace KdRender

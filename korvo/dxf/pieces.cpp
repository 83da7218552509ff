/*
 * Threads draw piece numbers from one shared counter, the caller among them, and the first
 * exception caught is rethrown to the caller once the helpers have ended.
 */
#include "korvo/dxf/pieces.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace dxf {
unsigned threadsFor(unsigned requested) {
  return requested ? requested : std::max(1U, std::thread::hardware_concurrency());
}

void inPieces(std::size_t count, unsigned threads, const std::function<void(std::size_t, std::size_t)>& work,
              std::size_t pieceSize) {
  const std::size_t pieces = (count + pieceSize - 1) / pieceSize;
  threads = static_cast<unsigned>(std::min<std::size_t>(threadsFor(threads), pieces));
  if (threads <= 1) {
    if (count) work(0, count);
    return;
  }
  std::atomic<std::size_t> next = 0;
  std::exception_ptr failure;
  std::mutex failureLock;
  const auto take = [&] {
    try {
      for (std::size_t piece; (piece = next++) < pieces;)
        work(piece * pieceSize, std::min(count, (piece + 1) * pieceSize));
    } catch (...) {
      // With the counter at the end no further piece is started; pieces under way run on.
      next = pieces;
      const std::scoped_lock lock(failureLock);
      if (!failure) failure = std::current_exception();
    }
  };
  {
    // The end of this block joins the helpers, after which `failure` is read without the lock.
    std::vector<std::jthread> helpers;
    for (unsigned i = 1; i < threads; ++i) helpers.emplace_back(take);
    take();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace dxf

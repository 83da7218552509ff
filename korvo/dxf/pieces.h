// Work on a long list, cut into pieces that the cores take in turn.
#pragma once

#include <cstddef>
#include <functional>

namespace dxf {

// As many as there are cores for 0.
unsigned threadsFor(unsigned requested);

// Calls `work` for consecutive pieces [begin, end) that together cover [0, count), on up to `threads` threads. A list
// too short to be worth a thread is worked on by the caller alone. An exception ends the work and is passed on.
void inPieces(std::size_t count, unsigned threads, const std::function<void(std::size_t, std::size_t)>& work);

}  // namespace dxf

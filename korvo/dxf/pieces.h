// Work on a long list, cut into pieces that the cores take in turn.
#pragma once

#include <cstddef>
#include <functional>

namespace dxf {

// As many as there are cores for 0.
unsigned threadsFor(unsigned requested);

// Small enough that the cores finish at about the same time, large enough that taking one costs nothing.
inline constexpr std::size_t kUsualPiece = 512;

// Calls `work` for consecutive pieces [begin, end) of `pieceSize` items that together cover [0, count), on up to
// `threads` threads. A list of one piece is worked on by the caller alone. An exception ends the work and is passed on.
void inPieces(std::size_t count, unsigned threads, const std::function<void(std::size_t, std::size_t)>& work,
              std::size_t pieceSize = kUsualPiece);

}  // namespace dxf

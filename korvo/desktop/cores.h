// Work on a long list, cut into pieces that the cores take in turn. The threads that help stay for the life of the
// program, so that sharing out a short job costs no thread's start.
#pragma once

#include <cstddef>
#include <functional>

// As many as there are cores for 0.
unsigned kdutThreadsFor(unsigned requested);

// Small enough that the cores finish at about the same time, large enough that taking one costs nothing.
inline constexpr std::size_t kdutUsualPiece = 512;

// Calls `work` for consecutive pieces [begin, end) of `pieceSize` items that together cover [0, count), on up to
// `threads` threads, the caller's among them. A list of one piece is worked on by the caller alone, and so is any list
// while the helpers are busy with another. An exception ends the work and is passed on.
void kdutInPieces(std::size_t count, unsigned threads, const std::function<void(std::size_t, std::size_t)>& work,
                  std::size_t pieceSize = kdutUsualPiece);

#pragma once
// In the helper, the C library's malloc family is replaced by one that puts
// every large block (the picture's rows above all) in shared memory: one
// memfd, made before any plug-in is loaded and sealed at its size, that the
// blocks are carved from. The block a plug-in hands back can then go to the
// program as it is, without a copy, and all the shared memory the helper
// can ever hold is that memfd. Smaller blocks are the C library's own. Not
// so in the sanitized build, whose runtime has the heap; the rows still go
// over in a block of the arena there (SharedAlloc).
#include <cstddef>

namespace pigmora::helper {

struct SharedBlock {
  int fd = -1;              // the memfd, now the caller's
  void* base = nullptr;     // where it is mapped
  std::size_t length = 0;   // bytes of the memfd
};

// The arena, of bytes; false when it cannot be had. Before any plug-in is
// loaded: no memfd can be made after that.
bool MakeArena(std::size_t bytes);
// Writes the arena's first bytes, a step at a time, until stop() says to:
// memory that is already there is much cheaper to decode into than fresh
// pages, and the first large block goes there.
void WarmArena(std::size_t bytes, std::size_t step, bool (*stop)());
// A block of the arena, reading as zeros; null when it does not fit.
void* SharedAlloc(std::size_t bytes);
// The arena's memfd (a descriptor of the caller's own) and mapping, for a
// block carved from it; fd -1 for any other. The block stays mapped until
// the helper ends: it is the picture the program shows.
SharedBlock TakeSharedBlock(void* block);

}  // namespace pigmora::helper

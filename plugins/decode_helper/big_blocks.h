#pragma once
// In the helper, the C library's malloc family is replaced by one that puts
// every large block (the picture's rows above all) in a memfd of its own,
// mapped shared and filled in at once. The block a plug-in hands back can
// then go to the program as it is, without a copy. Smaller blocks are the C
// library's own. Not so in the sanitized build, whose runtime has the heap.
#include <cstddef>

namespace pigmora::helper {

struct SharedBlock {
  int fd = -1;              // the memfd, now the caller's
  void* base = nullptr;     // where it is mapped
  std::size_t length = 0;   // bytes of the memfd
};

// Makes ready, while the helper waits for its file, shared memory for the
// first large block of up to bytes: memory that is already there is much
// cheaper to decode into than fresh pages.
void PreparePool(std::size_t bytes);
// Writes the pool's pages, a step at a time from its start, until stop()
// says to: the kernel fills them in at once, but on some machines a page
// is only cheap once the helper itself has written it.
void WarmPool(std::size_t step, bool (*stop)());

// Takes a large block out of the allocator's hands: its memfd is returned,
// or fd -1 for a block that is not one of them. It stays mapped here until
// the helper ends: unmapping a large block costs milliseconds, better spent
// after the reply than before it.
SharedBlock TakeSharedBlock(void* block);

}  // namespace pigmora::helper

#include "big_blocks.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

extern "C" {
void* __libc_malloc(std::size_t);
void __libc_free(void*);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
}

namespace pigmora::helper {
namespace {

constexpr std::size_t kLarge = 4u << 20;
constexpr std::size_t kPage = 4096;
constexpr int kSlots = 32;

// A block carved from the arena, by its place in it.
struct Block {
  std::size_t offset;
  std::size_t length;
};

// The one memfd, mapped whole; its blocks kept in order of offset.
int g_fd = -1;
unsigned char* g_base = nullptr;
std::size_t g_size = 0;
Block g_blocks[kSlots];
int g_count = 0;
std::atomic<int> g_used{0};  // g_count, read without the lock
std::atomic_flag g_lock = ATOMIC_FLAG_INIT;

class Lock {
 public:
  Lock() {
    while (g_lock.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Lock() { g_lock.clear(std::memory_order_release); }
};

bool InArena(const void* p) {
  const auto* at = static_cast<const unsigned char*>(p);
  return g_base != nullptr && at >= g_base && at < g_base + g_size;
}

// The first gap that fits; null when none does. Every free part of the
// arena reads as zeros: never written yet, warmed with zeros, or punched
// out when its block was freed.
void* Carve(std::size_t n) {
  if (n > g_size) return nullptr;
  const std::size_t length = (n + kPage - 1) & ~(kPage - 1);
  void* block = nullptr;
  {
    const Lock lock;
    if (g_count == kSlots) return nullptr;
    std::size_t at = 0;
    int i = 0;
    for (; i < g_count && g_blocks[i].offset - at < length; ++i) at = g_blocks[i].offset + g_blocks[i].length;
    if (i == g_count && g_size - at < length) return nullptr;
    std::memmove(g_blocks + i + 1, g_blocks + i, sizeof(Block) * static_cast<std::size_t>(g_count - i));
    g_blocks[i] = {at, length};
    g_used.store(++g_count, std::memory_order_relaxed);
    block = g_base + at;
  }
  // Filled in at once: cheaper for the kernel than a fault for every page.
  madvise(block, length, MADV_POPULATE_WRITE);
  return block;
}

// The block that starts at p; length 0 when there is none. Taken off the
// list when take is set.
Block Find(void* p, bool take) {
  if (!InArena(p) || g_used.load(std::memory_order_relaxed) == 0) return {};
  const auto offset = static_cast<std::size_t>(static_cast<unsigned char*>(p) - g_base);
  const Lock lock;
  for (int i = 0; i < g_count; ++i)
    if (g_blocks[i].offset == offset) {
      const Block found = g_blocks[i];
      if (take) {
        std::memmove(g_blocks + i, g_blocks + i + 1, sizeof(Block) * static_cast<std::size_t>(g_count - i - 1));
        g_used.store(--g_count, std::memory_order_relaxed);
      }
      return found;
    }
  return {};
}

#ifndef PIGMORA_SANITIZED  // only the replacement below frees blocks
// Its pages go back to the machine, and it reads as zeros again.
void Release(void* p, const Block& block) { madvise(p, block.length, MADV_REMOVE); }
#endif

}  // namespace

bool MakeArena(std::size_t bytes) {
  const int fd = memfd_create("pigmora-blocks", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return false;
  void* p = ftruncate(fd, static_cast<off_t>(bytes)) == 0 &&
                    fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW) == 0
                ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                : MAP_FAILED;
  if (p == MAP_FAILED) {
    close(fd);
    return false;
  }
  g_fd = fd;
  g_base = static_cast<unsigned char*>(p);
  g_size = bytes;
  return true;
}

void WarmArena(std::size_t bytes, std::size_t step, bool (*stop)()) {
  bytes = std::min(bytes, g_size);
  if (!g_base || stop()) return;
  madvise(g_base, bytes, MADV_POPULATE_WRITE);
  for (std::size_t at = 0; at < bytes && !stop(); at += step) std::memset(g_base + at, 0, std::min(step, bytes - at));
}

void* SharedAlloc(std::size_t bytes) { return Carve(bytes); }

SharedBlock TakeSharedBlock(void* block) {
  if (Find(block, false).length == 0) return {};
  const int fd = fcntl(g_fd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return {};
  return {fd, g_base, g_size};
}

}  // namespace pigmora::helper

// AddressSanitizer brings its own malloc family, and more functions that
// allocate (posix_memalign, strdup, ...) whose blocks come back to free:
// replacing part of it would mix two heaps. There every block is its, and
// the rows are copied to a memfd of their own (WriteRows).
#ifndef PIGMORA_SANITIZED
using namespace pigmora::helper;

extern "C" {

void* malloc(std::size_t n) {
  if (n >= kLarge)
    if (void* p = Carve(n)) return p;
  return __libc_malloc(n);
}

void free(void* p) {
  const Block block = Find(p, false);
  if (block.length == 0) return __libc_free(p);
  Release(p, block);  // while it is still listed, so that no one is given it meanwhile
  Find(p, true);
}

void* calloc(std::size_t count, std::size_t size) {
  if (size != 0 && count > SIZE_MAX / size) {
    errno = ENOMEM;
    return nullptr;
  }
  if (count * size >= kLarge)
    if (void* p = Carve(count * size)) return p;  // a free part reads as zeros
  return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t n) {
  const Block block = Find(p, false);
  if (block.length == 0) return __libc_realloc(p, n);
  if (n == 0) {
    free(p);
    return nullptr;
  }
  void* moved = malloc(n);
  if (!moved) return nullptr;
  std::memcpy(moved, p, n < block.length ? n : block.length);
  free(p);
  return moved;
}

void* reallocarray(void* p, std::size_t count, std::size_t size) {
  if (size != 0 && count > SIZE_MAX / size) {
    errno = ENOMEM;
    return nullptr;
  }
  return realloc(p, count * size);
}

std::size_t malloc_usable_size(void* p) {
  const Block block = Find(p, false);
  if (block.length != 0) return block.length;
  using Fn = std::size_t (*)(void*);
  static const Fn libc = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "malloc_usable_size"));
  return p && libc ? libc(p) : 0;
}

}  // extern "C"
#endif

#include "big_blocks.h"

#include <dlfcn.h>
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

struct Region {
  std::uintptr_t base;
  std::size_t length;
  int fd;
};

Region g_regions[kSlots];
std::atomic<int> g_used{0};
std::atomic_flag g_lock = ATOMIC_FLAG_INIT;

class Lock {
 public:
  Lock() {
    while (g_lock.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Lock() { g_lock.clear(std::memory_order_release); }
};

Region g_pool;  // ready for the first large block that fits

bool List(const Region& region) {
  const Lock lock;
  for (Region& r : g_regions)
    if (r.base == 0) {
      r = region;
      g_used.fetch_add(1, std::memory_order_relaxed);
      return true;
    }
  return false;
}

// Null when it cannot be had this way; the caller falls back to the C library.
void* MapLarge(std::size_t n) {
  if (n > SIZE_MAX - kPage) return nullptr;
  {
    Region pool{};
    {
      const Lock lock;
      if (g_pool.base != 0 && n <= g_pool.length) pool = std::exchange(g_pool, {});
    }
    if (pool.base != 0) {
      if (List(pool)) return reinterpret_cast<void*>(pool.base);
      munmap(reinterpret_cast<void*>(pool.base), pool.length);
      close(pool.fd);
    }
  }
  const std::size_t length = (n + kPage - 1) & ~(kPage - 1);
  const int fd = memfd_create("pigmora-block", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return nullptr;
  // Filled in at once: cheaper for the kernel than a fault for every page.
  void* p = ftruncate(fd, static_cast<off_t>(length)) == 0
                ? mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0)
                : MAP_FAILED;
  if (p == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  if (List({reinterpret_cast<std::uintptr_t>(p), length, fd})) return p;
  munmap(p, length);
  close(fd);
  return nullptr;
}

// The region that starts at p, taken off the list; base 0 when there is none.
Region Unlist(void* p) {
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  if (!p || (at & (kPage - 1)) != 0 || g_used.load(std::memory_order_relaxed) == 0) return {};
  const Lock lock;
  for (Region& r : g_regions)
    if (r.base == at) {
      const Region found = r;
      r = {};
      g_used.fetch_sub(1, std::memory_order_relaxed);
      return found;
    }
  return {};
}

#ifndef PIGMORA_SANITIZED  // only the replacement below looks blocks up
Region Find(void* p) {
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  if (!p || (at & (kPage - 1)) != 0 || g_used.load(std::memory_order_relaxed) == 0) return {};
  const Lock lock;
  for (const Region& r : g_regions)
    if (r.base == at) return r;
  return {};
}
#endif

}  // namespace

void PreparePool(std::size_t bytes) {
  void* p = MapLarge(bytes);
  const Region r = Unlist(p);
  if (r.base == 0) return;
  const Lock lock;
  g_pool = r;
}

void WarmPool(std::size_t step, bool (*stop)()) {
  Region pool{};
  {
    const Lock lock;
    pool = g_pool;
  }
  auto* bytes = reinterpret_cast<unsigned char*>(pool.base);
  for (std::size_t at = 0; bytes && at < pool.length && !stop(); at += step)
    std::memset(bytes + at, 0, std::min(step, pool.length - at));
}

SharedBlock TakeSharedBlock(void* block) {
  const Region r = Unlist(block);
  if (r.base == 0) return {};
  return {r.fd, block, r.length};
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
    if (void* p = MapLarge(n)) return p;
  return __libc_malloc(n);
}

void free(void* p) {
  const Region r = Unlist(p);
  if (r.base == 0) return __libc_free(p);
  munmap(p, r.length);
  close(r.fd);
}

void* calloc(std::size_t count, std::size_t size) {
  if (size != 0 && count > SIZE_MAX / size) {
    errno = ENOMEM;
    return nullptr;
  }
  if (count * size >= kLarge)
    if (void* p = MapLarge(count * size)) return p;  // a new memfd reads as zeros
  return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t n) {
  const Region r = Find(p);
  if (r.base == 0) return __libc_realloc(p, n);
  if (n == 0) {
    free(p);
    return nullptr;
  }
  void* moved = malloc(n);
  if (!moved) return nullptr;
  std::memcpy(moved, p, n < r.length ? n : r.length);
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
  const Region r = Find(p);
  if (r.base != 0) return r.length;
  using Fn = std::size_t (*)(void*);
  static const Fn libc = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "malloc_usable_size"));
  return p && libc ? libc(p) : 0;
}

}  // extern "C"
#endif

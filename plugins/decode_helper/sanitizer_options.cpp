// The sanitizers' settings for the decode helper, built in: the program starts
// it with an empty environment, so ASAN_OPTIONS would not reach it.
#ifdef PIGMORA_SANITIZED
#include "decode_protocol.h"

// - mmap_limit_mb: in place of the address-space and data limits, which the
//   shadow memory rules out (Start); past it the helper ends, as it does at
//   those limits. The arena is mapped by the helper, not the runtime, and
//   is not counted in it.
// - detect_leaks=0: the leak check stops the process's threads by tracing
//   them from a task of its own that is not a thread, which the seccomp
//   filter refuses (and ptrace ends the helper).
// - symbolize=0: naming the frames of a report starts a symbolizer program,
//   which the filter forbids too; the report keeps module and offset instead.
static_assert(pigmora::helper::kMemoryLimit == 1536ull << 20, "mmap_limit_mb is the memory limit");
extern "C" const char* __asan_default_options() {
  return "mmap_limit_mb=1536:detect_leaks=0:symbolize=0";
}
#endif

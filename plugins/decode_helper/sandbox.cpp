#include "sandbox.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/sched.h>
#include <seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>

#include "decode_protocol.h"

namespace pigmora::helper {

namespace {

// Read by the signal handler only; set before the plug-in is called.
int g_inputFd = -1;
char g_inputName[sizeof(Request::name)] = {};

long RawSyscall3(long nr, long a, long b, long c) {
  return syscall(nr, a, b, c);
}

bool SameName(const char* path) {
  if (!path || g_inputFd < 0) return false;
  for (std::size_t i = 0; i < sizeof g_inputName; ++i) {
    if (path[i] != g_inputName[i]) return false;
    if (path[i] == '\0') return true;
  }
  return false;
}

// The kernel did not run the open: answer it here. Only async-signal-safe
// calls, and none that the filter traps.
void OnTrappedCall(int, siginfo_t* info, void* context) {
  auto* uc = static_cast<ucontext_t*>(context);
#if defined(__x86_64__)
  greg_t* regs = uc->uc_mcontext.gregs;
  const long nr = info->si_syscall;
  const char* path = nullptr;
  long flags = 0;
  if (nr == SYS_openat) {
    path = reinterpret_cast<const char*>(regs[REG_RSI]);
    flags = regs[REG_RDX];
  } else if (nr == SYS_open) {
    path = reinterpret_cast<const char*>(regs[REG_RDI]);
    flags = regs[REG_RSI];
  }
  long result = -EACCES;
  if ((flags & O_ACCMODE) == O_RDONLY && SameName(path)) {
    result = RawSyscall3(SYS_fcntl, g_inputFd, F_DUPFD_CLOEXEC, 0);
    if (result >= 0) RawSyscall3(SYS_lseek, result, 0, SEEK_SET);
    else result = -errno;
  }
  regs[REG_RAX] = result;
#else
  (void)uc;
  (void)info;
#endif
}

}  // namespace

void SetLimits() {
  const auto set = [](int resource, rlim_t soft, rlim_t hard) {
    const rlimit limit{soft, hard};
    setrlimit(resource, &limit);
  };
#ifndef PIGMORA_SANITIZED
  set(RLIMIT_DATA, kDataLimit, kDataLimit);
  set(RLIMIT_AS, kAddressLimit, kAddressLimit);
#else
  // AddressSanitizer has already reserved terabytes of writable shadow memory,
  // which both limits count: any further mapping would fail. Its own cap on
  // what it maps for the program stands in (sanitizer_options.cpp).
#endif
  set(RLIMIT_FSIZE, kFileSizeLimit + 4096, kFileSizeLimit + 4096);
  // SIGXCPU at the limit, SIGKILL a second later should that be caught.
  set(RLIMIT_CPU, kCpuSeconds, kCpuSeconds + 1);
  set(RLIMIT_CORE, 0, 0);
  set(RLIMIT_NOFILE, 256, 256);
}

void ServeInput(int fd, const std::string& name) {
  g_inputFd = -1;
  std::memset(g_inputName, 0, sizeof g_inputName);
  std::strncpy(g_inputName, name.c_str(), sizeof g_inputName - 1);
  g_inputFd = fd;
}

bool LockDown() {
  struct sigaction action {};
  action.sa_sigaction = OnTrappedCall;
  action.sa_flags = SA_SIGINFO;
  if (sigaction(SIGSYS, &action, nullptr) != 0) return false;
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;

  // What is not named is refused with EPERM, so that a library asking for
  // something harmless but unneeded goes on without it.
  scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ERRNO(EPERM));
  if (!filter) return false;
  bool ok = true;
  const auto rule = [&](uint32_t verdict, const char* name, std::initializer_list<scmp_arg_cmp> args = {}) {
    const int nr = seccomp_syscall_resolve_name(name);
    if (nr == __NR_SCMP_ERROR) return;  // not on this architecture
    if (seccomp_rule_add_array(filter, verdict, nr, static_cast<unsigned>(args.size()), args.begin()) != 0)
      ok = false;
  };
  for (const char* name :
       {"read", "readv", "pread64", "write", "writev", "pwritev", "pwrite64", "lseek", "close", "fstat", "dup", "dup3",
        "fcntl", "ftruncate", "memfd_create", "mmap", "munmap", "mremap", "mprotect", "madvise",
        "brk", "rt_sigaction", "rt_sigprocmask", "rt_sigreturn", "sigaltstack", "futex",
        "set_robust_list", "get_robust_list", "rseq", "membarrier", "exit", "exit_group",
        "gettid", "getpid", "getppid", "getuid", "geteuid", "getgid", "getegid", "getrandom",
        "clock_gettime", "clock_getres", "clock_nanosleep", "nanosleep", "gettimeofday",
        "sched_yield", "sched_getaffinity", "getrusage", "getrlimit", "sysinfo", "uname",
        "recvmsg", "sendmsg", "poll", "ppoll", "eventfd2", "pipe2", "prctl", "getcwd"})
    rule(SCMP_ACT_ALLOW, name);
  // fstat is fstatat on the descriptor itself; a path is not looked at.
  rule(SCMP_ACT_ALLOW, "newfstatat", {SCMP_A3(SCMP_CMP_MASKED_EQ, AT_EMPTY_PATH, AT_EMPTY_PATH)});
  rule(SCMP_ACT_ALLOW, "statx", {SCMP_A2(SCMP_CMP_MASKED_EQ, AT_EMPTY_PATH, AT_EMPTY_PATH)});
  // Reading limits is fine; setting them is not.
  rule(SCMP_ACT_ALLOW, "prlimit64", {SCMP_A2(SCMP_CMP_EQ, 0)});
  // Threads for the decoders that use them; no new processes.
  rule(SCMP_ACT_ALLOW, "clone", {SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, CLONE_THREAD)});
  rule(SCMP_ACT_ERRNO(ENOSYS), "clone3");  // its flags cannot be looked at; glibc falls back to clone
  // Signals to itself only (raise, abort, a thread to another).
  const auto self = static_cast<scmp_datum_t>(getpid());
  rule(SCMP_ACT_ALLOW, "tgkill", {SCMP_A0(SCMP_CMP_EQ, self)});
  rule(SCMP_ACT_ALLOW, "kill", {SCMP_A0(SCMP_CMP_EQ, self)});
  // Opening by name: answered by OnTrappedCall.
  rule(SCMP_ACT_TRAP, "open");
  rule(SCMP_ACT_TRAP, "openat");
  rule(SCMP_ACT_ERRNO(ENOSYS), "openat2");
  // Reaching out or starting a program is never part of decoding: the helper ends.
  for (const char* name : {"socket", "socketpair", "connect", "bind", "listen", "accept", "accept4",
                           "execve", "execveat", "fork", "vfork", "ptrace",
                           "process_vm_readv", "process_vm_writev"})
    rule(SCMP_ACT_KILL_PROCESS, name);
  ok = ok && seccomp_load(filter) == 0;
  seccomp_release(filter);
  return ok;
}

}  // namespace pigmora::helper

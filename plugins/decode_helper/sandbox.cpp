#include "sandbox.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/sched.h>
#include <seccomp.h>
#include <signal.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>

#include "decode_protocol.h"

// Trapped calls are answered from the registers they were made with, which
// differ on every architecture: one not handled here would leave every
// plug-in's open unanswered.
#if !defined(__x86_64__)
#error "OnTrappedCall reads x86-64 registers only: add this architecture's before building for it"
#endif

namespace pigmora::helper {

namespace {

// Read by the signal handler only; set before the plug-in is called.
int g_inputFd = -1;
bool g_readsView = false;
char g_inputName[sizeof(Request::name)] = {};
// The timer that ends a helper no request came to; -1 once it is deleted.
int g_idleTimer = -1;

// Flags that would make an open create, empty or write a file.
constexpr long kWriting = O_ACCMODE | O_CREAT | O_TRUNC | (O_TMPFILE & ~O_DIRECTORY);

bool SameName(const char* path) {
  if (!path || g_inputFd < 0) return false;
  for (std::size_t i = 0; i < sizeof g_inputName; ++i) {
    if (path[i] != g_inputName[i]) return false;
    if (path[i] == '\0') return true;
  }
  return false;
}

long Raw(long nr, long a, long b = 0, long c = 0) {
  const long r = syscall(nr, a, b, c);
  return r < 0 ? -errno : r;
}

// The kernel did not run the call: answer it here. Only async-signal-safe
// calls, and none that the filter traps.
void OnTrappedCall(int, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  greg_t* regs = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
  const long nr = info->si_syscall;
  long result = -EACCES;
  if (nr == SYS_openat || nr == SYS_open) {
    const bool at = nr == SYS_openat;
    const auto* path = reinterpret_cast<const char*>(regs[at ? REG_RSI : REG_RDI]);
    const long flags = regs[at ? REG_RDX : REG_RSI];
    const bool fromRoot = !at || static_cast<int>(regs[REG_RDI]) == AT_FDCWD || (path && path[0] == '/');
    if ((flags & kWriting) == 0 && SameName(path)) {
      result = Raw(SYS_fcntl, g_inputFd, F_DUPFD_CLOEXEC, 0);
      if (result >= 0) Raw(SYS_lseek, result, 0, SEEK_SET);
    } else if ((flags & kWriting) == 0 && g_readsView && path && fromRoot) {
      result = Raw(SYS_open, reinterpret_cast<long>(path), flags | O_CLOEXEC);
    }
  } else if (nr == SYS_newfstatat) {
    // fstat is this call on a descriptor with an empty path; the input's
    // name is answered for the input, and no other path is looked up.
    const long dirfd = regs[REG_RDI];
    const auto* path = reinterpret_cast<const char*>(regs[REG_RSI]);
    const long buffer = regs[REG_RDX];
    const long flags = regs[REG_R10];
    if (path && path[0] == '\0' && (flags & AT_EMPTY_PATH) != 0 && dirfd >= 0)
      result = Raw(SYS_fstat, dirfd, buffer);
    else if (SameName(path))
      result = Raw(SYS_fstat, g_inputFd, buffer);
    else if (g_readsView && path && (dirfd == AT_FDCWD || path[0] == '/'))
      result = Raw((flags & AT_SYMLINK_NOFOLLOW) != 0 ? SYS_lstat : SYS_stat, reinterpret_cast<long>(path), buffer);
  }
  regs[REG_RAX] = result;
  errno = savedErrno;
}

// A filter with what both stages allow; what is not named is refused with
// EPERM, so that a library asking for something harmless but unneeded goes
// on without it.
class Filter {
 public:
  Filter() : ctx_(seccomp_init(SCMP_ACT_ERRNO(EPERM))) {
    ok_ = ctx_ != nullptr && seccomp_attr_set(ctx_, SCMP_FLTATR_CTL_TSYNC, 1) == 0 &&
          seccomp_attr_set(ctx_, SCMP_FLTATR_CTL_NNP, 0) == 0;
    if (ok_) AddCommon();
  }
  Filter(const Filter&) = delete;
  Filter& operator=(const Filter&) = delete;
  ~Filter() {
    if (ctx_) seccomp_release(ctx_);
  }

  void Rule(std::uint32_t verdict, const char* name, std::initializer_list<scmp_arg_cmp> args = {}) {
    if (!ok_) return;
    const int nr = seccomp_syscall_resolve_name(name);
    if (nr == __NR_SCMP_ERROR) return;  // not on this architecture
    ok_ = seccomp_rule_add_array(ctx_, verdict, nr, static_cast<unsigned>(args.size()), args.begin()) == 0;
  }
  // On every thread of the process (TSYNC): a thread started by a plug-in's
  // constructor is bound as the helper's own are.
  bool Load() { return ok_ && seccomp_load(ctx_) == 0; }
  // The descriptor the kernel asks about the calls a rule notifies.
  int Listener() { return seccomp_notify_fd(ctx_); }

 private:
  void AddCommon() {
    for (const char* name :
         {"read", "readv", "pread64", "write", "writev", "pwritev", "pwrite64", "lseek", "close", "fstat", "dup",
          "dup2", "dup3", "ftruncate", "mmap", "munmap", "mremap", "mprotect", "madvise", "brk", "rt_sigaction",
          "rt_sigprocmask", "rt_sigreturn", "sigaltstack", "futex", "set_robust_list", "rseq", "membarrier", "exit",
          "exit_group", "gettid", "getpid", "getppid", "getuid", "geteuid", "getgid", "getegid", "getrandom",
          "clock_gettime", "clock_getres", "clock_nanosleep", "nanosleep", "gettimeofday", "sched_yield",
          "sched_getaffinity", "getrusage", "getrlimit", "sysinfo", "uname", "recvmsg", "sendmsg", "poll", "ppoll",
          "eventfd2", "pipe2", "getcwd"})
      Rule(SCMP_ACT_ALLOW, name);
    // Descriptor flags, duplicates and seals; not a pipe's size (kernel
    // memory), a signal's owner (another process) or a lease.
    for (const int op : {F_DUPFD, F_DUPFD_CLOEXEC, F_GETFD, F_SETFD, F_GETFL, F_SETFL, F_GET_SEALS, F_ADD_SEALS})
      Rule(SCMP_ACT_ALLOW, "fcntl", {SCMP_A1(SCMP_CMP_EQ, static_cast<scmp_datum_t>(op))});
    // Naming threads and mappings; nothing that would let another process
    // trace this one, or change its memory layout or credentials.
    for (const int op : {PR_SET_NAME, PR_GET_NAME, PR_SET_VMA, PR_GET_DUMPABLE})
      Rule(SCMP_ACT_ALLOW, "prctl", {SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(op))});
    // Reading its own limits is fine; setting them, or reading another's, is not.
    Rule(SCMP_ACT_ALLOW, "prlimit64", {SCMP_A0(SCMP_CMP_EQ, 0), SCMP_A2(SCMP_CMP_EQ, 0)});
    // A new process ends the helper; threads are the stages' own rule.
    Rule(SCMP_ACT_KILL_PROCESS, "clone", {SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, 0)});
    Rule(SCMP_ACT_ERRNO(ENOSYS), "clone3");  // its flags cannot be looked at; glibc falls back to clone
    // Signals to itself only (raise, abort, a thread to another).
    const auto self = static_cast<scmp_datum_t>(getpid());
    Rule(SCMP_ACT_ALLOW, "tgkill", {SCMP_A0(SCMP_CMP_EQ, self)});
    Rule(SCMP_ACT_ALLOW, "kill", {SCMP_A0(SCMP_CMP_EQ, self)});
    Rule(SCMP_ACT_ERRNO(ENOSYS), "openat2");  // its flags cannot be looked at either
    // Reaching out, starting a program or looking into another process is
    // never part of decoding: the helper ends.
    for (const char* name : {"socket", "socketpair", "connect", "bind", "listen", "accept", "accept4", "execve",
                             "execveat", "fork", "vfork", "ptrace", "process_vm_readv", "process_vm_writev"})
      Rule(SCMP_ACT_KILL_PROCESS, name);
  }

  scmp_filter_ctx ctx_;
  bool ok_ = false;
};

// The channel to the counting process, until the listener is sent over it.
int g_counter = -1;

// Counts the threads the helper starts and refuses every one past
// kTaskLimit (EAGAIN, as when the kernel has no more): a process of its own,
// forked before any plug-in is loaded, so that nothing in the helper can
// reach its count. RLIMIT_NPROC would not do: it counts all of a user's
// processes, and none of the super-user's. It ends with the helper: when
// the last task the filter binds is gone, and by SIGKILL should the helper
// die first.
[[noreturn]] void CountThreads(int channel) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (channel > 0) close_range(0, static_cast<unsigned>(channel) - 1, 0);
  close_range(static_cast<unsigned>(channel) + 1, ~0u, 0);
  int listener = -1;
  char byte = 0;
  if (ReceiveMessage(channel, &byte, 1, listener) != 1 && listener >= 0) close(listener), listener = -1;
  close(channel);
  seccomp_notif* request = nullptr;
  seccomp_notif_resp* response = nullptr;
  if (listener < 0 || seccomp_notify_alloc(&request, &response) != 0) _exit(0);
  // Bound itself: it answers the kernel and does nothing else.
  scmp_filter_ctx own = seccomp_init(SCMP_ACT_KILL_PROCESS);
  if (!own) _exit(1);
  for (const char* name : {"ioctl", "poll", "exit", "exit_group", "rt_sigreturn"})
    seccomp_rule_add(own, SCMP_ACT_ALLOW, seccomp_syscall_resolve_name(name), 0);
  if (seccomp_load(own) != 0) _exit(1);
  int started = 0;
  for (;;) {
    pollfd ready{listener, POLLIN, 0};
    if (poll(&ready, 1, -1) < 0) continue;
    if (ready.revents & (POLLHUP | POLLERR | POLLNVAL)) _exit(0);
    std::memset(request, 0, sizeof *request);
    if (ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, request) != 0) continue;
    std::memset(response, 0, sizeof *response);
    response->id = request->id;
    // Only flags, passed by value, are looked at: letting the call go on is safe.
    if (++started <= kTaskLimit) response->flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
    else response->error = -EAGAIN;
    ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, response);
  }
}

bool StartCounting() {
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    close(pair[0]);
    CountThreads(pair[1]);
  }
  close(pair[1]);
  if (pid < 0) {
    close(pair[0]);
    return false;
  }
  g_counter = pair[0];
  return true;
}

bool Arm(int& timer, int ms) {
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = SIGKILL;  // neither caught nor blocked
  if (syscall(SYS_timer_create, CLOCK_MONOTONIC, &event, &timer) != 0) return false;
  itimerspec when{};
  when.it_value.tv_sec = ms / 1000;
  when.it_value.tv_nsec = static_cast<long>(ms % 1000) * 1000000;
  return syscall(SYS_timer_settime, timer, 0, &when, nullptr) == 0;
}

}  // namespace

bool Start(int idleMs, int hardMs) {
  if (!StartCounting()) return false;
  const auto set = [](int resource, rlim_t limit) {
    const rlimit both{limit, limit};
    return setrlimit(resource, &both) == 0;
  };
  bool ok = true;
#ifndef PIGMORA_SANITIZED
  ok = ok && set(RLIMIT_DATA, kDataLimit) && set(RLIMIT_AS, kAddressLimit);
  // The shared memory was made before (MakeArena), and no file can be
  // opened for writing: nothing should grow a file.
  ok = ok && set(RLIMIT_FSIZE, kFileSizeLimit);
#else
  // AddressSanitizer has already reserved terabytes of writable shadow memory,
  // which both limits count: any further mapping would fail. Its own cap on
  // what it maps for the program stands in (sanitizer_options.cpp). Its
  // reports go to the program's error output, which may be a file.
#endif
  // SIGXCPU at the limit, SIGKILL a second later should that be caught.
  const rlimit cpu{kCpuSeconds, kCpuSeconds + 1};
  ok = ok && setrlimit(RLIMIT_CPU, &cpu) == 0;
  ok = ok && set(RLIMIT_CORE, 0) && set(RLIMIT_NOFILE, kDescriptorLimit);
  // Ended whatever it runs: waiting for a request, and then decoding one.
  int whole = -1;
  return ok && Arm(g_idleTimer, idleMs) && Arm(whole, idleMs + hardMs);
}

bool OpenFilter() {
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
  Filter filter;
  // What loading a library needs: files opened, looked at and mapped, for
  // reading only. A write, create or truncate is refused.
  filter.Rule(SCMP_ACT_ALLOW, "openat", {SCMP_A2(SCMP_CMP_MASKED_EQ, kWriting, 0)});
  filter.Rule(SCMP_ACT_ALLOW, "open", {SCMP_A1(SCMP_CMP_MASKED_EQ, kWriting, 0)});
  for (const char* name : {"newfstatat", "statx", "stat", "lstat", "access", "faccessat", "faccessat2", "readlink",
                           "readlinkat", "getdents64"})
    filter.Rule(SCMP_ACT_ALLOW, name);
  // Stacking the tight filter on this one.
  filter.Rule(SCMP_ACT_ALLOW, "seccomp");
  // Every thread started from now on is counted (CountThreads); the tight
  // filter's rule allows them, and this one's still asks.
  filter.Rule(SCMP_ACT_NOTIFY, "clone", {SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, CLONE_THREAD)});
  if (!filter.Load()) return false;
  const int listener = filter.Listener();
  const char byte = 0;
  const bool sent = listener >= 0 && SendMessage(g_counter, &byte, 1, listener, 0) == 1;
  if (listener >= 0) close(listener);
  close(g_counter);
  g_counter = -1;
  return sent;
}

void ServeInput(int fd, const std::string& name) {
  g_inputFd = -1;
  std::memset(g_inputName, 0, sizeof g_inputName);
  std::strncpy(g_inputName, name.c_str(), sizeof g_inputName - 1);
  g_inputFd = fd;
}

bool LockDown(bool readsView) {
  g_readsView = readsView;
  struct sigaction action {};
  action.sa_sigaction = OnTrappedCall;
  action.sa_flags = SA_SIGINFO;
  if (sigaction(SIGSYS, &action, nullptr) != 0) return false;
  Filter filter;
  // Opening or looking up by name: answered by OnTrappedCall. The C library
  // opens with openat; in bubblewrap's view, open is what answers it.
  if (readsView) filter.Rule(SCMP_ACT_ALLOW, "open", {SCMP_A1(SCMP_CMP_MASKED_EQ, kWriting, 0)});
  else filter.Rule(SCMP_ACT_TRAP, "open");
  filter.Rule(SCMP_ACT_TRAP, "openat");
  filter.Rule(SCMP_ACT_TRAP, "newfstatat");
  // statx's callers (Rust's standard library) fall back to fstat.
  filter.Rule(SCMP_ACT_ERRNO(ENOSYS), "statx");
  if (readsView) {
    // What OnTrappedCall answers with, and what fontconfig lists and checks:
    // within bubblewrap's read-only view.
    for (const char* name : {"stat", "lstat", "getdents64", "access", "faccessat", "faccessat2", "readlink"})
      filter.Rule(SCMP_ACT_ALLOW, name);
  }
  // Threads for the decoders that use them, still counted by the first filter.
  filter.Rule(SCMP_ACT_ALLOW, "clone", {SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, CLONE_THREAD)});
  if (g_idleTimer >= 0)
    filter.Rule(SCMP_ACT_ALLOW, "timer_delete", {SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(g_idleTimer))});
  return filter.Load();
}

void StopIdleTimer() {
  if (g_idleTimer >= 0) syscall(SYS_timer_delete, g_idleTimer);
  g_idleTimer = -1;
}

}  // namespace pigmora::helper

#include "helper_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "background.h"

namespace pigmora {

namespace {

constexpr const char* kBubblewrap = "/usr/bin/bwrap";

// Runs argv with /dev/null as its standard descriptors and nothing else
// inherited but the socket (as descriptor 3, when one is given), in a
// session of its own.
int Spawn(const std::vector<std::string>& args, int socket) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const int devnull = open("/dev/null", O_RDWR | O_CLOEXEC);
  // Nothing of the program's own: a leftover could otherwise hold its output
  // open. Except, in the sanitized build, the error output, where a report
  // from inside the sandbox is the one thing worth reading.
#ifdef PIGMORA_SANITIZED
  const int silenced[] = {STDIN_FILENO, STDOUT_FILENO};
#else
  const int silenced[] = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
#endif
  for (const int std : silenced)
    if (devnull >= 0) posix_spawn_file_actions_adddup2(&actions, devnull, std);
  if (socket >= 0) posix_spawn_file_actions_adddup2(&actions, socket, helper::kSocketFd);
  posix_spawn_file_actions_addclosefrom_np(&actions, socket >= 0 ? helper::kSocketFd + 1 : 3);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
  char* environment[] = {nullptr};
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environment);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (devnull >= 0) close(devnull);
  return failed ? -1 : pid;
}

// The helper sees the libraries, its own program, each plug-in file and the
// system's fonts, read-only, and nothing else: no /proc, no /dev, no /tmp, no network, not
// the rest of a plug-in's folder (which may be the home folder, or /).
// Its pid namespace holds bubblewrap's init and the helper: nothing of the
// user's to signal or trace, and when the program ends bubblewrap, its init
// dies with it (--die-with-parent) and the kernel ends the rest.
std::vector<std::string> BubblewrapArgs(const HelperSetup& setup) {
  std::vector<std::string> args = {kBubblewrap,
                                   "--unshare-user", "--unshare-ipc", "--unshare-net", "--unshare-uts",
                                   "--unshare-pid", "--unshare-cgroup-try", "--die-with-parent", "--new-session",
                                   "--cap-drop", "ALL",
                                   "--ro-bind", "/usr/lib", "/usr/lib",
                                   "--ro-bind-try", "/usr/lib64", "/usr/lib64",
                                   "--symlink", "usr/lib", "/lib",
                                   "--symlink", "usr/lib64", "/lib64",
                                   "--ro-bind-try", "/etc/ld.so.cache", "/etc/ld.so.cache",
                                   "--ro-bind", setup.program, setup.program};
  for (const std::string& plugin : setup.plugins) args.insert(args.end(), {"--ro-bind", plugin, plugin});
  // The system's fonts and their configuration, read-only, so that an SVG's
  // text is drawn; the helper reads them only in this view. Debian links some
  // fonts through its alternatives (fonts-japanese-gothic.ttf).
  for (const char* fonts : {"/etc/fonts", "/usr/share/fonts", "/usr/local/share/fonts", "/var/cache/fontconfig",
                            "/etc/alternatives"})
    args.insert(args.end(), {"--ro-bind-try", fonts, fonts});
  args.insert(args.end(), {"--setenv", "PIGMORA_VIEW", "bubblewrap", "--chdir", "/", "--", setup.program});
  return args;
}

}  // namespace

bool NamespacesAvailable(std::string* reason) {
  static std::once_flag once;
  static bool available = false;
  static std::string why;
  std::call_once(once, [] {
    if (access(kBubblewrap, X_OK) != 0) {
      why = "bubblewrap (/usr/bin/bwrap) is not installed";
      return;
    }
    const int pid = Spawn({kBubblewrap, "--unshare-user", "--unshare-ipc", "--unshare-net", "--unshare-uts",
                           "--die-with-parent", "--ro-bind", "/", "/", "/bin/true"}, -1);
    int status = 0;
    available = pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!available) why = "bubblewrap cannot make namespaces here";
  });
  if (reason) *reason = why;
  return available;
}

std::unique_ptr<HelperProcess> HelperProcess::Start(const HelperSetup& setup) {
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) return nullptr;
  // Away from descriptor 3, which the child's end is moved to.
  const int child = fcntl(pair[1], F_DUPFD_CLOEXEC, 10);
  close(pair[1]);
  std::vector<std::string> args;
  if (setup.sandbox == SandboxKind::kNamespaces) args = BubblewrapArgs(setup);
  else args = {setup.program};
  args.insert(args.end(), setup.plugins.begin(), setup.plugins.end());
  const int pid = child >= 0 ? Spawn(args, child) : -1;
  if (child >= 0) close(child);
  if (pid < 0) {
    close(pair[0]);
    return nullptr;
  }
  return std::unique_ptr<HelperProcess>(new HelperProcess(pid, pair[0]));
}

HelperProcess::~HelperProcess() {
  close(socket_);
  // The whole group: bubblewrap forks on its way to the helper, and such a
  // middle process, left alone, would outlive it.
  kill(-pid_, SIGKILL);
  kill(pid_, SIGKILL);
  // Reaped off this thread: a helper takes a millisecond or more to give
  // back its memory, and the window need not wait for that.
  RunInBackground([pid = pid_] {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  });
}

bool HelperProcess::Send(const helper::Request& request, int fd) {
  return helper::SendMessage(socket_, &request, sizeof request, fd, MSG_DONTWAIT) ==
         static_cast<ssize_t>(sizeof request);
}

HelperProcess::Read HelperProcess::TryReceive(helper::Reply& reply, int& fd) {
  fd = -1;
  iovec part{&reply, sizeof reply};
  // Room for more than the one descriptor a reply may carry: any others are closed.
  alignas(cmsghdr) char control[CMSG_SPACE(8 * sizeof(int))] = {};
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  const ssize_t n = recvmsg(socket_, &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return Read::kNothingYet;
  for (cmsghdr* c = CMSG_FIRSTHDR(&message); n > 0 && c; c = CMSG_NXTHDR(&message, c)) {
    if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
    const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    for (std::size_t i = 0; i < count; ++i) {
      int got = -1;
      std::memcpy(&got, CMSG_DATA(c) + i * sizeof(int), sizeof got);
      if (fd < 0) fd = got;
      else close(got);
    }
  }
  if (n != static_cast<ssize_t>(sizeof reply) || (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC))) {
    if (fd >= 0) close(fd);
    fd = -1;
    return Read::kGone;
  }
  return Read::kReply;
}

bool HelperProcess::WaitReadable(int timeoutMs) const {
  pollfd p{socket_, POLLIN, 0};
  return poll(&p, 1, timeoutMs) > 0;
}

}  // namespace pigmora

#include "safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "errors.h"

namespace pigmora {

namespace {

[[noreturn]] void Fail(const std::string& path) { throw FileWriteError(path); }

std::atomic<SaveStepHook> stepHook{nullptr};

// False, with errno set, when a test has the step fail.
bool StepAllowed(SaveStep step) {
  const SaveStepHook hook = stepHook.load(std::memory_order_relaxed);
  const int error = hook ? hook(step) : 0;
  if (error == 0) return true;
  errno = error;
  return false;
}

// Root may write anything, so a missing write bit is checked by hand: a file or
// folder that nobody may write is read-only for us too.
bool Writable(const std::string& path, const struct stat& st) {
  return (st.st_mode & 0222) != 0 && access(path.c_str(), W_OK) == 0;
}

bool WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    if (!StepAllowed(SaveStep::kWrite)) return false;
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Temporary files are named ".<name>.tmp<pid>-<n>". Each one's writer holds
// an flock on it until it has been renamed into place, and the kernel drops
// that lock when the writer dies. So a temporary file of ours that can be
// locked was left by a killed save; unlike a pid, a lock cannot be mistaken
// for a new process that happens to get the same number.
std::string TempPrefix(const std::string& name) { return "." + name + ".tmp"; }

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A save in a folder tidies up after killed saves of any file in it, not only
// of its own: a colour set saved once under a name may never be saved again.
bool IsTempName(std::string_view entry) {
  if (!entry.starts_with('.')) return false;
  const auto tmp = entry.rfind(".tmp");
  if (tmp == std::string_view::npos || tmp < 2) return false;  // ".<name>" before it
  const std::string_view tail = entry.substr(tmp + 4);
  const auto dash = tail.find('-');
  return dash != std::string_view::npos && AllDigits(tail.substr(0, dash)) &&
         AllDigits(tail.substr(dash + 1));
}

void RemoveLeftovers(const std::string& dir) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return;
  const int dirFd = dirfd(d);
  while (const dirent* entry = readdir(d)) {
    if (!IsTempName(entry->d_name)) continue;
    const int fd =
        openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    // Ours are regular files that this user made; anything else only looks like one.
    struct stat byFd {}, byName {};
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &byFd) == 0 && S_ISREG(byFd.st_mode) &&
        byFd.st_uid == geteuid() && fstatat(dirFd, entry->d_name, &byName, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(byFd, byName))
      unlinkat(dirFd, entry->d_name, 0);
    close(fd);
  }
  closedir(d);
}

// Locks a fresh temporary file. Another save may have taken it for a leftover
// and removed it in the moment before the lock; then its name no longer leads
// to it and false tells the caller to make another.
bool LockAsOurs(int fd, const std::string& temp) {
  while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  // Where flock does not work no save can lock a leftover either, so none is removed.
  struct stat byFd {}, byName {};
  return fstat(fd, &byFd) == 0 && lstat(temp.c_str(), &byName) == 0 && SameFile(byFd, byName);
}

}  // namespace

SmallFile ReadSmallFile(const std::string& path, std::size_t maxBytes) {
  using State = SmallFile::State;
  auto failed = [] {
    return SmallFile{errno == ENOENT || errno == ENOTDIR ? State::Missing : State::Declined, {}};
  };
  // Nothing, or the reason it is left alone.
  auto refusal = [&](const struct stat& st) -> std::optional<State> {
    if (!S_ISREG(st.st_mode)) return State::Declined;
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return State::TooLarge;
    return std::nullopt;
  };

  // Looked at before it is opened: opening a FIFO or a device may block or act.
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return failed();
  if (const auto refused = refusal(st)) return {*refused, {}};
  // Opened without blocking and checked again, in case the path changed meanwhile.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return failed();

  SmallFile file{State::Declined, {}};
  const std::optional<State> refused =
      fstat(fd, &st) == 0 ? refusal(st) : std::optional<State>(State::Declined);
  if (refused) {
    file.state = *refused;
  } else {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[64 * 1024];
    bool ok = true;
    while (bytes.size() <= maxBytes) {  // up to one byte past the limit: a file that grew
      const ssize_t n = read(fd, buf, std::min(sizeof buf, maxBytes + 1 - bytes.size()));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      bytes.append(buf, static_cast<std::size_t>(n));
    }
    if (ok && bytes.size() <= maxBytes) file = {State::Read, std::move(bytes)};
    else if (ok) file.state = State::TooLarge;  // it grew while being read
  }
  close(fd);
  return file;
}

UserText TooLargeMessage(std::size_t maxBytes) {
  constexpr std::size_t kMegabyte = 1024 * 1024;
  return {QT_TRANSLATE_NOOP("Model", "ファイルが大きすぎて読み込めません（%1 MB まで）。"),
          {std::to_string(maxBytes / kMegabyte)}};
}

void ReplaceFile(const std::string& path, std::string_view bytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target = path;
  if (fs::is_symlink(target, ec)) {  // write the file the link names; the link stays
    target = fs::canonical(target, ec);
    if (ec) Fail(path);
  }
  std::string dir = target.parent_path().string();
  if (dir.empty()) dir = ".";
  const std::string name = target.filename().string();

  struct stat fileStat {};
  const bool exists = stat(target.c_str(), &fileStat) == 0;
  if (exists && (!S_ISREG(fileStat.st_mode) || !Writable(target.string(), fileStat))) Fail(path);
  struct stat dirStat {};
  if (stat(dir.c_str(), &dirStat) != 0 || !S_ISDIR(dirStat.st_mode) || !Writable(dir, dirStat))
    Fail(path);

  if (StepAllowed(SaveStep::kRemoveLeftovers)) RemoveLeftovers(dir);

  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = dir + "/" + TempPrefix(name) + std::to_string(getpid()) + "-" +
           std::to_string(counter++);
    fd = StepAllowed(SaveStep::kCreate)
             ? open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)
             : -1;
    if (fd < 0 && errno != EEXIST) break;
    if (fd >= 0 && !LockAsOurs(fd, temp)) {
      close(fd);
      fd = -1;
    }
  }
  if (fd < 0) Fail(path);

  // Renamed while still locked, so no other save takes the finished file for a leftover.
  bool ok = (!exists ||
             (StepAllowed(SaveStep::kKeepMode) && fchmod(fd, fileStat.st_mode & 07777) == 0)) &&
            WriteFully(fd, bytes) && StepAllowed(SaveStep::kSync) && fsync(fd) == 0 &&
            StepAllowed(SaveStep::kRename) && rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  close(fd);
  if (!ok) Fail(path);
  // Make the rename itself durable; the new file is in place either way.
  if (!StepAllowed(SaveStep::kSyncFolder)) return;
  const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
}

void SetSaveStepHook(SaveStepHook hook) { stepHook.store(hook, std::memory_order_relaxed); }

}  // namespace pigmora

#include "safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

#include "errors.h"

namespace pigmora {

namespace {

[[noreturn]] void Fail(const std::string& path) { throw FileWriteError(path); }

// Root may write anything, so a missing write bit is checked by hand: a file or
// folder that nobody may write is read-only for us too.
bool Writable(const std::string& path, const struct stat& st) {
  return (st.st_mode & 0222) != 0 && access(path.c_str(), W_OK) == 0;
}

bool WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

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

  struct stat fileStat {};
  const bool exists = stat(target.c_str(), &fileStat) == 0;
  if (exists && (!S_ISREG(fileStat.st_mode) || !Writable(target.string(), fileStat))) Fail(path);
  struct stat dirStat {};
  if (stat(dir.c_str(), &dirStat) != 0 || !S_ISDIR(dirStat.st_mode) || !Writable(dir, dirStat))
    Fail(path);

  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = dir + "/." + target.filename().string() + ".tmp" + std::to_string(getpid()) + "-" +
           std::to_string(counter++);
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) Fail(path);

  bool ok = (!exists || fchmod(fd, fileStat.st_mode & 07777) == 0) && WriteFully(fd, bytes) &&
            fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  ok = ok && rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    Fail(path);
  }
  // Make the rename itself durable; the new file is in place either way.
  const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
}

}  // namespace pigmora

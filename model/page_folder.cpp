/*
 * Settles where a browser page may be written, in two stages. PrivateFolder makes the parent
 * folder and then judges through an open descriptor what really stands at the path; NewPageFolder
 * sweeps old pages out of its base and makes a fresh folder there. It does not check who owns the
 * base, so PrivateFolder has to come first. Failures throw PageFolderError, except in the sweep.
 */
#include "page_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace pigmora {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPagePrefix = "page-";

[[noreturn]] void CannotMake(const std::string& path) {
  throw PageFolderError({QT_TRANSLATE_NOOP("Model", "ページ用のフォルダ %1 を作れません。"), {path}});
}

}  // namespace

std::string PrivateFolder(const std::string& parent, const std::string& name) {
  const std::string path = (fs::path(parent) / name).string();
  // A folder left by an earlier run goes on to the same checks as a new one. Missing parents are
  // not made, so they end here.
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) CannotMake(path);
  // Opened without following a link, so the checks and the mode change
  // concern the very folder that pages will go into.
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st {};
  const bool ours = fd >= 0 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
  const bool private_ = ours && ((st.st_mode & 07777) == 0700 || fchmod(fd, 0700) == 0);
  if (fd >= 0) close(fd);
  if (!ours) {
    throw PageFolderError(
        {QT_TRANSLATE_NOOP("Model", "ページ用のフォルダ %1 は、このユーザーだけのフォルダではないので使えません。"), {path}});
  }
  if (!private_) CannotMake(path);
  return path;
}

std::string NewPageFolder(const std::string& base, const std::string& keep) {
  // Only the last component counts, so a full path as returned by an earlier call will do.
  const fs::path kept = fs::path(keep).filename();
  std::error_code ec;
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path name = it->path().filename();
    if (!name.string().starts_with(kPagePrefix) || (!keep.empty() && name == kept)) continue;
    std::error_code ignored;  // a page that stays is no reason to refuse a new one
    fs::remove_all(it->path(), ignored);
  }
  std::string pattern = (fs::path(base) / (std::string(kPagePrefix) + "XXXXXX")).string();
  // mkdtemp overwrites the X's in place, so it needs a writable, zero-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) CannotMake(pattern);
  return buffer.data();
}

}  // namespace pigmora

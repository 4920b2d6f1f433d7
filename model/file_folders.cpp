#include "file_folders.h"

#include <utility>

namespace pigmora {

FileFolders::FileFolders(std::string home) : home_(std::move(home)) {}

const std::string& FileFolders::StartFolder(FileKind kind) const {
  const std::string& last = last_[static_cast<std::size_t>(kind)];
  return last.empty() ? home_ : last;
}

void FileFolders::Remember(FileKind kind, std::string_view chosenFile) {
  const std::size_t slash = chosenFile.rfind('/');
  if (slash == std::string_view::npos) return;  // a bare name says no folder
  last_[static_cast<std::size_t>(kind)] = slash == 0 ? "/" : std::string(chosenFile.substr(0, slash));
}

}  // namespace pigmora

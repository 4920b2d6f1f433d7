#include "file_folders.h"

#include <utility>

#include "file_path.h"

namespace pigmora {

FileFolders::FileFolders(std::string home) : home_(std::move(home)) {}

const std::string& FileFolders::StartFolder(FileKind kind) const {
  const std::string& last = last_[static_cast<std::size_t>(kind)];
  return last.empty() ? home_ : last;
}

void FileFolders::Remember(FileKind kind, std::string_view chosenFile) {
  // A bare name says nothing of where the user was: its folder, the current
  // one, is the program's own.
  if (chosenFile.find('/') == std::string_view::npos) return;
  last_[static_cast<std::size_t>(kind)] = FolderOf(chosenFile);
}

}  // namespace pigmora

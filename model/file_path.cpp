/*
 * Finds the last slash and returns what precedes it, with substitutes where nothing does.
 */
#include "file_path.h"

namespace pigmora {

std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

}  // namespace pigmora

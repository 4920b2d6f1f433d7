#pragma once
// Where a file dialog that is not about plug-ins starts: in the folder where a
// file of the same kind was last chosen during this run, else in the user's
// home; never in the program's own folders, which an installed program
// cannot write and where no user file belongs.
#include <array>
#include <string>
#include <string_view>

namespace pigmora {

enum class FileKind { Wallpaper, ColourSet, PaletteFile, GimpPalette, Count };

class FileFolders {
 public:
  explicit FileFolders(std::string home);

  const std::string& StartFolder(FileKind kind) const;
  // The folder of a file the user chose, for the next dialog of its kind.
  void Remember(FileKind kind, std::string_view chosenFile);

 private:
  std::string home_;
  std::array<std::string, static_cast<std::size_t>(FileKind::Count)> last_;
};

}  // namespace pigmora

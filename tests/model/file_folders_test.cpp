/*
 * Checks that a start folder is kept for each file kind apart, every step building on the Remember
 * calls before it.
 */
#include "file_folders.h"

#include <gtest/gtest.h>

namespace pigmora {
namespace {

TEST(FileFolders, EachKindStartsAtHomeThenWhereItsLastFileWasChosen) {
  FileFolders folders("/home/u");
  for (FileKind kind : {FileKind::Wallpaper, FileKind::ColourSet, FileKind::PaletteFile,
                        FileKind::GimpPalette})
    EXPECT_EQ(folders.StartFolder(kind), "/home/u");

  folders.Remember(FileKind::ColourSet, "/srv/sets/blue.pcs");
  folders.Remember(FileKind::Wallpaper, "/tile.jpg");
  EXPECT_EQ(folders.StartFolder(FileKind::ColourSet), "/srv/sets");
  EXPECT_EQ(folders.StartFolder(FileKind::Wallpaper), "/");
  EXPECT_EQ(folders.StartFolder(FileKind::PaletteFile), "/home/u");  // other kinds keep their own

  folders.Remember(FileKind::ColourSet, "/mnt/usb/old.pcs");
  // A bare name has no slash, so /mnt/usb from the line before has to stay; taking "." from it
  // would lose that folder.
  folders.Remember(FileKind::ColourSet, "no-folder.pcs");  // says nothing of a folder
  EXPECT_EQ(folders.StartFolder(FileKind::ColourSet), "/mnt/usb");
}

}  // namespace
}  // namespace pigmora

#include "file_path.h"

#include <gtest/gtest.h>

namespace pigmora {
namespace {

// The edges each caller meets: the settings file beside the program, plug-ins
// at the root of the file system, the folder of a file chosen in a dialog.
TEST(FolderOf, IsThePathUpToItsLastSlash) {
  struct Case {
    const char* path;
    const char* folder;
  };
  const Case cases[] = {
      {"/srv/sets/blue.pcs", "/srv/sets"},
      {"/usr/lib/pigmora/pigmora.bin", "/usr/lib/pigmora"},
      {"/ifjpeg.spi", "/"},           // at the root: the root, not an empty text
      {"//ifjpeg.spi", "/"},          // as a plug-in folder "/" joins its names
      {"a.txt", "."},                 // a bare name lies in the current folder
      {"", "."},
      {"spi/ifpng.spi", "spi"},       // relative paths stay relative
      {"./pigmora.bin", "."},
      {"/srv/sets/", "/srv/sets"},    // only the text is read: no name after the slash
      {"/配色/青.pcs", "/配色"},
      {"/a b/c.d/e", "/a b/c.d"},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
}

}  // namespace
}  // namespace pigmora

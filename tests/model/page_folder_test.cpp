#include "page_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "ini_test_support.h"

using namespace pigmora;
using namespace pigmora::test;
namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

}  // namespace

TEST(PageFolder, PrivateFolderIsMadeOrTakenWithMode0700) {
  TempDir dir;
  const std::string made = PrivateFolder(dir.path().string(), "pigmora");
  EXPECT_EQ(made, dir / "pigmora");
  EXPECT_EQ(ModeOf(made), 0700u);
  WriteBytes(made + "/kept", "x");

  // One left open to others, by an older program or by hand, is closed again.
  ASSERT_EQ(chmod(made.c_str(), 0755), 0);
  EXPECT_EQ(PrivateFolder(dir.path().string(), "pigmora"), made);
  EXPECT_EQ(ModeOf(made), 0700u);
  EXPECT_TRUE(fs::exists(made + "/kept"));
}

// Anyone who could plant these could change a page between its writing and
// the browser's reading.
TEST(PageFolder, PrivateFolderRefusesWhatIsNotOursAlone) {
  TempDir dir;
  fs::create_directory(dir / "elsewhere");
  fs::create_directory_symlink(dir / "elsewhere", dir / "link");
  WriteBytes(dir / "file", "x");
  const mode_t linkedMode = ModeOf(dir / "elsewhere");
  ASSERT_NE(linkedMode, 0700u);
  for (const char* name : {"link", "file"}) {
    EXPECT_THROW(PrivateFolder(dir.path().string(), name), PageFolderError) << name;
  }
  EXPECT_EQ(ModeOf(dir / "elsewhere"), linkedMode);  // not made 0700 through the link

  if (geteuid() == 0) {  // only root can give a folder away
    fs::create_directory(dir / "theirs");
    ASSERT_EQ(chown((dir / "theirs").c_str(), 4242, 4242), 0);
    ASSERT_EQ(chmod((dir / "theirs").c_str(), 0777), 0);
    EXPECT_THROW(PrivateFolder(dir.path().string(), "theirs"), PageFolderError);
    EXPECT_EQ(ModeOf(dir / "theirs"), 0777u);
  }
  try {
    PrivateFolder(dir.path().string(), "link");
  } catch (const PageFolderError& e) {
    EXPECT_NE(std::string(e.what()).find(dir / "link"), std::string::npos) << e.what();
  }
}

TEST(PageFolder, PrivateFolderFailsWhereNoFolderCanBeMade) {
  TempDir dir;
  EXPECT_THROW(PrivateFolder(dir / "missing", "pigmora"), PageFolderError);
  WriteBytes(dir / "file", "x");
  EXPECT_THROW(PrivateFolder(dir / "file", "pigmora"), PageFolderError);
}

// Earlier pages go, with all they hold, but only pages: the page this run
// wrote last stays, as does anything else in the folder, and a link inside an
// old page is removed without touching what it points to.
TEST(PageFolder, NewPageFolderClearsEarlierPages) {
  TempDir dir;
  const std::string base = PrivateFolder(dir.path().string(), "pages");
  fs::create_directory(dir / "outside");
  WriteBytes(dir / "outside/precious", "keep me");
  fs::create_directories(base + "/page-old111/sub");
  WriteBytes(base + "/page-old111/sub/index.html", "old");
  fs::create_directory_symlink(dir / "outside", base + "/page-old111/link");
  fs::create_directory_symlink(dir / "outside", base + "/page-link22");
  WriteBytes(base + "/notes.txt", "not a page");

  const std::string first = NewPageFolder(base, "");
  EXPECT_EQ(fs::path(first).parent_path(), fs::path(base));
  EXPECT_TRUE(fs::path(first).filename().string().starts_with("page-"));
  EXPECT_TRUE(fs::is_empty(first));
  EXPECT_EQ(ModeOf(first), 0700u);
  EXPECT_EQ(Names(base), (std::set<std::string>{fs::path(first).filename(), "notes.txt"}));
  EXPECT_EQ(pigmora::test::ReadBytes(dir / "outside/precious"), "keep me");

  const std::string second = NewPageFolder(base, first);
  const std::string third = NewPageFolder(base, second);
  EXPECT_NE(second, first);
  EXPECT_EQ(Names(base), (std::set<std::string>{fs::path(second).filename(),
                                                fs::path(third).filename(), "notes.txt"}));
}

TEST(PageFolder, NewPageFolderFailsWhenTheBaseIsGone) {
  TempDir dir;
  EXPECT_THROW(NewPageFolder(dir / "gone", ""), PageFolderError);
}

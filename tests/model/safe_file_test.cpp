#include "safe_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <set>

#include "ini_test_support.h"

using namespace pigmora;
using namespace pigmora::test;
namespace fs = std::filesystem;

// A save killed half-way leaves its temporary file; the next save in that
// folder removes it, whatever file it was for, but not one whose writer still
// runs, nor one of another user, nor anything else.
TEST(SafeFile, ReplaceRemovesLeftoversOfWritersThatAreGone) {
  TempDir dir;
  WriteBytes(dir / "a.ini", "old");
  const std::set<std::string> leftovers = {".a.ini.tmp4242-0", ".b.ini.tmp1-0",
                                           ".配色 1.pcs.tmp77-12", ".x.tmp5-5"};
  for (const std::string& name : leftovers) WriteBytes(dir / name, "left by a killed save");
  WriteBytes(dir / ".b.pcp.tmp4243-7", "being written");
  const int live = open((dir / ".b.pcp.tmp4243-7").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(live, 0);
  ASSERT_EQ(flock(live, LOCK_EX | LOCK_NB), 0);  // as its writer holds it
  std::set<std::string> others = {".a.ini.tmp1-2.bak", "a.ini.tmp1-0", ".a.ini.tmpx-0",
                                  ".a.ini.tmp-0",      ".a.ini.tmp1-", ".tmp1-0",
                                  "..tmp1-0",          ".a.ini.tmp1_0"};
  for (const std::string& name : others) WriteBytes(dir / name, "not ours");
  if (geteuid() == 0) {  // only root can give a file away
    WriteBytes(dir / ".c.ini.tmp9-9", "another user's");
    ASSERT_EQ(chown((dir / ".c.ini.tmp9-9").c_str(), 65534, 65534), 0);
    others.insert(".c.ini.tmp9-9");
  }
  WriteBytes(dir / "victim", "kept");
  fs::create_symlink("victim", dir / ".a.ini.tmp4244-0");

  ReplaceFile(dir / "a.ini", "new");
  close(live);

  std::set<std::string> expected = others;
  expected.insert({"a.ini", ".b.pcp.tmp4243-7", "victim", ".a.ini.tmp4244-0"});
  EXPECT_EQ(Names(dir.path()), expected);
  EXPECT_EQ(ReadBytes(dir / "a.ini"), "new");
  EXPECT_EQ(ReadBytes(dir / "victim"), "kept");
}

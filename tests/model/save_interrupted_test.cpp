// Saves of the settings, colour-set and palette files interrupted at every
// step in turn: the process killed there, or the step failing. The file on
// disk must always be the old one or the complete new one, and read back as
// such by the reader the program loads it with.
#include <errno.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <set>

#include "errors.h"
#include "ini.h"
#include "ini_test_support.h"
#include "safe_file.h"
#include "settings.h"

using namespace pigmora;
using namespace pigmora::test;
namespace fs = std::filesystem;

namespace {

constexpr SaveStep kSteps[] = {SaveStep::kRemoveLeftovers, SaveStep::kCreate, SaveStep::kKeepMode,
                               SaveStep::kWrite,           SaveStep::kSync,   SaveStep::kRename,
                               SaveStep::kSyncFolder};

const char* StepName(SaveStep s) {
  switch (s) {
    case SaveStep::kRemoveLeftovers: return "remove leftovers";
    case SaveStep::kCreate: return "create";
    case SaveStep::kKeepMode: return "keep mode";
    case SaveStep::kWrite: return "write";
    case SaveStep::kSync: return "sync";
    case SaveStep::kRename: return "rename";
    case SaveStep::kSyncFolder: return "sync folder";
  }
  return "?";
}

// One of the three files the program writes, in two versions: what is on
// disk (0) and what the save writes (1).
struct Layout {
  const char* name;
  std::function<void(IniFile&, int version)> write;
  // True when the reader gives exactly that version back.
  std::function<bool(const IniFile&, int version)> readsAs;
};

Settings SettingsVersion(int v) {
  Settings s;
  s.colours[0] = v ? ChannelTexts{"012", "200", "255"} : ChannelTexts{"001", "002", "003"};
  s.bold = v != 0;
  s.captions[2] = v ? "新しい見出し" : "古い見出し";
  s.pluginDirectory = v ? "/opt/spi" : "/usr/lib/pigmora/spi";
  s.templates[6] = v ? "color: #%TC;" : "%TR,%TG,%TB";
  s.palette[5] = v ? PaletteEntry{10, 20, 30} : PaletteEntry{255, 0, 128};
  return s;
}

TargetTexts ColoursVersion(int v) {
  TargetTexts t = DefaultTargetTexts();
  t[1] = v ? ChannelTexts{"100", "101", "102"} : ChannelTexts{"000", "000", "238"};
  t[5] = v ? ChannelTexts{"017", "034", "051"} : ChannelTexts{"255", "255", "255"};
  return t;
}

Palette PaletteVersion(int v) {
  Palette p{};
  for (int i = 0; i < kPaletteSize; ++i)
    p[static_cast<std::size_t>(i)] = {v ? i * 16 : 255 - i, v ? 255 - i : i * 16, v * 7};
  return p;
}

const Layout kLayouts[] = {
    {"settings", [](IniFile& ini, int v) { WriteSettings(ini, SettingsVersion(v)); },
     [](const IniFile& ini, int v) {
       Settings s;
       return ReadSettings(ini, s).identified && s == SettingsVersion(v);
     }},
    {"colour set", [](IniFile& ini, int v) { WriteColourSet(ini, ColoursVersion(v)); },
     [](const IniFile& ini, int v) {
       const auto read = ReadColourSet(ini);
       if (!read) return false;
       for (std::size_t t = 0; t < read->colours.size(); ++t)
         if (read->colours[t] != ColoursVersion(v)[t]) return false;
       return true;
     }},
    {"palette", [](IniFile& ini, int v) { WritePaletteFile(ini, PaletteVersion(v)); },
     [](const IniFile& ini, int v) { return ReadPaletteFile(ini) == PaletteVersion(v); }},
};

// The hooks are plain functions: what they act on is set here.
SaveStep hookStep;
int hookError;

int KillAtStep(SaveStep step) {
  if (step == hookStep) raise(SIGKILL);
  return 0;
}

int FailAtStep(SaveStep step) { return step == hookStep ? hookError : 0; }

class HookReset {
 public:
  explicit HookReset(SaveStepHook hook) { SetSaveStepHook(hook); }
  ~HookReset() { SetSaveStepHook(nullptr); }
  HookReset(const HookReset&) = delete;
  HookReset& operator=(const HookReset&) = delete;
};

// An existing file of the layout's version 0 with a section of someone
// else's, which every save keeps; and the bytes a save of version 1 makes.
struct Files {
  std::string path, oldBytes, newBytes;
};

Files Prepare(const TempDir& dir, const Layout& layout) {
  Files f;
  f.path = dir / "file.ini";
  IniFile old(f.path, "[Mine]\r\nkeep=1\r\n");
  layout.write(old, 0);
  old.Flush();
  f.oldBytes = ReadBytes(f.path);
  IniFile next(f.path, f.oldBytes);
  layout.write(next, 1);
  f.newBytes = next.Bytes();
  return f;
}

// Saves version 1 over the file; true when Flush reported success.
bool Save(const std::string& path, const Layout& layout) {
  IniFile ini(path);
  layout.write(ini, 1);
  try {
    ini.Flush();
    return true;
  } catch (const FileWriteError&) {
    return false;
  }
}

// The file is whole in the version expected, and so the reader says.
void ExpectVersion(const Files& f, const Layout& layout, int version) {
  EXPECT_EQ(ReadBytes(f.path), version ? f.newBytes : f.oldBytes);
  EXPECT_TRUE(layout.readsAs(IniFile(f.path), version));
}

}  // namespace

TEST(SaveInterrupted, KilledAtEveryStepLeavesTheOldOrTheNewFile) {
  for (const Layout& layout : kLayouts) {
    for (SaveStep step : kSteps) {
      SCOPED_TRACE(std::string(layout.name) + ", killed at " + StepName(step));
      TempDir dir;
      const Files f = Prepare(dir, layout);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        hookStep = step;
        SetSaveStepHook(KillAtStep);
        Save(f.path, layout);
        _exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the step was never reached";
      // Only once renamed is the new file there.
      ExpectVersion(f, layout, step == SaveStep::kSyncFolder ? 1 : 0);

      // The next save removes what the killed one left.
      ASSERT_TRUE(Save(f.path, layout));
      ExpectVersion(f, layout, 1);
      EXPECT_EQ(Names(dir.path()), std::set<std::string>{"file.ini"});
    }
  }
}

// A step that fails fails the save, leaving the old file and nothing else,
// except the two that only tidy up: the save goes on without them.
TEST(SaveInterrupted, FailureAtEveryStepLeavesTheOldFileAndNoTemporaryOne) {
  for (const Layout& layout : kLayouts) {
    for (SaveStep step : kSteps) {
      for (int error : {EIO, ENOSPC}) {
        SCOPED_TRACE(std::string(layout.name) + ", " + StepName(step) + " fails with " +
                     std::strerror(error));
        TempDir dir;
        const Files f = Prepare(dir, layout);
        hookStep = step;
        hookError = error;
        bool saved;
        {
          HookReset hook(FailAtStep);
          saved = Save(f.path, layout);
        }
        const bool tidyOnly = step == SaveStep::kRemoveLeftovers || step == SaveStep::kSyncFolder;
        EXPECT_EQ(saved, tidyOnly);
        ExpectVersion(f, layout, saved ? 1 : 0);
        EXPECT_EQ(Names(dir.path()), std::set<std::string>{"file.ini"});
      }
    }
  }
}

// A real full file system: a 64 KiB tmpfs in a mount namespace of this
// process's own, which goes with the process. Needs the right to mount.
TEST(SaveInterrupted, FullFileSystemLeavesTheOldFile) {
  TempDir dir;
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno)
                 << " (the failing write is shown through the save seam above)";
  struct Unmount {
    std::string path;
    ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
  } unmount{dir.path()};

  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    const Files f = Prepare(dir, layout);
    // Fill every block that is left.
    const std::string filler = dir / "filler";
    {
      std::ofstream out(filler, std::ios::binary);
      const std::string block(4096, 'x');
      for (int i = 0; i < 64 && out.write(block.data(), block.size()); ++i) {
      }
    }
    EXPECT_FALSE(Save(f.path, layout));
    ExpectVersion(f, layout, 0);
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"file.ini", "filler"}));

    fs::remove(filler);
    EXPECT_TRUE(Save(f.path, layout));
    ExpectVersion(f, layout, 1);
    fs::remove(f.path);
  }
}

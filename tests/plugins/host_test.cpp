// The plug-in host's rules against fake plug-ins built by the test build, run
// in this process (in_process_host.h) so that the list, the plug-in chosen
// and every call can be seen. The program's own host runs the same loading,
// probing and bitmap checks in its decode helper (sandbox_test.cpp).
#include <dirent.h>
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <zlib.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <set>

#include "Spiload.h"
#include "fifo_feeder.h"
#include "in_process_host.h"

using namespace pigmora;
using pigmora::test::InProcessHost;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The fake's exported records (tests/fake_spi/fake_spi.c).
struct FakeConfig {
  std::int32_t info_result, picture_result;
  std::int32_t width, height;
  std::int32_t header_height;
  std::int32_t text_info;
};
struct FakeLog {
  std::int32_t is_supported, get_picture_info, get_picture;
  std::int32_t handle_form;
  char first_bytes[5];
  char last_name[512];
  std::int64_t last_len;
  std::uint32_t last_flag;
  std::int32_t progress_given;
  SpiHandle text, info, bits;
};

// Does what the host asks with the blocks, and notes it.
class WatchedMemory : public SpiMemory {
 public:
  std::vector<std::pair<std::string, SpiHandle>> calls;

  void* Lock(SpiHandle h) override { return calls.emplace_back("lock", h), SpiMemory::Lock(h); }
  void Unlock(SpiHandle h) override { calls.emplace_back("unlock", h), SpiMemory::Unlock(h); }
  void Free(SpiHandle h) override { calls.emplace_back("free", h), SpiMemory::Free(h); }
};

class HostTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  WatchedMemory memory;
  std::unique_ptr<InProcessHost> host = std::make_unique<InProcessHost>(memory);

  QString Path(const QString& name) const { return dir.filePath(name); }

  void Install(const char* variant, const QString& name) const {
    ASSERT_TRUE(QFile::copy(QString(FAKE_SPI_DIR "/%1.spi").arg(variant), Path(name))) << variant;
  }
  void Write(const QString& name, const QByteArray& bytes) const {
    QFile f(Path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  std::vector<const TSpi_plugin*> Plugins() const {
    std::vector<const TSpi_plugin*> out;
    for (const TSpi_plugin* p = host->PluginList(); p; p = p->Next.get()) out.push_back(p);
    return out;
  }
  const TSpi_plugin* OnlyPlugin() const {
    const auto all = Plugins();
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? nullptr : all.front();
  }

  static FakeLog& Log(const TSpi_plugin* p) { return *static_cast<FakeLog*>(dlsym(p->Module, "fake_log")); }
  static FakeConfig& Config(const TSpi_plugin* p) {
    return *static_cast<FakeConfig*>(dlsym(p->Module, "fake_config"));
  }
  static QString LibraryOf(const TSpi_plugin* p) {
    Dl_info where{};
    dladdr(reinterpret_cast<void*>(p->IsSupported), &where);
    return QFileInfo(QString::fromLocal8Bit(where.dli_fname)).fileName();
  }
  static bool Loaded(const QString& path) {
    void* h = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (h) dlclose(h);
    return h != nullptr;
  }

};

// The memory calls, with the fake's blocks named.
std::vector<std::string> Named(const WatchedMemory& memory, const FakeLog& log) {
  std::vector<std::string> out;
  for (const auto& [op, h] : memory.calls)
    out.push_back(op + (h == log.text ? " text" : h == log.info ? " info" : h == log.bits ? " bits" : " ?"));
  return out;
}

}  // namespace

TEST_F(HostTest, OnlyUsableLibrariesJoinAndTheOthersAreUnloaded) {
  Write("broken.spi", "not a library at all");
  Install("fake_no_getpicture", "nopicture.spi");
  Install("fake_no_issupported", "noprobe.spi");
  Install("fake", "good.spi");
  Install("fake", "good.dll");
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.spi"));
  host->LoadPlugins(dir.path());

  const TSpi_plugin* p = OnlyPlugin();
  ASSERT_TRUE(p);
  EXPECT_EQ(LibraryOf(p), "good.spi");
  EXPECT_TRUE(p->GetPictureInfo && p->GetPicture);
  EXPECT_FALSE(p->GetPreview || p->GetArchiveInfo || p->GetFile);
  EXPECT_TRUE(Loaded(Path("good.spi")));
  EXPECT_FALSE(Loaded(Path("nopicture.spi")));
  EXPECT_FALSE(Loaded(Path("noprobe.spi")));
  EXPECT_FALSE(Loaded(Path("good.dll")));
  EXPECT_EQ(host->CurrentPlugin(), nullptr);

  host.reset();
  EXPECT_FALSE(Loaded(Path("good.spi")));
}

TEST_F(HostTest, PluginNamesMatchInAnyLetterCase) {
  for (const char* name : {"x.spi", "Y.Spi", "Z.SPI", "w.spi.bak", "spi", "v.spix"}) Install("fake", name);
  host->LoadPlugins(dir.path());
  std::set<QString> found;
  for (const TSpi_plugin* p : Plugins()) found.insert(LibraryOf(p));
  EXPECT_EQ(found, (std::set<QString>{"x.spi", "Y.Spi", "Z.SPI"}));
}

// Nothing in the folder may stop start-up or hold it: loading never calls a
// plug-in, and what is no regular file is never opened.
TEST_F(HostTest, AHostileFolderNeitherStopsNorHoldsTheLoading) {
  Dl_info zlib{};
  ASSERT_TRUE(dladdr(reinterpret_cast<void*>(&zlibVersion), &zlib));
  ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(zlib.dli_fname), Path("libz.spi")));  // no plug-in
  Write(".spi", "");
  ASSERT_TRUE(QDir(dir.path()).mkdir("x.spi"));
  ASSERT_TRUE(QFile::link("loop.spi", Path("loop.spi")));
  ASSERT_TRUE(QFile::link("b.spi", Path("a.spi")));
  ASSERT_TRUE(QFile::link("a.spi", Path("b.spi")));
  ASSERT_TRUE(QFile::link("/dev/zero", Path("zero.spi")));
  // Feeds anyone who opens it, so that opening it fails this test rather than hanging it.
  const test::FifoFeeder fifo(Path("pipe.spi").toStdString(), "\x7f" "ELF");
  Install("fake_crash_probe", "crash.spi");
  Install("fake", "good.spi");

  host->LoadPlugins(dir.path());

  std::set<QString> found;
  for (const TSpi_plugin* p : Plugins()) found.insert(LibraryOf(p));
  EXPECT_EQ(found, (std::set<QString>{"crash.spi", "good.spi"}));
  EXPECT_EQ(fifo.Fed(), 0);
  EXPECT_FALSE(Loaded(Path("libz.spi")));
}

// A plug-in that crashes when asked about a file ends the program then, when
// the user opens a picture, and not before.
TEST_F(HostTest, APluginThatCrashesWhenAskedEndsTheProgramOnlyThen) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Install("fake_crash_probe", "crash.spi");
  Write("picture.jpg", "FAKE");
  host->LoadPlugins(dir.path());
  ASSERT_EQ(Plugins().size(), 1u);
  EXPECT_DEATH(host->SelectFile(Path("picture.jpg")), "");
  EXPECT_TRUE(host->SelectFile(Path("picture.bmp")));  // the built-in reader asks no plug-in
}

TEST_F(HostTest, FiveHundredPluginsAllJoinInTheListingsOrder) {
  for (int i = 0; i < 500; ++i) Install("fake", QString("p%1.spi").arg(i, 3, 10, QChar('0')));
  host->LoadPlugins(dir.path());

  std::vector<QString> listed;
  DIR* d = opendir(QFile::encodeName(dir.path()).constData());
  ASSERT_TRUE(d);
  while (const dirent* e = readdir(d))
    if (QString(e->d_name).endsWith(".spi")) listed.push_back(e->d_name);
  closedir(d);
  std::vector<QString> joined;
  for (const TSpi_plugin* p : Plugins()) joined.push_back(LibraryOf(p));
  EXPECT_EQ(joined.size(), 500u);
  EXPECT_EQ(joined, listed);
}

TEST_F(HostTest, WithoutPluginsOnlyBuiltInExtensionsAreReadable) {
  Write("photo.jpg", "FAKE");
  Write("noext", "FAKE");
  for (const QString& folder : {Path("missing"), dir.path()}) {
    InProcessHost bare;
    bare.LoadPlugins(folder);
    EXPECT_EQ(bare.PluginList(), nullptr) << folder.toStdString();
    struct Case { const char* name; bool readable; };
    for (const Case c : {Case{"photo.bmp", true}, {"x.Ico", true}, {"a.wmf", true}, {"b.EMF", true},
                         {"photo.jpg", false}, {"noext", false}, {"photo.bmp.jpg", false}})
      EXPECT_EQ(bare.SelectFile(Path(c.name)), c.readable) << c.name;
  }
}

TEST(Extension, FromTheLastDotUpperCasedAndBounded) {
  struct Case { const char* path; const char* ext; };
  const Case cases[] = {
      {"/a/photo.bmp", ".BMP"},        {"/a/PHOTO.Bmp", ".BMP"},     {"/a/logo.emf", ".EMF"},
      {"/a/photo.bmp.jpg", ".JPG"},    {"/a/noext", ""},             {"/a.d/noext", ""},
      {"/a/.hidden", ".HIDDEN"},       {"/a/trailing.", "."},        {"/a/x.äbc", ".äBC"},
      {"/a/x.abcdefghijklmnopqrstuvwxyz0123456789", ".ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtensionOf(QString::fromUtf8(c.path)), QString::fromUtf8(c.ext)) << c.path;
  for (const char* ext : {".BMP", ".ICO", ".WMF", ".EMF"}) EXPECT_TRUE(IsBuiltInExtension(ext)) << ext;
  for (const char* ext : {".BMPX", ".bmp", "BMP", "", ".JPG"}) EXPECT_FALSE(IsBuiltInExtension(ext)) << ext;
}

TEST_F(HostTest, BuiltInExtensionsNeverReachAPluginAndOthersDo) {
  Install("fake", "a.spi");
  host->LoadPlugins(dir.path());
  const TSpi_plugin* p = OnlyPlugin();
  ASSERT_TRUE(p);
  FakeLog& log = Log(p);
  for (const char* name : {"photo.bmp", "PHOTO.Bmp", "logo.emf"}) {
    Write(name, "FAKE");
    EXPECT_TRUE(host->SelectFile(Path(name))) << name;
    EXPECT_EQ(log.is_supported, 0) << name;
    EXPECT_EQ(host->CurrentPlugin(), nullptr) << name;
  }
  Write("photo.bmp.jpg", "FAKEdata");
  EXPECT_TRUE(host->SelectFile(Path("photo.bmp.jpg")));
  EXPECT_EQ(log.is_supported, 1);
  EXPECT_EQ(log.handle_form, 1);
  EXPECT_STREQ(log.first_bytes, "FAKE");
  EXPECT_EQ(host->CurrentPlugin(), p);
  EXPECT_EQ(host->SourceExt(), ".JPG");

  Write("noext", "FAKE");
  EXPECT_TRUE(host->SelectFile(Path("noext")));
  EXPECT_EQ(log.is_supported, 2);
  EXPECT_EQ(host->SourcePath(), Path("noext"));
}

TEST_F(HostTest, TheFirstAcceptingPluginWinsWithAFreshHandleEach) {
  Install("fake", "a.spi");
  Install("fake", "b.spi");
  host->LoadPlugins(dir.path());
  const auto plugins = Plugins();
  ASSERT_EQ(plugins.size(), 2u);
  FakeLog &first = Log(plugins[0]), &second = Log(plugins[1]);

  Write("x.dat", "FAKE");
  EXPECT_TRUE(host->SelectFile(Path("x.dat")));
  EXPECT_EQ(host->CurrentPlugin(), plugins[0]);
  EXPECT_EQ(first.is_supported, 1);
  EXPECT_EQ(second.is_supported, 0);

  // Refused by both: each read the file's start from its own descriptor, and
  // the plug-in chosen before stays.
  Write("y.dat", "NOPEMORE");
  EXPECT_FALSE(host->SelectFile(Path("y.dat")));
  EXPECT_EQ(first.is_supported, 2);
  EXPECT_EQ(second.is_supported, 1);
  EXPECT_STREQ(first.first_bytes, "NOPE");
  EXPECT_STREQ(second.first_bytes, "NOPE");
  EXPECT_EQ(host->CurrentPlugin(), plugins[0]);

  // A file that cannot be opened is accepted by nobody, and nobody is asked.
  EXPECT_FALSE(host->SelectFile(Path("gone.dat")));
  EXPECT_EQ(first.is_supported + second.is_supported, 3);
}

TEST_F(HostTest, DecodingThroughAPluginConvertsAndFreesEveryBlock) {
  Install("fake", "a.spi");
  host->LoadPlugins(dir.path());
  const TSpi_plugin* p = OnlyPlugin();
  ASSERT_TRUE(p);
  Write("pic.dat", "FAKE");
  ASSERT_TRUE(host->SelectFile(Path("pic.dat")));
  ASSERT_TRUE(host->DecodePicture());

  const FakeLog& log = Log(p);
  EXPECT_EQ(log.get_picture_info, 1);
  EXPECT_EQ(log.get_picture, 1);
  EXPECT_EQ(QByteArray(log.last_name), QFile::encodeName(Path("pic.dat")));
  EXPECT_EQ(log.last_len, 0);
  EXPECT_EQ(log.last_flag, 0u);
  EXPECT_EQ(log.progress_given, 0);

  const QImage* picture = host->DecodedPicture();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->size(), QSize(2, 2));
  EXPECT_EQ(picture->pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(picture->pixel(1, 0), qRgb(0, 255, 0));
  EXPECT_EQ(picture->pixel(0, 1), qRgb(0, 0, 255));
  EXPECT_EQ(picture->pixel(1, 1), qRgb(255, 255, 255));
  EXPECT_THAT(Named(memory, log), ElementsAre("free text", "lock bits", "lock info", "unlock bits", "unlock info",
                                              "free bits", "free info"));
  host->ReleasePicture();
  EXPECT_EQ(host->DecodedPicture(), nullptr);
}

TEST_F(HostTest, EachFailingStepEndsTheDecodeAndFreesWhatWasHandedOver) {
  struct Case {
    const char* name;
    const char* variant;
    std::function<void(FakeConfig&)> configure;
    int infoCalls, pictureCalls;
    std::vector<std::string> memoryCalls;
  };
  const std::vector<std::string> textOnly = {"free text"};
  const std::vector<std::string> everything = {"free text", "lock bits", "lock info", "unlock bits",
                                               "unlock info", "free bits", "free info"};
  const Case cases[] = {
      {"picture information fails", "fake", [](FakeConfig& c) { c.info_result = SPI_UNKNOWN_FORMAT; }, 1, 0, {}},
      {"no GetPictureInfo", "fake_no_info", [](FakeConfig&) {}, 0, 0, {}},
      {"picture fails", "fake", [](FakeConfig& c) { c.picture_result = SPI_BROKEN_DATA; }, 1, 1, textOnly},
      {"header taller than its block", "fake", [](FakeConfig& c) { c.header_height = 3; }, 1, 1, everything},
      {"header of a top-down picture too tall", "fake", [](FakeConfig& c) { c.header_height = -3; }, 1, 1,
       everything},
      {"no width", "fake", [](FakeConfig& c) { c.width = 0; }, 1, 0, textOnly},
      {"wider than the limit", "fake", [](FakeConfig& c) { c.width = 16385; }, 1, 0, textOnly},
      {"more pixels than the limit", "fake", [](FakeConfig& c) { c.width = 16384, c.height = 4097; }, 1, 0,
       textOnly},
      {"negative height", "fake", [](FakeConfig& c) { c.height = -2; }, 1, 0, textOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder;
    QFile::copy(QString(FAKE_SPI_DIR "/%1.spi").arg(c.variant), folder.filePath("x.spi"));
    WatchedMemory watched;
    InProcessHost fresh(watched);
    fresh.LoadPlugins(folder.path());
    ASSERT_TRUE(fresh.PluginList());
    c.configure(Config(fresh.PluginList()));
    Write("pic.dat", "FAKE");
    ASSERT_TRUE(fresh.SelectFile(Path("pic.dat")));
    EXPECT_FALSE(fresh.DecodePicture());
    ASSERT_TRUE(fresh.DecodedPicture());
    EXPECT_TRUE(fresh.DecodedPicture()->isNull());

    const FakeLog& log = Log(fresh.PluginList());
    EXPECT_EQ(log.get_picture_info, c.infoCalls);
    EXPECT_EQ(log.get_picture, c.pictureCalls);
    EXPECT_EQ(Named(watched, log), c.memoryCalls);
  }
}

namespace {

// A bitmap file's two headers and no pixels.
QByteArray BitmapHeaders(std::int32_t width, std::int32_t height) {
  QByteArray b(54, '\0');
  auto put = [&b](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
  };
  b[0] = 'B', b[1] = 'M';
  put(2, 54 + 3 * 4);
  put(10, 54);
  put(14, 40);
  put(18, static_cast<std::uint32_t>(width));
  put(22, static_cast<std::uint32_t>(height));
  b[26] = 1;
  b[28] = 24;
  return b + QByteArray(12, '\x7f');
}

}  // namespace

TEST_F(HostTest, TheBuiltInReaderReadsBitmapsAndIconsWithoutAPlugin) {
  Install("fake", "a.spi");
  host->LoadPlugins(dir.path());
  QImage source(3, 2, QImage::Format_RGB32);
  const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 255),
                          qRgb(10, 20, 30), qRgb(255, 255, 255), qRgb(0, 0, 0)};
  for (int i = 0; i < 6; ++i) source.setPixel(i % 3, i / 3, colours[i]);
  ASSERT_TRUE(source.save(Path("pic.bmp"), "BMP"));
  ASSERT_TRUE(source.save(Path("PIC.Ico"), "ICO"));
  for (const char* name : {"pic.bmp", "PIC.Ico"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(host->SelectFile(Path(name)));
    ASSERT_TRUE(host->DecodePicture());
    const QImage* picture = host->DecodedPicture();
    ASSERT_EQ(picture->size(), QSize(3, 2));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(picture->pixel(i % 3, i / 3) & 0xFFFFFF, colours[i] & 0xFFFFFF) << i;
  }
  EXPECT_EQ(Log(OnlyPlugin()).is_supported, 0);
  EXPECT_EQ(Log(OnlyPlugin()).get_picture_info, 0);
}

TEST_F(HostTest, TheBuiltInReaderRefusesEmptyAndOversizedPicturesAndThrowsOnBrokenOnes) {
  Install("fake", "a.spi");
  host->LoadPlugins(dir.path());
  Write("empty.bmp", "");
  Write("flat.bmp", BitmapHeaders(0, 10));
  Write("wide.bmp", BitmapHeaders(20000, 1));
  Write("tall.bmp", BitmapHeaders(1, -20000));
  Write("bad.bmp", "FAKE, and not a bitmap");
  Write("shape.wmf", "FAKE");
  for (const char* name : {"empty.bmp", "flat.bmp", "wide.bmp", "tall.bmp"}) {
    ASSERT_TRUE(host->SelectFile(Path(name))) << name;
    EXPECT_FALSE(host->DecodePicture()) << name;
  }
  for (const char* name : {"bad.bmp", "shape.wmf", "gone.bmp"}) {
    ASSERT_TRUE(host->SelectFile(Path(name))) << name;
    try {
      host->DecodePicture();
      ADD_FAILURE() << name << " did not throw";
    } catch (const PictureReadError& e) {
      EXPECT_THAT(e.what(), HasSubstr(name));
    }
  }
  EXPECT_EQ(Log(OnlyPlugin()).is_supported, 0);
}

// A FIFO or a device named as a picture is refused at once: read, it would
// hold the window until something wrote to it. The FIFOs are fed a good
// bitmap, so a reader that opened one would decode it (or fail on it loudly).
TEST_F(HostTest, TheBuiltInReaderRefusesFifosAndDevicesWithoutReadingThem) {
  QImage source(3, 2, QImage::Format_RGB32);
  source.fill(qRgb(1, 2, 3));
  QByteArray bitmap;
  QBuffer buffer(&bitmap);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && source.save(&buffer, "BMP"));
  ASSERT_TRUE(QFile::link("/dev/zero", Path("zero.bmp")));
  std::vector<std::unique_ptr<test::FifoFeeder>> fifos;
  for (const char* name : {"pipe.bmp", "pipe.ICO", "pipe.wmf", "pipe.emf"})
    fifos.push_back(std::make_unique<test::FifoFeeder>(Path(name).toStdString(), bitmap.toStdString()));
  for (const char* name : {"pipe.bmp", "pipe.ICO", "pipe.wmf", "pipe.emf", "zero.bmp"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(host->SelectFile(Path(name)));
    EXPECT_FALSE(host->DecodePicture());
  }
}

// The example of plugins/README.md, as a stranger would build it.
TEST(ExamplePlugin, DecodesThroughTheHost) {
  QTemporaryDir dir;
  const auto write = [&dir](const char* name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return dir.filePath(name);
  };
  const QByteArray header("P6\n# two by three\n2 3\n255\n");
  const QByteArray pixels("\xFF\x00\x00" "\x00\xFF\x00"
                          "\x00\x00\xFF" "\x01\x02\x03"
                          "\xFF\xFF\xFF" "\x00\x00\x00", 18);
  InProcessHost host;
  host.LoadPlugins(EXAMPLE_SPI_DIR);
  ASSERT_TRUE(host.PluginList());
  ASSERT_TRUE(host.SelectFile(write("a.ppm", header + pixels)));
  ASSERT_TRUE(host.DecodePicture());
  const QImage* p = host.DecodedPicture();
  ASSERT_EQ(p->size(), QSize(2, 3));
  const QRgb expected[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                           qRgb(1, 2, 3),   qRgb(255, 255, 255), qRgb(0, 0, 0)};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(p->pixel(i % 2, i / 2), expected[i]) << i;

  ASSERT_TRUE(host.SelectFile(write("cut.ppm", header + pixels.left(10))));
  EXPECT_FALSE(host.DecodePicture());
  EXPECT_FALSE(host.SelectFile(write("b.ppm", "P3\n2 3\n255\n")));
}

// Probing and decoding in the sandboxed helper, opened as the window opens a
// picture (BeginOpen, one request to probe and decode, the answers read as
// they come): pictures come back whole, and plug-ins that misbehave end as
// pictures that could not be read, without reaching anything outside. Each
// case runs under bubblewrap where this machine can make namespaces, and
// under seccomp and rlimits alone.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <string_view>

#include "Spiload.h"
#include "encoders.h"

using namespace pigmora;

namespace {

std::string KindName(const testing::TestParamInfo<SandboxKind>& info) {
  return info.param == SandboxKind::kNamespaces ? "Bubblewrap" : "SeccompOnly";
}

// The processes this one has started and not yet reaped.
int Children() {
  int count = 0;
  for (QDirIterator task("/proc/self/task", QDir::Dirs | QDir::NoDotAndDotDot); task.hasNext();) {
    QFile f(task.next() + "/children");
    if (f.open(QIODevice::ReadOnly)) count += static_cast<int>(f.readAll().split(' ').count() - 1);
  }
  return count;
}

struct Opened {
  bool accepted = false;  // a plug-in took the file
  bool decoded = false;
};

// As the window opens a picture: without waiting, probe and decode asked in
// one request, each answer read when the socket has it.
Opened Open(TSpiload& host, const QString& path) {
  Opened opened;
  TSpiload::Opening step = host.BeginOpen(path);
  while (step == TSpiload::Opening::kWaiting) {
    pollfd socket{host.OpeningSocket(), POLLIN, 0};
    const bool answered = poll(&socket, 1, 1000) > 0;
    step = host.ContinueOpen();
    // The one answer after which the helper is still at work is the probe's
    // accepting the file.
    opened.accepted |= answered && step == TSpiload::Opening::kWaiting;
  }
  opened.decoded = step == TSpiload::Opening::kDecoded;
  opened.accepted |= opened.decoded;
  return opened;
}

bool Loaded(const QString& path) {
  void* h = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
  if (h) dlclose(h);
  return h != nullptr;
}


class SandboxTest : public testing::TestWithParam<SandboxKind> {
 protected:
  QTemporaryDir dir;
  QTemporaryDir plugins;
  TSpiload host;

  void SetUp() override {
    std::string reason;
    if (GetParam() == SandboxKind::kNamespaces && !NamespacesAvailable(&reason))
      GTEST_SKIP() << "no namespaces on this machine: " << reason << "; the SeccompOnly cases test the fallback";
    host.UseDecodeHelper(DecodeHelperPath(), GetParam());
  }
  void Install(const QString& from, const QString& name = {}) {
    const QString to = plugins.filePath(name.isEmpty() ? QFileInfo(from).fileName() : name);
    ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
  }
  QString Write(const QString& name, const QByteArray& bytes) const {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  }
};

TEST_P(SandboxTest, PicturesComeBackWholeTopRowFirst) {
  Install(FAKE_SPI_DIR "/fake.spi");
  Install(PIGMORA_SPI_DIR "/ifgif.spi");
  host.LoadPlugins(plugins.path());
  // The fake's 2 x 2 picture comes as 24-bit rows, bottom row first.
  ASSERT_TRUE(Open(host, Write("fake.jpg", "FAKE")).decoded);
  const QImage* fake = host.DecodedPicture();
  ASSERT_EQ(fake->size(), QSize(2, 2));
  EXPECT_EQ(fake->pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(fake->pixel(1, 0), qRgb(0, 255, 0));
  EXPECT_EQ(fake->pixel(0, 1), qRgb(0, 0, 255));
  EXPECT_EQ(fake->pixel(1, 1), qRgb(255, 255, 255));
  host.ReleasePicture();

  // A GIF comes as 8-bit rows with a colour table: converted in the helper.
  const std::vector<std::uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456};
  test::GifFrame frame{37, 5, 0, 0, 37, 5, {}, palette};
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 37; ++x) frame.indices.push_back(static_cast<std::uint8_t>((x + y) % 4));
  ASSERT_TRUE(Open(host, Write("small.gif", test::EncodeGif(frame))).decoded);
  const QImage* gif = host.DecodedPicture();
  ASSERT_EQ(gif->size(), QSize(37, 5));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 37; ++x)
      ASSERT_EQ(gif->pixel(x, y) & 0xFFFFFF, palette[static_cast<std::size_t>((x + y) % 4)]) << x << "," << y;
}

TEST_P(SandboxTest, AFileNoPluginTakesAndAMissingFileAreRefused) {
  Install(FAKE_SPI_DIR "/fake.spi");
  host.LoadPlugins(plugins.path());
  EXPECT_FALSE(Open(host, Write("other.jpg", "NOPE")).accepted);
  EXPECT_FALSE(Open(host, dir.filePath("missing.jpg")).accepted);
  EXPECT_TRUE(Open(host, Write("fake.jpg", "FAKE")).decoded);
  // SelectFile and then DecodePicture, waiting for each answer, send the
  // helper the same one request.
  EXPECT_FALSE(host.SelectFile(Write("other.jpg", "NOPE")));
  EXPECT_TRUE(host.SelectFile(Write("fake.jpg", "FAKE")));
  EXPECT_TRUE(host.DecodePicture());
}

// A listener on 127.0.0.1 that the connecting plug-ins try.
class Listener {
 public:
  Listener() : fd_(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    ok_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 && listen(fd_, 4) == 0 &&
          getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &length) == 0;
    port_ = ntohs(at.sin_port);
  }
  ~Listener() { close(fd_); }
  bool Ok() const { return ok_; }
  int Port() const { return port_; }
  bool Reached() const { return accept(fd_, nullptr, nullptr) >= 0; }

 private:
  int fd_;
  bool ok_ = false;
  int port_ = 0;
};

// Each misbehaving plug-in accepts the file (so it did run in the helper) and
// the decode fails. Had the misdeed worked, the plug-in would have handed back
// a picture; the connect one would also have reached the listening socket,
// the exec one would have left its marker file. The memory one would have
// held more than the helper may take from the machine (its limit), the
// thread one started more threads than it may.
TEST_P(SandboxTest, MisbehavingPluginsEndAsUnreadablePictures) {
  static_assert(helper::kMemoryLimit == HOSTILE_MEMORY_LIMIT && helper::kTaskLimit == HOSTILE_TASK_LIMIT,
                "the hostile plug-ins try the helper's own limits");
  const Listener listener;
  ASSERT_TRUE(listener.Ok());
  const QByteArray port = QByteArray::number(listener.Port());

  for (const char* misdeed : {"crash", "loop", "alloc", "open", "connect", "exec", "stat", "memfd", "threads"}) {
    SCOPED_TRACE(misdeed);
    TSpiload one;
    one.UseDecodeHelper(DecodeHelperPath(), GetParam());
    one.SetDecodeTimeLimit(2000);  // the loop is ended by it; the figure does not matter here
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(QString(FAKE_SPI_DIR "/hostile/hostile_%1.spi").arg(misdeed),
                            folder.filePath("hostile.spi")));
    one.LoadPlugins(folder.path());
    const QString picture = Write(QString("%1.jpg").arg(misdeed), "FAKE" + port);
    const auto start = std::chrono::steady_clock::now();
    const Opened opened = Open(one, picture);
#ifdef PIGMORA_SANITIZED
    // There the sanitizer's own cap on its mappings stands in for the
    // address-space limit, and ends the helper while the constructor fills
    // memory, before anything is asked.
    if (std::string_view(misdeed) != "memfd")
#endif
    {
      ASSERT_TRUE(opened.accepted);
    }
    EXPECT_FALSE(opened.decoded);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_FALSE(QFile::exists(picture + ".ran"));
  }
  EXPECT_FALSE(listener.Reached()) << "a plug-in connected";
}

// A plug-in's constructor runs as the helper loads it, before the helper has
// called anything, and a thread it starts may act later. None of them
// writes a file, connects, starts a program or ends a process of the
// user's; no decode gives a picture (each plug-in would hand one back had
// its misdeed worked), and nothing the helper started outlives it.
TEST_P(SandboxTest, PluginConstructorsAndTheirThreadsAreBoundToo) {
  const Listener listener;
  ASSERT_TRUE(listener.Ok());
  const pid_t victim = fork();
  if (victim == 0) {
    pause();
    _exit(0);
  }
  ASSERT_GT(victim, 0);
  QFile::remove("/tmp/pigmora-hostile-ctor.ran");

  for (const char* misdeed : {"ctor_write", "ctor_connect", "ctor_exec", "ctor_thread"}) {
    SCOPED_TRACE(misdeed);
    TSpiload one;
    one.UseDecodeHelper(DecodeHelperPath(), GetParam());
    QTemporaryDir folder;
    const QString plugin = folder.filePath(QString("hostile_%1_%2.spi").arg(listener.Port()).arg(victim));
    ASSERT_TRUE(QFile::copy(QString(FAKE_SPI_DIR "/hostile/hostile_%1.spi").arg(misdeed), plugin));
    one.LoadPlugins(folder.path());
    EXPECT_FALSE(Open(one, Write("picture.jpg", "FAKE")).decoded);
    one.CancelOpen();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Children() > 1 && std::chrono::steady_clock::now() < until) usleep(10000);
    EXPECT_EQ(Children(), 1) << "something the helper started outlived it";
    EXPECT_FALSE(QFile::exists(plugin + ".ran"));
  }
  EXPECT_FALSE(QFile::exists("/tmp/pigmora-hostile-ctor.ran"));
  EXPECT_FALSE(listener.Reached()) << "a constructor connected";
  EXPECT_EQ(waitpid(victim, nullptr, WNOHANG), 0) << "a plug-in ended a process of the user's";
  kill(victim, SIGKILL);
  waitpid(victim, nullptr, 0);
}

// A helper started as the user goes to choose a picture holds what its
// plug-ins' constructors take until it is given a file: when the choice is
// cancelled, it is ended.
TEST_P(SandboxTest, AHelperStartedAheadEndsWhenNoPictureIsChosen) {
  Install(FAKE_SPI_DIR "/hostile/hostile_memfd.spi");
  host.LoadPlugins(plugins.path());
  host.PrepareHelper();
  EXPECT_EQ(Children(), 1);
  host.DropSpareHelper();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (Children() > 0 && std::chrono::steady_clock::now() < until) usleep(10000);
  EXPECT_EQ(Children(), 0);
}

// In this process such a plug-in would end the program; in the helper it is
// one file not accepted, and the next file is read.
TEST_P(SandboxTest, APluginThatCrashesWhenAskedIsAFileNotAccepted) {
  Install(FAKE_SPI_DIR "/fake_crash_probe.spi");
  host.LoadPlugins(plugins.path());
  EXPECT_FALSE(Open(host, Write("picture.jpg", "FAKE")).accepted);
  QImage bitmap(3, 2, QImage::Format_RGB32);
  bitmap.fill(qRgb(1, 2, 3));
  ASSERT_TRUE(bitmap.save(dir.filePath("picture.bmp")));
  EXPECT_TRUE(Open(host, dir.filePath("picture.bmp")).decoded);
}

// Start-up only lists the plug-in folder. The helpers load what was listed
// then (a plug-in added later is not among them), and this process never
// loads a plug-in.
TEST_P(SandboxTest, HelpersLoadThePluginsListedAtStartUpAndThisProcessNone) {
  Install(FAKE_SPI_DIR "/fake_no_getpicture.spi");
  host.LoadPlugins(plugins.path());
  Install(FAKE_SPI_DIR "/fake.spi", "late.spi");
  const QString picture = Write("picture.jpg", "FAKE");
  EXPECT_FALSE(Open(host, picture).accepted);

  TSpiload later;
  later.UseDecodeHelper(DecodeHelperPath(), GetParam());
  later.LoadPlugins(plugins.path());
  EXPECT_TRUE(Open(later, picture).decoded);
  EXPECT_FALSE(Loaded(plugins.filePath("late.spi")));
  EXPECT_FALSE(Loaded(plugins.filePath("fake_no_getpicture.spi")));
}

// The window draws only the part of a picture in view, read from the rows
// the helper shares: it must be the picture's own top-left, whether the
// plug-in's block went over as it was (a large picture) or its rows were
// written out (a small one). The helper stays while its picture does and
// is ended with it.
TEST_P(SandboxTest, ThePartInViewIsThePicturesOwnAndItsHelperEndsWithIt) {
  Install(PIGMORA_SPI_DIR "/ifpng.spi");
  host.LoadPlugins(plugins.path());
  struct Case {
    int width, height;
    QSize asked;
  };
  for (const Case c : {Case{1500, 1000, {800, 600}}, Case{1500, 1000, {2000, 1200}}, Case{301, 7, {800, 600}},
                       Case{301, 7, {100, 3}}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " asked " << c.asked.width() << "x"
                                    << c.asked.height());
    const test::Picture picture = test::Make(c.width, c.height, [](int x, int y) {
      return 0xFF000000u | static_cast<std::uint32_t>((x * 7) & 255) << 16 | static_cast<std::uint32_t>((y * 13) & 255) << 8 |
             static_cast<std::uint32_t>((x + y) & 255);
    });
    ASSERT_TRUE(Open(host, Write("picture.png", test::EncodePng(picture, test::PngKind::kRgb, false))).decoded);
    const QImage part = host.DecodedPart(c.asked.width(), c.asked.height());
    ASSERT_EQ(part.size(), c.asked.boundedTo(QSize(c.width, c.height)));
    for (int y = 0; y < part.height(); ++y)
      for (int x = 0; x < part.width(); ++x)
        ASSERT_EQ(part.pixel(x, y) & 0xFFFFFF, picture.At(x, y) & 0xFFFFFF) << x << "," << y;
    EXPECT_GE(Children(), 1);
    host.ReleasePicture();
    EXPECT_TRUE(host.DecodedPart(1, 1).isNull());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Children() > 0 && std::chrono::steady_clock::now() < until) usleep(10000);
    EXPECT_EQ(Children(), 0) << "a helper outlived its picture";
  }
}

// Under bubblewrap the system's fonts are in the helper's view, and an SVG's
// text is drawn; with seccomp alone no font can be opened, and the picture
// still comes back, with the boxes drawn for glyphs that are missing.
TEST_P(SandboxTest, SvgTextIsDrawnWhereTheFontsCanBeSeen) {
  Install(PIGMORA_SPI_DIR "/ifsvg.spi");
  host.LoadPlugins(plugins.path());
  const QString svg = Write("text.svg",
                            "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='60'>"
                            "<rect width='200' height='60' fill='white'/>"
                            "<text x='10' y='45' font-family='sans-serif' font-size='40' fill='black'>Wg8</text>"
                            "</svg>");
  ASSERT_TRUE(Open(host, svg).decoded);
  const QImage* picture = host.DecodedPicture();
  ASSERT_EQ(picture->size(), QSize(200, 60));
  int dark = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) dark += qGray(picture->pixel(x, y)) < 96;
  if (GetParam() == SandboxKind::kNamespaces) {
    EXPECT_GT(dark, 300) << "the text's pixels";
  }
}

INSTANTIATE_TEST_SUITE_P(Sandbox, SandboxTest,
                         testing::Values(SandboxKind::kNamespaces, SandboxKind::kSeccompOnly), KindName);

}  // namespace

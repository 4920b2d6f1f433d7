// The wallpaper read by the sandboxed decode helper, seen from the window:
// nothing starts with the program, the window answers while a picture is
// read, Escape and a second choice give up on it, the hard limit ends it, and
// hostile pictures through our own plug-ins do no harm to the program, nor
// does a helper's malformed reply.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "Spiload.h"
#include "Widgets.h"
#include "decode_protocol.h"
#include "fonts.h"
#include "form_fixture.h"
#include "window_test.h"

using namespace pigmora;

namespace {

// The processes this one has started and not yet reaped.
int Children() {
  int count = 0;
  for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile f(QString("/proc/self/task/%1/children").arg(task));
    if (f.open(QIODevice::ReadOnly)) count += static_cast<int>(f.readAll().split(' ').count() - 1);
  }
  return count;
}

// A figure from the process's memory status, in MiB: "VmHWM:" the most it
// has been resident, "VmRSS:" what it is now.
qint64 MemoryMiB(const QByteArray& field) {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(field.size()).trimmed().split(' ').front().toLongLong() / 1024;
  return -1;
}
qint64 PeakMemoryMiB() { return MemoryMiB("VmHWM:"); }

// Makes the most resident memory what is resident now.
bool ResetPeakMemory() {
  QFile f("/proc/self/clear_refs");
  return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// Notes the longest the event loop went without turning, while it runs.
class Heartbeat {
 public:
  Heartbeat() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      longest_ = std::max(longest_, last_.restart());
    });
    last_.start();
    timer_.start();
  }
  qint64 LongestGapMs() const { return longest_; }

 private:
  QTimer timer_;
  QElapsedTimer last_;
  qint64 longest_ = 0;
};

}  // namespace

class WallpaperSandboxTest : public WindowTest {
  Q_OBJECT

  QTemporaryDir plugins;

 protected:
  Start HowEachTestStarts() const override { return Start::ByTest; }
  void Finished() override {
    for (const QString& name : QDir(plugins.path()).entryList(QDir::Files)) QFile::remove(plugins.filePath(name));
  }

  // The window with the plug-in folder holding only the given plug-in.
  void StartWith(const QString& plugin) {
    const QString copy = plugins.filePath(QFileInfo(plugin).fileName());
    QVERIFY(QFile::copy(plugin, copy));
    fx->prompts.files.push_back(copy);  // the first run's plug-in folder
    StartWindow(false);
    fx->prompts.fileAsks.clear();
    f->Controls().CB_Wall->setChecked(true);
  }
  QString Write(const QString& name, const QByteArray& bytes) const {
    const QString path = fx->FilePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("could not write %s", qPrintable(path));
    file.write(bytes);
    return path;
  }
  void Choose(const QString& path) {
    fx->prompts.files.push_back(path);
    fx->prompts.answers.push_back(Answer::Ok);  // should it be refused
    QTest::mouseClick(f->Controls().SBT_WallFileSelect, Qt::LeftButton);
  }
  bool ToldUnreadable() const {
    return !fx->prompts.messages.empty() &&
           fx->prompts.messages[0].text == QString("このプログラムでは扱えない画像です。");
  }

 private slots:

  // A helper is started while the file dialog is open, and ended when the
  // dialog closes without a picture.
  void aHelperLivesOnlyWhileAPictureMayBeChosen() {
    StartWith(PIGMORA_SPI_DIR "/ifjpeg.spi");
    QCOMPARE(Children(), 0);
    int whileAsked = -1;
    fx->prompts.onFileAsk = [&](const FileRequest&) { whileAsked = Children(); };
    fx->prompts.files.push_back(QString());  // cancelled
    QTest::mouseClick(f->Controls().SBT_WallFileSelect, Qt::LeftButton);
    QCOMPARE(whileAsked, 1);
    QTRY_COMPARE(Children(), 0);
  }

  // While the helper is stuck, the sliders work; after two seconds the wait
  // cursor shows; Escape gives up without a word and keeps the old wallpaper.
  void escapeGivesUpWhileTheWindowAnswers() {
    StartWith(FAKE_SPI_DIR "/hostile/hostile_loop.spi");
    f->show();
    QApplication::setActiveWindow(f);
    QVERIFY(QTest::qWaitForWindowActive(f));
    QImage old(60, 50, QImage::Format_RGB32);
    old.fill(qRgb(9, 99, 199));
    const QString first = fx->FilePath("first.bmp");
    QVERIFY(old.save(first));
    Choose(first);
    Choose(Write("stuck.jpg", "FAKE"));
    QVERIFY(f->WallpaperPending());
    const int before = f->Controls().SLB_R->value();
    f->Controls().SLB_R->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(f->Controls().SLB_R->value(), before + 1);
    QCOMPARE(f->Controls().ED_R->text().toInt(), before + 1);
    QVERIFY(!QGuiApplication::overrideCursor());
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::overrideCursor(), helper::kWaitCursorMs + 1000);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QTest::keyClick(f, Qt::Key_Escape);
    QVERIFY(!f->WallpaperPending());
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(fx->prompts.messages.empty());
    QCOMPARE(f->Controls().ED_WallFile->text(), first);
    QCOMPARE(f->Controls().IMG_Wall->Surface().pixel(0, 0), qRgb(9, 99, 199));
  }

  void aSecondChoiceReplacesTheFirst() {
    StartWith(FAKE_SPI_DIR "/hostile/hostile_loop.spi");
    Choose(Write("stuck.jpg", "FAKE"));
    QVERIFY(f->WallpaperPending());
    QImage picture(70, 40, QImage::Format_RGB32);
    picture.fill(qRgb(200, 100, 50));
    const QString second = fx->FilePath("second.bmp");
    QVERIFY(picture.save(second));
    Choose(second);
    QVERIFY(!f->WallpaperPending());
    QCOMPARE(f->Controls().ED_WallFile->text(), second);
    QCOMPARE(f->Controls().IMG_Wall->Surface().pixel(0, 0), qRgb(200, 100, 50));
    QVERIFY(fx->prompts.messages.empty());
  }

  void theHardLimitEndsAHelperThatLoops() {
    StartWith(FAKE_SPI_DIR "/hostile/hostile_loop.spi");
    QElapsedTimer clock;
    clock.start();
    Choose(Write("stuck.jpg", "FAKE"));
    QTRY_VERIFY_WITH_TIMEOUT(!f->WallpaperPending(), helper::kHardLimitMs + 3000);
    QVERIFY(clock.elapsed() >= helper::kHardLimitMs);
    QVERIFY(ToldUnreadable());
    QVERIFY(!QGuiApplication::overrideCursor());
  }

  // Small files that took gigabytes or froze the window while they were read
  // in the program: each ends within the hard limit, the window turns at
  // least every second meanwhile, and the program stays small.
  void hostilePicturesDoNoHarm_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<qint64>("size");
    QTest::newRow("SVG: blur and morphology over 8192 x 8192")
        << "blur.svg"
        << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='8192' height='8192'><filter id='f'>"
                      "<feGaussianBlur stdDeviation='900'/><feMorphology radius='400'/></filter>"
                      "<rect width='8192' height='8192' filter='url(#f)'/></svg>")
        << qint64(0);
    QTest::newRow("3 GB sparse SVG") << "sparse.svg" << QByteArray("<svg xmlns='http://www.w3.org/2000/svg'>") << (qint64(3) << 30);
    // Made by make_deep_jxl.c beside it; the picture is within the pixel limit.
    QTest::newRow("JPEG XL 8192 x 8192, 16 bits with alpha") << "deep.jxl" << QByteArray() << qint64(0);
    QTest::newRow("3 GB sparse WebP") << "sparse.webp" << QByteArray("RIFF\xf0\xff\xff\xbfWEBPVP8L", 16) << (qint64(3) << 30);
  }
  void hostilePicturesDoNoHarm() {
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    QFETCH(qint64, size);
    StartWith(PIGMORA_SPI_DIR "/ifsvg.spi");
    // Every plug-in of ours, as the program has them.
    for (const QString& spi : QDir(PIGMORA_SPI_DIR).entryList({"*.spi"}, QDir::Files))
      QFile::copy(QString(PIGMORA_SPI_DIR "/") + spi, plugins.filePath(spi));
    const QString path =
        start.isEmpty() ? fx->FilePath(name) : Write(name, start);
    if (start.isEmpty()) QVERIFY(QFile::copy(PIGMORA_FIXTURES "/pictures/deep-8192-16bit-alpha.jxl", path));
    if (size) QVERIFY(QFile::resize(path, size));
    const Heartbeat heartbeat;
    QElapsedTimer clock;
    clock.start();
    Choose(path);
    QTRY_VERIFY_WITH_TIMEOUT(!f->WallpaperPending(), helper::kHardLimitMs + 3000);
    qInfo("%s: %lld ms, the window at most %lld ms without turning, %s", qPrintable(name), clock.elapsed(),
          heartbeat.LongestGapMs(), ToldUnreadable() ? "refused" : "read");
    QVERIFY2(clock.elapsed() <= helper::kHardLimitMs + 500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(heartbeat.LongestGapMs() < 1000, qPrintable(QString::number(heartbeat.LongestGapMs())));
    QVERIFY2(PeakMemoryMiB() < 500, qPrintable(QString::number(PeakMemoryMiB())));
    // Read or not, it has ended; a refusal says so in the usual words.
    QVERIFY(f->Controls().ED_WallFile->text() == path || ToldUnreadable());
  }

  // A helper that lies: each malformed reply is refused in the usual words,
  // without taking this process's memory for what the reply claims (a 4 GiB
  // row once cost it 4 GB); the good ones show that the fake is understood.
  void malformedRepliesAreRefused_data() {
    QTest::addColumn<QString>("reply");  // the fake helper's case
    QTest::addColumn<bool>("shown");
    for (const char* good : {"good", "good-24-bit-padded-rows-at-an-offset"}) QTest::newRow(good) << good << true;
    for (const char* bad : {"huge-stride", "stride-one-word-wide", "stride-one-word-narrow", "oversized",
                            "unknown-format", "unsealed", "can-still-be-written", "can-still-shrink", "short-memfd",
                            "offset-past-the-end", "pipe", "regular-file", "socket", "no-descriptor",
                            "short-message", "long-message", "half-a-reply-then-gone", "gone-after-probe",
                            "silent"})
      QTest::newRow(bad) << bad << false;
  }
  void malformedRepliesAreRefused() {
    QFETCH(QString, reply);
    QFETCH(bool, shown);
    StartWith(FAKE_SPI_DIR "/fake_crash_probe.spi");  // listed, never loaded
    // The fake takes its case from the name it is started under; it is run
    // as it is, without bubblewrap.
    const QString helper = fx->FilePath(reply);
    QVERIFY(QFile::link(FAKE_HELPER, helper));
    fx->windows.spiload->UseDecodeHelper(helper, SandboxKind::kSeccompOnly);
    fx->windows.spiload->SetDecodeTimeLimit(1000);  // for the one that never answers
    const QString path = Write("picture.jpg", "FAKE");
    QVERIFY(ResetPeakMemory());
    const qint64 before = MemoryMiB("VmRSS:");
    Choose(path);
    QTRY_VERIFY_WITH_TIMEOUT(!f->WallpaperPending(), 5000);
    const qint64 grown = PeakMemoryMiB() - before;
    QVERIFY2(grown < 64, qPrintable(QString("%1 MiB more at the peak").arg(grown)));
    if (shown) {
      QVERIFY(fx->prompts.messages.empty());
      QCOMPARE(f->Controls().ED_WallFile->text(), path);
      QCOMPARE(f->Controls().IMG_Wall->Surface().pixel(0, 0), qRgb(0x33, 0x66, 0x99));
    } else {
      QVERIFY(ToldUnreadable());
      QVERIFY(f->Controls().ED_WallFile->text().isEmpty());
    }
  }
};

QTEST_MAIN(WallpaperSandboxTest)
#include "tst_wallpaper_sandbox.moc"

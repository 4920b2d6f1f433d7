// The wallpaper: opening a picture, tiling it over the preview, showing and
// hiding it. Pictures are written by the test; JPEG goes through our plug-in.
#include <QCheckBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "Spiload.h"
#include "Widgets.h"
#include "fonts.h"
#include "form_fixture.h"
#include "window_test.h"

using namespace pigmora;

// Drives the preview's wallpaper from the file dialog to the drawn tiles, then compares the drawn
// surface pixel by pixel with the picture the test itself wrote. A typical test saves a pattern to
// the fixture's directory, queues its path as the dialog's answer, clicks the button and waits
// until nothing is pending. The answer must be queued before the click, because the click is what
// asks for it. The window starts hidden, so a test that looks at scroll bars shows it first, while
// the others rely on isHidden(), which does not depend on the parents being shown.
class WallpaperTest : public WindowTest {
  Q_OBJECT

  // A picture whose every pixel tells where it came from.
  static QImage Pattern(int w, int h) {
    // Red and green repeat every 256 pixels, so blue tells the 256-pixel blocks apart: (44, 10)
    // gives 44, 10, 0 and (300, 10) gives 44, 10, 64. For 1024 x 768 each block has its own blue,
    // from 0 to 192 + 32 = 224.
    QImage p(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256 * 64 + y / 256 * 16) % 256));
    return p;
  }
  QString Save(const QImage& picture, const QString& name) const {
    const QString path = fx->FilePath(name);
    // QVERIFY returns no value, so it cannot be used in a function that returns a string; qFatal
    // ends the run instead.
    if (!picture.save(path)) qFatal("could not write %s", qPrintable(path));
    return path;
  }
  QString Write(const QByteArray& bytes, const QString& name) const {
    const QString path = fx->FilePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("could not write %s", qPrintable(path));
    file.write(bytes);
    // The file is closed, and so flushed, when it goes out of scope here, before a caller can open
    // the path.
    return path;
  }
  // Clicks the button with path chosen, and waits until the picture is read.
  void Open(const QString& path) {
    fx->prompts.files.push_back(path);
    QTest::mouseClick(f->Controls().SBT_WallFileSelect, Qt::LeftButton);
    // Keeps the event loop running while it waits. A failure here leaves only this helper, and the
    // calling test goes on.
    QTRY_VERIFY_WITH_TIMEOUT(!f->WallpaperPending(), 20000);
  }
  void Show() {
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
  }
  // Where the area and the picture's tiles differ; empty when they agree.
  QString TilesDiffer(const QImage& picture, QSize area) const {
    // Only the given area is compared. The modulo repeats the picture from the top-left corner:
    // with a width of 100, x = 230 must show column 30.
    const QImage& surface = f->Controls().IMG_Wall->Surface();
    for (int y = 0; y < area.height(); ++y)
      for (int x = 0; x < area.width(); ++x)
        if (surface.pixel(x, y) != picture.pixel(x % picture.width(), y % picture.height()))
          return QString("at %1, %2").arg(x).arg(y);
    return {};
  }
  bool ScrollBarsShown() const {
    return f->Controls().SCB_Wall->horizontalScrollBar()->isVisible() || f->Controls().SCB_Wall->verticalScrollBar()->isVisible();
  }

 protected:
  void Prepare() override {
    fx->prompts.files.push_back(PIGMORA_SPI_DIR "/ifjpeg.spi");  // the first run's plug-in folder
  }
  // Forgets what was asked during start-up, so that a test's own first request is at index 0.
  void Started() override { fx->prompts.fileAsks.clear(); }
  Start HowEachTestStarts() const override { return Start::Hidden; }

 private slots:

  void theDialogIsAskedFreshEachTime() {
    // An empty name stands for a cancelled dialog.
    fx->prompts.files.push_back(QString());
    QTest::mouseClick(f->Controls().SBT_WallFileSelect, Qt::LeftButton);
    QCOMPARE(fx->prompts.fileAsks.size(), std::size_t{1});
    const FileRequest& r = fx->prompts.fileAsks[0].request;
    QVERIFY(!fx->prompts.fileAsks[0].save);
    QCOMPARE(r.title, QString("壁紙ﾌｧｲﾙｵｰﾌﾟﾝ"));
    QCOMPARE(r.filter, QString("ﾎｰﾑﾍﾟｰｼﾞ用|*.jpg;*.gif|ﾋﾞｯﾄﾏｯﾌﾟ(*.BMP)|*.BMP|全てのﾌｧｲﾙ|*.*"));
    QVERIFY(r.fileName.isEmpty());
  }

  void tilesCoverTheArea_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<bool>("scrolls");
    // The expected area is the picture's size, but at least 240 x 220 and at most 800 x 600. Here
    // 240 / 100 and 220 / 80 both round up to 3, which makes the nine tiles.
    QTest::newRow("100 x 80: nine tiles") << QSize(100, 80) << QSize(240, 220) << false;
    QTest::newRow("300 x 50: one column of five") << QSize(300, 50) << QSize(300, 220) << true;
    QTest::newRow("1024 x 768: the top-left part") << QSize(1024, 768) << QSize(800, 600) << true;
  }
  void tilesCoverTheArea() {
    QFETCH(QSize, picture);
    QFETCH(QSize, area);
    QFETCH(bool, scrolls);
    Show();
    // Ticked before the opening, so that the picture shows at once.
    f->Controls().CB_Wall->setChecked(true);
    const QImage pattern = Pattern(picture.width(), picture.height());
    const QString path = Save(pattern, "wall.bmp");
    Open(path);
    QVERIFY(fx->prompts.messages.empty());
    QCOMPARE(f->Fields().WallLoaded, 1);
    QCOMPARE(f->Controls().ED_WallFile->text(), path);
    QVERIFY(!f->Controls().IMG_Wall->isHidden());
    QCOMPARE(f->Controls().IMG_Wall->geometry(), QRect(QPoint(0, 0), area));
    QCOMPARE(TilesDiffer(pattern, area), QString());
    // Lets posted layout events run, since the scroll bars may appear or vanish only then.
    QCoreApplication::processEvents();
    QCOMPARE(ScrollBarsShown(), scrolls);
    QVERIFY(!fx->windows.spiload->DecodedPicture());  // handed back once drawn
  }

  void aFirstOpenWhileUntickedShowsNothingUntilTicked() {
    Show();
    const QString path = Save(Pattern(100, 80), "wall.bmp");
    Open(path);
    QCOMPARE(f->Controls().ED_WallFile->text(), path);
    QCOMPARE(f->Fields().WallLoaded, 1);
    QVERIFY(f->Controls().IMG_Wall->isHidden());
    QCoreApplication::processEvents();
    QVERIFY(!ScrollBarsShown());
    f->Controls().CB_Wall->setChecked(true);
    QVERIFY(!f->Controls().IMG_Wall->isHidden());
    f->Controls().CB_Wall->setChecked(false);
    QVERIFY(f->Controls().IMG_Wall->isHidden());
  }

  void tickingBeforeAnyWallpaperChangesNothing() {
    Show();
    f->Controls().CB_Wall->setChecked(true);
    f->Controls().CB_Wall->setChecked(false);
    f->Controls().CB_Wall->setChecked(true);
    QVERIFY(f->Controls().IMG_Wall->isHidden());
    // The hidden image keeps its initial size, which is larger than the box, and still must not
    // bring up scroll bars.
    QCOMPARE(f->Controls().IMG_Wall->geometry(), QRect(0, 0, 800, 600));
    QCOMPARE(f->Fields().WallLoaded, 0);
    QCoreApplication::processEvents();
    QVERIFY(!ScrollBarsShown());
  }

  void tickingReturnsTheViewToItsOrigin() {
    Show();
    f->Controls().CB_Wall->setChecked(true);
    Open(Save(Pattern(1024, 768), "big.bmp"));
    QCoreApplication::processEvents();
    f->Controls().SCB_Wall->horizontalScrollBar()->setValue(120);
    f->Controls().SCB_Wall->verticalScrollBar()->setValue(90);
    f->Controls().CB_Wall->setChecked(false);
    f->Controls().CB_Wall->setChecked(true);
    QCOMPARE(f->Controls().SCB_Wall->horizontalScrollBar()->value(), 0);
    QCOMPARE(f->Controls().SCB_Wall->verticalScrollBar()->value(), 0);
    // Scrolling moves the labels with the content, so their home geometry shows that the offset is
    // really gone.
    QCOMPARE(f->Controls().LBL_ALink->geometry(), f->Fields().LabelHome[3]);

    f->Controls().SCB_Wall->horizontalScrollBar()->setValue(70);
    // At 500 x 400 the picture still needs scrolling, so the 0 comes from a reset and not from a
    // range too short for 70.
    Open(Save(Pattern(500, 400), "other.bmp"));
    QCOMPARE(f->Controls().SCB_Wall->horizontalScrollBar()->value(), 0);
    QCOMPARE(f->Controls().LBL_Text->geometry(), f->Fields().LabelHome[0]);
  }

  void anUnreadableFileKeepsTheWallpaper() {
    f->Controls().CB_Wall->setChecked(true);
    const QImage pattern = Pattern(100, 80);
    const QString first = Save(pattern, "wall.bmp");
    Open(first);
    // One answer for each of the two message boxes below.
    fx->prompts.answers = {Answer::Ok, Answer::Ok};
    Open(Write("not a picture", "notes.jpg"));
    QCOMPARE(fx->prompts.messages.size(), std::size_t{1});
    const AskedMessage& m = fx->prompts.messages[0];
    QCOMPARE(m.text, QString("このプログラムでは扱えない画像です。"));
    QCOMPARE(m.caption, QString("Pigmora 壁紙ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ"));
    QCOMPARE(m.icon, MessageIcon::None);
    QCOMPARE(m.buttons, MessageButtons::Ok);

    // A bitmap the built-in reader cannot read: its error in the standard box.
    Open(Write("BM but nothing more", "broken.bmp"));
    QCOMPARE(fx->prompts.messages.size(), std::size_t{2});
    QCOMPARE(fx->prompts.messages[1].icon, MessageIcon::Error);
    QCOMPARE(fx->prompts.messages[1].caption, QString("Pigmora"));
    QVERIFY(fx->prompts.messages[1].text.contains("broken.bmp"));

    // Neither failure may touch the path, the size or the tiles of the first picture.
    QCOMPARE(f->Controls().ED_WallFile->text(), first);
    QCOMPARE(f->Controls().IMG_Wall->geometry(), QRect(0, 0, 240, 220));
    QCOMPARE(TilesDiffer(pattern, QSize(240, 220)), QString());
  }

  void aSmallerPictureAfterALargeOneCoversTheSmallerArea() {
    f->Controls().CB_Wall->setChecked(true);
    Open(Save(Pattern(1024, 768), "big.bmp"));
    QImage distinct = Pattern(50, 40);
    // Without this the small pattern would equal the large one's top-left corner. At (10, 10) the
    // large picture has 10, 10, 0 and the inverted one 245, 245, 255.
    distinct.invertPixels();  // nothing of the large picture could pass for it
    Open(Save(distinct, "small.bmp"));
    QCOMPARE(f->Controls().IMG_Wall->geometry(), QRect(0, 0, 240, 220));
    QCOMPARE(TilesDiffer(distinct, QSize(240, 220)), QString());
  }

  void cancellingChangesNothing() {
    f->Controls().CB_Wall->setChecked(true);
    const QString first = Save(Pattern(100, 80), "wall.bmp");
    Open(first);
    // A deep copy, so that drawing on the surface later cannot change what it is compared with.
    const QImage before = f->Controls().IMG_Wall->Surface().copy();
    fx->prompts.files.push_back(QString());
    QTest::mouseClick(f->Controls().SBT_WallFileSelect, Qt::LeftButton);
    QCOMPARE(f->Controls().ED_WallFile->text(), first);
    QCOMPARE(f->Controls().IMG_Wall->geometry(), QRect(0, 0, 240, 220));
    QCOMPARE(f->Controls().IMG_Wall->Surface(), before);
    QVERIFY(fx->prompts.messages.empty());
  }

  void aJpegIsReadThroughOurPlugin() {
    f->Controls().CB_Wall->setChecked(true);
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(qRgb(40, 120, 200));
    const QString path = Save(picture, "photo.jpg");
    Open(path);
    QVERIFY(fx->prompts.messages.empty());
    QCOMPARE(f->Controls().ED_WallFile->text(), path);
    QCOMPARE(f->Controls().IMG_Wall->geometry(), QRect(0, 0, 240, 220));
    const QImage& surface = f->Controls().IMG_Wall->Surface();
    // The first tile's first and last pixels, the first pixel of the tile diagonally after it, and
    // the area's last pixel.
    for (QPoint p : {QPoint(0, 0), QPoint(63, 47), QPoint(64, 48), QPoint(239, 219)}) {
      const QRgb c = surface.pixel(p);
      // JPEG is lossy, so each channel may be off by up to 4.
      QVERIFY2(std::abs(qRed(c) - 40) <= 4 && std::abs(qGreen(c) - 120) <= 4 && std::abs(qBlue(c) - 200) <= 4,
               qPrintable(QString("%1, %2").arg(p.x()).arg(p.y())));
    }
  }
};

QTEST_MAIN(WallpaperTest)
#include "tst_wallpaper.moc"

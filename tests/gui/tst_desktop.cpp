// The program on today's desktops: under a dark palette its own drawing keeps
// its contrast with the palette while the preview keeps the page's colours
// exactly; the palette and contrast windows are placed by the compositor
// through their transient parent.
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <numbers>

#include "ColorPallet_src.h"
#include "ContrastCheck_src.h"
#include "about_src.h"
#include "contrast.h"
#include "fonts.h"
#include "oklab.h"
#include "window_test.h"
#include "widget_helpers.h"

using namespace pigmora;

namespace {

DisplayColor Code(const QColor& c) { return MakeDisplayColor(c.red(), c.green(), c.blue()); }

double Contrast(const QColor& a, const QColor& b) { return ContrastRatio(Code(a), Code(b)); }

// How far b lies off a's OKLCH hue, as a distance in Oklab at b's chroma.
double OffHue(const QColor& a, const QColor& b) {
  const Oklab x = ToOklab(Code(a)), y = ToOklab(Code(b));
  const double gap = std::abs(std::remainder(std::atan2(x.b, x.a) - std::atan2(y.b, y.a), 2 * std::numbers::pi));
  return std::hypot(y.a, y.b) * gap;
}

QPalette DarkPalette() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::WindowText, Qt::white);
  p.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
  p.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
  p.setColor(QPalette::Text, Qt::white);
  p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::ButtonText, Qt::white);
  p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
  return p;
}

}  // namespace

class DesktopTest : public WindowTest {
  Q_OBJECT

 protected:
  void Prepare() override { QApplication::setPalette(DarkPalette()); }

 private slots:

  void readableOnKeepsWhatReadsAndFixesWhatDoesNot_data() {
    QTest::addColumn<QColor>("wanted");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("kept");
    QTest::newRow("red on white") << QColor(192, 0, 0) << QColor(Qt::white) << 4.5 << true;
    QTest::newRow("red on dark base") << QColor(192, 0, 0) << QColor(0x2A, 0x2A, 0x2A) << 4.5 << false;
    QTest::newRow("blue on dark window") << QColor(Qt::blue) << QColor(0x35, 0x35, 0x35) << 4.5 << false;
    QTest::newRow("grey line on dark base") << QColor(96, 96, 96) << QColor(0x2A, 0x2A, 0x2A) << 3.0 << false;
    QTest::newRow("yellow on white") << QColor(Qt::yellow) << QColor(Qt::white) << 4.5 << false;
    QTest::newRow("grey line on white") << QColor(96, 96, 96) << QColor(Qt::white) << 3.0 << true;
  }
  void readableOnKeepsWhatReadsAndFixesWhatDoesNot() {
    QFETCH(QColor, wanted);
    QFETCH(QColor, ground);
    QFETCH(double, ratio);
    QFETCH(bool, kept);
    const QColor got = ReadableOn(wanted, ground, ratio);
    QVERIFY2(Contrast(got, ground) >= ratio, qPrintable(got.name()));
    QCOMPARE(got == wanted, kept);
    // the hue kept, but for clipping into sRGB and the 8-bit steps
    if (!kept) QVERIFY2(OffHue(wanted, got) < 0.025, qPrintable(got.name()));
  }

  void contrastWindowDrawsOnThePalette() {
    // Body text in the table's own colour on a page nearly as dark: it fails.
    f->Controls().RB_Back->setChecked(true);
    f->SetWorkingColour(0x33, 0x33, 0x33);
    f->Controls().RB_Text->setChecked(true);
    f->SetWorkingColour(0x2A, 0x2A, 0x2A);
    QTest::keyClick(f, Qt::Key_K, Qt::ControlModifier);
    TContrastCheck* check = f->Controls().ContrastWindow;
    QVERIFY(check && check->isVisible());
    QTableWidget* table = check->LV_Contrast;
    const QColor base = table->palette().color(QPalette::Base);
    QCOMPARE(base, QColor(0x2A, 0x2A, 0x2A));
    int fails = 0;
    for (int row = 0; row < table->rowCount(); ++row)
      for (int column = 4; column < 8; ++column) {
        const QTableWidgetItem* item = table->item(row, column);
        const QColor ink = item->foreground().color();
        QVERIFY2(Contrast(ink, base) >= 4.5, qPrintable(item->text() + " " + ink.name()));
        fails += item->text() == "不合格";
      }
    QVERIFY(fails > 0);

    // The chips' outlines: the text's chip is the table's own colour, so only
    // its outline shows it. The chip is the cell's first 4 + 24 pixels.
    QVERIFY(QTest::qWaitForWindowExposed(check));
    const QImage shot = table->viewport()->grab().toImage();
    const QRect cell = table->visualRect(table->model()->index(0, 1));
    bool outlined = false;
    for (int y = cell.top(); y <= cell.bottom() && !outlined; ++y)
      for (int x = cell.left(); x < cell.left() + 28 && !outlined; ++x)
        outlined = Contrast(shot.pixelColor(x, y), base) >= 3.0;
    QVERIFY(outlined);

    // The theme turned light while the window is open: every verdict, also
    // of the rows the scheme left alone, is drawn for the new ground.
    QPalette light = DarkPalette();
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    QApplication::setPalette(light);
    QCoreApplication::processEvents();  // the palette reaches the widgets through posted events
    const QColor lightBase = table->palette().color(QPalette::Base);
    QCOMPARE(lightBase, QColor(Qt::white));
    for (int row = 0; row < table->rowCount(); ++row)
      for (int column = 4; column < 8; ++column) {
        const QTableWidgetItem* item = table->item(row, column);
        QVERIFY2(Contrast(item->foreground().color(), lightBase) >= 4.5, qPrintable(item->text()));
      }
    QApplication::setPalette(DarkPalette());
  }

  void aboutTitleReadsOnTheWindow() {
    TAbout about(fx->prompts, "Ver 1.05", f);
    const QColor ground = about.palette().color(QPalette::Window);
    QVERIFY(Contrast(about.Label2->palette().color(QPalette::WindowText), ground) >= 4.5);
  }

  // The chrome is dark; the page in the preview keeps its own colours.
  void previewShowsThePageColoursExactly() {
    QScrollArea* preview = f->findChild<QScrollArea*>("SCB_Wall");
    const QImage shot = preview->viewport()->grab().toImage();
    QCOMPARE(shot.pixelColor(2, 2), QColor(Qt::white));  // the page background
    QLabel* text = f->findChild<QLabel*>("LBL_Text");
    QCOMPARE(FontColour(text), QColor(Qt::black));
    QCOMPARE(f->palette().color(QPalette::Window), QColor(0x35, 0x35, 0x35));
  }

  // Under Wayland a window cannot place itself; the compositor places it by
  // its parent.
  void paletteAndContrastWindowsHaveTheMainWindowAsParent() {
    f->Controls().PalletWindow->show();
    QTest::keyClick(f, Qt::Key_K, Qt::ControlModifier);
    for (QWidget* w : {static_cast<QWidget*>(f->Controls().PalletWindow), static_cast<QWidget*>(f->Controls().ContrastWindow)}) {
      QVERIFY(w->windowHandle());
      QCOMPARE(w->windowHandle()->transientParent(), f->windowHandle());
    }
  }
};

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"

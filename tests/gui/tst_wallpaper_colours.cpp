// Colours from the wallpaper: its dominant colours into the palette window
// (Ctrl+G) and a scheme drawn from them (Ctrl+Shift+G), each one undo step.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include "ColorPallet_src.h"
#include "ContrastCheck_src.h"
#include "form_fixture.h"
#include "suggestion.h"
#include "window_test.h"

using namespace pigmora;

namespace {

// Bands of four colours over 40, 30, 20 and 10 per cent of the rows: light
// enough for a text to read over all of them, and the built-in links do not.
QImage Bands() {
  QImage p(120, 200, QImage::Format_RGB32);
  const QRgb colours[] = {qRgb(0xF0, 0xE8, 0xD8), qRgb(0xD8, 0xE8, 0xF0), qRgb(0xA0, 0xB0, 0xC0), qRgb(0xFF, 0xE0, 0xA0)};
  for (int y = 0; y < p.height(); ++y) {
    const int percent = 100 * y / p.height();
    for (int x = 0; x < p.width(); ++x)
      p.setPixel(x, y, colours[percent < 40 ? 0 : percent < 70 ? 1 : percent < 90 ? 2 : 3]);
  }
  return p;
}

}  // namespace

class WallpaperColoursTest : public WindowTest {
  Q_OBJECT

  QAction* Command(const char* text) const {
    for (QAction* a : f->Controls().ContextMenu->actions())
      if (a->text().startsWith(QString::fromUtf8(text))) return a;
    return nullptr;
  }
  void OpenBands() {
    f->Controls().CB_LinkUnderLine->setChecked(true);  // links told from the text without colour
    const QString path = fx->FilePath("bands.bmp");
    QVERIFY(Bands().save(path));
    f->Controls().CB_Wall->setChecked(true);
    fx->prompts.files.push_back(path);
    QTest::mouseClick(f->Controls().SBT_WallFileSelect, Qt::LeftButton);
    QTRY_VERIFY(!f->WallpaperPending());
  }
  Palette Swatches() const {
    Palette p{};
    fx->windows.pallet->GiveBackPalette(p);
    return p;
  }
  // Every row the check shows passes the level, the wallpaper's too.
  QString FailingRow(ContrastLevel level) const {
    const SchemeColours colours = f->SchemeColours();
    for (const ContrastPair& p : SchemePairs(colours, f->CurrentPageRules()))
      if (!RowPasses(p, level)) return QString::fromUtf8(p.name.data(), static_cast<qsizetype>(p.name.size()));
    const WallpaperSpots spots = ReadWallpaperSpots(f->VisibleWallpaper());
    if (!spots.index) return "no wallpaper in view";
    for (const WallpaperPair& w : WallpaperPairs(colours, *spots.index))
      if (!RowPasses(w.pair, level)) return QString::fromUtf8(w.pair.name.data(), static_cast<qsizetype>(w.pair.name.size()));
    return {};
  }

 protected:
  void Prepare() override { fx->WriteSettings(FullSettingsText()); }

 private slots:
  void withoutAWallpaperBothCommandsSayWhy() {
    for (const char* text : {"壁紙から色を取る", "壁紙から配色"}) {
      QAction* a = Command(text);
      QVERIFY2(a, text);
      QVERIFY(!a->isEnabled());
      QCOMPARE(a->toolTip(), QString("壁紙を読み込むと使えます"));
    }
    QTest::keyClick(f, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(fx->windows.pallet->isVisible(), false);
    QCOMPARE(f->Fields().Palette, StoredPalette());
  }

  void theWallpapersColoursFillThePaletteLargestFirstAndUndoBringsItBack() {
    OpenBands();
    QVERIFY(Command("壁紙から色を取る")->isEnabled());
    const int steps = f->Controls().Undo->count();
    QTest::keyClick(f, Qt::Key_G, Qt::ControlModifier);
    QVERIFY(fx->windows.pallet->isVisible());
    QVERIFY(f->Controls().SBT_PalletView->isChecked());
    Palette expected = StoredPalette();
    expected[0] = {0xF0, 0xE8, 0xD8};
    expected[1] = {0xD8, 0xE8, 0xF0};
    expected[2] = {0xA0, 0xB0, 0xC0};
    expected[3] = {0xFF, 0xE0, 0xA0};
    QCOMPARE(Swatches(), expected);  // the other twelve as they were
    QCOMPARE(f->Controls().Undo->count(), steps + 1);
    QCOMPARE(f->Controls().Undo->undoText(), QString("壁紙から色を取る"));

    f->Controls().Undo->undo();
    QCOMPARE(Swatches(), StoredPalette());
    f->Controls().Undo->redo();
    QCOMPARE(Swatches(), expected);
  }

  void aSchemeFromTheWallpaperPassesEveryRowOnlyOnOk() {
    OpenBands();
    const SchemeColours before = f->SchemeColours();
    QVERIFY(!FailingRow(ContrastLevel::AaNormal).isEmpty());  // the built-in colours do not read over it

    QString title;
    fx->prompts.modals.push_back([&](QDialog& d) {
      title = d.windowTitle();
      return int(QDialog::Rejected);
    });
    QTest::keyClick(f, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(title, QString("壁紙から配色"));
    QCOMPARE(f->SchemeColours(), before);

    fx->prompts.modals.push_back([](QDialog&) { return int(QDialog::Accepted); });
    QTest::keyClick(f, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(f->SchemeColours() != before);
    QCOMPARE(FailingRow(ContrastLevel::AaNormal), QString());
    QCOMPARE(f->Controls().Undo->undoText(), QString("壁紙から配色"));
    f->Controls().Undo->undo();
    QCOMPARE(f->SchemeColours(), before);
  }

  // The level chosen in the check window is the one the scheme reaches.
  void theCheckWindowsLevelIsReached() {
    OpenBands();
    QTest::keyClick(f, Qt::Key_K, Qt::ControlModifier);
    TContrastCheck* check = f->Controls().ContrastWindow;
    QVERIFY(check);
    check->CB_Level->setCurrentIndex(static_cast<int>(ContrastLevel::AaaNormal));
    QCOMPARE(check->Level(), ContrastLevel::AaaNormal);
    fx->prompts.modals.push_back([](QDialog&) { return int(QDialog::Accepted); });
    Command("壁紙から配色")->trigger();  // the check window has the keys now
    QCOMPARE(FailingRow(ContrastLevel::AaaNormal), QString());
  }
};

QTEST_MAIN(WallpaperColoursTest)
#include "tst_wallpaper_colours.moc"

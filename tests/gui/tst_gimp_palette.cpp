// GIMP palettes from the palette window's context menu: written from what the
// swatches hold, read into them by the palette files' hand-over rule, and a
// file refused as a whole with a message, changing nothing.
#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "ColorPallet_src.h"
#include "fonts.h"
#include "form_fixture.h"
#include "window_test.h"
#include "gimp_palette.h"

using namespace pigmora;

namespace {

// Runs the export and import entries of the palette window's context menu and compares the files
// with the output of WriteGimpPalette and the swatches with expected palettes. File names, and an
// answer where a message is due, are queued in fx->prompts before an entry is triggered. The
// settings written before the start hold the palette that StoredPalette() describes, which is the
// base for the expected values. Showing the window is a step of its own, because import and export
// must also work before it was first shown.
QByteArray Gpl(const Palette& p, const char* name) {
  return QByteArray::fromStdString(WriteGimpPalette(p, name));
}

}  // namespace

// The pointer p is borrowed from the fixture, which owns the palette window; Started() sets it
// once the main window is there.
class GimpPaletteTest : public WindowTest {
  Q_OBJECT
  TColorPallet* p = nullptr;

  // Matches the visible text exactly and gives null when no entry has it. Export() and Import()
  // use the result at once, so new menu wording has to be carried over to them.
  QAction* Entry(const QString& text) const {
    for (QAction* a : p->ContextMenu->actions())
      if (a->text() == text) return a;
    return nullptr;
  }
  void Export(const QString& path) {
    fx->prompts.files.push_back(path);
    Entry("GIMPパレットを書き出す")->trigger();
  }
  void Import(const QString& path) {
    fx->prompts.files.push_back(path);
    Entry("GIMPパレットを読み込む")->trigger();
  }
  void ShowPalette() { QTest::mouseClick(f->Controls().SBT_PalletView, Qt::LeftButton); }
  // The click on the swatch makes it the selected one, and the copy button then stores the working
  // colour there. The swatch stays selected afterwards.
  void CopyInto(int n, int r, int g, int b) {
    QTest::mouseClick(p->Swatches[static_cast<std::size_t>(n)], Qt::LeftButton);
    f->SetWorkingColour(r, g, b);
    QTest::mouseClick(p->BTN_Copy, Qt::LeftButton);
  }
  // What the swatches show, and their hints agreeing with it.
  Palette Shown() const {
    Palette out{};
    for (int n = 0; n < kPaletteSize; ++n) {
      const QColor c = p->Swatches[static_cast<std::size_t>(n)]->palette().color(QPalette::Window);
      out[static_cast<std::size_t>(n)] = {c.red(), c.green(), c.blue()};
      const QString hint = QString::asprintf("R=%03d G=%03d B=%03d", c.red(), c.green(), c.blue());
      // A hint that disagrees with its colour spoils entry 0 with -1, a value no colour has, so a
      // comparison of the whole palette fails. For the colour 9, 8, 7 the hint must be "R=009
      // G=008 B=007".
      if (p->Swatches[static_cast<std::size_t>(n)]->toolTip() != hint) out[0] = {-1, -1, -1};
    }
    return out;
  }
  // The palette file saved now, which reads the window back.
  QByteArray SavedPaletteFile() {
    fx->prompts.files.push_back(fx->FilePath("saved.pcp"));
    QTest::mouseClick(f->Controls().SBT_PalletSave, Qt::LeftButton);
    return ReadFile(fx->FilePath("saved.pcp"));
  }

 protected:
  // Has to happen here, before the window starts and reads its settings.
  void Prepare() override { fx->WriteSettings(FullSettingsText()); }
  void Started() override { p = fx->windows.pallet.get(); }

 private slots:

  void menuOpensOverTheWindow() {
    ShowPalette();
    QVERIFY(QTest::qWaitForWindowExposed(p));
    QWidget* swatch = p->Swatches[5];
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(3, 3), swatch->mapToGlobal(QPoint(3, 3)));
    // Sent to a swatch rather than to the window, since a user's right click lands on the child
    // under the pointer.
    QCoreApplication::sendEvent(swatch, &e);
    QTRY_VERIFY(p->ContextMenu->isVisible());
    p->ContextMenu->hide();
    QVERIFY(Entry("GIMPパレットを書き出す") && Entry("GIMPパレットを読み込む"));
  }

  // Before the window was ever shown the stored palette is written, not 16
  // black swatches; after that what the swatches hold. It reads back the same.
  void exportWritesWhatThePaletteHolds() {
    // No ShowPalette() before this line: the case is a window that was never shown. The palette's
    // name inside the file is the file name without its suffix.
    Export(fx->FilePath("first.gpl"));
    QCOMPARE(ReadFile(fx->FilePath("first.gpl")), Gpl(StoredPalette(), "first"));
    const FileRequest& asked = fx->prompts.fileAsks.back().request;
    QVERIFY(fx->prompts.fileAsks.back().save);
    QCOMPARE(asked.title, QString("GIMPパレットを書き出す"));
    QCOMPARE(asked.filter, QString("GIMPパレット(*.gpl)|*.gpl"));
    QCOMPARE(asked.defaultSuffix, QString("gpl"));

    ShowPalette();
    CopyInto(3, 9, 8, 7);
    Palette expected = StoredPalette();
    expected[3] = {9, 8, 7};
    Export(fx->FilePath("配色 2.gpl"));
    const QByteArray written = ReadFile(fx->FilePath("配色 2.gpl"));
    QCOMPARE(written, Gpl(expected, "配色 2"));

    // Loads other colours in between; otherwise reading the file back could do nothing and still
    // pass.
    Import(PIGMORA_FIXTURES "/gpl/gimp.gpl");
    QVERIFY(Shown() != expected);
    Import(fx->FilePath("配色 2.gpl"));
    QCOMPARE(Shown(), expected);
    QCOMPARE(ReadFile(fx->FilePath("配色 2.gpl")), written);  // reading leaves the file alone
  }

  void exportThatCannotWriteShowsTheError() {
    fx->prompts.answers.push_back(Answer::Ok);
    // The folder does not exist, so the file cannot be created.
    Export(fx->FilePath("no such folder/x.gpl"));
    QCOMPARE(fx->prompts.messages.size(), std::size_t{1});
    QCOMPARE(fx->prompts.messages[0].icon, MessageIcon::Error);
    QVERIFY(fx->prompts.messages[0].text.contains("x.gpl に書き込めません"));
  }

  // The first colours of the file fill the swatches in order; the rest keep
  // what the palette held, whether the window had been shown or not.
  void importFillsTheSwatchesInOrder_data() {
    QTest::addColumn<QString>("file");
    // How many swatches the file fills; "at" is the index of the last of them, so 10 colours go
    // with 9. The colour is the one expected there.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("at");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("GIMP, more than 16") << "gimp.gpl" << 16 << 15 << QColor(105, 105, 105);
    QTest::newRow("Inkscape, 10") << "inkscape.gpl" << 10 << 9 << QColor(0, 0, 255);
    QTest::newRow("Krita, 4, UTF-8 names") << "krita.gpl" << 4 << 3 << QColor(255, 128, 0);
    QTest::newRow("palette site, tabs and CRLF") << "palette_site_crlf.gpl" << 16 << 15
                                                 << QColor(25, 60, 62);
  }
  void importFillsTheSwatchesInOrder() {
    QFETCH(QString, file);
    QFETCH(int, count);
    QFETCH(int, at);
    QFETCH(QColor, colour);
    const Palette before = StoredPalette();
    Import(PIGMORA_FIXTURES "/gpl/" + file);
    QVERIFY(fx->prompts.messages.empty());
    QCOMPARE(f->Fields().PaletteSent, 1);
    const Palette shown = Shown();
    // The red of the first swatch guards the beginning of the order, and the colour at "at" guards
    // its end.
    QCOMPARE(shown[0].r, file == "krita.gpl" ? 12 : file == "palette_site_crlf.gpl" ? 190 : 0);
    QCOMPARE(QColor(shown[at].r, shown[at].g, shown[at].b), colour);
    // With 4 colours this compares swatches 4 to 15 with the stored palette; with 16 the loop does
    // not run.
    for (int n = count; n < kPaletteSize; ++n) QCOMPARE(shown[n], before[n]);
    const QByteArray saved = SavedPaletteFile();
    // For the file of 4 colours the lines looked for are R03=255, G03=128 and B03=0. They show
    // that the import reaches what is saved, not just what is painted.
    for (const auto& [key, value] : {std::pair{"R", colour.red()}, {"G", colour.green()}, {"B", colour.blue()}})
      QVERIFY(saved.contains(QString::asprintf("%s%02d=%d\r\n", key, at, value).toLatin1()));
  }

  // A colour the user stored in a swatch that the file does not reach stays.
  void importKeepsSwatchesTheFileDoesNotReach() {
    ShowPalette();
    // Swatch 14 lies beyond the file's 4 colours and must survive; swatch 2 lies within them and
    // must be replaced.
    CopyInto(14, 1, 1, 1);
    CopyInto(2, 2, 2, 2);
    Import(PIGMORA_FIXTURES "/gpl/krita.gpl");
    const Palette shown = Shown();
    QCOMPARE(shown[14], (PaletteEntry{1, 1, 1}));
    QCOMPARE(shown[2], (PaletteEntry{0, 0, 0}));  // the file's third colour
    // The import leaves the selection where the last CopyInto() put it.
    QCOMPARE(p->SelectedIndex, 2);
  }

  // GIMP warns and loads a value outside 0..255 clamped; so do we, telling once.
  void valuesOutOfRangeLoadClampedWithOneMessage() {
    ShowPalette();
    const QString path = fx->FilePath("clamped.gpl");
    WriteFile(path, "GIMP Palette\n1 2 3\tok\n0 0 256\tbad\n-5 300 9\tworse\n");
    fx->prompts.answers.push_back(Answer::Ok);
    Import(path);
    QCOMPARE(fx->prompts.messages.size(), std::size_t{1});
    const AskedMessage& m = fx->prompts.messages[0];
    QCOMPARE(m.text, QString("clamped.gpl\n3 行目など 2 行の色の値が 0～255 の範囲外でした。"
                             "0 または 255 に直して読み込みました。"));
    QCOMPARE(m.caption, QString("GIMPパレットを読み込む"));
    QCOMPARE(m.icon, MessageIcon::Warning);
    const Palette shown = Shown();
    QCOMPARE(shown[0], (PaletteEntry{1, 2, 3}));
    QCOMPARE(shown[1], (PaletteEntry{0, 0, 255}));
    QCOMPARE(shown[2], (PaletteEntry{0, 255, 9}));
  }

  void refusedFilesChangeNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");
    QTest::addColumn<int>("icon");
    const int warning = static_cast<int>(MessageIcon::Warning);
    QTest::newRow("a palette file of ours")
        << QByteArray("[Application]\r\nName=Pigmora ColorPalletFile\r\n")
        << "GIMPパレットファイルではありません。" << warning;
    QTest::newRow("JASC palette") << QByteArray("JASC-PAL\r\n0100\r\n1\r\n0 0 0\r\n")
                                  << "GIMPパレットファイルではありません。" << warning;
    // One byte over the 4 MB limit. The start is a valid palette and the filling sits in a comment
    // line, so only the size can be the reason for the refusal.
    QTest::newRow("too large") << QByteArray("GIMP Palette\n1 2 3\n#").leftJustified(4 * 1024 * 1024 + 1, 'x')
                               << "ファイルが大きすぎて読み込めません（4 MB まで）。" << warning;
    QTest::newRow("not numbers") << QByteArray("GIMP Palette\r\nName: x\r\n1 2 three\r\n")
                                 << "3 行目を色の行として読めません。" << warning;
    // The file is well formed and merely has nothing to load, hence an information icon and not a
    // warning.
    QTest::newRow("no colours") << QByteArray("GIMP Palette\nName: empty\nColumns: 4\n#\n")
                                << "色が一つもないパレットです。パレットは変わりません。"
                                << static_cast<int>(MessageIcon::Information);
    QTest::newRow("no such file") << QByteArray() << "このファイルは読み込めません。" << warning;
  }
  void refusedFilesChangeNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    QFETCH(int, icon);
    ShowPalette();
    // Makes the swatches differ from the stored palette, so a refusal that fell back to the stored
    // colours would be noticed.
    CopyInto(6, 60, 70, 80);
    const Palette before = Shown();
    const QString path = fx->FilePath("refused.gpl");
    // The row without bytes writes nothing, which leaves the path without a file.
    if (!bytes.isEmpty()) WriteFile(path, bytes);
    fx->prompts.answers.push_back(Answer::Ok);
    Import(path);
    QCOMPARE(fx->prompts.messages.size(), std::size_t{1});
    const AskedMessage& m = fx->prompts.messages[0];
    QCOMPARE(m.text, "refused.gpl\n" + says);
    QCOMPARE(m.caption, QString("GIMPパレットを読み込む"));
    QCOMPARE(static_cast<int>(m.icon), icon);
    QCOMPARE(m.buttons, MessageButtons::Ok);
    QCOMPARE(Shown(), before);
  }
};

QTEST_MAIN(GimpPaletteTest)
#include "tst_gimp_palette.moc"

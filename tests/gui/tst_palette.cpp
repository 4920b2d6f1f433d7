// The palette window and palette files: handing the palette over once,
// copy and paste through the working colour, and writing back what the
// window holds whenever the palette is written.
#include <QFile>
#include <cstdlib>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "ColorPallet_src.h"
#include "Widgets.h"
#include "fonts.h"
#include "form_fixture.h"
#include "window_test.h"

using namespace pigmora;

namespace {

// Reads the Window role of the widget's palette, not its pixels, so it works while the window is
// hidden. What is really drawn is checked in selectionLineShowsOnEveryColour. n has to be a valid
// swatch index.
QColor SwatchColour(const TColorPallet& p, int n) {
  return p.Swatches[static_cast<std::size_t>(n)]->palette().color(QPalette::Window);
}

QString SwatchHint(const TColorPallet& p, int n) {
  return p.Swatches[static_cast<std::size_t>(n)]->toolTip();
}

// Which swatches carry the selection line.
QList<int> Framed(const TColorPallet& p) {
  // Goes through all swatches in ascending order, so comparing the result with {5} proves both
  // that 5 has the line and that no other swatch does.
  QList<int> out;
  for (int n = 0; n < kPaletteSize; ++n)
    if (p.Swatches[static_cast<std::size_t>(n)]->frameShape() != QFrame::NoFrame) out << n;
  return out;
}

// How far apart two colours are in lightness, 0..255 (BT.601 luma).
int LumaApart(QRgb a, QRgb b) {
  // The weights add up to 1000, so a grey keeps its own value: 128 gives 128. Pure blue gives 114
  // * 255 / 1000 = 29, close to black although its channel is full.
  const auto luma = [](QRgb c) { return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000; };
  return std::abs(luma(a) - luma(b));
}

}  // namespace

// The palette lives in three places that these slots keep apart: p->Colours with the swatches in
// the palette window, Fields().Palette in the main window, and the file. The first showing copies
// the main window's palette to p and sets PaletteSent; a save after that brings the window's
// colours back into Fields().Palette and writes them. A load replaces both. Each slot begins with
// the stored palette from the settings file, and p is fetched from the fixture once the window has
// started.
class PaletteTest : public WindowTest {
  Q_OBJECT
  TColorPallet* p = nullptr;

  void Start() { StartWindow(); }

  // Each click flips the state, so calls in pairs show the window and hide it again.
  void ToggleView() { QTest::mouseClick(f->Controls().SBT_PalletView, Qt::LeftButton); }

  // The swatch is selected first because Copy writes to the selected one. Afterwards n is still
  // selected and r, g, b is still the working colour, which callers must allow for.
  void CopyInto(int n, int r, int g, int b) {
    QTest::mouseClick(p->Swatches[static_cast<std::size_t>(n)], Qt::LeftButton);
    f->SetWorkingColour(r, g, b);
    QTest::mouseClick(p->BTN_Copy, Qt::LeftButton);
  }

  // The path is queued before the click, since the file prompt takes it while the click is being
  // handled.
  void SavePalette(const QString& path) {
    fx->prompts.files.push_back(path);
    QTest::mouseClick(f->Controls().SBT_PalletSave, Qt::LeftButton);
  }

  void LoadPalette(const QString& path) {
    fx->prompts.files.push_back(path);
    QTest::mouseClick(f->Controls().SBT_PalletLoad, Qt::LeftButton);
  }

 protected:
  // The settings have to be on disk before the window starts, as the stored palette is read from
  // them.
  void Prepare() override { fx->WriteSettings(FullSettingsText()); }
  // p is borrowed from the fixture and is valid only as long as the fixture keeps that window. A
  // restart has to come through here again to renew it.
  void Started() override { p = fx->windows.pallet.get(); }

 private slots:

  void windowAsDesigned() {
    QVERIFY(p->isHidden());
    QCOMPARE(p->objectName(), QString("ColorPallet"));
    QCOMPARE(p->windowTitle(), QString("パレット"));
    QCOMPARE(p->size(), QSize(252, 139));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(p->minimumSize(), p->maximumSize());
    for (Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint})
      QVERIFY(!(p->windowFlags() & button));
    QCOMPARE(p->font().pixelSize(), 12);

    struct Named { const char* name; int tag; QRect bounds; };
    // The grid steps 40 across and 32 down from (8, 8), four to a row. Tag 6 is row 1, column 2: x
    // = 8 + 2 * 40 = 88, y = 8 + 32 = 40.
    const Named named[] = {{"Pnl_P00", 0, {8, 8, 33, 25}},    {"Pnl_P03", 3, {128, 8, 33, 25}},
                           {"Pnl_P06", 6, {88, 40, 33, 25}},  {"Pnl_P09", 9, {48, 72, 33, 25}},
                           {"Pnl_P15", 15, {128, 104, 33, 25}}};
    for (const Named& n : named) {
      const auto* w = p->findChild<PaletteSwatch*>(n.name);
      QVERIFY2(w, n.name);
      // Object name, array index and tag property have to name the same swatch.
      QCOMPARE(w, p->Swatches[static_cast<std::size_t>(n.tag)]);
      QCOMPARE(w->geometry(), n.bounds);
      QCOMPARE(w->property("tag").toInt(), n.tag);
      QCOMPARE(w->cursor().shape(), Qt::PointingHandCursor);
    }
    // Black although the settings hold a palette: nothing is handed over until the window is first
    // shown.
    for (int n = 0; n < kPaletteSize; ++n) {
      QCOMPARE(SwatchColour(*p, n), QColor(Qt::black));
      QCOMPARE(SwatchHint(*p, n), QString("R=000 G=000 B=000"));
    }
    QCOMPARE(Framed(*p), QList<int>({0}));
    QCOMPARE(p->SelectedIndex, 0);

    QCOMPARE(p->findChild<QPushButton*>("BTN_Copy"), p->BTN_Copy);
    QCOMPARE(p->BTN_Copy->text(), QString("コピー(&C)"));
    QCOMPARE(p->BTN_Copy->geometry(), QRect(168, 48, 73, 33));
    QCOMPARE(p->BTN_Paste->text(), QString("張り付け(&V)"));
    QCOMPARE(p->BTN_Paste->geometry(), QRect(168, 88, 73, 33));
    QCOMPARE(p->BTN_Copy->nextInFocusChain(), p->BTN_Paste);
  }

  // The selection line shows on every colour a swatch can have, black
  // included (every swatch is black at the first start); an unselected
  // swatch is its colour to the edge.
  void selectionLineShowsOnEveryColour() {
    ToggleView();
    QVERIFY(QTest::qWaitForWindowExposed(p));
    // The two greys around the middle are the hardest case. From 128 the farthest luma is black,
    // 128 away; from 127 it is white, also 128 away. A contrast of 100 can therefore be reached
    // for every colour.
    const QRgb colours[] = {qRgb(0, 0, 0),     qRgb(255, 255, 255), qRgb(128, 128, 128),
                            qRgb(127, 127, 127), qRgb(0, 0, 255),     qRgb(255, 255, 0),
                            qRgb(255, 0, 0),   qRgb(0, 160, 0),     qRgb(1, 2, 3)};
    for (const QRgb c : colours) {
      // Both swatches get the same colour, so each colour is seen once without the line and once
      // with it.
      CopyInto(5, qRed(c), qGreen(c), qBlue(c));
      CopyInto(6, qRed(c), qGreen(c), qBlue(c));  // 6 is now selected, 5 not
      for (const int n : {5, 6}) {
        const QImage drawn = p->Swatches[static_cast<std::size_t>(n)]->grab().toImage();
        // The centre lies inside the line, so it gives the plain colour that the edge pixels are
        // compared with.
        const QRgb middle = drawn.pixel(drawn.width() / 2, drawn.height() / 2);
        QCOMPARE(QColor(middle), QColor(c));
        // A corner, the middle of the bottom edge and the middle of the right edge, so a line
        // missing on one of these sides is noticed.
        for (const QPoint edge : {QPoint(0, 0), QPoint(drawn.width() / 2, drawn.height() - 1),
                                  QPoint(drawn.width() - 1, drawn.height() / 2)}) {
          const QRgb line = drawn.pixel(edge);
          const QString what = QString("swatch %1 in %2 at %3, %4: %5")
                                   .arg(n).arg(QColor(c).name()).arg(edge.x()).arg(edge.y())
                                   .arg(QColor(line).name());
          if (n == 6)
            QVERIFY2(LumaApart(line, c) >= 100, qPrintable(what));
          else
            QVERIFY2(line == middle, qPrintable(what));
        }
      }
    }
  }

  void firstShowingHandsOverTheStoredPaletteCentred() {
    QCOMPARE(f->Fields().PaletteSent, 0);
    ToggleView();
    QVERIFY(f->Controls().SBT_PalletView->isChecked());
    QVERIFY(p->isVisible());
    QCOMPARE(f->Fields().PaletteSent, 1);
    QCOMPARE(p->Colours, StoredPalette());
    QCOMPARE(SwatchColour(*p, 0), QColor(1, 2, 3));
    QCOMPARE(SwatchHint(*p, 0), QString("R=001 G=002 B=003"));
    QCOMPARE(SwatchColour(*p, 15), QColor(255, 254, 253));
    QCOMPARE(SwatchHint(*p, 15), QString("R=255 G=254 B=253"));
    // center() works in whole pixels and can round differently for the two windows, so one pixel
    // off in each direction (1 + 1 = 2) is accepted.
    const QPoint offset = p->frameGeometry().center() - f->frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QString("off by %1,%2").arg(offset.x()).arg(offset.y())));

    ToggleView();
    QVERIFY(!f->Controls().SBT_PalletView->isChecked());
    QVERIFY(p->isHidden());
  }

  // Colours stored since the first showing stay when the window comes back,
  // and the main window's palette is brought up to date only when written.
  void hidingAndShowingAgainDoesNotHandOverTwice() {
    ToggleView();
    CopyInto(4, 9, 8, 7);
    ToggleView();
    const QPoint placed = p->pos();
    // The main window moves while the palette is hidden. If the palette were centred again it
    // would land elsewhere, and the comparison with placed would fail.
    f->move(f->pos() + QPoint(30, 20));
    ToggleView();
    QVERIFY(p->isVisible());
    QCOMPARE(p->Colours[4], (PaletteEntry{9, 8, 7}));
    QCOMPARE(SwatchColour(*p, 4), QColor(9, 8, 7));
    QCOMPARE(p->pos(), placed);  // centred only the first time
    // Swatch 4 has changed in p only; without a save the main window still holds the stored
    // palette.
    QCOMPARE(f->Fields().Palette, StoredPalette());
  }

  void copyStoresTheWorkingColourInTheSelectedSwatch() {
    ToggleView();
    CopyInto(5, 255, 0, 128);
    QCOMPARE(p->SelectedIndex, 5);
    QCOMPARE(Framed(*p), QList<int>({5}));
    QCOMPARE(SwatchColour(*p, 5), QColor(255, 0, 128));
    QCOMPARE(SwatchHint(*p, 5), QString("R=255 G=000 B=128"));
    Palette expected = StoredPalette();
    expected[5] = {255, 0, 128};
    // The whole array is compared, so a copy that touched any other swatch fails as well.
    QCOMPARE(p->Colours, expected);
    QCOMPARE(SwatchHint(*p, 6), QString("R=060 G=061 B=062"));

    // Selecting only selects; the selected swatch stays selected when clicked again.
    const QStringList working = Texts(*f, -1);
    QTest::mouseClick(p->Swatches[9], Qt::LeftButton);
    QTest::mouseClick(p->Swatches[9], Qt::LeftButton);
    QCOMPARE(p->SelectedIndex, 9);
    QCOMPARE(Framed(*p), QList<int>({9}));
    QCOMPARE(Texts(*f, -1), working);
  }

  void pasteMakesTheSwatchTheWorkingColour_data() {
    QTest::addColumn<bool>("hexadecimal");
    QTest::addColumn<int>("swatch");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("stored colour") << false << 6 << QStringList({"060", "061", "062"});
    // The swatch holds 255, 254, 253; hexadecimal texts keep three digits too, hence 0FF, 0FE,
    // 0FD.
    QTest::newRow("stored colour, hexadecimal") << true << 15 << QStringList({"0FF", "0FE", "0FD"});
  }
  void pasteMakesTheSwatchTheWorkingColour() {
    QFETCH(bool, hexadecimal);
    QFETCH(int, swatch);
    QFETCH(QStringList, texts);
    if (hexadecimal) QTest::mouseClick(f->Controls().SBT_16, Qt::LeftButton);
    // A paste sets the working colour and with it the selected target, so the target is chosen
    // first. Texts with 4 reads that target and with -1 the working colour; both must agree.
    QTest::mouseClick(f->Controls().RB_SelBack, Qt::LeftButton);
    ToggleView();
    QTest::mouseClick(p->Swatches[static_cast<std::size_t>(swatch)], Qt::LeftButton);
    QTest::mouseClick(p->BTN_Paste, Qt::LeftButton);
    QCOMPARE(Texts(*f, 4), texts);
    QCOMPARE(Texts(*f, -1), texts);
    QCOMPARE(BackColour(f->Controls().LBL_Text), SwatchColour(*p, swatch));
  }

  // A fresh start: the window holds black swatches only.
  void pasteFromABlackSwatch() {
    // p belongs to the fixture deleted here and must not be used until Start has fetched the new
    // window.
    delete fx;
    fx = new FormFixture;
    Start();
    QTest::mouseClick(f->Controls().RB_Link, Qt::LeftButton);
    ToggleView();
    QTest::mouseClick(p->Swatches[2], Qt::LeftButton);
    QTest::mouseClick(p->BTN_Paste, Qt::LeftButton);
    QCOMPARE(f->GetWorkingColour(), (std::array<int, 3>{0, 0, 0}));
    QCOMPARE(f->Controls().SLB_B->value(), 0);
    QCOMPARE(Texts(*f, 1), QStringList({"000", "000", "000"}));
    QCOMPARE(FontColour(f->Controls().LBL_Link), QColor(Qt::black));
    QCOMPARE(Hints(*f)[1], QString("000000"));
  }

  // Saving before the window was ever shown writes what the settings file
  // gave, and keeps the other sections of the file written over.
  void saveRightAfterStartWritesTheStoredPalette() {
    const QString path = fx->FilePath("over.pcs");
    // The file written over carries another kind's name and a [Color] section. Saving has to
    // replace the name where it stands, keep TextR and add [Pallet] at the end.
    WriteFile(path, "[Application]\r\nName=Pigmora ColorSetFile\r\n[Color]\r\nTextR=001\r\n");
    SavePalette(path);
    const AskedFile& asked = fx->prompts.fileAsks.back();
    QVERIFY(asked.save);
    QCOMPARE(asked.request.title, QString("Pigmora ｶﾗｰﾊﾟﾚｯﾄ保存"));
    QCOMPARE(asked.request.filter, QString("Pigmoraｶﾗｰﾊﾟﾚｯﾄ(*.pcp)|*.pcp"));
    QCOMPARE(asked.request.defaultSuffix, QString("pcp"));
    QVERIFY(asked.request.fileName.isEmpty());

    QByteArray expected =
        "[Application]\r\nName=Pigmora ColorPalletFile\r\n[Color]\r\nTextR=001\r\n[Pallet]\r\n";
    const Palette stored = StoredPalette();
    // Three lines for each swatch, 48 in all. The number in the key is padded to two digits, the
    // value is not.
    for (int n = 0; n < kPaletteSize; ++n)
      expected += QString::asprintf("R%02d=%d\r\nG%02d=%d\r\nB%02d=%d\r\n", n, stored[n].r, n,
                                    stored[n].g, n, stored[n].b).toLatin1();
    QCOMPARE(ReadFile(path), expected);
    // Saving does not count as handing over. The window still holds black here, so the colours
    // must have come from the main window's palette.
    QCOMPARE(f->Fields().PaletteSent, 0);
  }

  void copyIntoSwatch3ThenSaveWritesIt() {
    ToggleView();
    CopyInto(3, 200, 100, 5);
    ToggleView();  // hidden, the window still holds what was stored
    const QString path = fx->FilePath("three.pcp");
    SavePalette(path);
    const QByteArray written = ReadFile(path);
    // The neighbours are part of the searched text, which shows that 2 and 4 kept their colours
    // and that the keys stay in order.
    QVERIFY(written.contains("\r\nR02=20\r\nG02=21\r\nB02=22\r\nR03=200\r\nG03=100\r\nB03=5\r\nR04=40\r\n"));
    Palette expected = StoredPalette();
    expected[3] = {200, 100, 5};
    // The save also brought the main window's own palette up to date.
    QCOMPARE(f->Fields().Palette, expected);
  }

  // Loading replaces all 16 colours at once, shown or hidden, by the range
  // rule; selection, working colour and targets stay.
  void loadWhileHiddenShowsOnNextShowing() {
    ToggleView();
    // Leaves 9 selected, not the 0 of a new window, so that the later check can tell a kept
    // selection from a reset one.
    CopyInto(9, 1, 1, 1);
    ToggleView();
    const QStringList working = Texts(*f, -1);
    const QStringList hints = Hints(*f);

    const QString path = fx->FilePath("loaded.pcp");
    // 0x1F and $1F are both read as 31. A channel left out counts as 0, so swatch 2 is 10, 0, 0. A
    // number outside 0..255 blackens the whole swatch: 7 and 8 lose their valid channels too. Text
    // that is no number costs only its own channel, giving 0, 9, 9 for swatch 9.
    WriteFile(path, "[Application]\r\nName=Pigmora ColorPalletFile\r\n[Pallet]\r\n"
                    "R01=0x1F\r\nG01=$1F\r\nB01=31\r\nR02=10\r\n"
                    "R07=300\r\nG07=5\r\nB07=5\r\nR08=7\r\nG08=-1\r\nB08=7\r\nR09=x\r\nG09=9\r\nB09=9\r\n");
    LoadPalette(path);
    const AskedFile& asked = fx->prompts.fileAsks.back();
    QVERIFY(!asked.save);
    QCOMPARE(asked.request.title, QString("Pigmora ｶﾗｰﾊﾟﾚｯﾄ読込"));
    QCOMPARE(asked.request.filter, QString("Pigmoraｶﾗｰﾊﾟﾚｯﾄ(*.pcp)|*.pcp"));
    QVERIFY(fx->prompts.messages.empty());
    QVERIFY(p->isHidden());

    // Starts all black: swatches the file does not mention do not keep their earlier colours.
    Palette expected{};
    expected[1] = {31, 31, 31};
    expected[2] = {10, 0, 0};
    expected[9] = {0, 9, 9};
    QCOMPARE(f->Fields().Palette, expected);
    QCOMPARE(p->Colours, expected);
    // The swatches are repainted by the load itself, while the window is still hidden.
    QCOMPARE(SwatchHint(*p, 1), QString("R=031 G=031 B=031"));
    QCOMPARE(SwatchColour(*p, 7), QColor(Qt::black));

    ToggleView();
    QCOMPARE(p->Colours, expected);
    QCOMPARE(SwatchColour(*p, 2), QColor(10, 0, 0));
    QCOMPARE(p->SelectedIndex, 9);
    QCOMPARE(Framed(*p), QList<int>({9}));
    QCOMPARE(Texts(*f, -1), working);
    QCOMPARE(Hints(*f), hints);
  }

  // The first and third rows carry R00=9, which would show in the palette if a refused file were
  // partly taken over. The name has to match in letter case as well. The last row is 1024 * 1024 +
  // 1 bytes, one past the limit, padded behind a semicolon.
  void foreignFilesAreRefused_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("says");
    const QString notOurs = "Pigmora用のカラーパレットファイルではありません。";
    QTest::newRow("colour set file")
        << QByteArray("[Application]\r\nName=Pigmora ColorSetFile\r\n[Pallet]\r\nR00=9\r\n") << notOurs;
    QTest::newRow("settings file") << FullSettingsText() << notOurs;
    QTest::newRow("name in other letter case")
        << QByteArray("[Application]\r\nName=Pigmora ColorpalletFile\r\n[Pallet]\r\nR00=9\r\n") << notOurs;
    QTest::newRow("no file") << QByteArray() << notOurs;
    // A palette file of ours, but past the 1 MiB that is read: the user learns why.
    QTest::newRow("too large")
        << QByteArray("[Application]\r\nName=Pigmora ColorPalletFile\r\n[Pallet]\r\nR00=9\r\n;")
                   .leftJustified(1024 * 1024 + 1, 'x')
        << "ファイルが大きすぎて読み込めません（1 MB まで）。";
  }
  void foreignFilesAreRefused() {
    QFETCH(QByteArray, content);
    QFETCH(QString, says);
    const QString path = fx->FilePath("other.pcp");
    // A null array stands for the row without a file; isNull tells it from content that is merely
    // empty, which would still be written.
    if (!content.isNull()) WriteFile(path, content);
    // The warning is shown during the load, so its answer has to be waiting already.
    fx->prompts.answers.push_back(Answer::Ok);
    LoadPalette(path);
    QCOMPARE(fx->prompts.messages.size(), 1u);
    const AskedMessage& m = fx->prompts.messages[0];
    QCOMPARE(m.text, says);
    QCOMPARE(m.caption, QString("Pigmora ｶﾗｰﾊﾟﾚｯﾄﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ"));
    QCOMPARE(m.icon, MessageIcon::Warning);
    QCOMPARE(m.buttons, MessageButtons::Ok);
    // A refused file changes nothing: the main window keeps its palette, nothing is handed over
    // and the window stays black.
    QCOMPARE(f->Fields().Palette, StoredPalette());
    QCOMPARE(f->Fields().PaletteSent, 0);
    QCOMPARE(p->Colours, Palette{});
  }

  void writeFailureGoesToTheStandardErrorBox() {
    const QString path = fx->FilePath("locked.pcp");
    WriteFile(path, "[Pallet]\r\nR00=5\r\n");
    // Read permission stays, so only the writing fails. On Unix the superuser is not bound by
    // these bits, so the test needs an ordinary account.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    fx->prompts.answers.push_back(Answer::Ok);
    SavePalette(path);
    // Given back before the checks, because a failed check leaves the slot at once and the file
    // would stay write-protected.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(fx->prompts.messages.size(), 1u);
    const AskedMessage& m = fx->prompts.messages[0];
    QVERIFY2(m.text.endsWith(" に書き込めません") && m.text.contains("locked.pcp"), qPrintable(m.text));
    QCOMPARE(m.caption, QString("Pigmora"));
    QCOMPARE(m.icon, MessageIcon::Error);
    // The failed save must leave the old content whole, neither emptied nor half written.
    QCOMPARE(ReadFile(path), QByteArray("[Pallet]\r\nR00=5\r\n"));
  }

  void paletteSurvivesARestart() {
    ToggleView();
    CopyInto(2, 7, 8, 9);
    QTest::mouseClick(f->Controls().SBT_End, Qt::LeftButton);  // EndKakunin=0: no question
    // The old window goes before the next one starts, while the fixture and its folder stay, so
    // the second start reads what the first one wrote on closing.
    fx->Drop();

    Palette expected = StoredPalette();
    expected[2] = {7, 8, 9};
    Start();
    // Checked before the window is shown: the colour has to come from the settings file, not from
    // a palette window that is still alive.
    QCOMPARE(f->Fields().Palette, expected);
    ToggleView();
    QCOMPARE(SwatchColour(*p, 2), QColor(7, 8, 9));
    QCOMPARE(SwatchHint(*p, 2), QString("R=007 G=008 B=009"));
  }
};

QTEST_MAIN(PaletteTest)
#include "tst_palette.moc"

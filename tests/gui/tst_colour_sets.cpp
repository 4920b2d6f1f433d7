// Colour set files: saving the six targets, loading them back into the
// window in the shown radix, and the files the loader refuses.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "Widgets.h"
#include "fonts.h"
#include "form_fixture.h"
#include "window_test.h"

using namespace pigmora;

namespace {

// A colour set file with the 18 channel values given in order Text .. Back;
// a null entry leaves its key out.
QByteArray ColourSet(const QList<QByteArray>& values) {
  // The order has to match the order of the values passed in: three channels for each of the six
  // targets. At most 18 values fit; a shorter list leaves the remaining keys out of the file.
  static const char* const keys[] = {"TextR",    "TextG",    "TextB",    "LinkR",  "LinkG",  "LinkB",
                                     "VLinkR",   "VLinkG",   "VLinkB",   "ALinkR", "ALinkG", "ALinkB",
                                     "SelBackR", "SelBackG", "SelBackB", "BackR",  "BackG",  "BackB"};
  QByteArray out = "[Application]\r\nName=Pigmora ColorSetFile\r\n[Color]\r\n";
  // Null and empty are different here: QByteArray() leaves the key out, while QByteArray("")
  // writes the key with nothing after the equals sign.
  for (int i = 0; i < values.size(); ++i)
    if (!values[i].isNull()) out += QByteArray(keys[i]) + "=" + values[i] + "\r\n";
  return out;
}

// What the user can see of the colours, taken before and after an action to prove that it changed
// nothing or restored everything.
struct Snapshot {
  QList<QStringList> texts;  // working colour, then the six targets
  QStringList hints;
  QList<int> sliders;
  // Compares the three members in turn, which is what lets QCOMPARE and != work on whole
  // snapshots.
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const TMainForm& f) {
  Snapshot s;
  // Starts at -1 because Texts uses that index for the working colour; 0 to 5 are the targets.
  for (int t = -1; t < kTargetCount; ++t) s.texts << Texts(f, t);
  s.hints = Hints(f);
  s.sliders = {f.Controls().SLB_R->value(), f.Controls().SLB_G->value(), f.Controls().SLB_B->value()};
  return s;
}

}  // namespace

class ColourSetsTest : public WindowTest {
  Q_OBJECT

  void Select(int target) {
    // The position in this array is the target number used by Texts and Hints, so the order must
    // stay Text, Link, VLink, ALink, SelBack, Back.
    QRadioButton* buttons[] = {f->Controls().RB_Text, f->Controls().RB_Link,    f->Controls().RB_VLink,
                               f->Controls().RB_ALink, f->Controls().RB_SelBack, f->Controls().RB_Back};
    QTest::mouseClick(buttons[target], Qt::LeftButton);
    QVERIFY(buttons[target]->isChecked());
  }

  void Load(const QString& path) {
    // The path is queued before the click, as the file dialog's answer is taken during it. An
    // empty string would stand for a cancelled dialog.
    fx->prompts.files.push_back(path);
    QTest::mouseClick(f->Controls().SBT_PaletteLoad, Qt::LeftButton);
  }

  void Save(const QString& path) {
    fx->prompts.files.push_back(path);
    QTest::mouseClick(f->Controls().SBT_PaletteSave, Qt::LeftButton);
  }

 protected:

 private slots:

  void saveAndLoadRoundTrip_data() { YesOrNo("hexadecimal", "decimal", "hexadecimal"); }
  void saveAndLoadRoundTrip() {
    QFETCH(bool, hexadecimal);
    if (hexadecimal) QTest::mouseClick(f->Controls().SBT_16, Qt::LeftButton);
    for (int t = 0; t < kTargetCount; ++t) {
      Select(t);
      // The formulas give 18 different values, from 255, 0, 7 for Text to 250, 80, 12 for Back, so
      // two swapped keys or targets cannot go unnoticed.
      f->SetWorkingColour(255 - t, 16 * t, 7 + t);
    }
    // A target in the middle is selected, so the working colour and sliders in the snapshot are
    // those of VLink: 253, 32, 9.
    Select(2);
    const Snapshot saved = Take(*f);

    const QString path = fx->FilePath("scheme.pcs");
    Save(path);
    QCOMPARE(fx->prompts.fileAsks.size(), 2u);  // the first is the plug-in prompt
    const AskedFile& asked = fx->prompts.fileAsks.back();
    QVERIFY(asked.save);
    QCOMPARE(asked.request.title, QString("Pigmora ｶﾗｰｾｯﾄ保存"));
    QCOMPARE(asked.request.filter, QString("Pigmoraｶﾗｰｾｯﾄ(*.pcs)|*.pcs"));
    QCOMPARE(asked.request.defaultSuffix, QString("pcs"));
    QVERIFY(asked.request.fileName.isEmpty());
    // Decimal in the file whatever the radix on screen.
    QCOMPARE(ReadFile(path),
             ColourSet({"255", "000", "007", "254", "016", "008", "253", "032", "009", "252",
                        "048", "010", "251", "064", "011", "250", "080", "012"}));

    // Overwrites what was saved, so that the colours found after loading can have come from
    // nowhere but the file.
    for (int t = 0; t < kTargetCount; ++t) {
      Select(t);
      f->SetWorkingColour(1, 2, 3);
    }
    // The same target as at saving: the working colour and the sliders belong to the selected
    // target, and another choice would make the snapshots differ after a correct load.
    Select(2);
    QVERIFY(Take(*f) != saved);

    Load(path);
    const AskedFile& opened = fx->prompts.fileAsks.back();
    QVERIFY(!opened.save);
    QCOMPARE(opened.request.title, QString("Pigmora ｶﾗｰｾｯﾄ読込"));
    QCOMPARE(opened.request.filter, QString("Pigmoraｶﾗｰｾｯﾄ(*.pcs)|*.pcs"));
    QVERIFY(opened.request.fileName.isEmpty());
    QVERIFY(fx->prompts.messages.empty());
    // The texts are compared on their own first, so a failure here points to the colours and one
    // on the next line to the hints or sliders.
    QCOMPARE(Take(*f).texts, saved.texts);
    QCOMPARE(Take(*f), saved);
    // The file holds 255 in decimal, and loading must turn it into the radix on screen: 0FF.
    if (hexadecimal) QCOMPARE(Texts(*f, 0), QStringList({"0FF", "000", "007"}));
  }

  // A target is taken only as a whole; the others load all the same.
  void invalidValueLeavesItsTargetAlone_data() {
    QTest::addColumn<QByteArray>("backG");
    QTest::addColumn<bool>("taken");
    QTest::newRow("256") << QByteArray("256") << false;
    // Two digits are refused although 25 is in range: a channel is written with exactly three
    // decimal digits, from 000 to 255.
    QTest::newRow("25") << QByteArray("25") << false;
    QTest::newRow("0x1") << QByteArray("0x1") << false;
    QTest::newRow("+12") << QByteArray("+12") << false;
    QTest::newRow("0FF") << QByteArray("0FF") << false;
    QTest::newRow("NG") << QByteArray("NG") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("missing") << QByteArray() << false;
    // The leading zero does not make it octal: 012 is twelve, which the hint below shows as 0C.
    QTest::newRow("012") << QByteArray("012") << true;
  }
  void invalidValueLeavesItsTargetAlone() {
    QFETCH(QByteArray, backG);
    QFETCH(bool, taken);
    const QString path = fx->FilePath("set.pcs");
    // BackR and BackB are valid in every row, so whether Back is taken depends on BackG alone.
    WriteFile(path, ColourSet({"010", "020", "030", "040", "050", "060", "070", "080", "090", "100",
                               "110", "120", "130", "140", "150", "200", backG, "220"}));
    Load(path);
    QVERIFY(fx->prompts.messages.empty());
    QCOMPARE(Texts(*f, 0), QStringList({"010", "020", "030"}));
    QCOMPARE(Texts(*f, 3), QStringList({"100", "110", "120"}));
    QCOMPARE(Texts(*f, 4), QStringList({"130", "140", "150"}));
    // When BackG is refused, the valid 200 and 220 beside it are not used either, and Back keeps
    // its starting white.
    QCOMPARE(Texts(*f, 5), taken ? QStringList({"200", "012", "220"})
                                 : QStringList({"255", "255", "255"}));
    // The hint is a second view of the same result: 200, 12, 220 is C80CDC.
    QCOMPARE(Hints(*f)[5], QString(taken ? "C80CDC" : "FFFFFF"));
  }

  // The working colour and the sliders follow the selected target only.
  void selectedTargetFollowsLoad_data() {
    QTest::addColumn<bool>("hexadecimal");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("working");
    QTest::addColumn<QList<int>>("sliders");
    QTest::newRow("Link selected") << false << 1 << QStringList({"200", "100", "050"})
                                   << QList<int>({200, 100, 50});
    QTest::newRow("Link selected, hexadecimal") << true << 1 << QStringList({"0C8", "064", "032"})
                                                << QList<int>({200, 100, 50});
    // The file says nothing about Back, so with Back selected the working colour and the sliders
    // must stay at white although Link has changed.
    QTest::newRow("Back selected") << false << 5 << QStringList({"255", "255", "255"})
                                   << QList<int>({255, 255, 255});
  }
  void selectedTargetFollowsLoad() {
    QFETCH(bool, hexadecimal);
    QFETCH(int, selected);
    QFETCH(QStringList, working);
    QFETCH(QList<int>, sliders);
    if (hexadecimal) QTest::mouseClick(f->Controls().SBT_16, Qt::LeftButton);
    // The radix and the target are set before loading, because the test is about what the load
    // itself does to the working colour.
    Select(selected);
    const QString path = fx->FilePath("link.pcs");
    // Only the Link target is whole in this file.
    WriteFile(path, ColourSet({"001", QByteArray(), "003", "200", "100", "050"}));
    Load(path);
    QCOMPARE(Texts(*f, -1), working);
    QCOMPARE(Take(*f).sliders, sliders);
    QCOMPARE(Hints(*f)[1], QString("C86432"));
    // Text has red and blue in the file but no green, so it keeps its starting black instead of
    // taking the two channels.
    QCOMPARE(Hints(*f)[0], QString("000000"));
    QCOMPARE(FontColour(f->Controls().LBL_Link), QColor(200, 100, 50));
  }

  void foreignFilesAreRefused_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("says");
    const QString notOurs = "Pigmora用のカラーセットファイルではありません。";
    // Its colours are valid and complete for Text, so nothing but the Name value can be the ground
    // for refusing it.
    QTest::newRow("palette file") << QByteArray(
        "[Application]\r\nName=Pigmora ColorPalletFile\r\n[Color]\r\nTextR=100\r\nTextG=100\r\n"
        "TextB=100\r\n") << notOurs;
    QTest::newRow("settings file") << FullSettingsText() << notOurs;
    QTest::newRow("name in other letter case")
        << ColourSet({"100", "100", "100"}).replace("ColorSetFile", "colorsetfile") << notOurs;
    QTest::newRow("no Application section") << QByteArray("[Color]\r\nTextR=100\r\n") << notOurs;
    // The length is given because the bytes end in zeros, and a constructor working from the
    // pointer alone would stop at the first of them.
    QTest::newRow("not an INI file") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11) << notOurs;
    // The null content means that the file is never created, so the loader is given a path that
    // does not exist.
    QTest::newRow("no file") << QByteArray() << notOurs;
    // A colour set of ours, but past the 1 MiB that is read: the user learns why.
    QTest::newRow("too large") << (ColourSet({"100", "100", "100"}) + ";").leftJustified(1024 * 1024 + 1, 'x')
                               << "ファイルが大きすぎて読み込めません（1 MB まで）。";
  }
  void foreignFilesAreRefused() {
    QFETCH(QByteArray, content);
    QFETCH(QString, says);
    const QString path = fx->FilePath("other.pcs");
    if (!content.isNull()) WriteFile(path, content);
    // Neither the starting colour nor the 100, 100, 100 found in several of the files, so a
    // partial load or a reset would show in the snapshot.
    f->SetWorkingColour(9, 9, 9);
    const Snapshot before = Take(*f);
    fx->prompts.answers.push_back(Answer::Ok);
    Load(path);
    QCOMPARE(fx->prompts.messages.size(), 1u);
    const AskedMessage& m = fx->prompts.messages[0];
    QCOMPARE(m.text, says);
    QCOMPARE(m.caption, QString("Pigmora ｶﾗｰｾｯﾄﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ"));
    QCOMPARE(m.icon, MessageIcon::Warning);
    QCOMPARE(m.buttons, MessageButtons::Ok);
    QCOMPARE(Take(*f), before);
    // A refused file must not be altered. For the row without a file both sides are empty, as a
    // null QByteArray equals an empty one.
    QCOMPARE(ReadFile(path), content);
  }

  // Keys are written into the chosen file; what else it holds stays.
  void saveOverAFileKeepsItsOtherSections() {
    const QString path = fx->FilePath("mine.pcp");
    // A palette file with an old TextR and keys that a colour set does not use. After saving, Name
    // and TextR are replaced where they stand, Owner, Extra and the Pallet section stay, and the
    // 17 new keys follow at the end of the Color section.
    WriteFile(path, "[Application]\r\nName=Pigmora ColorPalletFile\r\nOwner=me\r\n[Pallet]\r\n"
                    "R00=1\r\n[Color]\r\nTextR=9\r\nExtra=keep\r\n");
    Save(path);
    QCOMPARE(ReadFile(path),
             QByteArray("[Application]\r\nName=Pigmora ColorSetFile\r\nOwner=me\r\n[Pallet]\r\n"
                        "R00=1\r\n[Color]\r\nTextR=000\r\nExtra=keep\r\nTextG=000\r\nTextB=000\r\n"
                        "LinkR=000\r\nLinkG=000\r\nLinkB=238\r\nVLinkR=085\r\nVLinkG=026\r\n"
                        "VLinkB=139\r\nALinkR=000\r\nALinkG=000\r\nALinkB=238\r\nSelBackR=255\r\n"
                        "SelBackG=255\r\nSelBackB=255\r\nBackR=255\r\nBackG=255\r\nBackB=255\r\n"));
  }

  void writeFailureGoesToTheStandardErrorBox() {
    const QString path = fx->FilePath("locked.pcs");
    const QByteArray old = "[Application]\r\nName=Pigmora ColorSetFile\r\n";
    WriteFile(path, old);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    fx->prompts.answers.push_back(Answer::Ok);
    Save(path);
    // Write permission comes back before the checks, because a failed check returns at once and
    // would leave the file locked.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(fx->prompts.messages.size(), 1u);
    const AskedMessage& m = fx->prompts.messages[0];
    // The message holds the full path, which differs from run to run, so its ending and the file
    // name are checked instead of the whole text.
    QVERIFY2(m.text.endsWith(" に書き込めません") && m.text.contains("locked.pcs"), qPrintable(m.text));
    QCOMPARE(m.caption, QString("Pigmora"));
    QCOMPARE(m.icon, MessageIcon::Error);
    QCOMPARE(ReadFile(path), old);
  }

  void cancelledDialogsChangeNothing() {
    const Snapshot before = Take(*f);
    // One empty path for each of the two clicks: an empty path is how the file dialog reports that
    // it was cancelled.
    fx->prompts.files = {QString(), QString()};
    QTest::mouseClick(f->Controls().SBT_PaletteSave, Qt::LeftButton);
    QTest::mouseClick(f->Controls().SBT_PaletteLoad, Qt::LeftButton);
    // The plug-in prompt at the start and the two dialogs here. The count proves that both were
    // really shown, without which unchanged colours would mean little.
    QCOMPARE(fx->prompts.fileAsks.size(), 3u);
    QVERIFY(fx->prompts.messages.empty());
    QCOMPARE(Take(*f), before);
    // A cancelled save must not leave an empty file behind.
    QCOMPARE(QDir(fx->Dir()).entryList(QDir::Files), QStringList());
  }
};

QTEST_MAIN(ColourSetsTest)
#include "tst_colour_sets.moc"

// Start-up, the window as built, and the settings file across a restart.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "ColorPallet_src.h"
#include "Spiload.h"
#include "Widgets.h"
#include "fifo_feeder.h"
#include "fonts.h"
#include "form_fixture.h"
#include "window_test.h"

using namespace pigmora;

// Runs the main window from start to exit against scripted prompts and compares what it shows with
// what lies on disk. A test first puts the settings file, plug-in folder and queued answers in
// place, because the start reads the file and may ask for a folder before it returns. The window
// then comes from the fixture's Start or, where the order of showing matters, from StartWindows. A
// restart is played by clicking SBT_End, which writes the file, then dropping the window and
// starting again on the same folder.
class StartupTest : public WindowTest {
  Q_OBJECT

 protected:
  // Start-up is what is tested: each test writes the settings first.
  Start HowEachTestStarts() const override { return Start::ByTest; }

 private slots:
  // No answer is queued for the file prompt, and the outcome is that of a cancel. The settings
  // file does not exist yet, which makes this a first run.
  void firstStartAsksForPluginDirectoryThenShowsDefaults() {
    TMainForm& form = fx->Start();
    // The count comes before the index: a failed QCOMPARE leaves the function, so element 0 is not
    // touched when nothing was asked.
    QCOMPARE(fx->prompts.fileAsks.size(), 1u);
    const FileRequest& asked = fx->prompts.fileAsks[0].request;
    QCOMPARE(asked.title, QString("SUSIEﾌﾟﾗｸﾞｲﾝﾌｧｲﾙのあるﾃﾞｨﾚｸﾄﾘを指定"));
    QCOMPARE(asked.filter, QString("SUSIEﾌﾟﾗｸﾞｲﾝ(*.SPI)|*.SPI"));
    QCOMPARE(asked.directory, fx->Dir() + "/spi");
    QCOMPARE(form.Fields().PluginDirectory, fx->Dir() + "/spi");  // cancelled: the program's own

    // The hints are the same colours written in hex: 551A8B is 85, 26, 139 and 0000EE is 0, 0,
    // 238, the values the label fonts are compared with below.
    QCOMPARE(Hints(form), QStringList({"000000", "0000EE", "551A8B", "0000EE", "FFFFFF", "FFFFFF",
                                    "000000", "0000EE", "551A8B"}));
    QVERIFY(form.Controls().RB_Text->isChecked());
    QVERIFY(form.Controls().SBT_10->isChecked());
    QCOMPARE(FontColour(form.Controls().LBL_VLink), QColor(85, 26, 139));
    QCOMPARE(FontColour(form.Controls().LBL_Link), QColor(0, 0, 238));
    QCOMPARE(BrokenInvariant(form), QString());
    QVERIFY(!QFile::exists(fx->SettingsPath()));  // not created until the exit
    QCOMPARE(form.Fields().SettingsPath, fx->SettingsPath());
  }

  // Cancel at the first prompt keeps the program's own plug-ins, which then
  // read a JPEG wallpaper; the folder is written back at the exit.
  void cancelAtFirstPromptKeepsWorkingPlugins() {
    // This is the folder the window falls back to after a cancel, so the decoder copied here is
    // found although the user never names a folder.
    QVERIFY(QDir(fx->Dir()).mkdir("spi"));
    QVERIFY(QFile::copy(PIGMORA_SPI_DIR "/ifjpeg.spi", fx->FilePath("spi/ifjpeg.spi")));
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    QVERIFY(picture.save(fx->FilePath("photo.jpg")));
    // The answers are taken in order: the empty one cancels the start prompt, the second goes to
    // the wallpaper button. Without the first, the photo would answer the plug-in prompt.
    fx->prompts.files = {QString(), fx->FilePath("photo.jpg")};
    TMainForm& form = fx->Start();
    QCOMPARE(fx->prompts.fileAsks.size(), 1u);
    QCOMPARE(form.Fields().PluginDirectory, fx->Dir() + "/spi");

    QTest::mouseClick(form.Controls().SBT_WallFileSelect, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!form.WallpaperPending(), 20000);  // read in the decode helper
    QVERIFY(fx->prompts.messages.empty());
    QCOMPARE(form.Fields().WallLoaded, 1);
    // JPEG is lossy, so the colour is compared with a margin: red may be 193 to 207 for the 200
    // painted, and green must stay under 60 for the 40 painted. The point 5, 5 lies inside the 30
    // by 20 picture.
    const QColor tile = form.Controls().IMG_Wall->Surface().pixelColor(5, 5);
    QVERIFY2(qAbs(tile.red() - 200) < 8 && tile.green() < 60, qPrintable(tile.name()));

    // The exit asks first here, and Yes lets it go on to write the file that the last check reads.
    fx->prompts.answers.push_back(Answer::Yes);
    QTest::mouseClick(form.Controls().SBT_End, Qt::LeftButton);
    QVERIFY(fx->ReadSettings().contains("SPIFile=" + fx->FilePath("spi").toUtf8()));
  }

  // The program's own start path asks before any window shows.
  void pluginPromptComesBeforeTheWindow() {
    // Starts as true so that the test also fails when the callback is never run.
    bool windowShownAtAsk = true;
    // The prompt is asked inside StartWindows, so the callback must be set before that call. It
    // clears the flag and sets it again if even one top-level widget is visible at that moment.
    fx->prompts.onFileAsk = [&](const FileRequest&) {
      windowShownAtAsk = false;
      for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) windowShownAtAsk = true;
    };
    fx->prompts.files.push_back(QString());
    // The returned object is kept in a local so that both windows can still be looked at below.
    PigmoraWindows windows = StartWindows(fx->prompts, fx->ProgramPath());
    QCOMPARE(fx->prompts.fileAsks.size(), 1u);
    QVERIFY(!windowShownAtAsk);
    QVERIFY(windows.mainForm->isVisible());
    QVERIFY(!windows.pallet->isVisible());
  }

  // Our own file without a plug-in folder: the window asks for one, and keeps
  // the rest of the file.
  void ownFileWithoutPluginFolderAsksForIt() {
    // The name matches exactly, so the file counts as the program's own and its colours are used.
    // What brings up the prompt is the missing SPIFile key; a key that is present but empty does
    // not ask.
    fx->WriteSettings("[Application]\r\nName=Pigmora\r\n[Color]\r\nTextR=200\r\nTextG=100\r\n"
                     "TextB=050\r\n");
    fx->prompts.files.push_back(fx->Dir() + "/plugins/ifjpeg.spi");
    TMainForm& form = fx->Start();
    QCOMPARE(fx->prompts.fileAsks.size(), 1u);
    QCOMPARE(form.Fields().PluginDirectory, fx->Dir() + "/plugins");
    QCOMPARE(Texts(form, 0), QStringList({"200", "100", "050"}));
  }

  // The folder is the chosen path without its last part: /usr/lib/susie/ifjpeg.spi gives
  // /usr/lib/susie. The test puts no such file there, so the result rests on the path alone.
  void chosenPluginFileGivesItsDirectory() {
    fx->prompts.files.push_back(QString("/usr/lib/susie/ifjpeg.spi"));
    QCOMPARE(fx->Start().Fields().PluginDirectory, QString("/usr/lib/susie"));
  }

  void windowAsDesigned() {
    TMainForm& form = fx->Start();
    QCOMPARE(form.objectName(), QString("MainForm"));
    QCOMPARE(form.windowTitle(), QString("Pigmora"));
    QCOMPARE(form.size(), QSize(478, 314));
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);

    // A tag of 0 in this table means that the tag is not compared. The bounds are relative to each
    // widget's parent, as geometry() gives them.
    struct Named { const char* name; int tag; QRect bounds; };
    const Named named[] = {
        {"SCB_Wall", 0, {8, 8, 245, 225}},       {"LBL_Text", 31, {31, 19, 170, 45}},
        {"LBL_ALink", 34, {31, 140, 170, 45}},   {"SLB_G", 2, {30, 268, 192, 17}},
        {"ED_B", 43, {225, 289, 28, 17}},        {"SBT_16", 0, {260, 40, 41, 17}},
        {"RB_SelBack", 15, {316, 124, 17, 17}},  {"SBT_Back", 26, {333, 164, 49, 17}},
        {"ED_VLinkG", 0, {413, 64, 28, 17}},     {"SBT_Ex03", 29, {418, 202, 49, 17}},
        {"CB_Wall", 0, {376, 184, 73, 17}},      {"ED_WallFile", 0, {376, 224, 91, 20}},
        {"SBT_End", 0, {391, 284, 83, 24}},      {"SBT_PaletteSave", 0, {260, 284, 41, 17}}};
    // The name is passed as the failure text, so a missing control is reported by name and its
    // null pointer is not used.
    for (const Named& n : named) {
      const QWidget* w = form.findChild<QWidget*>(n.name);
      QVERIFY2(w, n.name);
      QCOMPARE(w->geometry(), n.bounds);
      if (n.tag) QCOMPARE(w->property("tag").toInt(), n.tag);
    }
    QCOMPARE(form.Controls().SBT_End->text(), QString("終了(&X)"));
    QCOMPARE(form.Controls().CB_SelBackNashi->text(), QString("ｾﾙ背景：透明"));
    QCOMPARE(form.Controls().LBL_VLink->text(), QString("ＶＬｉｎｋ文字"));
    QCOMPARE(form.Controls().LBL_Text->font().pixelSize(), 19);
    QCOMPARE(form.Controls().LBL_Text->font().family(), QString("ＭＳ Ｐゴシック"));
    QVERIFY(form.Controls().LBL_Link->font().underline() && !form.Controls().LBL_Text->font().underline());
    QCOMPARE(form.Fields().LabelHome[2], QRect(31, 100, 170, 45));
    QCOMPARE(std::make_pair(form.Fields().WallMinWidth, form.Fields().WallMinHeight), std::make_pair(240, 220));
    QCOMPARE(form.Fields().VersionText, QString("Version 1.05"));
    // isHidden tells whether the image itself was hidden, whereas isVisible would also be false
    // just because the window has not been shown.
    QVERIFY(form.Controls().IMG_Wall->isHidden());
    QCOMPARE(form.Controls().IMG_Wall->geometry(), QRect(0, 0, 800, 600));
    const QImage& surface = form.Controls().IMG_Wall->Surface();
    // The pixels 0, 0 and 799, 599 are the opposite corners of an 800 by 600 surface, so white at
    // both shows that the fill reached the far edge.
    QCOMPARE(surface.size(), QSize(800, 600));
    QCOMPARE(surface.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(surface.pixelColor(799, 599), QColor(Qt::white));
    // A click leaves the focus where it was; Tab reaches the field for Enter.
    QVERIFY(form.Controls().ED_R->isReadOnly() && form.Controls().ED_R->focusPolicy() == Qt::TabFocus);
    QCOMPARE(form.Controls().SLB_R->maximum(), 255);
    QCOMPARE(form.Controls().SLB_R->pageStep(), 10);

    // The hand marks what acts on a click, as the control tables say.
    const std::pair<const char*, Qt::CursorShape> cursors[] = {
        {"SBT_Text", Qt::PointingHandCursor}, {"SBT_Font", Qt::PointingHandCursor},
        {"ED_R", Qt::PointingHandCursor},     {"SBT_PalletView", Qt::ArrowCursor},
        {"ED_TextR", Qt::ArrowCursor},        {"SBT_Setting", Qt::ArrowCursor},
        {"SBT_Vrt", Qt::ArrowCursor},         {"SBT_Help", Qt::ArrowCursor},
        {"SBT_End", Qt::ArrowCursor}};
    for (const auto& [name, shape] : cursors)
      QVERIFY2(form.findChild<QWidget*>(name)->cursor().shape() == shape, name);

    // Tab order of the controls that take the focus.
    QList<QWidget*> order;
    // The focus chain is a ring that also holds widgets Tab skips, so those are filtered out by
    // policy. The walk starts at RB_Text to make it entry 0, and tests at the bottom because the
    // start is also the end.
    QWidget* w = form.Controls().RB_Text;
    do {
      if (w->focusPolicy() & Qt::TabFocus) order << w;
      w = w->nextInFocusChain();
    } while (w != form.Controls().RB_Text);
    const QList<QWidget*> expected = {static_cast<QWidget*>(form.Controls().RB_Text), form.Controls().RB_Link, form.Controls().RB_VLink, form.Controls().RB_ALink,
                                      form.Controls().CB_LinkUnderLine, form.Controls().RB_SelBack, form.Controls().CB_SelBackNashi,
                                      form.Controls().RB_Back, form.Controls().CB_Wall, form.Controls().SLB_R, form.Controls().SLB_G, form.Controls().SLB_B,
                                      form.Controls().SCB_Wall};
    // Only the first 13 entries are fixed. Others that take Tab, such as ED_R, may follow in
    // whatever order.
    QCOMPARE(order.mid(0, expected.size()), expected);
  }

  // The same check runs on the window built from the prepared file and on the one built from the
  // file the first window wrote, so a value lost or changed in writing shows up in the second run.
  void settingsComeBackAfterRestart() {
    fx->WriteSettings(FullSettingsText());
    TMainForm* form = &fx->Start();
    QCOMPARE(fx->prompts.fileAsks.size(), 0u);
    // A failed QCOMPARE in here leaves only the lambda. The test is still marked as failed, but
    // the lines after the call go on.
    auto check = [&](TMainForm& g) {
      QCOMPARE(Texts(g, 0), QStringList({"010", "020", "030"}));
      QCOMPARE(Texts(g, 5), QStringList({"160", "170", "180"}));
      // Index -1 gives the working colour, which after a start equals target 0; the blue slider
      // must agree with it at 30.
      QCOMPARE(Texts(g, -1), QStringList({"010", "020", "030"}));
      QCOMPARE(g.Controls().SLB_B->value(), 30);
      QVERIFY(!g.Controls().CB_LinkUnderLine->isChecked() && !g.Controls().CB_SelBackNashi->isChecked());
      QVERIFY(g.Controls().SBT_Bold->isChecked() && g.Controls().SBT_Italic->isChecked());
      QVERIFY(!g.Fields().ConfirmExit);
      QCOMPARE(g.Controls().LBL_ALink->font().family(), QString("IPAGothic"));
      // At 96 dots per inch, 12 points are 12 * 96 / 72 = 16 pixels.
      QCOMPARE(g.Controls().LBL_ALink->font().pixelSize(), 16);  // 12 points
      QVERIFY(g.Controls().LBL_Text->font().bold() && g.Controls().LBL_Link->font().italic());
      QVERIFY(!g.Controls().LBL_Link->font().underline());
      QVERIFY(g.Controls().LBL_Text->autoFillBackground());  // cell background shown
      QCOMPARE(g.Controls().LBL_VLink->text(), QString("既読"));
      QCOMPARE(g.Fields().PluginDirectory, QString("/opt/spi"));
      // Each target has its own copy template here, so the same kind of colour comes out in
      // several forms: 10, 20, 30 as #0A141E, and 160, 170, 180 at index 5 as wA0AAB4.
      QCOMPARE(Hints(g), QStringList({"#0A141E", "40", "46505a", "7892580", "s828C96", "wA0AAB4",
                                      "0A14", "e2", "テンプレ46505A"}));
      QCOMPARE(g.Fields().Palette[0], (PaletteEntry{1, 2, 3}));
      QCOMPARE(g.Fields().Palette[15], (PaletteEntry{255, 254, 253}));
      QCOMPARE(g.Fields().Palette[7], (PaletteEntry{70, 71, 72}));
      QCOMPARE(BrokenInvariant(g), QString());
    };
    check(*form);
    QTest::mouseClick(form->Controls().SBT_End, Qt::LeftButton);  // no question: EndKakunin=0
    QVERIFY(fx->prompts.messages.empty());
    // The first window goes before the second start, and form is not used again until Start has
    // returned the new one.
    fx->Drop();

    // The file is looked at between the two runs, so a section left out of it is reported by name
    // rather than as a wrong value later.
    const QByteArray written = fx->ReadSettings();
    for (const char* section : {"[Application]", "[Color]", "[CheckBox]", "[Text]", "[Susie]",
                                "[Copy]", "[Pallet]"})
      QVERIFY2(written.contains(section), section);
    form = &fx->Start();
    QCOMPARE(fx->prompts.fileAsks.size(), 0u);
    check(*form);
  }

  // The name is compared with case: "pigmora" is not "Pigmora", so the 200s in the file are
  // ignored, the prompt comes up and the text colour starts at 000.
  void foreignFileIsAFirstRunAndKeepsItsOwnKeys() {
    fx->WriteSettings("[Application]\r\nName=pigmora\r\n[Color]\r\nTextR=200\r\nTextG=200\r\n"
                     "TextB=200\r\n[Other]\r\nKeep=me\r\n");
    fx->prompts.files.push_back(QString());
    TMainForm& form = fx->Start();
    QCOMPARE(fx->prompts.fileAsks.size(), 1u);
    QCOMPARE(Texts(form, 0), QStringList({"000", "000", "000"}));
    // The first click is answered No and must leave the window open, or the second click could not
    // end it. The Yes then writes over the program's own keys and leaves the [Other] section in
    // place.
    fx->prompts.answers = {Answer::No, Answer::Yes};
    QTest::mouseClick(form.Controls().SBT_End, Qt::LeftButton);
    QTest::mouseClick(form.Controls().SBT_End, Qt::LeftButton);
    const QByteArray written = fx->ReadSettings();
    QVERIFY(written.contains("Name=Pigmora"));
    QVERIFY(written.contains("TextR=000"));
    QVERIFY(written.contains("[Other]\r\nKeep=me"));
  }

  // Whatever lies in the plug-in folder, the program starts: no plug-in is
  // called and nothing but a regular file is opened before the window shows.
  void hostilePluginFolderDoesNotStopStartUp() {
    QTemporaryDir spi;
    QDir(spi.path()).mkdir("x.spi");
    QFile(spi.filePath(".spi")).open(QIODevice::WriteOnly);
    // The link's target is its own name, resolved in the link's own folder, so following it never
    // ends and opening it fails.
    QFile::link("loop.spi", spi.filePath("loop.spi"));
    QFile::copy(FAKE_SPI_DIR "/fake_crash_probe.spi", spi.filePath("crash.spi"));
    QFile::copy(PIGMORA_SPI_DIR "/ifjpeg.spi", spi.filePath("ifjpeg.spi"));
    // The literal is split because a hex escape takes in every hex digit that follows, and the E
    // of ELF is one. A reader of the pipe would be fed the start of an ELF file and be counted.
    const test::FifoFeeder fifo(spi.filePath("pipe.spi").toStdString(), "\x7f" "ELF");
    // The folder is named in the file, so no prompt comes up and none is queued.
    fx->WriteSettings("[Application]\r\nName=Pigmora\r\n[Susie]\r\nSPIFile=" +
                     spi.path().toUtf8() + "\r\n");

    PigmoraWindows windows = StartWindows(fx->prompts, fx->ProgramPath());
    QVERIFY(windows.mainForm->isVisible());
    QCOMPARE(windows.mainForm->Fields().PluginDirectory, spi.path());
    // The plug-ins load in the decode helper when a picture is first asked
    // about. Whether the crashing probe or the JPEG decoder comes first is the
    // folder listing's order, so only what must hold either way is checked:
    // the pipe is never read and the program goes on.
    QVERIFY(windows.spiload->UsesDecodeHelper());
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(QColor(40, 40, 200));
    QVERIFY(picture.save(fx->FilePath("photo.jpg")));
    // The result is not looked at, since it depends on which plug-in is reached first.
    windows.spiload->SelectFile(fx->FilePath("photo.jpg"));
    QCOMPARE(fifo.Fed(), 0);
    QVERIFY(windows.mainForm->isVisible());
  }

  // A bad value in the file never stops the program from starting.
  void badValuesKeepTheirDefaults_data() {
    // Each row spoils one thing and the test then checks the whole set of defaults, so a bad value
    // may not spill over into another setting either.
    QTest::addColumn<QByteArray>("body");
    // The font name in this row is good, yet the default family is expected: name and size are
    // taken together or not at all.
    QTest::newRow("font size not a number") << QByteArray("[Text]\r\nFontName=IPAGothic\r\nFontSize=big\r\n");
    QTest::newRow("font size without name") << QByteArray("[Text]\r\nFontSize=30\r\n");
    // Blue without red and green is no colour, so the link keeps 0, 0, 238 rather than turning to
    // 0, 0, 200.
    QTest::newRow("link blue alone") << QByteArray("[Color]\r\nLinkB=200\r\n");
    // 256 is one past the top of a channel; it is neither cut to 255 nor wrapped to 0, and blue
    // stays 238.
    QTest::newRow("colour out of range") << QByteArray("[Color]\r\nLinkR=000\r\nLinkG=000\r\nLinkB=256\r\n");
    QTest::newRow("flag not a number") << QByteArray("[CheckBox]\r\nUnderLine=yes\r\n");
  }
  void badValuesKeepTheirDefaults() {
    QFETCH(QByteArray, body);
    // The empty SPIFile is added to each body to keep the plug-in prompt away.
    fx->WriteSettings("[Application]\r\nName=Pigmora\r\n" + body + "[Susie]\r\nSPIFile=\r\n");
    TMainForm& form = fx->Start();
    QVERIFY(fx->prompts.messages.empty());
    QCOMPARE(fx->prompts.fileAsks.size(), 0u);  // SPIFile present though empty
    QCOMPARE(form.Fields().PluginDirectory, QString());
    QCOMPARE(form.Controls().LBL_Text->font().family(), QString("ＭＳ Ｐゴシック"));
    QCOMPARE(form.Controls().LBL_Text->font().pixelSize(), 19);
    QCOMPARE(Texts(form, 1), QStringList({"000", "000", "238"}));
    QVERIFY(form.Controls().CB_LinkUnderLine->isChecked());
    QCOMPARE(BrokenInvariant(form), QString());
  }
};

// The .moc file is included after the class because Q_OBJECT is used in a source file, whose
// generated code needs the full class definition.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"

// Ending the program: the question, and the settings file written exactly once.
#include <cerrno>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "fonts.h"
#include "form_fixture.h"
#include "window_test.h"
#include "safe_file.h"

using namespace pigmora;

// Ends the main window through its end button or its close box and checks what that leaves behind:
// the question asked, the number of settingsSaved signals, whether the window is still visible,
// and the bytes of the settings file. Answers are queued in fx->prompts before End(), because the
// prompts take them while the window is closing; the recorded messages are read afterwards. The
// failure tests make a file, a folder or one save step refuse the write, and put the permissions
// or the hook back themselves.
class EndingTest : public WindowTest {
  Q_OBJECT

  static void CheckMessage(const AskedMessage& m, const QString& text, const QString& caption,
                           MessageIcon icon, MessageButtons buttons) {
    QCOMPARE(m.text, text);
    QCOMPARE(m.caption, caption);
    QCOMPARE(m.icon, icon);
    QCOMPARE(m.buttons, buttons);
  }

  // The close box is played by close(), which sends the window the same kind of close event as a
  // click on its title bar does.
  void End(bool byButton) {
    if (byButton)
      QTest::mouseClick(f->Controls().SBT_End, Qt::LeftButton);
    else
      f->close();
  }

 private slots:

  void noKeepsTheWindowAndTheFile_data() { YesOrNo("byButton", "close box", "end button"); }
  void noKeepsTheWindowAndTheFile() {
    QFETCH(bool, byButton);
    // The spy must exist before End(): it records only the signals emitted after it was made.
    QSignalSpy saved(f, &TMainForm::settingsSaved);
    fx->prompts.answers.push_back(Answer::No);
    End(byButton);
    QCOMPARE(fx->prompts.messages.size(), 1u);
    CheckMessage(fx->prompts.messages[0], "このプログラムを終了しますか？", "確認",
                 MessageIcon::Question, MessageButtons::YesNo);
    QVERIFY(f->isVisible());
    QCOMPARE(saved.count(), 0);
    QVERIFY(!QFile::exists(fx->SettingsPath()));
  }

  // Borrows the rows of the No test, so both answers are tried with both ways of ending.
  void yesWritesOnceAndCloses_data() { noKeepsTheWindowAndTheFile_data(); }
  void yesWritesOnceAndCloses() {
    QFETCH(bool, byButton);
    QSignalSpy saved(f, &TMainForm::settingsSaved);
    fx->prompts.answers.push_back(Answer::Yes);
    End(byButton);
    QCOMPARE(fx->prompts.messages.size(), 1u);
    // Exactly 1 fails when nothing is saved and also when the button and the close event it leads
    // to would each save.
    QCOMPARE(saved.count(), 1);
    QVERIFY(!f->isVisible());
    QVERIFY(fx->ReadSettings().startsWith("[Application]\r\nName=Pigmora\r\nVersion=Version 1.05\r\n"));
  }

  void withoutConfirmationNothingIsAsked() {
    f->Fields().ConfirmExit = false;
    QSignalSpy saved(f, &TMainForm::settingsSaved);
    End(true);
    QVERIFY(fx->prompts.messages.empty());
    QCOMPARE(saved.count(), 1);
    QVERIFY(!f->isVisible());
  }

  void hexadecimalTextsAreSavedAsDecimal() {
    f->Fields().ConfirmExit = false;
    QTest::mouseClick(f->Controls().SBT_16, Qt::LeftButton);
    f->Controls().SLB_R->setValue(255);
    End(false);
    const QByteArray written = fx->ReadSettings();
    // The display is hexadecimal here, so 255 stands in its field as 0FF while the file must say
    // 255. LinkB was not touched by the test; its 238 (hexadecimal EE) shows that the other fields
    // are converted too.
    QVERIFY(written.contains("TextR=255\r\n"));
    QVERIFY(written.contains("LinkB=238\r\n"));
    QVERIFY(!written.contains("0FF"));
  }

  // Installed where the user cannot write: the settings go to the user's
  // configuration folder, made on first need, and come back at the next start.
  void readOnlyProgramFolderKeepsSettingsInTheConfigFolder() {
    FormFixture installed;
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    // Without the write bit no file can be made in the folder. Root is not held back by this, so
    // the test needs an ordinary user.
    QFile::setPermissions(installed.Dir(), QFile::ReadOwner | QFile::ExeOwner);
    installed.prompts.files.push_back(QString());
    TMainForm& g = installed.Start();
    const QString expected = config.path() + "/pigmora/pigmora.DAT";
    QCOMPARE(g.Fields().SettingsPath, expected);
    g.Fields().ConfirmExit = false;
    g.Controls().SLB_R->setValue(77);
    QTest::mouseClick(g.Controls().SBT_End, Qt::LeftButton);
    QVERIFY(QFile::exists(expected));
    QVERIFY(!QFile::exists(installed.SettingsPath()));

    installed.Drop();
    // The program's folder holds no settings file, as just checked, so 077 can only have come from
    // the configuration folder.
    QCOMPARE(Texts(installed.Start(), 0), QStringList({"077", "000", "000"}));
    QFile::setPermissions(installed.Dir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qunsetenv("XDG_CONFIG_HOME");
  }

  void readOnlyFileIsReportedOnceAndTheProgramStillEnds() {
    // A name the program does not write itself, so that any overwriting would show in the final
    // comparison.
    fx->WriteSettings("[Application]\r\nName=Other\r\n");
    QFile::setPermissions(fx->SettingsPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    f->Fields().ConfirmExit = false;
    QSignalSpy saved(f, &TMainForm::settingsSaved);
    fx->prompts.answers.push_back(Answer::Ok);
    End(true);
    QCOMPARE(fx->prompts.messages.size(), 1u);
    CheckMessage(fx->prompts.messages[0], "設定ファイルの書込に失敗しました", "Pigmora",
                 MessageIcon::Error, MessageButtons::Ok);
    QCOMPARE(saved.count(), 1);
    QVERIFY(!f->isVisible());
    QCOMPARE(fx->ReadSettings(), QByteArray("[Application]\r\nName=Other\r\n"));
    QFile::setPermissions(fx->SettingsPath(), QFile::ReadOwner | QFile::WriteOwner);
  }

  // A full disk takes the same path, and the old file stays whole.
  void fullDiskIsReportedOnceAndTheOldFileStays() {
    fx->WriteSettings(FullSettingsText());
    f->Fields().ConfirmExit = false;
    f->Controls().SLB_R->setValue(99);
    fx->prompts.answers.push_back(Answer::Ok);
    // The hook answers with an error number: ENOSPC makes the write step fail, and 0 lets the
    // other steps go on.
    SetSaveStepHook([](SaveStep step) { return step == SaveStep::kWrite ? ENOSPC : 0; });
    End(true);
    // Taken out before the checks, since a failing QCOMPARE leaves the function at once and the
    // hook would stay for later saves.
    SetSaveStepHook(nullptr);
    QCOMPARE(fx->prompts.messages.size(), 1u);
    CheckMessage(fx->prompts.messages[0], "設定ファイルの書込に失敗しました", "Pigmora",
                 MessageIcon::Error, MessageButtons::Ok);
    QVERIFY(!f->isVisible());
    QCOMPARE(fx->ReadSettings(), FullSettingsText());
    // Hidden files are listed too, so a temporary file left behind under a dotted name would be
    // found.
    QCOMPARE(QDir(fx->Dir()).entryList(QDir::Files | QDir::Hidden), QStringList({"pigmora.DAT"}));
  }
};

QTEST_MAIN(EndingTest)
#include "tst_ending.moc"

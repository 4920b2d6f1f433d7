// A settings path that must not be read: a FIFO or an over-large file. The
// window is still built, with the built-in settings, and at exit the failed
// write is reported while the path stays as it was.
#include <sys/stat.h>

#include <QTest>
#include <QToolButton>

#include "fifo_feeder.h"
#include "fonts.h"
#include "form_fixture.h"
#include "window_test.h"
#include "ini.h"

using namespace pigmora;

namespace {

// What the window would show, had it read the file.
const QByteArray kSettings =
    "[Application]\r\nName=Pigmora\r\n[Color]\r\nTextR=200\r\nTextG=201\r\nTextB=202\r\n"
    "[Susie]\r\nSPIFile=/spi\r\n";

bool IsFifo(const QString& path) {
  struct stat st {};
  return lstat(path.toLocal8Bit().constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

}  // namespace

class SettingsFileTest : public WindowTest {
  Q_OBJECT

 protected:
  // Each test starts its window itself, from the folder it prepared.
  Start HowEachTestStarts() const override { return Start::ByTest; }

  // Built as on a first run: the plug-in prompt, the built-in colours.
  static void CheckBuiltAsNew(FormFixture& fixture) {
    QCOMPARE(fixture.prompts.fileAsks.size(), 1u);
    QCOMPARE(Texts(*fixture.windows.mainForm, 0), QStringList({"000", "000", "000"}));
  }

  static void EndReportsFailedWrite(FormFixture& fixture) {
    TMainForm& form = *fixture.windows.mainForm;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Fields().ConfirmExit = false;
    fixture.prompts.answers.push_back(Answer::Ok);
    QTest::mouseClick(form.Controls().SBT_End, Qt::LeftButton);
    QCOMPARE(fixture.prompts.messages.size(), 1u);
    const AskedMessage& m = fixture.prompts.messages[0];
    QCOMPARE(m.text, QString("設定ファイルの書込に失敗しました"));
    QCOMPARE(m.caption, QString("Pigmora"));
    QCOMPARE(m.icon, MessageIcon::Error);
    QCOMPARE(m.buttons, MessageButtons::Ok);
    QVERIFY(!form.isVisible());
  }

 private slots:
  void fifoIsNeitherReadNorWritten() {
    // A reader that blocked on the FIFO would be fed the settings and show them.
    const test::FifoFeeder fifo(fx->SettingsPath().toStdString(), kSettings.toStdString());
    fx->prompts.files.push_back(QString());  // the first-run plug-in prompt
    fx->Start();
    CheckBuiltAsNew(*fx);
    EndReportsFailedWrite(*fx);
    QCOMPARE(fifo.Fed(), 0);
    QVERIFY(IsFifo(fx->SettingsPath()));
  }

  void overLargeFileIsNeitherReadNorWritten() {
    QByteArray text = kSettings + ";";
    text.append(QByteArray(static_cast<qsizetype>(kMaxIniFileSize) - text.size() - 1, 'x'));
    text.append("\r\n");  // one byte over the limit
    fx->WriteSettings(text);
    fx->prompts.files.push_back(QString());  // the first-run plug-in prompt
    fx->Start();
    CheckBuiltAsNew(*fx);
    EndReportsFailedWrite(*fx);
    QCOMPARE(fx->ReadSettings(), text);
  }
};

QTEST_MAIN(SettingsFileTest)
#include "tst_settings_file.moc"

// The desktop's opener, xdg-open, as the help and the browser page use it: its
// exit status decides whether the page opened. A fake opener on PATH stands
// in for the desktop's.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "form_fixture.h"
#include "window_test.h"
#include "help.h"

using namespace pigmora;

class HelpOpenerTest : public WindowTest {
  Q_OBJECT

  QTemporaryDir bin_, work_, runtime_;
  QByteArray savedPath_;

  // The fake opener records its arguments and ends as `script` says.
  void FakeOpener(const QByteArray& script) {
    const QString path = bin_.filePath("xdg-open");
    QFile::remove(path);
    QFile opener(path);
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\necho \"$@\" >>\"" + QFile::encodeName(work_.filePath("opened")) + "\"\n" + script +
            "\n");
    opener.close();
    QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QFile::remove(work_.filePath("opened"));
  }
  QByteArray Opened() const { return ReadFile(work_.filePath("opened")); }
  QString Page() const { return work_.filePath("MANUAL/index.html"); }

 protected:
  Start HowEachTestStarts() const override { return Start::ByTest; }
  void PrepareSuite() override {
    savedPath_ = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin_.path()) + ":/usr/bin:/bin");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));  // the browser page's
    QVERIFY(QDir(work_.path()).mkpath("MANUAL"));
    WriteFile(Page(), "<!doctype html><title>help</title>");
  }
  void FinishSuite() override { qputenv("PATH", savedPath_); }

 private slots:
  void theOpenersExitStatusCounts_data() {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("opened");
    QTest::newRow("opened") << QByteArray("exit 0") << true;
    QTest::newRow("no program for the file") << QByteArray("exit 3") << false;
    QTest::newRow("the program failed") << QByteArray("exit 4") << false;
    QTest::newRow("killed") << QByteArray("kill -KILL $$") << false;
    // A browser that the opener started itself keeps it running.
    QTest::newRow("still running") << QByteArray("exec sleep 30") << true;
  }
  void theOpenersExitStatusCounts() {
    QFETCH(QByteArray, script);
    QFETCH(bool, opened);
    FakeOpener(script);
    QCOMPARE(OpenWithDesktop(Page()), opened);
    QCOMPARE(Opened(), "file://" + QFile::encodeName(Page()) + "\n");
  }

  void noOpenerAtAllIsAFailure() {
    QFile::remove(bin_.filePath("xdg-open"));
    const QByteArray saved = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin_.path()));
    const bool opened = OpenWithDesktop(Page());
    qputenv("PATH", saved);
    QVERIFY(!opened);
  }

  // ﾍﾙﾌﾟ and F1 tell the user; the browser page says so in its own words.
  void aFailingOpenerIsReported() {
    FakeOpener("exit 4");
    ScriptedPrompts& prompts = fx->prompts;
    prompts.desktopOpensDocuments = true;
    const QString saved = QDir::currentPath();
    QDir::setCurrent(work_.path());  // where the help is looked up
    StartWindow(true);
    QDir::setCurrent(saved);
    QApplication::setActiveWindow(f);
    QVERIFY(QTest::qWaitForWindowActive(f));

    prompts.answers = {Answer::Ok, Answer::Ok, Answer::Ok};
    QTest::mouseClick(f->Controls().SBT_Help, Qt::LeftButton);
    QTest::keyClick(f, Qt::Key_F1);
    QTest::keyClick(f, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(prompts.messages.size(), 3u);
    for (int i : {0, 1}) {
      QCOMPARE(prompts.messages[i].text, QString("ヘルプファイルを開くことが出来ませんでした。"));
      QCOMPARE(prompts.messages[i].caption, QString("ヘルプ"));
      QCOMPARE(prompts.messages[i].icon, MessageIcon::Warning);
    }
    QCOMPARE(prompts.documents.size(), 3u);
    QCOMPARE(prompts.documents[0], Page());
    QCOMPARE(prompts.messages[2].text, "ブラウザでページを開けません。\n" + prompts.documents[2]);
    QCOMPARE(prompts.messages[2].caption, QString("Pigmora ブラウザで確認"));
    QCOMPARE(Opened().count('\n'), 3);  // each was handed to the opener
  }
};

QTEST_MAIN(HelpOpenerTest)
#include "tst_help_opener.moc"

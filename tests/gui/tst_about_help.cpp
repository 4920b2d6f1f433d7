// The About box, and the help pages opened from the main window.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "about_src.h"
#include "fonts.h"
#include "form_fixture.h"
#include "window_test.h"
#include "help.h"

using namespace pigmora;

namespace {

// Records which cursor the application shows while each prompt is up.
class CursorWatchingPrompts : public ScriptedPrompts {
 public:
  std::vector<Qt::CursorShape> atOpen, atMessage;

  bool OpenDocument(const QString& path) override {
    atOpen.push_back(Shape());
    return ScriptedPrompts::OpenDocument(path);
  }
  Answer Message(QWidget* parent, const QString& text, const QString& caption, MessageIcon icon,
                 MessageButtons buttons) override {
    atMessage.push_back(Shape());
    return ScriptedPrompts::Message(parent, text, caption, icon, buttons);
  }
  static Qt::CursorShape Shape() {
    const QCursor* c = QApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
  }
};

// Restores the working directory that a test changes.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const QString& dir) : saved_(QDir::currentPath()) {
    QDir::setCurrent(dir);
  }
  ~WorkingDirectory() { QDir::setCurrent(saved_); }

 private:
  QString saved_;
};

}  // namespace

class AboutHelpTest : public WindowTest {
  Q_OBJECT

 protected:
  // Each test builds its window from a working folder or prompts of its own.
  Start HowEachTestStarts() const override { return Start::ByTest; }

 private slots:
  void aboutBox() {
    TMainForm& form = fx->Start();
    QString version;
    bool addressesSkippedByTab = false, active = false;
    fx->prompts.answers.push_back(Answer::Ok);  // the picture's credit
    fx->prompts.modals.push_back([&](QDialog& d) {
      QApplication::setActiveWindow(&d);
      active = QTest::qWaitForWindowActive(&d);
      version = d.findChild<QLabel*>("LBL_Ver")->text();
      addressesSkippedByTab = true;
      for (const char* name : {"ED_E_Mail", "ED_URL"}) {
        const auto* e = d.findChild<QLineEdit*>(name);
        addressesSkippedByTab &= e->isReadOnly() && !(e->focusPolicy() & Qt::TabFocus);
      }
      QTest::mouseClick(d.findChild<QToolButton*>("SpeedButton1"), Qt::LeftButton);
      QTest::keyClick(&d, Qt::Key_F1);  // no help here; strict prompts would fail
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      return d.result();
    });
    QTest::mouseClick(form.Controls().SBT_Vrt, Qt::LeftButton);
    QCOMPARE(fx->prompts.modalAsks, std::vector<QString>{"About"});
    QVERIFY(active);
    QCOMPARE(version, QString("Version 1.05"));
    QVERIFY(addressesSkippedByTab);
    QCOMPARE(fx->prompts.messages.size(), 1u);
    QCOMPARE(fx->prompts.messages[0].caption, QString("イメージキャラクター"));
    QCOMPARE(fx->prompts.messages[0].icon, MessageIcon::None);
    QCOMPARE(fx->prompts.messages[0].buttons, MessageButtons::Ok);
    QVERIFY(fx->prompts.documents.empty());
  }

  void aboutBoxAsDesigned() {
    ScriptedPrompts prompts;
    TAbout d(prompts, "Version 1.05");
    QCOMPARE(d.windowTitle(), QString("バージョン情報"));
    QCOMPARE(d.size(), QSize(397, 168));
    QCOMPARE(d.Label2->text(), QString("Ｐｉｇｍｏｒａ"));
    QVERIFY(d.BBTN_Ok->isDefault());
    QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
    // The line under the version: one pixel high, and seen.
    QCOMPARE(d.Bevel1->geometry(), QRect(10, 88, 375, 1));
    const QImage drawn = d.grab().toImage();
    const QColor face = drawn.pixelColor(200, 86);
    const QColor line = drawn.pixelColor(200, 88);
    QVERIFY2(line != face && line.lightness() < face.lightness(),
             qPrintable(line.name() + " on " + face.name()));
    QCOMPARE(drawn.pixelColor(200, 89), face);
    // A picture of its own, in at most 16 colours.
    const QImage picture = ImageCharacter();
    QCOMPARE(picture.size(), QSize(64, 64));
    QSet<QRgb> colours;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) colours.insert(picture.pixel(x, y));
    QVERIFY(colours.size() > 4 && colours.size() <= 16);
  }

  // The button and F1 open index.html from the start-up working directory;
  // the wait cursor shows only while the request runs, never over the message.
  void helpFromTheMainWindow_data() {
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("opens");
    QTest::newRow("button, opened") << false << true;
    QTest::newRow("button, failed") << false << false;
    QTest::newRow("F1, opened") << true << true;
    QTest::newRow("F1, failed") << true << false;
  }
  void helpFromTheMainWindow() {
    QFETCH(bool, byKey);
    QFETCH(bool, opens);
    QTemporaryDir start, later;
    CursorWatchingPrompts prompts;
    prompts.files.push_back(QString());  // first run: no plug-in folder chosen
    PigmoraWindows windows;
    {
      const WorkingDirectory cwd(start.path());
      windows = CreateWindows(prompts, start.filePath("pigmora.bin"));
    }
    TMainForm& form = *windows.mainForm;
    const WorkingDirectory moved(later.path());  // does not move the help folder
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));

    prompts.documentsOpen.push_back(opens);
    if (!opens) prompts.answers.push_back(Answer::Ok);
    if (byKey)
      QTest::keyClick(&form, Qt::Key_F1);
    else
      QTest::mouseClick(form.Controls().SBT_Help, Qt::LeftButton);

    QCOMPARE(prompts.documents, std::vector<QString>{start.path() + "/MANUAL/index.html"});
    QCOMPARE(prompts.atOpen, std::vector<Qt::CursorShape>{Qt::WaitCursor});
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    if (opens) {
      QVERIFY(prompts.messages.empty());
      return;
    }
    QCOMPARE(prompts.messages.size(), 1u);
    QCOMPARE(prompts.messages[0].text, QString("ヘルプファイルを開くことが出来ませんでした。"));
    QCOMPARE(prompts.messages[0].caption, QString("ヘルプ"));
    QCOMPARE(prompts.messages[0].icon, MessageIcon::Warning);
    QCOMPARE(prompts.messages[0].buttons, MessageButtons::Ok);
    QCOMPARE(prompts.atMessage, std::vector<Qt::CursorShape>{Qt::ArrowCursor});
  }

  void helpFolderInTheRoot() {
    const WorkingDirectory cwd("/");
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    prompts.files.push_back(QString());
    PigmoraWindows windows = CreateWindows(prompts, dir.filePath("pigmora.bin"));
    QCOMPARE(windows.mainForm->Fields().ManualDirectory, QString("/MANUAL/"));
  }

  // Qt's opener reports success once it has started, whatever the page; what
  // it cannot know is checked first.
  void systemOpenerFailsOnWhatIsNoReadableFile() {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("MANUAL");
    SystemPrompts prompts;
    QVERIFY(!prompts.OpenDocument(dir.filePath("MANUAL/index.html")));
    QVERIFY(!prompts.OpenDocument(dir.filePath("MANUAL")));
  }

  // The pages that the program opens, every picture they show and every
  // place they link to exist.
  void helpPagesAreComplete() {
    const QDir manual(PIGMORA_MANUAL);
    auto read = [&](const QString& page) {
      QFile file(manual.filePath(page));
      return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QRegularExpression reference("(?:src|href)=\"([^\"#:]*)(?:#([^\"]*))?\"");
    for (const QString page : {kMainHelpPage, kSettingsHelpPage}) {
      const QString html = read(page);
      QVERIFY2(html.contains("<meta charset=\"utf-8\">"), qPrintable(page));
      for (auto m = reference.globalMatch(html); m.hasNext();) {
        const auto match = m.next();
        const QString target = match.captured(1).isEmpty() ? page : match.captured(1);
        const QString where = page + " → " + match.captured(0);
        QVERIFY2(QFile::exists(manual.filePath(target)), qPrintable(where));
        if (!match.captured(2).isEmpty())
          QVERIFY2(read(target).contains("id=\"" + match.captured(2) + "\""), qPrintable(where));
      }
    }
  }
};

QTEST_MAIN(AboutHelpTest)
#include "tst_about_help.moc"

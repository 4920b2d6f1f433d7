// The settings dialog: hand-over, take-back, browsing, help and Alt letters.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "Setting_src.h"
#include "Widgets.h"
#include "fonts.h"
#include "form_fixture.h"
#include "window_test.h"

using namespace pigmora;

namespace {

// Checks the settings dialog mostly from the main window's side. A test queues a handler in
// prompts.modals and clicks the settings button; the handler then plays the user inside the dialog
// and returns its result, and the test compares the window's captions, templates, hints and fields
// afterwards. Answers for file, message and help prompts are queued beforehand in the same way.
// The last tests build a TSetting directly with prompts of their own, where no main window is
// needed. The names below follow the order of Captions().
const char* const kCaptionEdits[] = {"ED_Text", "ED_Link", "ED_VLink", "ED_ALink"};
// In the order of the form's Templates and of the hints: ED_CopyEx01 is index 6 and ED_CopyEx02
// index 7, as okTakesEverythingBack expects.
const char* const kTemplateEdits[] = {"ED_CopyText", "ED_CopyLink",  "ED_CopyVLink",
                                      "ED_CopyALink", "ED_CopySelBack", "ED_CopyBack",
                                      "ED_CopyEx01", "ED_CopyEx02",  "ED_CopyEx03"};

// findChild returns null for an unknown name and the callers use the result at once, so a renamed
// edit must be renamed in the lists above too.
QLineEdit* Edit(QDialog& d, const char* name) { return d.findChild<QLineEdit*>(name); }

QStringList Captions(const TMainForm& f) {
  return {f.Controls().LBL_Text->text(), f.Controls().LBL_Link->text(), f.Controls().LBL_VLink->text(), f.Controls().LBL_ALink->text()};
}

QStringList Templates(const TMainForm& f) {
  return QStringList(f.Fields().Templates.begin(), f.Fields().Templates.end());
}

// Keyboard focus and Alt letters depend on the active window, and QApplication::focusWidget() is
// null without one.
void Activate(QDialog& d) {
  QApplication::setActiveWindow(&d);
  QVERIFY(QTest::qWaitForWindowActive(&d));
}

}  // namespace

class SettingsDialogTest : public WindowTest {
  Q_OBJECT

  void Open() { QTest::mouseClick(f->Controls().SBT_Setting, Qt::LeftButton); }

 protected:
  // Written before the window starts, so the form loads known values that the tests can recognise
  // in the dialog.
  void Prepare() override { fx->WriteSettings(FullSettingsText()); }
  Start HowEachTestStarts() const override { return Start::Hidden; }

 private slots:

  // Browsing for plug-ins starts in the folder the field names, when it exists.
  void pluginBrowseStartsInTheNamedFolder_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("startsThere");
    // The folder is named by the build and has to exist when the test runs, since an existing
    // folder alone is offered as the start.
    QTest::newRow("existing folder") << PIGMORA_SPI_DIR << true;
    QTest::newRow("missing folder") << "/nonexistent/spi" << false;
    QTest::newRow("empty") << QString() << false;
  }
  void pluginBrowseStartsInTheNamedFolder() {
    QFETCH(QString, field);
    QFETCH(bool, startsThere);
    fx->prompts.files.push_back(QString());
    // The handler runs inside Open(), while the locals it captures by reference are still alive.
    // What it will need must be queued before that call.
    fx->prompts.modals.push_back([&](QDialog& d) {
      Edit(d, "ED_SPILocation")->setText(field);
      QTest::mouseClick(d.findChild<QToolButton*>("SBT_SPISerch"), Qt::LeftButton);
      return int(QDialog::Rejected);
    });
    Open();
    QCOMPARE(fx->prompts.fileAsks.size(), 1u);
    // For a folder that does not exist the request names none at all; the unusable path is not
    // passed on.
    QCOMPARE(fx->prompts.fileAsks[0].request.directory, startsThere ? field : QString());
  }

  // The dialog shows the main window's values; Cancel after changing every
  // one of them (and browsing) changes nothing.
  void opensWithTheValuesAndCancelKeepsThem() {
    const QStringList captions = Captions(*f);
    const QStringList templates = Templates(*f);
    const QStringList hints = Hints(*f);
    QStringList shownCaptions, shownTemplates;
    QString shownFolder;
    // This and the page of -1 start out different from the expected values, so the checks fail if
    // the handler never ran.
    bool shownConfirm = true;
    int page = -1;
    fx->prompts.files.push_back("/opt/other/ifpng.spi");
    fx->prompts.modals.push_back([&](QDialog& d) {
      page = d.findChild<QTabWidget*>("PC_SettingPage")->currentIndex();
      for (const char* name : kCaptionEdits) shownCaptions << Edit(d, name)->text();
      for (const char* name : kTemplateEdits) shownTemplates << Edit(d, name)->text();
      shownFolder = Edit(d, "ED_SPILocation")->text();
      shownConfirm = d.findChild<QCheckBox*>("CB_EndKakunin")->isChecked();

      for (const char* name : kCaptionEdits) Edit(d, name)->setText("x");
      for (const char* name : kTemplateEdits) Edit(d, name)->setText("y");
      QTest::mouseClick(d.findChild<QToolButton*>("SBT_SPISerch"), Qt::LeftButton);
      d.findChild<QCheckBox*>("CB_EndKakunin")->setChecked(true);
      // Leaves by the key a user would press and returns the dialog's own result, so the test
      // covers how Escape is handled as well.
      QTest::keyClick(&d, Qt::Key_Escape);
      return d.result();
    });
    Open();
    QCOMPARE(fx->prompts.modalAsks, std::vector<QString>{"Setting"});
    QCOMPARE(page, 0);
    QCOMPARE(shownCaptions, QStringList({"本文", "リンク", "既読", "活性"}));
    QCOMPARE(shownTemplates, QStringList({"#%TC", "%LRo", "%VCx", "%ACa", "s%SC", "w%WC",
                                          "%TR%TG", "e2", "テンプレ%VC"}));
    QCOMPARE(shownFolder, QString("/opt/spi"));
    QVERIFY(!shownConfirm);

    QCOMPARE(Captions(*f), captions);
    // Compared with copies taken before the dialog opened, since the edits were all overwritten
    // inside it.
    QCOMPARE(Templates(*f), templates);
    QCOMPARE(Hints(*f), hints);
    QCOMPARE(f->Fields().PluginDirectory, QString("/opt/spi"));
    QVERIFY(!f->Fields().ConfirmExit);
  }

  // OK takes every value back: the preview and the hints at once, the exit
  // confirmation at the next exit, the plug-in folder from the next start.
  void okTakesEverythingBack() {
    // QLineEdit holds 32767 characters unless told otherwise. At 40003 this template would lose
    // its end, with the %TC, if the dialog kept that limit.
    const QString longTemplate = QString(40000, 'a') + "%TC";
    fx->prompts.files.push_back("/srv/susie/ifjpeg.spi");
    QString browsed;
    fx->prompts.modals.push_back([&](QDialog& d) {
      // One caption looks like markup and one is empty; both must come back unchanged.
      const QStringList captions{"ア", "イ", "<b>ウ</b>", ""};
      for (int i = 0; i < 4; ++i) Edit(d, kCaptionEdits[i])->setText(captions[i]);
      Edit(d, "ED_CopyText")->setText("color:#%TCx");
      Edit(d, "ED_CopyEx01")->clear();
      Edit(d, "ED_CopyEx02")->setText(longTemplate);
      QTest::mouseClick(d.findChild<QToolButton*>("SBT_SPISerch"), Qt::LeftButton);
      browsed = Edit(d, "ED_SPILocation")->text();
      d.findChild<QCheckBox*>("CB_EndKakunin")->setChecked(true);
      QTest::mouseClick(d.findChild<QPushButton*>("BBTN_Ok"), Qt::LeftButton);
      return d.result();
    });
    Open();
    QCOMPARE(fx->prompts.fileAsks.size(), 1u);
    QCOMPARE(fx->prompts.fileAsks[0].request.title, QString("SUSIEﾌﾟﾗｸﾞｲﾝﾌｧｲﾙのあるﾃﾞｨﾚｸﾄﾘを指定"));
    QCOMPARE(fx->prompts.fileAsks[0].request.filter, QString("SUSIEﾌﾟﾗｸﾞｲﾝ(*.SPI)|*.SPI"));
    // The user picks a plug-in file, but the field receives the folder that contains it.
    QCOMPARE(browsed, QString("/srv/susie"));

    QCOMPARE(Captions(*f), QStringList({"ア", "イ", "<b>ウ</b>", ""}));
    // With Qt's automatic text format the label would draw <b> as bold type instead of showing the
    // characters.
    QCOMPARE(f->Controls().LBL_VLink->textFormat(), Qt::PlainText);
    QCOMPARE(f->Fields().Templates[0], QString("color:#%TCx"));
    QCOMPARE(f->Fields().Templates[7], longTemplate);
    const QStringList hints = Hints(*f);
    // The text colour is (10, 20, 30). %TCx writes it in small hexadecimal digits, and %TC, in
    // hint 7, in capitals.
    QCOMPARE(hints[0], QString("color:#0a141e"));
    QCOMPARE(hints[6], QString());
    QCOMPARE(hints[7], QString(40000, 'a') + "0A141E");
    QCOMPARE(f->Fields().PluginDirectory, QString("/srv/susie"));
    QVERIFY(f->Fields().ConfirmExit);

    // The next exit asks; its answer Yes writes the new folder for the next start.
    fx->prompts.answers.push_back(Answer::Yes);
    QTest::mouseClick(f->Controls().SBT_End, Qt::LeftButton);
    QCOMPARE(fx->prompts.messages.size(), 1u);
    QCOMPARE(fx->prompts.messages[0].text, QString("このプログラムを終了しますか？"));
    fx->Drop();
    // A new window reads the settings again, so this shows that the folder was written out and not
    // just kept in the old window.
    QCOMPARE(fx->Start().Fields().PluginDirectory, QString("/srv/susie"));
  }

  void clearedConfirmationEndsWithoutAsking() {
    // Set in the form and not in the settings file, so the dialog opens with the box ticked and
    // the handler has something to clear.
    f->Fields().ConfirmExit = true;
    fx->prompts.modals.push_back([](QDialog& d) {
      d.findChild<QCheckBox*>("CB_EndKakunin")->setChecked(false);
      // Return presses the default button, which is OK, so this also covers accepting by keyboard.
      QTest::keyClick(&d, Qt::Key_Return);
      return d.result();
    });
    Open();
    QVERIFY(!f->Fields().ConfirmExit);
    QTest::mouseClick(f->Controls().SBT_End, Qt::LeftButton);  // strict prompts: a question would fail
    QVERIFY(fx->prompts.messages.empty());
  }

  // F1 on every page and the Help button open settei.html from the main
  // window's help folder; a failure is told and the dialog stays open.
  void helpOpensTheSettingsPage() {
    // One result for each opening: five pages with F1, then the Help button. The last one fails,
    // which is why a single message and a single answer are expected.
    fx->prompts.documentsOpen = {true, true, true, true, true, false};
    fx->prompts.answers.push_back(Answer::Ok);
    bool stillOpen = false;
    fx->prompts.modals.push_back([&](QDialog& d) {
      Activate(d);
      auto* pages = d.findChild<QTabWidget*>("PC_SettingPage");
      for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        // Sent to the widget with the focus, as a real key press would be, to show that F1 gets
        // through from inside a page. The dialog itself serves when nothing has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d,
                        Qt::Key_F1);
      }
      QTest::mouseClick(d.findChild<QPushButton*>("BBTN_Help"), Qt::LeftButton);
      // A dialog that has not been closed is visible and has the result 0. This is noted inside
      // the handler, because the handler's return ends the dialog.
      stillOpen = d.isVisible() && d.result() == 0;
      return int(QDialog::Rejected);
    });
    Open();
    QCOMPARE(fx->prompts.documents.size(), 6u);
    for (const QString& path : fx->prompts.documents)
      QCOMPARE(path, f->Fields().ManualDirectory + "settei.html");
    QCOMPARE(fx->prompts.messages.size(), 1u);
    QCOMPARE(fx->prompts.messages[0].text, QString("ヘルプファイルを開くことが出来ませんでした。"));
    QCOMPARE(fx->prompts.messages[0].caption, QString("ヘルプ"));
    QCOMPARE(fx->prompts.messages[0].icon, MessageIcon::Warning);
    QVERIFY(stillOpen);
  }

  // Letters repeat between pages: T, L, V and A on pages 0 and 2, S on pages 1 and 2. The shown
  // page must therefore decide which edit gets the focus.
  void altLetterMovesToItsEdit_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("edit");
    QTest::newRow("Text") << 0 << int(Qt::Key_T) << "ED_Text";
    QTest::newRow("Link") << 0 << int(Qt::Key_L) << "ED_Link";
    QTest::newRow("VLink") << 0 << int(Qt::Key_V) << "ED_VLink";
    QTest::newRow("ALink") << 0 << int(Qt::Key_A) << "ED_ALink";
    QTest::newRow("Susie") << 1 << int(Qt::Key_S) << "ED_SPILocation";
    QTest::newRow("copy Text") << 2 << int(Qt::Key_T) << "ED_CopyText";
    QTest::newRow("copy Link") << 2 << int(Qt::Key_L) << "ED_CopyLink";
    QTest::newRow("copy VLink") << 2 << int(Qt::Key_V) << "ED_CopyVLink";
    QTest::newRow("copy ALink") << 2 << int(Qt::Key_A) << "ED_CopyALink";
    QTest::newRow("copy cell") << 2 << int(Qt::Key_S) << "ED_CopySelBack";
    QTest::newRow("copy back") << 2 << int(Qt::Key_W) << "ED_CopyBack";
    QTest::newRow("extra 1") << 3 << int(Qt::Key_1) << "ED_CopyEx01";
    QTest::newRow("extra 2") << 3 << int(Qt::Key_2) << "ED_CopyEx02";
    QTest::newRow("extra 3") << 3 << int(Qt::Key_3) << "ED_CopyEx03";
  }
  void altLetterMovesToItsEdit() {
    QFETCH(int, page);
    QFETCH(int, key);
    QFETCH(QString, edit);
    ScriptedPrompts prompts;
    // Shown without the main window and its modal loop. The help folder can be a made-up one, as
    // no help is opened here.
    TSetting d(prompts, SettingValues{}, "/nowhere/");
    d.show();
    Activate(d);
    d.PC_SettingPage->setCurrentIndex(page);
    // Starts the focus away from the edits, so an edit that already had it cannot make the test
    // pass.
    d.BBTN_Ok->setFocus();
    QTest::keyClick(&d, Qt::Key(key), Qt::AltModifier);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), edit);
  }

  void lineBreaksNeverEnterAValue() {
    ScriptedPrompts prompts;
    TSetting d(prompts, SettingValues{}, "/nowhere/");
    // insert() works at the cursor as pasting does. The text is cut at the first line break, so
    // "[Copy]" never becomes a line of its own in a value.
    d.ED_CopyText->insert("%TC\n[Copy]");
    // A carriage return ends the value too, and no stray character is left after "/opt".
    d.ED_SPILocation->insert("/opt\r\nx");
    QCOMPARE(d.Values().templates[0], QString("%TC"));
    QCOMPARE(d.Values().pluginDirectory, QString("/opt"));
  }

  void dialogAsDesigned() {
    ScriptedPrompts prompts;
    TSetting d(prompts, SettingValues{}, "/nowhere/");
    QCOMPARE(d.windowTitle(), QString("設定"));
    QCOMPARE(d.size(), QSize(362, 269));
    QStringList pages;
    for (int i = 0; i < d.PC_SettingPage->count(); ++i) pages << d.PC_SettingPage->tabText(i);
    // The order fixes the page numbers used by altLetterMovesToItsEdit, and the count of five the
    // number of F1 presses in helpOpensTheSettingsPage.
    QCOMPARE(pages, QStringList({"テキスト", "Ｓｕｓｉｅ", "コピー１", "コピー２", "その他"}));
    // clearedConfirmationEndsWithoutAsking relies on this when it accepts with Return.
    QVERIFY(d.BBTN_Ok->isDefault());
    QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
  }
};

QTEST_MAIN(SettingsDialogTest)
#include "tst_settings_dialog.moc"

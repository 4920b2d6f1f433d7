// The copy buttons and the copy confirmation dialog.
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "Copy_src.h"
#include "fonts.h"
#include "form_fixture.h"
#include "window_test.h"

using namespace pigmora;

// Follows text from a template through a copy button's hint and the confirmation dialog to the
// clipboard. Clicking a button opens the dialog modally, so a test first queues a handler in the
// prompts; that handler reads or edits the field, closes the dialog and returns its result.
// Afterwards the test looks at the clipboard, which Prepare fills with a known text so that a
// cancelled copy can be told from a completed one.
class CopyTest : public WindowTest {
  Q_OBJECT

  // Scripts the next copy dialog: optionally types a text, then presses a key.
  void Script(QString* shown, const QString& typed, Qt::Key key) {
    // The handler runs later, inside the click that opens the dialog. It copies the text, the key
    // and the pointer, so the string behind shown must still exist at that click.
    fx->prompts.modals.push_back([=](QDialog& d) {
      auto* edit = d.findChild<QLineEdit*>("ED_Default");
      *shown = edit->text();
      // A null text means the field is left as offered. Otherwise the content is selected first,
      // so that typing replaces it instead of adding to it.
      if (!typed.isNull()) {
        edit->selectAll();
        QTest::keyClicks(edit, typed);
      }
      QTest::keyClick(edit, key);
      return d.result();
    });
  }

 protected:
  void Prepare() override { QGuiApplication::clipboard()->setText("before"); }
  Start HowEachTestStarts() const override { return Start::Hidden; }

 private slots:

  // Each row pairs a button's object name with the code it offers in the starting scheme; the
  // values must follow the column order.
  void okCopiesTheHint_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("code");
    QTest::newRow("LINK") << "SBT_Link" << "0000EE";
    QTest::newRow("背景") << "SBT_Back" << "FFFFFF";
    QTest::newRow("拡張１") << "SBT_Ex01" << "000000";
    QTest::newRow("拡張２") << "SBT_Ex02" << "0000EE";
    QTest::newRow("拡張３") << "SBT_Ex03" << "551A8B";
  }
  void okCopiesTheHint() {
    QFETCH(QString, button);
    QFETCH(QString, code);
    QString shown;
    // With no text typed, shown and the clipboard must both equal the offered code, which
    // separates a wrong offer from a wrong copy.
    Script(&shown, QString(), Qt::Key_Return);
    QTest::mouseClick(f->findChild<QToolButton*>(button), Qt::LeftButton);
    QCOMPARE(fx->prompts.modalAsks, std::vector<QString>{"Copy"});
    QCOMPARE(shown, code);
    QCOMPARE(QGuiApplication::clipboard()->text(), code);
  }

  void editedTextIsCopiedAndTheHintStays() {
    QString shown;
    Script(&shown, "color:#0000ee", Qt::Key_Return);
    QTest::mouseClick(f->Controls().SBT_Link, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("color:#0000ee"));
    QCOMPARE(f->Controls().SBT_Link->toolTip(), QString("0000EE"));
    // The edit belongs to this one copy: the template keeps its placeholder %LC, which still
    // expands to 0000EE in the hint.
    QCOMPARE(f->Fields().Templates[1], QString("%LC"));
  }

  // The field is changed before Escape, so an edit that leaked out would show up as "changed" in
  // place of "before".
  void cancelLeavesTheClipboard() {
    QString shown;
    Script(&shown, "changed", Qt::Key_Escape);
    QTest::mouseClick(f->Controls().SBT_Text, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
  }

  void cancelButtonLeavesTheClipboard() {
    fx->prompts.modals.push_back([](QDialog& d) {
      d.findChild<QLineEdit*>("ED_Default")->setText("changed");
      QTest::mouseClick(d.findChild<QPushButton*>("BBTN_Cansel"), Qt::LeftButton);
      return d.result();
    });
    QTest::mouseClick(f->Controls().SBT_Text, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
  }

  // A one-line field: pasted text ends at its first line break, wherever the
  // cursor stands, and never reaches the clipboard.
  void pastedLineBreakEndsThePaste_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("copied");
    QTest::newRow("LF") << "ab\ncd" << "00ab0000";
    QTest::newRow("CRLF") << "ab\r\ncd" << "00ab0000";
    QTest::newRow("CR") << "ab\rcd" << "00ab0000";
    // Nothing stands before the break, so nothing is inserted and the offered 000000 is copied
    // unchanged.
    QTest::newRow("leading break") << "\nab" << "000000";
    QTest::newRow("no break") << "ab" << "00ab0000";
  }
  void pastedLineBreakEndsThePaste() {
    QFETCH(QString, pasted);
    QFETCH(QString, copied);
    // Replaces the text set by Prepare, since the paste below reads the same clipboard that the
    // copy then overwrites.
    QGuiApplication::clipboard()->setText(pasted);
    fx->prompts.modals.push_back([](QDialog& d) {
      auto* edit = d.findChild<QLineEdit*>("ED_Default");
      // Position 2 splits the offered 000000 into 00 and 0000, so pasting "ab" and a break gives
      // 00ab0000. At either end the test could not show that the rest of the field survives.
      edit->setCursorPosition(2);
      QTest::keySequence(edit, QKeySequence::Paste);
      QTest::mouseClick(d.findChild<QPushButton*>("BBTN_Ok"), Qt::LeftButton);
      return d.result();
    });
    QTest::mouseClick(f->Controls().SBT_Text, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
  }

  void japaneseTemplateIsCopiedWhole() {
    f->Fields().Templates[6] = "文字色：#%TC；";
    // The test writes the template directly, so the hints have to be rebuilt before the click; %TC
    // then becomes 000000 between the full-width characters.
    f->RefreshCopyHints();
    QString shown;
    Script(&shown, QString(), Qt::Key_Enter);
    QTest::mouseClick(f->Controls().SBT_Ex01, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("文字色：#000000；"));
  }

  // A template of several lines (a whole stylesheet) is copied whole; the
  // one-line field shows it with its breaks marked and cannot cut it short.
  void templateOfSeveralLinesIsCopiedWhole() {
    f->Fields().Templates[7] = "a {\n  color: #%LC;\r\n}";
    f->RefreshCopyHints();
    QString shown;
    Script(&shown, "typed over", Qt::Key_Return);
    QTest::mouseClick(f->Controls().SBT_Ex02, Qt::LeftButton);
    // Both kinds of break appear as the same mark with a space on either side; the two further
    // spaces before "color" are the template's own indentation.
    QCOMPARE(shown, QString("a { \u21B5   color: #0000EE; \u21B5 }"));
    // The typed text has no effect, and LF and CRLF come through as they were, so the copy is not
    // taken from the one-line field.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("a {\n  color: #0000EE;\r\n}"));
  }

  void dialogAsDesigned() {
    TCopy d;
    QCOMPARE(d.windowTitle(), QString("クリップボードへのコピー"));
    QCOMPARE(d.size(), QSize(289, 107));
    QCOMPARE(d.Label1->text(), QString("コピーする文字列を確認してください。"));
    QCOMPARE(d.ED_Default->geometry(), QRect(40, 40, 217, 20));
    // The default button is what lets Return in the text field accept the dialog, as the scripted
    // tests do.
    QVERIFY(d.BBTN_Ok->isDefault());
    QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
  }
};

QTEST_MAIN(CopyTest)
#include "tst_copy.moc"

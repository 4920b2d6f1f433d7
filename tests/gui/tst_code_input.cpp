// The colour code input dialog, opened from the working colour's fields.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QUndoStack>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "CodeInput_src.h"
#include "DefColor_src.h"
#include "fonts.h"
#include "form_fixture.h"
#include "window_test.h"

using namespace pigmora;

namespace {

// Looks the field up by its object name; a wrong name gives a null pointer, which the callers do
// not expect.
QLineEdit* Field(QDialog& d, const char* name) { return d.findChild<QLineEdit*>(name); }

// Selecting everything first makes the keys replace the old content from the first position of the
// mask. Positions left over count as 0, so typing "12" into a three-digit field gives 120.
void Type(QLineEdit* field, const QString& keys) {
  field->selectAll();
  QTest::keyClicks(field, keys);
}

// The caption must match exactly one row. Scrolling comes before the rectangle is read, because
// the rectangle is in viewport coordinates and a click on a row outside the visible part would
// miss.
void ClickRow(QDialog& d, const QString& caption) {
  auto* list = d.findChild<QTreeWidget*>("LV_ColorList");
  const QList<QTreeWidgetItem*> found = list->findItems(caption, Qt::MatchExactly);
  QCOMPARE(found.size(), 1);
  list->scrollToItem(found[0]);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
}

// Indexed by form number, which starts at 1; the empty first entry only fills index 0.
const char* const kRadios[] = {"", "RB_RGB", "RB_HTML", "RB_VB"};

}  // namespace

class CodeInputTest : public WindowTest {
  Q_OBJECT

  void SetWorking(int r, int g, int b) {
    f->Controls().SLB_R->setValue(r);
    f->Controls().SLB_G->setValue(g);
    f->Controls().SLB_B->setValue(b);
  }
  // The dialog is modal, so this returns after it has closed. What happens inside is scripted by
  // the function queued in prompts.modals, which must be there before this call.
  void Open() { QTest::mouseDClick(f->Controls().ED_G, Qt::LeftButton); }

 protected:
  // The tests work on a window that is not shown; the one that needs shortcuts shows it itself.
  Start HowEachTestStarts() const override { return Start::Hidden; }

 private slots:

  void opensFilledInTheShownRadix_data() {
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QStringList>("fields");  // R, G, B, HTML, VB as shown
    // The VB number has red in its low byte: 255 + 128 * 256 + 0 * 65536 = 33023. It stays
    // decimal, and the HTML code hexadecimal, whichever radix the window shows; the R, G and B
    // fields follow the radix.
    QTest::newRow("decimal") << false << QStringList{"255", "128", "000", "FF8000", "00033023"};
    QTest::newRow("hexadecimal") << true << QStringList{"FF", "80", "00", "FF8000", "00033023"};
  }
  void opensFilledInTheShownRadix() {
    QFETCH(bool, hex);
    QFETCH(QStringList, fields);
    SetWorking(255, 128, 0);
    if (hex) f->Controls().SBT_16->click();
    QStringList shown;
    bool rgbSelected = false;
    // The function collects what it sees and the checks follow after Open, since QCOMPARE leaves
    // with a plain return, which a function returning int cannot do. Capturing by reference is
    // fine here because it runs while Open is still on the stack.
    fx->prompts.modals.push_back([&](QDialog& d) {
      for (const char* name : {"MED_R", "MED_G", "MED_B", "MED_HTML", "MED_VB"})
        shown << Field(d, name)->displayText();
      rgbSelected = d.findChild<QRadioButton*>("RB_RGB")->isChecked();
      return int(QDialog::Rejected);
    });
    Open();
    QCOMPARE(fx->prompts.modalAsks, std::vector<QString>{"CodeInput"});
    QCOMPARE(shown, fields);
    QVERIFY(rgbSelected);
  }

  // Typed keys go through the real masked fields; OK hands the converted
  // texts to the main window, which moves the sliders and re-expands the hints.
  void okConvertsTheSelectedForm_data() {
    QTest::addColumn<bool>("hex");
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("typed");  // into R, G, B, or into the one field
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("hint");
    // 999 is cut to 255. "5" fills the first of three positions and reads as 500, also cut to 255,
    // and "12" reads as 120, which is 78 in hexadecimal.
    QTest::newRow("RGB decimal, clamped and empty positions")
        << false << 1 << QStringList{"999", "5", "12"} << QStringList{"255", "255", "120"}
        << "FFFF78";
    // A letter past F counts as F: "zz" gives FF and "G1" gives F1. A lone "a" fills the high
    // digit, so it gives A0 and not 0A.
    QTest::newRow("RGB hexadecimal, letters past F")
        << true << 1 << QStringList{"zz", "G1", "a"} << QStringList{"0FF", "0F1", "0A0"}
        << "FFF1A0";
    QTest::newRow("HTML decimal GHIJKL") << false << 2 << QStringList{"GHIJKL"}
                                         << QStringList{"255", "255", "255"} << "FFFFFF";
    QTest::newRow("HTML hexadecimal, empty positions")
        << true << 2 << QStringList{"ff"} << QStringList{"0FF", "000", "000"} << "FF0000";
    // 99999999 is above 16777215, the largest 24-bit number, so it ends as white instead of
    // wrapping round to some other colour.
    QTest::newRow("VB clamped") << false << 3 << QStringList{"99999999"}
                                << QStringList{"255", "255", "255"} << "FFFFFF";
    QTest::newRow("VB red in the low byte") << false << 3 << QStringList{"00000255"}
                                            << QStringList{"255", "000", "000"} << "FF0000";
    // The digits are read as decimal even with the window in hexadecimal: 65536 is 1 in the third
    // byte, so blue becomes 1.
    QTest::newRow("VB hexadecimal") << true << 3 << QStringList{"00065536"}
                                    << QStringList{"000", "000", "001"} << "000001";
  }
  void okConvertsTheSelectedForm() {
    QFETCH(bool, hex);
    QFETCH(int, form);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, texts);
    QFETCH(QString, hint);
    if (hex) f->Controls().SBT_16->click();
    fx->prompts.modals.push_back([&](QDialog& d) {
      // The form is chosen before typing, because the fields of the other forms are disabled and
      // would not take the keys.
      d.findChild<QRadioButton*>(kRadios[form])->click();
      if (form == 1) {
        Type(Field(d, "MED_R"), typed[0]);
        Type(Field(d, "MED_G"), typed[1]);
        Type(Field(d, "MED_B"), typed[2]);
      } else {
        Type(Field(d, form == 2 ? "MED_HTML" : "MED_VB"), typed[0]);
      }
      QTest::mouseClick(d.findChild<QPushButton*>("BBTN_Ok"), Qt::LeftButton);
      return d.result();
    });
    Open();
    // Index -1 is the working colour and 0 the Text target, which is selected at the start; the
    // dialog's result must reach both.
    QCOMPARE(Texts(*f, -1), texts);
    QCOMPARE(Texts(*f, 0), texts);
    QCOMPARE(BrokenInvariant(*f), QString());  // sliders and preview follow
    QCOMPARE(Hints(*f)[0], hint);
    QCOMPARE(Hints(*f)[6], hint);  // Ex01 is %TC too
  }

  // The CSS form reads any CSS colour as it is typed, says what it lost on
  // the way or what is wrong, and OK takes only a colour.
  void theCssFormReadsAnyCssColour_data() {
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");  // the line under the field
    QTest::addColumn<QString>("note");   // the start of the line below it
    QTest::addColumn<QStringList>("texts");  // after OK; empty when OK is disabled
    // The red of sRGB written in another colour space: rounding to whole channel values must land
    // exactly on 255, 0, 0.
    QTest::newRow("oklch red") << false << "oklch(62.8% 0.2577 29.23)" << "読み取った色：#FF0000" << ""
                               << QStringList{"255", "000", "000"};
    // A lightness of 25% at full saturation puts green at half, 128, which the window shows as 080
    // in hexadecimal.
    QTest::newRow("hsl green, hexadecimal") << true << "hsl(120 100% 25%)" << "読み取った色：#008000" << ""
                                            << QStringList{"000", "080", "000"};
    // This red lies outside sRGB, so it is brought to the nearby FF0B0C, that is 255, 11, 12, and
    // the note tells of the colour outside.
    QTest::newRow("display-p3 red") << false << "color(display-p3 1 0 0)" << "読み取った色：#FF0B0C"
                                    << "sRGB の外の色 color(srgb " << QStringList{"255", "011", "012"};
    QTest::newRow("alpha dropped") << false << "RGB(0 90 200 / 80%)" << "読み取った色：#005AC8"
                                   << "不透明度 0.8 は使わず" << QStringList{"000", "090", "200"};
    // An empty list stands for refusal: OK must be disabled and the working colour must stay as it
    // was.
    QTest::newRow("no colour") << false << "rgb(1 2)" << "読み取れません" << "値が足りません" << QStringList{};
    QTest::newRow("not a name") << false << "あかいろ" << "読み取れません" << "色の名前ではありません（1 文字目）"
                                << QStringList{};
  }
  void theCssFormReadsAnyCssColour() {
    QFETCH(bool, hex);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, note);
    QFETCH(QStringList, texts);
    if (hex) f->Controls().SBT_16->click();
    // A known colour unlike any of the expected results, so a refused text can be told from one
    // that was taken.
    SetWorking(1, 2, 3);
    QString shownLine, noteLine;
    bool okEnabled = true;
    fx->prompts.modals.push_back([&](QDialog& d) {
      d.findChild<QRadioButton*>("RB_CSS")->click();
      Field(d, "ED_CSS")->setText(typed);  // the keyboard of the tests knows no kana
      shownLine = d.findChild<QLabel*>("LBL_CSSColour")->text();
      noteLine = d.findChild<QLabel*>("LBL_CSSNote")->text();
      okEnabled = d.findChild<QPushButton*>("BBTN_Ok")->isEnabled();
      QTest::keyClick(Field(d, "ED_CSS"), Qt::Key_Return);  // Enter does nothing while it is no colour
      // Where Enter was ignored the dialog is still open and has to be closed here; where Enter
      // was taken it is already hidden and its accepted result must not be overwritten.
      if (d.isVisible()) d.reject();
      return d.result();
    });
    Open();
    QCOMPARE(shownLine, shown);
    // Every string starts with an empty one, so an expected empty note needs its own check that
    // the line really is empty.
    QVERIFY2(note.isEmpty() ? noteLine.isEmpty() : noteLine.startsWith(note), qPrintable(noteLine));
    QCOMPARE(okEnabled, !texts.isEmpty());
    const QStringList before = {"001", "002", "003"};
    QCOMPARE(Texts(*f, -1), texts.isEmpty() ? before : texts);
  }

  // Ctrl+V in the main window takes a CSS colour from the clipboard as one
  // step; text that is no colour is refused with a word and changes nothing.
  void aCssColourPastedIsTheWorkingColour() {
    f->show();  // shortcuts reach a window that is shown
    QApplication::setActiveWindow(f);
    QVERIFY(QTest::qWaitForWindowActive(f));
    // Link is selected so that the paste is seen in target 1, whose starting colour 0, 0, 238
    // differs from the pasted one.
    f->Controls().RB_Link->setChecked(true);
    // The blanks around the name must be ignored. The name is the CSS colour 663399, or 102, 51,
    // 153.
    QGuiApplication::clipboard()->setText("  rebeccapurple ");
    QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Texts(*f, 1), QStringList({"102", "051", "153"}));
    QCOMPARE(f->Controls().Undo->undoText(), QString("色の貼り付け"));
    // A single undo must bring back the three channels together, which shows that the paste was
    // one step.
    f->Controls().Undo->undo();
    QCOMPARE(Texts(*f, 1), QStringList({"000", "000", "238"}));

    // The text contains markup so that the message can be checked to quote it unchanged.
    QGuiApplication::clipboard()->setText("<b>no colour</b>");
    fx->prompts.answers.push_back(Answer::Ok);
    QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(fx->prompts.messages.size(), 1u);
    QCOMPARE(fx->prompts.messages[0].caption, QString("Pigmora 色の貼り付け"));
    QVERIFY(fx->prompts.messages[0].text.startsWith("クリップボードの文字は色ではありません。\n<b>no colour</b>\n"));
    QCOMPARE(Texts(*f, 1), QStringList({"000", "000", "238"}));
  }

  void switchingFormsConvertsNothing() {
    SetWorking(255, 128, 0);
    QString rgbAtOk;
    fx->prompts.modals.push_back([&](QDialog& d) {
      // Red is changed in the RGB form and then left behind. Its field must keep 010, while the
      // HTML field keeps the FF8000 it was opened with, so OK gives 255, 128, 0.
      Type(Field(d, "MED_R"), "010");
      d.findChild<QRadioButton*>("RB_HTML")->click();
      rgbAtOk = Field(d, "MED_R")->displayText();
      QTest::keyClick(Field(d, "MED_HTML"), Qt::Key_Return);
      return d.result();
    });
    Open();
    QCOMPARE(rgbAtOk, QString("010"));
    QCOMPARE(Texts(*f, -1), QStringList({"255", "128", "000"}));
  }

  void cancelChangesNothing() {
    SetWorking(1, 2, 3);
    const QStringList hints = Hints(*f);
    fx->prompts.modals.push_back([&](QDialog& d) {
      Type(Field(d, "MED_R"), "200");
      QTest::keyClick(Field(d, "MED_R"), Qt::Key_Escape);
      return d.result();
    });
    Open();
    QCOMPARE(Texts(*f, -1), QStringList({"001", "002", "003"}));
    QCOMPARE(f->Controls().SLB_R->value(), 1);
    // The hints are compared too, since they are built from the colour and would show a change
    // that was made and only partly taken back.
    QCOMPARE(Hints(*f), hints);
  }

  // The defined colours dialog fills the HTML field on OK only.
  void definedColourFillsTheHtmlField() {
    QString afterCancel;
    // The scripts are used in the order the dialogs open. This one runs first and is still running
    // when its two clicks on SB_DEFCOLOR use up the two queued after it.
    fx->prompts.modals.push_back([&](QDialog& d) {
      d.findChild<QRadioButton*>("RB_HTML")->click();
      auto* button = d.findChild<QToolButton*>("SB_DEFCOLOR");
      QTest::mouseClick(button, Qt::LeftButton);  // answered with CORAL
      QTest::mouseClick(button, Qt::LeftButton);  // cancelled after choosing RED
      afterCancel = Field(d, "MED_HTML")->displayText();
      QTest::mouseClick(d.findChild<QPushButton*>("BBTN_Ok"), Qt::LeftButton);
      return d.result();
    });
    auto choose = [](const char* name, bool ok) {
      // The inner function copies name and ok, because it runs during Open, long after this call
      // and its parameters are gone.
      return [name, ok](QDialog& d) {
        QTest::mouseClick(d.findChild<QToolButton*>("SB_ColorName"), Qt::LeftButton);
        ClickRow(d, name);
        QTest::keyClick(&d, ok ? Qt::Key_Return : Qt::Key_Escape);
        return d.result();
      };
    };
    fx->prompts.modals.push_back(choose("CORAL", true));
    fx->prompts.modals.push_back(choose("RED", false));
    Open();
    QCOMPARE(fx->prompts.modalAsks, (std::vector<QString>{"CodeInput", "DefColor", "DefColor"}));
    // Read after the second dialog was cancelled: CORAL, FF7F50 or 255, 127, 80, must still be
    // there, so the RED chosen in it left no trace.
    QCOMPARE(afterCancel, QString("FF7F50"));
    QCOMPARE(Texts(*f, -1), QStringList({"255", "127", "080"}));
  }

  void formButtonsEnableAndColourTheirFields() {
    ScriptedPrompts prompts;
    TCodeInput d(prompts, {true, "000", "000", "000"});
    d.show();
    const QColor window = d.palette().color(QPalette::Base);
    const QColor face = d.palette().color(QPalette::Button);
    // If the two colours were equal, the comparisons below would pass whatever colour the fields
    // had.
    QVERIFY(window != face);
    QRadioButton* radios[] = {d.RB_RGB, d.RB_HTML, d.RB_VB};
    for (int form = 1; form <= 3; ++form) {
      radios[form - 1]->click();
      // The number beside each widget is the form it belongs to; the widget must be enabled for
      // that form and for no other.
      const std::pair<QWidget*, int> fields[] = {
          {d.MED_R, 1}, {d.MED_G, 1}, {d.MED_B, 1}, {d.MED_HTML, 2}, {d.SB_DEFCOLOR, 2},
          {d.MED_VB, 3}};
      for (const auto& [w, owner] : fields) {
        QCOMPARE(w->isEnabled(), owner == form);
        // The button is left out of the colour check, as the enabled and disabled look by base
        // colour concerns the text fields.
        if (w != d.SB_DEFCOLOR)
          QCOMPARE(w->palette().color(QPalette::Base), owner == form ? window : face);
      }
    }
  }

  void dialogAsDesigned() {
    ScriptedPrompts prompts;
    TCodeInput d(prompts, {true, "000", "000", "000"});
    QCOMPARE(d.windowTitle(), QString("カラーコード入力"));
    QCOMPARE(d.size(), QSize(275, 240));  // the CSS form's rows below the other three
    QVERIFY(d.BBTN_Ok->isDefault());
    QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(d.Accepted, 0);
    // Full-width digits pass Qt's digit positions but are no code.
    d.show();
    d.MED_R->selectAll();
    // Sent as key events carrying their text, since a full-width digit has no key code of its own.
    // The first key must be dropped without using up a position: the 2 then lands in front and the
    // field shows 200.
    for (const QString& key : {QString("１"), QString("2")})
      QTest::sendKeyEvent(QTest::Click, d.MED_R, Qt::Key_unknown, key, Qt::NoModifier);
    QCOMPARE(d.MED_R->displayText(), QString("200"));
  }
};

QTEST_MAIN(CodeInputTest)
#include "tst_code_input.moc"

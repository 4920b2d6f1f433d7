// The colour code input dialog, opened from the working colour's fields.
#include <QDialog>
#include <QLineEdit>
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

QLineEdit* Field(QDialog& d, const char* name) { return d.findChild<QLineEdit*>(name); }

void Type(QLineEdit* field, const QString& keys) {
  field->selectAll();
  QTest::keyClicks(field, keys);
}

void ClickRow(QDialog& d, const QString& caption) {
  auto* list = d.findChild<QTreeWidget*>("LV_ColorList");
  const QList<QTreeWidgetItem*> found = list->findItems(caption, Qt::MatchExactly);
  QCOMPARE(found.size(), 1);
  list->scrollToItem(found[0]);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
}

const char* const kRadios[] = {"", "RB_RGB", "RB_HTML", "RB_VB"};

}  // namespace

class CodeInputTest : public WindowTest {
  Q_OBJECT

  void SetWorking(int r, int g, int b) {
    f->Controls().SLB_R->setValue(r);
    f->Controls().SLB_G->setValue(g);
    f->Controls().SLB_B->setValue(b);
  }
  void Open() { QTest::mouseDClick(f->Controls().ED_G, Qt::LeftButton); }

 protected:
  Start HowEachTestStarts() const override { return Start::Hidden; }

 private slots:

  void opensFilledInTheShownRadix_data() {
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QStringList>("fields");  // R, G, B, HTML, VB as shown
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
    QTest::newRow("RGB decimal, clamped and empty positions")
        << false << 1 << QStringList{"999", "5", "12"} << QStringList{"255", "255", "120"}
        << "FFFF78";
    QTest::newRow("RGB hexadecimal, letters past F")
        << true << 1 << QStringList{"zz", "G1", "a"} << QStringList{"0FF", "0F1", "0A0"}
        << "FFF1A0";
    QTest::newRow("HTML decimal GHIJKL") << false << 2 << QStringList{"GHIJKL"}
                                         << QStringList{"255", "255", "255"} << "FFFFFF";
    QTest::newRow("HTML hexadecimal, empty positions")
        << true << 2 << QStringList{"ff"} << QStringList{"0FF", "000", "000"} << "FF0000";
    QTest::newRow("VB clamped") << false << 3 << QStringList{"99999999"}
                                << QStringList{"255", "255", "255"} << "FFFFFF";
    QTest::newRow("VB red in the low byte") << false << 3 << QStringList{"00000255"}
                                            << QStringList{"255", "000", "000"} << "FF0000";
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
    QCOMPARE(Texts(*f, -1), texts);
    QCOMPARE(Texts(*f, 0), texts);
    QCOMPARE(BrokenInvariant(*f), QString());  // sliders and preview follow
    QCOMPARE(Hints(*f)[0], hint);
    QCOMPARE(Hints(*f)[6], hint);  // Ex01 is %TC too
  }

  void switchingFormsConvertsNothing() {
    SetWorking(255, 128, 0);
    QString rgbAtOk;
    fx->prompts.modals.push_back([&](QDialog& d) {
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
    QCOMPARE(Hints(*f), hints);
  }

  // The defined colours dialog fills the HTML field on OK only.
  void definedColourFillsTheHtmlField() {
    QString afterCancel;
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
    QCOMPARE(afterCancel, QString("FF7F50"));
    QCOMPARE(Texts(*f, -1), QStringList({"255", "127", "080"}));
  }

  void formButtonsEnableAndColourTheirFields() {
    ScriptedPrompts prompts;
    TCodeInput d(prompts, {true, "000", "000", "000"});
    d.show();
    const QColor window = d.palette().color(QPalette::Base);
    const QColor face = d.palette().color(QPalette::Button);
    QVERIFY(window != face);
    QRadioButton* radios[] = {d.RB_RGB, d.RB_HTML, d.RB_VB};
    for (int form = 1; form <= 3; ++form) {
      radios[form - 1]->click();
      const std::pair<QWidget*, int> fields[] = {
          {d.MED_R, 1}, {d.MED_G, 1}, {d.MED_B, 1}, {d.MED_HTML, 2}, {d.SB_DEFCOLOR, 2},
          {d.MED_VB, 3}};
      for (const auto& [w, owner] : fields) {
        QCOMPARE(w->isEnabled(), owner == form);
        if (w != d.SB_DEFCOLOR)
          QCOMPARE(w->palette().color(QPalette::Base), owner == form ? window : face);
      }
    }
  }

  void dialogAsDesigned() {
    ScriptedPrompts prompts;
    TCodeInput d(prompts, {true, "000", "000", "000"});
    QCOMPARE(d.windowTitle(), QString("カラーコード入力"));
    QCOMPARE(d.size(), QSize(275, 156));
    QVERIFY(d.BBTN_Ok->isDefault());
    QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(d.Accepted, 0);
    // Full-width digits pass Qt's digit positions but are no code.
    d.show();
    d.MED_R->selectAll();
    for (const QString& key : {QString("１"), QString("2")})
      QTest::sendKeyEvent(QTest::Click, d.MED_R, Qt::Key_unknown, key, Qt::NoModifier);
    QCOMPARE(d.MED_R->displayText(), QString("200"));
  }
};

QTEST_MAIN(CodeInputTest)
#include "tst_code_input.moc"

// Colour targets, the working colour, the radix and the colour dialog.
#include <algorithm>
#include <cstdlib>

#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "Widgets.h"
#include "fonts.h"
#include "form_fixture.h"
#include "window_test.h"

using namespace pigmora;

// Each slot drives the sliders, radio buttons and radix buttons as a user would, then reads the
// result back in several places that must agree. Texts gives three channel texts for one target,
// or for the working colour at index -1, and Hints gives six hexadecimal digits per target.
// FontColour and BackColour read what the preview shows. Selecting a target loads its colour into
// the working fields, and later slider moves are written to that target alone. The expected values
// start from the default scheme, so a changed default colour breaks many of them.
class ColoursTest : public WindowTest {
  Q_OBJECT

 protected:
  Start HowEachTestStarts() const override { return Start::Hidden; }

 private slots:
  void radixSwitchesBothWaysAndKeepsEverythingElse() {
    f->Controls().SLB_R->setValue(171);
    const QStringList hints = Hints(*f);
    QTest::mouseClick(f->Controls().SBT_16, Qt::LeftButton);
    QVERIFY(f->Controls().SBT_16->isChecked() && !f->Controls().SBT_10->isChecked());
    // Both radices are padded to three digits: 238 is 14 * 16 + 14, so it reads 0EE, and the 171
    // set above reads 0AB.
    QCOMPARE(Texts(*f, 1), QStringList({"000", "000", "0EE"}));
    QCOMPARE(Texts(*f, 2), QStringList({"055", "01A", "08B"}));
    QCOMPARE(Texts(*f, -1), QStringList({"0AB", "000", "000"}));
    QCOMPARE(f->Controls().SLB_R->value(), 171);
    // The hints are hexadecimal in either radix, so a switch must leave them as they were.
    QCOMPARE(Hints(*f), hints);
    QCOMPARE(BrokenInvariant(*f), QString());

    QTest::mouseClick(f->Controls().SBT_16, Qt::LeftButton);  // already down: converts nothing
    // Converting twice would take the 055 for decimal 55 and turn it into 037.
    QCOMPARE(Texts(*f, 2), QStringList({"055", "01A", "08B"}));

    QTest::mouseClick(f->Controls().SBT_10, Qt::LeftButton);
    QCOMPARE(Texts(*f, 1), QStringList({"000", "000", "238"}));
    QCOMPARE(Texts(*f, 2), QStringList({"085", "026", "139"}));
    QCOMPARE(Texts(*f, 0), QStringList({"171", "000", "000"}));
    QTest::mouseClick(f->Controls().SBT_10, Qt::LeftButton);
    // Here a repeated conversion would read 085 as hexadecimal and give 133.
    QCOMPARE(Texts(*f, 2), QStringList({"085", "026", "139"}));
  }

  void sliderWritesTheRadixOfTheButtons() {
    QTest::mouseClick(f->Controls().SBT_16, Qt::LeftButton);
    f->Controls().SLB_G->setValue(171);
    QCOMPARE(f->Controls().ED_G->text(), QString("0AB"));
    QCOMPARE(Texts(*f, 0), QStringList({"000", "0AB", "000"}));
    QCOMPARE(Hints(*f)[0], QString("00AB00"));
    QTest::mouseClick(f->Controls().SBT_10, Qt::LeftButton);
    f->Controls().SLB_G->setValue(170);
    QCOMPARE(f->Controls().ED_G->text(), QString("170"));
  }

  void keyboardAndPageStepsMoveTheWorkingColour() {
    // Blue starts at 0 in the default black text, and Page Down raises a horizontal bar: 0 + 16 +
    // 1 + 1 - 1 = 17.
    QTest::keyClick(f->Controls().SLB_B, Qt::Key_PageDown);
    QTest::keyClick(f->Controls().SLB_B, Qt::Key_Right);
    QTest::keyClick(f->Controls().SLB_B, Qt::Key_Right);
    QTest::keyClick(f->Controls().SLB_B, Qt::Key_Left);
    QCOMPARE(f->Controls().ED_B->text(), QString("017"));  // the page keys step by 16
    QCOMPARE(FontColour(f->Controls().LBL_Text), QColor(0, 0, 17));
  }

  // The sliders are drawn in strips; they must look like a plain scroll bar
  // (a line cut at a strip's edge may round a pixel or two differently).
  void slidersLookLikePlainScrollBars() {
    // The plain bar shares the slider's parent, geometry and range, so both handles should have
    // the same size and place at equal values.
    QScrollBar plain(Qt::Horizontal, f);
    plain.setGeometry(f->Controls().SLB_G->geometry());
    plain.setRange(0, 255);
    plain.show();
    // Both ends, the values next to them and the middle.
    for (int v : {0, 1, 127, 254, 255}) {
      f->Controls().SLB_G->setValue(v);
      plain.setValue(v);
      const QImage drawn = f->Controls().SLB_G->grab().toImage(), expected = plain.grab().toImage();
      QCOMPARE(drawn.size(), expected.size());
      // The largest difference in a single channel over the whole image; up to 3 of 255 passes as
      // rounding.
      int worst = 0;
      for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
          const QRgb a = drawn.pixel(x, y), b = expected.pixel(x, y);
          worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                            std::abs(qBlue(a) - qBlue(b))});
        }
      QVERIFY2(worst <= 3, qPrintable(QString("value %1: a pixel differs by %2").arg(v).arg(worst)));
    }
  }

  void selBackRecoloursAllFourLabelsOnly() {
    f->Controls().RB_SelBack->setChecked(true);
    QCOMPARE(Texts(*f, -1), QStringList({"255", "255", "255"}));
    f->Controls().SLB_R->setValue(100);
    // Only red was lowered, from 255 to 100, so the labels turn 64FFFF while entry 5 below stays
    // white and the text colour stays black.
    for (const QWidget* l : {f->Controls().LBL_Text, f->Controls().LBL_Link, f->Controls().LBL_VLink, f->Controls().LBL_ALink})
      QCOMPARE(BackColour(l), QColor(100, 255, 255));
    QCOMPARE(Texts(*f, 4), QStringList({"100", "255", "255"}));
    QCOMPARE(Texts(*f, 5), QStringList({"255", "255", "255"}));
    QCOMPARE(Texts(*f, 0), QStringList({"000", "000", "000"}));
    QCOMPARE(Hints(*f)[4], QString("64FFFF"));
  }

  void selectingAnotherTargetLoadsItAndKeepsTheEditedOne() {
    f->Controls().SLB_R->setValue(12);
    f->Controls().RB_Link->setChecked(true);
    QCOMPARE(Texts(*f, -1), QStringList({"000", "000", "238"}));
    QCOMPARE(f->Controls().SLB_B->value(), 238);
    // Loading the link colour moves red from 12 back to 0. That move must not reach the target
    // just left, which still has to read 012.
    QCOMPARE(f->Controls().SLB_R->value(), 0);
    QCOMPARE(Texts(*f, 0), QStringList({"012", "000", "000"}));
    QCOMPARE(FontColour(f->Controls().LBL_Text), QColor(12, 0, 0));
    f->Controls().RB_Back->setChecked(true);
    f->Controls().SLB_G->setValue(0);
    // White with its green taken out is 255, 0, 255, and the page background shows on the scroll
    // area's viewport.
    QCOMPARE(BackColour(f->Controls().SCB_Wall->viewport()), QColor(255, 0, 255));
  }

  void doubleClickOnALabelSelectsItsTarget() {
    QTest::mouseDClick(f->Controls().LBL_VLink, Qt::LeftButton);
    QTest::mouseRelease(f->Controls().LBL_VLink, Qt::LeftButton);  // a double-click ends with a release
    QVERIFY(f->Controls().RB_VLink->isChecked());
    QCOMPARE(Texts(*f, -1), QStringList({"085", "026", "139"}));
    QCOMPARE(f->GetWorkingColour(), (std::array<int, 3>{85, 26, 139}));
  }

  void colourDialogTakesTheChosenColour_data() {
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("decimal") << false << QStringList({"255", "128", "000"});
    QTest::newRow("hexadecimal") << true << QStringList({"0FF", "080", "000"});
  }
  void colourDialogTakesTheChosenColour() {
    QFETCH(bool, hex);
    QFETCH(QStringList, texts);
    if (hex) QTest::mouseClick(f->Controls().SBT_16, Qt::LeftButton);
    f->Controls().RB_ALink->setChecked(true);
    // The answer has to be queued before the click, because the click is what asks for a colour.
    fx->prompts.colours.push_back(QColor(255, 128, 0));
    QTest::mouseClick(f->Controls().SBT_Rgb, Qt::LeftButton);
    // The dialog must be offered the selected target's present colour, here the default 0000EE.
    QCOMPARE(fx->prompts.colourAsks.back(), QColor(0, 0, 238));
    QCOMPARE(Texts(*f, -1), texts);
    QCOMPARE(Texts(*f, 3), texts);
    QVERIFY(f->Controls().RB_ALink->isChecked());
    QCOMPARE(FontColour(f->Controls().LBL_ALink), QColor(255, 128, 0));
    QCOMPARE(Hints(*f)[3], QString("FF8000"));
  }

  void cancelledColourDialogChangesNothing() {
    f->Controls().RB_VLink->setChecked(true);
    const QStringList hints = Hints(*f);
    // An empty optional stands for a cancelled dialog.
    fx->prompts.colours.push_back(std::nullopt);
    QTest::mouseClick(f->Controls().SBT_Rgb, Qt::LeftButton);
    // Without this count the test would also pass if the button never asked for a colour.
    QCOMPARE(fx->prompts.colourAsks.size(), 1u);
    QCOMPARE(Texts(*f, -1), QStringList({"085", "026", "139"}));
    QVERIFY(f->Controls().RB_VLink->isChecked());
    QCOMPARE(Hints(*f), hints);
  }

  // A whole scheme put back (as an undo does) shows everywhere at once.
  void anotherSchemeShowsWhole() {
    // This is a copy, so the window shows none of the edits until SetScheme. Select comes before
    // SetWorkingColour because the colour goes to the selected target; the other way round it
    // would land on the body text.
    Scheme other = f->CurrentScheme();
    other.SwitchRadix(Radix::Hexadecimal);
    other.Select(Target::VLink);
    other.SetWorkingColour(1, 2, 3);
    f->SetScheme(other);
    QVERIFY(f->Controls().SBT_16->isChecked() && f->Controls().RB_VLink->isChecked());
    QCOMPARE(Texts(*f, 2), QStringList({"001", "002", "003"}));
    QCOMPARE(f->GetWorkingColour(), (std::array<int, 3>{1, 2, 3}));
    QCOMPARE(FontColour(f->Controls().LBL_VLink), QColor(1, 2, 3));
    QCOMPARE(Hints(*f)[2], QString("010203"));
    QVERIFY(f->CurrentScheme() == other);
    // A default scheme must also bring back the decimal radix and the body text as target, not
    // just the colours.
    f->SetScheme(Scheme());
    QVERIFY(f->Controls().SBT_10->isChecked() && f->Controls().RB_Text->isChecked());
    QCOMPARE(Texts(*f, 2), QStringList({"085", "026", "139"}));
    QCOMPARE(Hints(*f)[2], QString("551A8B"));
  }

  void setWorkingColourMovesSlidersAndClamps() {
    f->Controls().RB_Link->setChecked(true);
    // Out-of-range channels stop at the nearest end: 300 becomes 255 and -5 becomes 0, while 17
    // passes through as hexadecimal 11.
    f->SetWorkingColour(300, -5, 17);
    QCOMPARE(f->GetWorkingColour(), (std::array<int, 3>{255, 0, 17}));
    QCOMPARE(Texts(*f, 1), QStringList({"255", "000", "017"}));
    QCOMPARE(Hints(*f)[1], QString("FF0011"));
  }
};

QTEST_MAIN(ColoursTest)
#include "tst_colours.moc"

// The preview: styles, transparency, link press, layout and font.
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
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

// Works the form's controls as a user would and checks what the four preview labels then show:
// font, underline, background, text colour and place. Font choices come from answers queued in the
// scripted prompts before the button is clicked, with an empty optional for a cancelled dialog.
// Labels() gives the labels in the order Text, Link, VLink, ALink, which the redraw test also uses
// as the index into LabelHome. Several expected colours build on the form's starting ones: link
// (0, 0, 238), visited link (85, 26, 139) and black text.
class PreviewTest : public WindowTest {
  Q_OBJECT

  std::array<PreviewLabel*, 4> Labels() const { return {f->Controls().LBL_Text, f->Controls().LBL_Link, f->Controls().LBL_VLink, f->Controls().LBL_ALink}; }

 protected:
  // Fonts, colours and simulated clicks can be tested without a window on screen. The redraw test
  // needs real scroll ranges and shows the form itself.
  Start HowEachTestStarts() const override { return Start::Hidden; }

 private slots:

  void stylesFollowTheButtons_data() {
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::newRow("bold, no underline") << true << false << false;
    QTest::newRow("underline only") << false << false << true;
    QTest::newRow("italic and underline") << false << true << true;
  }
  void stylesFollowTheButtons() {
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    if (bold) QTest::mouseClick(f->Controls().SBT_Bold, Qt::LeftButton);
    if (italic) QTest::mouseClick(f->Controls().SBT_Italic, Qt::LeftButton);
    f->Controls().CB_LinkUnderLine->setChecked(underline);
    for (const PreviewLabel* l : Labels()) {
      QCOMPARE(l->font().bold(), bold);
      QCOMPARE(l->font().italic(), italic);
      // The tick box governs the three links; plain text stays without an underline even when it
      // is ticked.
      QCOMPARE(l->font().underline(), underline && l != f->Controls().LBL_Text);
    }
    // The button toggles, so the expected state is the opposite of the row's: bold goes off in the
    // first row and on in the other two.
    QTest::mouseClick(f->Controls().SBT_Bold, Qt::LeftButton);  // comes up (or goes down) again
    QCOMPARE(f->Controls().LBL_ALink->font().bold(), !bold);
  }

  void untickingTransparencyShowsTheCells() {
    for (const PreviewLabel* l : Labels()) QVERIFY(!l->autoFillBackground());
    f->Controls().CB_SelBackNashi->setChecked(false);
    for (const PreviewLabel* l : Labels()) {
      QVERIFY(l->autoFillBackground());
      QCOMPARE(BackColour(l), QColor(Qt::white));
    }
    // The slider acts on the selected target, so the cell background is chosen first. White with
    // its green at 0 is (255, 0, 255).
    f->Controls().RB_SelBack->setChecked(true);
    f->Controls().SLB_G->setValue(0);
    for (const PreviewLabel* l : Labels()) QCOMPARE(BackColour(l), QColor(255, 0, 255));
    f->Controls().CB_SelBackNashi->setChecked(true);
    for (const PreviewLabel* l : Labels()) QVERIFY(!l->autoFillBackground());
  }

  void pressingALinkShowsTheActiveColour_data() { YesOrNo("hexadecimal", "decimal", "hexadecimal"); }
  void pressingALinkShowsTheActiveColour() {
    QFETCH(bool, hexadecimal);
    if (hexadecimal) QTest::mouseClick(f->Controls().SBT_16, Qt::LeftButton);
    f->Controls().RB_ALink->setChecked(true);
    // Only red moves; green 0 and blue 238 are the starting values.
    f->Controls().SLB_R->setValue(200);  // active link (200, 0, 238)
    QTest::mousePress(f->Controls().LBL_Link, Qt::LeftButton);
    QCOMPARE(FontColour(f->Controls().LBL_Link), QColor(200, 0, 238));
    f->Controls().RB_Link->setChecked(true);
    // The release must bring back the link colour as it is now, (0, 99, 238), so a colour
    // remembered at the press would fail here.
    f->Controls().SLB_G->setValue(99);  // link changed while pressed
    QTest::mouseRelease(f->Controls().LBL_Link, Qt::LeftButton);
    QCOMPARE(FontColour(f->Controls().LBL_Link), QColor(0, 99, 238));

    // The right button shows the active colour as well.
    QTest::mousePress(f->Controls().LBL_VLink, Qt::RightButton);
    QCOMPARE(FontColour(f->Controls().LBL_VLink), QColor(200, 0, 238));
    QTest::mouseRelease(f->Controls().LBL_VLink, Qt::RightButton);
    QCOMPARE(FontColour(f->Controls().LBL_VLink), QColor(85, 26, 139));

    // Plain text has no active state and stays black, while the active link has the active colour
    // whether pressed or not.
    QTest::mousePress(f->Controls().LBL_Text, Qt::LeftButton);
    QTest::mousePress(f->Controls().LBL_ALink, Qt::LeftButton);
    QCOMPARE(FontColour(f->Controls().LBL_Text), QColor(0, 0, 0));
    QCOMPARE(FontColour(f->Controls().LBL_ALink), QColor(200, 0, 238));
    QTest::mouseRelease(f->Controls().LBL_Text, Qt::LeftButton);
    QCOMPARE(BrokenInvariant(*f), QString());
  }

  void redrawPutsTheLabelsBackInTheVisibleArea() {
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    f->Controls().IMG_Wall->show();  // a large wallpaper makes the box scroll
    f->RestorePreviewLayout();
    // Lets the event loop handle the layout requests, so that the scroll bars have their new
    // ranges before they are read.
    QTest::qWait(1);
    QScrollBar* h = f->Controls().SCB_Wall->horizontalScrollBar();
    QScrollBar* v = f->Controls().SCB_Wall->verticalScrollBar();
    // setValue clamps to the range, so with a smaller maximum the scrolling below would fall short
    // and the positions would not fit.
    QVERIFY(h->maximum() > 100 && v->maximum() > 50);
    h->setValue(100);
    v->setValue(50);
    // The label's home is (31, 19): 31 - 100 = -69 and 19 - 50 = -31, so it is now scrolled out of
    // view.
    QCOMPARE(f->Controls().LBL_Text->mapTo(f->Controls().SCB_Wall->viewport(), QPoint()), QPoint(-69, -31));
    QTest::mouseClick(f->Controls().SBT_Byouga, Qt::LeftButton);
    // The scroll bars stay where they are and the labels move instead. Text goes to (131, 69) in
    // the scrolled contents, which is (31, 19) in the viewport again.
    QCOMPARE(h->value(), 100);
    for (std::size_t i = 0; i < 4; ++i) {
      const PreviewLabel* l = Labels()[i];
      QCOMPARE(l->mapTo(f->Controls().SCB_Wall->viewport(), QPoint()), f->Fields().LabelHome[i].topLeft());
      QCOMPARE(l->size(), QSize(170, 45));
    }
  }

  void chosenFontKeepsEachLabelsColour() {
    f->Controls().RB_Link->setChecked(true);
    f->Controls().SLB_R->setValue(50);
    QFont chosen("IPAGothic");
    chosen.setPointSize(24);
    // Underline and strike-out are set in the chosen font to show that neither is simply copied:
    // strike-out is dropped, and the plain text gets no underline.
    chosen.setUnderline(true);
    chosen.setStrikeOut(true);
    fx->prompts.fonts.push_back(chosen);
    QTest::mouseClick(f->Controls().SBT_Font, Qt::LeftButton);
    for (const PreviewLabel* l : Labels()) {
      QCOMPARE(l->font().family(), QString("IPAGothic"));
      // 24 points at 96 dots per inch are 24 * 96 / 72 = 32 pixels.
      QCOMPARE(l->font().pixelSize(), 32);
      QVERIFY(!l->font().strikeOut());
      QCOMPARE(l->font().underline(), l != f->Controls().LBL_Text);
    }
    QCOMPARE(FontColour(f->Controls().LBL_Link), QColor(50, 0, 238));
    QCOMPARE(FontColour(f->Controls().LBL_VLink), QColor(85, 26, 139));
    QCOMPARE(BrokenInvariant(*f), QString());
  }

  // The dialog lists installed faces, so it must be offered the one the
  // substituted family name draws with; OK without a change alters nothing.
  void fontDialogStartsOnTheDrawnFace() {
    // QFont keeps the family that was asked for, QFontInfo tells the one really used. The two
    // differ here because the asked family is substituted.
    const QFontInfo drawn(f->Controls().LBL_Text->font());
    QVERIFY(drawn.family() != "ＭＳ Ｐゴシック");
    fx->prompts.fonts.push_back(std::nullopt);
    QTest::mouseClick(f->Controls().SBT_Font, Qt::LeftButton);
    const QFont offered = fx->prompts.fontAsks.back();
    QCOMPARE(offered.family(), drawn.family());
    QCOMPARE(offered.pointSize(), 14);
    QVERIFY(QFontDatabase::families().contains(offered.family()));

    const QFont before = f->Controls().LBL_Link->font();
    // Accepting the offered font unchanged must not replace the asked family with the substitute's
    // name, although that is the name the dialog returned.
    fx->prompts.fonts.push_back(offered);
    QTest::mouseClick(f->Controls().SBT_Font, Qt::LeftButton);
    QCOMPARE(f->Controls().LBL_Link->font(), before);
    QCOMPARE(f->Controls().LBL_Text->font().family(), QString("ＭＳ Ｐゴシック"));
  }

  void cancelledFontChangesNothing() {
    fx->prompts.fonts.push_back(std::nullopt);
    QTest::mouseClick(f->Controls().SBT_Font, Qt::LeftButton);
    // Shows that the dialog was really asked for, so the unchanged font is due to the cancel.
    QCOMPARE(fx->prompts.fontAsks.size(), 1u);
    QCOMPARE(f->Controls().LBL_Link->font().family(), QString("ＭＳ Ｐゴシック"));
    // 14 points at 96 dots per inch are 18.67 pixels, rounded to 19.
    QCOMPARE(f->Controls().LBL_Link->font().pixelSize(), 19);
  }
};

QTEST_MAIN(PreviewTest)
#include "tst_preview.moc"

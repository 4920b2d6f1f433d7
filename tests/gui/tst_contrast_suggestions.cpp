// The contrast check's suggestions: a chip and a code in each failing row for
// the chosen level, Enter and a double-click apply them through the main
// window as the user would, and the whole-scheme fix shows before and after.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "ContrastCheck_src.h"
#include "Widgets.h"
#include "colour_code.h"
#include "fonts.h"
#include "scheme_fix.h"
#include "window_test.h"

using namespace pigmora;

namespace {

// Drives the contrast window's suggestions from both sides: tests set colours through the main
// window's sliders, read the offer from the table and the label below it, apply it, and then check
// the main window again. Started opens the contrast window with Ctrl+K and keeps its pointer in w,
// which the tests rely on. Expected results come from fixed codes, or from SchemePairs and
// FixScheme run on the same scheme, so the table is compared with the underlying calculation. The
// prompts in fx stand in for file and message dialogs, and their answers must be queued before the
// click that opens one.
constexpr int kSuggestionColumn = 9;

// A missing item gives a marker text instead of an empty string, so a test expecting an empty
// suggestion cell cannot pass merely because the cell was never filled.
QString Cell(const QTableWidget* t, int row, int column) {
  const QTableWidgetItem* item = t->item(row, column);
  return item ? item->text() : QString("<no item>");
}

QString Hex(DisplayColor c) { return QString::fromStdString(HexCode(c)); }

}  // namespace

class ContrastSuggestionsTest : public WindowTest {
  Q_OBJECT

  TContrastCheck* w = nullptr;

  // The radio button comes first because the sliders act on the checked target; moved earlier,
  // they would recolour the previous one. The channels change one at a time, so the scheme passes
  // through intermediate colours before the last call.
  void SetTarget(QRadioButton* target, int r, int g, int b) {
    target->setChecked(true);
    f->Controls().SLB_R->setValue(r);
    f->Controls().SLB_G->setValue(g);
    f->Controls().SLB_B->setValue(b);
  }
  DisplayColor Colour(Target t) const { return f->SchemeColours()[static_cast<std::size_t>(t)]; }
  // Works from the scheme and the page rules, not from the table's texts, so it can confirm a fix
  // independently of what the window displays.
  bool AllPass(ContrastLevel level) const {
    for (const ContrastPair& p : SchemePairs(f->SchemeColours(), f->CurrentPageRules()))
      if (!RowPasses(p, level)) return false;
    return true;
  }

 protected:
  // Ctrl+K is sent to the main window, so that window is made active first. Waiting for exposure
  // matters to the tests that click at cell positions.
  void Started() override {
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QTest::keyClick(f, Qt::Key_K, Qt::ControlModifier);
    w = f->Controls().ContrastWindow;
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
  }

 private slots:

  // 777777 on white: the text darkens to 767676, the nearest grey at 4.5:1.
  void enterAppliesTheSelectedRowsSuggestion() {
    // Row 0 and the AA level are preconditions here: the Return key below acts on the current row,
    // and 767676 is right for 4.5:1 only.
    QCOMPARE(w->LV_Contrast->currentRow(), 0);
    QCOMPARE(w->CB_Level->currentText(), QString("AA 通常文字"));
    SetTarget(f->Controls().RB_Back, 0xFF, 0xFF, 0xFF);
    SetTarget(f->Controls().RB_Text, 0x77, 0x77, 0x77);
    QCOMPARE(Cell(w->LV_Contrast, 0, kSuggestionColumn), QString("前景 767676"));
    QCOMPARE(w->LV_Contrast->item(0, kSuggestionColumn)->data(Qt::UserRole).value<QColor>(), QColor(0x76, 0x76, 0x76));
    QVERIFY(w->LBL_Suggestion->text().contains("777777 から 767676"));
    // Taken once 777777 is set, so a later difference can come only from applying the suggestion.
    const QStringList hintsBefore = Hints(*f);

    SetTarget(f->Controls().RB_Back, 0xFF, 0xFF, 0xFF);  // another target selected: applying selects the text
    // The slider work happened in the main window; the contrast window must be active before its
    // table is sent a key.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->LV_Contrast, Qt::Key_Return);
    QCOMPARE(Hex(Colour(Target::Text)), QString("767676"));
    QVERIFY(f->Controls().RB_Text->isChecked());
    // The colour boxes hold decimal values: 0x76 is 7 × 16 + 6 = 118.
    QCOMPARE(Texts(*f, -1), (QStringList{"118", "118", "118"}));
    QCOMPARE(f->Controls().SLB_G->value(), 0x76);
    QCOMPARE(BrokenInvariant(*f), QString());
    QCOMPARE(FontColour(f->Controls().LBL_Text), QColor(0x76, 0x76, 0x76));
    QVERIFY(Hints(*f) != hintsBefore);
    // 777777 on white is about 4.48:1 and fails, while 767676 is about 4.54:1 and passes. A
    // passing row has nothing left to suggest, so its suggestion cell becomes empty.
    QCOMPARE(Cell(w->LV_Contrast, 0, 4), QString("合格"));
    QCOMPARE(Cell(w->LV_Contrast, 0, kSuggestionColumn), QString());
    QCOMPARE(w->LV_Contrast->currentRow(), 0);
  }

  // White on a light grey page: the page needs the smaller change.
  void aDoubleClickAppliesABackgroundSuggestion() {
    // White on 999999 is about 2.8:1. The text is already as light as it can be, so keeping it
    // light means darkening the page, and 767676 is the first grey to give 4.5:1.
    SetTarget(f->Controls().RB_Back, 0x99, 0x99, 0x99);
    SetTarget(f->Controls().RB_Text, 0xFF, 0xFF, 0xFF);
    QCOMPARE(Cell(w->LV_Contrast, 0, kSuggestionColumn), QString("背景 767676"));
    // Column 0 is used on purpose: the double-click works away from the suggestion cell too. The
    // rectangle is in viewport coordinates, which is why the mouse events go to the viewport.
    const QRect cell = w->LV_Contrast->visualRect(w->LV_Contrast->model()->index(0, 0));
    // A double-click's first press, then the second that Qt reports as a double-click.
    QTest::mousePress(w->LV_Contrast->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(w->LV_Contrast->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w->LV_Contrast->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(Hex(Colour(Target::Back)), QString("767676"));
    QVERIFY(f->Controls().RB_Back->isChecked());
    QCOMPARE(Texts(*f, -1), (QStringList{"118", "118", "118"}));
    QCOMPARE(BrokenInvariant(*f), QString());
  }

  // The same colours, 767676 on the white starting page, pass at 4.5:1 but not at 7:1, so changing
  // the level alone must bring up an offer.
  void theLevelDecidesWhatIsSuggested() {
    SetTarget(f->Controls().RB_Text, 0x76, 0x76, 0x76);
    QCOMPARE(Cell(w->LV_Contrast, 0, kSuggestionColumn), QString());
    w->CB_Level->setCurrentIndex(2);  // AAA normal text: 7:1
    QCOMPARE(w->Level(), ContrastLevel::AaaNormal);
    QCOMPARE(Cell(w->LV_Contrast, 0, kSuggestionColumn), QString("前景 595959"));
    // No grey reaches 7:1 against 8A8A8A, neither the text's nor the page's.
    SetTarget(f->Controls().RB_Back, 0x8A, 0x8A, 0x8A);
    SetTarget(f->Controls().RB_Text, 0x77, 0x77, 0x77);
    // Against 8A8A8A black reaches about 6.1:1 and white about 3.5:1; against 777777 they reach
    // about 4.7:1 and 4.5:1. Moving either colour alone therefore falls short of 7:1.
    QCOMPARE(Cell(w->LV_Contrast, 0, kSuggestionColumn), QString("この色相にはなし"));
    w->LV_Contrast->selectRow(0);
    QVERIFY2(w->LBL_Suggestion->text().contains("7:1 に届きません"), qPrintable(w->LBL_Suggestion->text()));
    QTest::keyClick(w->LV_Contrast, Qt::Key_Return);  // nothing to apply
    QCOMPARE(Hex(Colour(Target::Text)), QString("777777"));
  }

  // A black link on a black page under a mid-grey text: the nearest grey
  // would break リンク／本文; the offer keeps it.
  void aSuggestionThatWouldBreakAnotherRowSaysSo() {
    f->Controls().CB_LinkUnderLine->setChecked(false);  // links against the text count
    // White stands 21:1 from the black page and about 5.3:1 from the 6B6B6B text, so these two
    // link colours add no failures of their own.
    SetTarget(f->Controls().RB_VLink, 0xFF, 0xFF, 0xFF);
    SetTarget(f->Controls().RB_ALink, 0xFF, 0xFF, 0xFF);
    SetTarget(f->Controls().RB_Back, 0, 0, 0);
    SetTarget(f->Controls().RB_Link, 0, 0, 0);
    // The black link is about 3.9:1 from this text. The first grey to reach 4.5:1 on black is
    // 757575, but that is only about 1.2:1 from the text, so the offer has to go further.
    SetTarget(f->Controls().RB_Text, 0x6B, 0x6B, 0x6B);
    QCOMPARE(Cell(w->LV_Contrast, 1, 0), QString("リンク／背景"));
    QVERIFY2(Cell(w->LV_Contrast, 1, kSuggestionColumn).endsWith("（他の行を保つ色）"),
             qPrintable(Cell(w->LV_Contrast, 1, kSuggestionColumn)));
    w->LV_Contrast->selectRow(1);
    QVERIFY2(w->LBL_Suggestion->text().contains("「リンク／本文」"), qPrintable(w->LBL_Suggestion->text()));
    // Copied before applying, because the loop below needs the old verdicts. Both lists must keep
    // the same row order, since they are compared by index.
    const std::vector<ContrastPair> before = w->Pairs();
    w->ApplySuggestion(1);
    const std::vector<ContrastPair> after = SchemePairs(f->SchemeColours(), f->CurrentPageRules());
    QVERIFY(RowPasses(after[1], ContrastLevel::AaNormal));
    // Rows that failed before may go on failing, such as the text on the page at about 3.9:1; what
    // counts is that no passing row is lost.
    for (std::size_t j = 0; j < before.size(); ++j)
      if (RowPasses(before[j], ContrastLevel::AaNormal)) QVERIFY2(RowPasses(after[j], ContrastLevel::AaNormal), before[j].name.data());
  }

  // Over a grey wallpaper only the text can move, against every pixel in view.
  void aTextOverTheWallpaperGetsOneToo() {
    QImage grey(120, 90, QImage::Format_RGB32);
    // White on 808080 is only about 3.9:1, so the text has to darken. The single 909090 pixel
    // gives the wallpaper a second colour to be measured against.
    grey.fill(qRgb(0x80, 0x80, 0x80));
    grey.setPixel(5, 5, qRgb(0x90, 0x90, 0x90));
    const QString path = fx->Dir() + "/grey.bmp";
    QVERIFY(grey.save(path));
    f->Controls().CB_Wall->setChecked(true);
    // The path is queued first because the click asks for a file at once.
    fx->prompts.files.push_back(path);
    QTest::mouseClick(f->Controls().SBT_WallFileSelect, Qt::LeftButton);
    SetTarget(f->Controls().RB_Text, 0x44, 0x44, 0x44);
    QCOMPARE(Cell(w->LV_Contrast, 7, 0), QString("本文／壁紙"));
    const QString offered = Cell(w->LV_Contrast, 7, kSuggestionColumn);
    QVERIFY2(offered.startsWith("前景 "), qPrintable(offered));
    w->LV_Contrast->selectRow(7);
    QVERIFY2(w->LBL_Suggestion->text().contains("見えている壁紙のどの点とも 4.5:1 以上"), qPrintable(w->LBL_Suggestion->text()));
    QTest::keyClick(w->LV_Contrast, Qt::Key_Enter);
    // The label's two characters and a space take positions 0 to 2, so the code is the six
    // characters from position 3; a note after it would be left out.
    QCOMPARE(Hex(Colour(Target::Text)), offered.mid(3, 6));
    QCOMPARE(Cell(w->LV_Contrast, 7, 4), QString("合格"));
  }

  void theWholeSchemeFixShowsBeforeAndAfter() {
    f->Controls().CB_SelBackNashi->setChecked(false);
    SetTarget(f->Controls().RB_SelBack, 0xC0, 0xC0, 0xC0);
    SetTarget(f->Controls().RB_Back, 0x80, 0x80, 0x80);
    SetTarget(f->Controls().RB_Text, 0x40, 0x40, 0x40);
    const SchemeColours before = f->SchemeColours();
    QVERIFY(!AllPass(ContrastLevel::AaNormal));
    // Computed from the same scheme, rules and level as the window uses, before anything is
    // applied, so it can serve as the expected result. Without changes in it, the loop over them
    // would check nothing.
    const std::optional<SchemeFix> fix = FixScheme(before, f->CurrentPageRules(), ContrastLevel::AaNormal);
    QVERIFY(fix && !fix->changes.empty());

    fx->prompts.answers = {Answer::No};
    QTest::mouseClick(w->BTN_FixAll, Qt::LeftButton);
    QCOMPARE(fx->prompts.messages.size(), std::size_t{1});
    const AskedMessage& asked = fx->prompts.messages.back();
    QCOMPARE(asked.caption, QString("配色全体を直す"));
    QCOMPARE(asked.buttons, MessageButtons::YesNo);
    for (const ColourChange& c : fix->changes)
      QVERIFY2(asked.text.contains(Hex(c.from) + " → " + Hex(c.to)), qPrintable(asked.text));
    // Answering No must leave the scheme exactly as it was; the second half of the test also
    // starts from these colours.
    QCOMPARE(f->SchemeColours(), before);

    // From the table's menu this time, and yes.
    fx->prompts.answers = {Answer::Yes};
    QAction* fromMenu = w->TableMenu->actions().at(1);
    QCOMPARE(fromMenu->text(), QString("配色全体を直す(&F)..."));
    fromMenu->trigger();
    QCOMPARE(f->SchemeColours(), fix->colours);
    QVERIFY(AllPass(ContrastLevel::AaNormal));
    QCOMPARE(BrokenInvariant(*f), QString());
    // With the scheme fixed, none of the table's 11 rows may still carry an offer.
    for (int r = 0; r < 11; ++r) QCOMPARE(Cell(w->LV_Contrast, r, kSuggestionColumn), QString());

    // Nothing is left to fix now, so the button reports that instead of asking, and the queued
    // answer is Ok rather than Yes or No.
    fx->prompts.answers = {Answer::Ok};
    QTest::mouseClick(w->BTN_FixAll, Qt::LeftButton);
    QCOMPARE(fx->prompts.messages.back().text, QString("すべての行が AA 通常文字 に合格しています。"));
  }
};

QTEST_MAIN(ContrastSuggestionsTest)
#include "tst_contrast_suggestions.moc"

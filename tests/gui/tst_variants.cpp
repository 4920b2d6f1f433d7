// The light and dark variants in the window: Ctrl+Shift+D makes the other
// one as one step, Ctrl+D switches with no step, each keeps its selection,
// the copy templates and the check see both, and both come back after a restart.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include "ContrastCheck_src.h"
#include "form_fixture.h"
#include "page_style.h"
#include "suggestion.h"
#include "window_test.h"

using namespace pigmora;

class VariantsTest : public WindowTest {
  Q_OBJECT

  void MakeDark() { QTest::keyClick(f, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier); }
  void Switch() { QTest::keyClick(f, Qt::Key_D, Qt::ControlModifier); }
  QLabel* Marker() const { return f->findChild<QLabel*>("VariantMarker"); }
  // What the window says of the variant shown: the title and the marker.
  QString Said() const {
    const QLabel* m = Marker();
    return f->windowTitle() + " / " + (m && m->isVisible() ? m->text() : QString("no marker"));
  }

 protected:
  void Prepare() override { fx->WriteSettings(FullSettingsText()); }

 private slots:
  void theDarkVariantPassesTheLevelAndIsOneStep() {
    const SchemeColours light = f->SchemeColours();
    const int steps = f->Controls().Undo->count();
    QCOMPARE(Said(), QString("Pigmora / no marker"));

    MakeDark();
    QCOMPARE(Said(), QString("Pigmora - ダーク / ダーク"));
    QCOMPARE(RowsFailing(f->SchemeColours(), f->CurrentPageRules(), ContrastLevel::AaNormal), 0u);
    QVERIFY(RelativeLuminance(f->SchemeColours()[5]) < 0.05);
    QCOMPARE(f->Variants().Light().Colours(), light);
    QCOMPARE(f->Controls().Undo->count(), steps + 1);
    QCOMPARE(f->Controls().Undo->undoText(), QString("ダーク配色の作成"));

    // Made again from the dark one (here at AAA large, chosen in the check):
    // it replaces the light variant, again one step.
    QTest::keyClick(f, Qt::Key_K, Qt::ControlModifier);
    TContrastCheck* check = f->Controls().ContrastWindow;
    QVERIFY(check && check->LBL_OtherVariant->isVisible());
    check->CB_Level->setCurrentIndex(static_cast<int>(ContrastLevel::AaaLarge));
    f->activateWindow();
    MakeDark();
    QCOMPARE(Said(), QString("Pigmora - ライト / ライト"));
    QCOMPARE(RowsFailing(f->SchemeColours(), f->CurrentPageRules(), ContrastLevel::AaaLarge), 0u);
    QCOMPARE(f->Controls().Undo->count(), steps + 2);

    f->Controls().Undo->undo();
    QCOMPARE(f->Variants().Light().Colours(), light);
    f->Controls().Undo->undo();
    QCOMPARE(Said(), QString("Pigmora / no marker"));
    QVERIFY(!f->Variants().HasDark());
    QCOMPARE(f->SchemeColours(), light);
    QVERIFY(!check->LBL_OtherVariant->isVisible());
    check->close();
  }

  // The check's line counts the other variant's failing rows at its level.
  void theCheckSaysWhetherTheOtherVariantPasses() {
    f->Controls().CB_LinkUnderLine->setChecked(false);  // the built-in links are too close to the text
    QTest::keyClick(f, Qt::Key_K, Qt::ControlModifier);
    TContrastCheck* check = f->Controls().ContrastWindow;
    f->activateWindow();
    MakeDark();
    const std::size_t failing =
        RowsFailing(f->Variants().Light().Colours(), f->CurrentPageRules(), ContrastLevel::AaNormal);
    QVERIFY(failing > 0);
    QCOMPARE(check->LBL_OtherVariant->text(),
             QString("ライト配色：%1 行が AA 通常文字 を満たしていません。").arg(failing));
    Switch();
    QCOMPARE(check->LBL_OtherVariant->text(), QString("ダーク配色：すべての行が AA 通常文字 を満たしています。"));
    check->close();
  }

  void switchingKeepsEachSelectionAndIsNoStep() {
    MakeDark();
    QTest::mouseClick(f->Controls().RB_Link, Qt::LeftButton);
    const int steps = f->Controls().Undo->count();
    const SchemeColours dark = f->SchemeColours();

    Switch();
    QCOMPARE(Said(), QString("Pigmora - ライト / ライト"));
    QVERIFY(f->Controls().RB_Text->isChecked());
    QCOMPARE(f->SchemeColours(), f->Variants().Light().Colours());
    const ChannelTexts back = f->Variants().Light().TextsOf(Target::Back);
    QCOMPARE(Texts(*f, 5), (QStringList{back[0].c_str(), back[1].c_str(), back[2].c_str()}));
    QCOMPARE(f->Controls().Undo->count(), steps);

    // An edit of the light variant, undone while the dark one is shown,
    // shows the light one again.
    f->Controls().SLB_R->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(f->Controls().Undo->count(), steps + 1);
    Switch();
    QCOMPARE(f->SchemeColours(), dark);
    QVERIFY(f->Controls().RB_Link->isChecked());
    f->Controls().Undo->undo();
    QCOMPARE(f->Variants().ShownVariant(), Variant::Light);
    QCOMPARE(f->Variants().Dark()->Colours(), dark);
  }

  void switchingWithoutADarkVariantSaysHowToMakeOne() {
    fx->prompts.answers.push_back(Answer::Ok);
    Switch();
    QCOMPARE(fx->prompts.messages.size(), std::size_t(1));
    QVERIFY(fx->prompts.messages[0].text.contains("Ctrl+Shift+D"));
    QCOMPARE(Said(), QString("Pigmora / no marker"));
  }

  // A copy template of "%{css}" writes both variants, whichever is shown.
  void theStylesheetTemplateWritesBoth() {
    f->Fields().Templates[6] = "%{css}";
    MakeDark();
    const PageColours page = f->Variants().Page(f->Controls().CB_SelBackNashi->isChecked());
    QVERIFY(page.dark);
    QCOMPARE(f->Controls().SBT_Ex01->toolTip(), QString::fromStdString(PageStylesheet(page)));
    Switch();
    QCOMPARE(f->Controls().SBT_Ex01->toolTip(), QString::fromStdString(PageStylesheet(page)));
    QVERIFY(f->Controls().SBT_Ex01->toolTip().contains("@media (prefers-color-scheme: dark)"));
  }

  void bothVariantsComeBackAfterARestart() {
    MakeDark();
    const SchemeVariants made = f->Variants();
    QTest::mouseClick(f->Controls().SBT_End, Qt::LeftButton);
    QVERIFY(fx->ReadSettings().contains("[DarkColor]"));
    fx->Drop();
    StartWindow();
    QVERIFY(f->Variants().SameColours(made));
    QCOMPARE(Said(), QString("Pigmora - ライト / ライト"));
  }

  void aDamagedDarkSectionLoadsTheLightSchemeAndSaysSo() {
    fx->Drop();
    fx->WriteSettings(FullSettingsText() + "[DarkColor]\r\nTextR=999\r\n");
    fx->prompts.answers.push_back(Answer::Ok);
    StartWindow();
    QCOMPARE(fx->prompts.messages.size(), std::size_t(1));
    QVERIFY(fx->prompts.messages[0].text.contains("ダーク配色"));
    QCOMPARE(fx->prompts.messages[0].icon, MessageIcon::Warning);
    QVERIFY(!f->Variants().HasDark());
  }
};

QTEST_MAIN(VariantsTest)
#include "tst_variants.moc"

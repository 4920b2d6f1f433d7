// Text from the user or the settings file is shown as written, never as
// markup; Qt's own dialogs speak Japanese.
#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>

#include "ColorPallet_src.h"
#include "Widgets.h"
#include "form_fixture.h"
#include "window_test.h"

using namespace pigmora;

class PlainTextTest : public WindowTest {
  Q_OBJECT

 protected:
  // Each test starts its window itself, from the folder it prepared.
  Start HowEachTestStarts() const override { return Start::ByTest; }

  // The window shown, with its first copy template set to `text`.
  void StartWithTemplate(const QString& text) {
    StartWindow(true);
    f->Fields().Templates[0] = text;
    f->RefreshCopyHints();
  }

  // The size of the tooltip that the widget's hint shows as.
  static QSize ShownTip(QWidget* w) {
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(w, &help);
    QSize size;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->inherits("QTipLabel") && top->isVisible()) size = top->size();
    QToolTip::hideText();
    return size;
  }

 private slots:
  void copyHintTooltipShowsTheTemplateAsWritten() {
    StartWithTemplate("<font color=\"#%TC\">&amp;");
    TMainForm& form = *f;
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), form.Controls().SBT_Text->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(form.Controls().SBT_Text, &help);
    QVERIFY(QToolTip::isVisible());
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    QCOMPARE(shown.toPlainText(), QString("<font color=\"#000000\">&amp;"));
    QToolTip::hideText();
  }

  // A hint shows on the lines its text has: blanks never fold it, as if the
  // swatch's colour or the copied text held a line break.
  void hintsKeepTheirOwnLines() {
    StartWithTemplate("<font color=\"#%TC\"> a template of several words");
    TMainForm& form = *f;
    TColorPallet& pallet = *fx->windows.pallet;
    pallet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pallet));
    QWidget probe;
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));

    probe.setToolTip("R");
    const QSize oneLine = ShownTip(&probe);
    probe.setToolTip("R\nG");
    const QSize twoLines = ShownTip(&probe);
    QVERIFY(twoLines.height() > oneLine.height());  // the text's own break shows

    QWidget* swatch = pallet.Swatches[5];
    QCOMPARE(swatch->toolTip(), QString("R=000 G=000 B=000"));
    QCOMPARE(ShownTip(swatch).height(), oneLine.height());
    QCOMPARE(ShownTip(form.Controls().SBT_Text).height(), oneLine.height());
  }

  void captionFromTheFileIsNotMarkup() {
    fx->WriteSettings("[Application]\r\nName=Pigmora\r\n[Text]\r\nText=<b>ab</b>\r\n"
                     "[Susie]\r\nSPIFile=/opt/spi\r\n");
    TMainForm& form = fx->Start();
    QCOMPARE(form.Controls().LBL_Text->text(), QString("<b>ab</b>"));
    for (const QLabel* l : {static_cast<QLabel*>(form.Controls().LBL_Text), static_cast<QLabel*>(form.Controls().LBL_Link),
                            static_cast<QLabel*>(form.Controls().LBL_VLink), static_cast<QLabel*>(form.Controls().LBL_ALink)})
      QCOMPARE(l->textFormat(), Qt::PlainText);
  }

  void qtDialogsSpeakJapanese() {
    PrepareApplication();
    QCOMPARE(QCoreApplication::translate("QColorDialog", "Select Color"), QString("色を選択"));
  }
};

QTEST_MAIN(PlainTextTest)
#include "tst_plain_text.moc"

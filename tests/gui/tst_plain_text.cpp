// Text from the user or the settings file is shown as written, never as
// markup; Qt's own dialogs speak Japanese.
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>

#include "Widgets.h"
#include "form_fixture.h"
#include "window_test.h"

using namespace pigmora;

class PlainTextTest : public WindowTest {
  Q_OBJECT

 private slots:
  // Each test starts its window itself, from the folder it prepared.
  void init() { fx = new FormFixture; }
  void copyHintTooltipShowsTheTemplateAsWritten() {
    TMainForm& form = fx->Start();
    form.Templates[0] = "<font color=\"#%TC\">&amp;";
    form.RefreshCopyHints();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), form.SBT_Text->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(form.SBT_Text, &help);
    QVERIFY(QToolTip::isVisible());
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    QCOMPARE(shown.toPlainText(), QString("<font color=\"#000000\">&amp;"));
    QToolTip::hideText();
  }

  void captionFromTheFileIsNotMarkup() {
    fx->WriteSettings("[Application]\r\nName=Pigmora\r\n[Text]\r\nText=<b>ab</b>\r\n"
                     "[Susie]\r\nSPIFile=/opt/spi\r\n");
    TMainForm& form = fx->Start();
    QCOMPARE(form.LBL_Text->text(), QString("<b>ab</b>"));
    for (const QLabel* l : {static_cast<QLabel*>(form.LBL_Text), static_cast<QLabel*>(form.LBL_Link),
                            static_cast<QLabel*>(form.LBL_VLink), static_cast<QLabel*>(form.LBL_ALink)})
      QCOMPARE(l->textFormat(), Qt::PlainText);
  }

  void qtDialogsSpeakJapanese() {
    PrepareApplication();
    QCOMPARE(QCoreApplication::translate("QColorDialog", "Select Color"), QString("色を選択"));
  }
};

QTEST_MAIN(PlainTextTest)
#include "tst_plain_text.moc"

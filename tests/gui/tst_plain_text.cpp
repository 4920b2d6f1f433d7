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

using namespace pigmora;

class PlainTextTest : public QObject {
  Q_OBJECT

 private slots:
  void copyHintTooltipShowsTheTemplateAsWritten() {
    FormFixture fx;
    TMainForm& f = fx.Start();
    f.Templates[0] = "<font color=\"#%TC\">&amp;";
    f.RefreshCopyHints();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), f.SBT_Text->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(f.SBT_Text, &help);
    QVERIFY(QToolTip::isVisible());
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    QCOMPARE(shown.toPlainText(), QString("<font color=\"#000000\">&amp;"));
    QToolTip::hideText();
  }

  void captionFromTheFileIsNotMarkup() {
    FormFixture fx;
    fx.WriteSettings("[Application]\r\nName=Pigmora\r\n[Text]\r\nText=<b>ab</b>\r\n"
                     "[Susie]\r\nSPIFile=/opt/spi\r\n");
    TMainForm& f = fx.Start();
    QCOMPARE(f.LBL_Text->text(), QString("<b>ab</b>"));
    for (const QLabel* l : {static_cast<QLabel*>(f.LBL_Text), static_cast<QLabel*>(f.LBL_Link),
                            static_cast<QLabel*>(f.LBL_VLink), static_cast<QLabel*>(f.LBL_ALink)})
      QCOMPARE(l->textFormat(), Qt::PlainText);
  }

  void qtDialogsSpeakJapanese() {
    PrepareApplication();
    QCOMPARE(QCoreApplication::translate("QColorDialog", "Select Color"), QString("色を選択"));
  }
};

QTEST_MAIN(PlainTextTest)
#include "tst_plain_text.moc"

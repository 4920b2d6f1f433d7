// How the desktop knows the program's windows: every window carries the
// program's icon, and the application names the menu entry it belongs to.
#include <QApplication>
#include <QTest>
#include <QWindow>

#include "ColorPallet_src.h"
#include "about_src.h"
#include "form_fixture.h"
#include "window_test.h"

using namespace pigmora;

class DesktopIdentityTest : public WindowTest {
  Q_OBJECT

 private slots:
  void everyWindowCarriesTheIconAndTheMenuEntrysName() {
    QCOMPARE(QGuiApplication::desktopFileName(), QString("io.pigmora.Pigmora"));

    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    for (const int side : {16, 32, 48, 256})  // the menu's, the taskbar's and a switcher's sizes
      QVERIFY2(icon.availableSizes().contains(QSize(side, side)), qPrintable(QString::number(side)));

    TAbout about(fx->prompts, f->Fields().VersionText, f);
    fx->windows.pallet->show();
    about.show();
    for (QWidget* w : {static_cast<QWidget*>(f), static_cast<QWidget*>(fx->windows.pallet.get()),
                       static_cast<QWidget*>(&about)}) {
      QVERIFY(QTest::qWaitForWindowExposed(w));
      QVERIFY2(w->windowHandle(), qPrintable(w->objectName()));
      QCOMPARE(w->windowHandle()->icon().cacheKey(), icon.cacheKey());
    }
  }
};

QTEST_MAIN(DesktopIdentityTest)
#include "tst_desktop_identity.moc"

// The context menu opens over the preview box and the window's free area,
// and a right press on a link leaves no active colour behind.
#include <QContextMenuEvent>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "Widgets.h"
#include "form_fixture.h"
#include "window_test.h"

using namespace pigmora;

// Sends right presses to the window and to widgets inside it, and expects the context menu to
// appear each time. RightClick delivers a press and then a context menu event at the same point,
// with no release. A link pressed this way takes the active colour, which has to be gone once the
// menu is hidden.
class ContextMenuTest : public WindowTest {
  Q_OBJECT

  void RightClick(QWidget* w, QPoint at) {
    QTest::mousePress(w, Qt::RightButton, {}, at);
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QCoreApplication::sendEvent(w, &e);
  }

 protected:
  void Started() override { f->Controls().ContextMenu->addAction("test entry"); }

 private slots:

  void opensOverThePreviewAndTheFreeArea_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("free area") << "MainForm";
    QTest::newRow("preview box") << "SCB_WallContent";
    QTest::newRow("sample text") << "LBL_Text";
    QTest::newRow("a button passes it on") << "SBT_Font";
  }
  void opensOverThePreviewAndTheFreeArea() {
    QFETCH(QString, where);
    // findChild searches descendants only, so the window itself has to be chosen by hand.
    QWidget* w = where == "MainForm" ? f : f->findChild<QWidget*>(where);
    QVERIFY(w);
    RightClick(w, QPoint(3, 3));
    QTRY_VERIFY(f->Controls().ContextMenu->isVisible());
    f->Controls().ContextMenu->hide();
  }

  void rightPressOnALinkIsUndoneWhenTheMenuCloses() {
    f->Controls().RB_ALink->setChecked(true);
    // The link and active link colours are both 0000EE by default; raising red to 200 makes the
    // pressed state distinguishable from the normal one.
    f->Controls().SLB_R->setValue(200);
    RightClick(f->Controls().LBL_Link, QPoint(5, 5));
    QCOMPARE(FontColour(f->Controls().LBL_Link), QColor(200, 0, 238));
    QTRY_VERIFY(f->Controls().ContextMenu->isVisible());
    f->Controls().ContextMenu->hide();
    QCOMPARE(FontColour(f->Controls().LBL_Link), QColor(0, 0, 238));
    QCOMPARE(BrokenInvariant(*f), QString());
  }
};

QTEST_MAIN(ContextMenuTest)
#include "tst_context_menu.moc"

#include "window_test.h"

#include <QApplication>
#include <QTest>

#include "fonts.h"

namespace pigmora {

void WindowTest::initTestCase() {
  RegisterFontSubstitutions();
  PrepareSuite();
}

void WindowTest::init() {
  fx = new FormFixture;
  Prepare();
  if (HowEachTestStarts() != Start::ByTest) StartWindow(HowEachTestStarts() == Start::Shown);
}

void WindowTest::StartWindow(bool shown) {
  f = &fx->Start();
  if (shown) {
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
  }
  Started();
}

// The window the fixture holds now: a test may have dropped it or started
// another one.
void WindowTest::CheckAfterTest() {
  if (!fx) return;
  if (const TMainForm* now = fx->windows.mainForm.get()) QCOMPARE(BrokenInvariant(*now), QString());
  QCOMPARE(fx->prompts.unscripted, 0);
  Check();
}

void WindowTest::cleanup() {
  CheckAfterTest();
  delete fx;
  fx = nullptr;
  f = nullptr;
  Finished();
  // What the windows left to be deleted later goes now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QStringList left;
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (!w->inherits("QTipLabel")) left << (w->metaObject()->className() + QString(' ') + w->objectName());
  QVERIFY2(left.isEmpty(), qPrintable("top-level windows left: " + left.join(", ")));
}

}  // namespace pigmora

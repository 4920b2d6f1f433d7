#include "window_test.h"

#include <QTest>

#include "fonts.h"

namespace pigmora {

void WindowTest::initTestCase() { RegisterFontSubstitutions(); }

void WindowTest::init() {
  fx = new FormFixture;
  Prepare();
  StartWindow();
}

void WindowTest::StartWindow() {
  f = &fx->Start();
  if (StartsShown()) {
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
  }
  Started();
}

// The window the fixture holds now: a test may have dropped it or started
// another one.
void WindowTest::CheckAfterTest() {
  const TMainForm* now = fx ? fx->windows.mainForm.get() : nullptr;
  if (now) QCOMPARE(BrokenInvariant(*now), QString());
  Check();
}

void WindowTest::cleanup() {
  CheckAfterTest();
  delete fx;
  fx = nullptr;
  f = nullptr;
  Finished();
}

}  // namespace pigmora

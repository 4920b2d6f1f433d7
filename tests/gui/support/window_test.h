#pragma once
// The base of the main window's test suites. Before each test init() makes a
// fresh settings folder and, unless the suite starts its windows itself,
// builds a window there, shows it and waits for it. After each test cleanup()
// checks, whatever the test did, that the colour targets' invariant holds and
// that no prompt came unscripted, destroys the windows and checks that no
// top-level window is left. A suite overrides only the steps where it differs.
#include <QObject>
#include <QString>

#include "form_fixture.h"

namespace pigmora {

class WindowTest : public QObject {
  Q_OBJECT

 protected:
  enum class Start { Shown, Hidden, ByTest };
  // How each test begins: with the window shown and exposed, built but
  // hidden, or with only the fixture, the test calling StartWindow (or the
  // fixture's Start) when it has prepared the folder.
  virtual Start HowEachTestStarts() const { return Start::Shown; }
  // Once before the suite's first test, and once after its last.
  virtual void PrepareSuite() {}
  virtual void FinishSuite() {}
  // Before the window is built: settings to write, answers to script.
  virtual void Prepare() {}
  // After the window is built (and shown).
  virtual void Started() {}
  // What else must hold after each test, checked while the window is there.
  virtual void Check() {}
  // After the windows are gone.
  virtual void Finished() {}

  // Builds the window into the current fixture, shown or not, then Started().
  void StartWindow(bool shown = true);

  FormFixture* fx = nullptr;
  TMainForm* f = nullptr;

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void cleanupTestCase() { FinishSuite(); }

 private:
  void CheckAfterTest();
};

}  // namespace pigmora

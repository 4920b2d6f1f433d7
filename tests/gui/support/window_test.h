#pragma once
// The base of the main window's test suites. Before each test init() builds
// a fresh window against a fresh settings folder, shows it and waits for it;
// after each test cleanup() checks that the colour targets' invariant holds,
// whatever the test did, and destroys the windows. A suite overrides only the
// steps where it differs.
#include <QObject>
#include <QString>

#include "form_fixture.h"

namespace pigmora {

class WindowTest : public QObject {
  Q_OBJECT

 protected:
  // Before the window is built: settings to write, answers to script.
  virtual void Prepare() {}
  // Whether each test begins with the window shown and exposed.
  virtual bool StartsShown() const { return true; }
  // After the window is built (and shown).
  virtual void Started() {}
  // What else must hold after each test, checked while the window is there.
  virtual void Check() {}
  // After the windows are gone.
  virtual void Finished() {}

  // Builds the window into the current fixture, shows it when the suite
  // starts shown, then Started().
  void StartWindow();

  FormFixture* fx = nullptr;
  TMainForm* f = nullptr;

 private slots:
  void initTestCase();
  void init();
  void cleanup();

 private:
  void CheckAfterTest();
};

}  // namespace pigmora

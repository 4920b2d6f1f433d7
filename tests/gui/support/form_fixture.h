#pragma once
// A main window started against a settings file in a fresh temporary folder.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "Bootstrap.h"
#include "MainForm.h"
#include "scripted_prompts.h"

namespace pigmora {

class FormFixture {
 public:
  FormFixture();
  ~FormFixture();

  QString ProgramPath() const { return dir_.filePath("pigmora.bin"); }
  QString SettingsPath() const { return dir_.filePath("pigmora.DAT"); }
  QString Dir() const { return dir_.path(); }
  QString FilePath(const QString& name) const { return dir_.filePath(name); }

  // Writes the settings file as it stands (the reader takes CP932 and UTF-8).
  void WriteSettings(const QByteArray& text) const;
  QByteArray ReadSettings() const;

  // Builds the windows as the program does; with no settings file and no file
  // answer scripted, the first-run plug-in prompt is answered with cancel.
  TMainForm& Start();
  // Destroys the windows without ending through the exit paths.
  void Drop();

  ScriptedPrompts prompts;
  PigmoraWindows windows;

 private:
  QTemporaryDir dir_;
};

// Any file's bytes, written as they stand and read back (empty when missing).
void WriteFile(const QString& path, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);

// A test's data of one yes-or-no column: a row called `no` with false, then
// one called `yes` with true.
void YesOrNo(const char* column, const char* no, const char* yes);

// A settings file with every key, as the program writes it (CP932, CRLF).
QByteArray FullSettingsText();
// The palette that file stores.
Palette StoredPalette();

// The four invariants of the colour targets; empty when they hold, else what broke.
QString BrokenInvariant(const TMainForm& f);

// Channel texts of one target (0..5) or of the working colour (-1).
QStringList Texts(const TMainForm& f, int target);
QStringList Hints(const TMainForm& f);
QColor FontColour(const QWidget* w);
QColor BackColour(const QWidget* w);

}  // namespace pigmora

// The settings file: read once while the window is built, written once at exit.
// Where the file dialogs for the user's own files start.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QToolButton>

#include "MainForm.h"
#include "Widgets.h"
#include "fonts.h"
#include "ini.h"
#include "plugin_prompt.h"
#include "prompts.h"

namespace pigmora {

// Moves the settings between the window and the settings file, with a Settings value as the
// go-between in both directions. Loading fills that value from the window, lets the file's entries
// change it and applies the result; a file that is not identified is not applied at all, and only
// the plug-in folder is asked for. Saving collects the value again and writes it. The file dialogs
// at the end start in a folder remembered for each kind of file.
void TMainForm::LoadSettings() {
  const IniFile ini(fields_.SettingsPath.toStdString());
  Settings s = CollectSettings();
  const SettingsReadResult read = ReadSettings(ini, s);
  if (!read.identified) {
    ChoosePluginDirectory();
    return;
  }
  ApplySettings(s, read);
}

// Entries the reader marks as not taken leave the window's present state alone: a colour is copied
// only where colourTaken is set, the font only with fontTaken.
void TMainForm::ApplySettings(const Settings& s, const SettingsReadResult& read) {
  DecimalTextsRead colours;
  for (std::size_t t = 0; t < colours.size(); ++t)
    if (read.colourTaken[t]) colours[t] = s.colours[t];
  ApplyTargetTexts(colours, s.darkColours);
  if (read.darkDropped) SayDarkVariantDropped();

  ui_.CB_LinkUnderLine->setChecked(s.linkUnderLine);
  ui_.CB_SelBackNashi->setChecked(s.selBackTransparent);
  ui_.SBT_Bold->setChecked(s.bold);
  ui_.SBT_Italic->setChecked(s.italic);
  fields_.ConfirmExit = s.confirmExit;
  ApplyPreviewFontStyles();
  SetPreviewTransparent(ui_.CB_SelBackNashi->isChecked());

  // The file keeps the size in points and the preview works in pixels; CollectSettings converts
  // the other way, so the two must stay a pair.
  if (read.fontTaken) SetPreviewFace(QString::fromStdString(s.fontName), PointsToPixels(s.fontSize));

  const auto labels = PreviewLabels();
  for (std::size_t i = 0; i < labels.size(); ++i)
    labels[i]->setText(QString::fromStdString(s.captions[i]));

  if (read.pluginDirectoryMissing)
    ChoosePluginDirectory();
  else
    fields_.PluginDirectory = QString::fromStdString(s.pluginDirectory);

  for (std::size_t i = 0; i < fields_.Templates.size(); ++i)
    fields_.Templates[i] = QString::fromStdString(s.templates[i]);
  fields_.Palette = s.palette;
}

// The user picks a file and the folder holding it is kept. The dialog has no parent window.
void TMainForm::ChoosePluginDirectory() {
  // Cancel keeps the built-in folder, the program's own plug-ins.
  const std::optional<QString> file =
      prompts_.OpenFile(nullptr, PluginFolderRequest(OwnPluginDirectory()));
  if (!file) return;
  fields_.PluginDirectory = FolderOfFile(*file);
}

Settings TMainForm::CollectSettings() const {
  Settings s;
  // The light variant is saved here even while the dark one is on show. Without a dark variant
  // darkColours keeps its initial value.
  s.colours = variants_.Light().DecimalTexts();
  if (const Scheme* dark = variants_.Dark()) s.darkColours = dark->DecimalTexts();
  s.linkUnderLine = ui_.CB_LinkUnderLine->isChecked();
  s.selBackTransparent = ui_.CB_SelBackNashi->isChecked();
  s.bold = ui_.SBT_Bold->isChecked();
  s.italic = ui_.SBT_Italic->isChecked();
  s.confirmExit = fields_.ConfirmExit;
  // One label speaks for the preview's font, as a single face and size are stored.
  s.fontName = ui_.LBL_Text->font().family().toStdString();
  s.fontSize = PixelsToPoints(ui_.LBL_Text->font().pixelSize());
  const auto labels = PreviewLabels();
  for (std::size_t i = 0; i < labels.size(); ++i) s.captions[i] = labels[i]->text().toStdString();
  s.pluginDirectory = fields_.PluginDirectory.toStdString();
  for (std::size_t i = 0; i < fields_.Templates.size(); ++i) s.templates[i] = fields_.Templates[i].toStdString();
  s.palette = fields_.Palette;
  return s;
}

// Exceptions from opening, collecting, writing or flushing end in one message and do not leave
// this method.
void TMainForm::SaveSettings() {
  try {
    // The user's configuration folder may not exist yet.
    QDir().mkpath(QFileInfo(fields_.SettingsPath).absolutePath());
    IniFile ini(fields_.SettingsPath.toStdString());
    // Has to precede CollectSettings, which copies fields_.Palette into what is written.
    TakePaletteBack();
    WriteSettings(ini, CollectSettings());
    // Flushed inside the try block, so that a failure here is reported too.
    ini.Flush();
  } catch (const std::exception&) {
    prompts_.Message(this, tr("設定ファイルの書込に失敗しました"), kAppTitle, MessageIcon::Error,
                     MessageButtons::Ok);
  }
  // Emitted after a failed write as well, so a receiver learns that saving is over, not that it
  // succeeded.
  emit settingsSaved();
}

// The question is a pointer to a Prompts member, so opening and saving share this path. Any
// directory in the request is replaced by the start folder of its kind.
std::optional<QString> TMainForm::AskFile(FileKind kind, QWidget* parent, const FileRequest& request,
                                          FileQuestion question) {
  FileRequest asked = request;
  asked.directory = QString::fromStdString(fileFolders_.StartFolder(kind));
  std::optional<QString> file = (prompts_.*question)(parent, asked);
  // Cancel gives no file and leaves the remembered folder unchanged.
  if (file) fileFolders_.Remember(kind, file->toStdString());
  return file;
}

std::optional<QString> TMainForm::AskOpenFile(FileKind kind, QWidget* parent, const FileRequest& request) {
  return AskFile(kind, parent, request, &Prompts::OpenFile);
}

std::optional<QString> TMainForm::AskSaveFile(FileKind kind, QWidget* parent, const FileRequest& request) {
  return AskFile(kind, parent, request, &Prompts::SaveFile);
}

}  // namespace pigmora

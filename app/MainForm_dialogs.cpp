// The dialogs the main window opens: code input, settings, About box; help.
// And a CSS colour pasted from the clipboard, as the code input's CSS form
// would take it.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

#include "CodeInput_src.h"
#include "MainForm.h"
#include "Setting_src.h"
#include "Widgets.h"
#include "about_src.h"
#include "css_colour.h"
#include "help.h"
#include "prompts.h"

namespace pigmora {

void TMainForm::ED_RDblClick() {
  const ChannelTexts w = variants_.Shown().WorkingTexts();
  TCodeInput dialog(prompts_,
                    {variants_.Shown().CurrentRadix() == Radix::Decimal, QString::fromStdString(w[0]),
                     QString::fromStdString(w[1]), QString::fromStdString(w[2])},
                    this);
  prompts_.RunModal(dialog);
  if (dialog.Accepted != 1) return;
  const StepScope step(*this, tr("カラーコード入力"));
  const CodeInputValues out = dialog.Values();
  const Radix radix = variants_.Shown().CurrentRadix();
  SetWorkingColour(ParseChannelText(out.ChannelR.toStdString(), radix),
                   ParseChannelText(out.ChannelG.toStdString(), radix),
                   ParseChannelText(out.ChannelB.toStdString(), radix));
}

void TMainForm::SBT_SettingClick() {
  SettingValues values;
  const auto labels = PreviewLabels();
  for (std::size_t i = 0; i < labels.size(); ++i) values.captions[i] = labels[i]->text();
  values.pluginDirectory = fields_.PluginDirectory;
  values.templates = fields_.Templates;
  values.confirmExit = fields_.ConfirmExit;

  TSetting dialog(prompts_, values, fields_.ManualDirectory, this);
  if (prompts_.RunModal(dialog) != QDialog::Accepted) return;

  const SettingValues edited = dialog.Values();
  for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->setText(edited.captions[i]);
  // Plug-ins already loaded stay in use; the new folder counts from the next start.
  fields_.PluginDirectory = edited.pluginDirectory;
  fields_.Templates = edited.templates;
  fields_.ConfirmExit = edited.confirmExit;
  RefreshCopyHints();
}

void TMainForm::SBT_VrtClick() {
  TAbout dialog(prompts_, fields_.VersionText, this);
  prompts_.RunModal(dialog);
}

void TMainForm::SBT_HelpClick() { OpenHelpPage(prompts_, this, fields_.ManualDirectory, kMainHelpPage); }

void TMainForm::FormHelp() { OpenHelpPage(prompts_, this, fields_.ManualDirectory, kMainHelpPage); }

void TMainForm::PasteColour() {
  const QString text = QGuiApplication::clipboard()->text();
  const CssReading reading = ReadCssColour(text.toStdString());
  if (!reading) {
    // The text is shown as the user copied it, shortened, never as markup.
    const QString shown = text.size() > 60 ? text.left(60) + "…" : text;
    prompts_.Message(this, tr("クリップボードの文字は色ではありません。\n") + shown + "\n" + CssProblem(text, reading),
                     tr("Pigmora 色の貼り付け"), MessageIcon::Warning, MessageButtons::Ok);
    return;
  }
  const StepScope step(*this, tr("色の貼り付け"));
  const DisplayColor c = reading.colour->colour;
  SetWorkingColour(RedOf(c), GreenOf(c), BlueOf(c));
}

}  // namespace pigmora

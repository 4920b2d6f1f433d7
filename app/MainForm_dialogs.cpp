// The dialogs the main window opens: code input, settings, About box; help.
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

#include "CodeInput_src.h"
#include "MainForm.h"
#include "Setting_src.h"
#include "Widgets.h"
#include "about_src.h"
#include "help.h"
#include "prompts.h"

namespace pigmora {

void TMainForm::ED_RDblClick() {
  TCodeInput dialog(prompts_, {SBT_10->isChecked(), ED_R->text(), ED_G->text(), ED_B->text()},
                    this);
  prompts_.RunModal(dialog);
  if (dialog.Accepted != 1) return;
  const StepScope step(*this, "カラーコード入力");
  // Each slider that moves runs its own change handling on the way.
  const CodeInputValues out = dialog.Values();
  const QString returned[] = {out.ChannelR, out.ChannelG, out.ChannelB};
  const auto sliders = Sliders();
  const auto edits = WorkingEdits();
  for (std::size_t c = 0; c < 3; ++c) {
    sliders[c]->setValue(ParseChannelText(returned[c].toStdString(), ShownRadix()));
    edits[c]->setText(returned[c]);
  }
  ApplyWorkingColour();
  RefreshCopyHints();
}

void TMainForm::SBT_SettingClick() {
  SettingValues values;
  const auto labels = PreviewLabels();
  for (std::size_t i = 0; i < labels.size(); ++i) values.captions[i] = labels[i]->text();
  values.pluginDirectory = PluginDirectory;
  values.templates = Templates;
  values.confirmExit = ConfirmExit;

  TSetting dialog(prompts_, values, ManualDirectory, this);
  if (prompts_.RunModal(dialog) != QDialog::Accepted) return;

  const SettingValues edited = dialog.Values();
  for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->setText(edited.captions[i]);
  // Plug-ins already loaded stay in use; the new folder counts from the next start.
  PluginDirectory = edited.pluginDirectory;
  Templates = edited.templates;
  ConfirmExit = edited.confirmExit;
  RefreshCopyHints();
}

void TMainForm::SBT_VrtClick() {
  TAbout dialog(prompts_, VersionText, this);
  prompts_.RunModal(dialog);
}

void TMainForm::SBT_HelpClick() { OpenHelpPage(prompts_, this, ManualDirectory, kMainHelpPage); }

void TMainForm::FormHelp() { OpenHelpPage(prompts_, this, ManualDirectory, kMainHelpPage); }

}  // namespace pigmora

// Colour targets, the working colour, the radix and the copy buttons.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

#include "Copy_src.h"
#include "MainForm.h"
#include "Widgets.h"
#include "prompts.h"

namespace pigmora {

// Carries colours between the scheme on show and the window's controls. Handlers change
// variants_.Shown() first and then redraw from it, so the scheme and not the widgets holds the
// truth. Handlers find their target, channel or template by subtracting a base from the widget's
// tag, which ties the tags to the order of the arrays here. Colour changes end in
// RefreshCopyHints, whose last call records the undo step and informs the contrast check and the
// editor, so the scheme has to be complete by then.
std::array<QScrollBar*, 3> TMainForm::Sliders() const { return {ui_.SLB_R, ui_.SLB_G, ui_.SLB_B}; }
std::array<QLineEdit*, 3> TMainForm::WorkingEdits() const { return {ui_.ED_R, ui_.ED_G, ui_.ED_B}; }

// The order must be that of Target's values and of kTargets: ShowScheme indexes this array with
// the selected target, and LBL_TextDblClick uses one index for both arrays.
std::array<QRadioButton*, kTargetCount> TMainForm::TargetButtons() const {
  return {ui_.RB_Text, ui_.RB_Link, ui_.RB_VLink, ui_.RB_ALink, ui_.RB_SelBack, ui_.RB_Back};
}

// Entry i shows the hint made from template i, so the order here has to follow fields_.Templates.
std::array<QToolButton*, kTemplateCount> TMainForm::CopyButtons() const {
  return {ui_.SBT_Text, ui_.SBT_Link, ui_.SBT_VLink, ui_.SBT_ALink, ui_.SBT_SelBack, ui_.SBT_Back,
          ui_.SBT_Ex01, ui_.SBT_Ex02, ui_.SBT_Ex03};
}

// Tells what the buttons say, which runs ahead of the scheme's own radix until SBT_10Click hands
// it to SwitchRadix.
Radix TMainForm::ShownRadix() const {
  return ui_.SBT_10->isChecked() ? Radix::Decimal : Radix::Hexadecimal;
}

namespace {

QString Shown(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

void TMainForm::ShowTarget(Target t) {
  const ChannelTexts texts = variants_.Shown().TextsOf(t);
  const auto& edits = ui_.TargetEdits[static_cast<std::size_t>(t)];
  for (std::size_t c = 0; c < 3; ++c) edits[c]->setText(Shown(texts[c]));
  ShowTargetColour(t, variants_.Shown().ColourOf(t));
}

void TMainForm::ShowWorkingColour() {
  const ChannelTexts texts = variants_.Shown().WorkingTexts();
  const DisplayColor w = variants_.Shown().WorkingColour();
  const int values[] = {RedOf(w), GreenOf(w), BlueOf(w)};
  const auto edits = WorkingEdits();
  const auto sliders = Sliders();
  for (std::size_t c = 0; c < 3; ++c) {
    edits[c]->setText(Shown(texts[c]));
    // setValue emits valueChanged when the value differs. Unblocked, the first slider would report
    // a change while the other two still stood at the old colour.
    const QSignalBlocker quiet(sliders[c]);
    sliders[c]->setValue(values[c]);
  }
  ShowInEditor();  // also when only the selected target changed
}

void TMainForm::ShowScheme() {
  {
    // Both buttons are silenced, since checking one may uncheck the other, and the radix already
    // comes from the scheme.
    const QSignalBlocker quiet10(ui_.SBT_10), quiet16(ui_.SBT_16);
    (variants_.Shown().CurrentRadix() == Radix::Decimal ? ui_.SBT_10 : ui_.SBT_16)->setChecked(true);
  }
  for (Target t : kTargets) ShowTarget(t);
  QRadioButton* selected = TargetButtons()[static_cast<std::size_t>(variants_.Shown().Selected())];
  {
    const QSignalBlocker quiet(selected);
    selected->setChecked(true);
  }
  ShowWorkingColour();
  // Comes last because it records the step, after the widgets have caught up with the scheme.
  RefreshCopyHints();
}

// Replaces only the variant on show. Radix and selection are then read from the new scheme too.
void TMainForm::SetScheme(const Scheme& scheme) {
  variants_.Shown() = scheme;
  ShowScheme();
}

void TMainForm::ShowTargetColour(Target t, DisplayColor c) {
  const QColor colour = ToQColor(c);
  switch (t) {
    case Target::Text: SetColour(ui_.LBL_Text, QPalette::WindowText, colour); break;
    case Target::Link: SetColour(ui_.LBL_Link, QPalette::WindowText, colour); break;
    case Target::VLink: SetColour(ui_.LBL_VLink, QPalette::WindowText, colour); break;
    case Target::ALink: SetColour(ui_.LBL_ALink, QPalette::WindowText, colour); break;
    // The one background is shared by the preview labels, while each text colour above belongs to
    // a single label.
    case Target::SelBack:
      for (PreviewLabel* l : PreviewLabels()) SetColour(l, QPalette::Window, colour);
      break;
    case Target::Back:
      // Viewport and content widget are both painted, so the page colour also fills the area the
      // content does not cover.
      SetColour(ui_.SCB_Wall->viewport(), QPalette::Window, colour);
      SetColour(ui_.SCB_Wall->widget(), QPalette::Window, colour);
      break;
  }
}

// Only the moved channel is rewritten, in the working edit and in the selected target's edit; the
// slider itself already stands right. A tag of kSliderTagBase + 2 gives c = 2, thus kChannels[2]
// and the third edit of both rows.
void TMainForm::SLB_RChange(QScrollBar* slider) {
  // A name already set is kept, so a drag that reports many values does not rename the step.
  if (stepName_.isEmpty()) stepName_ = tr("スライダー");
  const auto c = static_cast<std::size_t>(Tag(slider) - kSliderTagBase);
  variants_.Shown().SetChannel(kChannels[c], slider->value());
  const QString text = Shown(variants_.Shown().WorkingTexts()[c]);
  WorkingEdits()[c]->setText(text);
  ui_.TargetEdits[static_cast<std::size_t>(variants_.Shown().Selected())][c]->setText(text);
  ApplyWorkingColour();
  RefreshCopyHints();
}

// Repaints the preview alone; SLB_RChange has updated the texts before calling it.
void TMainForm::ApplyWorkingColour() {
  const Target t = variants_.Shown().Selected();
  ShowTargetColour(t, variants_.Shown().ColourOf(t));
}

// Only the selection moves, so the copy hints stay as they are. ShowWorkingColour brings the
// target's colour to the sliders and tells the editor.
void TMainForm::RB_TextClick(QRadioButton* button) {
  variants_.Shown().Select(kTargets[static_cast<std::size_t>(Tag(button) - kTargetTagBase)]);
  ShowWorkingColour();
}

void TMainForm::LBL_TextDblClick(PreviewLabel* label) {
  const auto target = static_cast<std::size_t>(Tag(label) - kPreviewTagBase);
  variants_.Shown().Select(kTargets[target]);
  QRadioButton* button = TargetButtons()[target];
  {
    // The scheme has its new selection already, so the button follows without announcing it.
    const QSignalBlocker quiet(button);
    button->setChecked(true);
  }
  ShowWorkingColour();
  RecordStep();  // a new selection is where the next step starts
}

void TMainForm::SBT_RgbClick() {
  const DisplayColor w = variants_.Shown().WorkingColour();
  const std::optional<QColor> chosen = prompts_.Colour(this, ToQColor(w));
  // Cancel leaves before the StepScope opens, so neither the scheme nor the undo history is
  // touched.
  if (!chosen) return;
  const StepScope step(*this, tr("色の設定"));
  variants_.Shown().SetWorkingColour(chosen->red(), chosen->green(), chosen->blue());
  ShowWorkingColour();
  ShowTarget(variants_.Shown().Selected());
  RefreshCopyHints();
}

void TMainForm::SBT_10Click() {
  // When SwitchRadix reports no change there is nothing to redraw. Otherwise the texts of all
  // targets and of the working colour are written again.
  if (!variants_.Shown().SwitchRadix(ShownRadix())) return;
  for (Target t : kTargets) ShowTarget(t);
  ShowWorkingColour();
}

void TMainForm::SetWorkingColour(int r, int g, int b) {
  const StepScope step(*this, tr("パレットの色"));  // the palette's paste; a caller's own scope names it otherwise
  variants_.Shown().SetWorkingColour(r, g, b);
  ShowWorkingColour();
  // ShowWorkingColour fills only the working edits and sliders; the target's own edits and its
  // preview need this call.
  ShowTarget(variants_.Shown().Selected());
  RefreshCopyHints();
}

std::array<int, 3> TMainForm::GetWorkingColour() const {
  const DisplayColor w = variants_.Shown().WorkingColour();
  return {RedOf(w), GreenOf(w), BlueOf(w)};
}

void TMainForm::RefreshCopyHints() {
  std::array<std::string, kTemplateCount> templates;
  for (std::size_t i = 0; i < templates.size(); ++i) templates[i] = fields_.Templates[i].toStdString();
  // The hints depend on the transparency box as well as on the colours, so a change of either
  // makes them stale.
  const auto hints = variants_.Shown().CopyHints(templates, variants_.Page(ui_.CB_SelBackNashi->isChecked()));
  const auto buttons = CopyButtons();
  for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->setToolTip(QString::fromStdString(hints[i]));
  SchemeChanged();  // every change of the colours ends here
}

void TMainForm::SBT_TextClick(QToolButton* button) {
  TCopy dialog(this);
  // The tooltip is the source of the text, not just a hint: the dialog shows what RefreshCopyHints
  // last stored there.
  dialog.SetText(CopyButtons()[static_cast<std::size_t>(Tag(button) - kCopyTagBase)]->toolTip());
  prompts_.RunModal(dialog);
}

}  // namespace pigmora

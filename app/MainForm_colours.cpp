// Colour targets, the working colour, the radix and the copy buttons.
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "Copy_src.h"
#include "MainForm.h"
#include "Widgets.h"
#include "prompts.h"

namespace pigmora {

std::array<QScrollBar*, 3> TMainForm::Sliders() const { return {SLB_R, SLB_G, SLB_B}; }
std::array<QLineEdit*, 3> TMainForm::WorkingEdits() const { return {ED_R, ED_G, ED_B}; }

std::array<QRadioButton*, kTargetCount> TMainForm::TargetButtons() const {
  return {RB_Text, RB_Link, RB_VLink, RB_ALink, RB_SelBack, RB_Back};
}

std::array<QToolButton*, kTemplateCount> TMainForm::CopyButtons() const {
  return {SBT_Text, SBT_Link, SBT_VLink, SBT_ALink, SBT_SelBack, SBT_Back,
          SBT_Ex01, SBT_Ex02, SBT_Ex03};
}

Radix TMainForm::ShownRadix() const {
  return SBT_10->isChecked() ? Radix::Decimal : Radix::Hexadecimal;
}

namespace {

QString Shown(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

void TMainForm::ShowTarget(Target t) {
  const ChannelTexts& texts = scheme_.TextsOf(t);
  const auto& edits = TargetEdits[static_cast<std::size_t>(t)];
  for (std::size_t c = 0; c < 3; ++c) edits[c]->setText(Shown(texts[c]));
  ShowTargetColour(static_cast<int>(t), scheme_.ColourOf(t));
}

void TMainForm::ShowWorkingTexts() {
  const auto edits = WorkingEdits();
  for (std::size_t c = 0; c < 3; ++c) edits[c]->setText(Shown(scheme_.WorkingTexts()[c]));
}

void TMainForm::ShowScheme() {
  for (Target t : kTargets) ShowTarget(t);
  ShowWorkingTexts();
}

// Each slider that moves runs its change handler, which writes the same text back.
void TMainForm::SetSlidersFromWorkingColour() {
  const auto sliders = Sliders();
  for (std::size_t c = 0; c < 3; ++c) sliders[c]->setValue(scheme_.WorkingValues()[c]);
}

void TMainForm::SetScheme(const Scheme& scheme) {
  scheme_ = scheme;
  (scheme_.CurrentRadix() == Radix::Decimal ? SBT_10 : SBT_16)->setChecked(true);
  ShowScheme();
  // Selecting the radio button runs its handler, which loads the same texts.
  TargetButtons()[static_cast<std::size_t>(scheme_.Selected())]->setChecked(true);
  SetSlidersFromWorkingColour();
  RefreshCopyHints();
}

void TMainForm::ShowTargetColour(int target, DisplayColor c) {
  const QColor colour = ToQColor(c);
  switch (static_cast<Target>(target)) {
    case Target::Text: SetColour(LBL_Text, QPalette::WindowText, colour); break;
    case Target::Link: SetColour(LBL_Link, QPalette::WindowText, colour); break;
    case Target::VLink: SetColour(LBL_VLink, QPalette::WindowText, colour); break;
    case Target::ALink: SetColour(LBL_ALink, QPalette::WindowText, colour); break;
    case Target::SelBack:
      for (PreviewLabel* l : PreviewLabels()) SetColour(l, QPalette::Window, colour);
      break;
    case Target::Back:
      SetColour(SCB_Wall->viewport(), QPalette::Window, colour);
      SetColour(SCB_Wall->widget(), QPalette::Window, colour);
      break;
  }
}

void TMainForm::SLB_RChange(QScrollBar* slider) {
  if (stepName_.isEmpty()) stepName_ = "スライダー";
  const int channel = Tag(slider) - kSliderTagBase;
  const auto c = static_cast<std::size_t>(channel);
  scheme_.SetChannel(channel, slider->value());
  const QString text = Shown(scheme_.WorkingTexts()[c]);
  WorkingEdits()[c]->setText(text);
  TargetEdits[static_cast<std::size_t>(scheme_.Selected())][c]->setText(text);
  ApplyWorkingColour();
  RefreshCopyHints();
}

void TMainForm::ApplyWorkingColour() {
  const Target t = scheme_.Selected();
  ShowTargetColour(static_cast<int>(t), scheme_.ColourOf(t));
}

void TMainForm::RB_TextClick(QRadioButton* button) {
  scheme_.Select(kTargets[static_cast<std::size_t>(Tag(button) - kTargetTagBase)]);
  ShowWorkingTexts();
  SetSlidersFromWorkingColour();
}

void TMainForm::LBL_TextDblClick(PreviewLabel* label) {
  const int target = Tag(label) - kPreviewTagBase;
  scheme_.Select(kTargets[static_cast<std::size_t>(target)]);
  ShowWorkingTexts();
  TargetButtons()[static_cast<std::size_t>(target)]->setChecked(true);
  SetSlidersFromWorkingColour();
}

void TMainForm::SBT_RgbClick() {
  const auto buttons = TargetButtons();
  std::array<bool, kTargetCount> selected{};
  for (std::size_t t = 0; t < buttons.size(); ++t) selected[t] = buttons[t]->isChecked();

  const auto w = scheme_.WorkingValues();
  const std::optional<QColor> chosen = prompts_.Colour(this, QColor(w[0], w[1], w[2]));
  if (!chosen) return;
  const StepScope step(*this, "色の設定");

  // A radio button cannot be cleared by code, so giving back means selecting again.
  for (std::size_t t = 0; t < buttons.size(); ++t)
    if (selected[t]) buttons[t]->setChecked(true);

  scheme_.SetWorkingColour(chosen->red(), chosen->green(), chosen->blue());
  const auto edits = WorkingEdits();
  for (std::size_t c : {2u, 1u, 0u}) edits[c]->setText(Shown(scheme_.WorkingTexts()[c]));
  ShowTarget(scheme_.Selected());
  SetSlidersFromWorkingColour();
  RefreshCopyHints();
}

void TMainForm::SBT_10Click() {
  if (!scheme_.SwitchRadix(ShownRadix())) return;
  ShowScheme();
}

void TMainForm::SetWorkingColour(int r, int g, int b) {
  const StepScope step(*this, "パレットの色");  // the palette's paste; a caller's own scope names it otherwise
  scheme_.SetWorkingColour(r, g, b);
  ShowWorkingTexts();
  ShowTarget(scheme_.Selected());
  SetSlidersFromWorkingColour();
}

std::array<int, 3> TMainForm::GetWorkingColour() const {
  return {SLB_R->value(), SLB_G->value(), SLB_B->value()};
}

void TMainForm::RefreshCopyHints() {
  std::array<std::string, kTemplateCount> templates;
  for (std::size_t i = 0; i < templates.size(); ++i) templates[i] = Templates[i].toStdString();
  const auto hints = scheme_.CopyHints(templates);
  const auto buttons = CopyButtons();
  for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->setToolTip(QString::fromStdString(hints[i]));
  SchemeChanged();  // every change of the colours ends here
}

void TMainForm::SBT_TextClick(QToolButton* button) {
  TCopy dialog(this);
  dialog.ED_Default->setText(CopyButtons()[static_cast<std::size_t>(Tag(button) - kCopyTagBase)]->toolTip());
  prompts_.RunModal(dialog);
}

}  // namespace pigmora

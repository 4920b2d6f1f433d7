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

ChannelTexts TMainForm::TextsOf(int target) const {
  const auto& e = TargetEdits[static_cast<std::size_t>(target)];
  return {e[0]->text().toStdString(), e[1]->text().toStdString(), e[2]->text().toStdString()};
}

void TMainForm::SetTextsOf(int target, const ChannelTexts& texts) {
  const auto& e = TargetEdits[static_cast<std::size_t>(target)];
  for (std::size_t c = 0; c < 3; ++c) e[c]->setText(QString::fromStdString(texts[c]));
}

ChannelTexts TMainForm::WorkingTexts() const {
  return {ED_R->text().toStdString(), ED_G->text().toStdString(), ED_B->text().toStdString()};
}

void TMainForm::SetWorkingTexts(const ChannelTexts& texts) {
  const auto edits = WorkingEdits();
  for (std::size_t c = 0; c < 3; ++c) edits[c]->setText(QString::fromStdString(texts[c]));
}

// Each slider that moves runs its change handler, which writes the same text back.
void TMainForm::SetSlidersFromWorkingTexts() {
  const auto sliders = Sliders();
  const auto edits = WorkingEdits();
  for (std::size_t c = 0; c < 3; ++c)
    sliders[c]->setValue(ParseChannelText(edits[c]->text().toStdString(), ShownRadix()));
}

int TMainForm::SelectedTarget() const {
  const auto buttons = TargetButtons();
  for (int t = 0; t < kTargetCount; ++t)
    if (buttons[static_cast<std::size_t>(t)]->isChecked()) return t;
  return -1;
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
  WorkingEdits()[static_cast<std::size_t>(channel)]->setText(
      QString::fromStdString(FormatChannel(slider->value(), ShownRadix())));
  ApplyWorkingColour();
  RefreshCopyHints();
}

void TMainForm::ApplyWorkingColour() {
  const ChannelTexts w = WorkingTexts();
  const DisplayColor c = ChannelTextsToColor(w[0], w[1], w[2], ShownRadix());
  const int target = SelectedTarget();
  if (target < 0) return;
  SetTextsOf(target, w);
  ShowTargetColour(target, c);
}

void TMainForm::RB_TextClick(QRadioButton* button) {
  SetWorkingTexts(TextsOf(Tag(button) - kTargetTagBase));
  SetSlidersFromWorkingTexts();
}

void TMainForm::LBL_TextDblClick(PreviewLabel* label) {
  const int target = Tag(label) - kPreviewTagBase;
  SetWorkingTexts(TextsOf(target));
  TargetButtons()[static_cast<std::size_t>(target)]->setChecked(true);
  SetSlidersFromWorkingTexts();
}

void TMainForm::SBT_RgbClick() {
  const auto buttons = TargetButtons();
  std::array<bool, kTargetCount> selected{};
  for (std::size_t t = 0; t < buttons.size(); ++t) selected[t] = buttons[t]->isChecked();

  const ChannelTexts w = WorkingTexts();
  const std::optional<QColor> chosen =
      prompts_.Colour(this, ToQColor(ChannelTextsToColor(w[0], w[1], w[2], ShownRadix())));
  if (!chosen) return;
  const StepScope step(*this, "色の設定");

  // A radio button cannot be cleared by code, so giving back means selecting again.
  for (std::size_t t = 0; t < buttons.size(); ++t)
    if (selected[t]) buttons[t]->setChecked(true);

  const Radix radix = ShownRadix();
  ED_B->setText(QString::fromStdString(FormatChannel(chosen->blue(), radix)));
  ED_G->setText(QString::fromStdString(FormatChannel(chosen->green(), radix)));
  ED_R->setText(QString::fromStdString(FormatChannel(chosen->red(), radix)));
  SetSlidersFromWorkingTexts();
  ApplyWorkingColour();
  RefreshCopyHints();
}

void TMainForm::SBT_10Click() {
  const Radix shown = ShownRadix();
  if (shown == CurrentRadix) return;
  CurrentRadix = shown;
  for (const auto& row : TargetEdits)
    for (QLineEdit* e : row)
      e->setText(QString::fromStdString(ConvertChannelText(e->text().toStdString(), shown)));
  for (QLineEdit* e : WorkingEdits())
    e->setText(QString::fromStdString(ConvertChannelText(e->text().toStdString(), shown)));
}

void TMainForm::SetWorkingColour(int r, int g, int b) {
  const StepScope step(*this, "パレットの色");  // the palette's paste; a caller's own scope names it otherwise
  const auto sliders = Sliders();
  const int values[3] = {r, g, b};
  for (std::size_t c = 0; c < 3; ++c) sliders[c]->setValue(std::clamp(values[c], 0, 255));
  ApplyWorkingColour();
}

std::array<int, 3> TMainForm::GetWorkingColour() const {
  return {SLB_R->value(), SLB_G->value(), SLB_B->value()};
}

void TMainForm::RefreshCopyHints() {
  ChannelValues values{};
  const Radix radix = ShownRadix();
  for (std::size_t t = 0; t < TargetEdits.size(); ++t)
    for (std::size_t c = 0; c < 3; ++c)
      values[t * 3 + c] = ParseChannelText(TargetEdits[t][c]->text().toStdString(), radix);
  const auto buttons = CopyButtons();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    buttons[i]->setToolTip(
        QString::fromStdString(ExpandCopyTemplate(Templates[i].toStdString(), values)));
  SchemeChanged();  // every change of the colours ends here
}

void TMainForm::SBT_TextClick(QToolButton* button) {
  TCopy dialog(this);
  dialog.ED_Default->setText(CopyButtons()[static_cast<std::size_t>(Tag(button) - kCopyTagBase)]->toolTip());
  prompts_.RunModal(dialog);
}

}  // namespace pigmora

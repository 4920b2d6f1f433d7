// The preview: sample-text styles, font, transparency, link press, layout.
#include <QCheckBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "MainForm.h"
#include "Widgets.h"
#include "fonts.h"
#include "prompts.h"

namespace pigmora {

std::array<PreviewLabel*, 4> TMainForm::PreviewLabels() const {
  return {ui_.LBL_Text, ui_.LBL_Link, ui_.LBL_VLink, ui_.LBL_ALink};
}

void TMainForm::ApplyPreviewFontStyles() {
  QFont f = ui_.LBL_Text->font();
  f.setBold(ui_.SBT_Bold->isChecked());
  f.setItalic(ui_.SBT_Italic->isChecked());
  f.setUnderline(false);
  ui_.LBL_Text->setFont(f);
  f.setUnderline(ui_.CB_LinkUnderLine->isChecked());
  for (PreviewLabel* l : {ui_.LBL_Link, ui_.LBL_ALink, ui_.LBL_VLink}) l->setFont(f);
}

void TMainForm::CB_LinkUnderLineClick() {
  ApplyPreviewFontStyles();
  SchemeChanged();  // the links' verdicts against the body text depend on it
}

void TMainForm::CB_SelBackNashiClick() { SetPreviewTransparent(ui_.CB_SelBackNashi->isChecked()); }

void TMainForm::SetPreviewTransparent(bool transparent) {
  for (PreviewLabel* l : PreviewLabels()) {
    l->setAutoFillBackground(!transparent);
    l->update();
  }
  RefreshCopyHints();  // "%{css}" writes the cells' rule only when they have a colour
}

void TMainForm::LBL_LinkMouseDown(PreviewLabel* label) {
  SetColour(label, QPalette::WindowText, ui_.LBL_ALink->palette().color(QPalette::WindowText));
}

void TMainForm::LBL_LinkMouseUp(PreviewLabel* label) {
  const Target target = label == ui_.LBL_Link ? Target::Link : Target::VLink;
  ShowTargetColour(target, variants_.Shown().ColourOf(target));
}

void TMainForm::RestorePreviewLayout() {
  // Home positions are measured from the visible area's corner, which lies at
  // the scroll offset inside the scrolled content.
  const QPoint offset(ui_.SCB_Wall->horizontalScrollBar()->value(),
                      ui_.SCB_Wall->verticalScrollBar()->value());
  const auto labels = PreviewLabels();
  for (std::size_t i = 0; i < labels.size(); ++i)
    labels[i]->setGeometry(fields_.LabelHome[i].translated(offset));
  UpdateScrollExtent();
  ui_.SCB_Wall->viewport()->repaint();
  SchemeChanged();  // a wallpaper loaded, shown or hidden comes here
}

// The box scrolls over its visible children, and its content always fills
// the visible area so that the page background covers it.
void TMainForm::UpdateScrollExtent() {
  QWidget* content = ui_.SCB_Wall->widget();
  QRect extent(0, 0, 0, 0);
  for (QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isHidden()) extent = extent.united(child->geometry());
  const QSize visible = ui_.SCB_Wall->maximumViewportSize();
  content->resize(std::max(extent.right() + 1, visible.width()),
                  std::max(extent.bottom() + 1, visible.height()));
}

// Face and size come from the dialog; bold and italic stay as the buttons say,
// so the buttons never disagree with the samples. The labels' colours live in
// their palettes, which a font change leaves alone.
void TMainForm::SBT_FontClick() {
  // The dialog lists installed faces only, so it is given the face that the
  // preview's (possibly substituted) family name actually draws with.
  const QFont current = ui_.LBL_Text->font();
  const QFontInfo drawn(current);
  QFont initial(drawn.family());
  initial.setStyleName(drawn.styleName());
  initial.setPointSize(PixelsToPoints(drawn.pixelSize()));
  const std::optional<QFont> chosen = prompts_.Font(this, initial);
  if (!chosen) return;
  // The same face keeps its own name, so the settings file keeps the name it had.
  const QString family =
      chosen->family() == drawn.family() ? current.family() : chosen->family();
  SetPreviewFace(family, chosen->pixelSize() > 0 ? chosen->pixelSize()
                                                 : PointsToPixels(qRound(chosen->pointSizeF())));
  ApplyPreviewFontStyles();  // underline as the check box says, never on the body text
}

void TMainForm::SetPreviewFace(const QString& family, int pixels) {
  for (PreviewLabel* l : PreviewLabels()) {
    QFont f = l->font();
    f.setFamily(family);
    if (pixels > 0) f.setPixelSize(pixels);
    f.setStrikeOut(false);
    l->setFont(f);
  }
}

}  // namespace pigmora

// Colour-vision simulation of the preview. It changes how the preview's
// widgets paint and nothing else: their palettes, the wallpaper surface, the
// channel texts, the copy hints and every file keep the true colours.
#include <QKeySequence>
#include <QLabel>
#include <QScrollArea>

#include "MainForm.h"
#include "Widgets.h"
#include "fonts.h"
#include "translations.h"

namespace pigmora {

void TMainForm::AddVisionCommand() {
  AddMenuCommand(tr("色覚シミュレーションの切り替え"), QKeySequence(Qt::CTRL | Qt::Key_M),
                 [this] { CycleVisionSimulation(); });

  visionMarker_ = MakePreviewMarker("VisionMarker");
}

// Over a corner of the preview box, above the labels' home places. It belongs
// to the box's frame, not to what scrolls, so it does not move, and the mouse
// passes through it to the preview.
QLabel* TMainForm::MakePreviewMarker(const char* name) {
  auto* marker = new QLabel(ui_.SCB_Wall);
  marker->setObjectName(name);
  marker->setTextFormat(Qt::PlainText);
  marker->setFont(PixelFont(kPGothic, 12));
  marker->setFrameStyle(QFrame::Box | QFrame::Plain);
  marker->setAutoFillBackground(true);
  SetColour(marker, QPalette::Window, QColor(255, 255, 225));
  SetColour(marker, QPalette::WindowText, Qt::black);
  marker->setAttribute(Qt::WA_TransparentForMouseEvents);
  marker->hide();
  return marker;
}

void TMainForm::CycleVisionSimulation() { SetVisionSimulation(NextVisionSimulation(vision_)); }

void TMainForm::SetVisionSimulation(VisionSimulation s) {
  if (s == vision_) return;
  vision_ = s;
  static_cast<PreviewPage*>(ui_.SCB_Wall->widget())->SetVisionSimulation(s);
  ui_.IMG_Wall->SetVisionSimulation(s);
  for (PreviewLabel* l : PreviewLabels()) l->SetVisionSimulation(s);
  if (s == VisionSimulation::Off) {
    visionMarker_->hide();
  } else {
    visionMarker_->setText(tr("色覚シミュレーション：%1").arg(ModelText(VisionSimulationLabel(s))));
    visionMarker_->adjustSize();
    visionMarker_->move(ui_.SCB_Wall->viewport()->geometry().topLeft());
    visionMarker_->raise();
    visionMarker_->show();
  }
  emit visionSimulationChanged(s);
  SchemeChanged();
}

}  // namespace pigmora

#pragma once
// The main window's own widgets: sample-text labels that report the mouse,
// the page under them, the wallpaper image that shows the top-left part of its
// drawing surface, the channel sliders, and the working colour's fields.
//
// The three preview widgets can draw themselves as a reader with a
// colour-vision deficiency sees them. They map colours as they paint, so
// their palettes and the surface always hold the true colours.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

#include "colour_vision.h"
#include "widget_helpers.h"

namespace pigmora {

// First tag of each family of the main window.
inline constexpr int kSliderTagBase = 1;        // SLB_R, SLB_G, SLB_B
inline constexpr int kTargetTagBase = 11;       // RB_Text .. RB_Back
inline constexpr int kCopyTagBase = 21;         // SBT_Text .. SBT_Ex03
inline constexpr int kPreviewTagBase = 31;      // LBL_Text .. LBL_ALink
inline constexpr int kWorkingEditTagBase = 41;  // ED_R, ED_G, ED_B

QColor SeenColour(VisionSimulation s, const QColor& c);

// A sample text that reports the mouse. Its caption comes from the user
// and is always drawn as plain text.
class PreviewLabel : public QLabel {
  Q_OBJECT

 public:
  PreviewLabel(const QString& text, QWidget* parent);
  void SetVisionSimulation(VisionSimulation s);

 signals:
  void pressed();
  void released();
  void doubleClicked();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  VisionSimulation simulation_ = VisionSimulation::Off;
};

// What the preview box scrolls: the page background, under the wallpaper and
// the labels.
class PreviewPage : public QWidget {
 public:
  using QWidget::QWidget;
  void SetVisionSimulation(VisionSimulation s);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  VisionSimulation simulation_ = VisionSimulation::Off;
};

class WallImage : public QWidget {
 public:
  using QWidget::QWidget;

  // A drawing surface of that size, all in one colour. Its pixels are only
  // made when something is first drawn on it, so an unused surface costs
  // no memory.
  void PrepareSurface(QSize size, QColor fill);
  // For drawing on: the simulated copy is made again at the next paint.
  QImage& Surface();
  void SetVisionSimulation(VisionSimulation s);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QSize size_;
  QColor fill_;
  QImage surface_;
  VisionSimulation simulation_ = VisionSimulation::Off;
  // The surface as seen with the simulation, kept between paints: simulating
  // all of it takes some milliseconds, too long for every scroll step.
  QImage seen_;
};

// A horizontal scroll bar whose keys all point one way: Right, Down and
// Page Down move it up, as on the platform the program comes from. (Qt's
// scroll bars invert some of these keys.) The arrows move it by one, the page
// keys by 16, a sixteenth of the range. It is drawn in narrow strips; see
// StripPaintingStyle.
//
// A screen reader hears its channel with the value, whoever set it; only a
// name is set, so a step costs a string and no layout.
class ChannelSlider : public QScrollBar {
 public:
  static constexpr int kPageKeyStep = 16;
  ChannelSlider(const QString& channel, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void sliderChange(SliderChange change) override;

 private:
  QString channel_;
};

// A read-only channel field that reports a double-click: it opens the
// colour code input.
class ChannelEdit : public QLineEdit {
  Q_OBJECT

 public:
  using QLineEdit::QLineEdit;

 signals:
  void doubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};

}  // namespace pigmora

#pragma once
// The main window's own widgets: sample-text labels that report the mouse,
// the wallpaper image that shows the top-left part of its drawing surface,
// the channel sliders, and the working colour's fields.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

#include "widget_helpers.h"

namespace pigmora {

// A sample text that reports the mouse. Its caption comes from the user
// and is always drawn as plain text.
class PreviewLabel : public QLabel {
  Q_OBJECT

 public:
  PreviewLabel(const QString& text, QWidget* parent);

 signals:
  void pressed();
  void released();
  void doubleClicked();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};

class WallImage : public QWidget {
 public:
  using QWidget::QWidget;

  // A drawing surface of that size, all in one colour. Its pixels are only
  // made when something is first drawn on it, so an unused surface costs
  // no memory.
  void PrepareSurface(QSize size, QColor fill);
  QImage& Surface();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QSize size_;
  QColor fill_;
  QImage surface_;
};

// A horizontal scroll bar whose keys all point one way: Right, Down and
// Page Down move it up, as on the platform the program comes from. (Qt's
// scroll bars invert some of these keys.)
class ChannelSlider : public QScrollBar {
 public:
  explicit ChannelSlider(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override;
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

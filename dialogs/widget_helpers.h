#pragma once
// Small helpers that every window uses: tags, palette colours, display
// colours as QColor, and the folder of a chosen file.
#include <QColor>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <algorithm>

#include "colour.h"
#include "contrast.h"

namespace pigmora {

// The number that tells the members of a control family apart; one handler
// serves the family.
inline void SetTag(QObject* o, int tag) { o->setProperty("tag", tag); }
inline int Tag(const QObject* o) { return o->property("tag").toInt(); }

// Sets one colour of a widget's palette: WindowText is a label's font
// colour, Window its background.
inline void SetColour(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(role, colour);
  w->setPalette(p);
}

inline QColor ToQColor(DisplayColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// A colour of the program's own (a warning red, a title blue, an outline) as
// it shows on a ground from the desktop's palette, dark themes included: made
// lighter or darker, keeping its hue, until it has that contrast with the
// ground. One that already has it is kept as it is.
inline QColor ReadableOn(const QColor& wanted, const QColor& ground, double ratio = 4.5) {
  const auto code = [](const QColor& c) { return MakeDisplayColor(c.red(), c.green(), c.blue()); };
  const bool lighter = ContrastRatio(code(ground), code(Qt::white)) > ContrastRatio(code(ground), code(Qt::black));
  QColor c = wanted.toHsl();
  for (int step = 0; step < 40 && ContrastRatio(code(c), code(ground)) < ratio; ++step) {
    const float l = std::clamp(c.lightnessF() + (lighter ? 0.025f : -0.025f), 0.0f, 1.0f);
    c = QColor::fromHslF(c.hslHueF(), c.hslSaturationF(), l);
  }
  return c.toRgb();
}

// The folder of a chosen file: the path up to its last "/", without it.
inline QString FolderOfFile(const QString& path) { return path.left(path.lastIndexOf('/')); }

}  // namespace pigmora

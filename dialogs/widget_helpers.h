#pragma once
// Small helpers that every window uses: tags, palette colours, display
// colours as QColor, and the folder of a chosen file.
#include <QColor>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <optional>
#include <span>

#include "colour.h"
#include "file_path.h"
#include "suggestion.h"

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
// it shows on a ground from the desktop's palette, dark themes included: the
// nearest colour of its hue that has that contrast with the ground, as the
// contrast check suggests one; where its hue has none, white or black,
// whichever stands out more. One that already has it is kept as it is.
inline QColor ReadableOn(const QColor& wanted, const QColor& ground, double ratio = 4.5) {
  const auto code = [](const QColor& c) { return MakeDisplayColor(c.red(), c.green(), c.blue()); };
  if (ContrastRatio(code(wanted), code(ground)) >= ratio) return wanted;  // painters ask on every paint
  const PassingNeed need{code(ground), ratio};
  if (const std::optional<NearestColour> found = NearestPassingColour(code(wanted), std::span(&need, 1)))
    return ToQColor(found->colour);
  const bool lighter = ContrastRatio(code(ground), code(Qt::white)) > ContrastRatio(code(ground), code(Qt::black));
  return lighter ? QColor(Qt::white) : QColor(Qt::black);
}

// FolderOf for a path as Qt holds it.
inline QString FolderOfFile(const QString& path) {
  return QString::fromStdString(FolderOf(path.toStdString()));
}

}  // namespace pigmora

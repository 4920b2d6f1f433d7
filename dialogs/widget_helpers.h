#pragma once
// Small helpers that every window uses: tags, palette colours, display
// colours as QColor, and the folder of a chosen file.
#include <QColor>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "colour.h"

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

// The folder of a chosen file: the path up to its last "/", without it.
inline QString FolderOfFile(const QString& path) { return path.left(path.lastIndexOf('/')); }

}  // namespace pigmora

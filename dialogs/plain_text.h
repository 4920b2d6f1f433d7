#pragma once
// Text from users and files is shown as it is written: Qt would otherwise
// guess that "<font color=...>" is markup and draw something else.
#include <QString>

class QLineEdit;

namespace pigmora {

// Every tooltip of the application is drawn as plain text from then on.
// Calling it again does nothing.
void ShowToolTipsAsPlainText();

// The rich text that draws `text` exactly as written.
QString PlainTextAsRichText(const QString& text);

// Where the first "\n" or "\r" at or after `from` is; -1 when there is none.
qsizetype FirstLineBreak(const QString& s, qsizetype from = 0);

// A one-line field never holds a line break: inserted text (typed, pasted,
// dropped) ends at its first one.
void KeepOnOneLine(QLineEdit* edit);

}  // namespace pigmora

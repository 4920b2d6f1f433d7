/*
 * Puts the program's questions to the user through Qt's stock dialogs and turns each outcome into
 * an Answer, an optional value or a result code. A FileRequest's filter passes through ToQtFilter
 * on its way into a file dialog. In the file, colour and font dialogs a cancel comes back as
 * nullopt, so callers need no knowledge of how each Qt dialog reports it.
 */
#include "prompts.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>

#include "help.h"
#include "translations.h"

namespace pigmora {

QString ToQtFilter(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList out;
  // Parts are taken two at a time, so a last description without a pattern is dropped and an empty
  // filter gives an empty result.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(';');
    // "*.*" means every file, as on the system these filters come from; here
    // it would leave out names without a dot.
    for (QString& p : patterns)
      if (p == "*.*") p = "*";
    const QString joined = patterns.join(' ');
    const QString named = "(" + joined + ")";
    // "Images|*.png;*.bmp" becomes "Images (*.png *.bmp)". The test uses the rewritten pattern: a
    // description ending in "(*.SPI)" with the pattern "*.SPI" stays unchanged.
    out << (parts[i].endsWith(named) ? parts[i] : parts[i] + " " + named);
  }
  return out.join(";;");
}

Answer SystemPrompts::Message(QWidget* parent, const QString& text, const QString& caption,
                              MessageIcon icon, MessageButtons buttons) {
  QMessageBox box(parent);
  box.setWindowTitle(caption);
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  switch (icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
  }
  if (buttons == MessageButtons::YesNo) {
    box.addButton(QCoreApplication::translate("pigmora::Prompts", "はい(&Y)"), QMessageBox::YesRole);
    QAbstractButton* no = box.addButton(QCoreApplication::translate("pigmora::Prompts", "いいえ(&N)"), QMessageBox::NoRole);
    // Escape and closing the window then count as No. The null test below covers a box that ended
    // without a button.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == no || box.clickedButton() == nullptr ? Answer::No : Answer::Yes;
  }
  box.addButton("OK", QMessageBox::AcceptRole);
  // There is only one possible answer, so how the box was closed does not matter.
  box.exec();
  return Answer::Ok;
}

std::optional<QString> SystemPrompts::OpenFile(QWidget* parent, const FileRequest& request) {
  QFileDialog dialog(parent, request.title, request.directory, ToQtFilter(request.filter));
  dialog.setFileMode(QFileDialog::ExistingFile);
  ShowFileDetailsInJapanese(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

std::optional<QString> SystemPrompts::SaveFile(QWidget* parent, const FileRequest& request) {
  QFileDialog dialog(parent, request.title, request.directory, ToQtFilter(request.filter));
  dialog.setFileMode(QFileDialog::AnyFile);
  ShowFileDetailsInJapanese(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Qt adds this to a name typed without a suffix; an empty one adds nothing.
  dialog.setDefaultSuffix(request.defaultSuffix);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

std::optional<QColor> SystemPrompts::Colour(QWidget* parent, const QColor& initial) {
  const QColor c = QColorDialog::getColor(initial, parent);
  // Qt reports a cancel as an invalid colour.
  if (!c.isValid()) return std::nullopt;
  return c;
}

std::optional<QFont> SystemPrompts::Font(QWidget* parent, const QFont& initial) {
  bool ok = false;
  // On cancel Qt hands back the initial font, so only ok tells a cancel from choosing the same
  // font again.
  const QFont f = QFontDialog::getFont(&ok, initial, parent, QString(),
                                       QFontDialog::ScalableFonts | QFontDialog::NonScalableFonts);
  if (!ok) return std::nullopt;
  return f;
}

int SystemPrompts::RunModal(QDialog& dialog) { return dialog.exec(); }

bool SystemPrompts::OpenDocument(const QString& path) { return OpenWithDesktop(path); }

}  // namespace pigmora

/*
 * Plays the user's part: each prompt first records what was asked, then draws its answer from the
 * front of its own queue through Take, unless a document goes to the desktop's opener. An ask that
 * finds its queue empty is counted, fails the test and gets a fallback answer, so the program can
 * carry on.
 */
#include "scripted_prompts.h"

#include <QDialog>
#include <QTest>

namespace pigmora {

template <typename T>
T ScriptedPrompts::Take(std::deque<T>& queue, T fallback, const QString& what) {
  if (queue.empty()) {
    ++unscripted;
    const QByteArray message = ("unscripted prompt: " + what).toUtf8();
    // qFail records the failure without leaving the test, so a fallback must still be returned.
    QTest::qFail(message.constData(), __FILE__, __LINE__);
    return fallback;
  }
  T value(queue.front());
  queue.pop_front();
  return value;
}

Answer ScriptedPrompts::Message(QWidget*, const QString& text, const QString& caption,
                                MessageIcon icon, MessageButtons buttons) {
  messages.push_back({text, caption, icon, buttons});
  const Answer fallback = buttons == MessageButtons::Ok ? Answer::Ok : Answer::No;
  return Take(answers, fallback, "message \"" + text + "\" (" + caption + ")");
}

std::optional<QString> ScriptedPrompts::OpenFile(QWidget*, const FileRequest& request) {
  fileAsks.push_back({false, request});
  // Runs before the answer is taken, so the hook can still queue the answer to this very ask.
  if (onFileAsk) onFileAsk(request);
  const QString file = Take(files, QString(), "open file \"" + request.title + "\"");
  // Only a null string cancels; an empty but non-null one is returned as a chosen path.
  return file.isNull() ? std::nullopt : std::optional<QString>(file);
}

std::optional<QString> ScriptedPrompts::SaveFile(QWidget*, const FileRequest& request) {
  fileAsks.push_back({true, request});
  if (onFileAsk) onFileAsk(request);
  const QString file = Take(files, QString(), "save file \"" + request.title + "\"");
  return file.isNull() ? std::nullopt : std::optional<QString>(file);
}

std::optional<QColor> ScriptedPrompts::Colour(QWidget*, const QColor& initial) {
  colourAsks.push_back(initial);
  return Take(colours, std::optional<QColor>(), "colour dialog");
}

std::optional<QFont> ScriptedPrompts::Font(QWidget*, const QFont& initial) {
  fontAsks.push_back(initial);
  return Take(fonts, std::optional<QFont>(), "font dialog");
}

int ScriptedPrompts::RunModal(QDialog& dialog) {
  modalAsks.push_back(dialog.objectName());
  auto script = Take(modals, std::function<int(QDialog&)>(), "dialog " + dialog.objectName());
  if (!script) return QDialog::Rejected;
  // Shown without exec, so the script drives the dialog, and the script's return value is the
  // result.
  dialog.show();
  const int result = script(dialog);
  dialog.hide();
  return result;
}

bool ScriptedPrompts::OpenDocument(const QString& path) {
  documents.push_back(path);
  if (desktopOpensDocuments) return SystemPrompts().OpenDocument(path);
  return Take(documentsOpen, false, "open document " + path);
}

}  // namespace pigmora

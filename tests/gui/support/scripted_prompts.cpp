#include "scripted_prompts.h"

#include <QDialog>

namespace pigmora {

template <typename T>
T ScriptedPrompts::Take(std::deque<T>& queue, T fallback) {
  if (queue.empty()) {
    ++unscripted;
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
  if (buttons == MessageButtons::Ok && answers.empty()) return Answer::Ok;  // nothing to decide
  return Take(answers, fallback);
}

std::optional<QString> ScriptedPrompts::OpenFile(QWidget*, const FileRequest& request) {
  fileAsks.push_back({false, request});
  const QString file = Take(files, QString());
  return file.isNull() ? std::nullopt : std::optional<QString>(file);
}

std::optional<QString> ScriptedPrompts::SaveFile(QWidget*, const FileRequest& request) {
  fileAsks.push_back({true, request});
  const QString file = Take(files, QString());
  return file.isNull() ? std::nullopt : std::optional<QString>(file);
}

std::optional<QColor> ScriptedPrompts::Colour(QWidget*, const QColor& initial) {
  colourAsks.push_back(initial);
  return Take(colours, std::optional<QColor>());
}

std::optional<QFont> ScriptedPrompts::Font(QWidget*, const QFont& initial) {
  fontAsks.push_back(initial);
  return Take(fonts, std::optional<QFont>());
}

int ScriptedPrompts::RunModal(QDialog& dialog) {
  modalAsks.push_back(dialog.objectName());
  auto script = Take(modals, std::function<int(QDialog&)>());
  if (!script) return QDialog::Rejected;
  dialog.show();
  const int result = script(dialog);
  dialog.hide();
  return result;
}

void ScriptedPrompts::OpenDocument(const QString& path) { documents.push_back(path); }

}  // namespace pigmora

#pragma once
// A Prompts that answers as the test scripts it and records what was asked.
// It is strict: an ask that the test did not script (a question, an error
// box, a dialog) fails the running test, so no message goes unseen.
#include <QColor>
#include <QFont>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "prompts.h"

namespace pigmora {

struct AskedMessage {
  QString text, caption;
  MessageIcon icon;
  MessageButtons buttons;
};

struct AskedFile {
  bool save = false;
  FileRequest request;
};

class ScriptedPrompts : public Prompts {
 public:
  // Answers, taken in order. Every message box needs one, an OK box too.
  std::deque<Answer> answers;
  std::deque<QString> files;  // a null QString cancels
  std::deque<std::optional<QColor>> colours;
  std::deque<std::optional<QFont>> fonts;
  std::deque<std::function<int(QDialog&)>> modals;
  std::deque<bool> documentsOpen;  // whether each OpenDocument succeeds
  // Documents go to the desktop's own opener instead.
  bool desktopOpensDocuments = false;
  // Runs when a file dialog is asked for, before it is answered.
  std::function<void(const FileRequest&)> onFileAsk;

  std::vector<AskedMessage> messages;
  std::vector<AskedFile> fileAsks;
  std::vector<QColor> colourAsks;
  std::vector<QFont> fontAsks;
  std::vector<QString> modalAsks;  // objectNames of the dialogs run
  std::vector<QString> documents;
  int unscripted = 0;

  Answer Message(QWidget* parent, const QString& text, const QString& caption, MessageIcon icon,
                 MessageButtons buttons) override;
  std::optional<QString> OpenFile(QWidget* parent, const FileRequest& request) override;
  std::optional<QString> SaveFile(QWidget* parent, const FileRequest& request) override;
  std::optional<QColor> Colour(QWidget* parent, const QColor& initial) override;
  std::optional<QFont> Font(QWidget* parent, const QFont& initial) override;
  int RunModal(QDialog& dialog) override;
  bool OpenDocument(const QString& path) override;

 private:
  // The next scripted answer; with none, the test fails and gets fallback.
  template <typename T>
  T Take(std::deque<T>& queue, T fallback, const QString& what);
};

}  // namespace pigmora

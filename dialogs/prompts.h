#pragma once
// The dialog seam: every message box, file, colour and font dialog, every
// modal dialog of ours and every document opened goes through Prompts. The
// program passes SystemPrompts; tests pass a scripted one that answers as the
// test says and records what was asked.
#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QDialog;
class QWidget;

namespace pigmora {

inline constexpr const char* kAppTitle = "Pigmora";

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo };
enum class Answer { Ok, Yes, No, Cancel };

struct FileRequest {
  QString title;
  QString filter;         // "description|pattern|description|pattern"
  QString fileName;       // preset name, usually empty
  QString directory;      // starting folder; empty for the platform's choice
  QString defaultSuffix;  // save only
};

class Prompts {
 public:
  virtual ~Prompts() = default;
  virtual Answer Message(QWidget* parent, const QString& text, const QString& caption,
                         MessageIcon icon, MessageButtons buttons) = 0;
  virtual std::optional<QString> OpenFile(QWidget* parent, const FileRequest& request) = 0;
  // Asks before it overwrites an existing file.
  virtual std::optional<QString> SaveFile(QWidget* parent, const FileRequest& request) = 0;
  virtual std::optional<QColor> Colour(QWidget* parent, const QColor& initial) = 0;
  virtual std::optional<QFont> Font(QWidget* parent, const QFont& initial) = 0;
  // Shows one of our own dialogs modally; returns its QDialog::DialogCode.
  virtual int RunModal(QDialog& dialog) = 0;
  // Opens a document with the program the desktop associates with it; false
  // when it could not be opened.
  virtual bool OpenDocument(const QString& path) = 0;
};

class SystemPrompts : public Prompts {
 public:
  Answer Message(QWidget* parent, const QString& text, const QString& caption, MessageIcon icon,
                 MessageButtons buttons) override;
  std::optional<QString> OpenFile(QWidget* parent, const FileRequest& request) override;
  std::optional<QString> SaveFile(QWidget* parent, const FileRequest& request) override;
  std::optional<QColor> Colour(QWidget* parent, const QColor& initial) override;
  std::optional<QFont> Font(QWidget* parent, const QFont& initial) override;
  int RunModal(QDialog& dialog) override;
  bool OpenDocument(const QString& path) override;
};

// Declines everything: No to questions, cancel to every dialog. For the
// project's tools, which show the window without a user.
class DecliningPrompts : public Prompts {
 public:
  Answer Message(QWidget*, const QString&, const QString&, MessageIcon, MessageButtons) override {
    return Answer::No;
  }
  std::optional<QString> OpenFile(QWidget*, const FileRequest&) override { return {}; }
  std::optional<QString> SaveFile(QWidget*, const FileRequest&) override { return {}; }
  std::optional<QColor> Colour(QWidget*, const QColor&) override { return {}; }
  std::optional<QFont> Font(QWidget*, const QFont&) override { return {}; }
  int RunModal(QDialog&) override { return 0; }  // QDialog::Rejected
  bool OpenDocument(const QString&) override { return false; }
};

// "desc|pattern|desc|pattern" → "desc (pattern);;desc (pattern)", patterns
// separated by ";" becoming blanks and "*.*" becoming "*" (every file). A
// description that already names its pattern in parentheses is kept as it is.
QString ToQtFilter(const QString& filter);

}  // namespace pigmora

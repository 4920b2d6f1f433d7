#include "plain_text.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>
#include <QWidget>

namespace pigmora {

namespace {

class PlainToolTipFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w->toolTip().isEmpty()) return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), PlainTextAsRichText(w->toolTip()), w, QRect(),
                       w->toolTipDuration());
    return true;
  }
};

}  // namespace

qsizetype FirstLineBreak(const QString& s, qsizetype from) {
  for (qsizetype i = from; i < s.size(); ++i)
    if (s[i] == '\n' || s[i] == '\r') return i;
  return -1;
}

void ShowToolTipsAsPlainText() {
  constexpr const char* kName = "pigmora_plain_tooltips";
  if (!qApp || qApp->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) return;
  auto* filter = new PlainToolTipFilter(qApp);
  filter->setObjectName(kName);
  qApp->installEventFilter(filter);
}

// "pre": the text's own line breaks and no others, so a hint with blanks
// (a swatch's "R=255 G=000 B=128", a copy template) is not folded like prose.
QString PlainTextAsRichText(const QString& text) {
  return "<p style='white-space:pre'>" + text.toHtmlEscaped() + "</p>";
}

void KeepOnOneLine(QLineEdit* edit) {
  // Whatever way the text came in, the part that changed lies between the
  // text's unchanged beginning and unchanged end.
  auto previous = std::make_shared<QString>(edit->text());
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, previous](const QString& now) {
    if (FirstLineBreak(now) < 0) {
      *previous = now;
      return;
    }
    const QString& before = *previous;
    qsizetype head = 0;
    while (head < before.size() && head < now.size() && before[head] == now[head]) ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < now.size() - head &&
           before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
      ++tail;
    QString inserted = now.mid(head, now.size() - head - tail);
    const qsizetype cut = FirstLineBreak(inserted);
    if (cut >= 0) inserted.truncate(cut);
    QString fixed = before.left(head) + inserted + before.right(tail);
    // A break that was already there (set by the program) goes too.
    for (qsizetype i; (i = FirstLineBreak(fixed)) >= 0;) fixed.remove(i, 1);
    *previous = fixed;
    const QSignalBlocker block(edit);
    edit->setText(fixed);
    edit->setCursorPosition(static_cast<int>(head + inserted.size()));
  });
}

}  // namespace pigmora

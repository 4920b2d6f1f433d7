/*
 * Runs a picture opening from the Qt event loop. Start asks the host to begin and reports at once
 * if there is nothing to wait for; otherwise it arms a socket notifier, an Escape shortcut and two
 * timers. Socket activity, the time limit and Escape then lead to Finish, which disarms them all
 * before it reports.
 */
#include "PictureOpening.h"

#include <QGuiApplication>
#include <QShortcut>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include "Spiload.h"

namespace pigmora {

PictureOpening::PictureOpening(TSpiload& host, QWidget* window, std::function<void(Outcome)> done)
    : host_(host), window_(window), done_(std::move(done)), cursorTimer_(new QTimer(this)),
      limitTimer_(new QTimer(this)) {
  cursorTimer_->setSingleShot(true);
  cursorTimer_->setInterval(TSpiload::kWaitCursorMs);
  connect(cursorTimer_, &QTimer::timeout, this, [this] {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    cursorShown_ = true;
  });
  limitTimer_->setSingleShot(true);
  // Qt's default coarse timers may be 5% off, half a second on a ten-second limit.
  limitTimer_->setTimerType(Qt::PreciseTimer);
  connect(limitTimer_, &QTimer::timeout, this, [this] {
    if (!Pending()) return;
    host_.CancelOpen();
    Finish(Outcome::kFailed);
  });
}

PictureOpening::~PictureOpening() {
  if (Pending()) host_.CancelOpen();
  // Override cursors stack across the whole application, so the one set here needs exactly one
  // restore.
  if (cursorShown_) QGuiApplication::restoreOverrideCursor();
}

void PictureOpening::Start(const QString& path) {
  const TSpiload::Opening first = host_.BeginOpen(path);
  // Here done_ runs inside Start, with nothing armed and Pending() still false.
  if (first != TSpiload::Opening::kWaiting) {
    done_(first == TSpiload::Opening::kDecoded ? Outcome::kDecoded : Outcome::kFailed);
    return;
  }
  notifier_ = new QSocketNotifier(host_.OpeningSocket(), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &PictureOpening::Continue);
  escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), window_);
  escape_->setContext(Qt::WindowShortcut);
  connect(escape_, &QShortcut::activated, this, [this] {
    host_.CancelOpen();
    Finish(Outcome::kCancelled);
  });
  cursorTimer_->start();
  limitTimer_->start(host_.DecodeTimeLimit());
}

void PictureOpening::Continue() {
  if (!Pending()) return;
  const TSpiload::Opening now = host_.ContinueOpen();
  if (now == TSpiload::Opening::kWaiting) {
    // From probing to decoding the helper stays the same; its socket too.
    return;
  }
  Finish(now == TSpiload::Opening::kDecoded ? Outcome::kDecoded : Outcome::kFailed);
}

void PictureOpening::Finish(Outcome outcome) {
  // Both may be in the middle of their own signal.
  notifier_->setEnabled(false);
  notifier_->deleteLater();
  // A null notifier is what makes Pending() false.
  notifier_ = nullptr;
  escape_->setEnabled(false);
  escape_->deleteLater();
  escape_ = nullptr;
  cursorTimer_->stop();
  limitTimer_->stop();
  if (cursorShown_) {
    QGuiApplication::restoreOverrideCursor();
    cursorShown_ = false;
  }
  // Comes last, so the callback finds the timers stopped, the cursor restored and nothing pending.
  done_(outcome);
}

}  // namespace pigmora

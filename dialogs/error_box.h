#pragma once
// The standard error box, and the one way handlers that can fail are
// connected: such a handler (one that reads or writes files, parses what the
// user typed, or asks through Prompts) runs inside Guarded(), so no exception
// ever crosses Qt's event loop. Plain connect() is kept for Qt's own slots
// (accept, reject, close) and for handlers that only move widgets.
#include <QObject>
#include <exception>
#include <functional>

class QWidget;

namespace pigmora {

class Prompts;

// Shows the error's text under the application's title with the error icon.
void ShowErrorBox(Prompts& prompts, QWidget* parent, const std::exception& e);

// Runs f; an exception is shown in the standard error box and goes no further.
void Guarded(Prompts& prompts, QWidget* parent, const std::function<void()>& f);

// connect() whose slot, taking no arguments, runs through Guarded().
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection ConnectGuarded(Prompts& prompts, QWidget* context, Sender* sender,
                                       Signal signal, Handler handler) {
  return QObject::connect(sender, signal, context,
                          [&prompts, context, handler] { Guarded(prompts, context, handler); });
}

}  // namespace pigmora

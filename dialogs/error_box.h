#pragma once
// The standard error box, and the one way handlers are connected: a handler
// runs inside Guarded(), so no exception ever crosses Qt's event loop.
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

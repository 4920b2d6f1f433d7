/*
 * Turns a failure in a handler into a message: Guarded() passes a caught std::exception to
 * ShowErrorBox(), which shows its text through Prompts.
 */
#include "error_box.h"

#include "prompts.h"
#include "translations.h"

namespace pigmora {

void ShowErrorBox(Prompts& prompts, QWidget* parent, const std::exception& e) {
  prompts.Message(parent, ErrorText(e), kAppTitle, MessageIcon::Error,
                  MessageButtons::Ok);
}

void Guarded(Prompts& prompts, QWidget* parent, const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ShowErrorBox(prompts, parent, e);
  }
}

}  // namespace pigmora

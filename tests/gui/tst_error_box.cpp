// An error that escapes a handler is shown in the standard error box and the
// program goes on.
#include <QPushButton>
#include <QTest>

#include "error_box.h"
#include "errors.h"
#include "scripted_prompts.h"

using namespace pigmora;

// Throws from a handler connected through ConnectGuarded and checks that the error arrives in the
// scripted prompts as a message, with the connection still working afterwards.
class ErrorBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void handlerErrorIsShownAndTheNextClickRunsAgain() {
    ScriptedPrompts prompts;
    QWidget window;
    auto* button = new QPushButton(&window);
    int runs = 0;
    ConnectGuarded(prompts, &window, button, &QPushButton::clicked, [&] {
      ++runs;
      throw ConversionError("0EE");
    });
    // One answer for each of the two clicks, as both bring up a box.
    prompts.answers = {Answer::Ok, Answer::Ok};
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    // The second run proves that the first throw did not break the connection.
    QCOMPARE(runs, 2);
    QCOMPARE(prompts.messages.size(), 2u);
    QCOMPARE(prompts.messages[0].text, QString("'0EE' は整数ではありません"));
    QCOMPARE(prompts.messages[0].caption, QString("Pigmora"));
    QCOMPARE(prompts.messages[0].icon, MessageIcon::Error);
    QCOMPARE(prompts.messages[0].buttons, MessageButtons::Ok);
  }
};

QTEST_MAIN(ErrorBoxTest)
#include "tst_error_box.moc"

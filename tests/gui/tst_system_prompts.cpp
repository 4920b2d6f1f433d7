// The program's real prompts, run as modal dialogs and answered from a timer
// as a user would.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "prompts.h"

using namespace pigmora;

// Calls the real prompts, which block until their dialog closes, so the user's part is put on a
// zero timer beforehand and runs in the dialog's own event loop. The callback reads what the
// dialog shows into locals, then closes it; the comparisons wait until the prompt has returned.
// The filter translation and the missing document need no dialog.
class SystemPromptsTest : public QObject {
  Q_OBJECT

  // Acts on the message box once it is up.
  static void WhenBoxShows(const std::function<void(QMessageBox&)>& act) {
    // The timer fires after this function has returned, so act is copied into the lambda. What act
    // itself captured by reference must live until the prompt returns.
    QTimer::singleShot(0, qApp, [act] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      act(*box);
    });
  }

  // Compares the whole label, with the & of its access key, and gives null when no button has it.
  static QAbstractButton* ButtonNamed(QMessageBox& box, const QString& text) {
    for (QAbstractButton* b : box.buttons())
      if (b->text() == text) return b;
    return nullptr;
  }

 private slots:
  // An empty text stands for the close box and "Escape" for the key; any other text is the label
  // of the button to click. Leaving the question without a choice must count as No.
  void questionAnswers_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << "はい(&Y)" << int(Answer::Yes);
    QTest::newRow("no") << "いいえ(&N)" << int(Answer::No);
    QTest::newRow("close box") << QString() << int(Answer::No);
    QTest::newRow("escape") << "Escape" << int(Answer::No);
  }
  void questionAnswers() {
    QFETCH(QString, how);
    QFETCH(int, answer);
    QString text, caption;
    // Starts with a value that the test does not expect, so the comparison fails if the callback
    // never ran.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenBoxShows([&](QMessageBox& box) {
      text = box.text();
      caption = box.windowTitle();
      icon = box.icon();
      if (how.isEmpty())
        box.close();
      else if (how == "Escape")
        QTest::keyClick(&box, Qt::Key_Escape);
      else
        ButtonNamed(box, how)->click();
    });
    SystemPrompts prompts;
    const Answer got = prompts.Message(nullptr, "このプログラムを終了しますか？", "確認",
                                       MessageIcon::Question, MessageButtons::YesNo);
    QCOMPARE(int(got), answer);
    QCOMPARE(text, QString("このプログラムを終了しますか？"));
    QCOMPARE(caption, QString("確認"));
    QCOMPARE(icon, QMessageBox::Question);
    QVERIFY(!QApplication::activeModalWidget());
  }

  // A path can hold characters that look like tags. With AutoText the box would turn <b> into bold
  // type and hide it, so the format starts as AutoText here and must be found as PlainText.
  void messageTextIsPlain() {
    Qt::TextFormat format = Qt::AutoText;
    WhenBoxShows([&](QMessageBox& box) {
      format = box.textFormat();
      box.buttons().first()->click();
    });
    SystemPrompts prompts;
    QCOMPARE(prompts.Message(nullptr, "<b>/tmp/x</b> に書き込めません", "Pigmora",
                             MessageIcon::Error, MessageButtons::Ok),
             Answer::Ok);
    QCOMPARE(format, Qt::PlainText);
  }

  // The source form is label and patterns in turn, split by bars. A label that already ends in its
  // pattern is not given it twice, semicolons become spaces, *.* becomes * so that names without a
  // dot match, and a last label without patterns is left out.
  void filterTranslation_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qt");
    QTest::newRow("one") << "SUSIEﾌﾟﾗｸﾞｲﾝ(*.SPI)|*.SPI" << "SUSIEﾌﾟﾗｸﾞｲﾝ(*.SPI)";
    QTest::newRow("several patterns")
        << "ﾎｰﾑﾍﾟｰｼﾞ用|*.jpg;*.gif|全てのﾌｧｲﾙ|*.*" << "ﾎｰﾑﾍﾟｰｼﾞ用 (*.jpg *.gif);;全てのﾌｧｲﾙ (*)";
    QTest::newRow("odd part dropped") << "a|*.a|b" << "a (*.a)";
  }
  void filterTranslation() {
    QFETCH(QString, filter);
    QFETCH(QString, qt);
    QCOMPARE(ToQtFilter(filter), qt);
  }

  // The open dialog lists what each filter lets through; "全てのﾌｧｲﾙ"
  // every file, names without a dot too.
  void filtersListTheirFiles() {
    QTemporaryDir dir;
    for (const char* name : {"README", "wall.jpg", "notes.txt"}) {
      QFile file(dir.filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QStringList homePage, all;
    // OpenFile blocks, so both filters are tried inside this one callback, and the reject at its
    // end is what lets the call return empty.
    QTimer::singleShot(0, qApp, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      // The names come from the model inside Qt's own file dialog, and are sorted so that the
      // view's order does not matter. Without a model the list is empty.
      const auto listed = [&] {
        const auto* model = dialog->findChild<QFileSystemModel*>();
        QStringList names;
        if (!model) return names;
        const QModelIndex folder = model->index(dir.path());
        for (int row = 0; row < model->rowCount(folder); ++row)
          names << model->index(row, 0, folder).data().toString();
        names.sort();
        return names;
      };
      // Waits up to five seconds for the expected names, then returns what is really listed, so a
      // failure shows the actual files.
      const auto shown = [&](const QString& filter, const QStringList& expected) {
        dialog->selectNameFilter(filter);
        // The folder is read in the background; the caller compares what came.
        static_cast<void>(QTest::qWaitFor([&] { return listed() == expected; }, 5000));
        return listed();
      };
      homePage = shown(dialog->nameFilters().first(), {"wall.jpg"});
      all = shown(dialog->nameFilters().last(), {"README", "notes.txt", "wall.jpg"});
      dialog->reject();
    });
    SystemPrompts prompts;
    FileRequest request;
    request.title = "壁紙ﾌｧｲﾙｵｰﾌﾟﾝ";
    request.filter = "ﾎｰﾑﾍﾟｰｼﾞ用|*.jpg;*.gif|全てのﾌｧｲﾙ|*.*";
    request.directory = dir.path();
    QVERIFY(!prompts.OpenFile(nullptr, request));
    QCOMPARE(homePage, QStringList{"wall.jpg"});
    QCOMPARE(all, (QStringList{"README", "notes.txt", "wall.jpg"}));
  }

  // The desktop's opener reports nothing back, so a page that is not there
  // must fail before it is asked.
  void missingDocumentDoesNotOpen() {
    // The folder is new and empty, so the page cannot exist.
    QTemporaryDir dir;
    SystemPrompts prompts;
    QVERIFY(!prompts.OpenDocument(dir.filePath("MANUAL/index.html")));
    QVERIFY(!prompts.OpenDocument(dir.path()));  // a folder is no page
  }
};

QTEST_MAIN(SystemPromptsTest)
#include "tst_system_prompts.moc"

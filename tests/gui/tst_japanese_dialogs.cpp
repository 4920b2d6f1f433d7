// Qt's own dialogs speak Japanese like the rest of the program when it speaks
// Japanese (the C locale too): the file dialog's list writes sizes, types and
// dates in Japanese.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "Bootstrap.h"
#include "form_fixture.h"
#include "prompts.h"

using namespace pigmora;

class JapaneseDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareApplication(); }

  void fileDialogListIsJapanese() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    WriteFile(dir.filePath("photo.jpg"), QByteArray(500, 'x'));
    // An hour before ten: Japanese writes it without a leading zero.
    {
      QFile photo(dir.filePath("photo.jpg"));
      QVERIFY(photo.open(QIODevice::ReadWrite));
      QVERIFY(photo.setFileTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4)), QFileDevice::FileModificationTime));
    }

    QMap<QString, QStringList> rows;  // name → size, type, date
    QTimer::singleShot(0, qApp, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      const auto* view = dialog->findChild<QTreeView*>("treeView");
      QVERIFY(view);
      const QAbstractItemModel* model = view->model();
      QTRY_COMPARE(model->rowCount(view->rootIndex()), 2);
      for (int r = 0; r < 2; ++r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c) cells << model->index(r, c, view->rootIndex()).data().toString();
        rows[cells.takeFirst()] = cells;
      }
      dialog->reject();
    });
    SystemPrompts prompts;
    FileRequest request;
    request.title = "壁紙ﾌｧｲﾙｵｰﾌﾟﾝ";
    request.filter = "全てのﾌｧｲﾙ|*";
    request.directory = dir.path();
    QVERIFY(!prompts.OpenFile(nullptr, request));

    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows["photo.jpg"][0], QString("500 バイト"));
    QCOMPARE(rows["photo.jpg"][1].trimmed(), QString("JPEG 画像"));  // the catalogue ends it with a blank
    QCOMPARE(rows["photo.jpg"][2], QString("2026/01/02 3:04"));
    QCOMPARE(rows["sub"][1], QString("フォルダー"));
  }
};

QTEST_MAIN(JapaneseDialogsTest)
#include "tst_japanese_dialogs.moc"

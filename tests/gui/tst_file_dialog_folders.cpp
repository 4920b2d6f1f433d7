// Where the file dialogs for the user's own files start: in the folder where
// a file of their kind was last chosen in this run, else in the home folder;
// never in the program's folders.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "form_fixture.h"
#include "window_test.h"

using namespace pigmora;

class FileDialogFoldersTest : public WindowTest {
  Q_OBJECT

  QTemporaryDir home_;
  QByteArray savedHome_;

 protected:
  // The window reads the home folder when it is built.
  Start HowEachTestStarts() const override { return Start::Hidden; }
  void Prepare() override {
    savedHome_ = qgetenv("HOME");
    qputenv("HOME", home_.path().toUtf8());
  }
  void Finished() override { qputenv("HOME", savedHome_); }

 private slots:
  void eachKindStartsAtHomeThenWhereItsLastFileWasChosen() {
    // The first run's plug-in prompt was cancelled.
    fx->prompts.fileAsks.clear();
    QTemporaryDir elsewhere;

    // Each kind: a dialog that writes the chosen file, and one more of the kind.
    struct Kind {
      const char* name;
      const char* file;
      std::function<void()> choose;
      std::function<void()> again;
    };
    const auto click = [](QToolButton* b) { return [b] { QTest::mouseClick(b, Qt::LeftButton); }; };
    const Kind kinds[] = {
        {"colour set", "set.pcs", click(f->Controls().SBT_PaletteSave), click(f->Controls().SBT_PaletteLoad)},
        {"palette", "pal.pcp", click(f->Controls().SBT_PalletSave), click(f->Controls().SBT_PalletLoad)},
        {"GIMP palette", "pal.gpl", [this] { f->ExportGimpPalette(f); }, [this] { f->ImportGimpPalette(f); }},
        {"wallpaper", "wall.jpg", click(f->Controls().SBT_WallFileSelect), click(f->Controls().SBT_WallFileSelect)},
    };
    for (const Kind& k : kinds) {
      const QString folder = elsewhere.filePath(k.name);
      QVERIFY(QDir().mkpath(folder));
      fx->prompts.files = {folder + "/" + k.file, QString()};
      if (QByteArray(k.name) == "wallpaper") fx->prompts.answers.push_back(Answer::Ok);  // no picture there
      k.choose();
      k.again();
      QCOMPARE(fx->prompts.fileAsks.size(), 2u);
      // Kinds chosen before this one leave it at home.
      QCOMPARE(fx->prompts.fileAsks[0].request.directory, home_.path());
      QCOMPARE(fx->prompts.fileAsks[1].request.directory, folder);
      for (const AskedFile& asked : fx->prompts.fileAsks)
        QVERIFY(!asked.request.directory.startsWith(fx->Dir()));
      fx->prompts.fileAsks.clear();
    }
  }
};

QTEST_MAIN(FileDialogFoldersTest)
#include "tst_file_dialog_folders.moc"

// GIMP palettes (.gpl), asked for by the palette window's context menu. They
// go through Palette like the palette files: read back from the palette window
// before writing, handed over after reading.
#include <QFileInfo>

#include "MainForm.h"
#include "gimp_palette.h"
#include "prompts.h"
#include "safe_file.h"

namespace pigmora {

namespace {

constexpr const char* kExportTitle = "GIMPパレットを書き出す";
constexpr const char* kImportTitle = "GIMPパレットを読み込む";
constexpr const char* kGplFilter = "GIMPパレット(*.gpl)|*.gpl";
// Far above any real palette, which holds a few thousand colours at most.
constexpr std::size_t kMaxGplBytes = 4 * 1024 * 1024;

}  // namespace

void TMainForm::ExportGimpPalette(QWidget* parent) {
  FileRequest request;
  request.title = kExportTitle;
  request.filter = kGplFilter;
  request.defaultSuffix = "gpl";
  const std::optional<QString> file = AskSaveFile(FileKind::GimpPalette, parent, request);
  if (!file) return;
  TakePaletteBack();
  ReplaceFile(file->toStdString(),
              WriteGimpPalette(fields_.Palette, QFileInfo(*file).completeBaseName().toStdString()));
}

void TMainForm::ImportGimpPalette(QWidget* parent) {
  FileRequest request;
  request.title = kImportTitle;
  request.filter = kGplFilter;
  const std::optional<QString> file = AskOpenFile(FileKind::GimpPalette, parent, request);
  if (!file) return;
  const QString name = QFileInfo(*file).fileName();
  const auto tell = [&](const QString& what, MessageIcon icon) {
    prompts_.Message(parent, name + "\n" + what, kImportTitle, icon, MessageButtons::Ok);
  };

  const SmallFile read = ReadSmallFile(file->toStdString(), kMaxGplBytes);
  if (read.state == SmallFile::State::TooLarge)
    return tell(QString::fromStdString(TooLargeMessage(kMaxGplBytes)), MessageIcon::Warning);
  if (read.state != SmallFile::State::Read)
    return tell("このファイルは読み込めません。", MessageIcon::Warning);
  GimpPalette gpl;
  try {
    gpl = ReadGimpPalette(read.bytes);
  } catch (const GimpPaletteError& e) {
    return tell(QString::fromUtf8(e.what()), MessageIcon::Warning);
  }
  if (gpl.colours.empty())
    return tell("色が一つもないパレットです。パレットは変わりません。", MessageIcon::Information);

  TakePaletteBack();
  TakeGimpColours(gpl, fields_.Palette);
  HandPaletteOver();
  if (const std::string notice = ClampNotice(gpl); !notice.empty())
    tell(QString::fromStdString(notice), MessageIcon::Warning);
}

}  // namespace pigmora

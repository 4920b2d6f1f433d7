// GIMP palettes (.gpl), asked for by the palette window's context menu. They
// go through Palette like the palette files: read back from the palette window
// before writing, handed over after reading.
#include <QFileInfo>

#include "MainForm.h"
#include "gimp_palette.h"
#include "prompts.h"
#include "safe_file.h"
#include "translations.h"

namespace pigmora {

namespace {

constexpr const char* kExportTitle = QT_TRANSLATE_NOOP("pigmora::TMainForm", "GIMPパレットを書き出す");
constexpr const char* kImportTitle = QT_TRANSLATE_NOOP("pigmora::TMainForm", "GIMPパレットを読み込む");
constexpr const char* kGplFilter = QT_TRANSLATE_NOOP("pigmora::TMainForm", "GIMPパレット(*.gpl)|*.gpl");
// Far above any real palette, which holds a few thousand colours at most.
constexpr std::size_t kMaxGplBytes = 4 * 1024 * 1024;

}  // namespace

void TMainForm::ExportGimpPalette(QWidget* parent) {
  FileRequest request;
  request.title = tr(kExportTitle);
  request.filter = tr(kGplFilter);
  request.defaultSuffix = "gpl";
  const std::optional<QString> file = AskSaveFile(FileKind::GimpPalette, parent, request);
  if (!file) return;
  TakePaletteBack();
  ReplaceFile(file->toStdString(),
              WriteGimpPalette(fields_.Palette, QFileInfo(*file).completeBaseName().toStdString()));
}

void TMainForm::ImportGimpPalette(QWidget* parent) {
  FileRequest request;
  request.title = tr(kImportTitle);
  request.filter = tr(kGplFilter);
  const std::optional<QString> file = AskOpenFile(FileKind::GimpPalette, parent, request);
  if (!file) return;
  const QString name = QFileInfo(*file).fileName();
  const auto tell = [&](const QString& what, MessageIcon icon) {
    prompts_.Message(parent, name + "\n" + what, tr(kImportTitle), icon, MessageButtons::Ok);
  };

  const SmallFile read = ReadSmallFile(file->toStdString(), kMaxGplBytes);
  if (read.state == SmallFile::State::TooLarge)
    return tell(ModelText(TooLargeMessage(kMaxGplBytes)), MessageIcon::Warning);
  if (read.state != SmallFile::State::Read)
    return tell(tr("このファイルは読み込めません。"), MessageIcon::Warning);
  GimpPalette gpl;
  try {
    gpl = ReadGimpPalette(read.bytes);
  } catch (const GimpPaletteError& e) {
    return tell(ErrorText(e), MessageIcon::Warning);
  }
  if (gpl.colours.empty())
    return tell(tr("色が一つもないパレットです。パレットは変わりません。"), MessageIcon::Information);

  TakePaletteBack();
  TakeGimpColours(gpl, fields_.Palette);
  HandPaletteOver();
  if (const UserText notice = ClampNotice(gpl); *notice.form != '\0') tell(ModelText(notice), MessageIcon::Warning);
}

}  // namespace pigmora

// Colour set files (*.pcs), palette files (*.pcp) and the palette window's
// toggle. Both kinds of file share the settings file's layout; writes go
// through the INI model, whose errors reach the standard error box.
#include <QCoreApplication>
#include <QToolButton>

#include "ColorPallet_src.h"
#include "MainForm.h"
#include "ini.h"
#include "prompts.h"
#include "safe_file.h"
#include "translations.h"

namespace pigmora {

namespace {

FileRequest ColourSetRequest(const QString& title) {
  FileRequest r;
  r.title = title;
  r.filter = QCoreApplication::translate("pigmora::TMainForm", "Pigmoraｶﾗｰｾｯﾄ(*.pcs)|*.pcs");
  return r;
}

FileRequest PaletteRequest(const QString& title) {
  FileRequest r;
  r.title = title;
  r.filter = QCoreApplication::translate("pigmora::TMainForm", "Pigmoraｶﾗｰﾊﾟﾚｯﾄ(*.pcp)|*.pcp");
  return r;
}

// A file too large to be read is no less ours for it: the user is told the size.
QString NotReadMessage(const IniFile& ini, const QString& notOurs) {
  return ini.TooLarge() ? ModelText(TooLargeMessage(kMaxIniFileSize)) : notOurs;
}

}  // namespace

void TMainForm::ApplyTargetTexts(const DecimalTextsRead& texts, const std::optional<TargetTexts>& dark) {
  variants_.TakeFileColours(texts, dark);
  ShowVariant();
}

void TMainForm::SayDarkVariantDropped() {
  prompts_.Message(this,
                   tr("ファイルのダーク配色が壊れていたため、ダーク配色は読み込みませんでした。"
                      "ライト配色だけを読み込みました。"),
                   kAppTitle, MessageIcon::Warning, MessageButtons::Ok);
}

void TMainForm::SBT_PaletteSaveClick() {
  FileRequest request = ColourSetRequest(tr("Pigmora ｶﾗｰｾｯﾄ保存"));
  request.defaultSuffix = "pcs";
  const std::optional<QString> file = AskSaveFile(FileKind::ColourSet, this, request);
  if (!file) return;
  IniFile ini(file->toStdString());
  const Scheme* dark = variants_.Dark();
  WriteColourSet(ini, variants_.Light().DecimalTexts(),
                 dark ? std::optional(dark->DecimalTexts()) : std::nullopt);
  ini.Flush();
}

void TMainForm::SBT_PaletteLoadClick() {
  const std::optional<QString> file =
      AskOpenFile(FileKind::ColourSet, this, ColourSetRequest(tr("Pigmora ｶﾗｰｾｯﾄ読込")));
  if (!file) return;
  const IniFile ini(file->toStdString());
  const auto set = ReadColourSet(ini);
  if (!set) {
    prompts_.Message(this, NotReadMessage(ini, tr("Pigmora用のカラーセットファイルではありません。")),
                     tr("Pigmora ｶﾗｰｾｯﾄﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ"), MessageIcon::Warning, MessageButtons::Ok);
    return;
  }
  const StepScope step(*this, tr("カラーセットの読み込み"));
  ApplyTargetTexts(set->colours, set->dark.colours);
  if (set->dark.dropped) SayDarkVariantDropped();
}

void TMainForm::SBT_PalletSaveClick() {
  FileRequest request = PaletteRequest(tr("Pigmora ｶﾗｰﾊﾟﾚｯﾄ保存"));
  request.defaultSuffix = "pcp";
  const std::optional<QString> file = AskSaveFile(FileKind::PaletteFile, this, request);
  if (!file) return;
  IniFile ini(file->toStdString());
  TakePaletteBack();
  WritePaletteFile(ini, fields_.Palette);
  ini.Flush();
}

void TMainForm::SBT_PalletLoadClick() {
  const std::optional<QString> file =
      AskOpenFile(FileKind::PaletteFile, this, PaletteRequest(tr("Pigmora ｶﾗｰﾊﾟﾚｯﾄ読込")));
  if (!file) return;
  const IniFile ini(file->toStdString());
  const std::optional<pigmora::Palette> read = ReadPaletteFile(ini);
  if (!read) {
    prompts_.Message(this, NotReadMessage(ini, tr("Pigmora用のカラーパレットファイルではありません。")),
                     tr("Pigmora ｶﾗｰﾊﾟﾚｯﾄﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ"), MessageIcon::Warning, MessageButtons::Ok);
    return;
  }
  fields_.Palette = *read;
  HandPaletteOver();
}

void TMainForm::SBT_PalletViewClick() {
  if (fields_.PaletteSent == 0) HandPaletteOver();
  if (!ui_.PalletWindow) return;
  ui_.PalletWindow->setVisible(ui_.SBT_PalletView->isChecked());
}

void TMainForm::HandPaletteOver() {
  if (!ui_.PalletWindow) return;
  ui_.PalletWindow->TakePalette(fields_.Palette);
  fields_.PaletteSent = 1;
}

// Until the palette window has been given the palette it holds only black
// swatches, and Palette is still what was read at start-up.
void TMainForm::TakePaletteBack() {
  if (fields_.PaletteSent == 1 && ui_.PalletWindow) ui_.PalletWindow->GiveBackPalette(fields_.Palette);
}

}  // namespace pigmora

// The scheme as a page in the user's browser: the page's own colours, the
// captions in the preview's font, the cells and the wallpaper, written into a
// folder only this user can enter and opened by the desktop's browser.
#include <QBuffer>
#include <QCheckBox>
#include <QFontInfo>
#include <QKeySequence>
#include <QStandardPaths>
#include <unistd.h>

#include "MainForm.h"
#include "Widgets.h"
#include "errors.h"
#include "page_folder.h"
#include "prompts.h"
#include "safe_file.h"
#include "scheme_page.h"
#include "translations.h"

namespace pigmora {

namespace {

constexpr const char* kBrowserCaption = QT_TRANSLATE_NOOP("pigmora::TMainForm", "Pigmora ブラウザで確認");
constexpr const char* kPageName = "pigmora.html";
constexpr const char* kWallpaperName = "wallpaper.png";

std::string PngBytes(const QImage& picture, const std::string& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG")) throw FileWriteError(path);
  return bytes.toStdString();
}

// The user's runtime folder, which the desktop keeps private; without one, a
// folder of this user's own in the temporary folder.
std::string PageBase() {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!runtime.isEmpty()) return PrivateFolder(runtime.toStdString(), "pigmora");
  return PrivateFolder(QStandardPaths::writableLocation(QStandardPaths::TempLocation).toStdString(),
                       "pigmora-" + std::to_string(geteuid()));
}

}  // namespace

void TMainForm::AddBrowserCommand() {
  AddMenuCommand(tr("ブラウザで確認"), QKeySequence(Qt::CTRL | Qt::Key_B), [this] { ShowInBrowser(); });
}

void TMainForm::ShowInBrowser() {
  SchemePage page;
  // With both variants the browser's preference decides, as on the real page.
  page.colours = variants_.Light().Colours();
  if (const Scheme* dark = variants_.Dark()) {
    page.dark = dark->Colours();
    page.switchCaption = tr("ライト／ダーク切り替え").toStdString();
  }
  page.cellTransparent = ui_.CB_SelBackNashi->isChecked();
  const auto labels = PreviewLabels();
  for (std::size_t i = 0; i < labels.size(); ++i) page.captions[i] = labels[i]->text().toStdString();
  // The browser knows nothing of our font substitutions: the face drawn
  // first, then the name the settings keep.
  const QFont font = ui_.LBL_Text->font();
  const QFontInfo drawn(font);
  page.fontFamilies.push_back(drawn.family().toStdString());
  if (font.family() != drawn.family()) page.fontFamilies.push_back(font.family().toStdString());
  page.pixelSize = drawn.pixelSize();
  page.bold = font.bold();
  page.italic = font.italic();
  page.linkUnderline = ui_.LBL_Link->font().underline();
  const bool wallpaper = !ui_.IMG_Wall->isHidden() && !wallPicture_.isNull();
  if (wallpaper) page.wallpaperFileName = kWallpaperName;

  const auto refuse = [this](const std::exception& e) {
    prompts_.Message(this, tr("ブラウザで確認するページを書き込めません。\n") + ErrorText(e),
                     tr(kBrowserCaption), MessageIcon::Warning, MessageButtons::Ok);
  };
  std::string path;
  try {
    const std::string folder = NewPageFolder(PageBase(), lastPageFolder_.toStdString());
    lastPageFolder_ = QString::fromStdString(folder);
    if (wallpaper) {
      const std::string picture = folder + "/" + kWallpaperName;
      ReplaceFile(picture, PngBytes(wallPicture_, picture));
    }
    path = folder + "/" + kPageName;
    ReplaceFile(path, SchemePageHtml(page));
  } catch (const PageFolderError& e) {
    return refuse(e);
  } catch (const FileWriteError& e) {
    return refuse(e);
  }
  const QString written = QString::fromStdString(path);
  if (!prompts_.OpenDocument(written)) {
    prompts_.Message(this, tr("ブラウザでページを開けません。\n") + written, tr(kBrowserCaption),
                     MessageIcon::Warning, MessageButtons::Ok);
  }
}

}  // namespace pigmora

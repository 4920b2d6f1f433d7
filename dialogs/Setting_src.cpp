/*
 * A tabbed dialog is filled from a SettingValues and gives the edited state back through Values,
 * storing nothing itself. The Build methods create the fields and set the member pointers, so they
 * must run before the tab order is set or a value is loaded. CaptionEdits and TemplateEdits fix
 * which field belongs to which array index, and loading and reading back both go through them. The
 * help and folder buttons and F1 act while the dialog stays open.
 */
#include "Setting_src.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <limits>

#include "dialog_parts.h"
#include "error_box.h"
#include "fonts.h"
#include "help.h"
#include "plain_text.h"
#include "plugin_prompt.h"
#include "prompts.h"
#include "widget_helpers.h"

namespace pigmora {

namespace {

// Texts of any length, like the templates themselves (Qt's default would
// cut them at 32767 characters).
QLineEdit* MakeEdit(QWidget* page, const char* name, const QRect& r) {
  auto* e = new QLineEdit(page);
  e->setObjectName(name);
  e->setGeometry(r);
  e->setMaxLength(std::numeric_limits<int>::max());
  // A line break would end the value early in the settings file.
  KeepOnOneLine(e);
  return e;
}

// The page is made without a parent because addTab hands it to the tab widget, which then owns it.
QWidget* MakePage(QTabWidget* pages, const char* name, const QString& caption) {
  auto* page = new QWidget;
  page->setObjectName(name);
  pages->addTab(page, caption);
  return page;
}

// Drawn in code, so no image file is needed. The order counts: the lighter front is painted last
// and covers part of the body and its tab.
QIcon FolderPicture() {
  QPixmap pm(16, 14);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QColor(150, 110, 20));
  p.setBrush(QColor(240, 200, 80));
  p.drawRect(0, 3, 15, 10);
  p.drawRect(0, 1, 6, 2);
  p.setBrush(QColor(255, 225, 120));
  p.drawRect(2, 5, 13, 8);
  return QIcon(pm);
}

// Shared by the text and plug-in pages. The copy pages use narrower fields because their labels
// stand beside the fields and not above them.
constexpr int kEditWidth = 310;

}  // namespace

TSetting::TSetting(Prompts& prompts, const SettingValues& values, const QString& manualDirectory,
                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ManualDirectory(manualDirectory),
      prompts_(prompts) {
  setObjectName("Setting");
  setWindowTitle(tr("設定"));
  setFont(PixelFont(kPGothic, 12));
  setFixedSize(362, 269);

  PC_SettingPage = new QTabWidget(this);
  PC_SettingPage->setObjectName("PC_SettingPage");
  PC_SettingPage->setGeometry(0, 0, 361, 233);
  PC_SettingPage->setAccessibleName(tr("設定の項目"));
  // The four builders make fields used further down in the constructor. Leaving one out would put
  // unset pointers into the tab order and the value loops.
  BuildTextPage();
  BuildSusiePage();
  BuildCopyPages();
  BuildOtherPage();
  PC_SettingPage->setCurrentIndex(0);

  std::tie(BBTN_Ok, BBTN_Cancel) =
      MakeOkCancel(this, "BBTN_Cancel", QRect(88, 239, 85, 25), QRect(178, 239, 85, 25));
  BBTN_Help = MakeDialogButton(this, DialogButton::Help, "BBTN_Help", tr("ヘルプ(&H)"),
                               QRect(268, 239, 85, 25));
  // Otherwise Enter could trigger Help when the focus is on it, in place of the dialog's default
  // button.
  BBTN_Help->setAutoDefault(false);

  // The pages' own fields come first, in their order, then the buttons.
  QWidget* order[] = {PC_SettingPage, ED_Text,     ED_Link,        ED_VLink,    ED_ALink,
                      ED_SPILocation, ED_CopyText, ED_CopyLink,    ED_CopyVLink, ED_CopyALink,
                      ED_CopySelBack, ED_CopyBack, ED_CopyEx01,    ED_CopyEx02, ED_CopyEx03,
                      CB_EndKakunin,  BBTN_Ok,     BBTN_Cancel,    BBTN_Help};
  // setTabOrder links two widgets at a time, so the 19 entries are joined by 18 calls, each
  // starting from the widget the last one ended with.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  const auto captions = CaptionEdits();
  for (std::size_t i = 0; i < captions.size(); ++i) captions[i]->setText(values.captions[i]);
  ED_SPILocation->setText(values.pluginDirectory);
  const auto templates = TemplateEdits();
  for (std::size_t i = 0; i < templates.size(); ++i) templates[i]->setText(values.templates[i]);
  CB_EndKakunin->setChecked(values.confirmExit);
  // Setting a text leaves the cursor at its end. Moving it back shows the beginning of a value
  // that is longer than its field.
  for (QLineEdit* e : captions) e->setCursorPosition(0);
  for (QLineEdit* e : templates) e->setCursorPosition(0);
  ED_SPILocation->setCursorPosition(0);

  connect(BBTN_Ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(BBTN_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  ConnectGuarded(prompts_, this, BBTN_Help, &QPushButton::clicked, [this] { BBTN_HelpClick(); });
  ConnectGuarded(prompts_, this, SBT_SPISerch, &QToolButton::clicked, [this] { SBT_SPISerchClick(); });
  // The shortcut belongs to the dialog and works in its whole window, whichever field has the
  // focus.
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  ConnectGuarded(prompts_, this, f1, &QShortcut::activated, [this] { FormHelp(); });

  CentreOnScreen(this);
}

void TSetting::BuildTextPage() {
  TS_Sheet1 = MakePage(PC_SettingPage, "TS_Sheet1", tr("テキスト"));
  MakeLabel(TS_Sheet1, "Label1", tr("表示文字を設定してください。"), QPoint(8, 6),
            PixelFont(kGothic, 19));
  // Each row holds the address of a member pointer, so the loop can create a field and store it in
  // the right member. The labels are only marked for translation in the table and are translated
  // when the label is made.
  struct Row { QLineEdit** edit; const char* name; const char* label; const char* labelName; };
  const Row rows[] = {{&ED_Text, "ED_Text", QT_TR_NOOP("・Ｔｅｘｔ文字(&T)"), "Label2"},
                      {&ED_Link, "ED_Link", QT_TR_NOOP("・Ｌｉｎｋ文字(&L)"), "Label3"},
                      {&ED_VLink, "ED_VLink", QT_TR_NOOP("・ＶＬｉｎｋ文字(&V)"), "Label4"},
                      {&ED_ALink, "ED_ALink", QT_TR_NOOP("・ＡＬｉｎｋ文字(&A)"), "Label5"}};
  // The labels start at 34, 76, 118 and 160. Each field sits 17 below its label, and a step of 42
  // leaves room for both.
  int top = 34;
  for (const Row& r : rows) {
    *r.edit = MakeEdit(TS_Sheet1, r.name, QRect(24, top + 17, kEditWidth, 20));
    // The label is given its field, so the field must be created first.
    MakeLabel(TS_Sheet1, r.labelName, tr(r.label), QPoint(12, top), PixelFont(kGothic, 15), *r.edit);
    top += 42;
  }
}

void TSetting::BuildSusiePage() {
  TS_Sheet2 = MakePage(PC_SettingPage, "TS_Sheet2", tr("Ｓｕｓｉｅ"));
  ED_SPILocation = MakeEdit(TS_Sheet2, "ED_SPILocation", QRect(24, 40, kEditWidth, 20));
  MakeLabel(TS_Sheet2, "Label6", tr("Ｓｕｓｉｅプラグインファイルの場所(&S)"), QPoint(12, 16),
            PixelFont(kGothic, 16), ED_SPILocation);
  SBT_SPISerch = new QToolButton(TS_Sheet2);
  SBT_SPISerch->setObjectName("SBT_SPISerch");
  SBT_SPISerch->setText(tr("参 照(&F)"));
  SBT_SPISerch->setIcon(FolderPicture());
  SBT_SPISerch->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  SBT_SPISerch->setAutoRaise(true);
  SBT_SPISerch->setFocusPolicy(Qt::TabFocus);
  // The left edge is 24 + 310 - 84 = 250, which lines the button's right edge up with that of the
  // field above.
  SBT_SPISerch->setGeometry(24 + kEditWidth - 84, 66, 84, 24);
  MakeLabel(TS_Sheet2, "Label7", tr("※再起動後に有効となります。"), QPoint(24, 104), font());
}

namespace {

// The copy templates' placeholders, shown as each template field's hint.
const char* const kPlaceholderHint = QT_TRANSLATE_NOOP(
    "pigmora::TSetting",
    "差し込み記号（T 文字・L リンク・V 既読・A アクティブ・S セル背景・W 背景）\n"
    "%TR %TG %TB：赤・緑・青（16進 2 桁。o を付けると 10進、x で小文字）\n"
    "%TC：6 桁の 16 進数　%TCa：10進の色番号\n"
    "CSS の形：%{T:hex} %{T:rgb} %{T:hsl} %{T:hwb}\n"
    "　　　　　%{T:oklch} %{T:oklab} %{T:lab} %{T:lch}\n"
    "例：color: %{L:oklch}; → color: oklch(42.9% 0.2973 264.05);");

}  // namespace

// Both copy pages share one builder and differ only in their row tables: six templates on the
// first page and three on the second. A new template also needs its place in TemplateEdits and in
// the tab order.
void TSetting::BuildCopyPages() {
  struct Row { QLineEdit** edit; const char* name; const char* label; const char* labelName; };
  const Row first[] = {{&ED_CopyText, "ED_CopyText", QT_TR_NOOP("・Text文字(&T)"), "Label9"},
                       {&ED_CopyLink, "ED_CopyLink", QT_TR_NOOP("・Link文字(&L)"), "Label10"},
                       {&ED_CopyVLink, "ED_CopyVLink", QT_TR_NOOP("・VLink文字(&V)"), "Label11"},
                       {&ED_CopyALink, "ED_CopyALink", QT_TR_NOOP("・ALink文字(&A)"), "Label12"},
                       {&ED_CopySelBack, "ED_CopySelBack", QT_TR_NOOP("・セル背景(&S)"), "Label13"},
                       {&ED_CopyBack, "ED_CopyBack", QT_TR_NOOP("・背景(&W)"), "Label14"}};
  const Row second[] = {{&ED_CopyEx01, "ED_CopyEx01", QT_TR_NOOP("・拡張１(&1)"), "Label16"},
                        {&ED_CopyEx02, "ED_CopyEx02", QT_TR_NOOP("・拡張２(&2)"), "Label17"},
                        {&ED_CopyEx03, "ED_CopyEx03", QT_TR_NOOP("・拡張３(&3)"), "Label18"}};
  // The tables are taken by reference, so they stay arrays of known length and the range loop
  // works for six rows as well as three. Nothing is captured: tr is static, and the fields are
  // reached through the addresses in the rows.
  auto build = [](QWidget* page, const char* headingName, auto& rows) {
    MakeLabel(page, headingName, tr("コピーする文字列を設定してください。"), QPoint(8, 6),
              PixelFont(kGothic, 19));
    // Rows are 27 apart, so the six on the first page start at 36 and end with one at 171.
    int top = 36;
    for (const Row& r : rows) {
      *r.edit = MakeEdit(page, r.name, QRect(128, top, 212, 20));
      (*r.edit)->setToolTip(tr(kPlaceholderHint));
      MakeLabel(page, r.labelName, tr(r.label), QPoint(12, top + 2), PixelFont(kGothic, 15), *r.edit);
      top += 27;
    }
  };
  TS_Sheet3 = MakePage(PC_SettingPage, "TS_Sheet3", tr("コピー１"));
  build(TS_Sheet3, "Label8", first);
  TS_Sheet4 = MakePage(PC_SettingPage, "TS_Sheet4", tr("コピー２"));
  build(TS_Sheet4, "Label15", second);
}

void TSetting::BuildOtherPage() {
  TS_Sheet5 = MakePage(PC_SettingPage, "TS_Sheet5", tr("その他"));
  CB_EndKakunin = new QCheckBox(tr("終了時に確認ダイアログを表示する"), TS_Sheet5);
  CB_EndKakunin->setObjectName("CB_EndKakunin");
  CB_EndKakunin->move(16, 16);
  // The page has no layout, so the box must be given the size of its translated text here.
  CB_EndKakunin->adjustSize();
}

// The order is the index order of SettingValues::captions. Swapping two entries would load and
// save those texts under each other's place.
std::array<QLineEdit*, 4> TSetting::CaptionEdits() const {
  return {ED_Text, ED_Link, ED_VLink, ED_ALink};
}

// The same rule holds for SettingValues::templates: entry 0 is the text template and entries 6 to
// 8 are the three extras. Fields have to be added here in the order of that array.
std::array<QLineEdit*, kTemplateCount> TSetting::TemplateEdits() const {
  return {ED_CopyText,    ED_CopyLink, ED_CopyVLink, ED_CopyALink, ED_CopySelBack,
          ED_CopyBack,    ED_CopyEx01, ED_CopyEx02,  ED_CopyEx03};
}

// Reads what the fields hold at the moment of the call, whether or not the dialog was accepted, so
// the caller must check the result before using it. Texts are returned as typed, without trimming
// or checking.
SettingValues TSetting::Values() const {
  SettingValues v;
  const auto captions = CaptionEdits();
  for (std::size_t i = 0; i < captions.size(); ++i) v.captions[i] = captions[i]->text();
  v.pluginDirectory = ED_SPILocation->text();
  const auto templates = TemplateEdits();
  for (std::size_t i = 0; i < templates.size(); ++i) v.templates[i] = templates[i]->text();
  v.confirmExit = CB_EndKakunin->isChecked();
  return v;
}

void TSetting::SBT_SPISerchClick() {
  // Start where the plug-ins are now, when that folder exists.
  const QString now = ED_SPILocation->text();
  // The empty text is ruled out first because QDir takes an empty path as the current directory,
  // which exists. A missing folder is passed on as an empty string.
  const bool exists = !now.isEmpty() && QDir(now).exists();
  const std::optional<QString> file =
      prompts_.OpenFile(this, PluginFolderRequest(exists ? now : QString()));
  // With no file chosen, the field keeps its text.
  if (!file) return;
  // The user points at a file, but the setting is a folder, so only the file's folder is kept.
  // Like the other fields, it reaches the caller only through Values.
  ED_SPILocation->setText(FolderOfFile(*file));
}

void TSetting::FormHelp() { OpenHelpPage(prompts_, this, ManualDirectory, kSettingsHelpPage); }

}  // namespace pigmora

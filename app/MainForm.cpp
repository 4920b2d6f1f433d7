/*
 * Builds the main window from absolutely placed child widgets, connects them to their handlers,
 * fills in the start values and handles both ways out of the program. The constructor runs these
 * steps in a fixed order: the builders fill the pointers in ui_, the connections and tab order
 * read them, and the defaults go into fields_ before the settings file and the plug-ins are
 * loaded. The two ends, the end button and the window's own close, share ConfirmAndSave and the
 * flag ending_, which keeps the question from being asked twice.
 */
#include "MainForm.h"
#include "PictureOpening.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>

#include "Spiload.h"
#include "Widgets.h"
#include "dialog_parts.h"
#include "error_box.h"
#include "fonts.h"
#include "prompts.h"
#include "settings_location.h"

namespace pigmora {

namespace {

// The parent owns the widget, so callers keep the raw pointer and delete nothing. The rectangle is
// in the parent's coordinates; no layout manager moves it later.
template <typename W>
W* Make(QWidget* parent, const char* name, const QRect& r) {
  auto* w = new W(parent);
  w->setObjectName(name);
  w->setGeometry(r);
  return w;
}

// A flat speed button; checkable ones stay down until pressed again or, in a
// group, until another button of the group is pressed. The mouse leaves the
// focus where it was; Tab reaches it, and Space presses it.
QToolButton* MakeSpeedButton(QWidget* parent, const char* name, const QString& caption,
                             const QRect& r, bool checkable = false) {
  auto* b = Make<QToolButton>(parent, name, r);
  b->setText(caption);
  b->setAutoRaise(true);
  b->setCheckable(checkable);
  b->setFocusPolicy(Qt::TabFocus);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

// The type is a parameter because the working colour's row needs ChannelEdit, which reports
// double-clicks, while the target rows make do with a plain QLineEdit.
template <typename E = QLineEdit>
E* MakeChannelEdit(QWidget* parent, const char* name, const QRect& r) {
  auto* e = Make<E>(parent, name, r);
  e->setText("000");
  // Read-only stops typing, not setText, so the window can still show new values. Three characters
  // are enough for the largest decimal value, 255.
  e->setReadOnly(true);
  e->setMaxLength(3);
  // The target edits stay this way and Tab skips them; BuildWorkingColourRow gives its three edits
  // Qt::TabFocus instead.
  e->setFocusPolicy(Qt::NoFocus);
  e->setTextMargins(0, 0, 0, 0);
  e->setContentsMargins(0, 0, 0, 0);
  return e;
}

// How a screen reader says a channel: the letter alone would be read as a
// letter of the alphabet.
QString ChannelName(int channel) {
  // The macro only marks the texts for the translation tools; the lookup happens at the return
  // below, on each call. A free function has no tr(), so the context is spelled out and must be
  // the same in both places. The channel is 0, 1 or 2 and is not checked.
  static const char* const names[] = {QT_TRANSLATE_NOOP("pigmora::TMainForm", "R（赤）"),
                                      QT_TRANSLATE_NOOP("pigmora::TMainForm", "G（緑）"),
                                      QT_TRANSLATE_NOOP("pigmora::TMainForm", "B（青）")};
  return QCoreApplication::translate("pigmora::TMainForm", names[channel]);
}

}  // namespace

// CustomizeWindowHint drops the platform's default decorations, so just the listed ones remain.
// There is no maximise button, which suits the fixed size set in BuildControls.
TMainForm::TMainForm(Prompts& prompts, TSpiload& spiload, const QString& programPath)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint),
      prompts_(prompts),
      spiload_(spiload) {
  // Controls come first because ConnectHandlers follows the pointers in ui_. It also means that
  // the setChecked calls in the builders run before a handler is connected, so the start state
  // triggers none.
  BuildControls();
  ConnectHandlers();
  BuildContextMenu();
  // SetDefaults has to run before the two loads: it sets SettingsPath and gives PluginDirectory
  // the value that LoadPlugins uses when nothing else has replaced it.
  SetDefaults(programPath);
  LoadSettings();
  LoadPlugins();

  ui_.IMG_Wall->hide();
  const auto labels = PreviewLabels();
  for (std::size_t i = 0; i < labels.size(); ++i) fields_.LabelHome[i] = labels[i]->geometry();
  // The minimum is read from the widget while it still has its small size, 240 by 220 as
  // BuildPreview made it. Reading it after the setGeometry call below would make the minimum 800
  // by 600.
  fields_.WallMinWidth = ui_.IMG_Wall->width();
  fields_.WallMinHeight = ui_.IMG_Wall->height();
  fields_.WallLoaded = 0;
  fields_.WallMaxWidth = 800;
  fields_.WallMaxHeight = 600;
  // The hidden image is enlarged to the maximum size before FormCreate, which takes the size of
  // its drawing surface from the widget.
  ui_.IMG_Wall->setGeometry(0, 0, 800, 600);

  FormCreate();
  RefreshCopyHints();
  BuildUndo();  // the scheme read at start is where undo stops
}

// Defaulted here rather than in the header, because destroying the unique_ptr to PictureOpening
// needs the complete type and the header only declares it.
TMainForm::~TMainForm() = default;

// Gives the fields their values for a start without a settings file, and shows the default scheme.
// The controls must exist already, since ShowVariant and ShowScheme write to them.
void TMainForm::SetDefaults(const QString& programPath) {
  fields_.VersionText = kVersionText;
  fields_.SettingsPath = QString::fromStdString(SettingsPlaceForProgram(programPath.toStdString()));
  // OwnPluginDirectory builds on programDir_, so this must precede its call below. A program at
  // /opt/p/pigmora gives /opt/p here and /opt/p/spi as the plug-in folder.
  programDir_ = QFileInfo(programPath).absolutePath();
  // Here the built-in plug-in folder is the program's own: a Windows folder
  // would leave every wallpaper but a bitmap unreadable.
  fields_.PluginDirectory = OwnPluginDirectory();
  // The member is constructed with an empty string in the header; the home folder is supplied
  // here, before a file dialog can ask for a starting place.
  fileFolders_ = FileFolders(QDir::homePath().toStdString());
  // 0 means that the palette has not been handed to the palette window; HandPaletteOver turns it
  // into 1.
  fields_.PaletteSent = 0;
  fields_.ConfirmExit = true;
  // Joined by QDir, so that a start in "/" gives "/MANUAL/", not "//MANUAL/".
  fields_.ManualDirectory = QDir(QDir::currentPath()).filePath("MANUAL") + "/";

  variants_ = SchemeVariants();
  ShowVariant();
  ShowScheme();
  for (int i = 0; i < kTemplateCount; ++i)
    fields_.Templates[static_cast<std::size_t>(i)] = kDefaultTemplates[static_cast<std::size_t>(i)];
}

void TMainForm::LoadPlugins() { spiload_.LoadPlugins(fields_.PluginDirectory); }

// The surface takes the image's size at this moment, so the constructor sets the geometry first.
// White is what the image holds until a wallpaper is drawn on it.
void TMainForm::FormCreate() {
  ui_.IMG_Wall->PrepareSurface(ui_.IMG_Wall->size(), Qt::white);
}

// ---- the controls ----------------------------------------------------------

void TMainForm::BuildControls() {
  setObjectName("MainForm");
  setWindowTitle(kAppTitle);
  setFont(PixelFont(kPGothic, 12));
  setFixedSize(478, 314);
  // The frames go first because later siblings are stacked above earlier ones. Built last, they
  // would lie over the buttons inside them and take their mouse clicks.
  BuildFrames();
  BuildPreview();
  BuildWorkingColourRow();
  BuildMiddleColumn();
  BuildTargetPanel();
  BuildCommandButtons();
  // Must stay last: it chains widgets that the builders above create, and would find null pointers
  // if run earlier.
  SetTabOrder();
}

void TMainForm::BuildPreview() {
  ui_.SCB_Wall = Make<QScrollArea>(this, "SCB_Wall", QRect(8, 8, 245, 225));
  // With this off the page keeps its own size, and the scroll bars appear when that size is larger
  // than the box.
  ui_.SCB_Wall->setWidgetResizable(false);
  ui_.SCB_Wall->horizontalScrollBar()->setSingleStep(1);
  ui_.SCB_Wall->verticalScrollBar()->setSingleStep(1);
  // Created without a parent; setWidget below hands it to the scroll area, which then owns it
  // together with the image and labels inside.
  auto* content = new PreviewPage;
  content->setObjectName("SCB_WallContent");
  content->setAutoFillBackground(true);
  ui_.SCB_Wall->viewport()->setAutoFillBackground(true);

  // Made before the labels so that they are stacked above it and stay visible on the wallpaper.
  ui_.IMG_Wall = new WallImage(content);
  ui_.IMG_Wall->setObjectName("IMG_Wall");
  ui_.IMG_Wall->setGeometry(0, 0, 240, 220);
  ui_.IMG_Wall->hide();

  const QFont labelFont = PixelFont(kPGothic, 19);
  struct Row { PreviewLabel** field; const char* name; const char* caption; int top; };
  // The captions until the settings file gives its own.
  const Row rows[] = {{&ui_.LBL_Text, "LBL_Text", QT_TR_NOOP("Ｔｅｘｔ文字"), 19},
                        {&ui_.LBL_Link, "LBL_Link", QT_TR_NOOP("Ｌｉｎｋ文字"), 60},
                        {&ui_.LBL_VLink, "LBL_VLink", QT_TR_NOOP("ＶＬｉｎｋ文字"), 100},
                        {&ui_.LBL_ALink, "LBL_ALink", QT_TR_NOOP("ＡＬｉｎｋ文字"), 140}};
  // The tags follow the order of the rows: text gets the base, link base + 1, vlink base + 2,
  // alink base + 3. The shared label handlers tell the labels apart by these numbers, so the rows
  // can't be reordered freely.
  int tag = kPreviewTagBase;
  for (const Row& s : rows) {
    auto* l = new PreviewLabel(tr(s.caption), content);
    l->setObjectName(s.name);
    l->setGeometry(31, s.top, 170, 45);
    l->setAlignment(Qt::AlignCenter);
    l->setCursor(Qt::PointingHandCursor);
    l->setFont(labelFont);
    SetTag(l, tag++);
    *s.field = l;
  }
  // The text label keeps the plain font. The three links start underlined, in step with
  // CB_LinkUnderLine, which BuildTargetPanel checks.
  QFont underlined = labelFont;
  underlined.setUnderline(true);
  for (PreviewLabel* l : {ui_.LBL_Link, ui_.LBL_VLink, ui_.LBL_ALink}) l->setFont(underlined);

  ui_.SCB_Wall->setWidget(content);
  UpdateScrollExtent();

  ui_.SCB_Wall->setAccessibleName(tr("プレビュー"));
  ui_.SCB_Wall->setAccessibleDescription(
      tr("ページの見本。背景色または壁紙の上に、文字とリンクの見本を表示します"));
  content->setAccessibleName(tr("プレビューのページ"));
  ui_.IMG_Wall->setAccessibleName(tr("壁紙"));
}

void TMainForm::BuildWorkingColourRow() {
  ui_.SBT_Rgb = MakeSpeedButton(this, "SBT_Rgb", QString(), QRect(2, 246, 25, 64));
  QPixmap bars(15, 48);
  bars.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmap is copied into the icon. The three bands
    // are 16 pixels high each and fill the 48.
    QPainter p(&bars);
    p.fillRect(0, 0, 15, 16, Qt::red);
    p.fillRect(0, 16, 15, 16, Qt::green);
    p.fillRect(0, 32, 15, 16, Qt::blue);
  }
  ui_.SBT_Rgb->setIcon(QIcon(bars));
  ui_.SBT_Rgb->setIconSize(bars.size());
  ui_.SBT_Rgb->setAccessibleName(tr("色の選択"));

  const char* sliderNames[] = {"SLB_R", "SLB_G", "SLB_B"};
  const char* editNames[] = {"ED_R", "ED_G", "ED_B"};
  QScrollBar** sliders[] = {&ui_.SLB_R, &ui_.SLB_G, &ui_.SLB_B};
  QLineEdit** edits[] = {&ui_.ED_R, &ui_.ED_G, &ui_.ED_B};
  for (int i = 0; i < 3; ++i) {
    // Gives 247, 268 and 289. The last slider is 17 high and so ends at 306, inside the window's
    // height of 314.
    const int top = 247 + 21 * i;
    auto* s = new ChannelSlider(ChannelName(i), this);
    s->setObjectName(sliderNames[i]);
    s->setGeometry(30, top, 192, 17);
    s->setRange(0, 255);
    s->setSingleStep(1);
    s->setPageStep(10);
    s->setFocusPolicy(Qt::StrongFocus);  // the sliders take the arrow keys
    SetTag(s, kSliderTagBase + i);
    *sliders[i] = s;

    // This must be a ChannelEdit although ui_ stores it as a QLineEdit: ConnectHandlers casts it
    // back with qobject_cast, and a plain edit would give null there.
    QLineEdit* e = MakeChannelEdit<ChannelEdit>(this, editNames[i], QRect(225, top, 28, 17));
    e->setCursor(Qt::PointingHandCursor);
    e->setFocusPolicy(Qt::TabFocus);  // Enter opens the code input, as a double-click does
    SetTag(e, kWorkingEditTagBase + i);
    e->setAccessibleName(tr("作業色の %1").arg(ChannelName(i)));
    *edits[i] = e;
  }
}

void TMainForm::BuildMiddleColumn() {
  ui_.Label9 = MakeLabel(this, "Label9", tr("表　示"), QPoint(264, 8));
  ui_.SBT_10 = MakeSpeedButton(this, "SBT_10", tr("10進"), QRect(260, 24, 41, 17), true);
  ui_.SBT_16 = MakeSpeedButton(this, "SBT_16", tr("16進"), QRect(260, 40, 41, 17), true);
  // The group makes the two radix buttons exclusive, so one of them is down at any time. Bold,
  // italic and the palette toggle are outside it and switch independently.
  auto* radixGroup = new QButtonGroup(this);
  radixGroup->setExclusive(true);
  radixGroup->addButton(ui_.SBT_10);
  radixGroup->addButton(ui_.SBT_16);
  ui_.SBT_10->setChecked(true);

  ui_.Label5 = MakeLabel(this, "Label5", tr("文　字"), QPoint(264, 72));
  ui_.SBT_Bold = MakeSpeedButton(this, "SBT_Bold", "Bold", QRect(260, 88, 41, 17), true);
  ui_.SBT_Italic = MakeSpeedButton(this, "SBT_Italic", "Italic", QRect(260, 104, 41, 17), true);
  ui_.SBT_Font = MakeSpeedButton(this, "SBT_Font", tr("ﾌｫﾝﾄ"), QRect(260, 120, 41, 17));
  ui_.SBT_Byouga = MakeSpeedButton(this, "SBT_Byouga", tr("再描画"), QRect(260, 136, 41, 17));

  ui_.Label6 = MakeLabel(this, "Label6", tr("パレット"), QPoint(260, 168));
  ui_.SBT_PalletView = MakeSpeedButton(this, "SBT_PalletView", tr("表　示"), QRect(260, 184, 41, 17), true);
  ui_.SBT_PalletView->setCursor(Qt::ArrowCursor);
  ui_.SBT_PalletLoad = MakeSpeedButton(this, "SBT_PalletLoad", tr("読　込"), QRect(260, 200, 41, 17));
  ui_.SBT_PalletSave = MakeSpeedButton(this, "SBT_PalletSave", tr("保　存"), QRect(260, 216, 41, 17));

  ui_.Label7 = MakeLabel(this, "Label7", tr("ｶﾗｰｾｯﾄ"), QPoint(260, 252));
  ui_.SBT_PaletteLoad = MakeSpeedButton(this, "SBT_PaletteLoad", tr("読　込"), QRect(260, 268, 41, 17));
  ui_.SBT_PaletteSave = MakeSpeedButton(this, "SBT_PaletteSave", tr("保　存"), QRect(260, 284, 41, 17));

  // The captions repeat under each heading; the heading tells them apart.
  ui_.SBT_PalletView->setAccessibleName(tr("パレットの表示"));
  ui_.SBT_PalletLoad->setAccessibleName(tr("パレットの読込"));
  ui_.SBT_PalletSave->setAccessibleName(tr("パレットの保存"));
  ui_.SBT_PaletteLoad->setAccessibleName(tr("ｶﾗｰｾｯﾄの読込"));
  ui_.SBT_PaletteSave->setAccessibleName(tr("ｶﾗｰｾｯﾄの保存"));
  ui_.SBT_10->setAccessibleName(tr("10進で表示"));
  ui_.SBT_16->setAccessibleName(tr("16進で表示"));
}

void TMainForm::BuildTargetPanel() {
  ui_.Label1 = MakeLabel(this, "Label1", tr("選択"), QPoint(310, 8));
  ui_.Label10 = MakeLabel(this, "Label10", tr("コピー"), QPoint(341, 8));
  ui_.Label2 = MakeLabel(this, "Label2", tr("Ｒ"), QPoint(393, 8));
  ui_.Label3 = MakeLabel(this, "Label3", tr("Ｇ"), QPoint(420, 8));
  ui_.Label4 = MakeLabel(this, "Label4", tr("Ｂ"), QPoint(449, 8));
  ui_.Label2->setAccessibleName(ChannelName(0));
  ui_.Label3->setAccessibleName(ChannelName(1));
  ui_.Label4->setAccessibleName(ChannelName(2));

  // The pointers to pointers let the loop store each new widget straight into its field of ui_.
  // caption is what the button shows and spoken is what a screen reader is given: the first row
  // shows full-width letters but is spoken as plain TEXT.
  struct Row {
    QRadioButton** radio; const char* radioName;
    QToolButton** copy; const char* copyName; const char* caption;
    const char* edits[3]; int top; const char* spoken;
  };
  // A row's index is the target's number: it sets the radio button's tag, the copy button's tag
  // and the row in TargetEdits. Moving a row changes all three together, so the order has to match
  // that of the targets elsewhere.
  const Row rows[kTargetCount] = {
      {&ui_.RB_Text, "RB_Text", &ui_.SBT_Text, "SBT_Text", QT_TR_NOOP("ＴＥＸＴ"), {"ED_TextR", "ED_TextG", "ED_TextB"}, 24, QT_TR_NOOP("TEXT")},
      {&ui_.RB_Link, "RB_Link", &ui_.SBT_Link, "SBT_Link", QT_TR_NOOP("LINK"), {"ED_LinkR", "ED_LinkG", "ED_LinkB"}, 44, QT_TR_NOOP("LINK")},
      {&ui_.RB_VLink, "RB_VLink", &ui_.SBT_VLink, "SBT_VLink", QT_TR_NOOP("VLINK"), {"ED_VLinkR", "ED_VLinkG", "ED_VLinkB"}, 64, QT_TR_NOOP("VLINK")},
      {&ui_.RB_ALink, "RB_ALink", &ui_.SBT_ALink, "SBT_ALink", QT_TR_NOOP("ALINK"), {"ED_ALinkR", "ED_ALinkG", "ED_ALinkB"}, 84, QT_TR_NOOP("ALINK")},
      {&ui_.RB_SelBack, "RB_SelBack", &ui_.SBT_SelBack, "SBT_SelBack", QT_TR_NOOP("ｾﾙ背景"), {"ED_SelBackR", "ED_SelBackG", "ED_SelBackB"}, 124, QT_TR_NOOP("ｾﾙ背景")},
      {&ui_.RB_Back, "RB_Back", &ui_.SBT_Back, "SBT_Back", QT_TR_NOOP("背景"), {"ED_BackR", "ED_BackG", "ED_BackB"}, 164, QT_TR_NOOP("背景")}};
  // The edits are 28 wide and start 29 apart, which leaves one pixel between neighbours.
  const int editLefts[3] = {384, 413, 442};
  for (int t = 0; t < kTargetCount; ++t) {
    const Row& s = rows[t];
    // Radio buttons with the same parent exclude each other by Qt's default, so these six need no
    // button group. Putting another radio button directly in the window would add it to this set.
    auto* rb = Make<QRadioButton>(this, s.radioName, QRect(316, s.top, 17, 17));
    SetTag(rb, kTargetTagBase + t);
    const QString spoken = tr(s.spoken);
    rb->setAccessibleName(tr("%1 を選択").arg(spoken));
    *s.radio = rb;
    QToolButton* copy = MakeSpeedButton(this, s.copyName, tr(s.caption), QRect(333, s.top, 49, 17));
    SetTag(copy, kCopyTagBase + t);
    copy->setAccessibleName(tr("%1 をコピー").arg(spoken));
    *s.copy = copy;
    for (int c = 0; c < 3; ++c) {
      QLineEdit* e = MakeChannelEdit(this, s.edits[c], QRect(editLefts[c], s.top, 28, 17));
      e->setCursor(Qt::ArrowCursor);
      // The two-argument form of arg replaces both markers in one pass, so a percent sign inside
      // the first text can't be taken for the second marker.
      e->setAccessibleName(tr("%1 の %2").arg(spoken, ChannelName(c)));
      ui_.TargetEdits[static_cast<std::size_t>(t)][static_cast<std::size_t>(c)] = e;
    }
  }
  ui_.RB_Text->setChecked(true);

  ui_.CB_LinkUnderLine = Make<QCheckBox>(this, "CB_LinkUnderLine", QRect(376, 102, 81, 17));
  ui_.CB_LinkUnderLine->setText(tr("LINK：下線"));
  ui_.CB_LinkUnderLine->setChecked(true);
  ui_.CB_SelBackNashi = Make<QCheckBox>(this, "CB_SelBackNashi", QRect(376, 142, 95, 17));
  ui_.CB_SelBackNashi->setText(tr("ｾﾙ背景：透明"));
  ui_.CB_SelBackNashi->setChecked(true);
  ui_.CB_Wall = Make<QCheckBox>(this, "CB_Wall", QRect(376, 184, 73, 17));
  ui_.CB_Wall->setText(tr("壁紙使用"));

  const char* exNames[] = {"SBT_Ex01", "SBT_Ex02", "SBT_Ex03"};
  const QString exCaptions[] = {tr("拡張１"), tr("拡張２"), tr("拡張３")};
  QToolButton** exFields[] = {&ui_.SBT_Ex01, &ui_.SBT_Ex02, &ui_.SBT_Ex03};
  for (int i = 0; i < 3; ++i) {
    *exFields[i] = MakeSpeedButton(this, exNames[i], exCaptions[i], QRect(316 + 51 * i, 202, 49, 17));
    // The extension buttons continue the copy buttons' numbering after the six targets, with base
    // + 6, + 7 and + 8. One click handler can thus serve all nine.
    SetTag(*exFields[i], kCopyTagBase + kTargetCount + i);
    (*exFields[i])->setAccessibleName(tr("%1 をコピー").arg(exCaptions[i]));
  }

  ui_.SBT_WallFileSelect = MakeSpeedButton(this, "SBT_WallFileSelect", tr("壁紙ﾌｧｲﾙ"), QRect(316, 226, 57, 17));
  ui_.ED_WallFile = Make<QLineEdit>(this, "ED_WallFile", QRect(376, 224, 91, 20));
  ui_.ED_WallFile->setReadOnly(true);
  ui_.ED_WallFile->setFocusPolicy(Qt::NoFocus);
  ui_.ED_WallFile->setAccessibleName(tr("壁紙ﾌｧｲﾙ名"));
}

namespace {

// The command buttons' small pictures, drawn rather than read from image
// files: reading the style's icons costs more than building the whole window.
QIcon CommandPicture(char kind, const QColor& ground) {
  // Drawn at 12 by 12 and shown at 10 by 10, the icon size set in BuildCommandButtons. A letter
  // that the switch doesn't list leaves the picture transparent.
  QPixmap pm(12, 12);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  switch (kind) {
    case 'S':  // settings: three sliders
      // Only this picture takes the window's background into account; the others use fixed
      // colours.
      p.setPen(QPen(ReadableOn(QColor(60, 60, 60), ground, 3.0), 1.2));
      for (int y : {2, 6, 10}) p.drawLine(1, y, 11, y);
      p.setBrush(QColor(40, 90, 200));
      p.drawRect(3, 1, 2, 2), p.drawRect(7, 5, 2, 2), p.drawRect(4, 9, 2, 2);
      break;
    case 'A':  // version: an "i" in a circle
    case 'H':  // help: a "?" in a circle
      p.setPen(Qt::NoPen);
      p.setBrush(kind == 'A' ? QColor(40, 90, 200) : QColor(30, 140, 60));
      p.drawEllipse(0, 0, 12, 12);
      p.setPen(Qt::white);
      p.setFont(PixelFont(kPGothic, 10));
      p.drawText(QRect(0, 0, 12, 12), Qt::AlignCenter, kind == 'A' ? "i" : "?");
      break;
    case 'X':  // end: a cross
      p.setPen(QPen(QColor(190, 40, 40), 2));
      p.drawLine(2, 2, 10, 10), p.drawLine(10, 2, 2, 10);
      break;
  }
  return QIcon(pm);
}

}  // namespace

void TMainForm::BuildCommandButtons() {
  struct Row { QToolButton** field; const char* name; const char* caption; char picture; QRect r; };
  const Row rows[] = {
      {&ui_.SBT_Setting, "SBT_Setting", QT_TR_NOOP("設定(&S)"), 'S', QRect(308, 260, 83, 24)},
      {&ui_.SBT_Vrt, "SBT_Vrt", QT_TR_NOOP("ﾊﾞｰｼﾞｮﾝ(&A)"), 'A', QRect(391, 260, 83, 24)},
      {&ui_.SBT_Help, "SBT_Help", QT_TR_NOOP("ﾍﾙﾌﾟ(&H)"), 'H', QRect(308, 284, 83, 24)},
      {&ui_.SBT_End, "SBT_End", QT_TR_NOOP("終了(&X)"), 'X', QRect(391, 284, 83, 24)}};
  for (const Row& s : rows) {
    QToolButton* b = MakeSpeedButton(this, s.name, tr(s.caption), s.r);
    // Takes back the pointing hand that MakeSpeedButton set, so these four show the ordinary
    // cursor. The ampersand in their captions makes the letter after it an Alt shortcut.
    b->unsetCursor();
    b->setIcon(CommandPicture(s.picture, palette().color(QPalette::Window)));
    b->setIconSize(QSize(10, 10));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    *s.field = b;
  }
}

void TMainForm::BuildFrames() {
  enum Kind { Box, BottomLine, Lowered };
  struct Row { const char* name; QRect r; Kind kind; };
  const Row rows[] = {{"Bevel1", QRect(256, 4, 48, 58), Box},
                        {"Bevel4", QRect(256, 4, 48, 18), BottomLine},
                        {"Bevel2", QRect(256, 68, 48, 90), Box},
                        {"Bevel5", QRect(256, 68, 47, 18), BottomLine},
                        {"Bevel7", QRect(256, 164, 48, 77), Box},
                        {"Bevel6", QRect(256, 164, 48, 18), BottomLine},
                        {"Bevel8", QRect(256, 248, 49, 57), Box},
                        {"Bevel9", QRect(256, 248, 49, 17), Box},
                        {"Bevel3", QRect(308, 4, 165, 245), Lowered}};
  for (const Row& s : rows) {
    auto* f = Make<QFrame>(this, s.name, s.r);
    switch (s.kind) {
      case Box: f->setFrameStyle(QFrame::Box | QFrame::Sunken); break;
      case Lowered: f->setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
      case BottomLine:
        // Make has set the full rectangle; this cuts it down to its last two pixel rows.
        // QRect::bottom() is top + height - 1, so Bevel4, with top 4 and height 18, has bottom 21
        // and its line covers rows 20 and 21.
        f->setGeometry(s.r.left(), s.r.bottom() - 1, s.r.width(), 2);
        f->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        break;
    }
  }
}

void TMainForm::SetTabOrder() {
  // ED_WallFile is listed for its place in the chain, but its NoFocus policy makes Tab pass over
  // it.
  QWidget* order[] = {ui_.RB_Text, ui_.RB_Link, ui_.RB_VLink, ui_.RB_ALink, ui_.CB_LinkUnderLine, ui_.RB_SelBack,
                      ui_.CB_SelBackNashi, ui_.RB_Back, ui_.CB_Wall, ui_.ED_WallFile, ui_.SLB_R, ui_.SLB_G, ui_.SLB_B,
                      ui_.SCB_Wall};
  QWidget* previous = nullptr;
  for (QWidget* w : order) {
    // setTabOrder links just two widgets, so previous carries the end of the chain from one link
    // to the next and on through the loops below. The first widget has nothing before it.
    if (previous) setTabOrder(previous, w);
    previous = w;
  }
  for (const auto& row : ui_.TargetEdits)
    for (QLineEdit* e : row) setTabOrder(previous, e), previous = e;
  for (QLineEdit* e : WorkingEdits()) setTabOrder(previous, e), previous = e;
  // The speed buttons come after the controls above, which keep their order.
  for (QToolButton* b : CopyButtons()) setTabOrder(previous, b), previous = b;
  // A new speed button needs an entry here; without one it keeps the place that its creation order
  // gives it.
  for (QToolButton* b : {ui_.SBT_WallFileSelect, ui_.SBT_10, ui_.SBT_16, ui_.SBT_Bold, ui_.SBT_Italic, ui_.SBT_Font, ui_.SBT_Byouga,
                         ui_.SBT_PalletView, ui_.SBT_PalletLoad, ui_.SBT_PalletSave, ui_.SBT_PaletteLoad, ui_.SBT_PaletteSave,
                         ui_.SBT_Rgb, ui_.SBT_Setting, ui_.SBT_Vrt, ui_.SBT_Help, ui_.SBT_End})
    setTabOrder(previous, b), previous = b;
}

// Finds the class that declares the signal from the signal's own type. For QToolButton::clicked
// that is QAbstractButton, since the signal is inherited. The static_cast is unchecked: the sender
// must really be of that class.
template <typename Signal, typename Handler>
void TMainForm::On(QObject* sender, Signal signal, Handler handler) {
  using Sender = typename QtPrivate::FunctionPointer<Signal>::Object;
  ConnectGuarded(prompts_, this, static_cast<Sender*>(sender), signal, handler);
}

void TMainForm::ConnectHandlers() {
  // valueChanged is also emitted when code moves a slider, and toggled when code checks a button.
  // Code that merely shows the scheme therefore has to hold these signals back, or the handlers
  // would treat it as a user's action.
  for (QScrollBar* s : Sliders()) On(s, &QScrollBar::valueChanged, [this, s] { SLB_RChange(s); });
  for (QRadioButton* rb : TargetButtons())
    On(rb, &QRadioButton::toggled, [this, rb] {
      // Changing the selection makes two buttons report: going from LINK to VLINK, RB_Link goes
      // off and RB_VLink goes on. Only the one going on is handled, so a change counts once.
      if (!rb->isChecked()) return;
      RB_TextClick(rb);
      RecordStep();  // a new selection is where the next step starts
    });
  for (QToolButton* b : CopyButtons()) On(b, &QToolButton::clicked, [this, b] { SBT_TextClick(b); });
  On(ui_.SBT_Rgb, &QToolButton::clicked, [this] { SBT_RgbClick(); });
  // The buttons that stay down answer toggled, not clicked: a screen reader
  // toggles them without a click.
  On(ui_.SBT_10, &QToolButton::toggled, [this] { SBT_10Click(); });
  // Switching the radix toggles both buttons of the group, so the shared handler is connected to
  // two signals for one change and has to give the same result if repeated.
  On(ui_.SBT_16, &QToolButton::toggled, [this] { SBT_10Click(); });
  On(ui_.SBT_Bold, &QToolButton::toggled, [this] { SBT_BoldClick(); });
  On(ui_.SBT_Italic, &QToolButton::toggled, [this] { SBT_ItalicClick(); });
  On(ui_.CB_LinkUnderLine, &QCheckBox::toggled, [this] { CB_LinkUnderLineClick(); });
  On(ui_.CB_SelBackNashi, &QCheckBox::toggled, [this] { CB_SelBackNashiClick(); });
  On(ui_.SBT_Font, &QToolButton::clicked, [this] { SBT_FontClick(); });
  On(ui_.SBT_Byouga, &QToolButton::clicked, [this] { SBT_ByougaClick(); });
  On(ui_.SBT_End, &QToolButton::clicked, [this] { SBT_EndClick(); });
  On(ui_.SBT_PaletteSave, &QToolButton::clicked, [this] { SBT_PaletteSaveClick(); });
  On(ui_.SBT_PaletteLoad, &QToolButton::clicked, [this] { SBT_PaletteLoadClick(); });
  On(ui_.SBT_PalletSave, &QToolButton::clicked, [this] { SBT_PalletSaveClick(); });
  On(ui_.SBT_PalletLoad, &QToolButton::clicked, [this] { SBT_PalletLoadClick(); });
  On(ui_.SBT_PalletView, &QToolButton::toggled, [this] { SBT_PalletViewClick(); });
  On(ui_.SBT_WallFileSelect, &QToolButton::clicked, [this] { SBT_WallFileSelectClick(); });
  On(ui_.CB_Wall, &QCheckBox::toggled, [this] { CB_WallClick(); });
  for (QLineEdit* e : WorkingEdits()) {
    On(qobject_cast<ChannelEdit*>(e), &ChannelEdit::doubleClicked, [this] { ED_RDblClick(); });
    On(e, &QLineEdit::returnPressed, [this] { ED_RDblClick(); });
  }
  On(ui_.SBT_Setting, &QToolButton::clicked, [this] { SBT_SettingClick(); });
  On(ui_.SBT_Vrt, &QToolButton::clicked, [this] { SBT_VrtClick(); });
  On(ui_.SBT_Help, &QToolButton::clicked, [this] { SBT_HelpClick(); });
  // The window is the shortcut's parent: it owns it, and F1 works while this window is active.
  On(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, [this] { FormHelp(); });

  for (PreviewLabel* l : PreviewLabels())
    On(l, &PreviewLabel::doubleClicked, [this, l] { LBL_TextDblClick(l); });
  for (PreviewLabel* l : {ui_.LBL_Link, ui_.LBL_VLink}) {
    On(l, &PreviewLabel::pressed, [this, l] { LBL_LinkMouseDown(l); });
    On(l, &PreviewLabel::released, [this, l] { LBL_LinkMouseUp(l); });
  }
}

// ---- ending ----------------------------------------------------------------

bool TMainForm::ConfirmAndSave() {
  if (fields_.ConfirmExit && prompts_.Message(this, tr("このプログラムを終了しますか？"), tr("確認"),
                                      MessageIcon::Question, MessageButtons::YesNo) != Answer::Yes)
    return false;
  // ending_ is set after the save, so if SaveSettings throws, the flag stays false and a later
  // attempt to close asks and saves again.
  SaveSettings();
  ending_ = true;
  return true;
}

void TMainForm::SBT_EndClick() {
  if (!ConfirmAndSave()) return;
  // An orderly quit rather than an immediate exit, so that the desktop can
  // take over what was just copied to the clipboard.
  close();
  // Needed besides close(), because RunPigmora turns off quitting on the last closed window; the
  // message loop would otherwise go on without a main window.
  QCoreApplication::exit(0);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // Reached when SBT_EndClick calls close(): the question was answered and the settings were
  // written, so the event is accepted at once.
  if (ending_) {
    event->accept();
    return;
  }
  // Refused first and accepted only after a successful ConfirmAndSave. If the user stays, or the
  // guarded code is left by an exception, the window remains open.
  event->ignore();
  Guarded(prompts_, this, [&] {
    if (!ConfirmAndSave()) return;
    event->accept();
    QCoreApplication::exit(0);
  });
}

}  // namespace pigmora

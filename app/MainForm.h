#pragma once
// The main window. Data flows one way: a user's action changes the scheme
// (model/scheme.h: the six colours, the selected target, the radix), and the
// window shows it in the edits, the sliders, the preview and the copy hints
// (the nine copy buttons' tooltips). The sliders, target and radix buttons set
// to show it never run their handlers, and no colour is read back from them.
//
// Two names one letter apart: SBT_Pallet* are the palette's buttons (16
// swatches, *.pcp); SBT_Palette* the colour set's (six targets, *.pcs).
//
// Member definitions are split by role:
//   MainForm.cpp          start-up, the controls, ending
//   MainForm_colours.cpp  colour targets, working colour, radix, copy buttons
//   MainForm_preview.cpp  preview styles, font, link press, layout
//   MainForm_files.cpp    settings file, where file dialogs start
//   MainForm_sets.cpp     colour set and palette files, the palette window's toggle
//   MainForm_wall.cpp     wallpaper
//   MainForm_dialogs.cpp  code input, settings, About box, help
//   MainForm_menu.cpp     the context menu and its shortcuts
//   MainForm_vision.cpp   colour-vision simulation of the preview
//   MainForm_browser.cpp  the scheme as a page in the user's browser
//   MainForm_gimp.cpp     GIMP palettes, asked for by the palette window
//   MainForm_check.cpp    the screen picker and the contrast check
//   MainForm_picture.cpp  colours and a scheme from the wallpaper
//   MainForm_undo.cpp     undo and redo of the scheme
//   MainForm_variants.cpp the light and dark variants of the scheme
//   MainForm_editor.cpp   the colour space editor
#include <QImage>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "colour.h"
#include "colour_editor_host.h"
#include "colour_vision.h"
#include "copy_template.h"
#include "file_folders.h"
#include "scheme.h"
#include "scheme_variants.h"
#include "scheme_host.h"
#include "settings.h"
#include "working_colour_host.h"
#include "wallpaper.h"

class QAbstractButton;
class QAction;
class QKeySequence;
class QMenu;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class QScrollBar;
class QToolButton;
class QUndoStack;

namespace pigmora {

class Prompts;
struct FileRequest;
class PreviewLabel;
class ScreenReader;
class TColourSpaceEditor;
class TContrastCheck;
class TColorPallet;
class TSpiload;
class WallImage;
class PictureOpening;

// The main window's controls, named as their objectNames, and the windows it
// reaches. Only the window itself changes them; tests reach them through
// TMainForm::Controls().
struct MainFormControls {
  QScrollArea* SCB_Wall = nullptr;
  WallImage* IMG_Wall = nullptr;
  PreviewLabel *LBL_Text = nullptr, *LBL_Link = nullptr, *LBL_VLink = nullptr, *LBL_ALink = nullptr;
  QToolButton* SBT_Rgb = nullptr;
  QScrollBar *SLB_R = nullptr, *SLB_G = nullptr, *SLB_B = nullptr;
  QLineEdit *ED_R = nullptr, *ED_G = nullptr, *ED_B = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
         *Label6 = nullptr, *Label7 = nullptr, *Label9 = nullptr, *Label10 = nullptr;
  QToolButton *SBT_10 = nullptr, *SBT_16 = nullptr, *SBT_Bold = nullptr, *SBT_Italic = nullptr,
              *SBT_Font = nullptr, *SBT_Byouga = nullptr;
  QToolButton *SBT_PalletView = nullptr, *SBT_PalletLoad = nullptr, *SBT_PalletSave = nullptr;
  QToolButton *SBT_PaletteLoad = nullptr, *SBT_PaletteSave = nullptr;
  QRadioButton *RB_Text = nullptr, *RB_Link = nullptr, *RB_VLink = nullptr, *RB_ALink = nullptr,
               *RB_SelBack = nullptr, *RB_Back = nullptr;
  QToolButton *SBT_Text = nullptr, *SBT_Link = nullptr, *SBT_VLink = nullptr, *SBT_ALink = nullptr,
              *SBT_SelBack = nullptr, *SBT_Back = nullptr;
  QToolButton *SBT_Ex01 = nullptr, *SBT_Ex02 = nullptr, *SBT_Ex03 = nullptr;
  std::array<std::array<QLineEdit*, 3>, kTargetCount> TargetEdits{};  // ED_TextR .. ED_BackB
  QCheckBox *CB_LinkUnderLine = nullptr, *CB_SelBackNashi = nullptr, *CB_Wall = nullptr;
  QToolButton* SBT_WallFileSelect = nullptr;
  QLineEdit* ED_WallFile = nullptr;
  QToolButton *SBT_Setting = nullptr, *SBT_Vrt = nullptr, *SBT_Help = nullptr, *SBT_End = nullptr;
  QMenu* ContextMenu = nullptr;
  // The scheme's steps of this run, never saved; at most 200.
  QUndoStack* Undo = nullptr;
  // The palette window of this run; linked by CreateWindows, may be null.
  TColorPallet* PalletWindow = nullptr;
  // The contrast check, made when first asked for.
  TContrastCheck* ContrastWindow = nullptr;
  // The colour space editor, made when first asked for.
  TColourSpaceEditor* ColourEditor = nullptr;
};

// The main window's fields that the settings file, the dialogs and the
// palette window's hand-over use.
struct MainFormFields {
  bool ConfirmExit = true;
  pigmora::Palette Palette{};
  int PaletteSent = 0;
  int WallMinWidth = 240, WallMinHeight = 220;
  int WallMaxWidth = 800, WallMaxHeight = 600;
  std::array<QRect, 4> LabelHome;
  int WallLoaded = 0;
  QString VersionText;
  QString SettingsPath;
  QString PluginDirectory;
  QString ManualDirectory;
  std::array<QString, kTemplateCount> Templates;
};

class TMainForm : public QWidget, public WorkingColourHost, public SchemeHost, public ColourEditorHost {
  Q_OBJECT

 public:
  // programPath decides SettingsPath; the plug-in prompt starts in the spi
  // folder beside it. The plug-in host outlives the window.
  TMainForm(Prompts& prompts, TSpiload& spiload, const QString& programPath);
  ~TMainForm() override;

  const MainFormControls& Controls() const { return ui_; }
  MainFormFields& Fields() { return fields_; }
  const MainFormFields& Fields() const { return fields_; }
  void LinkPaletteWindow(TColorPallet* window) { ui_.PalletWindow = window; }

  // The scheme: the model every control shows. A user's action changes it,
  // and the window then shows it; nothing is read back from a control.
  const Scheme& CurrentScheme() const { return variants_.Shown(); }
  // Both variants of the page; CurrentScheme is the one shown.
  const SchemeVariants& Variants() const { return variants_; }
  // Shows another scheme whole (buttons, edits, sliders, preview, copy hints).
  void SetScheme(const Scheme& scheme);
  // Shows the selected target's colour on its preview element.
  void ApplyWorkingColour();
  void SetWorkingColour(int r, int g, int b) override;
  std::array<int, 3> GetWorkingColour() const override;
  void RefreshCopyHints();

  // The scheme as the contrast check reads it.
  pigmora::SchemeColours SchemeColours() const override;
  std::optional<OtherVariantColours> OtherVariant() const override;
  PageRules CurrentPageRules() const override;
  // How the preview is drawn, never stored; each start is without.
  VisionSimulation CurrentVisionSimulation() const override { return vision_; }
  WallpaperInView VisibleWallpaper() const override;
  void ApplySchemeColours(const std::vector<ColourChange>& changes, const QString& stepName) override;
  // A wallpaper picture chosen and still being read.
  bool WallpaperPending() const;
  // Where the screen picker reads the screen; the platform's own until set.
  void UseScreenReader(ScreenReader& reader) { screenReader_ = &reader; }

  // Preview.
  void ApplyPreviewFontStyles();
  void RestorePreviewLayout();

  // Settings file.
  void LoadSettings();
  void SaveSettings();
  void ChoosePluginDirectory();

  // Beyond the fixed layout, reached through the context menus.
  void SetVisionSimulation(VisionSimulation s);
  void CycleVisionSimulation();
  // Writes the scheme as a page into a private folder and opens it.
  void ShowInBrowser();
  // The palette window's GIMP palette entries; they keep the palette files'
  // hand-over rule.
  void ExportGimpPalette(QWidget* parent) override;
  void ImportGimpPalette(QWidget* parent) override;

 signals:
  void settingsSaved();
  // Also for windows that show figures for the simulated colours.
  void visionSimulationChanged(pigmora::VisionSimulation now);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Building the window.
  void BuildControls();
  void BuildPreview();
  void BuildWorkingColourRow();
  void BuildMiddleColumn();
  void BuildTargetPanel();
  void BuildCommandButtons();
  void BuildFrames();
  void SetTabOrder();
  void ConnectHandlers();
  // The context menu of the preview box and the window's free area.
  void BuildContextMenu();
  // A menu entry whose shortcut works anywhere in the main window.
  QAction* AddMenuCommand(const QString& text, const QKeySequence& shortcut,
                          const std::function<void()>& handler);
  void AddVisionCommand();
  QLabel* MakePreviewMarker(const char* name);
  // The light and dark variants: making the other one, switching.
  void BuildVariantCommands();
  void MakeOtherVariant();
  void SwitchVariant();
  // Shows other variants whole, in the radix shown now.
  void SetVariants(SchemeVariants variants);
  // Shows the variant shown now whole, and says which it is.
  void ShowVariant();
  QString VariantName(Variant v) const;
  void AddBrowserCommand();
  template <typename Signal, typename Handler>
  void On(QObject* sender, Signal signal, Handler handler);
  // The screen picker's and the contrast check's entries.
  void BuildCheckCommands();
  void PickScreenColour();
  void ShowContrastCheck();
  // A tool window of the main window's (the check, the editor) shown and
  // raised; the undo keys work in it.
  void ShowToolWindow(QWidget* window);
  // Tells the contrast check that the colours, the cell background or the
  // wallpaper in view changed.
  void SchemeChanged();

  // Colours from the wallpaper, through a sample of the whole picture kept
  // when it was opened.
  void BuildPictureCommands();
  void ShowPictureCommands();  // enabled with a wallpaper, else saying why not
  void KeepWallpaperSample(const QImage& picture);
  void TakeWallpaperColours();
  void ProposeSchemeFromWallpaper();
  // The palette everywhere it is held: the field and the palette window.
  void ShowPalette(const Palette& palette);

  // The colour space editor's entry; it is told of every change of the
  // working colour, and its drags are steps it begins and ends.
  void BuildEditorCommand();
  void ShowColourSpaceEditor();
  void ShowInEditor();
  void BeginStep(const QString& name) override;
  void EndStep() override;

  // Undo and redo. A user's action that changes the colours in several
  // moves runs them inside one StepScope, which names the step and records
  // it once at its end.
  class StepScope {
   public:
    StepScope(TMainForm& form, const QString& name);
    ~StepScope();
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

   private:
    TMainForm& form_;
  };
  void BuildUndo();
  // A change of the palette as one step; it is already shown.
  void PushPaletteStep(const QString& name, const Palette& before, const Palette& after);
  // Shows a scheme taken before (undo and redo) in the radix shown now; no
  // step of its own.
  void RestoreScheme(const SchemeVariants& s);
  // Records the change since the last step as a step, unless a drag or a
  // StepScope is still going on.
  void RecordStep();

  // Start-up steps.
  void SetDefaults(const QString& programPath);
  void LoadPlugins();
  void FormCreate();

  // Handlers; a family shares one handler and tells its members apart by tag.
  void SLB_RChange(QScrollBar* slider);
  void RB_TextClick(QRadioButton* button);
  void LBL_TextDblClick(PreviewLabel* label);
  void SBT_RgbClick();
  void SBT_10Click();
  void SBT_TextClick(QToolButton* button);
  void SBT_BoldClick() { ApplyPreviewFontStyles(); }
  void SBT_ItalicClick() { ApplyPreviewFontStyles(); }
  void CB_LinkUnderLineClick();
  void CB_SelBackNashiClick();
  void LBL_LinkMouseDown(PreviewLabel* label);
  void LBL_LinkMouseUp(PreviewLabel* label);
  void SBT_FontClick();
  void SBT_ByougaClick() { RestorePreviewLayout(); }
  void SBT_EndClick();
  void ED_RDblClick();
  // Ctrl+V: a CSS colour on the clipboard becomes the working colour.
  void PasteColour();
  void SBT_SettingClick();
  void SBT_VrtClick();
  void SBT_HelpClick();
  void FormHelp();
  // Both ways out: asks when ConfirmExit says so, then writes the settings
  // once. False when the user chose to stay.
  bool ConfirmAndSave();
  // Colour sets, palettes and the palette window.
  void SBT_PaletteSaveClick();
  void SBT_PaletteLoadClick();
  void SBT_PalletSaveClick();
  void SBT_PalletLoadClick();
  void SBT_PalletViewClick();
  void SBT_WallFileSelectClick();
  void CB_WallClick();
  // The end of SBT_WallFileSelectClick once the picture is read; null when it could not be.
  void ShowOpenedWallpaper(const QString& path, const QImage* picture);

  // Helpers over the controls.
  Radix ShownRadix() const;  // as the radix buttons say
  // The scheme into the controls. Setting a control from here never runs
  // its handler: only a user's action comes back in.
  void ShowTarget(Target t);         // its edits and preview element
  void ShowWorkingColour();          // the working edits and the sliders
  void ShowScheme();                 // everything, copy hints included
  void ShowTargetColour(Target t, DisplayColor c);
  void SetPreviewTransparent(bool transparent);
  // All four labels share one face and size; a size that is not positive is kept.
  void SetPreviewFace(const QString& family, int pixels);
  void UpdateScrollExtent();
  void ScrollPreviewToOrigin();
  void TileWallpaper(const QImage& picture, Extent area);
  std::array<PreviewLabel*, 4> PreviewLabels() const;
  std::array<QRadioButton*, kTargetCount> TargetButtons() const;
  std::array<QToolButton*, kTemplateCount> CopyButtons() const;
  std::array<QScrollBar*, 3> Sliders() const;
  std::array<QLineEdit*, 3> WorkingEdits() const;
  Settings CollectSettings() const;
  void ApplySettings(const Settings& s, const SettingsReadResult& read);
  // Texts read from a file into the scheme, shown; the sliders follow.
  // Colours read from a file: the light and, when it has one, the dark variant.
  void ApplyTargetTexts(const DecimalTextsRead& texts, const std::optional<TargetTexts>& dark);
  void SayDarkVariantDropped();
  // Palette to the palette window (PaletteSent becomes 1), and back again
  // before Palette is written anywhere.
  void HandPaletteOver();
  void TakePaletteBack();
  // The program's own plug-ins: the built-in plug-in folder.
  QString OwnPluginDirectory() const { return programDir_ + "/spi"; }
  // File dialogs for the user's own files: they start where the last file of
  // their kind was chosen, else in the home folder, and remember the choice.
  std::optional<QString> AskOpenFile(FileKind kind, QWidget* parent, const FileRequest& request);
  std::optional<QString> AskSaveFile(FileKind kind, QWidget* parent, const FileRequest& request);
  // What the two share; question is Prompts::OpenFile or Prompts::SaveFile.
  using FileQuestion = std::optional<QString> (Prompts::*)(QWidget*, const FileRequest&);
  std::optional<QString> AskFile(FileKind kind, QWidget* parent, const FileRequest& request, FileQuestion question);

  MainFormControls ui_;
  MainFormFields fields_;
  Prompts& prompts_;
  TSpiload& spiload_;
  QString programDir_;
  FileFolders fileFolders_{std::string()};
  bool ending_ = false;
  SchemeVariants variants_;
  QLabel* variantMarker_ = nullptr;  // "ライト" / "ダーク" while the page has both
  VisionSimulation vision_ = VisionSimulation::Off;
  QLabel* visionMarker_ = nullptr;
  // The wallpaper picture as the preview shows it (at most the tiled area),
  // for the browser page, which tiles it itself.
  QImage wallPicture_;
  // An even sample of the whole wallpaper picture, for its palette.
  std::vector<DisplayColor> wallSample_;
  QAction *takeColoursAction_ = nullptr, *schemeFromPictureAction_ = nullptr;
  // The wallpaper picture being read by the decode helper, if one is.
  std::unique_ptr<PictureOpening> wallOpening_;
  QString lastPageFolder_;
  ScreenReader* screenReader_ = nullptr;
  SchemeVariants recorded_;  // as the last step left it
  QAction *undoAction_ = nullptr, *redoAction_ = nullptr;  // also in the contrast check
  QString stepName_;
  int stepDepth_ = 0;
  bool restoring_ = false;
  // The editor's step while one of its sliders is down; last, so that it
  // ends while everything it records is still there.
  std::optional<StepScope> editorStep_;
};

}  // namespace pigmora

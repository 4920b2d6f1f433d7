/*
 * Starts the program's windows on scripted prompts and reads back what their widgets show, so that
 * tests can compare the screen with the program's state. Start builds the windows over the
 * settings file that a test wrote beforehand; Drop destroys them but leaves the folder and the
 * prompts for another Start. Texts supplies the channel strings that the colour parsing works on,
 * and BrokenInvariant uses these readers to check the widgets against each other and against the
 * scheme.
 */
#include "form_fixture.h"

#include <QFile>
#include <QTest>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "Widgets.h"

namespace pigmora {

FormFixture::FormFixture() = default;
FormFixture::~FormFixture() = default;

// QVERIFY and QCOMPARE return from this function only: after a failure the test is marked as
// failed, but the caller goes on.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void FormFixture::WriteSettings(const QByteArray& text) const { WriteFile(SettingsPath(), text); }

QByteArray FormFixture::ReadSettings() const { return ReadFile(SettingsPath()); }

TMainForm& FormFixture::Start() {
  PrepareApplication();
  SetProgramIcon();
  // A null string answers one file dialog with cancel. It is added only when the test queued no
  // file answer, so it cannot come ahead of the test's own.
  if (!QFile::exists(SettingsPath()) && prompts.files.empty()) prompts.files.push_back(QString());
  windows = CreateWindows(prompts, ProgramPath());
  return *windows.mainForm;
}

void FormFixture::Drop() { windows = PigmoraWindows(); }

void YesOrNo(const char* column, const char* no, const char* yes) {
  QTest::addColumn<bool>(column);
  QTest::newRow(no) << false;
  QTest::newRow(yes) << true;
}

// Entry 3 is {30, 31, 32}: values that all differ make swapped channels or entries show up.
// Entries 0 and 15 leave the pattern.
Palette StoredPalette() {
  Palette p{};
  for (int n = 0; n < kPaletteSize; ++n) p[n] = {10 * n, 10 * n + 1, 10 * n + 2};
  p[0] = {1, 2, 3};
  p[15] = {255, 254, 253};
  return p;
}

QByteArray FullSettingsText() {
  QFile f(PIGMORA_FIXTURES "/settings/full.DAT");
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

QStringList Texts(const TMainForm& f, int target) {
  QStringList out;
  if (target < 0) {
    for (const QLineEdit* e : {f.Controls().ED_R, f.Controls().ED_G, f.Controls().ED_B}) out << e->text();
  } else {
    for (const QLineEdit* e : f.Controls().TargetEdits[static_cast<std::size_t>(target)]) out << e->text();
  }
  return out;
}

QStringList Hints(const TMainForm& f) {
  QStringList out;
  for (const QToolButton* b : {f.Controls().SBT_Text, f.Controls().SBT_Link, f.Controls().SBT_VLink, f.Controls().SBT_ALink, f.Controls().SBT_SelBack,
                               f.Controls().SBT_Back, f.Controls().SBT_Ex01, f.Controls().SBT_Ex02, f.Controls().SBT_Ex03})
    out << b->toolTip();
  return out;
}

QColor FontColour(const QWidget* w) { return w->palette().color(QPalette::WindowText); }
QColor BackColour(const QWidget* w) { return w->palette().color(QPalette::Window); }

namespace {

ChannelTexts StdTexts(const TMainForm& f, int target) {
  const QStringList t = Texts(f, target);
  return {t[0].toStdString(), t[1].toStdString(), t[2].toStdString()};
}

// Hexadecimal texts carry one leading character, which mid(1) skips: a sign and "FF" give 255,
// while decimal "255" is read whole. A text that does not parse gives 0.
QColor TargetColour(const TMainForm& f, int target, bool decimal) {
  const QStringList t = Texts(f, target);
  const int base = decimal ? 10 : 16;
  auto v = [&](int i) { return decimal ? t[i].toInt(nullptr, base) : t[i].mid(1).toInt(nullptr, base); };
  return QColor(v(0), v(1), v(2));
}

}  // namespace

// The scheme's own rules over what the widgets show, then that the widgets
// show the scheme the window holds.
QString BrokenInvariant(const TMainForm& f) {
  const bool decimal = f.Controls().SBT_10->isChecked();
  const Scheme& scheme = f.CurrentScheme();
  if (decimal != (scheme.CurrentRadix() == Radix::Decimal)) return "the radix differs from the buttons";

  const QRadioButton* buttons[] = {f.Controls().RB_Text, f.Controls().RB_Link, f.Controls().RB_VLink, f.Controls().RB_ALink, f.Controls().RB_SelBack, f.Controls().RB_Back};
  int selected = -1;
  // The buttons must stand in the order of kTargets, since the index of the checked one, such as 4
  // for RB_SelBack, picks the target to compare with.
  for (int t = 0; t < kTargetCount; ++t)
    if (buttons[t]->isChecked()) selected = t;
  if (selected < 0) return "no target selected";
  if (kTargets[static_cast<std::size_t>(selected)] != scheme.Selected())
    return "the selected target differs from the radio buttons";

  TargetTexts shown;
  for (int t = 0; t < kTargetCount; ++t) shown[static_cast<std::size_t>(t)] = StdTexts(f, t);
  // The rules run on the widgets' texts, not the scheme's, so an edit left out of date can break
  // them even when the scheme itself is sound.
  const std::string broken = BrokenSchemeRule(shown, StdTexts(f, -1), scheme.Selected(), scheme.CurrentRadix());
  if (!broken.empty()) return QString::fromStdString(broken);
  for (Target t : kTargets)
    if (shown[static_cast<std::size_t>(t)] != scheme.TextsOf(t))
      return QString("the edits of %1 differ from the scheme").arg(QString::fromUtf8(TargetName(t).data()));

  const QColor working = TargetColour(f, -1, decimal);
  if (f.Controls().SLB_R->value() != working.red() || f.Controls().SLB_G->value() != working.green() ||
      f.Controls().SLB_B->value() != working.blue())
    return "sliders differ from the working colour";

  // Targets 0 to 3 colour the text of these labels in this order; 4 is the background behind them
  // and 5 that of the preview box.
  const QWidget* fonts[] = {f.Controls().LBL_Text, f.Controls().LBL_Link, f.Controls().LBL_VLink, f.Controls().LBL_ALink};
  for (int t = 0; t < 4; ++t)
    if (FontColour(fonts[t]) != TargetColour(f, t, decimal))
      return QString("label %1 shows the wrong colour").arg(t);
  for (const QWidget* l : fonts)
    if (BackColour(l) != TargetColour(f, 4, decimal)) return "a label has the wrong cell colour";
  if (BackColour(f.Controls().SCB_Wall->viewport()) != TargetColour(f, 5, decimal))
    return "the preview box has the wrong background";
  return {};
}

}  // namespace pigmora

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
  if (!QFile::exists(SettingsPath()) && prompts.files.empty()) prompts.files.push_back(QString());
  windows = CreateWindows(prompts, ProgramPath());
  return *windows.mainForm;
}

void FormFixture::Drop() { windows = PigmoraWindows(); }

QByteArray FullSettingsText() {
  QFile f(PIGMORA_FIXTURES "/settings/full.DAT");
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

QStringList Texts(const TMainForm& f, int target) {
  QStringList out;
  if (target < 0) {
    for (const QLineEdit* e : {f.ED_R, f.ED_G, f.ED_B}) out << e->text();
  } else {
    for (const QLineEdit* e : f.TargetEdits[static_cast<std::size_t>(target)]) out << e->text();
  }
  return out;
}

QStringList Hints(const TMainForm& f) {
  QStringList out;
  for (const QToolButton* b : {f.SBT_Text, f.SBT_Link, f.SBT_VLink, f.SBT_ALink, f.SBT_SelBack,
                               f.SBT_Back, f.SBT_Ex01, f.SBT_Ex02, f.SBT_Ex03})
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
  const bool decimal = f.SBT_10->isChecked();
  const Scheme& scheme = f.CurrentScheme();
  if (decimal != (scheme.CurrentRadix() == Radix::Decimal)) return "the radix differs from the buttons";

  const QRadioButton* buttons[] = {f.RB_Text, f.RB_Link, f.RB_VLink, f.RB_ALink, f.RB_SelBack, f.RB_Back};
  int selected = -1;
  for (int t = 0; t < kTargetCount; ++t)
    if (buttons[t]->isChecked()) selected = t;
  if (selected < 0) return "no target selected";
  if (kTargets[static_cast<std::size_t>(selected)] != scheme.Selected())
    return "the selected target differs from the radio buttons";

  TargetTexts shown;
  for (int t = 0; t < kTargetCount; ++t) shown[static_cast<std::size_t>(t)] = StdTexts(f, t);
  const std::string broken = BrokenSchemeRule(shown, StdTexts(f, -1), scheme.Selected(), scheme.CurrentRadix());
  if (!broken.empty()) return QString::fromStdString(broken);
  for (Target t : kTargets)
    if (shown[static_cast<std::size_t>(t)] != scheme.TextsOf(t))
      return QString("the edits of %1 differ from the scheme").arg(QString::fromUtf8(TargetName(t).data()));

  const QColor working = TargetColour(f, -1, decimal);
  if (f.SLB_R->value() != working.red() || f.SLB_G->value() != working.green() ||
      f.SLB_B->value() != working.blue())
    return "sliders differ from the working colour";

  const QWidget* fonts[] = {f.LBL_Text, f.LBL_Link, f.LBL_VLink, f.LBL_ALink};
  for (int t = 0; t < 4; ++t)
    if (FontColour(fonts[t]) != TargetColour(f, t, decimal))
      return QString("label %1 shows the wrong colour").arg(t);
  for (const QWidget* l : fonts)
    if (BackColour(l) != TargetColour(f, 4, decimal)) return "a label has the wrong cell colour";
  if (BackColour(f.SCB_Wall->viewport()) != TargetColour(f, 5, decimal))
    return "the preview box has the wrong background";
  return {};
}

}  // namespace pigmora

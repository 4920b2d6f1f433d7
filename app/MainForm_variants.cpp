// The light and dark variants of the scheme (Ctrl+Shift+D makes the other
// one, Ctrl+D switches), reached from the context menu. The window shows and
// edits one variant; the files, the copy templates' stylesheet and the
// browser page take both.
#include <QKeySequence>
#include <QLabel>
#include <QScrollArea>

#include "ContrastCheck_src.h"
#include "MainForm.h"
#include "prompts.h"
#include "translations.h"

namespace pigmora {

void TMainForm::BuildVariantCommands() {
  AddMenuCommand(tr("ダーク配色を作る"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), [this] { MakeOtherVariant(); });
  AddMenuCommand(tr("ライト／ダーク切り替え"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { SwitchVariant(); });
  variantMarker_ = MakePreviewMarker("VariantMarker");
}

QString TMainForm::VariantName(Variant v) const { return v == Variant::Light ? tr("ライト") : tr("ダーク"); }

void TMainForm::MakeOtherVariant() {
  const ContrastLevel level = ui_.ContrastWindow ? ui_.ContrastWindow->Level() : ContrastLevel::AaNormal;
  const MadeVariant made = pigmora::MakeOtherVariant(variants_, CurrentPageRules(), level);
  {
    const StepScope step(*this, tr("ダーク配色の作成"));
    SetVariants(made.variants);
  }
  if (!made.passes) {
    prompts_.Message(this,
                     tr("%1配色のすべての組み合わせを %2 にする色は見つかりませんでした。"
                        "明るさを反転しただけの配色です。配色チェックで確かめてください。")
                         .arg(VariantName(variants_.ShownVariant()), ModelText(ContrastLevelName(level))),
                     kAppTitle, MessageIcon::Information, MessageButtons::Ok);
  }
}

void TMainForm::SwitchVariant() {
  if (!variants_.HasDark()) {
    prompts_.Message(this,
                     tr("ダーク配色はまだありません。右クリックメニューの「ダーク配色を作る」（Ctrl+Shift+D）で、"
                        "いまの配色から作れます。"),
                     kAppTitle, MessageIcon::Information, MessageButtons::Ok);
    return;
  }
  RecordStep();  // what was changed before belongs to the variant it was changed in
  variants_.Switch();
  ShowVariant();
}

void TMainForm::SetVariants(SchemeVariants variants) {
  variants.Shown().SwitchRadix(variants_.Shown().CurrentRadix());  // how texts are written, not part of the scheme
  variants_ = std::move(variants);
  ShowVariant();
}

void TMainForm::ShowVariant() {
  ShowScheme();
  if (!variantMarker_) return;
  if (!variants_.HasDark()) {
    setWindowTitle(kAppTitle);
    variantMarker_->hide();
    return;
  }
  const QString name = VariantName(variants_.ShownVariant());
  setWindowTitle(QString("%1 - %2").arg(kAppTitle, name));
  variantMarker_->setText(name);
  variantMarker_->adjustSize();
  const QRect area = ui_.SCB_Wall->viewport()->geometry();
  variantMarker_->move(area.right() + 1 - variantMarker_->width(), area.top());
  variantMarker_->raise();
  variantMarker_->show();
  variantMarker_->setAccessibleName(tr("表示中の配色：%1").arg(name));
}

std::optional<OtherVariantColours> TMainForm::OtherVariant() const {
  const Scheme* other = variants_.Other();
  if (!other) return std::nullopt;
  const Variant v = variants_.ShownVariant() == Variant::Light ? Variant::Dark : Variant::Light;
  return OtherVariantColours{VariantName(v), other->Colours()};
}

}  // namespace pigmora

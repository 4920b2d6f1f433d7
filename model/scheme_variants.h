#pragma once
// A page's scheme for both preferences of its readers: the light variant
// always, a dark one when it has been made. The window shows and edits one
// of them; the other waits with its own selected target.
#include <optional>

#include "contrast.h"
#include "page_style.h"
#include "scheme.h"

namespace pigmora {

enum class Variant { Light, Dark };

class SchemeVariants {
 public:
  SchemeVariants() = default;
  explicit SchemeVariants(Scheme light) : shown_(std::move(light)) {}

  Scheme& Shown() { return shown_; }
  const Scheme& Shown() const { return shown_; }
  Variant ShownVariant() const { return shownVariant_; }
  bool HasDark() const { return other_.has_value(); }
  const Scheme& Light() const { return shownVariant_ == Variant::Light || !other_ ? shown_ : *other_; }
  // Null while the page has no dark variant.
  const Scheme* Dark() const;
  // The variant not shown; null while there is none.
  const Scheme* Other() const { return other_ ? &*other_ : nullptr; }

  // Shows the other variant, in the radix shown now; false (and nothing
  // changes) while there is none.
  bool Switch();
  // Colours read from a file. With a dark variant, the light variant takes
  // colours and the dark one is replaced, and the light one is shown; without,
  // the variant shown takes colours, as a file of one scheme always did.
  // Throws ConversionError, before anything changes, for a text that is not
  // a decimal number.
  void TakeFileColours(const DecimalTextsRead& colours, const std::optional<TargetTexts>& dark);
  // The page's colours, as the copy templates' stylesheet takes them.
  PageColours Page(bool cellTransparent) const;
  // Both variants hold the same colours (whichever is shown): no step lies
  // between them.
  bool SameColours(const SchemeVariants& other) const;

  friend bool operator==(const SchemeVariants&, const SchemeVariants&) = default;

 private:
  friend SchemeVariants WithMadeVariant(const SchemeVariants&, const SchemeColours&);

  Scheme shown_;
  std::optional<Scheme> other_;
  Variant shownVariant_ = Variant::Light;
};

struct MadeVariant {
  SchemeVariants variants;  // showing the variant made
  bool passes = false;      // every row of it passes the level
};

// The other variant made from the one shown (MirroredVariant), replacing any
// there was; it keeps the shown one's selected target. A page without a
// dark variant decides by the two page backgrounds which is dark: the
// variant of a dark scheme is its light one.
MadeVariant MakeOtherVariant(const SchemeVariants& now, PageRules page, ContrastLevel level);

}  // namespace pigmora

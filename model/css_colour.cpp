/*
 * Turns the text of a CSS colour into an 8-bit colour, or into an error code with the byte offset
 * where reading stopped. ReadCssColour takes the first token from a Lexer and lets its kind choose
 * a reader for hex digits, a function or a name. A function's tokens are checked for shape first,
 * then turned into numbers on the function's scale, then evaluated and brought into sRGB. The
 * readers share the one Lexer by reference, so each must leave it just behind what it consumed for
 * the closing check on trailing text. CssFunctionColour enters at the evaluation step, so colours
 * computed from numbers get the same clamps as colours read from text.
 */
#include "css_colour.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "defined_colours.h"

namespace pigmora {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Letters, '_' and any byte of a multi-byte UTF-8 character start a name.
bool StartsName(char c) { return IsLetter(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }
bool InName(char c) { return StartsName(c) || IsDigit(c) || c == '-'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the first argument is lowered, so the second must already be lower case: ("RGB", "rgb")
// matches, ("rgb", "RGB") does not. Callers pass the user's text first and the table's name
// second.
bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == y; });
}

std::string Lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

// A token owns no characters: its text is a view into the string being read, which must outlive
// it. The default kind is End, so an untouched token already says that the text is over.
struct Token {
  enum Kind { Number, Percentage, Dimension, Word, Function, Hash, Comma, Slash, Close, End, Other };
  Kind kind = End;
  std::size_t position = 0;
  double value = 0;       // Number, Percentage, Dimension
  std::string_view text;  // the unit, the word, the function's name, the hash's digits
};

// CSS's tokens, as far as colours need them.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  // Skips white space, then decides by the first character. Each call either consumes at least one
  // byte or returns End, so loops that wait for Close or End finish.
  Token Next() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
    Token t;
    t.position = pos_;
    // At the end the position is the text's length, which is where an unclosed function is
    // reported. Further calls give End again.
    if (pos_ >= text_.size()) return t;
    const char c = text_[pos_];
    if (c == ',' || c == '/' || c == ')') {
      ++pos_;
      t.kind = c == ',' ? Token::Comma : c == '/' ? Token::Slash : Token::Close;
      return t;
    }
    // The name characters after '#' are taken whole, valid digits or not: "#12g" gives "12g" and a
    // lone "#" gives an empty text, and ReadHex refuses both.
    if (c == '#') {
      ++pos_;
      t.kind = Token::Hash;
      t.text = Name();
      return t;
    }
    // Numbers are tried before names because '-' can begin either: "-5" is a number, "-x" a word.
    if (NumberAhead()) return NumberToken(t);
    if (StartsName(c) || (c == '-' && pos_ + 1 < text_.size() && (StartsName(text_[pos_ + 1]) || text_[pos_ + 1] == '-'))) {
      t.text = Name();
      t.kind = Token::Word;
      // The '(' is consumed with the name, so the components start at the next token. A '('
      // anywhere else becomes Other, which no reader accepts.
      if (pos_ < text_.size() && text_[pos_] == '(') {
        ++pos_;
        t.kind = Token::Function;
      }
      return t;
    }
    ++pos_;
    t.kind = Token::Other;
    return t;
  }

  // True when only white space and then '(' follow: "rgb (".
  bool ParenthesisAfterSpace() const {
    // Looks ahead on a copy of the position, so the lexer does not move. At least one space is
    // required, since a '(' touching the name has already made it a Function.
    std::size_t p = pos_;
    while (p < text_.size() && IsSpace(text_[p])) ++p;
    return p > pos_ && p < text_.size() && text_[p] == '(';
  }

 private:
  std::string_view Name() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && InName(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  bool DigitAt(std::size_t p) const { return p < text_.size() && IsDigit(text_[p]); }

  // Reads the current character without a bounds check, so there must be one; Next has made sure
  // of that. "+.5" and "-3" count as numbers, a sign or a dot without a digit does not.
  bool NumberAhead() const {
    std::size_t p = pos_;
    if (text_[p] == '+' || text_[p] == '-') ++p;
    return DigitAt(p) || (p < text_.size() && text_[p] == '.' && DigitAt(p + 1));
  }

  Token NumberToken(Token t) {
    const std::size_t start = pos_;
    if (text_[pos_] == '+' || text_[pos_] == '-') ++pos_;
    while (DigitAt(pos_)) ++pos_;
    // The dot belongs to the number only when a digit follows: "1." is the number 1 and then a
    // separate Other token.
    if (pos_ < text_.size() && text_[pos_] == '.' && DigitAt(pos_ + 1)) {
      ++pos_;
      while (DigitAt(pos_)) ++pos_;
    }
    // An 'e' may also begin a unit, so it counts as an exponent only when digits follow, after an
    // optional sign: "1e3" is 1000, while "1em" is 1 with the unit "em".
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      std::size_t p = pos_ + 1;
      if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) ++p;
      if (DigitAt(p)) {
        pos_ = p;
        while (DigitAt(pos_)) ++pos_;
      }
    }
    // std::from_chars takes a leading '-' but not a leading '+', so the plus is stepped over.
    const std::size_t from = text_[start] == '+' ? start + 1 : start;
    std::from_chars(text_.data() + from, text_.data() + pos_, t.value);
    // Beyond this nothing is a colour any more, and the arithmetic stays finite.
    t.value = std::clamp(t.value, -1e9, 1e9);
    t.kind = Token::Number;
    // The percent sign or unit must touch the number: "50 %" is a plain number followed by an
    // Other token.
    if (pos_ < text_.size() && text_[pos_] == '%') {
      ++pos_;
      t.kind = Token::Percentage;
    } else if (pos_ < text_.size() && (StartsName(text_[pos_]) || text_[pos_] == '-')) {
      t.text = Name();
      t.kind = Token::Dimension;
    }
    return t;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// The readers return this in an optional, where an empty optional means success and the output
// argument is filled in.
struct Failure {
  CssError error;
  std::size_t position;
};

// The public functions, and color().
enum class Model { Rgb, Hsl, Hwb, Lab, Lch, Oklab, Oklch, Color };

struct FunctionInfo {
  std::string_view name;
  Model model;
  bool commas;  // has the comma syntax
};

// The names must be lower case for SameWord. The spellings with and without the final 'a' share a
// model, so either takes an optional alpha.
constexpr FunctionInfo kFunctions[] = {
    {"rgb", Model::Rgb, true},     {"rgba", Model::Rgb, true},     {"hsl", Model::Hsl, true},
    {"hsla", Model::Hsl, true},    {"hwb", Model::Hwb, false},     {"lab", Model::Lab, false},
    {"lch", Model::Lch, false},    {"oklab", Model::Oklab, false}, {"oklch", Model::Oklch, false},
    {"color", Model::Color, false},
};

// What a component is: a hue, or a value whose 100% is `full`.
struct Slot {
  bool hue = false;
  // Not used for a hue, which has no percentage form here.
  double full = 100;
};

// The order is that of the components in the text. With these scales 50% is 127.5 for a channel of
// rgb(), 62.5 for lab()'s second component and 0.2 for oklch()'s chroma.
std::array<Slot, 3> SlotsOf(Model m) {
  switch (m) {
    case Model::Rgb: return {{{false, 255}, {false, 255}, {false, 255}}};
    case Model::Hsl:
    case Model::Hwb: return {{{true, 0}, {false, 100}, {false, 100}}};
    case Model::Lab: return {{{false, 100}, {false, 125}, {false, 125}}};
    case Model::Lch: return {{{false, 100}, {false, 150}, {true, 0}}};
    case Model::Oklab: return {{{false, 1}, {false, 0.4}, {false, 0.4}}};
    case Model::Oklch: return {{{false, 1}, {false, 0.4}, {true, 0}}};
    case Model::Color: return {{{false, 1}, {false, 1}, {false, 1}}};
  }
  return {};
}

struct ColourSpaceName {
  std::string_view name;
  std::optional<RgbSpace> space;  // none: sRGB itself
};

constexpr ColourSpaceName kColourSpaces[] = {
    {"srgb", std::nullopt},
    {"srgb-linear", RgbSpace::SrgbLinear},
    {"display-p3", RgbSpace::DisplayP3},
    {"display-p3-linear", RgbSpace::DisplayP3Linear},
    {"a98-rgb", RgbSpace::A98Rgb},
    {"prophoto-rgb", RgbSpace::ProphotoRgb},
    {"rec2020", RgbSpace::Rec2020},
    {"xyz", RgbSpace::XyzD65},
    {"xyz-d65", RgbSpace::XyzD65},
    {"xyz-d50", RgbSpace::XyzD50},
};

// Degrees for an angle unit; nullopt for any other unit.
std::optional<double> DegreesPer(std::string_view unit) {
  if (SameWord(unit, "deg")) return 1.0;
  // A full circle is 400grad, so 100grad gives 90 degrees.
  if (SameWord(unit, "grad")) return 0.9;
  if (SameWord(unit, "rad")) return 180 / std::numbers::pi;
  if (SameWord(unit, "turn")) return 360.0;
  return std::nullopt;
}

bool IsNone(const Token& t) { return t.kind == Token::Word && SameWord(t.text, "none"); }
// Lets a number with any unit through, because whether a unit fits depends on the component's
// place; ValueOf decides that later.
bool IsValue(const Token& t) {
  return t.kind == Token::Number || t.kind == Token::Percentage || t.kind == Token::Dimension || IsNone(t);
}

// The components between '(' and ')', checked for shape: three values and an
// optional alpha, separated by commas (the comma syntax) or by white space
// with '/' before the alpha.
struct Components {
  std::array<Token, 3> values;
  std::optional<Token> alpha;
  bool commas = false;
};

// Gathers all tokens up to ')' before judging them, since a comma anywhere decides which syntax
// applies to the whole list. On success the lexer stands just behind the ')'.
std::optional<Failure> ReadComponents(Lexer& lexer, bool commasAllowed, Components& out) {
  std::vector<Token> items;
  Token t = lexer.Next();
  for (; t.kind != Token::Close; t = lexer.Next()) {
    if (t.kind == Token::End) return Failure{CssError::Unclosed, t.position};
    if (!IsValue(t) && t.kind != Token::Comma && t.kind != Token::Slash)
      return Failure{CssError::BadComponent, t.position};
    items.push_back(t);
  }
  // When something is missing at the end there is no token to blame, so the closing parenthesis
  // gives the position.
  const std::size_t close = t.position;
  const auto comma = std::find_if(items.begin(), items.end(), [](const Token& i) { return i.kind == Token::Comma; });
  out.commas = comma != items.end();
  if (out.commas && !commasAllowed) return Failure{CssError::MixedSyntax, comma->position};

  std::vector<Token> values;
  if (out.commas) {
    // Values and commas must take turns, starting with a value. In "1 2, 3" the 2 comes where a
    // comma is due and is MixedSyntax; in "1,,2" the second comma comes where a value is due and
    // is MissingComponent.
    bool wantValue = true;
    for (const Token& i : items) {
      if (i.kind == Token::Slash) return Failure{CssError::MixedSyntax, i.position};
      if (wantValue != IsValue(i))
        return Failure{wantValue ? CssError::MissingComponent : CssError::MixedSyntax, i.position};
      if (wantValue) {
        if (values.size() == 4) return Failure{CssError::ExtraComponent, i.position};
        if (IsNone(i)) return Failure{CssError::MixedSyntax, i.position};
        values.push_back(i);
      }
      wantValue = !wantValue;
    }
    // Still wanting a value here means that the list is empty or ends in a comma, as in "1, 2,
    // 3,".
    if (wantValue || values.size() < 3) return Failure{CssError::MissingComponent, close};
    if (values.size() == 4) out.alpha = values[3];
  } else {
    // Once the slash is seen the next value is the alpha, and a second slash or a second value
    // after it is one too many. A fourth value without a slash is extra as well: "1 2 3 0.5" fails
    // at 0.5.
    bool slash = false;
    for (const Token& i : items) {
      if (i.kind == Token::Slash) {
        if (slash) return Failure{CssError::ExtraComponent, i.position};
        if (values.size() < 3) return Failure{CssError::MissingComponent, i.position};
        slash = true;
      } else if (slash) {
        if (out.alpha) return Failure{CssError::ExtraComponent, i.position};
        out.alpha = i;
      } else {
        if (values.size() == 3) return Failure{CssError::ExtraComponent, i.position};
        values.push_back(i);
      }
    }
    if (values.size() < 3 || (slash && !out.alpha)) return Failure{CssError::MissingComponent, close};
  }
  // Both branches have made sure of at least three values; a fourth, from the comma syntax, has
  // already gone to the alpha.
  std::copy_n(values.begin(), 3, out.values.begin());
  return std::nullopt;
}

// A component's number: a hue in degrees, else on the scale where 100% is
// `full`; `none` is 0.
std::optional<double> ValueOf(const Token& t, Slot slot) {
  // Nullopt means that the token's kind does not fit the slot. For example 50% with a full value
  // of 255 gives 127.5, "0.5turn" in a hue gives 180, and "10px" fails everywhere. The default
  // case relies on IsValue having let through no word but `none`.
  switch (t.kind) {
    case Token::Number: return t.value;
    case Token::Percentage:
      if (slot.hue) return std::nullopt;
      return t.value / 100 * slot.full;
    case Token::Dimension:
      if (!slot.hue) return std::nullopt;
      if (const auto per = DegreesPer(t.text)) return t.value * *per;
      return std::nullopt;
    default: return 0.0;  // none
  }
}

// The comma syntax's own rules: no `none` (already refused), rgb() all
// numbers or all percentages, hsl()'s saturation and lightness percentages.
std::optional<Failure> CheckCommaSyntax(Model m, const Components& c) {
  // Starts at the second component: the first is what rgb()'s others are compared with, and
  // hsl()'s hue, which ValueOf checks. "rgb(255, 50%, 0)" fails at 50%. The alpha is not compared,
  // so it may be a percentage beside plain numbers.
  for (std::size_t i = 1; i < 3; ++i) {
    const Token& t = c.values[i];
    if (m == Model::Rgb && t.kind != c.values[0].kind) return Failure{CssError::MixedSyntax, t.position};
    if (m == Model::Hsl && t.kind != Token::Percentage) return Failure{CssError::BadComponent, t.position};
  }
  return std::nullopt;
}

// The colour the components give, as unclipped sRGB, or an Oklab colour for
// the two Oklab functions, which map straight from there.
struct Asked {
  Srgb srgb{};
  std::optional<Oklab> oklab;
};

// Expects the values on the scales of SlotsOf, with hues in degrees. The space matters only to
// color(). Lightness outside its range and negative saturation or chroma are limited here, while
// values that merely leave the gamut pass through for Finish to map.
Asked Evaluate(Model m, std::optional<RgbSpace> space, std::array<double, 3> v) {
  switch (m) {
    case Model::Rgb:
      // Channels outside 0..255 are clamped when read, not gamut-mapped.
      for (double& x : v) x = std::clamp(x, 0.0, 255.0) / 255;
      return {v, std::nullopt};
    case Model::Hsl: return {HslToSrgb({v[0], std::max(v[1], 0.0), v[2]}), std::nullopt};
    case Model::Hwb: return {HwbToSrgb({v[0], v[1], v[2]}), std::nullopt};
    case Model::Lab: return {EncodeSrgb(LabToLinear({std::clamp(v[0], 0.0, 100.0), v[1], v[2]})), std::nullopt};
    case Model::Lch:
      return {EncodeSrgb(LabToLinear(LchToLab({std::clamp(v[0], 0.0, 100.0), std::max(v[1], 0.0), v[2]}))),
              std::nullopt};
    case Model::Oklab:
    case Model::Oklch: {
      const Oklab lab = m == Model::Oklab ? Oklab{std::clamp(v[0], 0.0, 1.0), v[1], v[2]}
                                          : OklchToOklab({std::clamp(v[0], 0.0, 1.0), std::max(v[1], 0.0), v[2]});
      return {EncodeSrgb(OklabToLinear(lab)), lab};
    }
    // Without a space the values already are sRGB channels, and they stay unclamped so that Finish
    // can see that they lie outside.
    case Model::Color: return {space ? EncodeSrgb(SpaceToLinear(*space, v)) : v, std::nullopt};
  }
  return {};
}

// Keeps the colour as asked beside the mapped one. An Oklab value is mapped directly instead of
// being derived again from its sRGB form. The alpha is left alone, so ReadFunction can set it
// before this call.
void Finish(const Asked& asked, CssColour& out) {
  out.asked = asked.srgb;
  out.colour = asked.oklab ? OklabIntoSrgb(*asked.oklab, &out.broughtIntoSrgb)
                           : SrgbIntoSrgb(asked.srgb, &out.broughtIntoSrgb);
}

std::optional<Failure> ReadFunction(Lexer& lexer, const Token& name, CssColour& out) {
  const auto fn = std::find_if(std::begin(kFunctions), std::end(kFunctions),
                               [&](const FunctionInfo& f) { return SameWord(name.text, f.name); });
  if (fn == std::end(kFunctions)) return Failure{CssError::UnknownFunction, name.position};

  std::optional<RgbSpace> space;
  if (fn->model == Model::Color) {
    // The colour space has to be taken before the components, because ReadComponents refuses any
    // word but `none`.
    const Token s = lexer.Next();
    const auto known = std::find_if(std::begin(kColourSpaces), std::end(kColourSpaces), [&](const ColourSpaceName& c) {
      return s.kind == Token::Word && SameWord(s.text, c.name);
    });
    if (known == std::end(kColourSpaces))
      return Failure{s.kind == Token::End ? CssError::Unclosed : CssError::UnknownColourSpace, s.position};
    space = known->space;
  }

  Components c;
  if (auto failure = ReadComponents(lexer, fn->commas, c)) return failure;
  if (c.commas)
    if (auto failure = CheckCommaSyntax(fn->model, c)) return failure;

  const std::array<Slot, 3> slots = SlotsOf(fn->model);
  std::array<double, 3> v{};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::optional<double> x = ValueOf(c.values[i], slots[i]);
    if (!x) return Failure{CssError::BadComponent, c.values[i].position};
    v[i] = *x;
  }
  if (c.alpha) {
    // The alpha is read as a slot whose 100% is 1: 50% gives 0.5, `none` gives 0 and a unit is
    // refused. Values out of range are then clamped, so 150% is opaque.
    const std::optional<double> a = ValueOf(*c.alpha, {false, 1});
    if (!a) return Failure{CssError::BadComponent, c.alpha->position};
    out.alpha = std::clamp(*a, 0.0, 1.0);
  }

  Finish(Evaluate(fn->model, space, v), out);
  return std::nullopt;
}

// Gives -1 for anything that is not a hexadecimal digit, which ReadHex uses as its test before it
// computes with the results.
int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  const char l = Lower(c);
  return l >= 'a' && l <= 'f' ? l - 'a' + 10 : -1;
}

std::optional<Failure> ReadHex(const Token& t, CssColour& out) {
  const std::string_view d = t.text;
  const bool allHex = std::all_of(d.begin(), d.end(), [](char c) { return HexDigit(c) >= 0; });
  if (!allHex || (d.size() != 3 && d.size() != 4 && d.size() != 6 && d.size() != 8))
    return Failure{CssError::BadHex, t.position};
  const bool shortForm = d.size() <= 4;
  // The fourth entry is the alpha, opaque unless the text has four or eight digits and the loop
  // overwrites it.
  std::array<int, 4> v{0, 0, 0, 255};
  for (std::size_t i = 0; i < d.size() / (shortForm ? 1 : 2); ++i) {
    // A single digit stands for itself doubled, and times 17 does that: 'a' is 10 and gives 170,
    // which is 0xaa.
    v[i] = shortForm ? HexDigit(d[i]) * 17 : HexDigit(d[2 * i]) * 16 + HexDigit(d[2 * i + 1]);
  }
  out.colour = MakeDisplayColor(v[0], v[1], v[2]);
  out.asked = SrgbOf(out.colour);
  out.alpha = v[3] / 255.0;
  return std::nullopt;
}

std::optional<Failure> ReadName(const Token& t, CssColour& out) {
  // Not in the table of names, so it is handled first. Only the alpha changes; the colour keeps
  // its default of 0.
  if (SameWord(t.text, "transparent")) {
    out.alpha = 0;
    return std::nullopt;
  }
  const auto& names = CssNamedColours();
  const std::string lower = Lowered(t.text);
  // The binary search needs the table sorted by name in byte order, and both sides in lower case.
  const auto it = std::lower_bound(names.begin(), names.end(), lower,
                                   [](const CssNamedColour& n, const std::string& s) { return n.name < s; });
  // The search stops at the first name not less than the word, which may be a different name, so
  // equality still has to be tested.
  if (it == names.end() || it->name != lower) return Failure{CssError::UnknownName, t.position};
  out.colour = it->colour;
  out.asked = SrgbOf(out.colour);
  return std::nullopt;
}

}  // namespace

const std::array<CssNamedColour, kCssNamedColourCount>& CssNamedColours() {
  // Built once, on the first call, and shared from then on; C++ makes that initialisation happen
  // once even with several threads.
  static const std::array<CssNamedColour, kCssNamedColourCount> colours = [] {
    // Each grey's other spelling is its own entry in CSS.
    struct Alias {
      const char* name;
      const char* of;
    };
    constexpr Alias kAliases[] = {{"darkgrey", "darkgray"},         {"darkslategrey", "darkslategray"},
                                  {"dimgrey", "dimgray"},           {"grey", "gray"},
                                  {"lightgray", "lightgrey"},       {"lightslategrey", "lightslategray"},
                                  {"slategrey", "slategray"}};
    std::vector<std::pair<std::string, DisplayColor>> list;
    for (const StrDefColorInfo& c : BuildNamedColors()) list.emplace_back(Lowered(c.ColorName), c.ShowColor);
    // The count is fixed before aliases are added, so the inner loop looks only at the program's
    // own colours. It goes by index because growing the vector may invalidate iterators.
    const std::size_t defined = list.size();
    for (const Alias& a : kAliases) {
      for (std::size_t i = 0; i < defined; ++i)
        if (list[i].first == a.of) list.emplace_back(a.name, list[i].second);
    }
    list.emplace_back("rebeccapurple", MakeDisplayColor(0x66, 0x33, 0x99));
    // ReadName's binary search depends on this order, so additions to the list belong above it.
    std::sort(list.begin(), list.end());
    std::array<CssNamedColour, kCssNamedColourCount> out{};
    for (std::size_t i = 0; i < out.size() && i < list.size(); ++i) out[i] = {list[i].first, list[i].second};
    return out;
  }();
  return colours;
}

CssColour CssFunctionColour(CssFunction function, const std::array<double, 3>& components) {
  CssColour out;
  // The cast relies on CssFunction and Model listing their first seven values in the same order; a
  // new value in one must keep them aligned.
  Finish(Evaluate(static_cast<Model>(function), std::nullopt, components), out);
  return out;
}

CssReading ReadCssColour(std::string_view text) {
  Lexer lexer(text);
  const Token first = lexer.Next();
  CssColour colour;
  std::optional<Failure> failure;
  switch (first.kind) {
    case Token::End: return {std::nullopt, CssError::Empty, first.position};
    case Token::Hash: failure = ReadHex(first, colour); break;
    case Token::Function: failure = ReadFunction(lexer, first, colour); break;
    case Token::Word:
      // Tested before the name is looked up, so that "rgb (1 2 3)" is reported for its space and
      // not as an unknown name.
      if (lexer.ParenthesisAfterSpace()) return {std::nullopt, CssError::SpaceBeforeParenthesis, first.position};
      failure = ReadName(first, colour);
      break;
    default: return {std::nullopt, CssError::UnknownName, first.position};
  }
  if (failure) return {std::nullopt, failure->error, failure->position};
  // The reader has stopped behind the colour, so only white space may remain: "#fff;" fails at
  // byte 4.
  const Token rest = lexer.Next();
  if (rest.kind != Token::End) return {std::nullopt, CssError::TrailingText, rest.position};
  // Empty is only a filler here; the colour being set is what marks success.
  return {colour, CssError::Empty, 0};
}

}  // namespace pigmora

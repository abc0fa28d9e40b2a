/*
 * Turns terms into text along two routes: term_string spells them with construction words and
 * arithmetic signs, rel_string with point names run together. The routes call each other, because
 * a relation can hold magnitudes and a definition text can hold relations. Failure is part of the
 * text: term_string gives "fehlt", rel_string gives stars and a note. The notes are gathered in a
 * list, and the one-argument rel_string shows them only after its text is complete.
 */
#include "kernel/termtext.h"

#include <algorithm>
#include <optional>

#include "common/facts.h"
#include "common/numtext.h"
#include "kernel/language.h"
#include "kernel/decimaltext.h"
#include "kernel/tools.h"
#include "kernel/message.h"
#include "kernel/msgboxes.h"
#include "common/factio.h"

namespace {

const std::string kMissing = "fehlt";

bool comma_on() {
  // A value in force through DecimalCommaAs goes before the settings in both directions, so it can
  // also turn the comma off while the box is checked.
  if (const auto on = DecimalCommaAs::now()) return *on;
  return facts().config.checkbstate.any([](const fact::checkbstate& c) { return c.name == "comma" && c.state == 1; });
}

bool digit(char c) { return c >= '0' && c <= '9'; }

bool is_num_or_name(const Term& t) { return t.is(at::z, 1) || t.is(at::n, 1); }

// The operand text of a product or quotient: numbers and names as they are,
// everything else in brackets.
std::string term_string2(const Term& t) {
  // A nested product gets brackets as well: prod(prod(A, B), C) reads "(A*B)*C", and prod(sum(A,
  // B), z(2)) reads "(A+B)*2".
  if (is_num_or_name(t)) return term_string(t);
  return concatlist({"(", term_string(t), ")"});
}

// W "(" A "," B ... ")" with the construction word of KEY; "fehlt" without one.
// An argument that shows a decimal comma sets the arguments apart by ", ",
// so that "kr(A, 5,5)" shows two arguments; typed, it reads back the same.
std::string word_form(std::string_view key, const Term& t) {
  std::vector<std::string> args;
  for (const Term& a : t.items()) args.push_back(term_string(a));
  std::string word;
  if (!construction_word(key, word)) return kMissing;
  // An alternative without arguments is its bare word, with no empty brackets.
  if (args.empty()) return word;
  const bool decimal_comma = comma_on() && std::any_of(args.begin(), args.end(), [](const std::string& a) {
    // A decimal comma is one with a digit on both sides, as in "5,5" but not in "A, B". The first
    // and last characters are left out because both neighbours must exist, and the bound is
    // written as i + 1 < size so that an empty text does not wrap below zero.
    for (std::size_t i = 1; i + 1 < a.size(); ++i)
      if (a[i] == ',' && digit(a[i - 1]) && digit(a[i + 1])) return true;
    return false;
  });
  const char* between = decimal_comma ? ", " : ",";
  std::string out = word + "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) out += between;
    out += args[i];
  }
  return out + ")";
}

struct WordRow {
  Atom alt;
  std::size_t arity;
};

// The alternatives shown as their construction word with bracketed arguments.
const WordRow kWordRows[] = {
    {at::zahl, 0},     {at::punkt, 0},  {at::gerade, 0}, {at::halbgerade, 0}, {at::kreis, 0},
    {at::punktauf, 1}, {at::krmp, 1},   {at::anfp, 1},   {at::l, 2},          {at::w2, 2},
    {at::w, 3},        {at::g, 2},      {at::h, 2},      {at::k, 2},          {at::kr, 2},
    {at::ortho, 2},    {at::par, 2},    {at::hg, 2},     {at::pt, 2},         {at::norm, 3},
    {at::s, 2},        {at::mp, 2},     {at::ps, 2},     {at::paral, 3},      {at::ms, 2},
    {at::thales, 2},   {at::fasskr, 3}, {at::dr, 3},
};

std::optional<std::string> n_name(const Term& t) {
  std::string name;
  if (so::match_n(t, name)) return name;
  return std::nullopt;
}

// The names of the N arguments of T when every one is an object reference.
bool arg_names(const Term& t, std::vector<std::string>& names) {
  // Cleared here because known_rel_text tries several forms with the same vector. After a failure
  // it holds the names read before the argument that did not fit, so it may be used only when the
  // result is true.
  names.clear();
  for (const Term& a : t.items()) {
    auto n = n_name(a);
    if (!n) return false;
    names.push_back(*n);
  }
  return true;
}

}  // namespace

bool term_text_comma() { return comma_on(); }

std::string number_text(double x) {
  std::string text = real_to_text(x);
  return comma_on() ? substKomma2(text) : text;
}

std::string term_string(const Term& t) {
  // A bare real, string or list is no compound and ends here; numbers and names have a text only
  // inside z and n.
  if (!t.is_compound()) return kMissing;
  const Atom f = t.functor();
  const std::size_t n = t.arity();
  if (f == at::nil && n == 0) return "nil";
  if (f == at::n && n == 1 && t[0].is_string()) return t[0].as_string();
  if (f == at::z && n == 1 && t[0].is_real()) return number_text(t[0].as_real());
  if (f == at::neg && n == 1) {
    // A number or name needs no brackets, so neg(n("A")) is "-A". For a sum they are needed:
    // "-(A+B)" without them would negate A alone.
    if (is_num_or_name(t[0])) return concatlist({"-", term_string(t[0])});
    return concatlist({"-(", term_string(t[0]), ")"});
  }
  if (f == at::sum && n == 2) return term_string(t[0]) + "+" + term_string(t[1]);
  if (f == at::dif && n == 2) {
    // A sum or difference on the right keeps its brackets, so that the text
    // reads back as the same term ("+" and "-" group from the left).
    const Term& b = t[1];
    std::string right = term_string(b);
    // With 5, 3 and 1 the text is "5-(3-1)", which is worth 2 less than 5; without the brackets it
    // would read as (5-3)-1, which is 1.
    if (b.is(at::sum, 2) || b.is(at::dif, 2)) right = "(" + right + ")";
    return term_string(t[0]) + "-" + right;
  }
  if (f == at::prod && n == 2) return term_string2(t[0]) + "*" + term_string2(t[1]);
  if (f == at::quot && n == 2) return term_string2(t[0]) + "/" + term_string2(t[1]);
  if (f == at::sqrt && n == 1) return "sqrt(" + term_string(t[0]) + ")";
  // The construction word stands between the two operands here and not in front of them, so this
  // form cannot be a row of kWordRows.
  if (f == at::schnp && n == 2) {
    std::string a = term_string(t[0]), b = term_string(t[1]), word;
    if (!construction_word("schnp", word)) return kMissing;
    return a + word + b;
  }
  if (f == at::poly && n == 1 && t[0].is_list()) {
    // The elements are set apart by ", " whatever the comma setting is, unlike the arguments in
    // word_form.
    std::string inner = concatlist(kommata(termlist_slist(t[0].items())));
    std::string word;
    if (!construction_word("poly", word)) return kMissing;
    return word + "(" + inner + ")";
  }
  // Functor and arity must both fit, and the functor's own name is the key of the word. A listed
  // functor with another arity falls through to the tests below.
  for (const WordRow& row : kWordRows)
    if (f == row.alt && n == row.arity) return word_form(f.name(), t);
  // The elements are raw strings, not n terms. None give "{}", a single one stands without braces,
  // two give "{A, B}"; one element of another kind makes the whole text "fehlt".
  if (f == at::strl && n == 1 && t[0].is_list()) {
    std::vector<std::string> names;
    for (const Term& s : t[0].items()) {
      if (!s.is_string()) return kMissing;
      names.push_back(s.as_string());
    }
    if (names.empty()) return "{}";
    if (names.size() == 1) return names.front();
    return "{" + concatlist(kommata(names)) + "}";
  }
  if (f == at::equ && n == 2) return term_string(t[0]) + "=" + term_string(t[1]);
  // The sides go through the one-argument rel_string, so a side of no known form shows its note at
  // once. A caller that must hold notes back cannot route a relation through here.
  if (f == at::kgr && n == 2) return rel_string(t[0]) + " = " + rel_string(t[1]);
  if (f == at::par_rel && n == 2) return rel_string(t[0]) + " par " + rel_string(t[1]);
  if (f == at::ortho_rel && n == 2) return rel_string(t[0]) + " ortho " + rel_string(t[1]);
  if (f == at::parallelogramm && n == 4) {
    std::vector<std::string> names;
    // All four arguments must be plain names. The corners are parted by commas here,
    // "pgr(A,B,C,D)", while known_rel_text runs them together as "pgrABCD".
    if (!arg_names(t, names)) return kMissing;
    return "pgr(" + names[0] + "," + names[1] + "," + names[2] + "," + names[3] + ")";
  }
  return kMissing;
}

std::vector<std::string> termlist_slist(const std::vector<Term>& terms) {
  std::vector<std::string> out;
  out.reserve(terms.size());
  for (const Term& t : terms) out.push_back(term_string(t));
  return out;
}

namespace {

bool names_of(const Term& t, Atom alt, std::size_t arity, std::vector<std::string>& names) {
  return t.is(alt, arity) && arg_names(t, names);
}

std::string joined(const std::vector<std::string>& names) { return concatlist(names); }

// Gives none for a form it does not know and never shows a note itself; rel_string and
// unknown_rel_text each choose their own way on from there.
std::optional<std::string> known_rel_text(const Term& t) {
  std::vector<std::string> a, b;
  if (t.is(at::kgr, 2)) {
    // Both sides must be of the same kind and made of plain names: two s terms give "AB = CD", two
    // w terms "<ABC = <DEF". An s against a w fits no test and ends as none.
    if (names_of(t[0], at::s, 2, a) && names_of(t[1], at::s, 2, b)) return joined(a) + " = " + joined(b);
    if (names_of(t[0], at::w, 3, a) && names_of(t[1], at::w, 3, b)) return concatlist({"<", joined(a), " = <", joined(b)});
    if (names_of(t[0], at::dr, 3, a) && names_of(t[1], at::dr, 3, b)) return joined(a) + " = " + joined(b);
  }
  if (t.is(at::par_rel, 2) && names_of(t[0], at::g, 2, a) && names_of(t[1], at::g, 2, b))
    return joined(a) + " par " + joined(b);
  if (t.is(at::ortho_rel, 2) && names_of(t[0], at::g, 2, a) && names_of(t[1], at::g, 2, b))
    return joined(a) + " orth " + joined(b);
  if (names_of(t, at::parallelogramm, 4, a)) return "pgr" + joined(a);
  if (names_of(t, at::s, 2, a) || names_of(t, at::g, 2, a) || names_of(t, at::dr, 3, a)) return joined(a);
  if (names_of(t, at::w, 3, a)) return concatlist({"<", joined(a)});
  if (t.is(at::abst, 2)) {
    auto point = n_name(t[0]);
    if (point && names_of(t[1], at::g, 2, b)) return "abst(" + *point + "," + joined(b) + ")";
  }
  if (t.is(at::equ, 2)) {
    // One unknown side makes the whole equation unknown. That lets rel_string take the sides one
    // at a time and put stars only where they are needed.
    auto left = known_rel_text(t[0]), right = known_rel_text(t[1]);
    if (left && right) return *left + " = " + *right;
    return std::nullopt;
  }
  if (t.is(at::z, 1) && t[0].is_real()) return real_to_text(t[0].as_real());
  if (auto name = n_name(t)) return *name;
  if (t.is(at::prod, 2)) return term_string(t[0]) + "*" + term_string(t[1]);
  if (t.is(at::quot, 2)) return term_string(t[0]) + "/" + term_string(t[1]);
  if (t.is(at::sum, 2)) return term_string(t[0]) + "+" + term_string(t[1]);
  if (t.is(at::dif, 2)) return term_string(t[0]) + "-" + term_string(t[1]);
  if (t.is(at::neg, 1)) return "-" + term_string(t[0]);
  if (t.is(at::sqrt, 1)) return "sqrt(" + term_string(t[0]) + ")";
  return std::nullopt;
}

// A term of no known form, written with the notation of its known pieces:
// "par(QR, ST)" for a par(g(n("Q"),n("R")),g(n("S"),n("T"))).
std::string unknown_rel_text(const Term& t) {
  if (auto known = known_rel_text(t)) return *known;
  if (t.is_real()) return real_to_text(t.as_real());
  // The quotes tell a bare string from an object reference, whose name is written without them.
  if (t.is_string()) return concatlist({"\"", t.as_string(), "\""});
  std::vector<std::string> parts;
  if (t.is_list()) {
    for (const Term& a : t.items()) parts.push_back(unknown_rel_text(a));
    return concatlist({"[", concatlist(kommata(parts)), "]"});
  }
  // Reals, strings and lists are dealt with above; what is still no compound must leave here,
  // before its functor is asked for.
  if (!t.is_compound()) return term_to_text(t);
  const std::string word(t.functor().name());
  if (t.arity() == 0) return word;
  for (const Term& a : t.items()) parts.push_back(unknown_rel_text(a));
  return concatlist({word, "(", concatlist(kommata(parts)), ")"});
}

// Row 20: a note names the term in the notation of its pieces.
std::string unknown_rel_note(const Term& t) {
  const std::string text = unknown_rel_text(t);
  // When the message text is missing, the term's own text becomes the note, so the caller gets
  // something to show either way.
  return message_text("n", 1256, {so::n(text)}).value_or(text);
}

}  // namespace

std::string rel_string(const Term& t, std::vector<std::string>& held) {
  if (auto known = known_rel_text(t)) return *known;
  // Reached only when a side is unknown. An equation of s(A, B) with an unknown term gives "AB =
  // ****" and adds one note to HELD; equations nested in a side are split in the same way.
  if (t.is(at::equ, 2)) return rel_string(t[0], held) + " = " + rel_string(t[1], held);
  held.push_back(unknown_rel_note(t));
  return "****";
}

std::string rel_string(const Term& t) {
  std::vector<std::string> held;
  std::string text = rel_string(t, held);
  show_rel_notes(held);
  return text;
}

void show_rel_notes(const std::vector<std::string>& held) {
  for (const std::string& note : held) ui_info_note("message", note);
}

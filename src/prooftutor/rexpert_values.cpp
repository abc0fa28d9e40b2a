// The value formulas of the rules that give a length or an angle.
#include <functional>
#include <string>

#include "platform/services.h"
#include "prooftutor/rexpert.h"
#include "prooftutor/rexpert_search.h"

namespace prooftutor::rexpert {

namespace {

using so::dif;
using so::nil;
using so::prod;
using so::quot;
using so::sum;
using so::z;

using Premises = std::vector<Term>;

// A section gives its formula, or nothing to hand over to the next one.
using Section = std::function<std::optional<Formula>(const Premises&)>;

// A relation carries no value, so it holds only where a line or node states it with nil.
bool holds(const Term& relation) { return gelnz(relation, nil()); }

// Sections of one premise W with value V, giving AUX(W) and VALUE(V).
Section of_one(std::function<Term(const Term&)> aux, std::function<Term(const Term&)> value) {
  // The lambda copies aux and value because it lives on in the static rule table after of_one has
  // returned.
  return [aux, value](const Premises& p) -> std::optional<Formula> {
    if (p.size() != 1) return std::nullopt;
    auto v = gelnz_value(p[0]);
    if (!v) return std::nullopt;
    // The same arithmetic goes over the premise and over its value: for w_nw with w(C, B, X) of 50
    // the pair is dif(180, w(C, B, X)) and dif(180, 50).
    return Formula{aux(p[0]), value(*v)};
  };
}

// Sections of a relation R that holds and a magnitude W with value V.
Section of_relation_and(std::function<Term(const Term&)> aux, std::function<Term(const Term&)> value) {
  return [aux, value](const Premises& p) -> std::optional<Formula> {
    // The relation has to come first, the order in which the size rules list their premises: w_gw
    // gives the parallels, then the angle.
    if (p.size() != 2 || !holds(p[0])) return std::nullopt;
    auto v = gelnz_value(p[1]);
    if (!v) return std::nullopt;
    return Formula{aux(p[1]), value(*v)};
  };
}

// Sections of two magnitudes with values, combined by OP.
Section of_two(Term (*op)(Term, Term), std::function<bool(const Term&, const Term&)> shape) {
  return [op, shape](const Premises& p) -> std::optional<Formula> {
    // The shape is tested before any lookup. The premises keep their order in op, which matters
    // for dif: the first minus the second.
    if (p.size() != 2 || !shape(p[0], p[1])) return std::nullopt;
    auto v1 = gelnz_value(p[0]);
    if (!v1) return std::nullopt;
    auto v2 = gelnz_value(p[1]);
    if (!v2) return std::nullopt;
    return Formula{op(p[0], p[1]), op(*v1, *v2)};
  };
}

Term identity(const Term& t) { return t; }
// Used by s_sk, where the value of the congruent segment is taken over unchanged and no formula
// term is given.
Term none(const Term&) { return nil(); }
Term supplement(const Term& t) { return dif(z(180.0), t); }
Term half(const Term& t) { return quot(t, z(2.0)); }

// Argument 1 is the vertex; both angles must have the same one, compared as terms.
bool angle_pair(const Term& x, const Term& y) { return x.is(at::w, 3) && y.is(at::w, 3) && x[1] == y[1]; }
bool segment_pair(const Term& x, const Term& y) { return x.is(at::s, 2) && y.is(at::s, 2); }

// Sections are tried in order and the first formula wins, so in w_wz the two sums must stand
// before the difference, which accepts any pair. w(A, B, X) and w(X, B, C) with 30 and 40 meet at
// X and give sum(30, 40). w(A, B, X) and w(C, B, X) fit neither sum, so 70 and 40 give dif(70,
// 40).
struct ValueRule {
  const char* name;
  std::vector<Section> sections;
};

const std::vector<ValueRule>& value_rules() {
  // In w_glschd the magnitude is the angle at the apex: a value of 40 there leads to 90 - 40 / 2 =
  // 70 for the base angle.
  static const std::vector<ValueRule> r = {
      {"w_orth",
       {[](const Premises& p) -> std::optional<Formula> {
         if (p.size() != 1 || !holds(p[0])) return std::nullopt;
         return Formula{nil(), z(90.0)};
       }}},
      {"w_glschd",
       {of_relation_and([](const Term& w) { return dif(z(90.0), half(w)); },
                        [](const Term& v) { return dif(z(90.0), half(v)); })}},
      {"w_glsdr",
       {[](const Premises& p) -> std::optional<Formula> {
         // Two congruences between sides make all three equal, so the size is fixed and no value
         // is looked up.
         if (p.size() != 2 || !holds(p[0]) || !holds(p[1])) return std::nullopt;
         return Formula{nil(), z(60.0)};
       }}},
      {"w_dr",
       {[](const Premises& p) -> std::optional<Formula> {
         if (p.size() != 2) return std::nullopt;
         auto v1 = gelnz_value(p[0]);
         if (!v1) return std::nullopt;
         auto v2 = gelnz_value(p[1]);
         if (!v2) return std::nullopt;
         // With 50 and 60 for the two known angles this is (180 - 50) - 60 = 70.
         return Formula{dif(dif(z(180.0), p[0]), p[1]), dif(dif(z(180.0), *v1), *v2)};
       }}},
      {"w_sw", {of_one(identity, identity)}},
      {"w_nw", {of_one(supplement, supplement)}},
      {"w_pgr", {of_relation_and(supplement, supplement)}},
      {"w_gw", {of_relation_and(supplement, supplement)}},
      {"wh1", {of_one(identity, identity)}},
      {"wh2", {of_one(identity, [](const Term& v) { return prod(z(2.0), v); })}},
      {"wh3", {of_one(identity, [](const Term& v) { return prod(v, z(0.5)); })}},
      {"w_wz",
       {of_two(sum, [](const Term& x, const Term& y) { return angle_pair(x, y) && x[2] == y[0]; }),
        of_two(sum, [](const Term& x, const Term& y) { return angle_pair(x, y) && x[0] == y[2]; }),
        of_two(dif, [](const Term&, const Term&) { return true; })}},
      {"w_wh", {of_relation_and(half, half)}},
      {"s_mp", {of_relation_and(half, half)}},
      {"s_sk", {of_relation_and(none, identity)}},
      {"w_wk",
       {[](const Premises& p) -> std::optional<Formula> {
          // The congruence may be either premise, and this section takes it as the first. It is
          // recognised by its form, and the value comes from the other premise.
          if (p.size() != 2 || !p[0].is(at::kgr, 2)) return std::nullopt;
          auto v = gelnz_value(p[1]);
          if (!v) return std::nullopt;
          return Formula{p[1], *v};
        },
        [](const Premises& p) -> std::optional<Formula> {
          if (p.size() != 2 || !p[1].is(at::kgr, 2)) return std::nullopt;
          auto v = gelnz_value(p[0]);
          if (!v) return std::nullopt;
          return Formula{p[0], *v};
        }}},
  };
  return r;
}

// Rule s_sz: once a shape has matched, its section is final.
std::optional<std::optional<Formula>> s_sz(const Premises& p) {
  // An empty outer result means that the shape did not match; an inner empty one means that it
  // matched but a value was missing.
  if (p.size() != 2 || !segment_pair(p[0], p[1])) return std::nullopt;
  Term (*op)(Term, Term) = nullptr;
  // s(A, X) and s(X, B) meet end to start, so 3 and 4 give sum(3, 4). s(A, X) and s(B, X) share
  // their end, and s(X, B) and s(X, A) their start, so there the second length is taken from the
  // first.
  if (p[0][1] == p[1][0])
    op = sum;
  else if (p[0][1] == p[1][1] || p[0][0] == p[1][0])
    op = dif;
  else
    return std::nullopt;
  auto v1 = gelnz_value(p[0]);
  // A missing v1 leaves v2 empty too, so the one test below covers both.
  auto v2 = v1 ? gelnz_value(p[1]) : std::nullopt;
  if (!v2) return std::optional<Formula>{};
  return std::optional<Formula>{Formula{op(p[0], p[1]), op(*v1, *v2)}};
}

}  // namespace

std::optional<Formula> berechne(std::string_view rule, const std::vector<Term>& premises) {
  if (rule == "s_sz") {
    // A matched shape returns at once, even without a formula, and then the caller gets nullopt
    // and no tone sounds. An unmatched one falls through; the table has no s_sz entry, so it ends
    // at the fallback.
    if (auto found = s_sz(premises)) return *found;
  }
  for (const ValueRule& r : value_rules()) {
    if (rule != r.name) continue;
    for (const Section& section : r.sections)
      if (auto f = section(premises)) return f;
  }
  sound_Tone(1000, 500);
  // The fallback is a formula of two nils, not nullopt, so a caller cannot take a filled result as
  // proof that a value was found.
  return Formula{nil(), nil()};
}

}  // namespace prooftutor::rexpert

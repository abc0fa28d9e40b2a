#include "prover/simplify.h"

#include <algorithm>

#include "common/numtext.h"
#include "prover/rulehelp.h"

namespace prover {
namespace {

struct Mono {
  double c;
  std::string name;
};
using MonoSum = std::vector<Mono>;  // never empty: M1 first

// Differences become sums with a negated right operand; the inside of a neg
// is left as it is.
Term subst1(const Term& t) {
  Term a, b;
  if (so::match_prod(t, a, b)) return so::prod(subst1(a), subst1(b));
  if (so::match_quot(t, a, b)) return so::quot(subst1(a), subst1(b));
  if (so::match_sum(t, a, b)) return so::sum(subst1(a), subst1(b));
  if (so::match_dif(t, a, b)) return so::sum(subst1(a), so::neg(subst1(b)));
  return t;
}

// Numbers and names become monomials; negations go inward.
std::optional<Term> subst2(const Term& t) {
  double x;
  std::string name;
  Term a, b, inner;
  if (so::match_z(t, x)) return so::pr(x, "");
  if (so::match_neg(t, inner)) {
    if (so::match_z(inner, x)) return so::pr(0 - x, "");
    if (so::match_n(inner, name)) return so::pr(-1.0, name);
    if (so::match_pr(inner, x, name)) return so::pr(0 - x, name);
  }
  if (so::match_n(t, name)) return so::pr(1.0, name);
  if (so::match_pr(t, x, name)) return t;
  if (so::match_neg(t, inner)) {
    bool is_sum = so::match_sum(inner, a, b);
    bool is_prod = !is_sum && so::match_prod(inner, a, b);
    bool is_quot = !is_sum && !is_prod && so::match_quot(inner, a, b);
    if (is_sum || is_prod || is_quot) {
      auto a1 = subst2(a);
      if (!a1) return std::nullopt;
      auto b1 = subst2(b);
      if (!b1) return std::nullopt;
      if (is_sum) return subst2(so::sum(so::neg(*a1), so::neg(*b1)));
      if (is_prod) return subst2(so::prod(*a1, so::neg(*b1)));
      return subst2(so::quot(*a1, so::neg(*b1)));
    }
    return std::nullopt;
  }
  bool is_prod = so::match_prod(t, a, b);
  bool is_quot = !is_prod && so::match_quot(t, a, b);
  bool is_sum = !is_prod && !is_quot && so::match_sum(t, a, b);
  if (is_prod || is_quot || is_sum) {
    auto a1 = subst2(a);
    if (!a1) return std::nullopt;
    auto b1 = subst2(b);
    if (!b1) return std::nullopt;
    if (is_prod) return so::prod(*a1, *b1);
    if (is_quot) return so::quot(*a1, *b1);
    return so::sum(*a1, *b1);
  }
  return std::nullopt;
}

// Adds the monomial P to S: found from the last monomial backwards, its
// coefficient is added in place (and the monomial goes when the sum is 0,
// except in first place); not found, P goes right after the first monomial,
// or replaces a first monomial of coefficient 0.
void melt1(MonoSum& s, const Mono& p) {
  for (std::size_t j = s.size(); j-- > 1;) {
    if (s[j].name == p.name) {
      double sum = s[j].c + p.c;
      if (sum == 0) {
        s.erase(s.begin() + static_cast<std::ptrdiff_t>(j));
      } else {
        s[j].c = sum;
      }
      return;
    }
  }
  if (s[0].name == p.name) {
    s[0].c = s[0].c + p.c;
  } else if (s[0].c == 0) {
    s[0] = p;
  } else {
    s.insert(s.begin() + 1, p);
  }
}

// The empty-named monomial's coefficient, when T is one.
bool number_factor(const Term& t, double& f) {
  std::string name;
  return so::match_pr(t, f, name) && name.empty();
}

std::optional<MonoSum> vereinf(const Term& t) {
  double c, f;
  std::string name;
  Term a, b;
  if (so::match_pr(t, c, name)) return MonoSum{{c, name}};
  if (so::match_prod(t, a, b) && number_factor(a, f)) {
    auto s = vereinf(b);
    if (!s) return std::nullopt;
    for (Mono& m : *s) m.c = m.c * f;
    return s;
  }
  if (so::match_quot(t, a, b) && number_factor(b, f)) {
    if (f == 0) return std::nullopt;  // a quotient by the number 0 is not simplified
    auto s = vereinf(a);
    if (!s) return std::nullopt;
    for (Mono& m : *s) m.c = m.c / f;
    return s;
  }
  if (so::match_sum(t, a, b)) {
    auto s = vereinf(a);
    if (!s) return std::nullopt;
    auto u = vereinf(b);
    if (!u) return std::nullopt;
    for (const Mono& m : *u) melt1(*s, m);
    return s;
  }
  return std::nullopt;
}

std::optional<MonoSum> vereinfache1(const Term& t) {
  auto t2 = subst2(subst1(t));
  if (!t2) return std::nullopt;
  return vereinf(*t2);
}

// One monomial as a term.
Term mono_term(const Mono& m) {
  if (m.name.empty()) return so::z(m.c);
  if (m.c == 0) return so::nil();
  if (m.c == 1) return so::n(m.name);
  if (m.c == -1) return so::n("-" + m.name);
  return so::prod(so::z(m.c), so::n(m.name));
}

// The monomial sum as a term: zero monomials dropped from a sum, the first
// remaining one with its own sign, each later one added or subtracted.
Term subst3(const MonoSum& s) {
  if (s.size() == 1) return mono_term(s[0]);
  auto append = [](const Term& left, const Mono& m) {
    if (m.c > 0) return so::sum(left, mono_term(m));
    return so::dif(left, mono_term(Mono{0 - m.c, m.name}));
  };
  Term t;
  if (s[0].c == 0) {
    t = mono_term(s[1]);
  } else if (s[1].c == 0) {
    t = mono_term(s[0]);
  } else {
    t = append(mono_term(s[0]), s[1]);
  }
  for (std::size_t i = 2; i < s.size(); ++i) {
    if (s[i].c != 0) t = append(t, s[i]);
  }
  return t;
}

std::string zahlstr(double c) {
  if (c > 0) {
    std::string s = "+";
    return s += real_to_text(c);
  }
  return real_to_text(c);
}

std::string prterm(const Mono& m) {
  if (m.c == 0) return "";
  if (m.name.empty()) return zahlstr(m.c);
  if (m.c == 1) return "+" + m.name;
  if (m.c == -1) return "-" + m.name;
  return zahlstr(m.c) + m.name;
}

}  // namespace

std::optional<Term> vereinfache(const Term& term) {
  if (term == so::nil()) return so::nil();
  auto s = vereinfache1(term);
  if (!s) return std::nullopt;
  return subst3(*s);
}

std::optional<std::vector<Term>> monomials(const Term& term) {
  auto s = vereinfache1(term);
  if (!s) return std::nullopt;
  std::vector<Term> out;
  out.reserve(s->size());
  for (const Mono& m : *s) out.push_back(so::pr(m.c, m.name));
  return out;
}

bool termaequ(const Term& a, const Term& b) {
  std::string x, y;
  if (so::match_n(a, x) && so::match_n(b, y) && x == y) return true;
  auto l1 = vereinfache1(a);
  if (!l1) return false;
  auto l2 = vereinfache1(b);
  if (!l2) return false;
  // The same name and a coefficient equal to the rounding of the arithmetic
  // that made it, as the rules compare values.
  auto subset = [](const MonoSum& p, const MonoSum& q) {
    return std::all_of(p.begin(), p.end(), [&](const Mono& m) {
      return std::any_of(q.begin(), q.end(),
                         [&](const Mono& k) { return k.name == m.name && equal_to_rounding(k.c, m.c); });
    });
  };
  return subset(*l1, *l2) && subset(*l2, *l1);
}

std::optional<std::string> normterm_string(const Term& term) {
  auto s = vereinfache1(term);
  if (!s) return std::nullopt;
  std::string text;
  for (const Mono& m : *s) text += prterm(m);
  if ((*s)[0].c > 0 && !text.empty()) text.erase(0, 1);
  return text;
}

}  // namespace prover

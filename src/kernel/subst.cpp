/*
 * Rebuilds a term with names exchanged, through two functions that call each other: substterm
 * takes one term, substTermliste a list such as the one inside a poly. The arguments are only
 * read, and the result is a new term. A replacement is put in as it is and not walked again, so A
 * and B can be swapped in one pass.
 */
#include "kernel/subst.h"

#include "common/numtext.h"
#include "kernel/tools.h"

namespace {

struct Walked {
  Atom alt;
  std::size_t arity;
};

// The alternatives whose arguments are substituted. The square root is walked
// like the negation, so that a body that uses one is instantiated in full.
const Walked kWalked[] = {
    {at::punktauf, 1}, {at::anfp, 1},  {at::krmp, 1},  {at::neg, 1},   {at::sqrt, 1},   {at::l, 2},
    {at::w2, 2},       {at::s, 2},     {at::k, 2},     {at::kr, 2},    {at::g, 2},      {at::ortho, 2},
    {at::par, 2},      {at::h, 2},     {at::pt, 2},    {at::hg, 2},    {at::schnp, 2},  {at::sum, 2},
    {at::dif, 2},      {at::prod, 2},  {at::quot, 2},  {at::mp, 2},    {at::ms, 2},     {at::ps, 2},
    {at::thales, 2},   {at::w, 3},     {at::norm, 3},  {at::paral, 3}, {at::fasskr, 3},
};

bool walked(const Term& t) {
  for (const Walked& w : kWalked)
    if (t.is(w.alt, w.arity)) return true;
  return false;
}

}  // namespace

Term substterm(const Term& t, const std::vector<std::string>& names, const std::vector<Term>& replacements) {
  double x = 0;
  if (so::match_z(t, x)) {
    double y = 0;
    // With the one name "2" and the one replacement z(5), sum(z(2), n("A")) becomes sum(z(5),
    // n("A")). The comparison is exact, with no tolerance.
    if (names.size() == 1 && replacements.size() == 1 && so::match_z(replacements[0], y)) {
      RealText r = parse_real_text(names[0]);
      if (r.status == RealText::Ok && r.value == x) return replacements[0];
    }
    return t;
  }
  std::string name;
  if (so::match_n(t, name)) {
    if (auto rep = coitem(name, names, replacements)) return *rep;
    return t;
  }
  if (walked(t)) {
    std::vector<Term> args;
    args.reserve(t.arity());
    for (const Term& a : t.items()) args.push_back(substterm(a, names, replacements));
    // The functor stays and each argument keeps its place, so the arity of a walked term never
    // changes.
    return Term::compound(t.functor(), std::move(args));
  }
  if (t.is(at::poly, 1) && t[0].is_list())
    return so::poly(substTermliste(t[0].items(), names, replacements));
  return t;
}

std::vector<Term> substTermliste(const std::vector<Term>& terms, const std::vector<std::string>& names,
                                 const std::vector<Term>& replacements) {
  std::vector<Term> out;
  out.reserve(terms.size());
  for (const Term& t : terms) out.push_back(substterm(t, names, replacements));
  return out;
}

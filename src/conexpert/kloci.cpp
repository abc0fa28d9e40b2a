#include "conexpert/kloci.h"

#include <algorithm>

#include "common/facts.h"
#include "conexpert/expert_state.h"
#include "conexpert/kexpert.h"
#include "conexpert/kidentity.h"
#include "prover/figtests.h"
#include "prover/identity.h"
#include "construct/tables.h"
#include "kernel/language.h"

namespace contutor {

namespace {

// Ordered pairs of different known points: X1 outer, X2 inner, list order.
template <class F>
bool ordered_pairs(const std::vector<Term>& known, F&& f) {
  for (const Term& x1 : known)
    for (const Term& x2 : known)
      if (!(x1 == x2) && f(x1, x2)) return true;
  return false;
}

// Two-element sub-lists by position: (1,2), (1,3), ..., (2,3), ...; the points
// are not compared.
template <class F>
bool unordered_pairs(const std::vector<Term>& known, F&& f) {
  for (std::size_t i = 0; i < known.size(); ++i)
    for (std::size_t j = i + 1; j < known.size(); ++j)
      if (f(known[i], known[j])) return true;
  return false;
}

}  // namespace

namespace {

using ProposalVisit = std::function<bool(const std::string& category, const Term& locus, const Chain& chain)>;

// The walk of geomort4, each proposal delivered with its rules and recorded
// by nobody.
bool propose(const Term& p, const std::vector<Term>& known, const ProposalVisit& deliver, std::optional<Atom> only) {
  using namespace so;
  auto tried = [&](Atom kind) { return !only || *only == kind; };

  // 1: the ray from X1 through X2 holds P, once for each reading of the rows.
  if (tried(at::h) && ordered_pairs(known, [&](const Term& x1, const Term& x2) {
        const Term locus = h(x1, x2);
        return prover::id_walk(locus, h(x1, p), [&] { return deliver("h", locus, {}); });
      }))
    return true;
  // 2: a parallel through X to a line of two known points.
  // A line of the table can be identical to par_rel(...) only under the key
  // that all such relations share: without one the step proposes nothing.
  std::vector<Term> lines_to_p;
  if (tried(at::par) || tried(at::ortho))
    for (const Term& x : known) lines_to_p.push_back(g(p, x));
  auto through_x = [&](const Term& s1, const Term& s2, Atom kind, const char* category) {
    const Term line = g(s1, s2);
    for (std::size_t i = 0; i < known.size(); ++i) {
      const Term relation = kind == at::par ? par_rel(lines_to_p[i], line) : ortho_rel(lines_to_p[i], line);
      if (auto chain = bewbar(relation)) {
        const Term locus = kind == at::par ? par(known[i], line) : ortho(known[i], line);
        if (deliver(category, locus, *chain)) return true;
      }
    }
    return false;
  };
  if (tried(at::par) && bewbar_candidates(par_rel(g(p, p), g(p, p))) &&
      unordered_pairs(known, [&](const Term& s1, const Term& s2) { return through_x(s1, s2, at::par, "par"); }))
    return true;
  // 3 and 4: a ray turned about X1 by the computable angle at X1, to the
  // left of X1X2 by the angle, to the right by its negation.
  for (int side = 0; side < 2 && tried(at::hg); ++side)
    if (ordered_pairs(known, [&](const Term& x1, const Term& x2) {
          if (!(side == 0 ? prover::ltripel(p, x1, x2) : prover::ltripel(p, x2, x1))) return false;
          auto angle = berbar(known, w(p, x1, x2));
          if (!angle) return false;
          const Term turn = side == 0 ? angle->value : neg(angle->value);
          return deliver("hg", hg(h(x1, x2), turn), angle->chain);
        }))
      return true;
  // 5: the circle about X1 through X2.
  if (tried(at::k) && ordered_pairs(known, [&](const Term& x1, const Term& x2) {
        auto chain = bewbar(kgr(s(p, x1), s(x2, x1)));
        return chain && deliver("k", k(x1, x2), *chain);
      }))
    return true;
  // 6: the circle about X with the computable radius.
  for (std::size_t i = 0; i < known.size() && tried(at::kr); ++i)
    if (auto radius = berbar(known, s(p, known[i])))
      if (deliver("kr", kr(known[i], radius->value), radius->chain)) return true;
  // 7: a perpendicular through X to a line of two known points.
  if (tried(at::ortho) && bewbar_candidates(ortho_rel(g(p, p), g(p, p))) &&
      unordered_pairs(known, [&](const Term& s1, const Term& s2) { return through_x(s1, s2, at::ortho, "ortho"); }))
    return true;
  // 8: the parallel at the computable distance, on P's side of X1X2.
  if (tried(at::paral) && ordered_pairs(known, [&](const Term& x1, const Term& x2) {
        if (!prover::ltripel(x1, x2, p)) return false;
        auto distance = berbarabst(known, p, g(x1, x2));
        return distance && deliver("paral", paral(x1, x2, distance->value), distance->chain);
      }))
    return true;
  // 9: the perpendicular bisector, unless P lies between the two.
  if (tried(at::ms) && unordered_pairs(known, [&](const Term& s1, const Term& s2) {
        if (prover::zw(s1, p, s2)) return false;
        auto chain = bewbar(kgr(s(p, s1), s(p, s2)));
        return chain && deliver("ms", ms(s1, s2), *chain);
      }))
    return true;
  // 10: the Thales circle over a segment that P sees at a right angle.
  if (tried(at::thales) && bewbar_candidates(ortho_rel(g(p, p), g(p, p))) &&
      unordered_pairs(known, [&](const Term& s1, const Term& s2) {
        auto chain = bewbar(ortho_rel(g(p, s1), g(p, s2)));
        return chain && deliver("thales", thales(s1, s2), *chain);
      }))
    return true;
  // 11: the arc over X1X2 on P's side, by the computable angle at P.
  return tried(at::fasskr) && ordered_pairs(known, [&](const Term& x1, const Term& x2) {
    if (!prover::ltripel(x1, x2, p)) return false;
    auto angle = berbar(known, w(x1, p, x2));
    return angle && deliver("fasskr", fasskr(x1, x2, angle->value), angle->chain);
  });
}

}  // namespace

bool geomort4(const Term& p, const std::vector<Term>& known, const LocusVisit& on, std::optional<Atom> only) {
  return propose(
      p, known,
      [&](const std::string& category, const Term& locus, const Chain& chain) {
        add_ort_kompl(locus, chain);
        return on(category, locus);
      },
      only);
}

namespace {

bool plain_walk = false;

// geomOrt, proposing the loci of kind ONLY alone when it is given.
bool admitted_loci(const Term& p, const std::vector<Term>& known, const TermVisit& on, std::optional<Atom> only) {
  const auto* admitted = conops::conrules_facts().kon_regeln.get();
  if (!admitted) return false;
  const std::vector<std::string> ops = admitted->ops;
  return geomort4(
      p, known,
      [&](const std::string& category, const Term& locus) {
        for (const std::string& op : ops)
          if (op == category && on(locus)) return true;
        return false;
      },
      only);
}

}  // namespace

std::vector<Proposal> geomOrt_proposals(const Term& p, const std::vector<Term>& known) {
  std::vector<Proposal> out;
  const auto* admitted = conops::conrules_facts().kon_regeln.get();
  if (!admitted) return out;
  const std::vector<std::string> ops = admitted->ops;
  propose(
      p, known,
      [&](const std::string& category, const Term& locus, const Chain& chain) {
        out.push_back({locus, chain, static_cast<int>(std::count(ops.begin(), ops.end(), category))});
        return false;
      },
      std::nullopt);
  return out;
}

std::vector<Term> geomOrt_all(const std::vector<Proposal>& proposals) {
  std::vector<Term> out;
  for (const Proposal& pr : proposals) {
    add_ort_kompl(pr.locus, pr.rules);
    out.insert(out.end(), static_cast<std::size_t>(pr.admitted), pr.locus);
  }
  return out;
}

std::optional<Term> geomOrt_first(const std::vector<Proposal>& proposals) {
  for (const Proposal& pr : proposals) {
    add_ort_kompl(pr.locus, pr.rules);
    if (pr.admitted > 0) return pr.locus;
  }
  return std::nullopt;
}

bool plain_locus_walk() { return plain_walk; }

void set_plain_locus_walk(bool on) {
  plain_walk = on;
  set_plain_table_scan(on);
  set_keep_repeated_proposals(on);
  set_plain_text_lookup(on);
}

bool geomOrt(const Term& p, const std::vector<Term>& known, const TermVisit& on) {
  return admitted_loci(p, known, on, std::nullopt);
}

std::vector<Term> geomOrt_all(const Term& p, const std::vector<Term>& known) {
  std::vector<Term> out;
  geomOrt(p, known, [&](const Term& l) {
    out.push_back(l);
    return false;
  });
  return out;
}

bool einort(const Term& p, const std::vector<Term>& known, const Term& locus) {
  std::optional<Atom> kind;
  if (!plain_walk && locus.is_compound()) kind = locus.functor();
  return admitted_loci(p, known, [&](const Term& l) { return idOrt(locus, l); }, kind);
}

bool ortvon(const Term& locus, const std::vector<Term>& candidates, const std::vector<Term>& known,
            const TermVisit& on) {
  for (const Term& e : candidates) {
    if (!einort(e, known, locus)) continue;
    add_locus(e, locus);
    if (on(e)) return true;
  }
  return false;
}

std::vector<Term> ortvon_all(const Term& locus, const std::vector<Term>& candidates, const std::vector<Term>& known) {
  std::vector<Term> out;
  ortvon(locus, candidates, known, [&](const Term& e) {
    out.push_back(e);
    return false;
  });
  return out;
}

}  // namespace contutor

// The geometric loci of a sought point, and the sought points of which a
// drawn object is a locus.
//
// geomort4 proposes, from the points known so far, every line, ray or circle
// on which the point lies by the configuration and the deduction table, in a
// fixed order of kinds (ray, parallel, turned ray by the angle and by its
// negation, circle through a point, circle with a radius, perpendicular,
// parallel at a distance, perpendicular bisector, Thales circle, arc of
// constant angle); geomOrt keeps those whose category the task admits.
// Each proposal appends ort_kompl(Locus, Rules) before it is delivered, and
// each point ortvon delivers appends locus(Point, Locus): an enumeration that
// stops early leaves the facts of what it produced so far.
//
// The generators call ON for each solution; ON returns true to stop, and the
// generator then returns true (false when its solutions ran out).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/term.h"

namespace contutor {

using LocusVisit = std::function<bool(const std::string& category, const Term& locus)>;
using TermVisit = std::function<bool(const Term&)>;

// Every locus of P that the rules find from KNOWN, admitted or not, with its
// category word. With ONLY, the loci of that kind (functor) alone: the rules
// of the other kinds are not tried, and record nothing.
bool geomort4(const Term& p, const std::vector<Term>& known, const LocusVisit& on,
              std::optional<Atom> only = std::nullopt);
// The admitted loci of P, in the order of geomort4; a category listed twice
// among the admitted operations lets its locus through twice. False at once,
// recording nothing, without admitted operations.
bool geomOrt(const Term& p, const std::vector<Term>& known, const TermVisit& on);
// All of them, in order.
std::vector<Term> geomOrt_all(const Term& p, const std::vector<Term>& known);

// Every proposal of geomort4 for P in its order, recorded by nobody: the
// locus, the rules that ort_kompl records for it, and how many times the
// admitted operations let it through (none: not admitted).
struct Proposal {
  Term locus;
  std::vector<std::string> rules;
  int admitted = 0;
};
std::vector<Proposal> geomOrt_proposals(const Term& p, const std::vector<Term>& known);
// geomOrt_all and the first locus of geomOrt walked over PROPOSALS, the
// proposals of geomOrt_proposals for the same point and known points: each
// proposal walked records ort_kompl as the walk of the rules records it, so
// a step that needs the loci again takes them without proposing them again.
std::vector<Term> geomOrt_all(const std::vector<Proposal>& proposals);
std::optional<Term> geomOrt_first(const std::vector<Proposal>& proposals);

// LOCUS is the same locus (idOrt, LOCUS first) as an admitted locus of P;
// the enumeration stops at the first. idOrt holds only between loci of one
// kind, so only the loci of LOCUS's kind are proposed (and recorded).
bool einort(const Term& p, const std::vector<Term>& known, const Term& locus);
// Tests: einort proposes every kind, as the plain walk of the rules does; the
// table is scanned line by line and the texts of the language too.
void set_plain_locus_walk(bool on);
bool plain_locus_walk();
// The points of CANDIDATES, in their order, of which LOCUS is a locus; each
// gets locus(Point, LOCUS) just before it is delivered.
bool ortvon(const Term& locus, const std::vector<Term>& candidates, const std::vector<Term>& known,
            const TermVisit& on);
std::vector<Term> ortvon_all(const Term& locus, const std::vector<Term>& candidates, const std::vector<Term>& known);

}  // namespace contutor

// The sample course that ships in data/tasks: eight construction tasks and
// eight proof tasks of school geometry, and one learning sequence of each
// kind over them. This header is the course's source: the writer test
// (sample_course_test.cpp, run with TARVEK_WRITE_COURSE set to a folder)
// builds every figure through the kernel as the construction input stores
// it, enters the givens as the givens window does, deduces with the prover,
// sets the task frame and saves the task with the program's own task saver.
//
// Lengths are in units of 26 window units (the default scale), so a given
// length of 6 is a segment of 156 window units; every figure fits the
// task-figure window of the program's first window (about 240 x 260 units).
//
// Construction task frames name the operations of the expert's plan after its
// normed start (the unit segment with its length): "k" a circle about a known
// point through a known point, "kr" a circle with a known radius, "ms" a
// perpendicular bisector, "ortho" a perpendicular, "par" a parallel, "thales"
// a Thales circle, "schnp" an intersection, "mp" a midpoint. I1 counts the
// operation uses, I2 the proof rules behind them plus the named givens.
// Proof task frames are computed from the proof that the prover finds.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/facts.h"
#include "kernel/objtable.h"
#include "kernel/termtext.h"
#include "kernel/transf.h"
#include "prover/identity.h"

namespace course {

inline Term N(const char* a) { return so::n(a); }
inline Term S(const char* a, const char* b) { return so::s(N(a), N(b)); }
inline Term G(const char* a, const char* b) { return so::g(N(a), N(b)); }
inline Term W(const char* a, const char* b, const char* c) { return so::w(N(a), N(b), N(c)); }
inline Term L(const char* a, const char* b, double v) { return so::equ(S(a, b), so::z(v)); }
// M lies on the segment AB between its ends: the angle AMB is a straight one
// ("<AMB = 180"), a given of its own where a proof needs it.
inline Term on_segment(const char* a, const char* m, const char* b) { return so::equ(W(a, m, b), so::z(180)); }

// A free point, stored as placing it stores it: the object and its program step.
inline bool point(const char* name, double x, double y) {
  facts().picture.obj.add({name, so::punkt(), ao::p(x, y)});
  facts().picture.kschr.add({std::string(name) + " = " + term_string(so::punkt()), name, {name}});
  return true;
}
// NAME = DEF with the value the kernel computes, and its program step.
inline bool step(const std::string& name, const Term& def) {
  auto v = transform(def);
  if (!v) return false;
  facts().picture.obj.add({name, def, *v});
  facts().picture.kschr.add({name + " = " + term_string(def), name, {name}});
  return true;
}
// A polygon through the points, named as the construction input names it.
inline bool polygon(std::vector<const char*> corners) {
  std::vector<Term> pts;
  for (const char* c : corners) pts.push_back(N(c));
  const Term def = so::poly(pts);
  auto v = transform(def);
  if (!v) return false;
  const std::string name = genpsna();
  facts().picture.obj.add({name, def, *v});
  facts().picture.kschr.add({term_string(def), name, {name}});
  return true;
}

struct Task {
  const char* file;                 // the task file's name in data/tasks
  std::function<bool()> figure;     // builds the task figure
  std::vector<Term> givens;         // in the order of the givens window
  Term goal = so::nil();            // a proof task's goal; nil for a construction task
  std::vector<std::string> ops{};   // construction tasks: the frame's operations
  int i1 = 0, i2 = 0;               // construction tasks: the frame's counts
};

constexpr double u = 26;  // window units per unit of length

// A construction aid of the figure, hidden as the hide command hides it.
inline bool hide(const char* name) {
  facts().picture.hidden.add({name});
  return true;
}
inline bool segment(const char* name, const char* a, const char* b) { return step(name, so::s(N(a), N(b))); }

// ---- construction tasks ----------------------------------------------------------------
// The task figure is the finished figure; the circles and lines that made
// its points are hidden.

inline std::vector<Task> construction_tasks() {
  using so::k;
  using so::kr;
  using so::schnp;
  using so::z;
  return {
      // The midpoint M of a segment AB of length 6.
      {"MIDPOINT.KON",
       [] {
         return point("A", 40, 140) && point("B", 40 + 6 * u, 140) && segment("a", "A", "B") &&
                step("M", so::mp(N("A"), N("B")));
       },
       {L("A", "B", 6), so::kgr(S("A", "M"), S("M", "B")), on_segment("A", "M", "B")}, so::nil(), {"mp"}, 1, 0},
      // The equilateral triangle ABC on a side of length 5: two circles about A and B.
      {"EQUILAT.KON",
       [] {
         return point("A", 50, 200) && point("B", 50 + 5 * u, 200) && step("k1", k(N("A"), N("B"))) &&
                step("k2", k(N("B"), N("A"))) && step("C", schnp(N("k1"), N("k2"))) && hide("k1") && hide("k2") &&
                polygon({"A", "B", "C"});
       },
       {L("A", "B", 5), so::kgr(S("A", "C"), S("A", "B")), so::kgr(S("B", "C"), S("A", "B"))}, so::nil(),
       {"k", "schnp"}, 3, 0},
      // The isosceles triangle ABC with the base AB = 6 and the legs AC = BC = 5.
      {"ISOSCEL.KON",
       [] {
         return point("A", 40, 200) && point("B", 40 + 6 * u, 200) && step("k1", kr(N("A"), z(5))) &&
                step("k2", kr(N("B"), z(5))) && step("C", schnp(N("k1"), N("k2"))) && hide("k1") && hide("k2") &&
                polygon({"A", "B", "C"});
       },
       {L("A", "B", 6), L("A", "C", 5), L("B", "C", 5)}, so::nil(), {"kr", "schnp"}, 3, 0},
      // The triangle ABC with AB = 6 whose corner C lies on the perpendicular
      // bisector of AB at the distance 4 from the midpoint M.
      {"PERPBIS.KON",
       [] {
         return point("A", 40, 210) && point("B", 40 + 6 * u, 210) && step("M", so::mp(N("A"), N("B"))) &&
                step("m", so::ms(N("A"), N("B"))) && step("k1", kr(N("M"), z(4))) &&
                step("C", schnp(N("m"), N("k1"))) && hide("m") && hide("k1") && polygon({"A", "B", "C"}) &&
                segment("h", "M", "C");
       },
       {L("A", "B", 6), so::kgr(S("A", "M"), S("M", "B")), so::kgr(S("A", "C"), S("B", "C")), L("M", "C", 4)},
       so::nil(), {"mp", "ms", "kr", "schnp"}, 4, 0},
      // The right triangle ABC with the legs AB = 6 and AC = 4 on the perpendicular at A.
      {"RIGHTANG.KON",
       [] {
         return point("A", 50, 200) && point("B", 50 + 6 * u, 200) && step("c", so::g(N("A"), N("B"))) &&
                step("p", so::ortho(N("A"), N("c"))) && step("k1", kr(N("A"), z(4))) &&
                step("C", schnp(N("k1"), N("p"))) && hide("c") && hide("p") && hide("k1") &&
                polygon({"A", "B", "C"});
       },
       {L("A", "B", 6), so::ortho_rel(G("A", "B"), G("A", "C")), L("A", "C", 4)}, so::nil(),
       {"kr", "ortho", "schnp"}, 3, 0},
      // The right triangle ABC with the hypotenuse AB = 7 and the leg AC = 4,
      // its right angle at C on the Thales circle over AB.
      {"THALES.KON",
       [] {
         return point("A", 30, 200) && point("B", 30 + 7 * u, 200) && step("t", so::thales(N("A"), N("B"))) &&
                step("k1", kr(N("A"), z(4))) && step("C", schnp(N("k1"), N("t"))) && hide("t") && hide("k1") &&
                polygon({"A", "B", "C"});
       },
       {L("A", "B", 7), so::equ(W("A", "C", "B"), z(90)), L("A", "C", 4)}, so::nil(), {"kr", "thales", "schnp"},
       3, 1},
      // The parallelogram ABCD with AB = 5, AD = 4 and the diagonal BD = 5.
      {"PARALLEL.KON",
       [] {
         return point("A", 30, 200) && point("B", 30 + 5 * u, 200) && step("k1", kr(N("A"), z(4))) &&
                step("k2", kr(N("B"), z(5))) && step("D", schnp(N("k1"), N("k2"))) &&
                step("a", so::g(N("A"), N("B"))) && step("d", so::g(N("A"), N("D"))) &&
                step("c", so::par(N("D"), N("a"))) && step("b", so::par(N("B"), N("d"))) &&
                step("C", schnp(N("c"), N("b"))) && hide("k1") && hide("k2") && hide("a") && hide("b") &&
                hide("c") && hide("d") && polygon({"A", "B", "C", "D"}) && segment("e", "B", "D");
       },
       {L("A", "B", 5), L("A", "D", 4), L("B", "D", 5), so::par_rel(G("A", "B"), G("D", "C")),
        so::par_rel(G("A", "D"), G("B", "C"))},
       so::nil(), {"kr", "par", "schnp"}, 6, 0},
      // The circumcentre U of the triangle ABC with AB = 6, AC = 5.5, BC = 5:
      // the crossing of two perpendicular bisectors, and the circumcircle.
      {"CIRCUMC.KON",
       [] {
         return point("A", 40, 175) && point("B", 40 + 6 * u, 175) && step("k1", kr(N("A"), z(5.5))) &&
                step("k2", kr(N("B"), z(5))) && step("C", schnp(N("k1"), N("k2"))) && polygon({"A", "B", "C"}) &&
                step("m1", so::ms(N("A"), N("B"))) && step("m2", so::ms(N("B"), N("C"))) &&
                step("U", schnp(N("m1"), N("m2"))) && step("k", k(N("U"), N("A"))) && hide("k1") && hide("k2") &&
                hide("m1") && hide("m2");
       },
       {L("A", "B", 6), L("A", "C", 5.5), L("B", "C", 5), so::kgr(S("U", "A"), S("U", "B")),
        so::kgr(S("U", "B"), S("U", "C"))},
       so::nil(), {"kr", "ms", "schnp"}, 6, 0},
  };
}

// ---- proof tasks -------------------------------------------------------------------------

inline std::vector<Task> proof_tasks() {
  using so::kgr;
  return {
      // The base angles of an isosceles triangle are equal.
      {"BASEANG.BEW",
       [] { return point("A", 40, 220) && point("B", 200, 220) && point("C", 120, 50) && polygon({"A", "B", "C"}); },
       {kgr(S("A", "C"), S("B", "C"))}, kgr(W("C", "A", "B"), W("C", "B", "A"))},
      // The median to the base of an isosceles triangle halves the angle at the apex.
      {"ISOMED.BEW",
       [] {
         return point("A", 40, 220) && point("B", 200, 220) && point("C", 120, 40) && polygon({"A", "B", "C"}) &&
                step("M", so::mp(N("A"), N("B"))) && segment("m", "C", "M");
       },
       {kgr(S("A", "C"), S("B", "C")), kgr(S("A", "M"), S("M", "B")), on_segment("A", "M", "B")},
       kgr(W("A", "C", "M"), W("B", "C", "M"))},
      // The opposite sides of a parallelogram are equal.
      {"PGRSIDES.BEW",
       [] {
         return point("A", 25, 210) && point("B", 165, 210) && point("D", 75, 70) &&
                step("a", so::g(N("A"), N("B"))) && step("d", so::g(N("A"), N("D"))) &&
                step("c", so::par(N("D"), N("a"))) && step("b", so::par(N("B"), N("d"))) &&
                step("C", so::schnp(N("c"), N("b"))) && hide("a") && hide("b") && hide("c") && hide("d") &&
                polygon({"A", "B", "C", "D"});
       },
       {so::par_rel(G("A", "B"), G("D", "C")), so::par_rel(G("A", "D"), G("B", "C"))}, kgr(S("A", "B"), S("D", "C"))},
      // The diagonals of a parallelogram halve each other.
      {"PGRDIAG.BEW",
       [] {
         return point("A", 25, 210) && point("B", 165, 210) && point("D", 75, 70) &&
                step("a", so::g(N("A"), N("B"))) && step("d", so::g(N("A"), N("D"))) &&
                step("c", so::par(N("D"), N("a"))) && step("b", so::par(N("B"), N("d"))) &&
                step("C", so::schnp(N("c"), N("b"))) && step("e", so::g(N("A"), N("C"))) &&
                step("f", so::g(N("B"), N("D"))) && step("M", so::schnp(N("e"), N("f"))) && hide("a") &&
                hide("b") && hide("c") && hide("d") && hide("e") && hide("f") && polygon({"A", "B", "C", "D"}) &&
                segment("p", "A", "C") && segment("q", "B", "D");
       },
       {so::par_rel(G("A", "B"), G("D", "C")), so::par_rel(G("A", "D"), G("B", "C"))}, kgr(S("A", "M"), S("M", "C"))},
      // A point on the perpendicular bisector of AB is as far from A as from B.
      {"PERPBIS.BEW",
       [] {
         return point("A", 40, 220) && point("B", 200, 220) && segment("c", "A", "B") &&
                step("M", so::mp(N("A"), N("B"))) && point("P", 120, 60) && segment("m", "M", "P") &&
                segment("a", "A", "P") && segment("b", "B", "P");
       },
       {kgr(S("A", "M"), S("M", "B")), on_segment("A", "M", "B"), so::ortho_rel(G("M", "P"), G("A", "B"))},
       kgr(S("A", "P"), S("B", "P"))},
      // The bisector of the angle at A in the kite ABCD with AB = AD: the
      // points B and D are as far from C.
      {"ANGLEBIS.BEW",
       [] {
         return point("A", 30, 140) && point("B", 130, 50) && point("C", 220, 140) && point("D", 130, 230) &&
                polygon({"A", "B", "C", "D"}) && segment("e", "A", "C");
       },
       {kgr(S("A", "B"), S("A", "D")), kgr(W("B", "A", "C"), W("C", "A", "D"))}, kgr(S("B", "C"), S("D", "C"))},
      // The circumcentre: a point as far from A as from B and from B as from C
      // is as far from A as from C.
      {"CIRCUMC.BEW",
       [] {
         return point("A", 40, 182) && point("B", 204, 182) && point("C", 138, 42) && polygon({"A", "B", "C"}) &&
                step("m1", so::ms(N("A"), N("B"))) && step("m2", so::ms(N("B"), N("C"))) &&
                step("U", so::schnp(N("m1"), N("m2"))) && step("k", so::k(N("U"), N("A"))) && hide("m1") &&
                hide("m2") && segment("a", "U", "A") && segment("b", "U", "B") && segment("c", "U", "C");
       },
       {kgr(S("U", "A"), S("U", "B")), kgr(S("U", "B"), S("U", "C"))}, kgr(S("U", "A"), S("U", "C"))},
      // Alternate angles at parallels are equal.
      {"ALTANG.BEW",
       [] {
         return point("A", 25, 80) && point("B", 185, 80) && step("a", so::g(N("A"), N("B"))) &&
                point("C", 60, 200) && point("D", 220, 200) && step("c", so::g(N("C"), N("D"))) &&
                step("E", so::mp(N("A"), N("B"))) && step("F", so::mp(N("C"), N("D"))) &&
                step("t", so::g(N("E"), N("F")));
       },
       {so::par_rel(G("A", "B"), G("C", "D"))}, kgr(W("B", "E", "F"), W("C", "F", "E"))},
  };
}

// ---- learning sequences -----------------------------------------------------------------

// The new operations of each level, in level order; the level assignment
// places the tasks. The construction sequence's first level brings the unit
// segment with its length ("norm"), with which every construction starts; the
// line through two points ("g") comes with the perpendicular, which, like the
// parallel after it, is drawn to a line.
inline const std::vector<std::vector<std::string>>& construction_levels() {
  static const std::vector<std::vector<std::string>> l = {
      {"norm", "mp"}, {"k", "schnp"}, {"kr"}, {"ms"}, {"g", "ortho", "thales"}, {"par"}};
  return l;
}
inline const std::vector<std::vector<std::string>>& proof_levels() {
  static const std::vector<std::vector<std::string>> l = {{"wk_sk", "sk_sk", "wk_ww"},
                                                          {"pgr_par", "sk_pgr", "sk_pgrmp"},
                                                          {"dk_sss", "wk_dk"},
                                                          {"dk_sws", "sk_dk", "wk_orth"}};
  return l;
}
inline const char* const kConstructionSequence = "COURSE.LSK";
inline const char* const kProofSequence = "COURSE.LSB";

// ---- the frame of a proof ----------------------------------------------------------------

// The proof of a statement read from the deduction table as the proof graph
// is built from it: an identity, else the first given identical to it, else
// the first derived line identical to it with the proofs of its premises
// first; every statement gets one node. A proof frame lists the rules of
// the nodes that are neither givens nor identities, each at its last
// occurrence, and counts the steps (identities included).
struct ProofFrame {
  std::vector<std::string> ops;
  int steps = 0;
  std::vector<Term> missing;  // statements the table does not prove
};

namespace detail {
inline void solve(const Term& st, std::vector<Term>& solved, std::vector<std::string>& rules, ProofFrame& out,
                  int depth) {
  auto node = [&](const std::string& rule) {
    for (const Term& t : solved)
      if (t == st) return;
    solved.push_back(st);
    rules.push_back(rule);
  };
  if (depth > 64) {
    out.missing.push_back(st);
    return;
  }
  if (st.is(at::kgr, 2) && prover::id(st[0], st[1])) return node("id");
  const auto& table = facts().picture.zeile;
  for (int with_value = 0; with_value < 2; ++with_value)
    for (const fact::zeile& z : table)
      if (z.level == 0 && z.premises.empty() && z.aux == so::nil() && (with_value || z.value == so::nil()) &&
          prover::id(st, z.statement))
        return node("vor");
  for (const fact::zeile& z : table)
    if (z.level > 0 && prover::id(st, z.statement)) {
      for (const Term& p : z.premises) solve(p, solved, rules, out, depth + 1);
      return node(z.rule);
    }
  out.missing.push_back(st);
}
}  // namespace detail

// The givens that set a magnitude equal to a named value, equ(X, n(Name)).
inline int named_givens(const std::vector<Term>& givens) {
  int n = 0;
  for (const Term& g : givens)
    if (g.is(at::equ, 2) && g[1].is(at::n, 1)) ++n;
  return n;
}

// The frame of the proof of GOAL in the current deduction table.
inline ProofFrame proof_frame(const Term& goal) {
  ProofFrame f;
  std::vector<Term> solved;
  std::vector<std::string> rules;
  detail::solve(goal, solved, rules, f, 0);
  std::vector<std::string> used;
  for (const std::string& r : rules)
    if (r != "vor") {
      ++f.steps;
      if (r != "id") used.push_back(r);
    }
  for (std::size_t i = 0; i < used.size(); ++i) {
    bool later = false;
    for (std::size_t j = i + 1; j < used.size(); ++j) later = later || used[j] == used[i];
    if (!later) f.ops.push_back(used[i]);
  }
  return f;
}

}  // namespace course

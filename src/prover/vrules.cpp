/*
 * Runs the proof rules that derive lengths, angle sizes, parallels and parallelograms from the
 * deduction table and the figure. A caller names a rule to regel, which runs the entries of that
 * name in the table built by rules(). A rule reads premises of levels up to the current one,
 * checks the arrangement of the points, has vereinfache work out a value where one is needed, and
 * passes its conclusion to assertzeile. It then calls the solution callback, whose true ends the
 * search and whose false asks for the next combination. The helpers at the end are the pairing and
 * figure tests the rules share.
 */
#include "prover/vrules.h"

#include <cmath>
#include <utility>

#include "common/facts.h"
#include "prover/cfgindex.h"
#include "prover/deduce.h"
#include "prover/figtests.h"
#include "prover/forms.h"
#include "prover/identity.h"
#include "prover/recognise.h"
#include "prover/rulehelp.h"
#include "prover/simplify.h"
#include "prover/vrules_more.h"
#include "prover/tables.h"

namespace prover {
namespace {

using so::nil;
using so::z;

// ---- the deduction table ----------------------------------------------------------
// Rules walk the table by index and copy what they read: their conclusions
// append to it. Lines appended during a rule run have the level Level + 1 and
// never qualify as premises, so each walk stops at the size the run began with.
struct Line {
  // Holds the parts of a deduction line that most rules need. A rule that also depends on the rule
  // name, the premises or the auxiliary term has to read the table entry itself, as r_s_abst does.
  int level;
  Term st, val;
};
const FactTable<fact::zeile>& table() { return facts().picture.zeile; }
Line line(std::size_t i) {
  const fact::zeile& z = table()[i];
  return {z.level, z.statement, z.value};
}

bool is_seg(const Term& t) { return t.is(at::s, 2); }
bool is_angle(const Term& t) { return t.is(at::w, 3); }
bool is_line(const Term& t) { return t.is(at::g, 2); }
// Both sides have to be of KIND, so after this test the parts of either side may be read. Rules
// that test only the first side check the second one later, through id_gr or on each form they
// try.
bool kgr_of(const Term& t, Atom kind) { return t.is(at::kgr, 2) && t[0].is(kind) && t[1].is(kind); }

// The way by which the rules in this file add a line. Nothing comes back, so a rule calls its
// solution callback whether or not the conclusion was new to the table.
void conclude(int level, const char* rule, const Term& st, std::vector<Term> premises, const Term& aux,
              const Term& val) {
  assertzeile(level, rule, st, premises, aux, val);
}

// The second line of a pair of lines of any level up to Level. A pair of two
// lines below Level was combined when the later of them stood on its own
// level, and its conclusion has been settled since; the tests of these rules
// read nothing but the two lines and the configuration, so such a pair is
// passed over: after a first line below Level only the lines of Level come.
bool g_plain_walk = false;
class PairWalk {
 public:
  // The table is scanned once, when the rule starts. With LEVEL 3 and lines of levels 1, 3, 2, 3,
  // all_ holds 0 to 3 and current_ holds 1 and 3. Lines above LEVEL stay in all_, which is why the
  // rules still test the larger of the two levels.
  PairWalk(int level, std::size_t n) : level_(level) {
    for (std::size_t i = 0; i < n; ++i) {
      all_.push_back(i);
      if (table()[i].level == level) current_.push_back(i);
    }
  }
  // A first line of LEVEL itself is paired with everything, so a pair of one older and one current
  // line turns up in both orders. Rules whose two premises play different parts rely on that. The
  // result refers into the walk, which has to outlive the loop over it.
  const std::vector<std::size_t>& second(int first_level) const {
    return g_plain_walk || first_level >= level_ ? all_ : current_;
  }

 private:
  int level_;
  std::vector<std::size_t> all_, current_;
};

// ---- rules 1 to 5: segment lengths -------------------------------------------------

// s_sk and w_wk: a magnitude of KIND (a segment, an angle) congruent to one
// of recorded size gets that size.
bool value_over_congruence(int level, Each<> sol, const char* rule, bool (*of_kind)(const Term&)) {
  const std::size_t n = table().size();
  const PairWalk walk(level, n);
  for (std::size_t i = 0; i < n; ++i) {
    Line l1 = line(i);
    if (!l1.st.is(at::kgr, 2) || !of_kind(l1.st[0])) continue;
    for (std::size_t j : walk.second(l1.level)) {
      Line l2 = line(j);
      if (!of_kind(l2.st)) continue;
      // Needed although the walk has chosen the lines: a first line above LEVEL gets the full
      // list, and the full list itself may hold lines above LEVEL.
      if (max(l1.level, l2.level) > level) continue;
      // The recorded magnitude may be either side of the congruence. With AB = CD and AB = 5 the
      // other side is CD, which gets the value 5 unchanged, and AB becomes the auxiliary term.
      auto other = id_gr(l2.st, l1.st[0], l1.st[1]);
      if (!other) continue;
      conclude(level, rule, *other, {l2.st, l1.st}, l2.st, l2.val);
      if (sol()) return true;
    }
  }
  return false;
}

bool r_s_sk(int level, Each<> sol) { return value_over_congruence(level, sol, "s_sk", is_seg); }

// Halves a segment PQ of known length at a point M between its ends, given a congruence PM = QM.
// From PQ = 10 both PM and QM get 5. The congruence may name its segments in either order, because
// P and Q are also tried exchanged.
bool r_s_mp(int level, Each<> sol) {
  const std::size_t n = table().size();
  const PairWalk walk(level, n);
  for (std::size_t i = 0; i < n; ++i) {
    Line l1 = line(i);
    if (!is_seg(l1.st)) continue;
    const Term s1 = l1.st;
    for (int o = 0; o < 2; ++o) {
      const Term p = s1[o], q = s1[1 - o];
      bool stop = zw_middle(p, q, [&](const Term& m) {
        for (std::size_t j : walk.second(l1.level)) {
          Line l2 = line(j);
          if (!l2.st.is(at::kgr, 2) || !is_seg(l2.st[0])) continue;
          if (max(l1.level, l2.level) > level) continue;
          const Term k1 = l2.st[0], k2 = l2.st[1];
          for (int a = 0; a < 2; ++a) {
            Term y = so::s(k1[a], k1[1 - a]);
            // Points are compared by place, so a congruence written with another name for M, P or
            // Q still matches. The first segment must run from P to M and the second from M to Q,
            // each read in both directions by the loops over a and b.
            if (!cfgindex::same_point(y[1], m) || !cfgindex::same_point(y[0], p)) continue;
            for (int b = 0; b < 2; ++b) {
              if (!is_seg(k2)) continue;
              if (!cfgindex::same_point(k2[1 - b], q) || !cfgindex::same_point(k2[b], m)) continue;
              // A length the simplifier cannot handle only skips this reading of the congruence;
              // the search goes on with the next one.
              auto h = vereinfache(so::quot(l1.val, z(2.0)));
              if (!h) continue;
              Term aux = so::quot(s1, z(2.0));
              conclude(level, "s_mp", y, {s1, l2.st}, aux, *h);
              conclude(level, "s_mp", so::s(q, m), {s1, l2.st}, aux, *h);
              if (sol()) return true;
            }
          }
        }
        return false;
      });
      if (stop) return true;
    }
  }
  return false;
}

// Adds or subtracts two known segments that share an end point B. Both orders of each segment are
// tried to find B, and strz decides from the position of the third point whether the lengths are
// added or subtracted.
bool r_s_sz(int level, Each<> sol) {
  const std::size_t n = table().size();
  const PairWalk walk(level, n);
  for (std::size_t i = 0; i < n; ++i) {
    Line l1 = line(i);
    if (!is_seg(l1.st)) continue;
    for (std::size_t j : walk.second(l1.level)) {
      Line l2 = line(j);
      if (!is_seg(l2.st)) continue;
      if (max(l1.level, l2.level) > level) continue;
      for (int o = 0; o < 2; ++o) {
        const Term a = l1.st[o], b = l1.st[1 - o];
        for (int p = 0; p < 2; ++p) {
          if (!cfgindex::same_point(l2.st[p], b)) continue;  // two names of one place alike
          const Term c = l2.st[1 - p];
          // The case where A lies between C and B fails here. It is met when the two lines come up
          // in the opposite order, so that the longer segment is the first.
          if (!strz(level, a, b, c, l1.st, l2.st, l1.val, l2.val)) continue;
          if (sol()) return true;
        }
      }
    }
  }
  return false;
}

// The given lines of level 0 identical to STATEMENT, in table order.
template <class F>
bool level0_identical(const Term& statement, std::size_t n, F&& f) {
  for (std::size_t i = 0; i < n; ++i) {
    // The reference is not used again once f has run, since f may append to the table.
    const fact::zeile& z = table()[i];
    if (z.level != 0) continue;
    if (!id(z.statement, statement)) continue;
    if (f()) return true;
  }
  return false;
}

// The centroid rule. For a triangle ABC it takes D on AC and E on BC, where AD = CD and BE = CE
// are given lines of level 0, and F on both AE and BD. F is then the centroid, and s_schwp divides
// each of the two medians in the ratio 2 to 1.
bool r_s_schwp(int level, Each<> sol) {
  const std::size_t n = table().size();
  return ltripel_all([&](const Term& a, const Term& b, const Term& c) {
    return zw_middle(a, c, [&](const Term& d) {
      return zw_middle(b, c, [&](const Term& e) {
        return zw_middle(a, e, [&](const Term& f) {
          if (!zw(d, f, b)) return false;
          return level0_identical(so::kgr(so::s(a, d), so::s(c, d)), n, [&] {
            return level0_identical(so::kgr(so::s(b, e), so::s(c, e)), n, [&] {
              // Both medians need a known part at exactly this level before the callback is asked.
              // When either of them yields nothing, the search goes on with the next figure.
              if (!s_schwp(level, a, e, f)) return false;
              if (!s_schwp(level, b, d, f)) return false;
              return sol();
            });
          });
        });
      });
    });
  });
}

// Turns a given distance of a point X from a line into the length of the perpendicular from X to
// its foot P. It needs an orthogonality of the current level between that line and XP, and a point
// row that shows P to lie on the line.
bool r_s_abst(int level, Each<> sol) {
  const std::size_t n = table().size();
  for (std::size_t i = 0; i < n; ++i) {
    const fact::zeile& g = table()[i];
    // Only a pure assumption counts: level 0, rule "vor", no premises and no auxiliary term. A
    // distance line that has any of these is passed over.
    if (g.level != 0 || g.rule != "vor" || !g.premises.empty() || !(g.aux == nil())) continue;
    const Term s1 = g.statement, dv = g.value;
    if (!s1.is(at::abst, 2)) continue;
    const Term x = s1[0], lg = s1[1];
    for (std::size_t j = 0; j < n; ++j) {
      Line l2 = line(j);
      if (l2.level != level || !l2.st.is(at::ortho_rel, 2)) continue;
      if (!is_line(lg)) continue;
      const Term q1 = lg[0], q2 = lg[1];
      const auto& rows = prover::configuration_facts().punktreihe;
      for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<Term> row = rows[r].points;
        auto has = [&](const Term& p) {
          for (const Term& t : row)
            if (t == p) return true;
          return false;
        };
        // The row has to contain both points that name the line. One common point would not do,
        // since rows of different lines can cross there.
        if (!has(q1) || !has(q2)) continue;
        for (const Term& p : row) {
          // The two points that name the line are not tried as the foot, so the foot has to be a
          // third point of the row.
          if (p == q1 || p == q2) continue;
          // The orthogonality may name its two lines in either order.
          if (!id_ger_paar(l2.st[0], l2.st[1], lg, so::g(x, p))) continue;
          conclude(level, "s_abst", so::s(x, p), {s1, l2.st}, dv, dv);
          return sol();  // the first combination is the only one
        }
      }
    }
  }
  return false;
}

// ---- rules 6 to 10: angle values --------------------------------------------------

bool r_w_wk(int level, Each<> sol) { return value_over_congruence(level, sol, "w_wk", is_angle); }

// Halves a known angle that is split into two congruent angles at the same vertex. w_wh finds the
// outer legs P and Q, and the value comes from a line for the whole angle PSQ: 70 gives 35 for
// each part.
bool r_w_wh(int level, Each<> sol) {
  const std::size_t n = table().size();
  const PairWalk walk(level, n);
  for (std::size_t i = 0; i < n; ++i) {
    Line l1 = line(i);
    if (!kgr_of(l1.st, at::w)) continue;
    const Term w1 = l1.st[0], w2 = l1.st[1];
    const Term s = w1[1];
    // The vertices are compared as terms, and the new lines for both halves are written with this
    // one vertex S.
    if (!(w2[1] == s)) continue;
    Term p, q;
    if (!w_wh(s, w1[0], w1[2], w2[0], w2[2], p, q)) continue;
    const Term whole = so::w(p, s, q);
    for (std::size_t j : walk.second(l1.level)) {
      Line l2 = line(j);
      if (!is_angle(l2.st) || !id(l2.st, whole)) continue;
      if (max(l2.level, l1.level) > level) continue;
      auto half = vereinfache(so::quot(l2.val, z(2.0)));
      if (!half) continue;
      Term aux = so::quot(l2.st, z(2.0));
      conclude(level, "w_wh", w1, {l2.st, l1.st}, aux, *half);
      conclude(level, "w_wh", so::w(w2[0], s, w2[2]), {l2.st, l1.st}, aux, *half);
      if (sol()) return true;
    }
  }
  return false;
}

// Gives 90 degrees to the angle between two orthogonal lines. Both lines are rewritten through
// their identical forms until each ends in the same point S, which becomes the vertex; without a
// common named point there is no angle to record.
bool r_w_orth(int level, Each<> sol) {
  const std::size_t n = table().size();
  for (std::size_t i = 0; i < n; ++i) {
    Line l = line(i);
    if (l.level != level || !l.st.is(at::ortho_rel, 2)) continue;
    const Term r = l.st;
    bool stop = id_forms(r[0], [&](const Term& f1) {
      if (!is_line(f1)) return false;
      const Term a = f1[0], s = f1[1];
      return id_forms(r[1], [&](const Term& f2) {
        if (!is_line(f2) || !(f2[1] == s)) return false;
        conclude(level, "w_orth", so::w(a, s, f2[0]), {r}, z(90.0), z(90.0));
        return sol();
      });
    });
    if (stop) return true;
  }
  return false;
}

// Carries the value of an angle over to its vertical angle. C and D are points beyond the vertex
// on the extensions of the two legs, so the angle CSD has the same size, and both legs must have
// such a point.
bool r_w_sw(int level, Each<> sol) {
  const std::size_t n = table().size();
  for (std::size_t i = 0; i < n; ++i) {
    Line l = line(i);
    if (l.level != level || !is_angle(l.st)) continue;
    const Term r = l.st, v = l.val;
    bool stop = zw_third(r[0], r[1], [&](const Term& c) {
      return zw_third(r[2], r[1], [&](const Term& d) {
        conclude(level, "w_sw", so::w(c, r[1], d), {r}, r, v);
        return sol();
      });
    });
    if (stop) return true;
  }
  return false;
}

// Finds an equilateral triangle from two congruences that share a side and gives 60 degrees to
// each of its three angles. The first congruence has to be of the current level and the second may
// be older; the two play the same part, so no pair is lost.
bool r_w_glsdr(int level, Each<> sol) {
  const std::size_t n = table().size();
  for (std::size_t i = 0; i < n; ++i) {
    Line l1 = line(i);
    if (l1.level != level || !kgr_of(l1.st, at::s)) continue;
    const Term r1 = l1.st;
    bool stop = id_forms(r1, [&](const Term& t1) {
      if (!kgr_of(t1, at::s)) return false;
      const Term a = t1[0][0], b = t1[0][1];
      if (!(t1[1][0] == b)) return false;
      const Term c = t1[1][1];
      // Without this, AB = BA would pass as two sides of a triangle, and so would two equal pieces
      // of one line, as when B halves AC.
      if (a == c || kollinear(a, b, c)) return false;
      for (std::size_t j = 0; j < n; ++j) {
        Line l2 = line(j);
        if (l2.level > level || !kgr_of(l2.st, at::s)) continue;
        const Term r2 = l2.st;
        bool stop2 = id_forms(r2, [&](const Term& t2) {
          if (!kgr_of(t2, at::s)) return false;
          // With AB = BC as the first congruence, the second has to read BC = CA in this form. The
          // forms tried for it cover the other ways of writing it.
          if (!(t2[1][1] == a) || !(t2[1][0] == c) || !(t2[0][1] == c) || !(t2[0][0] == b)) return false;
          conclude(level, "w_glsdr", so::w(a, b, c), {r1, r2}, z(60.0), z(60.0));
          conclude(level, "w_glsdr", so::w(b, c, a), {r1, r2}, z(60.0), z(60.0));
          conclude(level, "w_glsdr", so::w(c, a, b), {r1, r2}, z(60.0), z(60.0));
          return sol();
        });
        if (stop2) return true;
      }
      return false;
    });
    if (stop) return true;
  }
  return false;
}

// ---- rules 11 to 13: supplementary angles -------------------------------------------

bool r_w_nw(int level, Each<> sol) {
  // Gives the supplementary angle at the same vertex. X lies on the extension of the leg SA beyond
  // S, so the angles ASB and BSX add up to 180: from 47.3 comes 132.7. Both legs take the part of
  // SA in turn.
  const std::size_t n = table().size();
  for (std::size_t i = 0; i < n; ++i) {
    Line l = line(i);
    if (l.level != level || !is_angle(l.st)) continue;
    const Term t = l.st, v = l.val;
    bool stop = gegs_id(t, [&](const Term& f) {
      if (!is_angle(f)) return false;
      const Term a = f[0], s = f[1], b = f[2];
      return zw_third(a, s, [&](const Term& x) {
        auto val = vereinfache(so::dif(z(180.0), v));
        if (!val) return false;
        conclude(level, "w_nw", so::w(b, s, x), {t}, so::dif(z(180.0), t), *val);
        return sol();
      });
    });
    if (stop) return true;
  }
  return false;
}

// Uses parallels AB and CD cut by a side of the quadrilateral ABCD. The two angles along that side
// add up to 180, so a known 110 at one end gives 70 at the other.
bool r_w_gw(int level, Each<> sol) {
  const std::size_t n = table().size();
  const PairWalk walk(level, n);
  for (std::size_t i = 0; i < n; ++i) {
    Line l1 = line(i);
    if (!l1.st.is(at::par_rel, 2)) continue;
    for (std::size_t j : walk.second(l1.level)) {
      Line l2 = line(j);
      if (!is_angle(l2.st)) continue;
      if (max(l1.level, l2.level) > level) continue;
      const Term t1 = l1.st, t2 = l2.st, v2 = l2.val;
      bool stop = id_forms(t1[0], [&](const Term& g1) {
        if (!is_line(g1)) return false;
        return id_forms(t1[1], [&](const Term& g2) {
          if (!is_line(g2)) return false;
          const Term p1 = g1[0], p2 = g1[1], q1 = g2[0], q2 = g2[1];
          // Fixes the order of the points on the second line. Were its two ends exchanged, the
          // sides would cross, and the two angles at the side would not be supplementary.
          if (!viereck(p1, p2, q1, q2)) return false;
          auto c = w_gw(t2, p1, p2, q1, q2);
          if (!c) return false;
          auto val = vereinfache(so::dif(z(180.0), v2));
          if (!val) return false;
          conclude(level, "w_gw", *c, {t1, t2}, so::dif(z(180.0), t2), *val);
          return sol();
        });
      });
      if (stop) return true;
    }
  }
  return false;
}

// Gets the third angle of a triangle from two known ones. The second angle must share the side SB
// with the first and end in A, so that the remaining angle lies at A. With 50 at S and 60 at B it
// is 180 - (50 + 60) = 70.
bool r_w_dr(int level, Each<> sol) {
  const std::size_t n = table().size();
  for (std::size_t i = 0; i < n; ++i) {
    Line l1 = line(i);
    if (l1.level != level || !is_angle(l1.st)) continue;
    const Term t1 = l1.st, v1 = l1.val;
    bool stop = id_forms(t1, [&](const Term& f1) {
      if (!is_angle(f1)) return false;
      const Term a = f1[0], s = f1[1], b = f1[2];
      if (!ist_str(a, b) || kollinear(a, s, b)) return false;  // a triangle, not three points of a line
      for (std::size_t j = 0; j < n; ++j) {
        Line l2 = line(j);
        // The second line may be of any level up to the current one. The two angles have equal
        // parts in the sum, so a pair with just one current line is found when that line comes
        // first.
        if (!is_angle(l2.st) || l2.level > level) continue;
        const Term t2 = l2.st, v2 = l2.val;
        bool stop2 = id_forms(t2, [&](const Term& f2) {
          if (!is_angle(f2) || !(f2[2] == a) || !(f2[1] == b) || !(f2[0] == s)) return false;
          auto val = vereinfache(so::dif(z(180.0), so::sum(v1, v2)));
          if (!val) return false;
          conclude(level, "w_dr", so::w(b, a, s), {t1, t2}, so::dif(so::dif(z(180.0), t1), t2), *val);
          return sol();
        });
        if (stop2) return true;
      }
      return false;
    });
    if (stop) return true;
  }
  return false;
}

// ---- rule 14: adjacent angles -------------------------------------------------------

bool r_w_wz_sum(int level, Each<> sol) {
  // Adds two adjacent angles ASB and BSX with the common leg SB. As in a sum either part may stand
  // first, it is enough that the first line is of the current level.
  const std::size_t n = table().size();
  for (std::size_t i = 0; i < n; ++i) {
    Line l1 = line(i);
    if (l1.level != level || !is_angle(l1.st)) continue;
    const Term r1 = l1.st, v1 = l1.val;
    bool stop = gegs_id(r1, [&](const Term& f) {
      if (!is_angle(f)) return false;
      const Term a = f[0], s = f[1], b = f[2];
      return wizerl_z(s, b, a, s, [&](const Term& x) {
        // The recorded value would be wrong if the parts overlapped or made 180 degrees or more
        // together: parts of 100 and 120 make 220, while the angle between the outer legs is 140.
        if (!inside_angle(s, a, b, x)) return false;
        const Term part = so::w(b, s, x);
        for (std::size_t j = 0; j < n; ++j) {
          Line l2 = line(j);
          if (!is_angle(l2.st) || l2.level > level) continue;
          if (!id(part, l2.st)) continue;
          auto val = vereinfache(so::sum(v1, l2.val));
          if (!val) continue;
          conclude(level, "w_wz", so::w(a, s, x), {r1, l2.st}, so::sum(r1, l2.st), *val);
          if (sol()) return true;
        }
        return false;
      });
    });
    if (stop) return true;
  }
  return false;
}

// Subtracts a known part ASX from a known angle ASB and gives the rest XSB, for example 90 - 30 =
// 60. Whole and part cannot be exchanged here, so the pair walk is used to reach pairs in which
// only the part is of the current level.
bool r_w_wz_dif(int level, Each<> sol) {
  const std::size_t n = table().size();
  const PairWalk walk(level, n);
  for (std::size_t i = 0; i < n; ++i) {
    Line l1 = line(i);
    if (!is_angle(l1.st) || l1.level > level) continue;
    const Term r1 = l1.st, v1 = l1.val;
    bool stop = gegs_id(r1, [&](const Term& f) {
      if (!is_angle(f)) return false;
      const Term a = f[0], s = f[1], b = f[2];
      return wizerl_x(s, a, s, b, [&](const Term& x) {
        // X must lie inside the angle ASB; otherwise the difference would not be the size of XSB.
        if (!inside_angle(s, a, x, b)) return false;
        const Term part = so::w(a, s, x);
        for (std::size_t j : walk.second(l1.level)) {
          Line l2 = line(j);
          if (!is_angle(l2.st) || max(l1.level, l2.level) > level) continue;
          if (!id(part, l2.st)) continue;
          auto val = vereinfache(so::dif(v1, l2.val));
          if (!val) continue;
          conclude(level, "w_wz", so::w(x, s, b), {r1, l2.st}, so::dif(r1, l2.st), *val);
          if (sol()) return true;
        }
        return false;
      });
    });
    if (stop) return true;
  }
  return false;
}

// ---- rules 15 and 16: isosceles triangles and parallelograms ----------------------------

bool r_w_glschd(int level, Each<> sol) {
  // Gets a base angle of an isosceles triangle from the angle at its apex. In AB = BD the common
  // point B is the apex, and the angle at A is 90 less half the apex angle: 40 at B gives 70. The
  // congruence read the other way round gives the angle at D.
  const std::size_t n = table().size();
  const PairWalk walk(level, n);
  for (std::size_t i = 0; i < n; ++i) {
    Line l1 = line(i);
    if (!is_angle(l1.st)) continue;
    const Term w = l1.st, v1 = l1.val;
    for (std::size_t j : walk.second(l1.level)) {
      Line l2 = line(j);
      if (!l2.st.is(at::kgr, 2) || !is_seg(l2.st[0])) continue;
      if (max(l1.level, l2.level) > level) continue;
      const Term k = l2.st;
      bool stop = id_forms(k, [&](const Term& f) {
        if (!kgr_of(f, at::s)) return false;
        const Term a = f[0][0], b = f[0][1], d = f[1][1];
        if (!(f[1][0] == b)) return false;
        // A and D have to be joined in the figure and must not lie on one line with B. Otherwise
        // the two equal segments do not make a triangle.
        if (!ist_str(a, d) || kollinear(a, b, d)) return false;
        return id_forms(w, [&](const Term& fw) {
          if (!is_angle(fw) || !(fw[2] == d) || !(fw[1] == b) || !(fw[0] == a)) return false;
          auto val = vereinfache(so::dif(z(90.0), so::quot(v1, z(2.0))));
          if (!val) return false;
          conclude(level, "w_glschd", so::w(b, a, d), {w, k}, so::dif(z(90.0), so::quot(w, z(2.0))), *val);
          return sol();
        });
      });
      if (stop) return true;
    }
  }
  return false;
}

bool r_w_pgr(int level, Each<> sol) {
  // Gives the two neighbours of a known parallelogram angle, at P3 and P1, the value 180 less that
  // angle: 70 at P2 gives 110 at both. The opposite corner is not set here; rule "wk_pgr" gives a
  // congruence for it, over which "w_wk" can carry the value.
  const std::size_t n = table().size();
  const PairWalk walk(level, n);
  for (std::size_t i = 0; i < n; ++i) {
    Line l1 = line(i);
    if (!is_angle(l1.st)) continue;
    const Term w = l1.st, v1 = l1.val;
    for (std::size_t j : walk.second(l1.level)) {
      Line l2 = line(j);
      if (!l2.st.is(at::parallelogramm, 4)) continue;
      if (max(l1.level, l2.level) > level) continue;
      const Term p = l2.st;
      bool stop = gls_id_forms(p, [&](const Term& r) {
        if (!r.is(at::parallelogramm, 4)) return false;
        const Term p1 = r[0], p2 = r[1], p3 = r[2], p4 = r[3];
        return id_forms(w, [&](const Term& fw) {
          if (!is_angle(fw) || !(fw[2] == p3) || !(fw[1] == p2) || !(fw[0] == p1)) return false;
          auto val = vereinfache(so::dif(z(180.0), v1));
          if (!val) return false;
          Term aux = so::dif(z(180.0), w);
          conclude(level, "w_pgr", so::w(p2, p3, p4), {p, w}, aux, *val);
          conclude(level, "w_pgr", so::w(p4, p1, p2), {p, w}, aux, *val);
          return sol();
        });
      });
      if (stop) return true;
    }
  }
  return false;
}

// ---- rules 17 to 23: parallels and parallelogram properties -------------------------------

bool r_par_orth(int level, Each<> sol) {
  // Two lines orthogonal to the same third line are parallel. The common line may stand on either
  // side of both orthogonality lines.
  const std::size_t n = table().size();
  for (std::size_t i = 0; i < n; ++i) {
    Line l1 = line(i);
    if (l1.level != level || !l1.st.is(at::ortho_rel, 2)) continue;
    for (std::size_t j = 0; j < n; ++j) {
      Line l2 = line(j);
      if (!l2.st.is(at::ortho_rel, 2) || l2.level > level) continue;
      Term h1, h2;
      // idbed1 refuses a pair whose remaining lines are identical. This also covers the step in
      // which a line of the table meets itself, which would make a line parallel to itself.
      if (!idbed1(l1.st[0], l1.st[1], l2.st[0], l2.st[1], h1, h2)) continue;
      conclude(level, "par_orth", so::par_rel(h1, h2), {l1.st, l2.st}, nil(), nil());
      if (sol()) return true;
    }
  }
  return false;
}

// The parallelogram lines of exactly LEVEL, each one solution with its two conclusions.
bool pgr_pair_rule(int level, Each<> sol, const char* rule, Term (*first)(const Term&), Term (*second)(const Term&)) {
  // The conclusions are built straight from the corners in the order they are written, so the
  // parallelogram has to be listed around its outline: P1P2 is opposite P3P4, and P2P3 is opposite
  // P4P1. Both lines are passed on before the callback is asked.
  const std::size_t n = table().size();
  for (std::size_t i = 0; i < n; ++i) {
    Line l = line(i);
    if (l.level != level || !l.st.is(at::parallelogramm, 4)) continue;
    conclude(level, rule, first(l.st), {l.st}, nil(), nil());
    conclude(level, rule, second(l.st), {l.st}, nil(), nil());
    if (sol()) return true;
  }
  return false;
}

bool r_par_pgr(int level, Each<> sol) {
  return pgr_pair_rule(
      level, sol, "par_pgr", [](const Term& p) { return so::par_rel(so::g(p[0], p[1]), so::g(p[2], p[3])); },
      [](const Term& p) { return so::par_rel(so::g(p[1], p[2]), so::g(p[3], p[0])); });
}
bool r_sk_pgr(int level, Each<> sol) {
  return pgr_pair_rule(
      level, sol, "sk_pgr", [](const Term& p) { return so::kgr(so::s(p[0], p[1]), so::s(p[2], p[3])); },
      [](const Term& p) { return so::kgr(so::s(p[1], p[2]), so::s(p[3], p[0])); });
}
bool r_wk_pgr(int level, Each<> sol) {
  return pgr_pair_rule(
      level, sol, "wk_pgr",
      [](const Term& p) { return so::kgr(so::w(p[3], p[0], p[1]), so::w(p[1], p[2], p[3])); },
      [](const Term& p) { return so::kgr(so::w(p[0], p[1], p[2]), so::w(p[2], p[3], p[0])); });
}

bool r_sk_pgrmp(int level, Each<> sol) {
  // The diagonals of a parallelogram halve each other. The rule looks for a named point that lies
  // on both diagonals and passes on the congruence of the two halves of each.
  const std::size_t n = table().size();
  for (std::size_t i = 0; i < n; ++i) {
    Line l = line(i);
    if (l.level != level || !l.st.is(at::parallelogramm, 4)) continue;
    const Term p = l.st;
    Term found;
    bool have = false;
    // The result of the walk is not needed: the point is handed out through found and have, and
    // the walk stops at the first point that also lies on P2P4.
    zw_middle(p[0], p[2], [&](const Term& m) {
      if (!zw(p[1], m, p[3])) return false;
      found = m;
      have = true;
      return true;
    });
    if (!have) continue;
    conclude(level, "sk_pgrmp", so::kgr(so::s(p[0], found), so::s(p[2], found)), {p}, nil(), nil());
    conclude(level, "sk_pgrmp", so::kgr(so::s(p[1], found), so::s(p[3], found)), {p}, nil(), nil());
    return sol();  // the first parallelogram with a diagonal point is the only one
  }
  return false;
}

// Derives parallel lines from two congruent angles. ALTERNATE chooses the test for the position of
// the two angles, wwpaar or stwpaar, and is the only difference between "par_ww" and "par_stw"
// apart from the recorded rule name.
bool angle_pair_rule(int level, Each<> sol, const char* rule, bool alternate) {
  const std::size_t n = table().size();
  for (std::size_t i = 0; i < n; ++i) {
    Line l = line(i);
    if (l.level != level || !l.st.is(at::kgr, 2)) continue;
    const Term k = l.st;
    bool stop = gegs_id(k[0], [&](const Term& w1) {
      if (!is_angle(w1)) return false;
      return gegs_id(k[1], [&](const Term& w2) {
        if (!is_angle(w2)) return false;
        bool pair = alternate ? wwpaar(w1[0], w1[1], w1[2], w2[0], w2[1], w2[2])
                              : stwpaar(w1[0], w1[1], w1[2], w2[0], w2[1], w2[2]);
        if (!pair) return false;
        // The parallels are the legs written first in both angles. Which legs these are depends on
        // the form that passed the test, so the test and the conclusion have to use the same w1
        // and w2.
        conclude(level, rule, so::par_rel(so::g(w1[0], w1[1]), so::g(w2[0], w2[1])), {k}, nil(), nil());
        return sol();
      });
    });
    if (stop) return true;
  }
  return false;
}
bool r_par_ww(int level, Each<> sol) { return angle_pair_rule(level, sol, "par_ww", true); }
bool r_par_stw(int level, Each<> sol) { return angle_pair_rule(level, sol, "par_stw", false); }

// ---- rules 24 to 27: parallelograms --------------------------------------------------

bool r_pgr_par(int level, Each<> sol) {
  // Makes a parallelogram from two pairs of parallel sides. The first line gives AB and CD with
  // their ends in some order, and the second has to be the parallelism of BC and DA for just that
  // order.
  const std::size_t n = table().size();
  for (std::size_t i = 0; i < n; ++i) {
    Line l1 = line(i);
    if (l1.level != level || !l1.st.is(at::par_rel, 2)) continue;
    const Term s1 = l1.st;
    for (std::size_t j = 0; j < n; ++j) {
      Line l2 = line(j);
      if (!l2.st.is(at::par_rel, 2) || l2.level > level) continue;
      const Term s2 = l2.st;
      bool stop = id_forms(s1[0], [&](const Term& x) {
        if (!is_line(x)) return false;
        return id_forms(s1[1], [&](const Term& y) {
          if (!is_line(y)) return false;
          const Term a = x[0], b = x[1], c = y[0], d = y[1];
          if (!id(s2, so::par_rel(so::g(b, c), so::g(d, a)))) return false;
          // Parallels of one line, or a line paired with itself, make no
          // quadrilateral: four different corners, no three on one line.
          if (!four_corners(a, b, c, d)) return false;
          conclude(level, "pgr_par", so::parallelogramm(a, b, c, d), {s1, s2}, nil(), nil());
          return sol();
        });
      });
      if (stop) return true;
    }
  }
  return false;
}

// Makes a parallelogram from two pairs of equal sides. The first pair AB = CD comes from a line of
// the current level, and the second is looked up with geloest2 among the settled congruences.
bool r_pgr_sk(int level, Each<> sol) {
  const std::size_t n = table().size();
  for (std::size_t i = 0; i < n; ++i) {
    Line l1 = line(i);
    if (l1.level != level || !kgr_of(l1.st, at::s)) continue;
    const Term s1 = l1.st, a = s1[0][0], b = s1[0][1];
    // The ends of the second segment are tried in both orders, because only one naming of C and D
    // can run around the quadrilateral without crossing sides.
    for (int o = 0; o < 2; ++o) {
      const Term c = s1[1][o], d = s1[1][1 - o];
      if (!viereck(a, b, c, d)) continue;
      const Term k = so::kgr(so::s(b, c), so::s(d, a));
      if (!geloest2(level, k)) continue;
      conclude(level, "pgr_sk", so::parallelogramm(a, b, c, d), {s1, k}, nil(), nil());
      if (sol()) return true;
    }
  }
  return false;
}

// Makes a parallelogram from a single pair of opposite sides that are both equal and parallel. The
// congruence and the parallelism are different premises, so the pair walk has to reach pairs where
// either one is the current line.
bool r_pgr_skp(int level, Each<> sol) {
  const std::size_t n = table().size();
  const PairWalk walk(level, n);
  for (std::size_t i = 0; i < n; ++i) {
    Line l1 = line(i);
    if (!l1.st.is(at::kgr, 2) || !is_seg(l1.st[0])) continue;
    const Term s1 = l1.st, a = s1[0][0], b = s1[0][1];
    for (std::size_t j : walk.second(l1.level)) {
      Line l2 = line(j);
      if (!l2.st.is(at::par_rel, 2)) continue;
      if (max(l1.level, l2.level) > level) continue;
      const Term s2 = l2.st;
      bool stop = id_forms(s1[1], [&](const Term& y) {
        if (!is_seg(y)) return false;
        const Term c = y[0], d = y[1];
        // Equal and parallel sides AB and CD leave two orders of the last two corners. The wrong
        // one makes AB and CD sides of a crossed figure, and this test drops it.
        if (!viereck(a, b, c, d)) return false;
        if (!id(s2, so::par_rel(so::g(a, b), so::g(c, d)))) return false;
        conclude(level, "pgr_skp", so::parallelogramm(a, b, c, d), {s1, s2}, nil(), nil());
        return sol();
      });
      if (stop) return true;
    }
  }
  return false;
}

// Makes a parallelogram from diagonals that halve each other. PM = MQ with M between P and Q gives
// the first diagonal, and the segments of the figure are searched for a second one, XY, that M
// halves as well.
bool r_pgr_skd(int level, Each<> sol) {
  const std::size_t n = table().size();
  for (std::size_t i = 0; i < n; ++i) {
    Line l1 = line(i);
    if (l1.level != level || !kgr_of(l1.st, at::s)) continue;
    const Term s1 = l1.st;
    bool stop = id_forms(s1, [&](const Term& t) {
      if (!kgr_of(t, at::s)) return false;
      const Term p = t[0][0], m = t[0][1], q = t[1][1];
      if (!(t[1][0] == m)) return false;
      if (!zw(p, m, q)) return false;
      return gen_str_all([&](const Term& x, const Term& y) {
        if (!viereck(p, x, q, y)) return false;
        // M halves the second diagonal only when it lies between its ends.
        if (!zw(x, m, y)) return false;
        const Term k = so::kgr(so::s(x, m), so::s(m, y));
        // XM = MY has to be settled already. It is entered as a premise in this wording, which may
        // differ from that of the line that settled it.
        if (!geloest2(level, k)) return false;
        conclude(level, "pgr_skd", so::parallelogramm(p, x, q, y), {s1, k}, nil(), nil());
        return sol();
      });
    });
    if (stop) return true;
  }
  return false;
}

// ---- the rule base ----------------------------------------------------------------------

std::vector<std::pair<std::string, RuleFn>>& rules() {
  // Order matters where a name occurs more than once: "w_wz" stands here first for the sum and
  // then for the difference of angles, and regel runs them in that order.
  static std::vector<std::pair<std::string, RuleFn>> r = {
      {"s_sk", r_s_sk},         {"s_mp", r_s_mp},         {"s_sz", r_s_sz},       {"s_schwp", r_s_schwp},
      {"s_abst", r_s_abst},     {"w_wk", r_w_wk},         {"w_wh", r_w_wh},       {"w_orth", r_w_orth},
      {"w_sw", r_w_sw},         {"w_glsdr", r_w_glsdr},   {"w_nw", r_w_nw},       {"w_gw", r_w_gw},
      {"w_dr", r_w_dr},         {"w_wz", r_w_wz_sum},     {"w_wz", r_w_wz_dif},   {"w_glschd", r_w_glschd},
      {"w_pgr", r_w_pgr},       {"par_orth", r_par_orth}, {"par_pgr", r_par_pgr}, {"sk_pgr", r_sk_pgr},
      {"wk_pgr", r_wk_pgr},     {"sk_pgrmp", r_sk_pgrmp}, {"par_ww", r_par_ww},   {"par_stw", r_par_stw},
      {"pgr_par", r_pgr_par},   {"pgr_sk", r_pgr_sk},     {"pgr_skp", r_pgr_skp}, {"pgr_skd", r_pgr_skd},
  };
  // Runs once, on the first call, after r has been filled, so the congruence and equality rules
  // follow the rules above and come before anything added by add_rule.
  static const bool rest = [] {
    for (const auto* more : {&congruence_rules(), &equality_rules()}) r.insert(r.end(), more->begin(), more->end());
    return true;
  }();
  (void)rest;
  return r;
}

}  // namespace

const std::vector<std::string>& rule_base_names() {
  // The list is written out by hand and holds "w_wz" once although the table has two entries for
  // it. A rule registered through add_rule does not appear here by itself.
  static const std::vector<std::string> names = {
      "s_sk",    "s_mp",    "s_sz",    "s_schwp", "s_abst",  "w_wk",    "w_wh",     "w_orth",  "w_sw",
      "w_glsdr", "w_nw",    "w_gw",    "w_dr",    "w_wz",    "w_glschd", "w_pgr",   "par_orth", "par_pgr",
      "sk_pgr",  "wk_pgr",  "sk_pgrmp", "par_ww", "par_stw", "pgr_par", "pgr_sk",   "pgr_skp", "pgr_skd",
      "orth_par", "orth_w", "orth_wk", "dk_sss",  "dk_sws",  "dk_wsw",  "dk_ssw",   "sk_dk",   "wk_dk",
      "sk_wk",   "sk_sz",   "sk_sgl",  "sk_sk",   "wk_sw",   "wk_sk",   "wk_ww",    "wk_stw",  "wk_dr",
      "wk_nw",   "wk_orth", "wk_wz",   "wk_wgl",  "wk_wk"};
  return names;
}

const std::vector<std::string>& full_rule_list() {
  // Holds the same names as rule_base_names in a different order, so a new rule name has to be
  // entered in both lists.
  static const std::vector<std::string> list = {
      "par_pgr", "par_ww",  "par_stw", "par_orth", "orth_par", "orth_wk", "orth_w",  "pgr_par", "pgr_sk",
      "pgr_skp", "pgr_skd", "dk_sss",  "dk_sws",   "dk_wsw",   "dk_ssw",  "sk_dk",   "sk_wk",   "sk_sz",
      "sk_pgr",  "sk_pgrmp", "sk_sgl", "sk_sk",    "wk_dk",    "wk_sk",   "wk_orth", "wk_ww",   "wk_stw",
      "wk_sw",   "wk_nw",   "wk_dr",   "wk_wz",    "wk_pgr",   "wk_wgl",  "wk_wk",   "s_sk",    "s_mp",
      "s_sz",    "s_schwp", "s_abst",  "w_wk",     "w_wh",     "w_pgr",   "w_orth",  "w_sw",    "w_nw",
      "w_dr",    "w_glschd", "w_gw",   "w_wz",     "w_glsdr"};
  return list;
}

// Runs every entry named RULE in table order until one reports that the callback accepted a
// solution. False means that the solutions ran out or that no entry has this name; the two cases
// are not told apart.
bool regel(std::string_view rule, int level, Each<> solution) {
  const auto& r = rules();
  for (std::size_t i = 0; i < r.size(); ++i) {
    if (r[i].first != rule) continue;
    if (r[i].second(level, solution)) return true;
  }
  return false;
}

// Switches every later pair walk to the full table and stays in force until it is called again.
// The flag is read whenever a rule asks for its second lines, so it is best left alone while a
// rule runs.
void set_plain_walk(bool plain) { g_plain_walk = plain; }

// Appends without looking for the name: a rule added under an existing name runs after the earlier
// ones and does not replace them.
void add_rule(std::string_view name, RuleFn rule) { rules().emplace_back(std::string(name), rule); }

// ---- pairing helpers ------------------------------------------------------------------

std::optional<Term> id_gr(const Term& t, const Term& a, const Term& b) {
  // Identity is tested, so T may be written differently from the side it matches. The other side
  // is returned as it was written.
  if (id(t, a)) return b;
  if (id(t, b)) return a;
  return std::nullopt;
}

bool id_ger_paar(const Term& a, const Term& b, const Term& c, const Term& d) {
  // Tests both ways of matching the two pairs, so neither the order of the lines nor the wording
  // of each line matters.
  return (id(a, c) && id(b, d)) || (id(a, d) && id(b, c));
}

namespace {
bool idbed(const Term& a1, const Term& a2, const Term& b1, const Term& b2, Term& x, Term& y, bool distinct) {
  struct Case {
    const Term &shared1, &shared2, &other1, &other2;
  };
  // Each case names the two terms that have to be identical and the two that are left. For the
  // pairs (g, h) and (k, g) the second case holds and leaves h and k.
  const Case cases[] = {{a1, b1, a2, b2}, {a1, b2, a2, b1}, {a2, b1, a1, b2}, {a2, b2, a1, b1}};
  for (const Case& c : cases) {
    if (!id(c.shared1, c.shared2)) continue;
    // A refused case does not end the search, as another one may still share a term and leave two
    // different ones.
    if (distinct && id(c.other1, c.other2)) continue;
    // The cases refer to the arguments, so X and Y must not be the same objects as any of those;
    // the first assignment could otherwise change what the second one reads.
    x = c.other1;
    y = c.other2;
    return true;
  }
  return false;
}
}  // namespace

bool idbed1(const Term& a1, const Term& a2, const Term& b1, const Term& b2, Term& x, Term& y) {
  return idbed(a1, a2, b1, b2, x, y, true);
}
bool idbed2(const Term& a1, const Term& a2, const Term& b1, const Term& b2, Term& x, Term& y) {
  return idbed(a1, a2, b1, b2, x, y, false);
}

bool idortho3(const Term& a, const Term& s, const Term& b, const Term& c, const Term& d, Term& x, Term& y,
              Term& z) {
  // Here the second line starts in A, and S lies between B and D. X and Y receive the two outer
  // points and Z the point A that both lines share.
  if (c == a && zw(b, s, d)) {
    x = b, y = d, z = a;
    return true;
  }
  if (d == a && zw(b, s, c)) {
    x = b, y = c, z = a;
    return true;
  }
  if (c == b && zw(a, s, d)) {
    x = a, y = d, z = b;
    return true;
  }
  if (d == b && zw(a, s, c)) {
    x = s, y = c, z = b;
    return true;
  }
  return false;
}

// ---- helpers of the segment-sum, centroid and angle rules -------------------------------

bool strz(int level, const Term& a, const Term& b, const Term& c, const Term& p1, const Term& p2, const Term& vab,
          const Term& vbc) {
  // C lies beyond B, so the lengths add up: AB = 5 and BC = 3 give AC = 8.
  if (zw(a, b, c)) {
    auto v = vereinfache(so::sum(vab, vbc));
    if (!v) return false;
    conclude(level, "s_sz", so::s(a, c), {p1, p2}, so::sum(so::s(a, b), so::s(b, c)), *v);
    return true;
  }
  // C lies between A and B, so BC is taken away from AB: 5 and 3 give AC = 2. The two tests
  // exclude each other, and false is returned when neither arrangement holds or the value cannot
  // be simplified.
  if (zw(a, c, b)) {
    auto v = vereinfache(so::dif(vab, vbc));
    if (!v) return false;
    conclude(level, "s_sz", so::s(a, c), {p1, p2}, so::dif(so::s(a, b), so::s(b, c)), *v);
    return true;
  }
  return false;
}

// Takes a median from vertex A to midpoint M with the centroid S on it, and gets the two unknown
// lengths among AM, AS and SM from the known one. The caller has to make sure that S is the
// centroid; nothing here tests it.
bool s_schwp(int level, const Term& a, const Term& m, const Term& s) {
  struct Case {
    Term k, st1, st2;
    int num1, den1, num2, den2;  // value times num / den; den 0: times num alone
  };
  // Worked out for a median of 9: AM = 9 gives AS = 2 * 9 / 3 = 6 and SM = 9 / 3 = 3; AS = 6 gives
  // AM = 3 * 6 / 2 = 9 and SM = 6 / 2 = 3; SM = 3 gives AM = 9 and AS = 6. The first known length
  // in this order is used and the rest are not looked at.
  const Case cases[] = {
      {so::s(a, m), so::s(a, s), so::s(s, m), 2, 3, 1, 3},
      {so::s(a, s), so::s(a, m), so::s(s, m), 3, 2, 1, 2},
      {so::s(s, m), so::s(a, m), so::s(a, s), 3, 0, 2, 0},
  };
  const std::size_t n = table().size();
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < n; ++i) {
      const fact::zeile& zl = table()[i];
      if (zl.level != level || !id(zl.statement, c.k)) continue;
      // Copied before the first conclusion is passed on, because that appends to the table zl
      // refers into, and the second conclusion still needs both.
      const Term st = zl.statement, w = zl.value;
      auto scaled = [](const Term& t, int num, int den) {
        // The number stands first in the product, as the simplifier accepts no other order. The
        // same function scales the value and, for the auxiliary term, the statement, so that both
        // show the same calculation.
        if (den == 0) return so::prod(z(num), t);
        if (num == 1) return so::quot(t, z(den));
        return so::quot(so::prod(z(num), t), z(den));
      };
      auto v1 = vereinfache(scaled(w, c.num1, c.den1));
      if (!v1) return false;
      conclude(level, "s_schwp", c.st1, {c.k}, scaled(st, c.num1, c.den1), *v1);
      auto v2 = vereinfache(scaled(w, c.num2, c.den2));
      if (!v2) return false;
      conclude(level, "s_schwp", c.st2, {c.k}, scaled(st, c.num2, c.den2), *v2);
      return true;
    }
  }
  return false;
}

std::optional<Term> w_gw(const Term& w, const Term& a, const Term& b, const Term& c, const Term& d) {
  // The two angles lie at the ends of the side AD, with the parallels AB and DC as their other
  // legs. The result is the partner of W, or nothing when W is neither of them.
  if (id(w, so::w(d, a, b))) return so::w(a, d, c);
  if (id(w, so::w(a, d, c))) return so::w(d, a, b);
  return std::nullopt;
}

bool w_wh(const Term& s, const Term& a1, const Term& b1, const Term& a2, const Term& b2, Term& x, Term& y) {
  struct Case {
    const Term &l1, &l2, &x, &y;
  };
  // Looks for the leg the two angles share by trying each leg of the first with each leg of the
  // second. The two legs that remain are the outer legs of the whole angle and are returned in X
  // and Y. As with idbed, X and Y must not be any of the leg arguments.
  const Case cases[] = {{a1, a2, b1, b2}, {a1, b2, b1, a2}, {b1, a2, a1, b2}, {b1, b2, a1, a2}};
  for (const Case& c : cases) {
    if (!kollinear(s, c.l1, c.l2)) continue;
    // The paired legs lie on one ray from S: opposite rays pair no leg.
    if (zw(c.l1, s, c.l2)) continue;
    if (!gls_tripel(c.y, s, c.x, c.y, s, c.l1)) continue;
    x = c.x;
    y = c.y;
    return true;
  }
  return false;
}

// ---- figure tests -------------------------------------------------------------------------

bool inside_angle(const Term& s, const Term& a, const Term& p, const Term& q) {
  // Tests on the coordinates of the figure whether the ray SP lies strictly inside the angle ASQ.
  // The points of a leg may be at any distance from S, since only directions count. A point
  // without a position makes the test fail.
  double sx, sy, ax, ay, px, py, qx, qy;
  using cfgindex::position;
  if (!position(s, sx, sy) || !position(a, ax, ay) || !position(p, px, py) || !position(q, qx, qy)) return false;
  // t1 is the turn from SA to SP and t2 the turn from SP to SQ, both with a sign for the direction
  // of turning.
  double t1 = std::atan2(py - sy, px - sx) - std::atan2(ay - sy, ax - sx);
  double t2 = std::atan2(qy - sy, qx - sx) - std::atan2(py - sy, px - sx);
  const double pi = std::acos(-1.0);
  // Brings a turn into the range above -pi up to pi. For directions of 170 and -170 degrees the
  // plain difference is -340, which becomes the real turn of 20.
  auto wrap = [pi](double t) {
    while (t > pi) t -= 2 * pi;
    while (t <= -pi) t += 2 * pi;
    return t;
  };
  t1 = wrap(t1);
  t2 = wrap(t2);
  // Both turns must go the same way. With A at 0, P at 30 and Q at 80 degrees they are 30 and 50,
  // and P is inside; with Q at 20 they are 30 and -10, and it is not. A turn of 0 puts P on a leg,
  // which does not count as inside.
  if ((t1 > 0) != (t2 > 0) || t1 == 0 || t2 == 0) return false;
  // The whole angle has to stay below 180 degrees. Turns of 100 and 100 agree in direction but
  // make 200, where the angle between SA and SQ is the 160 on the other side.
  return std::fabs(t1 + t2) < pi;
}

}  // namespace prover

// Equal segments and equal angles: from base angles and sides, sums and
// differences, equal values, transitivity, vertical angles, parallels,
// adjacent angles, perpendiculars and the third angles of two triangles.
#include "common/facts.h"
#include "prover/deduce.h"
#include "prover/figtests.h"
#include "prover/forms.h"
#include "prover/identity.h"
#include "prover/recognise.h"
#include "prover/rulehelp.h"
#include "prover/vrules_more.h"

namespace prover {
namespace {

using rules2::Line;
using rules2::line;
using so::kgr;
using so::nil;
using so::s;
using so::w;

bool kgr_of(const Term& t, Atom kind) { return t.is(at::kgr, 2) && t[0].is(kind) && t[1].is(kind); }

// Each line of exactly LEVEL (outer) with each line up to LEVEL (inner) that
// PAIR accepts; PAIR concludes and returns true when it did.
template <class Pair>
bool level_first_pairs(int level, Each<> sol, Pair pair) {
  const std::size_t n = rules2::lines();
  for (std::size_t i = 0; i < n; ++i) {
    const Line l1 = line(i);
    if (l1.level != level) continue;
    for (std::size_t j = 0; j < n; ++j) {
      const Line l2 = line(j);
      if (l2.level > level) continue;
      if (pair(l1, l2) && sol()) return true;
    }
  }
  return false;
}

// Each writing of X (outer) with each writing of Y (inner) that are both
// terms of KIND with ARITY arguments, handed to BODY (true stops).
template <class Body>
bool writings(Atom kind, int arity, const Term& x, const Term& y, Body body) {
  return id_forms(x, [&](const Term& x1) {
    return x1.is(kind, arity) && id_forms(y, [&](const Term& y1) { return y1.is(kind, arity) && body(x1, y1); });
  });
}

// ---- equal segments ------------------------------------------------------------------

// Equal angles at S and B of triangle A, S, B: the sides AS and AB.
bool r_sk_wk(int level, Each<> sol) {
  return rules2::each_line_at(level, [&](const Line& l) {
    if (!kgr_of(l.st, at::w)) return false;
    return writings(at::w, 3, l.st[0], l.st[1], [&](const Term& w1, const Term& w2) {
      if (!(w2[2] == w1[1]) || !(w2[1] == w1[2]) || !(w2[0] == w1[0])) return false;
      // Two angles of 0 or 180 degrees of three points on one line are no base angles.
      if (on_one_line(w1[0], w1[1], w1[2])) return false;
      assertzeile(level, "sk_wk", kgr(s(w1[0], w1[1]), s(w1[0], w1[2])), {kgr(w1, w2)}, nil(), nil());
      return sol();
    });
  });
}

// Equal segments with equal parts or extensions on their lines.
bool r_sk_sz(int level, Each<> sol) {
  return rules2::each_line_at(level, [&](const Line& l) {
    if (!l.st.is(at::kgr, 2)) return false;
    return writings(at::s, 2, l.st[0], l.st[1], [&](const Term& x1, const Term& x2) {
      return strzerl_cf(x1[0], x1[1], x2[0], x2[1], [&](const Term& p, const Term& q) {
        return skgr4(level, x1[0], x1[1], p, x2[0], x2[1], q) && sol();
      });
    });
  });
}

// Two magnitudes of KIND with equal values.
bool equal_values(int level, Each<> sol, const char* rule, Atom kind, int arity) {
  return level_first_pairs(level, sol, [&](const Line& l1, const Line& l2) {
    if (!l1.st.is(kind, arity) || !l2.st.is(kind, arity)) return false;
    if (!gleichgross(l1.val, l2.val) || !notid(l1.st, l2.st)) return false;
    assertzeile(level, rule, kgr(l1.st, l2.st), {l1.st, l2.st}, nil(), nil());
    return true;
  });
}

// Two congruences of magnitudes of KIND that share one: the other two.
bool shared_member(int level, Each<> sol, const char* rule, Atom kind) {
  return level_first_pairs(level, sol, [&](const Line& l1, const Line& l2) {
    if (!l1.st.is(at::kgr, 2) || !l1.st[0].is(kind) || !l2.st.is(at::kgr, 2) || !l2.st[0].is(kind)) return false;
    Term x, y;
    if (!idbed1(l1.st[0], l1.st[1], l2.st[0], l2.st[1], x, y)) return false;
    assertzeile(level, rule, kgr(x, y), {l1.st, l2.st}, nil(), nil());
    return true;
  });
}

bool r_sk_sgl(int level, Each<> sol) { return equal_values(level, sol, "sk_sgl", at::s, 2); }
bool r_sk_sk(int level, Each<> sol) { return shared_member(level, sol, "sk_sk", at::s); }

// ---- equal angles: vertical angles, base angles, parallels, third angles ------------------

bool r_wk_sw(int level, Each<> sol) {
  if (level != 0) return false;
  return swpaar_nd([&](const Term& w1, const Term& w2) {
    assertzeile(0, "wk_sw", kgr(w1, w2), {}, nil(), nil());
    return sol();
  });
}

// Equal sides AB and AC of triangle ABC: the angles at B and C.
bool r_wk_sk(int level, Each<> sol) {
  return rules2::each_line_at(level, [&](const Line& l) {
    if (!l.st.is(at::kgr, 2)) return false;
    return writings(at::s, 2, l.st[0], l.st[1], [&](const Term& x1, const Term& x2) {
      if (!(x1[0] == x2[0])) return false;
      const Term a = x1[0], b = x1[1], c = x2[1];
      return dreieck_each(a, b, c, [&] {
        assertzeile(level, "wk_sk", kgr(w(a, b, c), w(b, c, a)), {l.st}, nil(), nil());
        return sol();
      });
    });
  });
}

// Alternate (wwpaar) or corresponding (stwpaar) angles at two parallels.
bool parallel_angles(int level, Each<> sol, const char* rule, bool (*pairs)(Pt, Pt, Pt, Pt, Each<Pt, Pt>)) {
  return rules2::each_line_at(level, [&](const Line& l) {
    if (!l.st.is(at::par_rel, 2)) return false;
    return writings(at::g, 2, l.st[0], l.st[1], [&](const Term& h1, const Term& h2) {
      return pairs(h1[0], h1[1], h2[0], h2[1], [&](const Term& x1, const Term& x2) {
        assertzeile(level, rule, kgr(w(h1[0], h1[1], x1), w(h2[0], h2[1], x2)), {l.st}, nil(), nil());
        return sol();
      });
    });
  });
}

bool r_wk_ww(int level, Each<> sol) { return parallel_angles(level, sol, "wk_ww", wwpaar_bd); }
bool r_wk_stw(int level, Each<> sol) { return parallel_angles(level, sol, "wk_stw", stwpaar_bd); }

// Two triangles with equal angles at two vertices: the angles at the third.
bool r_wk_dr(int level, Each<> sol) {
  return rules2::each_line_at(level, [&](const Line& l) {
    if (!l.st.is(at::kgr, 2) || !l.st[0].is(at::w, 3)) return false;
    const Term w2 = l.st[1];
    return id_forms(l.st[0], [&](const Term& x) {
      if (!x.is(at::w, 3) || !ist_str(x[0], x[1])) return false;
      return id_forms(w2, [&](const Term& y) {
        if (!y.is(at::w, 3) || !ist_str(y[0], y[2])) return false;
        const Term t = kgr(w(x[1], x[2], x[0]), w(y[1], y[2], y[0]));
        if (!geloest2(level, t)) return false;
        assertzeile(level, "wk_dr", kgr(w(x[2], x[0], x[1]), w(y[2], y[0], y[1])), {l.st, t}, nil(), nil());
        return sol();
      });
    });
  });
}

// ---- equal angles: adjacent angles and perpendiculars ---------------------------------------

bool r_wk_nw(int level, Each<> sol) {
  return rules2::each_line_at(level, [&](const Line& l) {
    if (!l.st.is(at::kgr, 2) || !l.st[0].is(at::w, 3)) return false;
    const Term w2 = l.st[1];
    return gegs_id(l.st[0], [&](const Term& x) {
      return zw_third(x[0], x[1], [&](const Term& c) {
        if (c == x[2]) return false;
        return gegs_id(w2, [&](const Term& y) {
          if (!y.is(at::w, 3)) return false;
          return zw_third(y[0], y[1], [&](const Term& f) {
            if (f == y[2]) return false;
            assertzeile(level, "wk_nw", kgr(w(x[2], x[1], c), w(y[2], y[1], f)), {l.st}, nil(), nil());
            return sol();
          });
        });
      });
    });
  });
}

// A perpendicular G1 to G2 through their common point Q: the angles on both
// sides of the foot, with the first line (clause 1) or the second (clause 2)
// extended beyond Q. The first clause seeks the point beyond Q before the
// second line's writing, the second after it.
bool perpendicular_feet(int level, Each<> sol, bool extend_second) {
  return rules2::each_line_at(level, [&](const Line& l) {
    if (!l.st.is(at::ortho_rel, 2)) return false;
    const Term g2 = l.st[1];
    return id_forms(l.st[0], [&](const Term& pq) {
      if (!pq.is(at::g, 2)) return false;
      const Term p = pq[0], q = pq[1];
      auto second_line = [&](auto&& on_u) {
        return id_forms(g2, [&](const Term& uv) { return uv.is(at::g, 2) && uv[1] == q && on_u(uv[0]); });
      };
      if (!extend_second)
        return zw_third(p, q, [&](const Term& r) {
          return second_line([&](const Term& u) {
            assertzeile(level, "wk_orth", kgr(w(p, q, u), w(r, q, u)), {l.st}, nil(), nil());
            return sol();
          });
        });
      return second_line([&](const Term& u) {
        return zw_third(u, q, [&](const Term& r) {
          assertzeile(level, "wk_orth", kgr(w(u, q, p), w(r, q, p)), {l.st}, nil(), nil());
          return sol();
        });
      });
    });
  });
}

bool r_wk_orth_first(int level, Each<> sol) { return perpendicular_feet(level, sol, false); }
bool r_wk_orth_second(int level, Each<> sol) { return perpendicular_feet(level, sol, true); }

// ---- equal angles: sums and differences, equal values, transitivity ------------------------

// Two equal-angle lines whose angles share a vertex and a leg pair by pair:
// the angles of the free legs. CROSSWISE pairs the first angle of the first
// line with the second of the second. The free legs must lie on the same side
// of the shared leg at both vertices (the differences) or on opposite sides
// at both (the sums); otherwise the two angles need not be equal.
bool wk_wz_case(int level, Each<> sol, bool crosswise) {
  const std::size_t n = rules2::lines();
  for (std::size_t i = 0; i < n; ++i) {
    const Line l1 = line(i);
    if (l1.level != level || !(l1.val == nil()) || !kgr_of(l1.st, at::w)) continue;
    const Term &a = l1.st[0], &b = l1.st[1];
    const Term& sv = a[1];
    const Term& t = b[1];
    for (std::size_t j = 0; j < n; ++j) {
      const Line l2 = line(j);
      if (!(l2.val == nil()) || !kgr_of(l2.st, at::w)) continue;
      const Term& c = l2.st[crosswise ? 1 : 0];
      const Term& d = l2.st[crosswise ? 0 : 1];
      if (!(d[1] == t) || !(c[1] == sv) || l2.level > level || l1.st == l2.st) continue;
      auto at_s = wk_wz(sv, a[0], a[2], c[0], c[2]);
      if (!at_s) continue;
      auto at_t = wk_wz(t, b[0], b[2], d[0], d[2]);
      if (!at_t) continue;
      if (!(at_s->same_side() && at_t->same_side()) && !(at_s->opposite_sides() && at_t->opposite_sides()))
        continue;
      assertzeile(level, "wk_wz", kgr(w(at_s->p, sv, at_s->q), w(at_t->p, t, at_t->q)), {l1.st, l2.st}, nil(),
                  nil());
      if (sol()) return true;
    }
  }
  return false;
}

bool r_wk_wz_along(int level, Each<> sol) { return wk_wz_case(level, sol, false); }
bool r_wk_wz_across(int level, Each<> sol) { return wk_wz_case(level, sol, true); }

bool r_wk_wgl(int level, Each<> sol) { return equal_values(level, sol, "wk_wgl", at::w, 3); }
bool r_wk_wk(int level, Each<> sol) { return shared_member(level, sol, "wk_wk", at::w); }

}  // namespace

const std::vector<std::pair<std::string, RuleFn>>& equality_rules() {
  static const std::vector<std::pair<std::string, RuleFn>> r = {
      {"sk_wk", r_sk_wk},       {"sk_sz", r_sk_sz},
      {"sk_sgl", r_sk_sgl},     {"sk_sk", r_sk_sk},
      {"wk_sw", r_wk_sw},       {"wk_sk", r_wk_sk},
      {"wk_ww", r_wk_ww},       {"wk_stw", r_wk_stw},
      {"wk_dr", r_wk_dr},       {"wk_nw", r_wk_nw},
      {"wk_orth", r_wk_orth_first}, {"wk_orth", r_wk_orth_second},
      {"wk_wz", r_wk_wz_along}, {"wk_wz", r_wk_wz_across},
      {"wk_wgl", r_wk_wgl},     {"wk_wk", r_wk_wk},
  };
  return r;
}

}  // namespace prover

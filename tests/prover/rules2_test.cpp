// The rules from orth_par to wk_wk, each on the smallest configuration that
// fires it and on one where it must not fire, with the lines they add in order
// (level, rule, statement, premises).
#include <gtest/gtest.h>

#include <functional>

#include "prover/vrules.h"
#include "prover_support.h"

namespace {

using namespace ptest;
using namespace so;

const Term A = N("A"), B = N("B"), C = N("C"), D = N("D"), E = N("E"), F = N("F"), M = N("M"), S = N("S"),
           T = N("T");

void xy(const std::string& name, double x, double y) { place(name, x, y); }
void line(int level, const Term& st, const Term& value = nil()) {
  facts().picture.zeile.add({level, level == 0 ? "vor" : "x", st, {}, nil(), value});
}
void joins(const std::string& pairs) {  // "ABBC": A-B and B-C
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) join(pairs.substr(i, 1), pairs.substr(i + 1, 1));
}
void admit(std::vector<std::string> rules) { facts().prfrules.bew_regeln.set({std::move(rules)}); }

// The lines that regel(RULE, LEVEL) adds, written short, and how many solutions it gave.
struct Outcome {
  std::vector<std::string> lines;
  int solutions = 0;
};
Outcome run(const std::string& rule, int level) {
  std::size_t before = facts().picture.zeile.size();
  Outcome r;
  prover::regel(rule, level, [&] {
    ++r.solutions;
    return false;
  });
  const auto& t = facts().picture.zeile;
  for (std::size_t i = before; i < t.size(); ++i)
    r.lines.push_back(std::to_string(t[i].level) + " " + t[i].rule + ": " + brief(t[i].statement) + " <- " +
                      text(t[i].premises));
  return r;
}

struct Case {
  const char* name;
  std::function<void()> setup;
  const char* rule;
  int level;
  std::vector<std::string> lines;
};

class Rules2 : public Config {
 protected:
  void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      clear();
      c.setup();
      EXPECT_EQ(run(c.rule, c.level).lines, c.lines) << c.name;
    }
  }
};


TEST_F(Rules2, Perpendiculars) {
  check({
      {"orth_par: the parallel's free line is perpendicular to the other line (case 3)",
       [] {
         line(0, par_rel(g(A, B), g(C, D)));
         line(1, ortho_rel(g(C, D), g(E, F)));
       },
       "orth_par", 1, {"2 orth_par: ortho_rel(g(A,B),g(E,F)) <- par_rel(g(A,B),g(C,D)) ortho_rel(g(C,D),g(E,F))"}},
      {"orth_par: case 2",
       [] {
         line(0, par_rel(g(A, B), g(C, D)));
         line(0, ortho_rel(g(E, F), g(A, B)));
       },
       "orth_par", 0, {"1 orth_par: ortho_rel(g(C,D),g(E,F)) <- par_rel(g(A,B),g(C,D)) ortho_rel(g(E,F),g(A,B))"}},
      {"orth_par: no shared line",
       [] {
         line(0, par_rel(g(A, B), g(C, D)));
         line(0, ortho_rel(g(E, F), g(A, C)));
       },
       "orth_par", 0, {}},
      {"orth_par: a pair above the level is not read",
       [] {
         line(0, par_rel(g(A, B), g(C, D)));
         line(2, ortho_rel(g(C, D), g(E, F)));
       },
       "orth_par", 1, {}},
      {"orth_w: an angle of exactly 90 degrees",
       [] { line(1, w(A, S, B), z(90.0)); }, "orth_w", 1, {"2 orth_w: ortho_rel(g(A,S),g(S,B)) <- w(A,S,B)"}},
      {"orth_w: 89.9999 degrees, no value, or another level",
       [] {
         line(1, w(A, S, B), z(89.9999));
         line(1, w(A, S, C));
         line(0, w(B, S, C), z(90.0));
       },
       "orth_w", 1, {}},
      {"orth_wk: equal adjacent angles on a line, shared first leg",
       [] {
         row("BSD");
         line(0, kgr(w(A, S, B), w(A, S, D)));
       },
       "orth_wk", 0, {"1 orth_wk: ortho_rel(g(B,D),g(A,S)) <- kgr(w(A,S,B),w(A,S,D))"}},
      {"orth_wk: shared second leg, the line written from the vertex",
       [] {
         row("ASC");
         line(0, kgr(w(A, S, B), w(C, S, B)));
       },
       "orth_wk", 0, {"1 orth_wk: ortho_rel(g(S,C),g(B,S)) <- kgr(w(A,S,B),w(C,S,B))"}},
      {"orth_wk: S at the end of the row, two vertices, a segment congruence",
       [] {
         row("SBD");
         line(0, kgr(w(A, S, B), w(A, S, D)));
         line(0, kgr(w(A, S, B), w(A, T, D)));
         line(0, kgr(s(A, S), s(A, T)));
       },
       "orth_wk", 0, {}},
  });
}

TEST_F(Rules2, SidesAndAnglesOfCongruentTriangles) {
  check({
      {"sk_dk: the three pairs of sides",
       [] { line(0, kgr(dr(A, B, C), dr(D, E, F))); }, "sk_dk", 0,
       {"1 sk_dk: kgr(s(A,B),s(D,E)) <- kgr(dr(A,B,C),dr(D,E,F))",
        "1 sk_dk: kgr(s(B,C),s(E,F)) <- kgr(dr(A,B,C),dr(D,E,F))",
        "1 sk_dk: kgr(s(C,A),s(F,D)) <- kgr(dr(A,B,C),dr(D,E,F))"}},
      {"wk_dk: the angles at B, C and A, a settled one left out",
       [] {
         line(0, kgr(w(B, C, A), w(E, F, D)));
         line(1, kgr(dr(A, B, C), dr(D, E, F)));
       },
       "wk_dk", 1,
       {"2 wk_dk: kgr(w(A,B,C),w(D,E,F)) <- kgr(dr(A,B,C),dr(D,E,F))",
        "2 wk_dk: kgr(w(C,A,B),w(F,D,E)) <- kgr(dr(A,B,C),dr(D,E,F))"}},
      {"sk_dk: a line of another level or a segment congruence", [] {
         line(0, kgr(dr(A, B, C), dr(D, E, F)));
         line(1, kgr(s(A, B), s(D, E)));
       },
       "sk_dk", 1, {}},
  });
  // All three settled: nothing added, still one solution for the line.
  clear();
  line(0, kgr(dr(A, B, C), dr(D, E, F)));
  line(0, kgr(s(A, B), s(D, E)));
  line(0, kgr(s(C, B), s(F, E)));
  line(0, kgr(s(A, C), s(D, F)));
  Outcome r = run("sk_dk", 0);
  EXPECT_TRUE(r.lines.empty());
  EXPECT_EQ(r.solutions, 1);
}

TEST_F(Rules2, EqualSegments) {
  check({
      {"sk_wk: base angles at B and C give AB = AC",
       [] { line(0, kgr(w(A, B, C), w(A, C, B))); }, "sk_wk", 0,
       {"1 sk_wk: kgr(s(A,B),s(A,C)) <- kgr(w(A,B,C),w(A,C,B))"}},
      {"sk_wk: the swapped writings enter the premise",
       [] { line(0, kgr(w(C, B, A), w(B, C, A))); }, "sk_wk", 0,
       {"1 sk_wk: kgr(s(A,B),s(A,C)) <- kgr(w(A,B,C),w(A,C,B))"}},
      {"sk_wk: angles of two triangles", [] { line(0, kgr(w(A, B, C), w(D, E, F))); }, "sk_wk", 0, {}},
      {"sk_sz: the common part of AB = CD on one row",
       [] {
         row("ABCD");
         line(0, kgr(s(A, B), s(C, D)));
       },
       "sk_sz", 0, {"1 sk_sz: kgr(s(A,C),s(D,B)) <- kgr(s(A,B),s(D,C)) kgr(s(B,C),s(C,B))"}},
      {"sk_sz: no row through the segments", [] { line(0, kgr(s(A, B), s(C, D))); }, "sk_sz", 0, {}},
      {"sk_sgl: values 4 and 4.0005",
       [] {
         line(0, s(A, B), z(4.0));
         line(0, s(C, D), z(4.0005));
       },
       "sk_sgl", 0,
       {"1 sk_sgl: kgr(s(A,B),s(C,D)) <- s(A,B) s(C,D)"}},
      {"sk_sgl: values 4 and 4.002, or one segment twice",
       [] {
         line(0, s(A, B), z(4.0));
         line(0, s(C, D), z(4.002));
         line(0, s(B, A), z(4.0));
       },
       "sk_sgl", 0, {}},
      {"sk_sgl: the same value term",
       [] {
         line(0, s(A, B), n("a"));
         line(0, s(C, D), n("a"));
       },
       "sk_sgl", 0, {"1 sk_sgl: kgr(s(A,B),s(C,D)) <- s(A,B) s(C,D)"}},
      {"sk_sk: a shared segment",
       [] {
         line(1, kgr(s(A, B), s(C, D)));
         line(0, kgr(s(D, C), s(E, F)));
       },
       "sk_sk", 1, {"2 sk_sk: kgr(s(A,B),s(E,F)) <- kgr(s(A,B),s(C,D)) kgr(s(D,C),s(E,F))"}},
      {"sk_sk: the remaining segments are one",
       [] {
         line(0, kgr(s(A, B), s(C, D)));
         line(0, kgr(s(C, D), s(B, A)));
       },
       "sk_sk", 0, {}},
  });
}

}  // namespace

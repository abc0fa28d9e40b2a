// Figures typed in the full mode whose points the evaluator puts at one place
// or on one vertical line with rounding noise: the deduction with every rule
// from the construction's givens and the task's leaves no line that the
// figure's coordinates refute.
#include <string>
#include <vector>

#include "../construct/program_stage.h"
#include "../prover/support/soundness.h"
#include "rexpert_support.h"
#include "prover/driver.h"
#include "prover/tables.h"
#include "prover/vrules.h"

namespace {

struct Line {
  std::string text;
  int x = -1, y = -1;  // the click that places its point
};

class TypedPlaces : public AppStage {
 protected:
  void draw(const std::vector<Line>& lines) {
    for (const Line& l : lines) {
      SCOPED_TRACE(l.text);
      const std::size_t before = facts().picture.obj.size();
      ASSERT_TRUE(run_keyb(l.text));
      if (l.x >= 0) click(l.x, l.y);
      ASSERT_EQ(facts().picture.obj.size(), before + 1);
    }
  }
  soundness::Report deduce(const std::vector<Term>& givens) {
    facts().picture.zeile.clear();
    EXPECT_TRUE(figs::prepare());
    for (const Term& g : givens) figs::given(g);
    figs::admit(prover::full_rule_list());
    prover::v_expert(so::nil(), 20);
    soundness::Report report;
    soundness::check_table(report);
    return report;
  }
  bool deduced(const Term& statement) {
    return facts().picture.zeile.any([&](const fact::zeile& z) { return z.statement == statement; });
  }
};

Term N(const char* s) { return so::n(s); }
Term sk(const char* a, const char* b, const char* c, const char* d) {
  return so::kgr(so::s(N(a), N(b)), so::s(N(c), N(d)));
}

// X = g1 & c1 lands on A, Y = c1 & g1 is the other crossing.
TEST_F(TypedPlaces, TwoNamesOfOnePlaceGiveNoFalseLine) {
  ASSERT_EQ(facts().config.sys.get()->mode, "tarvek");
  draw({{"A = point", 200, 300},
        {"B = point", 350, 300},
        {"C = point", 450, 150},
        {"c1 = circle(B,A)"},
        {"g1 = line(A,C)"},
        {"X = g1&c1"},
        {"Y = c1&g1"},
        {"polygon(B,X,Y)"},
        {"segment(A,B)"}});
  const auto x = figs::pos(N("X")), a = figs::pos(N("A"));
  ASSERT_TRUE(x && a);
  ASSERT_LT(figs::dist(*x, *a), 1e-9);
  const auto report = deduce({sk("B", "X", "B", "A"), sk("B", "Y", "B", "A")});
  EXPECT_EQ(report.false_lines, std::vector<std::string>{});
  // BX is BA itself, so BY = BX is the given BY = BA: the givens and what the
  // construction gives make the table.
  EXPECT_GE(report.checked, 3);
  EXPECT_FALSE(deduced(so::ortho_rel(so::g(N("B"), N("A")), so::g(N("B"), N("A")))));
  EXPECT_FALSE(deduced(sk("A", "C", "Y", "C")));
  // The proof tutor's rules find no premises in the "triangle" B, X, A: not
  // <BYX = <BXA with <YXB = <XAB for <XBY = <ABX, nor BX = BA for the base
  // angles at X and A, nor BY = BX for <BYX = <BXA.
  auto ang = [](const char* a, const char* s, const char* b) { return so::w(N(a), N(s), N(b)); };
  for (const auto& [rule, goal] : {std::pair{"wk_dr", so::kgr(ang("X", "B", "Y"), ang("A", "B", "X"))},
                                   std::pair{"wk_sk", so::kgr(ang("Y", "X", "B"), ang("X", "A", "B"))},
                                   std::pair{"wk_sk", so::kgr(ang("B", "Y", "X"), ang("B", "X", "A"))}}) {
    EXPECT_EQ(rtest::lists(rule, goal), std::vector<std::string>{}) << rule << " for " << rtest::brief(goal);
  }
}

// C and D along the turns of the ray AB by 90 and -90 (and the other way
// round) lie above and below A on one vertical line: DC is 5, never 1.
TEST_F(TypedPlaces, AVerticalRowGivesNoFalseLength) {
  for (const auto& [up, down] : {std::pair{"90", "-90"}, std::pair{"-90", "90"}}) {
    SCOPED_TRACE(up);
    if (!facts().picture.obj.empty()) test_PushModalHook([](Win dlg) { test_PressText(dlg, "No"); });
    command(168);  // a new picture
    ASSERT_TRUE(facts().picture.obj.empty());
    draw({{"A = point", 100, 300},
          {"B = point", 400, 300},
          {std::string("r = turn(ray(A,B),") + up + ")"},
          {std::string("q = turn(ray(A,B),") + down + ")"},
          {"C = along(r,2)"},
          {"D = along(q,3)"},
          {"polygon(B,C,D)"}});
    const auto report = deduce({});
    EXPECT_EQ(report.false_lines, std::vector<std::string>{});
    EXPECT_TRUE(prover::zw(N("C"), N("A"), N("D")));
  }
}

}  // namespace

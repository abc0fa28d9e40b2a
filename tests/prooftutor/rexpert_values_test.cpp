// The value formulas: each section's formula over the premises and over
// their values, the hand-over between sections, the fallback with its beep
// and the one failure.
#include "rexpert_support.h"

namespace {

using namespace prooftutor::rexpert;
using rtest::brief;
using so::kgr;
using so::s;
using so::w;

class Values : public rtest::Expert {};

// All rows read the same tables, filled once before the loop, so a line added for one row can
// change the result of another.
TEST_F(Values, EverySectionAndTheFallback) {
  // The local R hides the fixture's point of that name.
  const Term R = so::ortho_rel(so::g(A, B), so::g(B, C)), K = kgr(s(A, B), s(A, C)), K2 = kgr(s(B, C), s(C, A));
  // Relations need no value here: being stated by a line is enough for w_orth to give 90 and
  // w_glsdr 60, while the unrecorded relation gets the fallback.
  rtest::line(R);
  rtest::line(K);
  rtest::line(K2);
  // The values fit together, 30 + 20 = 50 for the angles at B and 3 + 4 = 7 for the lengths, so
  // sum and difference rows agree.
  rtest::line(w(A, B, C), so::z(30.0));
  rtest::line(w(C, B, D), so::z(20.0));
  rtest::line(w(A, B, D), so::z(50.0));
  rtest::line(s(A, B), so::z(3.0));
  rtest::line(s(B, C), so::z(4.0));
  rtest::line(s(A, C), so::z(7.0));
  rtest::line(w(X, B, Y));                    // the first line of this angle has no value
  rtest::line(w(X, B, Y), so::z(10.0));
  rtest::node(w(D, E, F), so::z(15.0));       // known from the proof graph only
  const Term unknown = so::ortho_rel(so::g(D, E), so::g(E, F));
  struct Case {
    const char* rule;
    // In the s_sz rows the place of the shared point goes with the operation: A B and B C give 3 +
    // 4, A C and B C give 7 - 4. Results are expected unsimplified, as dif(90,quot(30,2)) and not
    // 75.
    std::vector<Term> premises;
    const char* want;  // "Aux = Value", with "(beep)" after the fallback's
  } cases[] = {
      {"w_orth", {so::ortho_rel(so::g(B, A), so::g(C, B))}, "nil = 90"},
      {"w_orth", {unknown}, "nil = nil (beep)"},
      {"w_glschd", {K, w(C, A, B)}, "nil = nil (beep)"},
      {"w_glschd", {K, w(A, B, C)}, "dif(90,quot(w(A,B,C),2)) = dif(90,quot(30,2))"},
      {"w_glsdr", {K, K2}, "nil = 60"},
      {"w_glsdr", {K, unknown}, "nil = nil (beep)"},
      {"w_dr", {w(A, B, C), w(C, B, D)}, "dif(dif(180,w(A,B,C)),w(C,B,D)) = dif(dif(180,30),20)"},
      {"w_sw", {w(C, B, A)}, "w(C,B,A) = 30"},
      {"w_nw", {w(A, B, C)}, "dif(180,w(A,B,C)) = dif(180,30)"},
      {"w_nw", {w(Y, B, X)}, "dif(180,w(Y,B,X)) = dif(180,nil)"},
      {"w_nw", {w(D, E, F)}, "dif(180,w(D,E,F)) = dif(180,15)"},
      {"w_nw", {w(A, B, C), w(A, B, C)}, "nil = nil (beep)"},
      {"w_pgr", {R, w(A, B, C)}, "dif(180,w(A,B,C)) = dif(180,30)"},
      {"w_gw", {unknown, w(A, B, C)}, "nil = nil (beep)"},
      {"wh1", {w(A, B, C)}, "w(A,B,C) = 30"},
      {"wh2", {w(A, B, C)}, "w(A,B,C) = prod(2,30)"},
      {"wh3", {w(A, B, C)}, "w(A,B,C) = prod(30,0.5)"},
      {"w_wz", {w(A, B, C), w(C, B, D)}, "sum(w(A,B,C),w(C,B,D)) = sum(30,20)"},
      {"w_wz", {w(C, B, D), w(A, B, C)}, "sum(w(C,B,D),w(A,B,C)) = sum(20,30)"},
      {"w_wz", {w(A, B, D), w(A, B, C)}, "dif(w(A,B,D),w(A,B,C)) = dif(50,30)"},
      {"w_wz", {w(A, B, C), w(C, B, E)}, "nil = nil (beep)"},
      {"w_wh", {R, w(A, B, D)}, "quot(w(A,B,D),2) = quot(50,2)"},
      {"s_sz", {s(A, B), s(B, C)}, "sum(s(A,B),s(B,C)) = sum(3,4)"},
      {"s_sz", {s(A, C), s(B, C)}, "dif(s(A,C),s(B,C)) = dif(7,4)"},
      {"s_sz", {s(A, C), s(A, B)}, "dif(s(A,C),s(A,B)) = dif(7,3)"},
      {"s_sz", {s(A, B), s(C, D)}, "nil = nil (beep)"},
      {"s_sz", {s(A, B), s(B, D)}, "fails"},
      {"s_mp", {K, s(A, C)}, "quot(s(A,C),2) = quot(7,2)"},
      {"s_sk", {K, s(C, A)}, "nil = 7"},
      {"w_wk", {kgr(w(A, B, D), w(C, B, A)), w(C, B, A)}, "w(C,B,A) = 30"},
      {"w_wk", {w(A, B, D), kgr(w(A, B, D), w(C, B, A))}, "w(A,B,D) = 50"},
      {"w_wk", {w(A, B, D), w(C, B, A)}, "nil = nil (beep)"},
      {"dk_sss", {K}, "nil = nil (beep)"},
      {"s_schwp", {s(A, B)}, "nil = nil (beep)"},
  };
  for (const Case& c : cases) {
    // Without this, the beep of one row would be counted against the next.
    test_ClearTones();
    const auto f = berechne(c.rule, c.premises);
    // An empty result is expected just for s_sz on A B and B D, which meet at B while B D has no
    // value. The fallback does return a formula, with both parts nil.
    std::string got = f ? brief(f->aux) + " = " + brief(f->value) : "fails";
    const auto tones = test_Tones();
    // One beep of exactly this tone earns the mark, and silence adds nothing, so a section that
    // should succeed also fails its row by beeping.
    if (!tones.empty()) got += tones == std::vector<Tone>{{1000, 500}} ? " (beep)" : " (other tones)";
    EXPECT_EQ(got, c.want) << c.rule << " " << brief(Term::list(c.premises));
  }
}

}  // namespace

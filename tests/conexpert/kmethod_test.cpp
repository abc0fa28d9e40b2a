// The expert's method choice: the order of the methods and of the pairs of
// known points, the unit step for a pair, the argument order of an
// intersection, the loci recorded for it, and the Esc that ends the command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conexpert/kmethod.h"
#include "conexpert/expert_state.h"
#include "expert_support.h"
#include "conexpert/tables.h"
#include "prover/tables.h"

namespace {

using namespace ktest;
using ptest::brief;
using ptest::place;
using ptest::row;
using so::g, so::h, so::kgr, so::kr, so::s, so::z;
using Strings = std::vector<std::string>;

const Strings kAll = {"norm", "mp", "ps", "pt", "schnp", "punktauf", "punkt", "h",     "par",   "hg",
                      "k",    "kr", "ortho", "paral", "ms", "thales", "fasskr"};

class KMethod : public Expert {
 protected:
  std::string method(const std::vector<Term>& goal, const std::vector<Term>& known) {
    auto m = contutor::methode(goal, known);
    return m ? brief(m->term) + " " + std::to_string(m->degrees) : "none";
  }
  std::string loci() const {
    std::string out;
    for (const auto& f : contutor::locus_facts().locus) {
      if (!out.empty()) out += ' ';
      out += brief(f.point);
      out += ':';
      out += brief(f.locus_);
    }
    return out;
  }
};

TEST_F(KMethod, ThePairGetsTheUnitStepOnlyWithNothingKnownAndItsLengthComputable) {
  given(s(A, B), z(5.0));
  admit(kAll);
  EXPECT_EQ(method({A, B}, {}), "norm(A,B,5) 3");
  EXPECT_EQ(brief(contutor::locus_facts().ort_kompl.begin()->locus_), "norm(A,B,5)");
  EXPECT_EQ(method({A, B}, {C}), "none");  // no single-point method for a pair
  EXPECT_EQ(method({A, C}, {}), "none");
  EXPECT_EQ(method({A, B, C}, {}), "none");
  EXPECT_EQ(method({}, {}), "none");
  admit({"punkt"});
  EXPECT_EQ(method({A, B}, {}), "none");
  EXPECT_EQ(method({A}, {}), "equ(A,punkt) 2");  // a free point needs nothing known
}

// M is the midpoint of A and B and the reflection of C in B.
TEST_F(KMethod, TheMidpointComesFirstAndAReflectionOnlyAboutTheEarlierKnownPoint) {
  row("AMBC");
  given(kgr(s(A, M), s(B, M)));
  line(1, "R_ps", kgr(s(M, B), s(B, C)));
  admit(kAll);
  EXPECT_EQ(method({M}, {A, B, C}), "equ(M,mp(A,B)) 0");
  admit({"ps", "punkt"});
  EXPECT_EQ(method({M}, {A, B, C}), "equ(M,ps(B,C)) 0");
  EXPECT_EQ(*contutor::ort_kompl_rules(so::ps(B, C)), Strings{"R_ps"});
  EXPECT_EQ(method({M}, {C, B, A}), "equ(M,punkt) 2");  // the pair (C, B) makes C the centre
}

TEST_F(KMethod, ALengthOnARayFromAKnownPointAndOtherwiseAPointOnTheFirstLocus) {
  row("ABP");
  given(s(P, A), z(6.0));
  admit({"pt", "h", "punktauf"});
  EXPECT_EQ(method({P}, {B, A}), "equ(P,pt(h(A,B),6)) 0");
  EXPECT_EQ(brief(contutor::locus_facts().ort_kompl[contutor::locus_facts().ort_kompl.size() - 1].locus_), "pt(h(A,B),6)");
  // From B the ray through A does not hold P, and the length to B is unknown.
  admit({"pt", "h", "punktauf"});
  facts().picture.zeile.clear();
  given(s(P, B), z(2.0));
  EXPECT_EQ(method({P}, {B, A}), "equ(P,punktauf(h(A,B))) 1");
}

// halbger and the argument order of meth over a ray from X and circles.
TEST_F(KMethod, TheIntersectionOrderSinglesThePointOut) {
  EXPECT_TRUE(contutor::halbger(h(A, B), A));
  EXPECT_TRUE(contutor::halbger(so::hg(h(A, B), z(30.0)), A));
  EXPECT_FALSE(contutor::halbger(h(B, A), A));
  EXPECT_FALSE(contutor::halbger(g(A, B), A));

  place("X", 0, 0);
  place("C", 4, 0);
  place("D", 8, 0);
  place("P", 6, -1);
  row("XCP");  // C between X and P
  admit({"schnp"});
  const Term ray = h(X, C), circle = kr(C, z(2.0)), other = kr(D, z(3.0)), line_ = g(X, C);
  struct Case {
    Term l1, l2;
    const char* term;
  } cases[] = {
      {ray, circle, "schnp(kr(C,2),h(X,C))"},  // beyond the centre: the circle first
      {circle, ray, "schnp(kr(C,2),h(X,C))"},
      {circle, other, "schnp(kr(C,2),kr(D,3))"},  // P turns counter-clockwise with C, D
      {other, circle, "schnp(kr(C,2),kr(D,3))"},
      // Any other pair in the order whose crossing is P, here (6, 0), not (2, 0).
      {line_, circle, "schnp(kr(C,2),g(X,C))"},
      {circle, line_, "schnp(kr(C,2),g(X,C))"},
      {g(X, D), so::ortho(D, g(X, C)), "schnp(g(X,D),ortho(D,g(X,C)))"},  // one crossing: as given
      {so::k(C, D), other, "schnp(k(C,D),kr(D,3))"},
  };
  for (const Case& c : cases) EXPECT_EQ(brief(*contutor::meth(P, c.l1, c.l2)), c.term) << brief(c.l1);
  // P between X and the centre: the ray first.
  prover::configuration_facts().punktreihe.clear();
  row("XPC");
  EXPECT_EQ(brief(*contutor::meth(P, circle, ray)), "schnp(h(X,C),kr(C,2))");
  admit({"h"});
  EXPECT_FALSE(contutor::meth(P, ray, circle));
}

TEST_F(KMethod, TheLociOfAnIntersectionAreRecordedOnlyWhenNew) {
  admit({"schnp"});
  const Term c1 = kr(A, z(2.0)), c2 = kr(B, z(3.0)), c3 = kr(C, z(4.0));
  // Two new loci: both recorded, the first first; a locus never meets itself.
  EXPECT_EQ(brief(*contutor::selterm(P, {c1, c1, c2})), "equ(P,schnp(kr(B,3),kr(A,2)))");
  EXPECT_EQ(loci(), "P:kr(A,2) P:kr(B,3)");
  // A recorded locus pairs with a new one: only the new one is recorded.
  contutor::locus_facts().clear();
  contutor::add_locus(Q, c2);
  contutor::selterm(P, {c1, c2});
  EXPECT_EQ(loci(), "Q:kr(B,3) P:kr(A,2)");
  // Two present loci (drawn, recorded): nothing is recorded.
  contutor::locus_facts().clear();
  object("c", c3);
  contutor::add_locus(Q, c2);
  EXPECT_EQ(brief(*contutor::selterm(P, {c1, c2, c3})), "equ(P,schnp(kr(B,3),kr(C,4)))");
  EXPECT_EQ(loci(), "Q:kr(B,3)");
  // Without intersections admitted every candidate pair is tried, and recorded.
  contutor::locus_facts().clear();
  admit({"h"});
  EXPECT_FALSE(contutor::selterm(P, {c1, c2}));
  EXPECT_EQ(loci(), "P:kr(A,2) P:kr(B,3) P:kr(B,3) P:kr(A,2)");
}

TEST_F(KMethod, AnEscBeforeTheFirstRequestEndsItWhateverItsArguments) {
  facts().language.mess.add(fact::mess{"n", 8050, {}, "Abandoned"});
  TaskWindow win;
  admit(kAll);
  facts().session.escape.raise();
  EXPECT_FALSE(contutor::run_abandonable([&] { contutor::methode({}, {}); }));
  EXPECT_FALSE(facts().session.escape.on());
  EXPECT_EQ(win.boxes.size(), 1u);
  EXPECT_EQ(method({A}, {}), "equ(A,punkt) 2");
  facts().language.clear();
}

}  // namespace

/*
 * Checks the geometric maps (shift, scaling about a point, turning about a point) on single
 * values, on the whole object table, and through the view commands that pick a map and apply it to
 * the table. Values are compared with a tolerance, names and definitions exactly. The tests share
 * the global fact store, which the fixture empties first; the view commands also need a drawing
 * context there and keep the running scale factor in it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "language_facts.h"
#include "kernel/mapping.h"
#include "kernel/winnames.h"

namespace {

using namespace so;

// Walks both terms together: reals may differ by eps, everything else must be equal. An ASSERT
// leaves only the current call, so after a mismatch in one item its siblings are still compared.
void expect_near(const Term& a, const Term& b, double eps = 1e-9) {
  ASSERT_EQ(a.type(), b.type()) << a.debug() << " vs " << b.debug();
  if (a.is_real()) {
    EXPECT_NEAR(a.as_real(), b.as_real(), eps) << a.debug() << " vs " << b.debug();
    return;
  }
  if (a.is_compound()) {
    ASSERT_EQ(a.functor(), b.functor()) << a.debug() << " vs " << b.debug();
  }
  if (a.is_compound() || a.is_list()) {
    ASSERT_EQ(a.items().size(), b.items().size()) << a.debug() << " vs " << b.debug();
    for (std::size_t i = 0; i < a.items().size(); ++i) expect_near(a.items()[i], b.items()[i], eps);
    return;
  }
  EXPECT_EQ(a, b);
}

class Mapping : public ::testing::Test {
 protected:
  void SetUp() override { k1_reset_facts(); }
  void add(const std::string& name, Term def, Term val) { facts().picture.obj.add(fact::obj{name, def, val}); }
  // Returns a copy, so a table taken before a map stays as it was for the comparison afterwards.
  std::vector<fact::obj> table() const { return facts().picture.obj.all(); }
  // One object for each kind of value that the table tests cover. The order matters: later checks
  // index the table, with x at 2 and the unit segment at 6.
  void figure() {
    add("A", punkt(), ao::p(100, 100));
    add("g", g(n("A"), n("B")), ao::g(0, 0, 3, 4));
    add("x", zahl(), ao::r(2.5));
    add("k", k(n("A"), n("B")), ao::k(420, 240, 50));
    add("1", s(n("A"), n("B")), ao::polya({1, 2, 3, 4}));
    add("P", poly({n("A"), n("B"), n("C")}), ao::polya({0, 0, 10, 0, 0, 10}));
    add("2", norm(n("A"), n("B"), z(1)), ao::polya({5, 5, 6, 6}));
    add("h", h(n("A"), n("B")), ao::h(320, 340, 10, 0));
  }
};

TEST_F(Mapping, ValuesByKind) {
  expect_near(*mapobj(ao::tr(20, 0), ao::p(100, 100)), ao::p(120, 100));
  expect_near(*mapobj(ao::tr(20, 0), ao::g(0, 0, 3, 4)), ao::g(20, 0, 3, 4));
  // Centre and radius both scale: 320 + (420 - 320) * 1.5 = 470 and 50 * 1.5 = 75. The ray in the
  // next check moves its origin but keeps its direction.
  expect_near(*mapobj(ao::str(320, 240, 1.5), ao::k(420, 240, 50)), ao::k(470, 240, 75));
  expect_near(*mapobj(ao::str(320, 240, 1.5), ao::h(320, 340, 10, 0)), ao::h(320, 390, 10, 0));
  expect_near(*mapobj(ao::rot(320, 240, 15), ao::p(420, 240)), ao::p(416.5926, 265.8819), 5e-5);
  // With radiant's rounded pi of 3.1415927 the cosine of 90 degrees is about -2e-8 instead of 0,
  // which the default eps of 1e-9 would reject.
  expect_near(*mapobj(ao::rot(0, 0, 90), ao::g(0, 0, 1, 0)), ao::g(0, 0, 0, 1), 1e-6);
  expect_near(*mapobj(ao::tr(1, 2), ao::polya({0, 0, 10, 0, 0, 10})), ao::polya({1, 2, 11, 2, 1, 12}));
  expect_near(*mapobj(ao::rot(0, 0, 10), ao::k(0, 0, 7)), ao::k(0, 0, 7));
  // Besides terms that are no figure at all, a polygon with an odd number of coordinates is
  // refused.
  for (const Term& bad : {ao::nil(), ao::r(1), ao::v(1, 1), ao::strf(2), ao::s(ao::p(0, 0), ao::v(1, 1)),
                          ao::tr(1, 1), ao::polya({1, 2, 3})})
    EXPECT_FALSE(mapobj(ao::tr(1, 1), bad)) << bad.debug();
  EXPECT_FALSE(mapp(ao::ps(0, 0), ao::p(1, 1)));
  EXPECT_FALSE(mapp(ao::tr(0, 0), ao::v(1, 1)));
  // Only mapr scales a bare number; mapobj refuses one, and mapfigure leaves number objects as
  // they are.
  EXPECT_EQ(mapr(ao::str(0, 0, 2), ao::r(3)), ao::r(6));
  EXPECT_NEAR(radiant(180), 3.1415927, 1e-15);
}

TEST_F(Mapping, TurningBackAndForthReturnsEveryPoint) {
  figure();
  const auto before = table();
  ASSERT_TRUE(mapfigure(ao::rot(320, 240, 15)));
  ASSERT_TRUE(mapfigure(ao::rot(320, 240, -15)));
  const auto after = table();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].name, before[i].name);
    EXPECT_EQ(after[i].def, before[i].def);
    expect_near(after[i].val, before[i].val, 1e-9);
  }
}

TEST_F(Mapping, TableKeepsOrderNamesDefinitionsAndNumbers) {
  figure();
  facts().picture.tpos.add(fact::tpos{"A", 1, 2, 3, 4});
  facts().picture.kschr.add(fact::kschr{"A = p", "A", {"A"}});
  const auto before = table();
  ASSERT_TRUE(mapfigure(ao::str(320, 240, 2)));
  const auto after = table();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].name, before[i].name);
    EXPECT_EQ(after[i].def, before[i].def);
  }
  EXPECT_EQ(after[2].val, ao::r(2.5));
  // For the first corner: 320 + (5 - 320) * 2 = -310 and 240 + (5 - 240) * 2 = -230.
  expect_near(after[6].val, ao::polya({-310, -230, -308, -228}));  // the unit segment scales like any segment
  EXPECT_EQ(facts().picture.tpos[0], (fact::tpos{"A", 1, 2, 3, 4}));
  EXPECT_EQ(facts().picture.kschr.size(), 1u);
  // Scaling through mapfigure does not record a factor; that belongs to the zoom commands.
  EXPECT_TRUE(facts().picture.streckfaktor.empty());
}

TEST_F(Mapping, EmptyTableAndNumbersOnly) {
  EXPECT_TRUE(mapfigure(ao::tr(5, 5)));
  EXPECT_TRUE(facts().picture.obj.empty());
  add("x", zahl(), ao::r(1));
  add("y", l(n("A"), n("B")), ao::r(2));
  ASSERT_TRUE(mapfigure(ao::str(0, 0, 3)));
  EXPECT_EQ(facts().picture.obj[0].val, ao::r(1));
  EXPECT_EQ(facts().picture.obj[1].val, ao::r(2));
}

TEST_F(Mapping, AValueThatCannotBeMappedChangesNothing) {
  figure();
  // The bad value comes last, after eight that can be mapped, so the test catches a map that
  // writes results before it knows that all succeed.
  add("bad", punkt(), ao::nil());
  const auto before = table();
  EXPECT_FALSE(mapfigure(ao::tr(20, 0)));
  EXPECT_EQ(table(), before);
  facts().session.draw_window.add(fact::draw_window{winname::drawing});
  facts().picture.streckfaktor.add(fact::streckfaktor{26.0});
  EXPECT_FALSE(rechts());
  EXPECT_FALSE(ctrlpgup());
  EXPECT_EQ(table(), before);
  // altstrf removes the factor as it reads it, so a refused zoom must still leave 26.0 stored.
  EXPECT_EQ(facts().picture.streckfaktor.get()->f, 26.0);
}

TEST_F(Mapping, ViewCommands) {
  add("A", punkt(), ao::p(100, 100));
  // Without a drawing context nothing changes.
  EXPECT_FALSE(rechts());
  EXPECT_FALSE(ctrlpgup());
  EXPECT_TRUE(facts().picture.streckfaktor.empty());
  EXPECT_EQ(facts().picture.obj[0].val, ao::p(100, 100));

  facts().session.draw_window.add(fact::draw_window{winname::drawing});
  ASSERT_TRUE(rechts());
  EXPECT_EQ(facts().picture.obj[0].val, ao::p(120, 100));
  ASSERT_TRUE(links());
  ASSERT_TRUE(oben());
  // Up takes 16 from y, since y grows downwards; links has already undone the 20 that rechts added
  // to x.
  EXPECT_EQ(facts().picture.obj[0].val, ao::p(100, 84));
  ASSERT_TRUE(unten());
  EXPECT_EQ(facts().picture.obj[0].val, ao::p(100, 100));

  // End without a scale factor: 26 * 1.5; End then Home is 1.5 * 0.6667, not 1.
  ASSERT_TRUE(ctrlpgup());
  EXPECT_EQ(facts().picture.streckfaktor.get()->f, 39.0);
  // Zooming is about (320, 240): 320 + (100 - 320) * 1.5 = -10 and 240 + (100 - 240) * 1.5 = 30.
  expect_near(facts().picture.obj[0].val, ao::p(-10, 30));
  ASSERT_TRUE(ctrlpgdn());
  EXPECT_DOUBLE_EQ(facts().picture.streckfaktor.get()->f, 39.0 * 0.6667);
  EXPECT_EQ(facts().picture.streckfaktor.size(), 1u);
  expect_near(facts().picture.obj[0].val, ao::p(320 + (-10 - 320) * 0.6667, 240 + (30 - 240) * 0.6667));

  // 24 turns are a full turn.
  facts().picture.obj.clear();
  add("A", punkt(), ao::p(420, 240));
  for (int i = 0; i < 24; ++i) ASSERT_TRUE(pgup());
  expect_near(facts().picture.obj[0].val, ao::p(420, 240), 1e-3);

  // Turning about the centre of the task figure too; other contexts are refused.
  facts().session.draw_window.set(fact::draw_window{winname::task_figure});
  ASSERT_TRUE(pgdn());
  facts().session.draw_window.set(fact::draw_window{winname::measure});
  const auto before = table();
  EXPECT_FALSE(pgup());
  EXPECT_EQ(table(), before);
  EXPECT_FALSE(midpoint(winname::measure));
  EXPECT_EQ(midpoint(winname::task_figure), (std::pair{320, 240}));
}

TEST_F(Mapping, PrintShiftNeedsNoDrawingContext) {
  add("A", punkt(), ao::p(1, 2));
  ASSERT_TRUE(translation(70, 150));
  EXPECT_EQ(facts().picture.obj[0].val, ao::p(71, 152));
  ASSERT_TRUE(translation(-70, -150));
  EXPECT_EQ(facts().picture.obj[0].val, ao::p(1, 2));
}

// Without a stored factor the answer is 26.0; a stored one is returned and taken out of the table.
TEST_F(Mapping, OldScaleFactor) {
  EXPECT_EQ(altstrf(), 26.0);
  facts().picture.streckfaktor.add(fact::streckfaktor{30.0});
  EXPECT_EQ(altstrf(), 30.0);
  EXPECT_TRUE(facts().picture.streckfaktor.empty());
}

}  // namespace

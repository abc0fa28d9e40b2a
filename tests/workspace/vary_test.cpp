// Recomputation after a variation and the trace points of loci.
#include <cmath>
#include <stdexcept>

#include "drawing_fixture.h"

namespace {

using so::n;
using ws2::Figure;

class WS2Vary : public Figure {};

// Equal terms, reals within 1e-9 (the evaluator's own rounding).
bool near(const Term& a, const Term& b) {
  if (a.is_real() && b.is_real()) return std::fabs(a.as_real() - b.as_real()) < 1e-9;
  if (a.type() != b.type()) return false;
  if (a.is_compound() && (a.functor() != b.functor() || a.arity() != b.arity())) return false;
  if (!a.is_compound() && !a.is_list()) return a == b;
  for (std::size_t i = 0; i < a.items().size(); ++i)
    if (!near(a.items()[i], b.items()[i])) return false;
  return a.items().size() == b.items().size();
}

void drag_state(const std::string& kind, const std::string& name, int off_x, int off_y) {
  vary_work().vary_status.clear();
  vary_work().vary_status.add({kind, name, 0, 0, off_x, off_y, 1});
}

TEST_F(WS2Vary, EachKindOfBaseObjectMovesAndItsDependantsFollow) {
  struct Case {
    const char* what;
    std::function<void(WS2Vary&)> build;
    const char* kind;
    const char* name;
    double x, y, d;
    const char* checked;
    Term expected;
  };
  const Case cases[] = {
      {"free point, rounded", []([[maybe_unused]] WS2Vary& t) { t.pt("A", 10, 10); t.pt("B", 50, 10); t.put("M", so::mp(n("A"), n("B"))); },
       "p", "A", 30.4, -2.5, 0, "M", ao::p(40, 3.5)},
      {"free point, halves away from zero", []([[maybe_unused]] WS2Vary& t) { t.pt("A", 10, 10); },
       "p", "A", 2.5, -2.5, 0, "A", ao::p(3, -3)},
      {"point on a line: its foot", []([[maybe_unused]] WS2Vary& t) {
         facts().picture.obj.add({"l", so::gerade(), ao::g(0, 0, 10, 0)});
         facts().picture.obj.add({"P", so::punktauf(n("l")), ao::p(5, 0)});
       },
       "p", "P", 20, 7, 0, "P", ao::p(20, 0)},
      {"point on a ray beyond its start stays", []([[maybe_unused]] WS2Vary& t) {
         facts().picture.obj.add({"h", so::halbgerade(), ao::h(100, 100, 10, 0)});
         facts().picture.obj.add({"P", so::punktauf(n("h")), ao::p(120, 100)});
       },
       "p", "P", 50, 100, 0, "P", ao::p(120, 100)},
      {"free line keeps the grabbed spot under the mouse", []([[maybe_unused]] WS2Vary& t) {
         facts().picture.obj.add({"l", so::gerade(), ao::g(100, 50, 3, 4)});
         drag_state("g", "l", 10, 0);
       },
       "g", "l", 115, 50, 0, "l", ao::g(105, 50, 3, 4)},
      {"free ray", []([[maybe_unused]] WS2Vary& t) {
         facts().picture.obj.add({"h", so::halbgerade(), ao::h(100, 50, 1, 0)});
         drag_state("h", "h", -5, 5);
       },
       "h", "h", 200, 200, 0, "h", ao::h(205, 195, 1, 0)},
      {"free circle keeps its radius", []([[maybe_unused]] WS2Vary& t) {
         facts().picture.obj.add({"c", so::kreis(), ao::k(100, 100, 30)});
         drag_state("k", "c", 30, 0);
       },
       "k", "c", 160, 110, 0, "c", ao::k(130, 110, 30)},
      {"free number", []([[maybe_unused]] WS2Vary& t) { facts().picture.obj.add({"a", so::zahl(), ao::r(2)}); },
       "z", "a", 0, 0, 0.5, "a", ao::r(2.5)},
      {"measured number follows its definition", []([[maybe_unused]] WS2Vary& t) {
         t.pt("A", 0, 0);
         t.pt("B", 52, 0);
         t.put("d", so::l(n("A"), n("B")));
       },
       "z", "d", 0, 0, 5, "d", ao::r(2)},
      {"a line moved without a matching drag stays", []([[maybe_unused]] WS2Vary& t) {
         facts().picture.obj.add({"l", so::gerade(), ao::g(100, 50, 3, 4)});
       },
       "g", "l", 115, 50, 0, "l", ao::g(100, 50, 3, 4)},
  };
  for (const Case& c : cases) {
    SetUp();
    c.build(*this);
    const auto before = names();
    vary3(c.kind, c.name, c.x, c.y, c.d);
    EXPECT_TRUE(near(val(c.checked), c.expected)) << c.what << ": " << val(c.checked).debug();
    EXPECT_EQ(names(), before) << c.what;
    EXPECT_FALSE(vary_work().stop_ausgabe.on()) << c.what;
    TearDown();
  }
}

TEST_F(WS2Vary, CircleThroughAMovedPointIsRecomputedWithItsIntersections) {
  testfig::meeting_circles();
  vary3("p", "P", 150, 100, 0);  // c now has radius 50
  double x, y;
  ASSERT_TRUE(ao::match_p(val("S"), x, y));
  EXPECT_EQ(val("c"), ao::k(100, 100, 50));
  EXPECT_NEAR((x - 100) * (x - 100) + (y - 100) * (y - 100), 2500, 1e-6);
  EXPECT_NEAR((x - 140) * (x - 140) + (y - 100) * (y - 100), 900, 1e-6);
}

TEST_F(WS2Vary, AnObjectWithoutValueKeepsItAndStopsTheDrawingOfLaterOnes) {
  testfig::meeting_circles();
  put("T", so::mp(n("S"), n("M")));
  pt("F", 300, 250);  // a free point after the failing one
  const Term s_before = val("S"), t_before = val("T");
  const auto order = names();
  vary3("p", "N", 370, 100, 0);  // the circles no longer meet
  EXPECT_EQ(val("S"), s_before);
  EXPECT_EQ(val("T"), t_before);
  EXPECT_EQ(names(), order);
  EXPECT_TRUE(vary_work().stop_ausgabe.on());
  EXPECT_FALSE(facts().picture.obj.any([](const fact::obj& o) { return o.def.is(at::nil, 0); }));
  double sx, sy, tx, ty;
  ASSERT_TRUE(ao::match_p(s_before, sx, sy));
  ASSERT_TRUE(ao::match_p(t_before, tx, ty));
  // What follows the intersection is not drawn; free objects are.
  EXPECT_EQ(count(static_cast<int>(tx) - 3, static_cast<int>(ty) - 3, static_cast<int>(tx) + 3,
                  static_cast<int>(ty) + 3, ws2::kBlue), 0);
  EXPECT_GT(count(296, 246, 304, 254, ws2::kRed), 0);

  // The next pass that finds values draws again.
  vary3("p", "N", 140, 100, 0);
  EXPECT_FALSE(vary_work().stop_ausgabe.on());
  EXPECT_GT(count(static_cast<int>(tx) - 3, static_cast<int>(ty) - 3, static_cast<int>(tx) + 3,
                  static_cast<int>(ty) + 3, ws2::kBlue), 0);
}

TEST_F(WS2Vary, AnErrorInThePassLeavesTheTableInOrderWithoutTheMarker) {
  pt("A", 10, 10);
  facts().picture.obj.add({"l", so::gerade(), ao::g(100, 50, 1, 0)});
  pt("B", 20, 20);
  put("M", so::mp(n("A"), n("B")));
  const auto order = names();
  EXPECT_THROW(vary3("p", "A", 1e12, 0, 0), std::range_error);
  EXPECT_EQ(names(), order);
  // The offset subtraction overflows at the second object, after A was recomputed.
  drag_state("g", "l", -2147483647, 0);
  EXPECT_THROW(vary3("g", "l", 2147483000.0, 0, 0), std::range_error);
  EXPECT_EQ(names(), order);
  EXPECT_FALSE(facts().picture.obj.any([](const fact::obj& o) { return o.def.is(at::nil, 0); }));
}

TEST_F(WS2Vary, TheWindowIsClearedUnlessATraceOrALocusIsDrawn) {
  auto marked = [&] {
    draw_Pixel(win, Pnt{390, 300}, 0);
    return test_Pixel(win, 390, 300) == 0;
  };
  pt("A", 10, 40);
  ASSERT_TRUE(marked());
  vary3("p", "A", 10, 40, 0);
  EXPECT_EQ(test_Pixel(win, 390, 300), ws2::kGrey);
  ASSERT_TRUE(marked());
  facts().session.not_clear_screen.raise();
  vary3("p", "A", 10, 40, 0);
  EXPECT_EQ(test_Pixel(win, 390, 300), 0);
  facts().session.not_clear_screen.lower();
  facts().session.locuspoint.raise();
  vary3("p", "A", 10, 40, 0);
  EXPECT_EQ(test_Pixel(win, 390, 300), 0);
}

// ---- trace points ----------------------------------------------------------------

TEST_F(WS2Vary, TenLocusPassesRecordTheVisibleConstructedPoints) {
  pt("A", 0, 100);
  pt("B", 100, 100);
  put("M", so::mp(n("A"), n("B")));
  put("N", so::mp(n("M"), n("B")));
  put("H", so::mp(n("A"), n("M")));
  facts().picture.hidden.add({"H"});
  facts().session.locuspoint.raise();
  for (int i = 1; i <= 10; ++i) vary3("p", "A", 10.0 * i, 100, 0);
  int traces = 0;
  for (const auto& o : facts().picture.obj)
    if (is_numeral_name(o.name)) ++traces;
  EXPECT_EQ(traces, 20);
  EXPECT_EQ(facts().picture.pseudoname.get()->n, 20);
  // The newest first; each pass records the positions of the step before.
  EXPECT_EQ(facts().picture.obj[0].name, "20");
  EXPECT_EQ(facts().picture.obj[0].val, ao::p(97.5, 100));  // N after the ninth step
  EXPECT_EQ(facts().picture.obj[1].val, ao::p(95, 100));    // M after the ninth step
  EXPECT_EQ(facts().picture.obj[19].val, ao::p(50, 100));  // M before the first step
  // Free points and the moving point never leave a trace; nor does the hidden one.
  for (const auto& o : facts().picture.obj)
    if (is_numeral_name(o.name)) {
      EXPECT_NE(o.val, ao::p(10.0, 100)) << o.name;
    }
}

TEST_F(WS2Vary, NothingIsRecordedWithoutLocusOrAfterAPassWithoutValue) {
  pt("A", 0, 100);
  pt("B", 100, 100);
  put("M", so::mp(n("A"), n("B")));
  vary3("p", "A", 10, 100, 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "M"}));
  EXPECT_EQ(facts().picture.pseudoname.get(), nullptr);
  facts().session.locuspoint.raise();
  vary_work().stop_ausgabe.raise();
  setlocuspoint();
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "M"}));
  EXPECT_EQ(facts().picture.pseudoname.get()->n, 1);  // the counter still advances
}

TEST_F(WS2Vary, QuickDrawingLeavesNumeralFreePointsOutOfThePass) {
  pt("7", 200, 200);
  pt("A", 10, 40);
  facts().session.locus_data.set({1, 0, 0});
  vary3("p", "A", 12, 40, 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"7", "A"}));
  EXPECT_EQ(count(196, 196, 204, 204, ws2::kRed), 0);
  facts().session.locus_data.set({0, 0, 0});
  vary3("p", "A", 14, 40, 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"7", "A"}));
  EXPECT_GT(count(196, 196, 204, 204, ws2::kRed), 0);
}

}  // namespace

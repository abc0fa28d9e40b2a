// Recomputation after a variation and the trace points of loci.
#include <cmath>
#include <cstring>
#include <random>
#include <stdexcept>

#include "drawing_fixture.h"
#include "kernel/winutil.h"
#include "kernel/winnames.h"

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

// ---- the pass that leaves what did not change -------------------------------------

namespace {

// The same term bit for bit (a real and its negative zero differ).
bool bitwise(const Term& a, const Term& b) {
  if (a.type() != b.type()) return false;
  if (a.is_real()) {
    const double x = a.as_real(), y = b.as_real();
    return std::memcmp(&x, &y, sizeof x) == 0;
  }
  if (!a.is_compound() && !a.is_list()) return a == b;
  if (a.functor() != b.functor() || a.items().size() != b.items().size()) return false;
  for (std::size_t i = 0; i < a.items().size(); ++i)
    if (!bitwise(a.items()[i], b.items()[i])) return false;
  return true;
}

struct Move {
  std::string kind, name;
  double x = 0, y = 0, d = 0;
  bool locus = false;  // the pass of a locus run
  bool quick = false;  // a pass of quick drawing, which leaves numeral free points out
  bool fails = false;  // a drag of the line L whose offset overflows at L
};

// A figure of free points, a free number and a free line, and COUNT objects
// constructed at random over them: lines, rays, midpoints, perpendiculars,
// parallels, circles (some with a radius that follows the number), lengths,
// angles, sums, intersections that come and go; a point on a constructed line,
// an object that names one defined after it, hidden objects; with DUPLICATE,
// a second object of an earlier one's name; with SCALED, the unit of length
// set by two free points. TRAP 1 adds a free point of a numeral name between
// the others, which quick drawing leaves out of the pass; TRAP 2 a point on a
// line given by its definition, between two lines of that definition (the
// first line of that definition in the table's order of the moment carries it).
// Some points have a mark of their own, and three points, three lines and two
// circles each lie on one another, so that their labels are written at one
// place: a wider one over a narrower one, then a narrower one over that; the
// two halves of a segment have one length.
void random_figure(std::mt19937& rng, int count, bool duplicate, bool scaled, int trap) {
  auto& f = facts();
  f.picture.obj.clear();
  f.picture.hidden.clear();
  f.picture.objpntshape.clear();
  std::vector<std::string> points, lines, rays, circles, numbers;
  auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int i = 0; i < 4; ++i) {
    const std::string p = "P" + std::to_string(i);
    f.picture.obj.add({p, so::punkt(), ao::p(coord(40, 360), coord(40, 280))});
    points.push_back(p);
    if (trap == 1 && i == 1) f.picture.obj.add({"9", so::punkt(), ao::p(coord(40, 360), coord(40, 280))});
  }
  f.picture.obj.add({"a", so::zahl(), ao::r(2)});
  numbers.push_back("a");
  f.picture.obj.add({"L", so::gerade(), ao::g(50, 60, 3, 1)});
  lines.push_back("L");
  if (scaled) {
    // The unit of length set by two of the free points, which the drags move.
    const Term norm = so::norm(n("P0"), n("P1"), so::z(5));
    if (auto v = transform(norm)) f.picture.obj.add({"N", norm, *v});
  }
  auto pick = [&](const std::vector<std::string>& v) { return n(v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(rng)]); };
  for (int i = 0, tries = 0; i < count && tries < 50 * count; ++tries) {
    const std::string name = "o" + std::to_string(i);
    Term def;
    std::vector<std::string>* kind = nullptr;
    switch (coord(0, 11)) {
      case 0: def = so::g(pick(points), pick(points)), kind = &lines; break;
      case 1: def = so::h(pick(points), pick(points)), kind = &rays; break;
      case 2: def = so::mp(pick(points), pick(points)), kind = &points; break;
      case 3: def = so::ortho(pick(points), pick(lines)), kind = &lines; break;
      case 4: def = so::par(pick(points), pick(lines)), kind = &lines; break;
      case 5: def = so::k(pick(points), pick(points)), kind = &circles; break;
      case 6: def = so::kr(pick(points), pick(numbers)), kind = &circles; break;
      case 7: def = so::l(pick(points), pick(points)), kind = &numbers; break;
      case 8: def = so::w(pick(points), pick(points), pick(points)), kind = &numbers; break;
      case 9: def = so::sum(pick(numbers), so::z(0.5)), kind = &numbers; break;
      case 10:
        if (circles.empty()) continue;
        def = so::schnp(pick(lines), pick(circles)), kind = &points;
        break;
      default:
        if (circles.size() < 2) continue;
        def = so::schnp(pick(circles), pick(circles)), kind = &points;
        break;
    }
    auto v = transform(def);
    if (!v) continue;
    f.picture.obj.add({name, def, *v});
    kind->push_back(name);
    if (coord(0, 4) == 0) f.picture.hidden.add({name});
    ++i;
  }
  const std::pair<std::vector<std::string>, Term> together[] = {
      {{"U", "Uvw", "V"}, so::mp(n("P0"), n("P2"))},
      {{"u", "uvw", "v"}, so::g(n("P1"), n("P3"))},
      {{"c", "cxy"}, so::k(n("P2"), n("P0"))},
  };
  for (const auto& [names, def] : together)
    if (auto v = transform(def))
      for (const std::string& name : names) f.picture.obj.add({name, def, *v});
  // The halves of a segment: one value written at two places.
  for (const auto& [name, def] : {std::pair{"e1", so::l(n("P0"), n("U"))}, std::pair{"e2", so::l(n("U"), n("P2"))}})
    if (auto v = transform(def)) f.picture.obj.add({name, def, *v});
  const char* marks[] = {"circle", "pixel", "cross", "square"};
  for (const std::string& p : points)
    if (coord(0, 2) == 0) f.picture.objpntshape.add({p, marks[coord(0, 3)]});
  // A point on a constructed line, and what hangs on it.
  const Term line = pick(lines);
  if (auto lv = transform(line)) {
    double x, y, dx, dy;
    if (ao::match_g(*lv, x, y, dx, dy)) {
      f.picture.obj.add({"Q", so::punktauf(line), ao::p(x + dx, y + dy)});
      const Term m = so::mp(n("Q"), pick(points));
      if (auto mv = transform(m)) f.picture.obj.add({"QM", m, *mv});
    }
  }
  if (trap == 2) {
    const Term line = so::g(n("P0"), n("P1"));
    if (auto lv = transform(line)) {
      f.picture.obj.add({"G1", line, *lv});
      f.picture.obj.add({"R", so::punktauf(line), *findpoint(n("P0"))});
      f.picture.obj.add({"G2", line, *lv});
      const Term m = so::mp(n("R"), n("P2"));
      if (auto mv = transform(m)) f.picture.obj.add({"RM", m, *mv});
    }
  }
  // An object in front that names the last point, and a duplicate name.
  const Term fwd = so::mp(n(points.back()), n("P0"));
  f.picture.obj.add_front({"F", fwd, transform(fwd).value_or(ao::p(0, 0))});
  if (duplicate) {
    const fact::obj& first = f.picture.obj[f.picture.obj.size() / 2];
    f.picture.obj.add({first.name, so::mp(n("P1"), n("P2")), *transform(so::mp(n("P1"), n("P2")))});
  }
}

std::vector<Move> random_moves(std::mt19937& rng) {
  std::vector<Move> moves;
  auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int m = 0; m < 16; ++m) {
    const int what = coord(0, 11);
    if (what == 0) moves.push_back({"z", "a", 0, 0, coord(-2, 2) * 0.5});
    else if (what == 1) moves.push_back({"g", "L", static_cast<double>(coord(0, 400)), static_cast<double>(coord(0, 300))});
    else if (what == 2 && !moves.empty()) moves.push_back(moves.back());  // the same place again
    else if (what == 3) moves.push_back({"g", "L", 2147483000.0, 0, 0, false, false, true});
    else
      moves.push_back({"p", "P" + std::to_string(coord(0, 3)), static_cast<double>(coord(-20, 420)),
                       static_cast<double>(coord(-20, 340)), 0, coord(0, 7) == 0, what == 4});
  }
  return moves;
}

struct Seen {
  std::vector<fact::obj> objects;
  std::vector<int> drawing, strip;
  bool stopped = false, threw = false;
};

}  // namespace

// The pass that keeps what did not change, and replaces values in place, and
// draws with the stores of the drawing layer, against the pass that works out
// every object anew and takes each out and appends it, and draws each shape
// with a painter of its own: over figures and drags made at random (with drags
// that fail half way and passes of quick drawing), every object's value (bit
// for bit), the table's order, the drawing and the measuring strip are the
// same after every move, and the pass does keep values and stay in place, a
// figure with a unit of length too. The drawing holds labels, lengths and
// angles with their values or names, every kind of point mark, and labels
// written over others at one place, which the stores leave out where a later
// one covers them.
TEST_F(WS2Vary, APassThatKeepsWhatDidNotChangeMatchesThePlainPass) {
  std::size_t kept = 0, in_place = 0, kept_scaled = 0;
  TestLeftOut left_out;
  for (unsigned seed = 1; seed <= 30; ++seed) {
    std::mt19937 rng(seed);
    random_figure(rng, 12 + static_cast<int>(seed % 4) * 8, seed % 10 == 0, seed % 3 == 0, static_cast<int>(seed % 5));
    // Lengths and angles in the strip only, or written in the drawing by their
    // values or their names; a decimal point or comma; each kind of point mark.
    auto& config = facts().config;
    config.radiobutton.remove_all([](const fact::radiobutton& r) { return r.group == "magnitudes"; });
    config.radiobutton.add({"magnitudes", static_cast<std::int16_t>(1 + seed % 3)});
    config.checkbstate.remove_all([](const fact::checkbstate& c) { return c.name == "comma"; });
    config.checkbstate.add({"comma", static_cast<int>(seed / 3 % 2)});
    const char* marks[] = {"square", "cross", "pixel", "circle"};
    config.point_shape.set({marks[seed / 2 % 4]});
    const PictureFacts start = facts().picture;
    const std::vector<Move> moves = random_moves(rng);
    std::vector<std::vector<Seen>> runs;
    for (bool plain : {true, false}) {
      set_plain_recomputation(plain);
      test_SetPainterPerCall(plain);
      auto& f = facts();
      f.picture = start;
      vary_work().clear();
      f.session.locuspoint.lower();
      f.session.locus_data.clear();
      clearWin(winname::drawing);
      clearWin(winname::measure);
      std::vector<Seen> seen;
      for (const Move& m : moves) {
        if (m.kind == "g") drag_state("g", "L", m.fails ? -2147483647 : 10, 0);
        if (m.locus) f.session.locuspoint.raise();
        if (m.quick) f.session.locus_data.set({1, 0, 0});
        bool threw = false;
        try {
          vary3(m.kind, m.name, m.x, m.y, m.d);
        } catch (const std::range_error&) {
          threw = true;
        }
        f.session.locuspoint.lower();
        f.session.locus_data.clear();
        if (!plain) {
          kept += kept_by_last_pass();
          if (seed % 3 == 0) kept_scaled += kept_by_last_pass();
          if (last_pass_in_place()) ++in_place;
        }
        seen.push_back({f.picture.obj.all(), test_GrabImage(win).pixels, test_GrabImage(strip).pixels,
                        vary_work().stop_ausgabe.on(), threw});
        const TestLeftOut out = test_LeftOut();
        left_out.again += out.again;
        left_out.in_box += out.in_box;
      }
      runs.push_back(std::move(seen));
    }
    set_plain_recomputation(false);
    test_SetPainterPerCall(false);
    for (std::size_t m = 0; m < moves.size(); ++m) {
      const Seen &a = runs[0][m], &b = runs[1][m];
      SCOPED_TRACE("seed " + std::to_string(seed) + ", move " + std::to_string(m));
      ASSERT_EQ(a.objects.size(), b.objects.size());
      for (std::size_t i = 0; i < a.objects.size(); ++i) {
        ASSERT_EQ(a.objects[i].name, b.objects[i].name);
        ASSERT_TRUE(bitwise(a.objects[i].val, b.objects[i].val))
            << a.objects[i].name << ": " << a.objects[i].val.debug() << " / " << b.objects[i].val.debug();
      }
      EXPECT_EQ(a.stopped, b.stopped);
      EXPECT_EQ(a.threw, b.threw);
      EXPECT_TRUE(a.drawing == b.drawing);
      EXPECT_TRUE(a.strip == b.strip);
    }
  }
  EXPECT_GT(kept, 0u);
  EXPECT_GT(kept_scaled, 0u);
  EXPECT_GT(in_place, 0u);
  EXPECT_GT(left_out.again, 0u);
  EXPECT_GT(left_out.in_box, 0u);
}

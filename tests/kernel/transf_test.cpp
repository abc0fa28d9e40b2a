#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "common/factio.h"
#include "common/facts.h"
#include "kernel/hooks.h"
#include "kernel/transf.h"
#include "kernel/winnames.h"
#include "platform/testhooks.h"
#include "platform/window.h"

namespace {

using so::n;
using so::z;

// Every dialog shown during a test: its title and texts, and what it answered.
struct DialogLog {
  std::vector<std::string> shown;  // title + " | " + texts
  std::vector<std::string> answers;  // queued answers of questions; "" closes

  void install() {
    test_ClearModalHooks();
    test_SetModalHook([this](Win dlg) {
      std::string s;
      for (const auto& t : test_Texts(dlg)) s += t + ";";
      shown.push_back(s);
      if (!answers.empty()) {
        std::string a = answers.front();
        answers.erase(answers.begin());
        if (!a.empty()) {
          test_Type(dlg, a);
          test_Key(dlg, k_enter);
          return;
        }
      }
      test_Close(dlg);
    });
  }
  bool any_contains(const std::string& part) const {
    for (const auto& s : shown)
      if (s.find(part) != std::string::npos) return true;
    return false;
  }
};

class K2Transform : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& f = facts();
    f.picture.clear();
    f.session.clear();
    f.window.w_handle.clear();
    f.language.mess.clear();
    f.language.mess.add({"n", 1302, {"#1"}, "no object #1"});
    f.language.mess.add({"n", 1306, {}, "division by zero"});
    f.language.mess.add({"n", 8007, {}, "not a free point"});
    f.language.mess.add({"f", 1302, {}, "number?"});
    f.language.mess.add({"f", 1104, {"#1"}, "value of #1?"});
    log.install();
    pt("A", 100, 100);
    pt("B", 230, 100);
  }
  void TearDown() override {
    test_ClearModalHooks();
    kernel_hooks() = KernelHooks{};
  }
  void pt(const std::string& name, double x, double y) { facts().picture.obj.add({name, so::punkt(), ao::p(x, y)}); }
  void put(const std::string& name, const Term& def) {
    auto v = transform(def);
    ASSERT_TRUE(v) << def.debug();
    facts().picture.obj.add({name, def, *v});
  }
  double num(const Term& def) {
    auto v = transform(def);
    double x = std::nan("");
    if (v) ao::match_r(*v, x);
    return x;
  }
  DialogLog log;
};

TEST_F(K2Transform, Arithmetic) {
  EXPECT_EQ(num(so::neg(z(2))), -2);
  EXPECT_EQ(num(so::sum(z(2), z(3))), 5);
  EXPECT_EQ(num(so::dif(z(2), z(3))), -1);
  EXPECT_EQ(num(so::prod(z(2), z(3))), 6);
  EXPECT_EQ(num(so::quot(z(3), z(2))), 1.5);
  EXPECT_EQ(num(so::sqrt(z(4))), 2);
  EXPECT_EQ(num(so::l(n("A"), n("B"))), 5);  // 130 units at 26 per unit
  EXPECT_DOUBLE_EQ(num(so::quot(z(1), z(1e-300))), 1e300);
  EXPECT_TRUE(log.shown.empty());
  EXPECT_FALSE(transform(so::sqrt(z(0))));
  EXPECT_FALSE(transform(so::sqrt(z(-1))));
  EXPECT_TRUE(log.shown.empty());
  // Division by zero, and an overflowing quotient, are reported.
  EXPECT_FALSE(transform(so::quot(z(1), z(0))));
  EXPECT_EQ(log.shown.size(), 1u);
  EXPECT_TRUE(log.any_contains("division by zero"));
  EXPECT_FALSE(transform(so::quot(z(1e300), z(1e-300))));
  EXPECT_EQ(log.shown.size(), 2u);
  // Not evaluated: free objects and bare names.
  EXPECT_FALSE(transform(so::punkt()));
  EXPECT_FALSE(transform(n("A")));
}

TEST_F(K2Transform, AnglesAndVectors) {
  pt("C", 100, 0);
  EXPECT_NEAR(num(so::w(n("B"), n("A"), n("C"))), 90, 1e-9);
  // Within 0.057 degrees of a right angle the angle snaps to 90.
  pt("D", 100 + 0.0005 * 130, 0);
  EXPECT_NEAR(num(so::w(n("B"), n("A"), n("D"))), 90, 1e-9);
  EXPECT_FALSE(transform(so::w(n("A"), n("A"), n("C"))));  // vertex on a leg point
  EXPECT_NEAR(*vektorwinkel(ao::v(1, 0), ao::v(0, 1)), 90, 1e-9);
  EXPECT_NEAR(*vektorwinkel(ao::v(1, 0), ao::v(-1, 0)), 180, 1e-9);
  EXPECT_EQ(*vektorwinkel(ao::v(1, 0), ao::v(1, 0)), 0);
  double w45 = *vektorwinkel(ao::v(1, 0), ao::v(1, 1));
  EXPECT_LT(w45, 45);
  EXPECT_NEAR(w45, 45, 1e-9);
  EXPECT_GT(*vektorwinkel(ao::v(1, 0), ao::v(-1, 1)), 135);
  EXPECT_DOUBLE_EQ(*transf::acos(0.0009), transf::pi / 2.0);  // the right-angle snap
  EXPECT_FALSE(transf::acos(std::nan("")));
  EXPECT_FALSE(vektorwinkel(ao::v(0, 0), ao::v(1, 0)));
  EXPECT_TRUE(nullvektor(0.0009, 0.0009));
  EXPECT_FALSE(nullvektor(0.002, 0));
  EXPECT_FALSE(nullvektor(0, -0.002));
  EXPECT_DOUBLE_EQ(transf::grad(transf::radiant(30)), 30);
}

TEST_F(K2Transform, LinesRaysSegmentsAndTurns) {
  pt("A2", 100, 100);
  EXPECT_FALSE(transform(so::g(n("A"), n("A"))));
  EXPECT_FALSE(transform(so::g(n("A"), n("A2"))));  // two points at one place
  EXPECT_FALSE(transform(so::h(n("A"), n("A2"))));
  EXPECT_EQ(*transform(so::s(n("A"), n("A2"))), ao::polya({100, 100, 100, 100}));
  EXPECT_FALSE(transform(so::s(n("A"), n("A"))));
  EXPECT_EQ(*transform(so::g(n("A"), n("B"))), ao::g(100, 100, 130, 0));
  // Turned by 90 degrees: up on the screen.
  auto up = transform(so::hg(so::h(n("A"), n("B")), z(90)));
  double x, y, dx, dy;
  ASSERT_TRUE(up && ao::match_h(*up, x, y, dx, dy));
  EXPECT_NEAR(dx, 0, 1e-6);
  EXPECT_NEAR(dy, -130, 1e-6);
  // Points by distance on a ray; midpoint and reflection.
  EXPECT_EQ(*transform(so::pt(so::h(n("A"), n("B")), z(2))), ao::p(152, 100));
  EXPECT_EQ(*transform(so::mp(n("A"), n("B"))), ao::p(165, 100));
  EXPECT_EQ(*transform(so::ps(n("A"), n("B"))), ao::p(-30, 100));
  EXPECT_EQ(*transform(so::anfp(so::h(n("B"), n("A")))), ao::p(230, 100));
  EXPECT_EQ(*transform(so::poly({})), ao::polya({}));
  EXPECT_EQ(*transform(so::poly({n("A"), n("B")})), ao::polya({100, 100, 230, 100}));
  EXPECT_FALSE(transform(so::poly({n("A"), z(1)})));
}

TEST_F(K2Transform, CirclesAndIntersections) {
  EXPECT_FALSE(transform(so::kr(n("A"), z(0))));
  EXPECT_FALSE(transform(so::kr(n("A"), z(-1))));
  EXPECT_EQ(*transform(so::kr(n("A"), z(1))), ao::k(100, 100, 26));
  EXPECT_FALSE(transform(so::k(n("A"), z(3))));
  EXPECT_FALSE(transform(so::k(n("A"), n("A"))));
  put("k1", so::k(n("A"), n("B")));
  put("k2", so::k(n("B"), n("A")));
  auto p1 = transform(so::schnp(n("k1"), n("k2"))), p2 = transform(so::schnp(n("k2"), n("k1")));
  ASSERT_TRUE(p1 && p2);
  EXPECT_NE(*p1, *p2);
  double x1, y1, x2, y2;
  ao::match_p(*p1, x1, y1);
  ao::match_p(*p2, x2, y2);
  EXPECT_NEAR(x1, 165, 1e-6);
  EXPECT_LT(y1, 100);  // left of A -> B on the screen: above
  EXPECT_GT(y2, 100);
  // The perpendicular bisector in both orders: one line, opposite directions.
  double bx, by, ux, uy, cx, cy, vx, vy;
  ASSERT_TRUE(ao::match_g(*transform(so::ms(n("A"), n("B"))), bx, by, ux, uy));
  ASSERT_TRUE(ao::match_g(*transform(so::ms(n("B"), n("A"))), cx, cy, vx, vy));
  EXPECT_NEAR(bx, 165, 1e-6);
  EXPECT_NEAR(cx, 165, 1e-6);
  EXPECT_NEAR(ux, 0, 1e-6);
  EXPECT_NEAR(uy, -vy, 1e-6);
  EXPECT_GT(uy, 0);  // from the point left of A -> B down to the point right of it
  // Thales circle and the arc of constant angle.
  EXPECT_EQ(*transform(so::thales(n("A"), n("B"))), ao::k(165, 100, 65));
  double mx, my, r;
  ASSERT_TRUE(ao::match_k(*transform(so::fasskr(n("A"), n("B"), z(90))), mx, my, r));
  EXPECT_NEAR(mx, 165, 1e-6);
  EXPECT_NEAR(my, 100, 1e-6);
  EXPECT_EQ(*transform(so::krmp(so::k(n("A"), n("B")))), ao::p(100, 100));
}

TEST_F(K2Transform, ParallelsAndPerpendiculars) {
  pt("P", 150, 50);
  double x, y, dx, dy;
  auto above = transform(so::paral(n("A"), n("B"), z(1)));
  auto below = transform(so::paral(n("A"), n("B"), z(-1)));
  ASSERT_TRUE(above && ao::match_g(*above, x, y, dx, dy));
  EXPECT_NEAR(y, 74, 1e-6);
  EXPECT_NEAR(dy, 0, 1e-6);
  ASSERT_TRUE(below && ao::match_g(*below, x, y, dx, dy));
  EXPECT_NEAR(y, 126, 1e-6);
  EXPECT_FALSE(transform(so::paral(n("A"), n("B"), z(0))));
  // A ray written as a term stands for its line, for both.
  EXPECT_EQ(*transform(so::ortho(n("P"), so::h(n("A"), n("B")))), ao::g(150, 50, 0, -130));
  EXPECT_EQ(*transform(so::par(n("P"), so::h(n("A"), n("B")))), ao::g(150, 50, 130, 0));
  EXPECT_TRUE(log.shown.empty());
  // A named ray likewise, without a complaint that it is no line.
  put("r", so::h(n("A"), n("B")));
  EXPECT_EQ(*transform(so::ortho(n("P"), n("r"))), ao::g(150, 50, 0, -130));
  EXPECT_EQ(*transform(so::par(n("P"), n("r"))), ao::g(150, 50, 130, 0));
  EXPECT_TRUE(log.shown.empty());
}

TEST_F(K2Transform, UnitStep) {
  EXPECT_EQ(*transform(so::norm(n("A"), n("B"), z(10))), ao::polya({100, 100, 230, 100}));
  EXPECT_DOUBLE_EQ(get_streckf(), 13);
  EXPECT_FALSE(transform(so::norm(n("A"), n("B"), z(0))));
  EXPECT_DOUBLE_EQ(get_streckf(), 13);
  // Two free points at one place would make the factor 0: refused, factor kept.
  pt("A2", 100, 100);
  EXPECT_FALSE(transform(so::norm(n("A"), n("A2"), z(1))));
  EXPECT_DOUBLE_EQ(get_streckf(), 13);
  ASSERT_TRUE(transform(so::norm(n("A"), n("B"), z(5))));
  EXPECT_DOUBLE_EQ(get_streckf(), 26);
  EXPECT_EQ(facts().picture.streckfaktor.size(), 1u);
  EXPECT_TRUE(log.shown.empty());
}

TEST_F(K2Transform, UnitStepOfAConstructedPointEndsThePicking) {
  put("M", so::mp(n("A"), n("B")));
  std::vector<Event> seen;
  Win w = win_Create(w_toplevel, Rct{0, 0, 200, 200}, winname::drawing, 0, 0, [&](Win, const Event& e) {
    if (e.type == e_mousedown) seen.push_back(e);
    return true;
  });
  facts().window.w_handle.add({winname::drawing, w});
  EXPECT_FALSE(transform(so::norm(n("M"), n("B"), z(1))));
  EXPECT_TRUE(log.any_contains("not a free point"));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].button, 1);
  EXPECT_EQ(seen[0].pnt, (Pnt{0, 0}));
  EXPECT_EQ(log.shown.size(), 1u);  // B was not looked at
  win_Destroy(w);
}

TEST_F(K2Transform, NamesThatDoNotResolve) {
  put("g", so::g(n("A"), n("B")));
  EXPECT_FALSE(findpoint(n("g")));
  EXPECT_EQ(log.shown.size(), 1u);
  EXPECT_TRUE(log.any_contains("no object g"));
  facts().session.quickmodus.raise();
  EXPECT_FALSE(findpoint(n("g")));
  EXPECT_EQ(log.shown.size(), 1u);
  EXPECT_EQ(*findnumber(z(2.5)), ao::r(2.5));
}

TEST_F(K2Transform, QuickModeAsksForAMissingNumber) {
  std::vector<std::string> lines, listed;
  kernel_hooks().prog_addLine = [&](const std::string& l) { lines.push_back(l); };
  kernel_hooks().add_list = [&](const Term&, const std::string& name) { listed.push_back(name); };
  facts().session.quickmodus.raise();
  log.answers = {"3"};
  auto c = transform(so::kr(n("A"), n("r")));
  ASSERT_TRUE(c);
  EXPECT_EQ(*c, ao::k(100, 100, 78));
  EXPECT_TRUE(log.any_contains("value of r?"));
  const auto& obj = facts().picture.obj;
  ASSERT_EQ(obj.size(), 3u);
  EXPECT_EQ(obj[2].name, "r");
  EXPECT_EQ(obj[2].def, so::zahl());
  EXPECT_EQ(obj[2].val, ao::r(3));
  ASSERT_EQ(facts().picture.kschr.size(), 1u);
  EXPECT_EQ(facts().picture.kschr[0].key, "r");
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(listed, std::vector<std::string>{"r"});
  // Now the number exists: no further question.
  EXPECT_TRUE(transform(so::kr(n("A"), n("r"))));
  EXPECT_EQ(log.shown.size(), 1u);
  // A text that is no number, and a cancelled question, fail silently.
  log.answers = {"abc"};
  EXPECT_FALSE(transform(so::kr(n("A"), n("s"))));
  EXPECT_FALSE(transform(so::kr(n("A"), n("s"))));  // closed: "esc"
  EXPECT_EQ(log.shown.size(), 3u);
  EXPECT_EQ(facts().picture.obj.size(), 3u);
  // A name taken by an object of another kind never gets a second object.
  EXPECT_FALSE(transform(so::kr(n("A"), n("B"))));
  EXPECT_EQ(log.shown.size(), 3u);
  EXPECT_EQ(facts().picture.obj.size(), 3u);
}

TEST_F(K2Transform, QuickModeOffNamesTheMissingNumber) {
  EXPECT_FALSE(transform(so::kr(n("A"), n("r"))));
  ASSERT_EQ(log.shown.size(), 1u);
  EXPECT_TRUE(log.any_contains("no object r"));
  EXPECT_EQ(facts().picture.obj.size(), 2u);
}

TEST_F(K2Transform, TypedNumber) {
  log.answers = {" 2.5 ", "x"};
  EXPECT_EQ(*transform(so::zahl()), ao::r(2.5));
  EXPECT_FALSE(transform(so::zahl()));
  EXPECT_FALSE(transform(so::zahl()));  // closed
  EXPECT_EQ(log.shown.size(), 3u);
}

TEST_F(K2Transform, LookupsFollowTheTable) {
  auto& obj = facts().picture.obj;
  EXPECT_EQ(*findpoint(n("A")), ao::p(100, 100));
  // An object of the same name in front is found first; one of another kind is skipped.
  obj.add_front({"A", so::zahl(), ao::r(7)});
  obj.add_front({"A", so::punkt(), ao::p(1, 2)});
  EXPECT_EQ(*findpoint(n("A")), ao::p(1, 2));
  EXPECT_EQ(*findnumber(n("A")), ao::r(7));
  obj.remove_first([](const fact::obj& o) { return o.name == "A"; });
  EXPECT_EQ(*findpoint(n("A")), ao::p(100, 100));
  // Appended objects are found; a cleared and refilled table too.
  obj.add({"Q", so::punkt(), ao::p(5, 5)});
  EXPECT_EQ(*findpoint(n("Q")), ao::p(5, 5));
  auto saved = obj;
  obj.clear();
  EXPECT_FALSE(find_obj("Q"));
  obj = saved;
  EXPECT_EQ(*findpoint(n("Q")), ao::p(5, 5));
  EXPECT_EQ(find_obj("Q")->name, "Q");
}

// The compound constructions stand for their expansions into the simple ones.
Term expansion(const Term& t) {
  const Term& a = t[0];
  const Term& b = t[1];
  auto mp = [](const Term& x, const Term& y) { return so::pt(so::h(x, y), so::quot(so::l(x, y), z(2.0))); };
  auto ms = [](const Term& x, const Term& y) {
    return so::g(so::schnp(so::k(x, y), so::k(y, x)), so::schnp(so::k(y, x), so::k(x, y)));
  };
  if (t.is(at::mp)) return mp(a, b);
  if (t.is(at::thales)) return so::k(mp(a, b), a);
  if (t.is(at::ps)) return so::pt(so::h(b, a), so::prod(z(2.0), so::l(b, a)));
  if (t.is(at::ms)) return ms(a, b);
  if (t.is(at::paral)) {
    Term q = so::pt(so::hg(so::h(a, b), z(90.0)), t[2]);
    return so::ortho(q, so::g(q, a));
  }
  return so::k(so::schnp(so::hg(so::h(a, b), so::dif(z(90.0), t[2])), ms(a, b)), a);  // fasskr
}

TEST_F(K2Transform, CompoundConstructionsGiveTheirExpansionsValuesAndMessages) {
  pt("A2", 100, 100);         // at A
  pt("F", 1e308, -1e308);     // so far away that distances overflow
  pt("N", 100 + 1e-9, 100);   // next to A
  put("r", so::h(n("A"), n("B")));
  const std::vector<std::pair<Term, Term>> points = {
      {n("A"), n("B")},  {n("B"), n("A")},  {n("A"), n("A")},  {n("A"), n("A2")}, {n("A"), n("X")},
      {n("X"), n("Y")},  {n("A"), z(3)},    {z(3), n("B")},    {n("r"), n("B")},  {n("A"), n("F")},
      {n("F"), n("A")},  {n("A"), n("N")},  {so::mp(n("A"), n("B")), so::ps(n("B"), n("A"))},
      {so::anfp(n("r")), so::pt(n("r"), so::quot(z(1), z(0)))},
  };
  const std::vector<Term> numbers = {z(1), z(-2.5), z(0), z(90), z(1e308), n("X"), so::l(n("A"), n("B"))};
  std::vector<Term> defs;
  for (const auto& [a, b] : points) {
    for (auto make : {&so::mp, &so::ms, &so::ps, &so::thales}) defs.push_back(make(a, b));
    for (const Term& x : numbers) {
      defs.push_back(so::paral(a, b, x));
      defs.push_back(so::fasskr(a, b, x));
    }
  }
  int values = 0;
  for (const Term& def : defs) {
    log.shown.clear();
    auto direct = transform(def);
    auto seen = log.shown;
    log.shown.clear();
    auto expanded = transform(expansion(def));
    ASSERT_EQ(direct.has_value(), expanded.has_value()) << def.debug();
    if (direct) {
      EXPECT_EQ(*direct, *expanded) << def.debug();
      ++values;
    }
    EXPECT_EQ(seen, log.shown) << def.debug();
  }
  EXPECT_GE(values, 30);
}

TEST_F(K2Transform, EachArgumentIsEvaluatedOnce) {
  // A number the user types, inside a point: asked once however often the
  // construction needs the point, and once for each level of nesting.
  pt("C", 150, 60);
  Term typed = so::pt(so::h(n("A"), n("C")), so::zahl());
  const std::vector<Term> defs = {
      so::mp(typed, n("B")),           so::ps(n("B"), typed),           so::ms(typed, n("B")),
      so::thales(typed, n("B")),       so::paral(typed, n("B"), z(1)),  so::fasskr(typed, n("B"), z(60)),
      so::par(typed, so::h(n("A"), n("B"))),
  };
  for (const Term& def : defs) {
    log.shown.clear();
    log.answers = {"1", "1"};
    EXPECT_TRUE(transform(def)) << def.debug();
    EXPECT_EQ(log.shown.size(), 1u) << def.debug();
  }
  Term chain = typed;
  for (int i = 0; i < 30; ++i) chain = i % 2 ? so::mp(chain, n("B")) : so::ps(n("B"), chain);
  log.shown.clear();
  log.answers = {"1", "1"};
  EXPECT_TRUE(transform(chain));
  EXPECT_EQ(log.shown.size(), 1u);
  // A parallel to a named ray through a point on another one: the ray is
  // taken as its line at once, and nothing complains.
  put("r", so::h(n("A"), n("B")));
  log.shown.clear();
  Term on_parallel = so::schnp(so::par(n("C"), n("r")), so::g(n("A"), n("C")));
  EXPECT_EQ(*transform(so::par(on_parallel, n("r"))), ao::g(150, 60, 130, 0));
  EXPECT_TRUE(log.shown.empty());
}

TEST_F(K2Transform, DefinitionsNestAsDeepAsAFileCanHold) {
  // Rays turned one inside the other, and points on rays through points on
  // rays: kMaxTermDepth evaluations one inside the other have a value, one
  // more has none, without a message.
  Term ray = so::h(n("A"), n("B"));
  for (int i = 1; i < kMaxTermDepth; ++i) ray = so::hg(ray, z(0));
  EXPECT_EQ(*transform(ray), ao::h(100, 100, 130, 0));
  EXPECT_FALSE(transform(so::hg(ray, z(0))));
  Term p = n("A");
  for (int i = 0; i < kMaxTermDepth / 2; ++i) p = so::pt(so::h(p, n("B")), z(0));
  EXPECT_EQ(*transform(p), ao::p(100, 100));
  EXPECT_FALSE(transform(so::kr(p, z(1))));
  EXPECT_TRUE(log.shown.empty());
}

// The name index of the object table against a plain scan, through every kind
// of change the table offers, in a long mixed sequence.
TEST(K2ObjIndex, AgreesWithAScanThroughEveryChange) {
  FactTable<fact::obj> t;
  const std::vector<std::string> names = {"A", "B", "C", "a", "b"};
  std::uint32_t seed = 12345;
  auto rnd = [&](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  auto check = [&](int step) {
    for (const auto& nm : names)
      for (int kind = 0; kind < 2; ++kind) {
        auto pred = [&](const fact::obj& o) { return kind == 0 || o.val.is(at::p); };
        const fact::obj* want = t.find([&](const fact::obj& o) { return o.name == nm && pred(o); });
        const fact::obj* got = t.find_named(nm, pred);
        ASSERT_EQ(want, got) << "step " << step << " name " << nm;
        if (kind == 0) ASSERT_EQ(t.has_named(nm), want != nullptr) << "step " << step << " name " << nm;
      }
    std::set<std::string> held;
    for (const fact::obj& o : t) held.insert(o.name);
    ASSERT_EQ(t.names_unique(), held.size() == t.size()) << "step " << step;
  };
  FactTable<fact::obj> saved;
  for (int step = 0; step < 3000; ++step) {
    const std::string& nm = names[rnd(names.size())];
    Term val = rnd(2) ? ao::p(step, 0) : ao::r(step);
    switch (rnd(13)) {
      case 0: case 1: case 2: t.add({nm, so::punkt(), val}); break;
      case 3: t.add_front({nm, so::punkt(), val}); break;
      case 4: t.remove_first([&](const fact::obj& o) { return o.name == nm; }); break;
      case 5: t.remove_all([&](const fact::obj& o) { return o.name == nm && o.val.is(at::r); }); break;
      case 6:  // the recomputation pattern: take each object out and put it back at the end
        for (std::size_t i = 0, n = t.size(); i < n; ++i) {
          fact::obj o = t[0];
          t.remove_first([&](const fact::obj& f) { return f == o; });
          t.add(o);
        }
        break;
      case 7: saved = t; break;
      case 8:
        if (rnd(4) == 0) t.clear();
        else if (!saved.empty()) t = saved;
        break;
      case 9: {  // through the index: the same facts go as with a scan
        const bool points = rnd(2);
        auto pred = [&](const fact::obj& o) { return !points || o.val.is(at::p); };
        FactTable<fact::obj> scanned = t;
        std::size_t want = scanned.remove_all([&](const fact::obj& o) { return o.name == nm && pred(o); });
        ASSERT_EQ(t.remove_all_named(nm, pred), want) << "step " << step;
        ASSERT_EQ(t.all(), scanned.all()) << "step " << step;
        break;
      }
      case 10:  // in place: a new value, sometimes a new name
        if (!t.empty()) {
          const std::size_t i = rnd(static_cast<std::uint32_t>(t.size()));
          const bool rename = rnd(2);
          t.change_at(i, [&](fact::obj& o) {
            o.val = val;
            if (rename) o.name = nm;
          });
          ASSERT_EQ(t[i].val, val) << "step " << step;
        }
        break;
      case 11:
        if (!t.empty()) {
          const std::size_t i = rnd(static_cast<std::uint32_t>(t.size()));
          const fact::obj want = t[i];
          ASSERT_EQ(t.take(i), want) << "step " << step;
        }
        break;
      case 12: {  // the first of the name replaced where it stands
        const fact::obj* first = t.find([&](const fact::obj& o) { return o.name == nm; });
        const std::ptrdiff_t at = first ? std::find_if(t.begin(), t.end(), [&](const fact::obj& o) { return &o == first; }) - t.begin() : -1;
        ASSERT_EQ(t.replace_first_named({nm, so::zahl(), val}), first != nullptr) << "step " << step;
        if (first) ASSERT_EQ(t[static_cast<std::size_t>(at)].def, so::zahl()) << "step " << step;
        break;
      }
    }
    check(step);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace

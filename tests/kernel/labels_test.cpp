// Label places, pens and angle-mark geometry: the rules that decide what is
// drawn where, checked on the facts they read and write.
#include <gtest/gtest.h>

#include "common/facts.h"
#include "kernel/anglemark.h"
#include "kernel/labels.h"
#include "kernel/pens.h"
#include "kernel/winnames.h"

namespace {

using so::n;
using so::z;

class K2Rules : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& f = facts();
    f.picture.clear();
    f.session.clear();
    f.config.clear();
    f.window.w_handle.clear();
    f.config.pen_basobj.set({Pen{2, 0, 0x0000FF}});
    f.config.pen_conobj.set({Pen{2, 0, 0xFF0000}});
    f.config.brush_sys.set({Brush{1, 0}});
    f.config.point_shape.set({"square"});
    f.config.checkbstate.add({"comma", 0});
  }
  void obj(const std::string& name, const Term& def, const Term& val) { facts().picture.obj.add({name, def, val}); }
  const fact::tpos* tpos(const std::string& key) {
    return facts().picture.tpos.find([&](const fact::tpos& t) { return t.name == key; });
  }
  void set_magnitudes(int m) {
    facts().config.radiobutton.clear();
    facts().config.radiobutton.add({"magnitudes", static_cast<std::int16_t>(m)});
  }
};

TEST_F(K2Rules, PointLabelKeepsItsShift) {
  obj("A", so::punkt(), ao::p(100, 200));
  auto p = findtextpos("A", "punkt", 105, 212);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->x, 105);
  EXPECT_EQ(p->y, 212);
  EXPECT_EQ(p->text, "A");
  EXPECT_EQ(*tpos("A"), (fact::tpos{"A", 105, 212, 0, 0}));
  p = findtextpos("A", "punkt", 305, 12);  // the point moved
  EXPECT_EQ(p->x, 305);
  EXPECT_EQ(*tpos("A"), (fact::tpos{"A", 0, 0, 0, 0}));
  // Two Right key presses: 3 units further right at every drawing, for good.
  facts().picture.tpos.remove_all([](const fact::tpos&) { return true; });
  facts().picture.tpos.add({"A", 0, 0, 6, 0});
  EXPECT_EQ(findtextpos("A", "punkt", 105, 212)->x, 108);
  EXPECT_EQ(findtextpos("A", "punkt", 105, 212)->x, 108);
  EXPECT_EQ(facts().picture.tpos.size(), 1u);
}

// A label's new place takes the place of its old fact: the places keep the
// order in which they were read, and a second fact of the same name (a file
// may hold one) never becomes the first.
TEST_F(K2Rules, LabelPlacesAreReplacedWhereTheyStand) {
  auto& t = facts().picture.tpos;
  t.add({"B", 0, 0, 2, 0});
  t.add({"A", 0, 0, 4, 0});
  t.add({"B", 0, 0, 8, 0});
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(findtextpos("A", "punkt", 100, 100)->x, 102);
    EXPECT_EQ(findtextpos("B", "punkt", 100, 100)->x, 101) << "pass " << pass;
  }
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0], (fact::tpos{"B", 0, 0, 2, 0}));
  EXPECT_EQ(t[1], (fact::tpos{"A", 0, 0, 4, 0}));
  EXPECT_EQ(t[2], (fact::tpos{"B", 0, 0, 8, 0}));
}

// A second object and a second label place of a name, as a file may hold:
// every label of the name is placed by the first object and the first place,
// also when it is asked for right after the fact before the second ones.
TEST_F(K2Rules, ASecondFactOfANameNeverPlacesALabel) {
  obj("g", so::gerade(), ao::g(0, 0, 100, 0));
  obj("X", so::punkt(), ao::p(50, 50));
  obj("g", so::gerade(), ao::g(0, 0, 0, 100));
  auto& t = facts().picture.tpos;
  t.add({"g", 0.5, -0.1, 0, 0});
  t.add({"X", 0, 0, 0, 0});
  t.add({"g", 0.2, 0.3, 0, 0});
  for (int round = 0; round < 3; ++round) {
    const auto p = findtextpos("g", "gerade", 3, 4);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 50, 1e-9) << "round " << round;
    EXPECT_NEAR(p->y, 10, 1e-9) << "round " << round;
    EXPECT_TRUE(findtextpos("X", "punkt", 55, 62));
  }
  EXPECT_EQ(t[2], (fact::tpos{"g", 0.2, 0.3, 0, 0}));
}

TEST_F(K2Rules, LineAndCircleLabelsFollowTheirFigure) {
  obj("g", so::gerade(), ao::g(0, 0, 100, 0));
  findtextpos("g", "gerade", 70, 10);
  EXPECT_DOUBLE_EQ(tpos("g")->a, 0.7);
  EXPECT_DOUBLE_EQ(tpos("g")->b, -0.1);
  facts().picture.obj.clear();
  obj("g", so::gerade(), ao::g(0, 0, 0, 100));
  auto p = findtextpos("g", "gerade", 0, 0);
  EXPECT_NEAR(p->x, -10, 1e-9);
  EXPECT_NEAR(p->y, 70, 1e-9);
  // One Up key press: 3 units up, folded into the relative place.
  facts().picture.tpos.remove_all([](const fact::tpos&) { return true; });
  facts().picture.tpos.add({"g", 0.7, -0.1, 0, 3});
  p = findtextpos("g", "gerade", 0, 0);
  EXPECT_NEAR(p->y, 67, 1e-9);
  EXPECT_EQ(tpos("g")->d, 0);
  EXPECT_NEAR(findtextpos("g", "gerade", 0, 0)->y, 67, 1e-9);

  obj("k", so::kreis(), ao::k(50, 50, 20));
  findtextpos("k", "kreis", 64, 36);
  EXPECT_DOUBLE_EQ(tpos("k")->a, 0.7);
  EXPECT_DOUBLE_EQ(tpos("k")->b, -0.7);
  facts().picture.obj.clear();
  obj("k", so::kreis(), ao::k(50, 50, 40));
  p = findtextpos("k", "kreis", 0, 0);
  EXPECT_NEAR(p->x, 78, 1e-9);
  EXPECT_NEAR(p->y, 22, 1e-9);
  // A missing object leaves the fact alone.
  EXPECT_FALSE(findtextpos("x", "kreis", 0, 0));
  EXPECT_FALSE(findtextpos("x", "gerade", 0, 0));
}

TEST_F(K2Rules, DegenerateFramesKeepTheirPlace) {
  // A circle of radius 0 and a length of two coincident points: the default
  // place, and the stored place untouched (no division by zero).
  obj("k", so::kreis(), ao::k(50, 50, 0));
  facts().picture.tpos.add({"k", 0.5, 0.5, 0, 0});
  auto p = findtextpos("k", "kreis", 60, 40);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->x, 60);
  EXPECT_EQ(*tpos("k"), (fact::tpos{"k", 0.5, 0.5, 0, 0}));
  obj("A", so::punkt(), ao::p(10, 10));
  obj("B", so::punkt(), ao::p(10, 10));
  obj("d", so::l(n("A"), n("B")), ao::r(0));
  set_magnitudes(3);
  p = findtextpos("d", "laenge", 10, 10);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->x, 10);
  EXPECT_FALSE(tpos("d"));
}

TEST_F(K2Rules, LengthTextsByMagnitudes) {
  obj("A", so::punkt(), ao::p(0, 0));
  obj("B", so::punkt(), ao::p(100, 0));
  obj("d", so::l(n("A"), n("B")), ao::r(2.95));
  obj("e", so::zahl(), ao::r(4));
  obj("u", so::norm(n("A"), n("B"), n("e")), ao::polya({0, 0, 100, 0}));
  obj("u2", so::norm(n("A"), n("B"), z(2)), ao::polya({0, 0, 100, 0}));
  obj("h", so::h(n("A"), n("B")), ao::h(0, 0, 100, 0));
  obj("P", so::pt(n("h"), n("e")), ao::p(104, 0));
  obj("Q", so::pt(n("h"), z(1.25)), ao::p(32.5, 0));
  obj("m", so::sum(z(1), z(1)), ao::r(2));
  obj("u3", so::norm(n("A"), n("B"), n("m")), ao::polya({0, 0, 100, 0}));
  struct Case {
    int magnitudes;
    const char* name;
    const char* text;  // nullptr: no text
  };
  const Case cases[] = {
      {2, "d", "3.0"},   {3, "d", "d"},     {2, "u", "4.0"}, {3, "u", "e"},     {2, "u2", "2.0"},
      {3, "u2", "2.0"},  {2, "Le_P", "4.0"}, {3, "Le_P", "e"}, {3, "Le_Q", "1.3"}, {2, "u3", nullptr},
      {3, "u3", "m"},    {2, "Le_X", nullptr},
  };
  for (const Case& c : cases) {
    set_magnitudes(c.magnitudes);
    auto f = get_obj("laenge", c.name);
    if (!c.text) {
      EXPECT_FALSE(f) << c.name;
      continue;
    }
    ASSERT_TRUE(f) << c.name;
    EXPECT_EQ(f->text, c.text) << c.name << " @" << c.magnitudes;
  }
  auto le = get_obj("laenge", "Le_P");
  EXPECT_EQ(le->dx, 104);
  // The comma option reaches the length texts.
  facts().config.checkbstate.clear();
  set_magnitudes(2);
  EXPECT_EQ(get_obj("laenge", "d")->text, "3,0");
}

TEST_F(K2Rules, PenPriorities) {
  obj("A", so::punkt(), ao::p(0, 0));
  EXPECT_EQ(*findpen("A", so::punkt()), (Pen{2, 0, 0x0000FF}));
  EXPECT_EQ(*findpen("K", so::punktauf(n("k"))), (Pen{2, 0, 0x0000FF}));
  EXPECT_EQ(*findpen("k", so::kreis()), (Pen{2, 0, 0x0000FF}));
  EXPECT_EQ(*findpen("M", so::mp(n("A"), n("B"))), (Pen{2, 0, 0xFF0000}));
  EXPECT_EQ(*findpen("s", so::s(n("A"), n("B"))), (Pen{2, 0, 0xFF0000}));
  facts().picture.objpen.add({"A", Pen{3, 1, 0x00FF00}});
  EXPECT_EQ(*findpen("A", so::punkt()), (Pen{3, 1, 0x00FF00}));
  facts().session.selected.add({"A"});
  EXPECT_EQ(*findpen("A", so::punkt()), kSelectPen);
  facts().session.selected.clear();
  EXPECT_EQ(*findpen("A", so::punkt()), (Pen{3, 1, 0x00FF00}));
  // An angle-mark key takes the mark's colour over its own pen.
  facts().picture.angle.add({"angle_w", 50, -5, 5, 0, 0, 0x123456});
  facts().picture.objpen.add({"angle_w", Pen{5, 0, 0}});
  EXPECT_EQ(*findpen("angle_w", so::w(n("A"), n("B"), n("C"))), (Pen{2, 0, 0x123456}));
  EXPECT_EQ(*findpen("w", so::w(n("A"), n("B"), n("C"))), (Pen{2, 0, 0xFF0000}));
  // The first mark of a key counts, and the marks are read afresh after each
  // change of their table (the looked-up pens are kept beside it).
  facts().picture.angle.add({"angle_w", 50, -5, 5, 0, 0, 0x654321});
  EXPECT_EQ(*findpen("angle_w", so::w(n("A"), n("B"), n("C"))), (Pen{2, 0, 0x123456}));
  facts().picture.angle.remove_first([](const fact::angle& a) { return a.colour == 0x123456; });
  EXPECT_EQ(*findpen("angle_w", so::w(n("A"), n("B"), n("C"))), (Pen{2, 0, 0x654321}));
  facts().picture.angle.clear();
  EXPECT_EQ(*findpen("angle_w", so::w(n("A"), n("B"), n("C"))), (Pen{5, 0, 0}));
  facts().picture.objpen.remove_all([](const fact::objpen& p) { return p.name == "angle_w"; });
  EXPECT_EQ(*findpen("angle_w", so::w(n("A"), n("B"), n("C"))), (Pen{2, 0, 0xFF0000}));
  facts().config.pen_conobj.clear();
  EXPECT_FALSE(findpen("w", so::w(n("A"), n("B"), n("C"))));
  // Shapes and brushes.
  EXPECT_EQ(*findshape("A"), "square");
  facts().session.locuspoint.raise();
  EXPECT_EQ(*findshape("A"), "pixel");
  facts().picture.objpntshape.add({"A", "cross"});
  EXPECT_EQ(*findshape("A"), "cross");
  EXPECT_EQ(*findbrush("p"), (Brush{1, 0}));
  facts().picture.objbrush.add({"p", Brush{2, 0xFF}});
  EXPECT_EQ(*findbrush("p"), (Brush{2, 0xFF}));
}

TEST_F(K2Rules, AngleLegsAndAnchor) {
  obj("S", so::punkt(), ao::p(100, 100));
  obj("A", so::punkt(), ao::p(200, 100));
  obj("B", so::punkt(), ao::p(100, 0));
  auto l = find_angle(so::w(n("A"), n("S"), n("B")), ao::r(90));
  ASSERT_TRUE(l);
  EXPECT_EQ(l->r, 90);
  EXPECT_EQ(std::vector<double>({l->ax, l->ay, l->cx, l->cy}), std::vector<double>({100, 0, 200, 100}));
  auto swapped = find_angle(so::w(n("B"), n("S"), n("A")), ao::r(90));
  EXPECT_EQ(std::vector<double>({swapped->ax, swapped->ay, swapped->cx, swapped->cy}),
            std::vector<double>({100, 0, 200, 100}));
  EXPECT_EQ(*angle_namepos(50, 100, 0, 100, 100, 200, 100), (Pnt{120, 80}));
  EXPECT_FALSE(angle_namepos(50, 100, 100, 100, 100, 200, 100));
  EXPECT_EQ(find_angle(so::w(n("A"), n("S"), n("B")), ao::r(89.5))->r, 90);
  EXPECT_EQ(find_angle(so::w(n("A"), n("S"), n("B")), ao::r(0.4))->r, 0);
  EXPECT_FALSE(find_angle(so::w(n("A"), n("S"), n("X")), ao::r(1)));
  // A turned ray: the base ray's point, the value of the angle term.
  obj("h", so::h(n("S"), n("A")), ao::h(100, 100, 100, 0));
  auto t = find_angle(so::hg(so::h(n("S"), n("A")), z(-30)), ao::h(100, 100, 86.6, 50));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->r, -30);
  EXPECT_EQ(t->cx, 200);
  auto named = find_angle(so::hg(n("h"), z(40)), ao::h(100, 100, 76.6, -64.3));
  ASSERT_TRUE(named);
  EXPECT_EQ(named->cx, 200);
  EXPECT_EQ(*value(so::sum(z(10), z(5.5))), 16);
}

TEST_F(K2Rules, AngleTexts) {
  obj("alpha", so::zahl(), ao::r(40));
  obj("w1", so::w(n("A"), n("S"), n("B")), ao::r(90));
  obj("h1", so::hg(so::h(n("S"), n("A")), n("alpha")), ao::h(0, 0, 1, 0));
  obj("h2", so::hg(so::h(n("S"), n("A")), z(40)), ao::h(0, 0, 1, 0));
  facts().session.draw_window.set({winname::drawing});
  set_magnitudes(2);
  EXPECT_EQ(*get_text("w1", 90), "90");
  EXPECT_EQ(*get_text("h2", -30), "30");
  set_magnitudes(3);
  EXPECT_EQ(*get_text("w1", 90), "w1");
  EXPECT_EQ(*get_text("h1", 40), "alpha");
  EXPECT_EQ(*get_text("h2", 40), "40");
  facts().session.draw_window.set({winname::task_figure});
  EXPECT_FALSE(get_text("w1", 90));
  facts().session.draw_window.set({winname::drawing});
  facts().session.drule.set({"r1"});
  EXPECT_FALSE(get_text("w1", 90));
  // Layout defaults by the kind of the angle term; a stored layout wins.
  EXPECT_EQ(getanglepos("angle_h1", so::hg(n("h"), n("alpha"))).colour, 0x0000FF);
  EXPECT_EQ(getanglepos("angle_w1", so::w(n("A"), n("S"), n("B"))).colour, 0xFF0000);
  facts().picture.angle.add({"angle_w1", 80, 1, 2, 0, 0, 0x00FF00});
  AngleLayout l = getanglepos("angle_w1", so::w(n("A"), n("S"), n("B")));
  EXPECT_EQ(l.radius, 80);
  EXPECT_EQ(l.colour, 0x00FF00);
}

}  // namespace

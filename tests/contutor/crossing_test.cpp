// The construction tutor's judgement of an intersection in the tasks of the
// sample course: of two crossings of two loci only the one that the task
// means is right, typed or pointed in either order, and a drawn segment cut
// with a locus counts as its line where the task puts the point between its
// ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "box_log.h"
#include "../conexpert/expert_support.h"
#include "common/facts.h"
#include "conexpert/tables.h"
#include "contutor/kontutor.h"
#include "contutor/tables.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "platform/events.h"
#include "sample_tutor_task.h"
#include "shell/shellhooks.h"
#include "tasks/tables.h"
#include "tutor_records.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Where the kept point must lie: the fourth corner of the parallelogram ABCD,
// the midpoint of AB, or anywhere (a task that takes both crossings).
enum class At { anywhere, parallelogram, midpoint };

struct Case {
  int level;
  const char* task;
  int unit;                  // the length of AB typed in the unit
  Strings before;            // typed after the unit
  const char* point;         // the cut's point
  const char *first, *second;  // the objects cut, in this order
  bool right;
  At at = At::anywhere;
};

// A task of the sample course in the construction tutor, solved by typed
// steps in the program window; every box is closed with OK, a box with a
// field gets the next name of `names`.
class Crossings : public SampleTutorTask {
 protected:
  void SetUp() override {
    SampleTutorTask::SetUp();
    if (HasFatalFailure()) return;
    for (const char* f : {"PARALLEL.KON", "THALES.KON", "EQUILAT.KON"})
      fs::copy_file(fs::path(TARVEK_DATA) / "tasks" / f, root / "TASKS" / f, fs::copy_options::skip_existing);
    test_SetModalHook([this](Win dlg) {
      std::string text;
      for (const auto& t : test_Texts(dlg)) text += t;
      const auto layout = test_DialogLayout(dlg);
      if (!names.empty() && std::any_of(layout.begin(), layout.end(),
                                        [](const TestCtlLayout& c) { return c.kind == wc_edit; })) {
        test_Type(dlg, names.front());
        names.erase(names.begin());
      } else {
        boxes.push_back(text);
      }
      test_PressText(dlg, "OK");
    });
    command(163);  // the program window
  }

  // The task of the case with the unit AB placed from (100, 300) to the right
  // and the steps before the cut typed.
  void start(const Case& c) {
    ASSERT_NO_FATAL_FAILURE(take(c.level, c.task));
    // Lines through two points are drawn here whether or not the level offers them.
    auto ops = conops::conrules_facts().kon_regeln.get()->ops;
    ops.push_back("g");
    ktest::admit(ops);
    contutor::locus_facts().clear();
    tasks::tutorstep_facts().k_student.clear();
    if (!window(winname::program)) command(163);  // closed for pointing
    ASSERT_TRUE(window(winname::program));
    type_line("e = unit(A, B, " + std::to_string(c.unit) + ")");
    click(100, 300);
    click(100 + 26 * c.unit, 300);
    ASSERT_TRUE(obj("e"));
    for (const auto& line : c.before) {
      type_line(line);
      ASSERT_TRUE(obj(line.substr(0, line.find(' ')))) << line << " was kept";
    }
    boxes.clear();
  }

  // The distance from (X, Y) to the drawn value V (a point, a line, a circle
  // or a segment).
  static double distance(const Term& v, double x, double y) {
    double px, py, dx, dy;
    if (ao::match_p(v, px, py)) return std::hypot(x - px, y - py);
    if (ao::match_g(v, px, py, dx, dy)) return std::fabs((x - px) * dy - (y - py) * dx) / std::hypot(dx, dy);
    if (v.is(at::k, 2) && ao::match_p(v[0], px, py) && v[1].is_real())
      return std::fabs(std::hypot(x - px, y - py) - v[1].as_real());
    if (v.is(at::polya)) {
      const auto c = reals_of(v[0]);
      if (c.size() == 4) {
        const double ex = c[2] - c[0], ey = c[3] - c[1];
        const double t = std::clamp(((x - c[0]) * ex + (y - c[1]) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
        return std::hypot(x - c[0] - t * ex, y - c[1] - t * ey);
      }
    }
    return std::numeric_limits<double>::infinity();
  }
  // A place in the window on the drawn object NAME, as far from every other
  // drawn object as the object allows (one drawn in the same place aside).
  Pnt place_on(const std::string& name) {
    const fact::obj* o = obj(name);
    EXPECT_TRUE(o) << name;
    if (!o) return {};
    std::vector<std::pair<double, double>> candidates;
    double x, y, dx, dy;
    if (ao::match_g(o->val, x, y, dx, dy)) {
      for (double t = -3; t <= 3; t += 0.01) candidates.emplace_back(x + t * dx, y + t * dy);
    } else if (o->val.is(at::k, 2) && ao::match_p(o->val[0], x, y)) {
      const double r = o->val[1].as_real();
      for (int a = 0; a < 360; ++a)
        candidates.emplace_back(x + r * std::cos(a * M_PI / 180), y + r * std::sin(a * M_PI / 180));
    } else if (o->val.is(at::polya)) {
      const auto c = reals_of(o->val[0]);
      for (double t = 0.05; t <= 0.95; t += 0.01) candidates.emplace_back(c[0] + t * (c[2] - c[0]), c[1] + t * (c[3] - c[1]));
    }
    Pnt best{};
    double farthest = -1;
    for (const auto& [cx, cy] : candidates) {
      const double px = std::round(cx), py = std::round(cy);
      if (px < 10 || py < 40 || px > 600 || py > 440) continue;
      double nearest = std::numeric_limits<double>::infinity();
      for (const auto& other : facts().picture.obj)
        if (other.name != name && !(other.val == o->val)) nearest = std::min(nearest, distance(other.val, px, py));
      if (nearest > farthest) {
        farthest = nearest;
        best = Pnt{static_cast<int>(px), static_cast<int>(py)};
      }
    }
    EXPECT_GT(farthest, 20) << "no free place on " << name;
    return best;
  }

  // The cut of the case, typed or pointed with the intersection's operation.
  void cut(const Case& c, bool pointed) {
    if (!pointed) return type_line(std::string(c.point) + " = " + c.first + " & " + c.second);
    names = {c.point};
    command(163);  // the program window closed: it would cover the drawing
    ASSERT_FALSE(window(winname::program));
    ASSERT_TRUE(shell::call(shell::hooks().runFig, std::string("schnp")));
    for (const char* o : {c.first, c.second}) {
      const Pnt at = place_on(o);
      click(at.x, at.y);
    }
    EXPECT_TRUE(names.empty()) << "the point was named";
  }

  // The case's cut, judged right and kept where the task wants the point, or
  // judged a wrong intersection and removed.
  void expect_judged(const Case& c, bool pointed) {
    SCOPED_TRACE(std::string(c.task) + ": " + c.point + " = " + c.first + " & " + c.second +
                 (pointed ? ", pointed" : ", typed"));
    ASSERT_NO_FATAL_FAILURE(start(c));
    ASSERT_NO_FATAL_FAILURE(cut(c, pointed));
    const Term p = so::n(c.point);
    const Term g1 = contutor::kontutor::bestterm(so::n(c.first)), g2 = contutor::kontutor::bestterm(so::n(c.second));
    EXPECT_EQ(boxes, Strings{box(c.right ? 8032 : 8033, {p, g1, g2})});
    ASSERT_FALSE(ttest::k_student_records().empty());
    EXPECT_EQ(ttest::k_student_records().back(), (ttest::Record{"schnp", {c.right ? "r" : "p6"}, {}}));
    const fact::obj* made = obj(c.point);
    EXPECT_EQ(made != nullptr, c.right);
    if (!made) return;
    auto pos = [&](const char* name) {
      double x = 0, y = 0;
      const fact::obj* o = obj(name);
      EXPECT_TRUE(o && ao::match_p(o->val, x, y)) << name;
      return std::pair{x, y};
    };
    const auto [px, py] = pos(c.point);
    const auto [ax, ay] = pos("A");
    const auto [bx, by] = pos("B");
    if (c.at == At::parallelogram) {
      const auto [dx, dy] = pos("D");
      EXPECT_NEAR(px, dx + bx - ax, 1e-6);
      EXPECT_NEAR(py, dy + by - ay, 1e-6);
    } else if (c.at == At::midpoint) {
      EXPECT_NEAR(px, (ax + bx) / 2, 1e-6);
      EXPECT_NEAR(py, (ay + by) / 2, 1e-6);
    }
  }

  Strings boxes, names;
};

// D from its two circles, then MORE.
Strings parallel_d(Strings more, const char* d = "D = k1 & k2") {
  Strings out = {"k1 = circle_r(A, 4)", "k2 = circle_r(B, 5)", d};
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

// Two loci of a point meet twice; the order in which they are cut chooses the
// crossing, and only the crossing that meets the givens with the points drawn
// is the task's point. Where both crossings meet them, both orders are right.
TEST_F(Crossings, ACutOfTwoLociIsRightOnlyAtTheCrossingTheTaskMeans) {
  const Strings circles = parallel_d({"k3 = circle_r(D, 5)", "k4 = circle_r(B, 4)"});
  const Strings with_c = parallel_d({"c = parallel(D, line(A, B))", "k4 = circle_r(B, 4)"});
  const Strings with_b = parallel_d({"b = parallel(B, line(A, D))", "k3 = circle_r(D, 5)"});
  const Strings d_below = parallel_d({"k3 = circle_r(D, 5)", "k4 = circle_r(B, 4)"}, "D = k2 & k1");
  const Strings around_a = {"s = segment(A, B)", "c = line(A, B)", "k = circle_r(A, 3)"};
  const Strings around_b = {"s = segment(A, B)", "c = line(A, B)", "k = circle_r(B, 3)"};
  const Strings isoscel = {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 5)"};
  const Strings perpbis_c = {"M = midpoint(A, B)", "m = bisector(A, B)", "k = circle_r(M, 4)"};
  const Strings thales = {"t = thales(A, B)", "k = circle_r(A, 4)"};
  const Strings equilat = {"k1 = circle(A, B)", "k2 = circle(B, A)"};
  const Strings rightang = {"c = line(A, B)", "p = perp(A, c)", "k = circle_r(A, 4)"};
  const Case cases[] = {
      // C below D: ABCD is no parallelogram; the other crossing completes it.
      {6, "PARALLEL", 5, circles, "C", "k4", "k3", false},
      {6, "PARALLEL", 5, circles, "C", "k3", "k4", true, At::parallelogram},
      // The isosceles trapezoid ABCD.
      {6, "PARALLEL", 5, with_c, "C", "c", "k4", false},
      {6, "PARALLEL", 5, with_c, "C", "k4", "c", true, At::parallelogram},
      // C on B.
      {6, "PARALLEL", 5, with_b, "C", "k3", "b", false},
      {6, "PARALLEL", 5, with_b, "C", "b", "k3", true, At::parallelogram},
      // D below AB: the parallelogram is below too, and the orders change roles.
      {6, "PARALLEL", 5, d_below, "C", "k3", "k4", false},
      {6, "PARALLEL", 5, d_below, "C", "k4", "k3", true, At::parallelogram},
      // M 3 behind A, or 3 beyond B.
      {4, "PERPBIS", 6, around_a, "M", "c", "k", false},
      {4, "PERPBIS", 6, around_a, "M", "k", "c", true, At::midpoint},
      {4, "PERPBIS", 6, around_b, "M", "k", "c", false},
      {4, "PERPBIS", 6, around_b, "M", "c", "k", true, At::midpoint},
      // Either crossing is a figure of the task.
      {3, "ISOSCEL", 6, isoscel, "C", "k1", "k2", true},
      {3, "ISOSCEL", 6, isoscel, "C", "k2", "k1", true},
      {4, "PERPBIS", 6, perpbis_c, "C", "m", "k", true},
      {4, "PERPBIS", 6, perpbis_c, "C", "k", "m", true},
      {5, "THALES", 7, thales, "C", "k", "t", true},
      {5, "THALES", 7, thales, "C", "t", "k", true},
      {2, "EQUILAT", 5, equilat, "C", "k1", "k2", true},
      {2, "EQUILAT", 5, equilat, "C", "k2", "k1", true},
      {5, "RIGHTANG", 6, rightang, "C", "k", "p", true},
      {5, "RIGHTANG", 6, rightang, "C", "p", "k", true},
  };
  for (bool pointed : {false, true})
    for (const Case& c : cases) expect_judged(c, pointed);
}

// A cut with the drawn segment AB itself, or with the unit of length drawn
// as AB, is judged as the cut with its line where the task puts the point
// between A and B; a point that the task does not put there stays wrong.
// A click on AB takes the unit, drawn first: the segment s is only typed.
TEST_F(Crossings, ADrawnSegmentCountsAsItsLineWhereTheTaskPutsThePointBetweenItsEnds) {
  const Strings bisector = {"m = bisector(A, B)", "s = segment(A, B)"};
  const Strings circle = {"s = segment(A, B)", "k = circle_r(A, 3)"};
  const Strings rightang = {"s = segment(A, B)", "k = circle_r(A, 4)"};
  const Case cases[] = {
      {4, "PERPBIS", 6, bisector, "M", "m", "s", true, At::midpoint},
      {4, "PERPBIS", 6, bisector, "M", "s", "m", true, At::midpoint},
      {4, "PERPBIS", 6, bisector, "M", "m", "e", true, At::midpoint},
      {4, "PERPBIS", 6, bisector, "M", "e", "m", true, At::midpoint},
      {4, "PERPBIS", 6, circle, "M", "k", "s", true, At::midpoint},
      {4, "PERPBIS", 6, circle, "M", "s", "k", true, At::midpoint},
      {4, "PERPBIS", 6, circle, "M", "k", "e", true, At::midpoint},
      {4, "PERPBIS", 6, circle, "M", "e", "k", true, At::midpoint},
      // C lies on the bisector, not on AB.
      {4, "PERPBIS", 6, bisector, "C", "m", "s", false},
      {4, "PERPBIS", 6, bisector, "C", "e", "m", false},
      // C lies at a right angle to AB at A, 4 from A.
      {5, "RIGHTANG", 6, rightang, "C", "k", "s", false},
      {5, "RIGHTANG", 6, rightang, "C", "e", "k", false},
  };
  for (bool pointed : {false, true})
    for (const Case& c : cases)
      if (!pointed || (std::string(c.first) != "s" && std::string(c.second) != "s")) expect_judged(c, pointed);
}

// The help's last level cuts two drawn loci itself: in the order whose
// crossing is the task's point, whichever crossing D was taken at.
TEST_F(Crossings, TheHelpCutsTwoDrawnLociAtTheCrossingTheTaskMeans) {
  for (const char* d : {"D = k1 & k2", "D = k2 & k1"}) {
    SCOPED_TRACE(d);
    const Case c{6, "PARALLEL", 5, parallel_d({"k3 = circle_r(D, 5)", "k4 = circle_r(B, 4)"}, d), "C", "k3", "k4", true,
                 At::parallelogram};
    ASSERT_NO_FATAL_FAILURE(start(c));
    for (int i = 0; i < 3; ++i) test_Key(zeichnung, k_f1);
    ASSERT_EQ(boxes.size(), 3u);
    const fact::obj* made = obj("C");
    ASSERT_TRUE(made) << "the help made C";
    double x = 0, y = 0, dx = 0, dy = 0;
    ASSERT_TRUE(ao::match_p(made->val, x, y));
    ASSERT_TRUE(ao::match_p(obj("D")->val, dx, dy));
    EXPECT_NEAR(x, dx + 130, 1e-6);
    EXPECT_NEAR(y, dy, 1e-6);
    // The step the last box names is the one made, of the drawn loci.
    const Term k3 = so::n(c.first), k4 = so::n(c.second);
    EXPECT_TRUE(made->def == so::schnp(k3, k4) || made->def == so::schnp(k4, k3));
    EXPECT_EQ(boxes.back(), message_text("n", 8190, {so::equ(so::n("C"), contutor::kontutor::decterm(made->def))})
                                .value_or("<missing>"));
    EXPECT_EQ(ttest::k_student_records().back(), (ttest::Record{"schnp", {"h3"}, {}}));
  }
}

}  // namespace

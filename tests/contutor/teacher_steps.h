// A teacher's task in the construction tutor, worked by typed steps in the
// program window or by pointing: the unit AB typed and placed from (100, 300)
// to the right, then the steps. Every box is closed with OK and its text
// kept; a box with a field gets the next of `names` first.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "box_log.h"
#include "contutor/kgivens.h"
#include "kernel/termtext.h"
#include "tasks/student.h"
#include "tutor_records.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "shell/shellhooks.h"
#include "teacher_tasks.h"

namespace teacher {

class TeacherSteps : public TeacherTutorTask {
 protected:
  using Strings = std::vector<std::string>;
  void SetUp() override {
    TeacherTutorTask::SetUp();
    if (HasFatalFailure()) return;
    answer_boxes();
  }
  // Every box closed as said above: writing tasks clears the hook.
  void answer_boxes() {
    test_SetModalHook([this](Win dlg) {
      // A choice list of the help: its first line, or its last with `last_row`.
      if (Win list = win_GetCtlHandle(dlg, 180)) {
        std::string shown = "list:";
        for (const auto& l : test_DialogLayout(dlg))
          if (l.id == 180)
            for (const auto& t : l.texts) shown += " " + t;
        boxes.push_back(shown);
        lbox_SetSel(list, last_row ? lbox_CountAll(list) - 1 : 0, true);
        test_PressId(dlg, 1);
        return;
      }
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
  }
  // TASK with the unit AB of length UNIT and the lines BEFORE typed, each kept;
  // with OPS, only those operations admitted.
  void start(const std::string& task, int unit, const Strings& before, const Strings& ops = {}) {
    ASSERT_NO_FATAL_FAILURE(take(task));
    if (!ops.empty()) conops::conrules_facts().kon_regeln.set({ops});
    tasks::tutorstep_facts().k_student.clear();
    if (!window(winname::program)) command(163);
    ASSERT_TRUE(window(winname::program));
    type_line("e = unit(A, B, " + std::to_string(unit) + ")");
    click(100, 300);
    click(100 + 26 * unit, 300);
    ASSERT_TRUE(obj("e"));
    for (const auto& line : before) {
      type_line(line);
      ASSERT_TRUE(obj(line.substr(0, line.find(' ')))) << line << " was kept: " << testing::PrintToString(boxes);
    }
    boxes.clear();
  }
  // The position of the drawn point NAME.
  std::pair<double, double> pos(const std::string& name) {
    double x = 0, y = 0;
    const fact::obj* o = obj(name);
    EXPECT_TRUE(o && ao::match_p(o->val, x, y)) << name;
    return {x, y};
  }
  // A place on the drawn line or circle NAME about 25 window units from
  // (X, Y), on the side farther from the other drawn points.
  Pnt near_on(const std::string& name, double x, double y) {
    const fact::obj* o = obj(name);
    EXPECT_TRUE(o) << name;
    if (!o) return {};
    std::vector<std::pair<double, double>> candidates;
    double px, py, dx, dy;
    if (ao::match_g(o->val, px, py, dx, dy)) {
      const double len = std::hypot(dx, dy);
      const double t = ((x - px) * dx + (y - py) * dy) / (len * len);
      for (double s : {-25.0, 25.0}) candidates.emplace_back(px + t * dx + s * dx / len, py + t * dy + s * dy / len);
    } else if (o->val.is(at::k, 2) && ao::match_p(o->val[0], px, py)) {
      const double r = o->val[1].as_real(), a = std::atan2(y - py, x - px);
      for (double s : {-25.0, 25.0}) candidates.emplace_back(px + r * std::cos(a + s / r), py + r * std::sin(a + s / r));
    }
    Pnt best{};
    double farthest = -1;
    for (const auto& [cx, cy] : candidates) {
      double nearest = std::numeric_limits<double>::infinity();
      for (const auto& other : facts().picture.obj) {
        double qx, qy;
        if (ao::match_p(other.val, qx, qy)) nearest = std::min(nearest, std::hypot(cx - qx, cy - qy));
      }
      if (nearest > farthest) {
        farthest = nearest;
        best = Pnt{static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy))};
      }
    }
    return best;
  }
  // POINT = FIRST & SECOND typed, or pointed with the intersection tool on
  // FIRST, then SECOND, each near (X, Y).
  void cut(const std::string& point, const std::string& first, const std::string& second, bool pointed, double x = 0,
           double y = 0) {
    if (!pointed) return type_line(point + " = " + first + " & " + second);
    names = {point};
    command(163);  // the program window closed: it would cover the drawing
    ASSERT_FALSE(window(winname::program));
    ASSERT_TRUE(shell::call(shell::hooks().runFig, std::string("schnp")));
    for (const std::string& o : {first, second}) {
      const Pnt at = near_on(o, x, y);
      click(at.x, at.y);
    }
    EXPECT_TRUE(names.empty()) << "the point was named";
  }
  // F1 pressed N times in the drawing window.
  void help(int n) {
    for (int i = 0; i < n; ++i) test_Key(zeichnung, k_f1);
  }
  // F1 pressed until the task is complete, at most PRESSES times; where the
  // help says it makes a point that the student places (8190), PLACE clicks
  // it. Then the task is complete, the figure meets every given, every
  // record the presses add is the help's (a point placed so is right) and no
  // press met a step the help could not make.
  void expect_solved_by_the_help(int presses = 40, const std::function<void()>& place = {}) {
    using contutor::kontutor::GivenVerdict;
    boxes.clear();
    const std::size_t from = ttest::k_student_records().size();
    std::vector<std::size_t> placed;  // the records of the points PLACE placed
    for (int press = 0; press < presses && tasks::complness() != std::optional<int>(0); ++press) {
      help(1);
      if (!place || boxes.empty() || !ttest::is_box(boxes.back(), 8190, 1)) continue;
      const std::size_t before = ttest::k_student_records().size();
      place();
      for (std::size_t i = before; i < ttest::k_student_records().size(); ++i) placed.push_back(i);
    }
    EXPECT_EQ(tasks::complness(), std::optional<int>(0)) << testing::PrintToString(boxes);
    for (const Term& g : facts().picture.aufg.get()->givens)
      EXPECT_EQ(contutor::kontutor::measure_given_on_figure(g), GivenVerdict::met) << rel_string(g);
    const auto records = ttest::k_student_records();
    for (std::size_t i = from; i < records.size(); ++i) {
      const auto& r = records[i];
      const bool by_place = std::find(placed.begin(), placed.end(), i) != placed.end();
      EXPECT_EQ(by_place ? r.codes.at(0) : r.codes.at(0).substr(0, 1), by_place ? "r" : "h")
          << r;
    }
    for (int no : {8042, 8044}) EXPECT_EQ(std::count(boxes.begin(), boxes.end(), box(no)), 0) << no;
  }

  Strings boxes, names;
  bool last_row = false;
};

}  // namespace teacher

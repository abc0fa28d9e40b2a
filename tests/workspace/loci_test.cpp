// Loci and number variation: the recorded driver, the runs to their end and
// stopped by the escape flag, and every way out of a run freeing the program.
#include <gtest/gtest.h>

#include "platform/draw.h"
#include "platform/testhooks.h"
#include "platform/window.h"
#include "workspace/loci.h"
#include "workspace/vary.h"
#include "figure_facts.h"
#include "kernel/drawmod.h"
#include "kernel/msgboxes.h"
#include "kernel/winnames.h"

using namespace ws1;
using strings = std::vector<std::string>;

namespace {

class Loci : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_all();
    win_ = win_Create(w_toplevel, Rct{0, 0, 640, 480}, winname::drawing, 0, 0, [](Win, const Event&) { return false; });
    ASSERT_NE(win_, 0);
    facts().window.w_handle.add({winname::drawing, win_});
    task_ = win_Create(w_toplevel, Rct{0, 0, 100, 100}, winname::task, 0, 0, [](Win, const Event&) { return false; });
    facts().window.w_handle.add({winname::task, task_});
    facts().session.draw_window.set({winname::drawing});
    facts().config.wincol.add({winname::drawing, 0xFFFFFF});
    boxes_ = 0;
    test_SetModalHook([this](Win dlg) {
      ++boxes_;
      for (const auto& t : test_Texts(dlg)) shown_ += t + "|";
      test_Close(dlg);
    });
  }
  void TearDown() override {
    win_Destroy(win_);
    win_Destroy(task_);
    clear_all();
  }

  // Closes the variation dialog that an accepted locus command opened.
  void close_dialog() {
    const fact::w_handle* h = facts().window.w_handle.find([](const fact::w_handle& f) { return f.name == "vary"; });
    ASSERT_NE(h, nullptr);
    Win d = h->win;
    facts().window.w_handle.remove_all([](const fact::w_handle& f) { return f.name == "vary"; });
    win_Destroy(d);
  }
  int traced() const {
    int n = 0;
    for (const auto& o : facts().picture.obj)
      if (is_numeral_name(o.name)) ++n;
    return n;
  }
  // A run ended as `terminated` ends it.
  void expect_free() const {
    EXPECT_FALSE(loci_facts().locus_running.on());
    EXPECT_EQ(win_GetCapture(), 0);
    EXPECT_EQ(win_GetDrawMode(win_), dm_copypen);
  }
  // A circle c around C, the point P on it, and a constructed point Q.
  void circle_figure() {
    add_obj("C", so::punkt(), ao::p(200, 200));
    add_obj("c", so::kreis(), ao::k(200, 200, 50));
    add_obj("P", so::punktauf(so::n("c")), ao::p(250, 200));
    add_obj("Q", so::mp(so::n("P"), so::n("C")), ao::p(225, 200));
  }
  // A constructed point M and a free number n.
  void number_figure() {
    add_obj("A", so::punkt(), ao::p(0, 0));
    add_obj("B", so::punkt(), ao::p(40, 0));
    add_obj("M", so::mp(so::n("A"), so::n("B")), ao::p(20, 0));
    add_obj("n", so::zahl(), ao::r(5));
  }
  // The circle figure with a free number n and a point R on a ray.
  void drivers_figure() {
    circle_figure();
    add_obj("n", so::zahl(), ao::r(5));
    add_obj("h1", so::halbgerade(), ao::h(100, 100, 1, 0));
    add_obj("R", so::punktauf(so::n("h1")), ao::p(150, 100));
  }
  int run_counting(bool escape_first) {
    removeloci();
    if (escape_first) facts().session.escape.set({});
    EXPECT_TRUE(repeatlocus());
    int n = traced();
    EXPECT_FALSE(facts().session.escape.on());
    expect_free();
    return n;
  }

  Win win_ = 0, task_ = 0;
  int boxes_ = 0;
  std::string shown_;
};

TEST_F(Loci, SetlocusTakesNumberThenBoundPointThenPointWithFigure) {
  circle_figure();
  add_obj("n", so::zahl(), ao::r(3));
  select("C");
  select("P");
  select("n");
  facts().window.w_handle.add({"vary", 77});  // keeps the dialog from opening
  setlocus();
  EXPECT_EQ(loci_facts().namelist.get(), nullptr);  // dialog open: only a beep
  EXPECT_EQ(test_Tones().size(), 1u);
  facts().window.w_handle.remove_all([](const fact::w_handle& h) { return h.name == "vary"; });
  setlocus();
  EXPECT_EQ(loci_facts().namelist.get()->names, strings{"n"});
  close_dialog();
  EXPECT_TRUE(facts().session.selected.empty());
  select("C");
  select("P");
  setlocus();
  EXPECT_EQ(loci_facts().namelist.get()->names, strings{"P"});
  close_dialog();
  select("C");
  select("c");
  setlocus();
  EXPECT_EQ(loci_facts().namelist.get()->names, (strings{"c", "C"}));
  close_dialog();
  ASSERT_NE(facts().session.locus_data.get(), nullptr);
}

TEST_F(Loci, SetlocusRefusalsLeaveTheDriver) {
  setlocus();  // empty figure: 1025
  circle_figure();
  setlocus();  // nothing selected: 1210
  select("C");
  setlocus();  // a free point alone: 1208
  EXPECT_EQ(boxes_, 3);
  EXPECT_EQ(loci_facts().namelist.get(), nullptr);
  EXPECT_EQ(selected_names(), strings{"C"});
}

TEST_F(Loci, PointOnACircleRunsOnceAroundAndStopsOnEscape) {
  circle_figure();
  loci_facts().namelist.set({{"P"}});
  loci_facts().vary_values.set({0, 10, 10});
  const int full = run_counting(false);
  const int stopped = run_counting(true);
  EXPECT_EQ(full - stopped, 63);  // angles start + k * 0.1 up to start + 6.28
  EXPECT_EQ(find("P")->val, ao::p(250, 200));
  EXPECT_TRUE(facts().session.locuspoint.on());
}

TEST_F(Loci, NumberRunsFromStartToStopAndStopsOnEscape) {
  number_figure();
  loci_facts().namelist.set({{"n"}});
  loci_facts().vary_values.set({0, 10, 1});
  const int full = run_counting(false);
  const int stopped = run_counting(true);
  EXPECT_EQ(full - stopped, 11);  // 0, 1, ..., 10
  EXPECT_EQ(find("n")->val, ao::r(5));
  loci_facts().vary_values.set({3, 1, 1});  // start above stop: no step, value put back
  EXPECT_EQ(run_counting(false), stopped);
  EXPECT_EQ(find("n")->val, ao::r(5));
}

TEST_F(Loci, LineRunDrawsBothWaysAndEscapeStopsOnlyTheFirstLoop) {
  add_obj("A", so::punkt(), ao::p(300, 200));
  add_obj("g1", so::gerade(), ao::g(300, 200, 1, 0));
  add_obj("B", so::punkt(), ao::p(0, 0));
  add_obj("M", so::mp(so::n("A"), so::n("B")), ao::p(150, 100));
  loci_facts().namelist.set({{"g1", "A"}});
  loci_facts().vary_values.set({0, 10, 10});
  const int full = run_counting(false);
  const int stopped = run_counting(true);
  EXPECT_GT(stopped, 1);        // the backward loop still runs
  EXPECT_GT(full, stopped + 1);  // the forward loop adds its steps
  EXPECT_EQ(find("A")->val, ao::p(300, 200));
}

// Every failing run frees the mouse and the drawing window.
TEST_F(Loci, FailingRunsEndAsTerminated) {
  add_obj("A", so::punkt(), ao::p(10, 10));
  add_obj("B", so::punkt(), ao::p(10, 10));
  add_obj("s", so::s(so::n("A"), so::n("B")), ao::polya({10, 10, 10, 10}));  // zero length
  add_obj("c", so::kreis(), ao::k(10, 10, 30));                              // A at its centre
  add_obj("f", so::poly({so::n("A"), so::n("B"), so::n("A")}), ao::polya({0, 0, 50, 0, 0, 50}));
  add_obj("P", so::punktauf(so::n("f")), ao::p(0, 0));
  loci_facts().vary_values.set({0, 10, 10});
  struct Case {
    strings driver;
    bool result;
    int boxes;
    strings after;
  };
  const Case cases[] = {
      {{"s", "A"}, true, 1, {"A"}},     // zero-length segment: 1029, cut to the point
      {{"c", "A"}, true, 1, {"A"}},     // point at the centre: 1029
      {{"f", "A"}, true, 1, {"A"}},     // polygon: no run
      {{"gone", "A"}, true, 1, {"A"}},  // deleted driver figure
      {{"A"}, false, 0, {"A"}},         // driver cut back to a free point
      {{"P"}, false, 0, {"P"}},         // point on a polygon
      {{"gone"}, false, 0, {"gone"}},   // deleted driver
  };
  for (const auto& c : cases) {
    boxes_ = 0;
    loci_facts().namelist.set({c.driver});
    EXPECT_EQ(repeatlocus(), c.result) << c.driver[0];
    EXPECT_EQ(boxes_, c.boxes) << c.driver[0] << shown_;
    shown_.clear();
    EXPECT_EQ(loci_facts().namelist.get()->names, c.after) << c.driver[0];
    expect_free();
  }
}

TEST_F(Loci, StepsThatWouldNeverEndAreRefused) {
  drivers_figure();
  struct Case {
    const char* driver;
    const char *start, *stop, *step;
    bool stored;
  };
  const Case cases[] = {
      {"P", "0", "10", "0", false},   {"P", "0", "10", "-10", false}, {"n", "0", "10", "0", false},
      {"n", "0", "10", "-1", false},  {"n", "5", "5", "-1", false},   {"n", "10", "0", "-1", true},
      {"R", "0", "10", "-10", true},  {"n", "0", "x", "1", false},
  };
  for (const auto& c : cases) {
    boxes_ = 0;
    loci_facts().vary_values.clear();
    loci_facts().namelist.set({{c.driver}});
    vary_ok(c.start, c.stop, c.step, 0, 0, "0");
    EXPECT_EQ(loci_facts().vary_values.get() != nullptr, c.stored) << c.driver << " " << c.step;
    EXPECT_EQ(boxes_, c.stored ? 0 : 1) << c.driver << " " << c.step;
    expect_free();
  }
  // The runs themselves refuse such values too (drags re-run stored values).
  EXPECT_FALSE(varnumber("n", 0, 10, 0));
  loci_facts().vary_values.set({0, 10, -10});
  EXPECT_FALSE(varpoint3("P", "c"));
  EXPECT_EQ(find("n")->val, ao::r(5));
}

// No input is read while a run lasts, so a run longer than its bound of steps,
// or than about a minute of pauses, is refused before it starts, with a word.
TEST_F(Loci, RunsTooLongAreRefusedBeforeTheyStart) {
  drivers_figure();
  struct Case {
    const char* driver;
    const char *start, *stop, *step, *delay;
    bool refused;
  };
  const Case cases[] = {
      {"n", "0", "1000000", "1", "0", true},  // a million steps
      {"n", "0", "1000", "1", "90", true},    // 1,001 steps of 900 ms
      {"P", "0", "10", "0.01", "0", true},    // 62,801 angles
      {"R", "0", "10", "0.001", "0", true},   // half a million positions to the window's edge
      {"n", "0", "1000", "1", "0", false},
      {"n", "0", "60", "1", "0", false},
  };
  for (const auto& c : cases) {
    boxes_ = 0;
    shown_.clear();
    removeloci();
    loci_facts().vary_values.clear();
    loci_facts().namelist.set({{c.driver}});
    const bool ran = vary_ok(c.start, c.stop, c.step, 0, std::stoi(c.delay) / 10, c.delay);
    EXPECT_EQ(ran, !c.refused) << c.driver << " " << c.stop << " " << c.step;
    EXPECT_EQ(loci_facts().vary_values.get() == nullptr, c.refused) << c.driver << " " << c.step;
    EXPECT_EQ(boxes_, c.refused ? 1 : 0) << c.driver << " " << c.step;
    if (c.refused) {
      EXPECT_NE(shown_.find("10000"), std::string::npos) << shown_;
    }
    EXPECT_EQ(find("n")->val, ao::r(5));
    expect_free();
  }
  // A stored run that has grown too long (the values of a drag's re-run) is
  // refused with the same word and leaves everything as it was.
  boxes_ = 0;
  loci_facts().vary_values.set({0, 1000000, 1});
  EXPECT_FALSE(repeatlocus());
  EXPECT_EQ(boxes_, 1);
  EXPECT_EQ(find("n")->val, ao::r(5));
  expect_free();
}

// A drag's re-run refused as too long leaves the picture drawn without the
// traces the drag removed, not with the locus of the figure before the drag.
TEST_F(Loci, ARefusedReRunShowsNoLocusOfTheFigureBefore) {
  // Drawn in colour, so that the traces show on the window.
  facts().config.pen_basobj.set({Pen{1, 0, 0x0000FF}});
  facts().config.pen_conobj.set({Pen{1, 0, 0xFF0000}});
  facts().config.brush_sys.set({Brush{1, 0}});
  facts().config.point_shape.set({"square"});
  circle_figure();
  loci_facts().namelist.set({{"P"}});
  ASSERT_TRUE(vary_ok("0", "10", "10", 0, 0, "0"));
  ASSERT_GT(traced(), 0);
  const Image traces = test_GrabImage(win_);
  removeloci();  // the end of a drag, before its re-run
  loci_facts().vary_values.set({0, 10, 0.001});
  EXPECT_FALSE(repeatlocus());
  EXPECT_EQ(boxes_, 1);
  const Image shown = test_GrabImage(win_);
  bildausgabe();
  const Image figure = test_GrabImage(win_);
  EXPECT_NE(traces.pixels, figure.pixels) << "the run left traces";
  EXPECT_EQ(shown.pixels, figure.pixels);
  expect_free();
}

TEST_F(Loci, ARunWithinTheBoundRunsWhole) {
  number_figure();
  loci_facts().namelist.set({{"n"}});
  EXPECT_TRUE(vary_ok("0", "1000", "1", 0, 0, "0"));
  EXPECT_EQ(boxes_, 0);
  const int full = run_counting(false);
  EXPECT_EQ(full - run_counting(true), 1001);  // 0, 1, ..., 1000
  EXPECT_EQ(find("n")->val, ao::r(5));
}

// The window's close is Cancel: the locus command works again afterwards and a
// drag runs nothing.
TEST_F(Loci, ClosingTheVariationDialogIsCancel) {
  number_figure();
  select("n");
  setlocus();
  Win dlg = ui_window("vary");
  ASSERT_NE(dlg, 0);
  EXPECT_TRUE(vary_ok("0", "10", "1", 0, 0, "0"));
  ASSERT_GT(traced(), 0);
  test_Close(dlg);
  EXPECT_EQ(ui_window("vary"), 0);
  EXPECT_EQ(loci_facts().namelist.get(), nullptr);
  EXPECT_EQ(traced(), 0);
  EXPECT_TRUE(repeatlocus());  // the end of a drag
  EXPECT_EQ(traced(), 0);
  test_ClearTones();
  select("n");
  setlocus();
  EXPECT_TRUE(test_Tones().empty());
  EXPECT_NE(ui_window("vary"), 0);
  close_dialog();
}

TEST_F(Loci, OkStoresOptionsAndValuesWithTheDecimalComma) {
  add_obj("n", so::zahl(), ao::r(2.5));
  facts().config.checkbstate.add({"comma", 1});
  loci_facts().namelist.set({{"n"}});
  EXPECT_TRUE(vary_ok("0", "2,5", "n", 1, 5, "50"));
  EXPECT_EQ(*loci_facts().vary_values.get(), (wsfact::vary_values{0, 2.5, 2.5}));
  EXPECT_EQ(*facts().session.locus_data.get(), (fact::locus_data{1, 5, 50}));
  int q = -1, d = -1;
  get_locus_data(q, d);
  EXPECT_EQ(q, 1);
  EXPECT_EQ(d, 5);
}

TEST_F(Loci, RemovelociTakesOnlyTracedPointsAndTheirCounter) {
  add_obj("7", so::punkt(), ao::p(0, 0));
  add_obj("A", so::punkt(), ao::p(0, 0));
  removeloci();  // no locuspoint: nothing goes
  EXPECT_EQ(object_names(), (strings{"7", "A"}));
  facts().session.locuspoint.set({});
  facts().picture.pseudoname.set({7});
  removeloci();
  EXPECT_EQ(object_names(), (strings{"A"}));
  EXPECT_EQ(facts().picture.pseudoname.get(), nullptr);
}

TEST_F(Loci, CancelKeepsADialogOfARunningLocusAndResetsOtherwise) {
  loci_facts().namelist.set({{"P"}});
  facts().window.w_handle.add({"vary", 77});
  loci_facts().locus_running.set({});
  EXPECT_FALSE(vary_cancel());
  loci_facts().locus_running.clear();
  facts().session.locus_data.set({1, 2, 20});
  EXPECT_TRUE(vary_cancel());
  EXPECT_EQ(loci_facts().namelist.get(), nullptr);
  EXPECT_NE(facts().session.locus_data.get(), nullptr);  // the options survive a reset
}

TEST_F(Loci, HelpersOfTheRuns) {
  int lo = 0, hi = 0;
  min_max(7, -3, lo, hi);
  EXPECT_EQ(lo, -3);
  EXPECT_EQ(hi, 7);
  min_max(5, 5, lo, hi);
  EXPECT_EQ(lo, 5);
  EXPECT_EQ(hi, 5);
  add_obj("c", so::k(so::n("A"), so::n("B")), ao::k(0, 0, 1));
  EXPECT_EQ(figname(so::n("zz")), "zz");
  EXPECT_EQ(figname(so::k(so::n("A"), so::n("B"))), "c");
  EXPECT_FALSE(figname(so::k(so::n("B"), so::n("A"))));
  EXPECT_TRUE(fig(ao::polya({0, 0, 1, 1, 2, 2})));
  EXPECT_FALSE(fig(ao::p(0, 0)));
}

}  // namespace

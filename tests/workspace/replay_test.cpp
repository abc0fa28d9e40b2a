// The program replay, driven through the drawing window's handler and the
// modal-dialog hook; and the orientation tests of intersections.
#include "platform/toolbar.h"
#include "workspace/files.h"
#include "workspace/ownhandler.h"
#include "drawing_fixture.h"
#include "kernel/winnames.h"
#include "prover/tables.h"

namespace {

using so::n;

// Fixture for a replay that borrows the drawing window's handler. start() runs the steps until one
// waits for a click, click() feeds that step, and own_updates shows whether the window's own
// handler is back: it grows only when an update event reaches that handler.
class WS2Replay : public ws2::Figure {
 public:
  void SetUp() override {
    Figure::SetUp();
    task = vpi_CreateTaskWin(wsf_titlebar | wsf_close, [](Win, const Event&) { return false; }, Term::atom(at::no_menu),
                             winname::task, "TARVEK");
    toolbar_create(tb_bottom, 0xC0C0C0, task,
                   {tb_text(178, tb_static, 160, 0, 0, 10, 0, ""), tb_text(179, tb_static, 640, 0, 0, 10, 0, "")});
    facts().window.w_handle.add({winname::task, task});
    own_updates = 0;
    // Answers true to every event, so a false from win_SendEvent during a replay can only come
    // from the handler the replay has put in its place. It captures this, which is why TearDown
    // replaces it with an empty handler before the fixture goes.
    register_own_handler(winname::drawing, [this](Win, const Event& e) {
      if (e.type == e_update) ++own_updates;
      return true;
    });
    win_SetHandler(win, own_handler(winname::drawing));
    auto& m = facts().language.mess;
    // Emptied first, so that the texts the tests compare come from the entries below; %1 and %2
    // take the object names.
    m.clear();
    m.add({"a", 1282, {"%1"}, "Click the point %1."});
    m.add({"a", 1283, {"%1", "%2"}, "Click the point %1 on %2."});
    m.add({"a", 1284, {"%1"}, "Two clicks for the line %1."});
    m.add({"a", 1285, {"%1"}, "Two clicks for the ray %1."});
    m.add({"a", 1286, {"%1"}, "Two clicks for the circle %1."});
    m.add({"a", 1287, {}, "Second click."});
    m.add({"a", 1211, {}, "The replay has ended."});
    m.add({"f", 1104, {"%1"}, "Value of %1:"});
    m.add({"w", 1006, {}, "Not a number. Stop?"});
    m.add({"n", 1202, {"%1"}, "%1 cannot be constructed."});
  }
  void TearDown() override {
    win_Destroy(task);
    register_own_handler(winname::drawing, {});
    Figure::TearDown();
  }
  // Lists every object in table order as a step and runs the first ones. nextobj() goes on by
  // itself through computed objects and number questions and comes back once a step needs a click;
  // its return value is kept because the tests check it later.
  void start() {
    std::vector<std::string> list;
    for (const auto& o : facts().picture.obj) list.push_back(o.name);
    vary_steps().objectlist.set({list});
    run_result = nextobj();
  }
  bool click(int x, int y, int button = mouse_left) { return win_SendEvent(win, ev::mousedown(x, y, 0, button)); }
  std::string helpline() { return test_ToolbarText(task, 179); }
  // Gives an empty list when there is no tasklist fact, so a finished replay can be compared
  // without a null check.
  std::vector<std::string> tasks() {
    const auto* t = vary_work().tasklist.get();
    return t ? t->tasks : std::vector<std::string>{};
  }
  // The next number question: types TEXT and presses OK.
  void type_number(const std::string& text) {
    // The hook has to be queued before the call that opens the question, since the dialogue is
    // answered inside that call. TEXT is captured by value because the hook runs after type_number
    // has returned.
    test_PushModalHook([text](Win dlg) {
      test_Type(dlg, text);
      test_PressText(dlg, "OK");
    });
  }
  Win task = 0;
  int own_updates = 0;
  bool run_result = false;
};

// The five objects cover a click, a typed number, a computed value and a two-click circle. Only M
// has a program line at the start, so the run must add four to reach the five counted at the end.
TEST_F(WS2Replay, ASmallProgramIsRebuiltOnNewClicksAndANewNumber) {
  pt("A", 10, 10);
  facts().picture.obj.add({"a", so::zahl(), ao::r(1)});
  pt("B", 50, 10);
  put("M", so::mp(n("A"), n("B")));
  facts().picture.obj.add({"c", so::kreis(), ao::k(0, 0, 10)});
  facts().picture.kschr.add({"M = ...", "M", {"M"}});
  start();
  EXPECT_TRUE(run_result);
  EXPECT_EQ(helpline(), "Click the point A.");
  EXPECT_EQ(tasks(), (std::vector<std::string>{"punkt"}));
  // Other buttons, releases, moves and keys change nothing.
  EXPECT_FALSE(click(5, 5, mouse_right));
  EXPECT_FALSE(win_SendEvent(win, ev::mouseup(5, 5)));
  EXPECT_FALSE(win_SendEvent(win, ev::chr('x')));
  EXPECT_EQ(tasks(), (std::vector<std::string>{"punkt"}));

  // Queued before the click on A: that same click places A, goes on to the number a, whose
  // question opens at once, and then stops at B.
  type_number("2.5");
  EXPECT_TRUE(click(120, 80));
  EXPECT_EQ(val("A"), ao::p(120, 80));
  EXPECT_EQ(val("a"), ao::r(2.5));
  EXPECT_EQ(helpline(), "Click the point B.");
  EXPECT_TRUE(click(200, 80));
  // M needs no click. It is worked out as soon as B is placed: (120 + 200) / 2 = 160, with y
  // staying 80.
  EXPECT_EQ(val("M"), ao::p(160, 80));
  EXPECT_EQ(helpline(), "Two clicks for the circle c.");
  EXPECT_TRUE(click(100, 100));
  EXPECT_EQ(helpline(), "Second click.");
  // The last click ends the run; its event reports the run's end without closing segments.
  click(103, 104);
  // The second click lies 3 across and 4 down from the centre, which gives the radius 5.
  EXPECT_EQ(val("c"), ao::k(ao::p(100, 100), 5));
  // The end: help line cleared, the window's own handler back, the order kept.
  EXPECT_EQ(helpline(), "");
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "a", "B", "M", "c"}));
  EXPECT_FALSE(vary_steps().objectlist.get());
  // Compared as a difference, so repaints during the run do not count.
  const int updates = own_updates;
  win_SendEvent(win, ev::update());
  EXPECT_EQ(own_updates, updates + 1);
  // Every object without a program line got one; M kept its own.
  EXPECT_EQ(facts().picture.kschr.size(), 5u);
  EXPECT_EQ(facts().picture.kschr[0].line, "M = ...");
}

// A line stores first click minus second, (100 - 130, 100 - 140) = (-30, -40), while a ray stores
// second minus first, (30, 40), so that it runs from its start through the second click. The sign
// matters for the ray, which has only one side.
TEST_F(WS2Replay, FreeLinesAndRaysTakeTheirDirectionFromTheTwoClicks) {
  facts().picture.obj.add({"g", so::gerade(), ao::g(0, 0, 1, 0)});
  facts().picture.obj.add({"h", so::halbgerade(), ao::h(0, 0, 1, 0)});
  start();
  click(100, 100);
  click(130, 140);
  EXPECT_EQ(val("g"), ao::g(100, 100, -30, -40));
  click(100, 100);
  click(130, 140);
  EXPECT_EQ(val("h"), ao::h(100, 100, 30, 40));
}

// The steps are ordered so that a circle fails and is repeated, then a point on a line is refused,
// and Z is never reached. Z must therefore still have its old value after Esc.
TEST_F(WS2Replay, AFailedClickKeepsItsStepAndEscEndsAWaitingReplay) {
  facts().picture.obj.add({"c", so::kreis(), ao::k(0, 0, 10)});
  facts().picture.obj.add({"l", so::gerade(), ao::g(0, 0, 3, 1)});
  facts().picture.obj.add({"P", so::punktauf(n("l")), ao::p(0, 0)});
  pt("Z", 1, 1);
  start();
  // Two clicks on one pixel give no circle: the step starts again at its first point.
  click(100, 100);
  click(100, 100);
  // Both halves of the step are back in the list and no first point is left over, so the next
  // click counts as a centre again.
  EXPECT_EQ(tasks(), (std::vector<std::string>{"firstpoint", "kreis"}));
  EXPECT_EQ(helpline(), "Two clicks for the circle c.");
  EXPECT_FALSE(vary_work().hpoint.get());
  EXPECT_EQ(val("c"), ao::k(0, 0, 10));
  click(100, 100);
  click(110, 100);
  EXPECT_EQ(val("c"), ao::k(ao::p(100, 100), 10));
  // The line's direction is too short for a foot point.
  click(50, 50);
  // The direction becomes (-3, -1), with a squared length of only 10. The line itself is accepted;
  // the refusal comes at the next step, when P is to be put on it.
  click(53, 51);
  EXPECT_EQ(helpline(), "Click the point P on l.");
  click(60, 60);
  EXPECT_EQ(tasks(), (std::vector<std::string>{"punktauf"}));
  EXPECT_EQ(val("P"), ao::p(0, 0));
  // Esc ends the replay: own handler back, what was placed stays.
  EXPECT_TRUE(win_SendEvent(win, ev::chr(k_esc)));
  EXPECT_EQ(helpline(), "The replay has ended.");
  EXPECT_FALSE(vary_steps().objectlist.get());
  EXPECT_TRUE(tasks().empty());
  EXPECT_EQ(val("c"), ao::k(ao::p(100, 100), 10));
  EXPECT_EQ(val("Z"), ao::p(1, 1));
  const int updates = own_updates;
  win_SendEvent(win, ev::update());
  EXPECT_EQ(own_updates, updates + 1);
}

// The hooks answer the dialogues in the order they were queued: the bad number, "no" to stopping,
// then the second try with 3. The replay then goes on to A and waits for its click.
TEST_F(WS2Replay, ANumberThatIsNoNumberAsksAgainOrAbandonsTheReplay) {
  facts().picture.obj.add({"a", so::zahl(), ao::r(1)});
  pt("A", 1, 1);
  type_number("zwei");
  test_PushModalHook([](Win dlg) { test_PressText(dlg, "no"); });
  type_number("3");
  start();
  EXPECT_EQ(val("a"), ao::r(3));
  EXPECT_EQ(tasks(), (std::vector<std::string>{"punkt"}));

  // "yes" abandons: the remaining steps go and a new picture is started (the
  // construction counts as saved, so no question comes before it).
  mark_construction_saved();
  facts().session.last_op.clear();
  // Esc in the number question leads to the same question about stopping as a text that is no
  // number.
  test_PushModalHook([](Win dlg) { test_Key(dlg, k_esc); });
  test_PushModalHook([](Win dlg) { test_PressText(dlg, "yes"); });
  vary_steps().objectlist.set({std::vector<std::string>{"a", "A"}});
  nextobj();
  EXPECT_TRUE(facts().picture.obj.empty());
  EXPECT_FALSE(vary_steps().objectlist.get());
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

// A failed intersection is passed over with its old value and the run goes on to its end, while
// any other object without a value stops the run with a message.
TEST_F(WS2Replay, AStepWithoutValueIsRefusedButAnIntersectionKeepsItsValue) {
  testfig::meeting_circles();
  put("T", so::mp(n("S"), n("M")));
  const Term s0 = val("S");
  start();
  click(100, 100);
  click(130, 100);
  // The centres are now 240 apart and each circle's second point is 30 from its centre, so the
  // circles cannot reach each other.
  click(340, 100);  // N far away: the circles do not meet
  click(370, 100);
  EXPECT_EQ(val("S"), s0);
  EXPECT_TRUE(vary_work().stop_ausgabe.on());
  EXPECT_EQ(names(), (std::vector<std::string>{"M", "P", "c", "N", "Q", "d", "S", "T"}));

  // A step that is no intersection gets the message and ends the replay.
  facts().picture.obj.add({"V", so::mp(n("nobody"), n("M")), ao::p(0, 0)});
  std::string said;
  test_SetModalHook([&](Win dlg) {
    for (const auto& t : test_Texts(dlg)) said += t + "|";
    test_Key(dlg, k_enter);
  });
  std::vector<std::string> only{"V", "T"};
  vary_steps().objectlist.set({only});
  EXPECT_TRUE(nextobj());
  EXPECT_NE(said.find("V cannot be constructed."), std::string::npos) << said;
  // V has been taken off the list although it was refused, and T is still there, so the step after
  // the failure was not run.
  EXPECT_EQ(vary_steps().objectlist.get()->names, (std::vector<std::string>{"T"}));
}

// The numeral names stand on both sides of A in the table and are not in the list, so they go
// because of their names and not as steps of the run.
TEST_F(WS2Replay, TracePointsAreRemovedBeforeEachStep) {
  pt("7", 5, 5);
  pt("A", 1, 1);
  facts().picture.obj.add({"8", so::punkt(), ao::p(6, 6)});
  std::vector<std::string> only{"A"};
  vary_steps().objectlist.set({only});
  nextobj();
  EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
}

// With an empty list nextobj() goes straight to the end of the run. Of the three pairs recorded
// here only A-B yields a new segment, which takes the numeral name 1.
TEST_F(WS2Replay, TheDemonstrationEndsWithItsClosingSegments) {
  pt("A", 10, 10);
  pt("B", 50, 10);
  pt("C", 50, 50);
  put("x", so::s(n("C"), n("B")));
  prover::configuration_facts().str.add({n("A"), n("B")});
  prover::configuration_facts().str.add({n("B"), n("C")});
  prover::configuration_facts().punktreihe.add({{n("A"), n("Z")}});
  facts().session.last_op.set({2042});
  std::vector<std::string> none;
  vary_steps().objectlist.set({none});
  EXPECT_TRUE(nextobj());
  // Looked up by definition, because the name is given during the run and is itself checked next.
  const fact::obj* seg = facts().picture.obj.find([](const fact::obj& o) { return o.def == so::s(n("A"), n("B")); });
  ASSERT_TRUE(seg);
  EXPECT_EQ(seg->name, "1");
  EXPECT_EQ(facts().picture.obj.size(), 5u);  // B-C exists as s(C, B); Z is no object
  EXPECT_EQ(facts().picture.kschr.all().back().line, "s(A,B)");
  EXPECT_EQ(facts().picture.kschr.all().back().key, "1");
  // The same empty list with another last operation adds nothing and returns false.
  facts().session.last_op.set({1041});
  vary_steps().objectlist.set({none});
  EXPECT_FALSE(nextobj());
}

// ---- the expert mode's choice of the intersection point ----------------------------

TEST_F(WS2Replay, OrientationTestsOnTheRecordedAndTheNewFigure) {
  auto& cf = prover::configuration_facts();
  // S recorded at (0, recorded_y) against M -> P; the new S given by a definition.
  auto setup = [&](double recorded_y, double new_y) {
    // Both tables are emptied for each case, or M, P and S would pile up from one case to the
    // next. X and Y lie one unit below and above new_y, so their midpoint, the new S, is (5,
    // new_y).
    facts().picture.obj.clear();
    cf.punkt2.clear();
    cf.punkt2.add({n("S"), ao::p(0, recorded_y)});
    cf.punkt2.add({n("M"), ao::p(0, 0)});
    cf.punkt2.add({n("P"), ao::p(10, 0)});
    pt("M", 0, 0);
    pt("P", 10, 0);
    pt("X", 5, new_y - 1);
    pt("Y", 5, new_y + 1);
  };
  // contra is true only if S has changed sides of the line M-P. Recorded 10 and now -10 is a
  // change; a recorded 0.01 is too close to the line to have a side, and a new S at 0 lies on it,
  // so both give false.
  struct Case {
    double recorded, now;
    bool contra;
  } cases[] = {{10, -10, true}, {10, 10, false}, {-10, 10, true}, {0.01, -10, false}, {10, 0, false}};
  for (const auto& c : cases) {
    setup(c.recorded, c.now);
    EXPECT_EQ(contra_tripel(so::mp(n("X"), n("Y")), "S", "M", "P"), c.contra) << c.recorded << " " << c.now;
  }
  EXPECT_EQ(circle_mp(so::kr(n("M"), so::z(2))), "M");
  EXPECT_EQ(circle_mp(so::k(n("M"), n("P"))), "M");
  // A Thales circle is given by the ends of its diameter, so its definition names no centre.
  EXPECT_FALSE(circle_mp(so::thales(n("A"), n("B"))));
  // From here on the result is a second point that, with M, fixes the direction of the line or the
  // radius of the circle. It is empty when the definition names no such point or does not show
  // that M belongs to it.
  EXPECT_EQ(pairtotripel(so::ortho(n("P"), so::g(n("P"), n("M"))), "M"), "P");
  EXPECT_FALSE(pairtotripel(so::ortho(n("P"), n("l")), "M"));
  EXPECT_EQ(pairtotripel(so::par(n("M"), so::g(n("A"), n("B"))), "M"), "B");
  EXPECT_FALSE(pairtotripel(so::par(n("N"), so::g(n("A"), n("B"))), "M"));
  // This row puts M on the line A-B, which the definition in the next check does not say by
  // itself.
  cf.punktreihe.add({{n("A"), n("M"), n("B")}});
  EXPECT_EQ(pairtotripel(so::ortho(n("M"), so::g(n("A"), n("B"))), "M"), "A");
  EXPECT_EQ(pairtotripel(so::k(n("M"), n("B")), "M"), "B");
  EXPECT_FALSE(pairtotripel(so::thales(n("A"), n("B")), "M"));
}

TEST_F(WS2Replay, InTheExpertModeAnIntersectionOnAnotherPointTakesTheOtherSolution) {
  testfig::meeting_circles();
  const Term first = *transform(so::schnp(n("c"), n("d")));
  // Swapping the two circles selects the other of their two meeting points.
  const Term other = *transform(so::schnp(n("d"), n("c")));
  double x, y;
  ASSERT_TRUE(ao::match_p(first, x, y));
  // Another point 2.9 units off in both directions counts as the same place.
  pt("W", x + 2.9, y - 2.9);
  std::vector<std::string> only{"S"};
  vary_steps().objectlist.set({only});
  nextobj();
  EXPECT_EQ(val("S"), first);  // not in the expert mode
  facts().config.sys.set({"zivexpert"});
  // The run before has used up the list, so the step must be set again.
  vary_steps().objectlist.set({only});
  nextobj();
  EXPECT_EQ(val("S"), other);
  // The definition is swapped along with the value; otherwise the next recomputation from it would
  // bring S back onto W.
  EXPECT_EQ(obj("S")->def, so::schnp(n("d"), n("c")));
}

}  // namespace

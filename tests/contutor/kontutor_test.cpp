// The construction tutor's judgement of a student's steps, in the whole
// program in the construction-tutor mode with a construction task: the
// numbered answer the student reads, the step records left for the student
// record, the wrong steps undone, and the construction help's state ended by
// a judged step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <filesystem>
#include <string>
#include <vector>

#include "box_log.h"
#include "../tasks/task_stage.h"
#include "common/factio.h"
#include "conexpert/kloci.h"
#include "conexpert/kmethod.h"
#include "construct/parser.h"
#include "kernel/language.h"
#include "kernel/termtext.h"
#include "kernel/tools.h"
#include "kernel/transf.h"
#include "kernel/winnames.h"
#include "prover/driver.h"
#include "prover/vrules.h"
#include "prover/deduce.h"
#include "prover/konfig_build.h"
#include "../prover/support/figures.h"
#include "contutor/kgivens.h"
#include "contutor/kontutor.h"
#include "conexpert/expert_state.h"
#include "../conexpert/expert_support.h"
#include "dozen_tasks.h"
#include "figure.h"
#include "sample_tutor_task.h"
#include "step_walk.h"
#include "tutor_records.h"
#include "kernel/message.h"
#include "shell/shellhooks.h"
#include "tasks/lsqdata.h"
#include "tasks/lsqnode.h"
#include "tasks/student.h"
#include "conexpert/tables.h"
#include "contutor/tables.h"
#include "prover/tables.h"
#include "tasks/tables.h"

namespace {

using ktest::N;
using so::g, so::h, so::k, so::kr, so::l, so::s, so::w, so::z;
using Strings = std::vector<std::string>;

using ttest::Record;

// A construction task with the points A, B and C (in this order), admitting
// every operation the judgement knows; the student's construction is written
// into the drawing window's section, and the boxes are closed with OK and
// their texts kept.
class Judge : public TaskStage {
 protected:
  void SetUp() override {
    TaskStage::SetUp();
    if (HasFatalFailure()) return;
    command(1084);  // the construction tutor
    zeichnung = window(winname::drawing);
    ASSERT_TRUE(zeichnung);
    auto& f = facts();
    f.config.filetype.set({".KON"});
    f.picture.aufg.set({{}, {}});
    ASSERT_TRUE(f.session.tutmodus.get() && f.session.tutmodus.get()->m == 1);
    prover::configuration_facts().clear();
    ptest::place("A", 100, 300);
    ptest::place("B", 300, 300);
    ptest::place("C", 200, 150);
    ktest::admit({"punkt", "punktauf", "norm", "schnp", "pt", "mp", "ps", "h", "par", "hg", "kr", "k", "ortho",
                  "paral", "ms", "thales", "fasskr", "w", "l", "s"});
    tasks::tutorstep_facts().k_student.clear();
    test_SetModalHook([this](Win dlg) {
      std::string text;
      for (const auto& t : test_Texts(dlg)) text += t;
      boxes.push_back(text);
      icons.push_back(test_BoxIcon(dlg));
      test_PressText(dlg, "OK");
    });
  }

  // A step of the student: the object with its value and its program step.
  void put(const std::string& name, const Term& def) {
    if (def == so::punkt() || def.is(at::punktauf, 1)) {
      const auto* p = prover::configuration_facts().punkt2.find([&](const fact::punkt2& q) { return q.point == N(name); });
      double x = 40 + 17.0 * static_cast<double>(facts().picture.obj.size()), y = 60;
      if (p) ao::match_p(p->coord, x, y);
      facts().picture.obj.add({name, def, ao::p(x, y)});
    } else {
      testfig::put(name, def);
    }
    facts().picture.kschr.add({name + " = step", name, {name}});
  }
  // The step NAME made and judged through the construction input's hook.
  void step(const std::string& name, const Term& def) {
    put(name, def);
    call_pruefe_kschritt(StepObject{name, def});
  }
  // The free points NAMES; the first two carry the unit, as a construction
  // in the tutor begins, when the figure has none yet and WITH_UNIT holds.
  void points(const std::string& names, bool with_unit = true) {
    for (char c : names) put(std::string(1, c), so::punkt());
    if (!with_unit || names.size() < 2 || facts().picture.obj.any([](const fact::obj& o) { return o.def.is(at::norm, 3); }))
      return;
    unit_on(names.substr(0, 1), names.substr(1, 1));
  }
  // The unit "unit" on the drawn points A and B, of their distance on the
  // scale as it stands.
  void unit_on(const std::string& a, const std::string& b) {
    const fact::obj* pa = testfig::obj(a);
    const fact::obj* pb = testfig::obj(b);
    double ax, ay, bx, by;
    ASSERT_TRUE(pa && pb && ao::match_p(pa->val, ax, ay) && ao::match_p(pb->val, bx, by));
    const auto* f = facts().picture.streckfaktor.get();
    const double length = std::hypot(bx - ax, by - ay) / (f ? f->f : 26.0);
    facts().picture.obj.add({"unit", so::norm(N(a), N(b), z(length)), ao::polya({ax, ay, bx, by})});
    facts().picture.kschr.add({"unit = step", "unit", {"unit"}});
  }

  static std::vector<Record> records() { return ttest::k_student_records(); }
  // Sets every kind of the construction help's state.
  void help_in_progress() {
    auto& c = contutor::conhelp_facts();
    c.khelp.add({2, {so::punkt()}});
    c.last_help.raise();
    c.deadend.add({so::norm(N("A"), N("B"), z(4.0))});
  }
  bool help_state_empty() {
    const auto& c = contutor::conhelp_facts();
    return c.khelp.empty() && c.last_help.empty() && c.deadend.empty() && c.stop_pruefe.empty();
  }

  std::vector<std::string> boxes;
  std::vector<int> icons;  // of the boxes, mesbox_icon...
  const Term A = N("A"), B = N("B"), C = N("C"), D = N("D"), M = N("M"), X = N("X");
};

// ---- When a step is judged --------------------------------------------------------

TEST_F(Judge, OnlyAConstructionTaskInTheTutorModeIsJudged) {
  struct Case {
    const char* what;
    void (*arrange)();
    bool flag_taken;  // the help's mark of its own step is used up all the same
  };
  const Case cases[] = {
      {"outside the tutor mode", [] { facts().session.tutmodus.set({0}); }, false},
      {"without a task", [] { facts().picture.aufg.clear(); }, false},
      {"a proof task", [] { facts().config.filetype.set({".BEW"}); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    facts().picture.obj.clear();
    facts().picture.kschr.clear();
    facts().config.filetype.set({".KON"});
    facts().picture.aufg.set({{}, {}});
    facts().session.tutmodus.set({1});
    c.arrange();
    help_in_progress();
    step("X", so::punkt());  // a point the task does not have
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(records().empty());
    EXPECT_TRUE(testfig::obj("X"));
    EXPECT_FALSE(contutor::conhelp_facts().khelp.empty()) << "the help goes on";
    EXPECT_TRUE(contutor::kontutor::pruefe_kschritt());
    contutor::conhelp_facts().stop_pruefe.raise();
    EXPECT_TRUE(contutor::kontutor::pruefe_kschritt());
    EXPECT_EQ(contutor::conhelp_facts().stop_pruefe.empty(), c.flag_taken);
    contutor::conhelp_facts().stop_pruefe.clear();
  }
}

TEST_F(Judge, TheHelpsOwnUnitStepIsNotJudgedAndTheNextStepIs) {
  points("AB");
  help_in_progress();
  // Set twice before the step, it is still one flag: one step goes unjudged.
  contutor::conhelp_facts().stop_pruefe.raise();
  contutor::conhelp_facts().stop_pruefe.raise();
  EXPECT_EQ(contutor::conhelp_facts().stop_pruefe.size(), 1u);
  step("X", so::punkt());
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(records().empty());
  EXPECT_TRUE(contutor::conhelp_facts().stop_pruefe.empty());
  EXPECT_FALSE(contutor::conhelp_facts().khelp.empty()) << "the help's other facts survive its own step";
  EXPECT_FALSE(contutor::conhelp_facts().deadend.empty());
  // The next step is the student's: judged, and the help's state is gone.
  step("Y", so::punkt());
  EXPECT_EQ(boxes, Strings{box(8015, {N("Y")})});
  EXPECT_EQ(records(), (std::vector<Record>{{"nil", {"p1"}, {}}}));
  EXPECT_TRUE(help_state_empty());
  EXPECT_TRUE(testfig::obj("X")) << "the unjudged step stays";
  EXPECT_FALSE(testfig::obj("Y"));
}

// Steps of operations without a rule name have nothing to be said about them:
// no box, no record, the step stays and the help goes on.
TEST_F(Judge, StepsWithoutARuleNameOrNotAdmittedGetNoAnswer) {
  help_in_progress();
  EXPECT_FALSE(contutor::kontutor::pruefe_kschritt()) << "no object at all";
  points("AB");
  put("g", g(A, B));
  EXPECT_FALSE(contutor::kontutor::pruefe_kschritt()) << "a line through two points";
  put("a", s(A, B));
  EXPECT_FALSE(contutor::kontutor::pruefe_kschritt()) << "a segment";
  facts().picture.obj.add({"q", so::zahl(), ao::r(2.0)});
  EXPECT_FALSE(contutor::kontutor::pruefe_kschritt()) << "a free number";
  put("r", h(A, B));
  tasks::tutorstep_facts().k_student.clear();
  boxes.clear();
  // The start of a ray has no rule name: admitted, it is not judged even as a sought point.
  auto ops = conops::conrules_facts().kon_regeln.get()->ops;
  ops.push_back("anfp");
  ktest::admit(ops);
  put("C", so::anfp(N("r")));
  EXPECT_FALSE(contutor::kontutor::pruefe_kschritt()) << "the start of a ray, named as a sought point";
  // An admitted kind of step that this task does not admit.
  ktest::admit({"punkt"});
  put("c", k(A, B));
  EXPECT_FALSE(contutor::kontutor::pruefe_kschritt());
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(records().empty());
  EXPECT_TRUE(testfig::obj("g") && testfig::obj("a") && testfig::obj("C") && testfig::obj("c"));
  EXPECT_FALSE(contutor::conhelp_facts().khelp.empty());
}

// ---- The unit of length -------------------------------------------------------------

TEST_F(Judge, UnitOfLengthRightWrongOrUnknownAndWhatIsUndone) {
  struct Case {
    const char* what;
    Term value;        // of AB in the deduction table; nil: none
    Term unit;         // the student's length
    int no;
    std::vector<Term> objects;
    Record record;
    bool stays;
    int icon;  // a right step informs, a wrong one warns
  };
  const Term unit4 = so::norm(A, B, z(4.0));
  const Case cases[] = {
      {"right", z(4.0), z(4.0), 8012, {unit4}, {"norm", {"r"}, {"sym", "vor2"}}, true, mesbox_iconinfo},
      {"another size", z(5.0), z(4.0), 8009, {s(A, B), z(4.0)}, {"norm", {"m1"}, {}}, false, mesbox_iconexclamation},
      {"not computable", so::nil(), z(4.0), 8011, {s(A, B)}, {"norm", {"p10"}, {}}, false, mesbox_iconexclamation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    facts().picture.zeile.clear();
    tasks::tutorstep_facts().k_student.clear();
    facts().picture.obj.clear();
    facts().picture.kschr.clear();
    boxes.clear();
    icons.clear();
    if (c.value != so::nil()) {
      ktest::given(s(C, D), z(1.0));
      ktest::line(1, "sym", s(A, B), {s(B, D)}, c.value);
      ktest::line(1, "vor2", s(B, D), {}, z(1.0));
    }
    points("AB", false);
    facts().picture.streckfaktor.set({30.0});
    step("e", so::norm(A, B, c.unit));
    EXPECT_EQ(boxes, Strings{box(c.no, c.objects)});
    EXPECT_EQ(icons, std::vector<int>{c.icon});
    EXPECT_EQ(records(), std::vector<Record>{c.record});
    if (c.stays) {
      EXPECT_EQ(testfig::names(), (Strings{"A", "B", "e"}));
    } else {
      EXPECT_TRUE(facts().picture.obj.empty()) << "a wrong unit takes the whole construction";
      EXPECT_TRUE(facts().picture.kschr.empty());
      ASSERT_TRUE(facts().picture.streckfaktor.get());
      EXPECT_EQ(facts().picture.streckfaktor.get()->f, 26.0);
      EXPECT_TRUE(facts().picture.aufg.get()) << "the task stays";
    }
  }
}

TEST_F(Judge, UnitOfLengthTooLateOrOnPointsTheTaskHasNot) {
  struct Case {
    const char* what;
    const char* before;  // free points
    bool line;           // a line drawn before the unit
    Term unit;
    int no;
    std::vector<Term> objects;
  };
  const Case cases[] = {
      {"after a line", "AB", true, so::norm(A, B, z(4.0)), 8008, {}},
      {"first point not a task point", "DB", false, so::norm(D, B, z(4.0)), 8015, {D}},
      {"second point not a task point", "AD", false, so::norm(A, D, z(4.0)), 8015, {D}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tasks::tutorstep_facts().k_student.clear();
    boxes.clear();
    points(c.before, false);
    if (c.line) put("g", g(A, B));
    facts().picture.obj.add({"q", so::zahl(), ao::r(4.0)});  // numbers may come first
    step("e", c.unit);
    EXPECT_EQ(boxes, Strings{box(c.no, c.objects)});
    const Strings code{c.no == 8008 ? "p0" : "p1"};
    EXPECT_EQ(records(), (std::vector<Record>{{"norm", code, {}}}));
    EXPECT_TRUE(facts().picture.obj.empty());
  }
  // A third free point placed first goes alone; the unit is then judged on
  // its own points (here AB has no length in the task).
  tasks::tutorstep_facts().k_student.clear();
  boxes.clear();
  points("ABC", false);
  step("e", so::norm(A, B, z(4.0)));
  EXPECT_EQ(boxes, (Strings{box(8054, {C}), box(8011, {s(A, B)})}));
  EXPECT_EQ(records(), (std::vector<Record>{{"norm", {"p0"}, {}}, {"norm", {"p10"}, {}}}));
}

// ---- Points ---------------------------------------------------------------------------

TEST_F(Judge, APointTheTaskDoesNotSeekIsUndoneWhateverItsKind) {
  // As the first step of the construction it takes the whole construction.
  facts().picture.streckfaktor.set({30.0});
  step("X", so::punkt());
  EXPECT_EQ(boxes, Strings{box(8015, {X})});
  EXPECT_TRUE(facts().picture.obj.empty());
  EXPECT_EQ(facts().picture.streckfaktor.get()->f, 26.0);
  tasks::tutorstep_facts().k_student.clear();
  points("AB");
  step("g", g(A, B));
  for (const auto& [name, def] : std::vector<std::pair<std::string, Term>>{
           {"X", so::punkt()}, {"Y", so::punktauf(N("g"))}, {"Z", so::mp(A, B)}}) {
    SCOPED_TRACE(name);
    boxes.clear();
    tasks::tutorstep_facts().k_student.clear();
    step(name, def);
    EXPECT_EQ(boxes, Strings{box(8015, {N(name)})});
    EXPECT_EQ(records(), (std::vector<Record>{{"nil", {"p1"}, {}}}));
    EXPECT_EQ(testfig::names(), (Strings{"A", "B", "unit", "g"})) << "only the step goes";
  }
}

TEST_F(Judge, AFreePointIsRightUnlessItGivesTheFigureMoreFreedomThanTheTask) {
  struct Case {
    const char* what;
    int taskdegree;  // -1: none
    int no;
    const char* code;
  };
  // A and B free with their unit, then C: 5 degrees.
  const Case cases[] = {
      {"no limit", -1, 8025, "r"},
      {"at the limit", 5, 8025, "r"},
      {"one above", 4, 8028, "p3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    facts().picture.obj.clear();
    facts().picture.kschr.clear();
    tasks::tutorstep_facts().clear();  // each case an attempt of its own
    boxes.clear();
    facts().picture.taskdegree.clear();
    if (c.taskdegree >= 0) facts().picture.taskdegree.set({c.taskdegree});
    points("AB");
    step("C", so::punkt());
    EXPECT_EQ(boxes, Strings{box(c.no, {C})});
    EXPECT_EQ(records(), (std::vector<Record>{{"punkt", {c.code}, {}}}));
    EXPECT_EQ(testfig::obj("C") != nullptr, std::string(c.code) == "r");
  }
}

TEST_F(Judge, MidpointAndPointReflectionAreRightWhenTheTaskProvesTheEqualSegments) {
  // The task's point rows: C halfway between A and B, B halfway between C and D.
  ptest::place("D", 400, 450);
  ptest::row("ACB");
  ptest::row("CBD");
  points("AB");
  step("C", so::mp(A, B));
  EXPECT_EQ(boxes, Strings{box(8017, {C, s(A, B)})}) << "nothing proves AC = BC";
  EXPECT_FALSE(testfig::obj("C"));
  EXPECT_EQ(records().back(), (Record{"mp", {"p8"}, {}}));

  ktest::line(1, "mpkt", so::kgr(s(A, C), s(B, C)), {s(A, B)});
  ktest::line(1, "spgl", so::kgr(s(D, B), s(C, B)), {});
  boxes.clear();
  step("C", so::mp(A, B));
  EXPECT_EQ(boxes, Strings{box(8016, {C, s(A, B)})});
  EXPECT_EQ(records().back(), (Record{"mp", {"r"}, {"mpkt"}}));
  // D is C reflected in B: the objects are the point, its mirror image and the centre.
  boxes.clear();
  step("D", so::ps(B, C));
  EXPECT_EQ(boxes, Strings{box(8018, {D, C, B})});
  EXPECT_EQ(records().back(), (Record{"ps", {"r"}, {"spgl"}}));
  facts().picture.zeile.clear();
  facts().picture.obj.remove_all([](const fact::obj& o) { return o.name == "D"; });
  boxes.clear();
  step("D", so::ps(B, C));
  EXPECT_EQ(boxes, Strings{box(8019, {D, C, B})});
  EXPECT_EQ(records().back(), (Record{"ps", {"p9"}, {}}));
  EXPECT_FALSE(testfig::obj("D"));
  EXPECT_TRUE(testfig::obj("C"));
}

// The line of a drawn segment, or a line through two points of the task,
// stands in for a locus of C when the task puts C on it, and only then.
TEST_F(Judge, IntersectionOfRecordedLociOrOfALocusWithTheLineOfASegmentThroughThePoint) {
  points("AB");
  put("a", s(A, B));
  put("c", k(A, B));
  put("d", k(B, A));
  put("g", g(A, B));
  // Circles that cross AB between A and B: the circles through A and B cross
  // its line at a drawn point, which is no point of the task.
  put("c4", kr(A, z(4)));
  put("d4", kr(B, z(4)));
  struct Case {
    const char* what;
    Term first, second;  // names of the intersected objects
    std::vector<Term> loci_of_c;
    bool c_on_ab;  // a point row of the task holds A, C and B
    int no;
  };
  const Term ka = k(A, B), kb = k(B, A), ab = g(A, B), ka4 = kr(A, z(4)), kb4 = kr(B, z(4));
  const Case cases[] = {
      {"two recorded loci", N("c"), N("d"), {ka, kb}, false, 8032},
      {"one recorded locus", N("c"), N("d"), {ka}, true, 8033},
      {"a locus and the line of a drawn segment", N("c4"), N("g"), {ka4}, true, 8032},
      {"the line of a drawn segment and a locus", N("g"), N("d4"), {kb4}, true, 8032},
      {"a locus and a line that misses the point", N("c4"), N("g"), {ka4}, false, 8033},
      {"a line that misses the point and a locus", N("g"), N("d4"), {kb4}, false, 8033},
      {"no locus", N("g"), N("d4"), {}, true, 8033},
      {"a locus that crosses the line at a drawn point", N("c"), N("g"), {ka}, true, 8033},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    prover::configuration_facts().punktreihe.clear();
    if (c.c_on_ab) ptest::row("ACB");
    contutor::locus_facts().locus.clear();
    for (const Term& l : c.loci_of_c) contutor::locus_facts().locus.add({C, l});
    step("C", so::schnp(c.first, c.second));
    const Term g1 = contutor::kontutor::bestterm(c.first), g2 = contutor::kontutor::bestterm(c.second);
    EXPECT_EQ(boxes, Strings{box(c.no, {C, g1, g2})});
    EXPECT_EQ(records().back(), (Record{"schnp", {c.no == 8032 ? "r" : "p6"}, {}}));
    EXPECT_EQ(testfig::obj("C") != nullptr, c.no == 8032);
    facts().picture.obj.remove_all([](const fact::obj& o) { return o.name == "C"; });
  }
  // No segment drawn: the line through the task's points A and B counts all
  // the same where the task's rows put C on it.
  prover::configuration_facts().punktreihe.clear();
  ptest::row("ACB");
  facts().picture.obj.remove_all([](const fact::obj& o) { return o.name == "a"; });
  contutor::locus_facts().locus.clear();
  contutor::locus_facts().locus.add({C, ka4});
  boxes.clear();
  step("C", so::schnp(N("c4"), N("g")));
  EXPECT_EQ(boxes, Strings{box(8032, {C, ka4, ab})});
}

// A sought point built with an operation that the task does not admit, its
// own or that of an object it is built on, is no step of the solution: it is
// removed, and the answer names the operation by its title and its word.
TEST_F(Judge, ASoughtPointBuiltWithAnOperationTheTaskDoesNotAdmitIsRemovedNamingIt) {
  points("AB");
  put("c", k(A, B));
  put("d", k(B, A));
  put("e", kr(B, z(150.0 / 26)));
  put("r", h(A, B));
  struct Case {
    const char* what;
    Strings admitted;
    Term def;
    const char* kind;
    const char* title;
    const char* word;
  };
  const Case cases[] = {
      {"a cut of a circle not admitted", {"punkt", "schnp", "kr"}, so::schnp(N("c"), N("d")), "schnp",
       "Circle through a point", "circle"},
      {"only the second object not admitted", {"punkt", "schnp", "k"}, so::schnp(N("c"), N("e")), "schnp",
       "Circle with a radius", "circle_r"},
      {"the cut itself not admitted", {"punkt", "k"}, so::schnp(N("c"), N("d")), "schnp", "Intersection point",
       "&"},
      {"a midpoint not admitted", {"punkt", "schnp"}, so::mp(A, B), "mp", "Midpoint", "midpoint"},
      {"a point on a circle not admitted", {"punkt", "punktauf"}, so::punktauf(N("c")), "punktauf",
       "Circle through a point", "circle"},
      {"a point along a ray not admitted", {"punkt", "pt"}, so::pt(N("r"), z(2.0)), "pt", "Ray through two points",
       "ray"},
      {"a free point not admitted", {"schnp"}, so::punkt(), "punkt", "Free point", "point"},
      // Points of operations without a rule name, which the task does not admit either.
      {"the start of a ray not admitted", {"punkt", "h"}, so::anfp(N("r")), "anfp", "Start point of a ray",
       "start"},
      {"the centre of a circle not admitted", {"punkt", "k"}, so::krmp(N("c")), "krmp", "Center of a circle",
       "center"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ktest::admit(c.admitted);
    boxes.clear();
    tasks::tutorstep_facts().k_student.clear();
    help_in_progress();
    const std::size_t before = facts().picture.obj.size();
    testing::internal::CaptureStdout();
    step("C", c.def);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(boxes, Strings{box(8037, {C, so::n(c.title), so::n(c.word)})});
    EXPECT_EQ(records(), (std::vector<Record>{{c.kind, {"f3"}, {}}}));
    EXPECT_FALSE(testfig::obj("C"));
    EXPECT_EQ(facts().picture.obj.size(), before) << "only the point goes";
    EXPECT_TRUE(help_state_empty()) << "the step was judged";
  }
  // A point the task does not seek is answered as such, whatever its operation.
  ktest::admit({"punkt"});
  boxes.clear();
  step("X", so::mp(A, B));
  EXPECT_EQ(boxes, Strings{box(8015, {X})});
  // A line or circle of an operation the task does not admit stays without a word.
  boxes.clear();
  tasks::tutorstep_facts().k_student.clear();
  put("f", kr(A, z(3.0)));
  EXPECT_FALSE(contutor::kontutor::pruefe_kschritt());
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(records().empty());
  EXPECT_TRUE(testfig::obj("f"));
}

TEST_F(Judge, PointOnAnObjectIsRightOnALocusWithoutASecondOneWithinTheDegrees) {
  points("AB");
  put("g", g(A, B));
  put("c", k(A, B));
  struct Case {
    const char* what;
    Term on;        // the object's name
    bool recorded;  // locus(C, that object's definition)
    int taskdegree;
    int no;
    const char* code;
  };
  // A, B free with their unit and C on an object: 4 degrees.
  const Case cases[] = {
      {"recorded locus", N("c"), true, -1, 8023, "r"},
      {"at the limit", N("c"), true, 4, 8023, "r"},
      {"above the limit", N("c"), true, 3, 8027, "p5"},
      {"no locus", N("c"), false, -1, 8030, "f2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    contutor::locus_facts().locus.clear();
    if (c.recorded) contutor::locus_facts().locus.add({C, k(A, B)});
    facts().picture.taskdegree.clear();
    if (c.taskdegree >= 0) facts().picture.taskdegree.set({c.taskdegree});
    step("C", so::punktauf(c.on));
    EXPECT_EQ(boxes, Strings{box(c.no, {C, k(A, B)})});
    EXPECT_EQ(records().back(), (Record{"punktauf", {c.code}, {}}));
    EXPECT_EQ(testfig::obj("C") != nullptr, std::string(c.code) == "r");
    facts().picture.obj.remove_all([](const fact::obj& o) { return o.name == "C"; });
  }
  // A line through two points collinear with the sought point in the task is a locus of it.
  facts().picture.taskdegree.clear();
  contutor::locus_facts().locus.clear();
  ptest::row("ACB");
  boxes.clear();
  step("C", so::punktauf(N("g")));
  EXPECT_EQ(boxes, Strings{box(8023, {C, g(A, B)})});
}

TEST_F(Judge, PointAtADistanceOnARay) {
  points("AB");
  put("r", h(A, B));
  struct Case {
    const char* what;
    bool recorded;  // locus(C, h(A, B))
    Term ac;        // the length of AC in the deduction table; nil: none
    Term on;        // the ray
    int no;
    const char* code;
  };
  const Term ray = h(A, B);
  const Case cases[] = {
      {"right distance", true, z(3.0), N("r"), 8013, "r"},
      {"another distance", true, z(2.0), N("r"), 8014, "m2"},
      {"distance not computable", true, so::nil(), N("r"), 8022, "p7"},
      {"not a locus", false, z(3.0), N("r"), 8022, "p7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    facts().picture.zeile.clear();
    contutor::locus_facts().locus.clear();
    if (c.recorded) contutor::locus_facts().locus.add({C, ray});
    if (c.ac != so::nil()) ktest::line(1, "dist", s(A, C), {}, c.ac);
    step("C", so::pt(c.on, z(3.0)));
    const std::vector<Term> objects = c.no == 8013 ? std::vector<Term>{C, z(3.0), ray} : std::vector<Term>{C, ray};
    EXPECT_EQ(boxes, Strings{box(c.no, objects)});
    EXPECT_EQ(records().back(), (Record{"pt", {c.code}, c.no == 8013 ? Strings{"dist"} : Strings{}}));
    EXPECT_EQ(testfig::obj("C") != nullptr, c.no == 8013);
    facts().picture.obj.remove_all([](const fact::obj& o) { return o.name == "C"; });
  }
}

// ---- Lines, rays and circles --------------------------------------------------------------

TEST_F(Judge, ALocusOfNoSoughtPointNamesTheMagnitudeThatWouldMakeOne) {
  points("AB");
  // Each drawn with another size than the one the task gives C.
  const Term para = so::paral(A, B, z(2.0));
  struct Case {
    const char* what;
    Term def;
    Term magnitude;     // in the deduction table, for C, the second sought point
    int no;
    Term shown;         // the second object of the message
    const char* code;
  };
  const Case cases[] = {
      {"circle with a radius", kr(A, z(2.0)), s(C, A), 8034, s(C, A), "m3"},
      {"turned ray", so::hg(h(A, B), z(40.0)), w(C, A, B), 8035, w(C, A, B), "m4"},
      {"arc of constant angle", so::fasskr(A, B, z(40.0)), w(A, C, B), 8035, w(A, C, B), "m4"},
      // A distance has no construction words: the student reads it as a relation.
      {"parallel at a distance", para, so::abst(C, g(A, B)), 8036, N("abst(C,AB)"), "m5"},
      {"plain ray", h(A, B), s(C, A), 8039, so::nil(), "f1"},
      {"circle through a point", k(A, B), s(C, A), 8039, so::nil(), "f1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    facts().picture.zeile.clear();
    ktest::given(c.magnitude, z(3.0));
    step("o", c.def);
    const std::vector<Term> objects = c.no == 8039 ? std::vector<Term>{c.def} : std::vector<Term>{c.def, c.shown};
    EXPECT_EQ(boxes, Strings{box(c.no, objects)});
    EXPECT_EQ(records().back(), (Record{*contutor::katRegel(c.def), {c.code}, {}}));
    EXPECT_FALSE(testfig::obj("o")) << "the object is removed";
  }
  EXPECT_EQ(box(8036, {para, N("abst(C,AB)")}).find("fehlt"), std::string::npos);
}

// C and D lie 3 units from A, C also 4 units from B.
class JudgeLoci : public Judge {
 protected:
  void SetUp() override {
    Judge::SetUp();
    if (HasFatalFailure()) return;
    ptest::place("D", 150, 400);
    ktest::line(1, "rc", s(C, A), {}, z(3.0));
    ktest::line(1, "rd", s(D, A), {}, z(3.0));
    points("AB");
  }
  const Term circle = kr(N("A"), z(3.0));
};

TEST_F(JudgeLoci, ACircleThatIsALocusOfSoughtPointsIsRecordedForEachOfThem) {
  step("o", circle);
  EXPECT_EQ(boxes, Strings{box(8020, {so::strl({"C", "D"}), circle})});
  EXPECT_EQ(records(), (std::vector<Record>{{"kr", {"r"}, {"rc"}}}));
  EXPECT_TRUE(contutor::has_locus(C, circle));
  EXPECT_TRUE(contutor::has_locus(D, circle));
  EXPECT_TRUE(testfig::obj("o"));
  // A point on it is right: the circle is the only locus the expert knows.
  boxes.clear();
  step("C", so::punktauf(N("o")));
  EXPECT_EQ(boxes, Strings{box(8023, {C, circle})});
  EXPECT_EQ(records().back(), (Record{"punktauf", {"r"}, {}}));
}

TEST_F(JudgeLoci, APointOnALocusRecognisedOnlyNowHearsOfTheLocusFirst) {
  put("o", circle);  // drawn before the task was judged
  step("C", so::punktauf(N("o")));
  EXPECT_EQ(boxes, (Strings{box(8020, {C, circle}), box(8023, {C, circle})}));
  EXPECT_EQ(records(), (std::vector<Record>{{"kr", {"r"}, {}}, {"punktauf", {"r"}, {}}}));
}

TEST_F(JudgeLoci, APointThatHasASecondLocusOrCanBeConstructedIsNotLeftFree) {
  ktest::line(1, "rb", s(C, B), {}, z(4.0));
  step("o", circle);
  boxes.clear();
  step("C", so::punktauf(N("o")));
  EXPECT_EQ(boxes, Strings{box(8024, {C, circle})}) << "it also lies 4 from B";
  EXPECT_EQ(records().back(), (Record{"punktauf", {"p4"}, {}}));
  EXPECT_FALSE(testfig::obj("C"));
  boxes.clear();
  step("C", so::punkt());
  EXPECT_EQ(boxes, Strings{box(8026, {C})});
  EXPECT_EQ(records().back(), (Record{"punkt", {"p2"}, {}}));
  EXPECT_FALSE(testfig::obj("C"));
  EXPECT_TRUE(testfig::obj("o"));
}

TEST_F(Judge, MeasuresBetweenDrawnPointsAreRecordedWithoutAWord) {
  points("AB");
  put("C", so::punkt());
  tasks::tutorstep_facts().k_student.clear();
  boxes.clear();
  step("m", l(A, B));
  step("u", w(A, B, C));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(records(), (std::vector<Record>{{"l", {"r"}, {}}, {"w", {"r"}, {}}}));
  EXPECT_TRUE(testfig::obj("m") && testfig::obj("u"));
  // A measure with a point not drawn gets no answer at all.
  contutor::kontutor::pruefe_kschr(N("n"), l(A, D), "l", {D}, {A, B, C}, 6);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(records().size(), 2u);
}

// ---- The construction state --------------------------------------------------------------------

TEST_F(Judge, TheStepsOwnPointIsStillSoughtAndTheUnitStepSeesEveryTaskPoint) {
  points("AC");
  auto z1 = contutor::kontutor::get_kzustand("C");
  EXPECT_EQ(z1.sought, (std::vector<Term>{B, C}));
  EXPECT_EQ(z1.present, (std::vector<Term>{A}));
  put("e", so::norm(A, C, z(3.0)));
  auto z2 = contutor::kontutor::get_kzustand("e");
  EXPECT_EQ(z2.sought, (std::vector<Term>{A, B, C}));
  EXPECT_TRUE(z2.present.empty());
  put("g", g(A, C));
  auto z3 = contutor::kontutor::get_kzustand("g");
  EXPECT_EQ(z3.sought, (std::vector<Term>{B}));
  EXPECT_EQ(z3.present, (std::vector<Term>{A, C}));
}

TEST_F(Judge, NamedObjectsInAStepAreExpandedAndACycleFromADamagedFileStops) {
  points("AB");
  put("g", g(A, B));
  put("c", k(A, B));
  put("r", h(A, B));
  EXPECT_EQ(contutor::kontutor::decterm(so::schnp(N("g"), N("c"))), so::schnp(g(A, B), k(A, B)));
  EXPECT_EQ(contutor::kontutor::decterm(so::pt(N("r"), N("q"))), so::pt(h(A, B), N("q")));
  EXPECT_EQ(contutor::kontutor::decterm(so::punktauf(N("none"))), so::punktauf(N("none")));
  EXPECT_EQ(contutor::kontutor::decterm(so::mp(N("g"), N("c"))), so::mp(N("g"), N("c")));
  // P on Q and Q on P: each name is followed once on its way.
  auto& o = facts().picture.obj;
  o.add({"P", so::punktauf(N("Q")), ao::p(1, 1)});
  o.add({"Q", so::punktauf(N("P")), ao::p(2, 2)});
  EXPECT_EQ(contutor::kontutor::bestterm(N("P")), so::punktauf(so::punktauf(N("P"))));
  o.add({"S", so::schnp(N("S"), N("g")), ao::p(3, 3)});
  EXPECT_EQ(contutor::kontutor::bestterm(N("S")), so::schnp(N("S"), g(A, B)));
}

// ---- The road from the construction input ------------------------------------------------------

// A step typed into the program window is judged through the input's hook.
TEST_F(Judge, ATypedStepIsJudgedAndAWrongOneUndone) {
  command(163);  // the program window
  ASSERT_TRUE(window(winname::program));
  type_line("A = point");
  click(100, 300);
  type_line("B = point");
  click(300, 300);
  // The first two free points may be the unit's, placed before it: they
  // stay without a word; a third waits for the unit.
  EXPECT_EQ(boxes, Strings{});
  type_line("C = point");
  click(200, 150);
  EXPECT_EQ(boxes, (Strings{box(8047)}));
  help_in_progress();
  type_line("X = midpoint(A, B)");
  EXPECT_EQ(boxes.back(), box(8015, {X}));
  EXPECT_EQ(records(), (std::vector<Record>{{"norm", {"p0"}, {}}, {"nil", {"p1"}, {}}}));
  EXPECT_EQ(testfig::names(), (Strings{"A", "B"}));
  EXPECT_EQ(program_text(), "A = point\nB = point\n");
  EXPECT_TRUE(help_state_empty());
  // Nor may a line come before the unit, though it has nothing to be judged.
  type_line("g = line(A, B)");
  EXPECT_FALSE(testfig::obj("g"));
  EXPECT_EQ(boxes.size(), 3u);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// A task of the sample course taken from its learning sequence in the
// construction tutor: the isosceles triangle ABC with AB = 6 and AC = BC = 5.
class SampleTask : public SampleTutorTask {
 protected:
  void SetUp() override {
    SampleTutorTask::SetUp();
    if (HasFatalFailure()) return;
    log_boxes(boxes);
  }
  void unit_typed();
  // The help's choice lists answered with their first line, every other box
  // logged and closed with OK.
  void answer_help_boxes() {
    test_SetModalHook([this](Win dlg) {
      if (Win list = win_GetCtlHandle(dlg, 180)) {
        lbox_SetSel(list, 0, true);
        return test_PressId(dlg, 1);
      }
      std::string text;
      for (const auto& t : test_Texts(dlg)) text += t;
      boxes.push_back(text);
      test_PressText(dlg, "OK");
    });
  }
  std::vector<std::string> boxes;
};

TEST_F(SampleTask, SolvedByTypedStepsWithAWrongCircleUndone) {
  command(163);  // the program window
  ASSERT_TRUE(window(winname::program));
  type_line("e = unit(A, B, 6)");
  click(100, 300);
  click(256, 300);
  ASSERT_TRUE(testfig::obj("e"));
  const Term A = N("A"), B = N("B"), C = N("C");
  EXPECT_EQ(boxes, Strings{box(8012, {so::norm(A, B, z(6.0))})});
  type_line("k1 = circle_r(A, 5)");
  EXPECT_EQ(boxes.back(), box(8020, {so::strl({"C"}), kr(A, z(5.0))}));
  type_line("k2 = circle_r(B, 4)");
  EXPECT_EQ(boxes.back(), box(8034, {kr(B, z(4.0)), s(C, B)}));
  EXPECT_FALSE(testfig::obj("k2"));
  type_line("k2 = circle_r(B, 5)");
  type_line("C = k1 & k2");
  EXPECT_EQ(boxes.back(), box(8032, {C, kr(A, z(5.0)), kr(B, z(5.0))}));
  EXPECT_EQ(boxes.size(), 5u);
  std::vector<std::pair<std::string, std::string>> steps;
  for (const auto& r : tasks::tutorstep_facts().k_student) steps.emplace_back(r.kind_, r.codes.at(0));
  EXPECT_EQ(steps, (std::vector<std::pair<std::string, std::string>>{
                       {"norm", "r"}, {"kr", "r"}, {"kr", "m3"}, {"kr", "r"}, {"schnp", "r"}}));
  // The end of the task (button 165): 4 right of 5; the task makes way for
  // the sequence window, from which the next task is chosen.
  command(165);
  EXPECT_FALSE(facts().picture.aufg.get());
  EXPECT_TRUE(window(winname::sequence));
  EXPECT_EQ(helpline(), text("a", 5271));
  StudentrecordFacts record;
  ASSERT_TRUE(consult_section(record, fs::path(shell::workpath()) / "COURSE.SMK").ok());
  ASSERT_EQ(record.gsm.size(), 1u);
  EXPECT_EQ(record.gsm[0].task, "ISOSCEL");
  EXPECT_EQ(record.gsm[0].score, "80");
}

// The course's tasks worked one after another in one run: the loci that one
// task's points were found on are none of the next task's, whose points
// bear the same names. C of the parallelogram cut where ISOSCEL's and
// RIGHTANG's circles had C, or where EQUILAT's had it, lies at D's place.
TEST_F(SampleTask, TheLociOfOneTaskAreNotTheNextTasks) {
  struct Task {
    int level;
    const char* name;
    int unit;
    Strings steps;
  };
  const Task course[] = {
      {3, "ISOSCEL", 6, {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 5)", "C = k1 & k2"}},
      {5, "RIGHTANG", 6, {"c = line(A, B)", "p = perp(A, c)", "k1 = circle_r(A, 4)", "C = k1 & p"}},
      {2, "EQUILAT", 5, {"k1 = circle(A, B)", "k2 = circle(B, A)", "C = k1 & k2"}},
      {6, "PARALLEL", 5, {"k1 = circle_r(A, 4)", "k2 = circle_r(B, 5)"}},
  };
  command(163);  // the program window
  auto unit = [&](int length) {
    type_line("e = unit(A, B, " + std::to_string(length) + ")");
    click(100, 300);
    click(100 + 26 * length, 300);
    ASSERT_TRUE(testfig::obj("e"));
  };
  for (const Task& t : course) {
    SCOPED_TRACE(t.name);
    ASSERT_NO_FATAL_FAILURE(take(t.level, t.name));
    ASSERT_TRUE(window(winname::program)) << "a new task opens it again";
    ASSERT_NO_FATAL_FAILURE(unit(t.unit));
    for (const auto& line : t.steps) {
      type_line(line);
      EXPECT_TRUE(testfig::obj(line.substr(0, line.find(' ')))) << line << ": " << boxes.back();
    }
    EXPECT_FALSE(ttest::k_student_records().empty()) << program_text();
    for (const auto& r : ttest::k_student_records()) EXPECT_EQ(r.codes, Strings{"r"}) << r;
  }
  const Term C = N("C");
  boxes.clear();
  type_line("C = k1 & k2");
  type_line("C = circle(A, B) & circle(B, A)");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], box(8033, {C, kr(N("A"), z(4.0)), kr(N("B"), z(5.0))}));
  EXPECT_FALSE(testfig::obj("C"));
  const auto refused = ttest::k_student_records();
  ASSERT_GE(refused.size(), 2u);
  EXPECT_NE(refused.back().codes.at(0), "r") << boxes[1];
  EXPECT_NE(refused[refused.size() - 2].codes.at(0), "r");
  for (const char* line : {"D = k2 & k1", "a = line(A, B)", "d = line(A, D)", "c = parallel(D, a)",
                           "b = parallel(B, d)", "C = c & b"}) {
    type_line(line);
    ASSERT_TRUE(testfig::obj(std::string(1, line[0]))) << line << ": " << boxes.back();
  }
  EXPECT_EQ(ttest::k_student_records().back(), (Record{"schnp", {"r"}, {}})) << boxes.back();
  EXPECT_EQ(tasks::complness(), std::optional<int>(0));
}

// Each construction task of the course, one after another in one run, is
// solved by the help alone from the unit: a goal point chosen by the first
// line of the help's list; the figure meets every given.
TEST_F(SampleTask, EachTaskIsSolvedByTheHelpFromTheUnit) {
  const auto& course = sample_construction_course();
  answer_help_boxes();
  command(163);  // the program window
  for (const auto& t : course) {
    SCOPED_TRACE(t.name);
    ASSERT_NO_FATAL_FAILURE(take(t.level, t.name));
    ASSERT_TRUE(window(winname::program));
    type_line("e = unit(A, B, " + std::to_string(t.unit) + ")");
    click(100, 300);
    click(100 + 26 * t.unit, 300);
    ASSERT_TRUE(testfig::obj("e"));
    boxes.clear();
    for (int press = 0; press < 40 && tasks::complness() != std::optional<int>(0); ++press)
      test_Key(window(winname::drawing), k_f1);
    EXPECT_EQ(tasks::complness(), std::optional<int>(0)) << testing::PrintToString(boxes);
    for (const Term& g : facts().picture.aufg.get()->givens)
      EXPECT_EQ(contutor::kontutor::measure_given_on_figure(g), contutor::kontutor::GivenVerdict::met)
          << rel_string(g);
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), box(8042, {})), 0) << testing::PrintToString(boxes);
  }
}

// The help's lines are lines the student could have typed: in the sample
// course's CIRCUMC the help draws the circle of radius 5.5 about A, and its
// line, with the decimal comma on and off, reads back as the same definition,
// typed again as well as read by the program window's Enter on its own text.
TEST_F(SampleTask, TheHelpsLineOfADecimalRadiusReadsBackAsItsDefinition) {
  answer_help_boxes();
  const auto set_comma = [](int state) {
    facts().config.checkbstate.remove_all([](const fact::checkbstate& c) { return c.name == "comma"; });
    facts().config.checkbstate.add({"comma", state});
  };
  command(163);  // the program window
  for (int comma : {1, 0}) {
    SCOPED_TRACE(comma ? "with the decimal comma" : "without it");
    set_comma(comma);
    ASSERT_NO_FATAL_FAILURE(take(4, "CIRCUMC"));
    ASSERT_TRUE(window(winname::program));
    ASSERT_NO_FATAL_FAILURE(unit_typed());
    for (int press = 0; press < 40 && tasks::complness() != std::optional<int>(0); ++press)
      test_Key(window(winname::drawing), k_f1);
    ASSERT_EQ(tasks::complness(), std::optional<int>(0)) << testing::PrintToString(boxes);
    const Term radius = kr(N("A"), z(5.5));
    const fact::obj* circle = facts().picture.obj.find([&](const fact::obj& o) { return o.def == radius; });
    ASSERT_TRUE(circle) << "the help drew no circle of radius 5.5 about A";
    const fact::kschr* step = facts().picture.kschr.find([&](const fact::kschr& k) { return k.key == circle->name; });
    ASSERT_TRUE(step);
    std::string word;
    ASSERT_TRUE(construction_word("kr", word));
    EXPECT_EQ(step->line, circle->name + " = " + word + (comma ? "(A, 5,5)" : "(A,5.5)"));
    const auto tokens = tokl(step->line.substr(step->line.find('=') + 1));
    ASSERT_TRUE(tokens);
    EXPECT_EQ(parse(*tokens), std::optional<Term>(radius)) << step->line;
    // The window's text entered as it stands is no edit: nothing is rebuilt.
    Win prog = window(winname::program);
    const auto before = facts().picture.obj.all();
    const std::string text = edit_GetText(prog);
    EXPECT_NE(text.find(step->line), std::string::npos) << text;
    boxes.clear();
    edit_FileEnd(prog);
    test_Key(prog, k_enter);
    EXPECT_EQ(facts().picture.obj.all(), before);
    EXPECT_TRUE(boxes.empty()) << testing::PrintToString(boxes);
    // Typed again in the task taken anew, the line makes the same circle.
    const std::string line = step->line, name = circle->name;
    ASSERT_NO_FATAL_FAILURE(take(4, "CIRCUMC"));
    ASSERT_NO_FATAL_FAILURE(unit_typed());
    boxes.clear();
    type_line(line);
    const fact::obj* typed = testfig::obj(name);
    ASSERT_TRUE(typed) << line << " " << testing::PrintToString(boxes);
    EXPECT_EQ(typed->def, radius);
  }
}

// The unit AB of 6 typed into the program window and placed by two clicks.
void SampleTask::unit_typed() {
  type_line("e = unit(A, B, 6)");
  click(100, 300);
  click(256, 300);
  ASSERT_TRUE(testfig::obj("e"));
}

// A line through two points is no locus the expert proposes; of a drawn
// segment, it counts as one for a point that the task puts on it, and for no
// other. The students below intersect a locus of the point with the line AB.
TEST_F(SampleTask, ALocusCutWithTheLineOfASegmentIsRightOnlyWhereTheTaskPutsThePoint) {
  const Term A = N("A"), B = N("B");
  struct Case {
    int level;
    const char* task;
    std::vector<std::string> before;  // typed after the unit
    std::string locus;                // typed as k
    Term locus_term;
    const char* point;  // for which the judgement takes k
    std::string cut;
    bool right;
  };
  command(163);  // the program window
  const Case cases[] = {
      // C at a right angle to AB at A, 4 from A: not on AB, the triangle would be flat.
      {5, "RIGHTANG", {}, "k = circle_r(A, 4)", kr(A, z(4.0)), "C", "C = k & c", false},
      // C on the perpendicular bisector of AB, 4 from the midpoint: not on AB.
      {4, "PERPBIS", {"M = midpoint(A, B)"}, "k = bisector(A, B)", so::ms(A, B), "C", "C = k & c", false},
      // The midpoint M lies on AB, 3 from A: the crossing between A and B,
      // not the one 3 behind A.
      {4, "PERPBIS", {}, "k = circle_r(A, 3)", kr(A, z(3.0)), "M", "M = k & c", true},
      {4, "PERPBIS", {}, "k = circle_r(A, 3)", kr(A, z(3.0)), "M", "M = c & k", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task + (" " + c.cut));
    ASSERT_NO_FATAL_FAILURE(take(c.level, c.task));
    // Lines through two points are drawn here whether or not the level offers them.
    auto ops = conops::conrules_facts().kon_regeln.get()->ops;
    ops.push_back("g");
    ktest::admit(ops);
    contutor::locus_facts().clear();
    tasks::tutorstep_facts().k_student.clear();
    ASSERT_TRUE(window(winname::program)) << "a new task opens it again";
    ASSERT_NO_FATAL_FAILURE(unit_typed());
    for (const auto& line : c.before) type_line(line);
    type_line("s = segment(A, B)");
    type_line("c = line(A, B)");
    boxes.clear();
    type_line(c.locus);
    EXPECT_EQ(boxes, Strings{box(8020, {so::strl({c.point}), c.locus_term})});
    type_line(c.cut);
    const bool k_first = c.cut.find("k &") != std::string::npos;
    const std::vector<Term> objects = k_first ? std::vector<Term>{N(c.point), c.locus_term, g(A, B)}
                                              : std::vector<Term>{N(c.point), g(A, B), c.locus_term};
    EXPECT_EQ(boxes.back(), box(c.right ? 8032 : 8033, objects));
    EXPECT_EQ(ttest::k_student_records().back(), (Record{"schnp", {c.right ? "r" : "p6"}, {}}));
    EXPECT_EQ(testfig::obj(c.point) != nullptr, c.right);
    EXPECT_TRUE(testfig::obj("k") && testfig::obj("c") && testfig::obj("s")) << "only the cut goes";
  }
}

// A perpendicular bisector is a locus of the point whichever end is typed
// first, and its cut with another one is the circumcentre.
TEST_F(SampleTask, APerpendicularBisectorIsALocusWhicheverEndComesFirst) {
  // The ends of the two bisectors, as typed.
  const std::pair<const char*, const char*> cases[] = {{"AB", "AC"}, {"AB", "CA"}, {"BA", "CB"}, {"AB", "BC"}};
  command(163);  // the program window
  auto bisector = [](const char* ends) { return so::ms(N(std::string(1, ends[0])), N(std::string(1, ends[1]))); };
  auto typed = [](const char* ends) { return std::string("bisector(") + ends[0] + ", " + ends[1] + ")"; };
  for (const auto& [ends1, ends2] : cases) {
    SCOPED_TRACE(typed(ends1) + " " + typed(ends2));
    const Term m1 = bisector(ends1), m2 = bisector(ends2);
    ASSERT_NO_FATAL_FAILURE(take(4, "CIRCUMC"));
    contutor::locus_facts().clear();
    tasks::tutorstep_facts().k_student.clear();
    ASSERT_TRUE(window(winname::program)) << "a new task opens it again";
    ASSERT_NO_FATAL_FAILURE(unit_typed());
    type_line("k1 = circle_r(A, 5.5)");
    type_line("k2 = circle_r(B, 5)");
    type_line("C = k1 & k2");
    boxes.clear();
    type_line("m1 = " + typed(ends1));
    type_line("m2 = " + typed(ends2));
    type_line("U = m1 & m2");
    EXPECT_EQ(boxes, (Strings{box(8020, {so::strl({"U"}), m1}), box(8020, {so::strl({"U"}), m2}),
                              box(8032, {N("U"), m1, m2})}));
    for (const auto& r : ttest::k_student_records()) EXPECT_EQ(r.codes, Strings{"r"}) << r;
    EXPECT_TRUE(testfig::obj("U"));
  }
}

// A point built with an operation that its level does not admit is removed,
// the operation named; the task cannot end as solved until the point is
// built again with the level's operations, and the removed step counts as
// wrong in the score.
TEST_F(SampleTask, APointOfAnOperationTheLevelDoesNotAdmitIsRemovedAndCountsAsWrong) {
  struct Case {
    int level;
    const char* task;
    int unit;
    Strings before;  // typed after the unit
    std::string cut;
    const char* point;
    const char* title;  // of the operation named
    const char* word;
    Strings after;  // the point built again
    const char* score;
  };
  const Case cases[] = {
      {1, "MIDPOINT", 6, {"k = circle_r(A, 3)", "c = line(A, B)"}, "M = c & k", "M", "Intersection point", "&",
       {"M = midpoint(A, B)"}, "67"},
      {2, "EQUILAT", 5, {"k1 = circle_r(A, 5)", "k2 = circle_r(B, 5)"}, "C = k1 & k2", "C",
       "Circle with a radius", "circle_r", {"k3 = circle(A, B)", "k4 = circle(B, A)", "C = k3 & k4"}, "80"},
      // Only the second of the two objects is of an operation not admitted.
      {2, "EQUILAT", 5, {"k1 = circle(A, B)", "k2 = circle_r(B, 5)"}, "C = k1 & k2", "C", "Circle with a radius",
       "circle_r", {"k3 = circle(B, A)", "C = k3 & k1"}, "80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task + (" " + c.cut));
    ASSERT_NO_FATAL_FAILURE(take(c.level, c.task));
    tasks::tutorstep_facts().k_student.clear();
    if (!window(winname::program)) command(163);
    ASSERT_TRUE(window(winname::program));
    type_line("e = unit(A, B, " + std::to_string(c.unit) + ")");
    click(100, 300);
    click(100 + 26 * c.unit, 300);
    ASSERT_TRUE(testfig::obj("e"));
    for (const auto& line : c.before) type_line(line);
    boxes.clear();
    type_line(c.cut);
    EXPECT_EQ(boxes, Strings{box(8037, {N(c.point), so::n(c.title), so::n(c.word)})});
    EXPECT_FALSE(testfig::obj(c.point));
    const std::size_t kept = facts().picture.obj.size();
    // Ended now, the task is not complete: the student is asked and stays.
    press("No");
    command(165);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), Strings{text("w", 8212)});
    EXPECT_TRUE(facts().picture.aufg.get());
    EXPECT_EQ(facts().picture.obj.size(), kept);
    for (const auto& line : c.after) type_line(line);
    ASSERT_TRUE(testfig::obj(c.point));
    for (const auto& r : ttest::k_student_records())
      EXPECT_TRUE(r.codes == Strings{"r"} || r.codes == Strings{"f3"}) << r;
    command(165);
    EXPECT_FALSE(facts().picture.aufg.get());
    StudentrecordFacts record;
    ASSERT_TRUE(consult_section(record, fs::path(shell::workpath()) / "COURSE.SMK").ok());
    const auto* g = record.gsm.find([&](const fact::gsm& x) { return x.task == c.task; });
    ASSERT_TRUE(g);
    EXPECT_EQ(g->score, c.score);
  }
}

// Picked in the drawing window, the cut of circles of an operation the level
// does not admit is removed in the same way.
TEST_F(SampleTask, APointedCutOfAnOperationTheLevelDoesNotAdmitIsRemoved) {
  ASSERT_NO_FATAL_FAILURE(take(2, "EQUILAT"));
  command(163);  // the program window
  type_line("e = unit(A, B, 5)");
  click(100, 300);
  click(230, 300);
  type_line("k1 = circle_r(A, 5)");
  type_line("k2 = circle_r(B, 5)");
  boxes.clear();
  command(163);  // the program window closed: the picks go to the drawing window
  ASSERT_FALSE(window(winname::program));
  ASSERT_TRUE(shell::call(shell::hooks().runFig, std::string("schnp")));
  answer("C");
  // On k1 at 100 degrees about A, then on k2 at 80 degrees about B: the upper crossing.
  click(77, 172);
  click(253, 172);
  EXPECT_EQ(boxes, Strings{box(8037, {N("C"), so::n("Circle with a radius"), so::n("circle_r")})});
  EXPECT_FALSE(testfig::obj("C"));
  EXPECT_EQ(ttest::k_student_records().back(), (Record{"schnp", {"f3"}, {}}));
}

// A circle on which the tutor cannot show a point of the task says so, not
// that no point lies on it: the radius from A to C in the perpendicular
// bisector's task, from B to C in the right angle's and in Thales's.
TEST_F(SampleTask, ARefusedCircleSaysOnlyThatThePointCannotBeShownOnIt) {
  struct Case {
    int level;
    const char* task;
    int unit;
    Strings before;
    std::string circle;
    int no;
    const char* first;  // the box's first sentence
  };
  const Case cases[] = {
      {4, "PERPBIS", 6, {}, "k = circle_r(A, 5)", 8034,
       "The tutor cannot show that a point of the task lies on circle_r(A,5). "},
      {5, "RIGHTANG", 6, {"c = line(A, B)", "p = perp(A, c)"}, "k = circle_r(B, sqrt(52))", 8039,
       "The tutor cannot show that a point of the task lies on circle_r(B,sqrt(52)). "},
      {5, "THALES", 7, {"k1 = circle_r(A, 4)"}, "k = circle_r(B, sqrt(33))", 8039,
       "The tutor cannot show that a point of the task lies on circle_r(B,sqrt(33)). "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task + (" " + c.circle));
    ASSERT_NO_FATAL_FAILURE(take(c.level, c.task));
    if (!window(winname::program)) command(163);
    ASSERT_TRUE(window(winname::program));
    type_line("e = unit(A, B, " + std::to_string(c.unit) + ")");
    click(100, 300);
    click(100 + 26 * c.unit, 300);
    for (const auto& line : c.before) type_line(line);
    boxes.clear();
    type_line(c.circle);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind(c.first, 0), 0u) << boxes[0];
    EXPECT_EQ(ttest::k_student_records().back().codes, Strings{c.no == 8034 ? "m3" : "f1"});
    EXPECT_FALSE(testfig::obj("k")) << "the refusal stays";
  }
}

// The givens window takes no input in the tutor, yet its lines stay as
// readable as in the expert mode: dark text, not the grey of a disabled control.
TEST_F(SampleTask, TheGivensStayReadableInTheTutor) {
  Win givens = window(winname::givens);
  ASSERT_TRUE(givens);
  EXPECT_FALSE(win_IsEnabled(givens));
  ASSERT_FALSE(list_lines().empty());
  const Image shown = test_GrabWindow(win_GetCtlHandle(givens, 187));
  ASSERT_GT(shown.width, 0);
  int darkest = 255;
  for (int px : shown.pixels)
    darkest = std::min(darkest, std::max({px & 0xFF, (px >> 8) & 0xFF, (px >> 16) & 0xFF}));
  EXPECT_LT(darkest, 0x60) << "the text is drawn in grey";
}

// ---- The plain walk of the loci --------------------------------------------------------

// The judgement proposes only the loci of the drawn object's kind; the plain
// walk of the locus rules, which proposes every kind, gives the same boxes and
// the same records for every step of each sample task's figure and of the
// nine-point figure with its deduction table, built object after object.
class JudgeWalks : public TaskStage {
 protected:
  void SetUp() override {
    TaskStage::SetUp();
    if (HasFatalFailure()) return;
    command(1084);  // the construction tutor
    log_boxes(boxes);
  }
  void TearDown() override {
    contutor::set_plain_locus_walk(false);
    TaskStage::TearDown();
  }
  static void tutor_task() {
    auto& f = facts();
    f.config.filetype.set({".KON"});
    f.session.tutmodus.set({1});
    f.picture.aufg.set({{}, {}});
    ktest::admit({"punkt", "punktauf", "norm", "schnp", "pt", "mp", "ps", "h", "par", "hg", "kr", "k", "ortho",
                  "paral", "ms", "thales", "fasskr", "w", "l"});
  }
  static constexpr const char* kSampleTasks[] = {"MIDPOINT", "EQUILAT",  "ISOSCEL", "PERPBIS",
                                                 "CIRCUMC",  "RIGHTANG", "THALES",  "PARALLEL"};
  // The figure of the sample task TASK with its configuration.
  static void sample_task(const char* task) {
    figs::clear();
    facts().picture.clear();
    ASSERT_TRUE(consult_section(facts().picture, fs::path(TARVEK_DATA) / "tasks" / (std::string(task) + ".KON")).ok());
    ASSERT_TRUE(prover::konfig());
    tutor_task();
  }
  // The nine-point figure with its deduction table.
  static void nine_point() {
    figs::clear();
    for (const auto& r : figs::reference_figures())
      if (std::string(r.name) == "nine-point") r.build();
    figs::prepare();
    std::mt19937 rng(7);
    figs::add_measured(rng);
    figs::admit(prover::full_rule_list());
    prover::v_expert(so::nil(), 20);
    tutor_task();
  }
  // What each step of CONSTRUCTION gets, a step that is undone put back.
  std::vector<std::string> judged(const std::vector<fact::obj>& construction, bool plain) {
    contutor::set_plain_locus_walk(plain);
    auto& f = facts();
    f.picture.obj.clear();
    f.picture.kschr.clear();
    tasks::tutorstep_facts().k_student.clear();
    contutor::locus_facts().clear();
    std::vector<std::string> out;
    ktest::judge_step_by_step(
        construction,
        [this] {
          boxes.clear();
          contutor::kontutor::pruefe_kschritt();
        },
        [&](const fact::obj& o, bool undone) {
          std::string got = o.name + ":";
          for (const auto& b : boxes) got += " [" + b + "]";
          out.push_back(undone ? got + " undone" : got);
        });
    for (const auto& r : tasks::tutorstep_facts().k_student)
      out.push_back(r.kind_ + " " + testing::PrintToString(r.codes) + " " + testing::PrintToString(r.extra));
    contutor::set_plain_locus_walk(false);
    return out;
  }
  void expect_same(const std::string& what, const std::vector<fact::obj>& construction) {
    SCOPED_TRACE(what);
    const auto plain = judged(construction, true);
    EXPECT_EQ(judged(construction, false), plain);
    EXPECT_FALSE(tasks::tutorstep_facts().k_student.empty()) << "steps were judged";
  }
  std::vector<std::string> boxes;
};

// The loci and the method the help and the planner get for each next point of
// the figure from the points before it, with what they record.
std::vector<std::string> proposals(bool plain) {
  contutor::set_plain_locus_walk(plain);
  contutor::locus_facts().clear();
  std::vector<Term> points, known;
  for (const auto& o : facts().picture.obj)
    if (o.val.is(at::p, 2)) points.push_back(N(o.name));
  std::vector<std::string> out;
  // What the records hold, repeats left out: the plain walk records them.
  auto records = [] {
    std::vector<std::string> recorded;
    for (const auto& f : contutor::locus_facts().ort_kompl) {
      const std::string fact = term_to_text(f.locus_) + " " + testing::PrintToString(f.names);
      if (std::find(recorded.begin(), recorded.end(), fact) == recorded.end()) recorded.push_back(fact);
    }
    return recorded;
  };
  for (const Term& p : points) {
    const auto m = contutor::methode({p}, known);
    // What the method choice recorded, before the listing below records
    // every proposal again.
    const std::vector<std::string> by_method = records();
    std::string line = term_to_text(p) + (m ? " by " + term_to_text(m->term) : " by none") + ":";
    line += " after " + std::to_string(by_method.size()) + " records";
    if (!by_method.empty()) line += ", the last " + by_method.back();
    for (const Term& l : contutor::geomOrt_all(p, known)) line += " " + term_to_text(l);
    out.push_back(line);
    known.push_back(p);
  }
  // Each reader of the proposals takes the first that fits: the plain walk
  // records repeats, which nobody reads.
  const std::vector<std::string> recorded = records();
  out.insert(out.end(), recorded.begin(), recorded.end());
  for (const auto& f : contutor::locus_facts().locus) out.push_back(term_to_text(f.point) + " on " + term_to_text(f.locus_));
  contutor::set_plain_locus_walk(false);
  return out;
}

// The method choice on the table's lines looked up by their identity key
// proposes the loci and records of the plain scan of the whole table.
std::size_t expect_same_proposals(const std::string& what) {
  SCOPED_TRACE(what);
  const auto plain = proposals(true);
  EXPECT_EQ(proposals(false), plain);
  return contutor::locus_facts().ort_kompl.size();
}

// Each sample task.
TEST_F(JudgeWalks, TheMethodChoiceOnKeyedTableLinesProposesAsThePlainScan) {
  std::size_t recorded = 0;
  for (const char* task : kSampleTasks) {
    ASSERT_NO_FATAL_FAILURE(sample_task(task));
    recorded += expect_same_proposals(task);
  }
  EXPECT_GT(recorded, 0u) << "the walks proposed and recorded loci";
}

// The nine-point figure with its deduction table. The plain scan of the
// whole table takes minutes here in a sanitizer build, so that tree leaves
// this case to the ordinary one.
TEST_F(JudgeWalks, TheMethodChoiceOnTheNinePointFigureProposesAsThePlainScan) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the plain scan is too slow under the address sanitizer";
#endif
  nine_point();
  EXPECT_GT(expect_same_proposals("nine-point"), 100u) << "the walks proposed and recorded loci";
}

// A chain of point reflections, and a point at a given distance on a ray from
// the first known point.
TEST_F(JudgeWalks, TheMethodChoiceOnAChainAndARayProposesAsThePlainScan) {
  figs::clear();
  facts().picture.clear();
  auto& obj = facts().picture.obj;
  obj.add({"P0", so::punkt(), ao::p(20, 20)});
  obj.add({"P1", so::punkt(), ao::p(27, 31)});
  for (int i = 2; i < 24; ++i) {
    const Term def = so::ps(N("P" + std::to_string(i - 2)), N("P" + std::to_string(i - 1)));
    obj.add({"P" + std::to_string(i), def, *transform(def)});
  }
  ASSERT_TRUE(prover::konfig());
  prover::v_expert(so::nil(), 20);
  tutor_task();
  EXPECT_GT(expect_same_proposals("chain"), 0u);

  // A point at a given distance on a ray from the first known point.
  figs::clear();
  facts().picture.clear();
  obj.add({"A", so::punkt(), ao::p(20, 20)});
  obj.add({"B", so::punkt(), ao::p(40, 24)});
  obj.add({"D", so::punkt(), ao::p(60, 90)});
  const Term on_ray = so::pt(h(N("A"), N("B")), z(3));
  obj.add({"C", on_ray, *transform(on_ray)});
  ASSERT_TRUE(prover::konfig());
  prover::assertgeg(so::equ(s(N("A"), N("C")), z(3)));
  tutor_task();
  EXPECT_GT(expect_same_proposals("ray"), 0u);
}

// The teacher's tasks of a dozen points with their deduction tables, and
// generated figures of the soundness runs with theirs: the method choice for
// each point from the points before it proposes and records as the plain
// walk, which proposes the loci again for each reader.
TEST_F(JudgeWalks, TheMethodChoiceOnTheLargerTasksProposesAsThePlainWalk) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the plain scan is too slow under the address sanitizer";
#endif
  for (const auto& t : teacher::dozen_tasks()) {
    figs::clear();
    facts().picture.clear();
    ASSERT_TRUE(t.figure()) << t.file;
    ASSERT_TRUE(prover::konfig());
    for (const Term& g : t.givens) prover::assertgeg(g);
    prover::v_expert(so::nil(), 20);
    tutor_task();
    EXPECT_GT(expect_same_proposals(t.file), 0u);
  }
}

TEST_F(JudgeWalks, TheMethodChoiceOnGeneratedFiguresProposesAsThePlainWalk) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the plain scan is too slow under the address sanitizer";
#endif
  std::mt19937 rng(20261226);
  for (int i = 0; i < 24; ++i) {
    do figs::random_figure(rng, i % 2);
    while (figs::degenerate());
    ASSERT_TRUE(figs::prepare());
    figs::add_measured(rng);
    figs::admit(prover::full_rule_list());
    prover::v_expert(so::nil(), 20);
    tutor_task();
    // Every other figure without the point on a ray, which records every
    // proposal before the other steps read them.
    if (i % 2)
      ktest::admit({"punkt", "punktauf", "norm", "schnp", "mp", "ps", "h", "par", "hg", "kr", "k", "ortho", "paral",
                    "ms", "thales", "fasskr", "w", "l"});
    EXPECT_GT(expect_same_proposals("generated figure " + std::to_string(i)), 0u);
  }
}

TEST_F(JudgeWalks, OnlyTheDrawnKindOfLocusGivesTheVerdictsOfThePlainWalk) {
  for (const char* task : kSampleTasks) {
    ASSERT_NO_FATAL_FAILURE(sample_task(task));
    expect_same(task, facts().picture.obj.all());
  }
  nine_point();
  ASSERT_FALSE(facts().picture.obj.empty());
  expect_same("nine-point", facts().picture.obj.all());
}

}  // namespace

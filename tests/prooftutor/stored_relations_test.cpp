// A proof task's stored relation table is read as proved: a relation that
// the task's figure refutes, or has no measure of, is dropped on load with a
// note that names it, and the demonstration's deduction builds the table
// again.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "prftutor_stage.h"
#include "common/factio.h"
#include "construct/conmenus.h"
#include "prover/tables.h"
#include "tasks/tables.h"

namespace {

using namespace tutor_terms;

class StoredRelations : public TutorStage {};

bool stored(const Term& r) {
  return facts().picture.rel.any([&](const fact::rel& x) { return x.r == r; });
}

// FALSEREL is the base-angle task with two false relations among its true
// ones: AB = AC, and the angle at A equal to the one at C.
TEST_F(StoredRelations, AFalseStoredRelationIsDroppedWithANote) {
  namespace fs = std::filesystem;
  fs::copy_file(fs::path(TARVEK_FIXTURES) / "tasks" / "FALSEREL.BEW", root / "TASKS" / "FALSEREL.BEW");
  const Term ab_ac = sk("A", "B", "A", "C"), at_a_c = so::kgr(ang("C", "A", "B"), ang("A", "C", "B"));
  const Term given = sk("A", "C", "B", "C"), base = so::kgr(ang("C", "A", "B"), ang("A", "B", "C"));
  load("FALSEREL.BEW");
  EXPECT_TRUE(box_shown(6370, {ab_ac}));
  EXPECT_TRUE(box_shown(6370, {at_a_c}));
  EXPECT_FALSE(stored(ab_ac));
  EXPECT_FALSE(stored(at_a_c));
  EXPECT_TRUE(stored(given));
  EXPECT_TRUE(stored(base));
  // The demonstration deduces again and the table holds what the deduction found.
  shown.clear();
  facts().config.sys.clear();
  test_SetModalHook([](Win dlg) { test_PressText(dlg, test_FindCtl(dlg, transl("yes")) ? transl("yes") : "OK"); });
  command(2044);
  EXPECT_FALSE(facts().picture.zeile.empty());
  EXPECT_FALSE(stored(ab_ac));
  EXPECT_TRUE(stored(given));
  EXPECT_TRUE(facts().picture.zeile.any([&](const fact::zeile& z) { return z.statement == base; }));
}

// The sample proof tasks' tables hold only true relations: nothing is dropped.
TEST_F(StoredRelations, TheSampleTasksLoseNoRelation) {
  namespace fs = std::filesystem;
  for (const auto& f : fs::directory_iterator(root / "TASKS")) {
    if (f.path().extension() != ".BEW") continue;
    SCOPED_TRACE(f.path().filename().string());
    shown.clear();
    PictureFacts read;
    ASSERT_TRUE(consult_section(read, f.path()).ok());
    load(f.path().filename().string());
    EXPECT_EQ(facts().picture.rel.size(), read.rel.size());
    EXPECT_FALSE(std::any_of(shown.begin(), shown.end(), [](const auto& box) { return !box.empty(); }))
        << "a note was shown";
  }
}

}  // namespace

namespace {

using namespace tutor_terms;

Term pgr(const char* a, const char* b, const char* c, const char* d) {
  return so::parallelogramm(N(a), N(b), N(c), N(d));
}
Term par(const char* a, const char* b, const char* c, const char* d) {
  return so::par_rel(so::g(N(a), N(b)), so::g(N(c), N(d)));
}

class StoredKinds : public StoredRelations {
 protected:
  void copy_fixture(const std::string& name, const std::string& more = "") {
    namespace fs = std::filesystem;
    fs::copy_file(fs::path(TARVEK_FIXTURES) / "tasks" / name, root / "TASKS" / name);
    if (!more.empty()) std::ofstream(root / "TASKS" / name, std::ios::app) << more;
  }
  // A step of the student with every rule: the goal and the parallelogram
  // ABCD typed, the rule named. Gives the step's record, none for a step
  // that is not recorded.
  std::vector<std::string> step_from_parallelogram(const char* typed_goal, const char* rule) {
    prover::prfrules_facts().bew_regeln.set({*conops::maxregeln(".BEW")});
    auto& record = tasks::tutorstep_facts().b_student;
    record.clear();
    command(166);
    type_at_empty(typed_goal);
    type_at_empty("pgrABCD");
    rules = {rule};
    right();
    if (prftutor::tutor().token != 0) key(k_esc);
    return record.empty() ? std::vector<std::string>{} : record[0].codes;
  }
};

const std::vector<std::string> right_step = {"z", "v", "r"};

// A trapezoid ABCD (AB par DC) whose stored table holds a parallelogram ABCD,
// AB = DC and AD par BC, a length equal to a sum that holds and one that
// does not, and a length equal to a name the figure has no number of.
TEST_F(StoredKinds, EveryKindOfStoredRelationIsMeasured) {
  copy_fixture("TRAPEZ.BEW");
  load("TRAPEZ.BEW");
  const Term ab = seg("A", "B"), dc = seg("D", "C"), bd = seg("B", "D");
  for (const Term& r : {pgr("A", "B", "C", "D"), sk("A", "B", "D", "C"), par("A", "D", "B", "C"),
                        so::equ(dc, so::sum(so::z(2), so::z(1)))}) {
    EXPECT_TRUE(box_shown(6370, {r})) << term_string(r);
    EXPECT_FALSE(stored(r)) << term_string(r);
  }
  EXPECT_TRUE(box_shown(6371, {so::equ(bd, N("d"))}));
  EXPECT_FALSE(stored(so::equ(bd, N("d"))));
  EXPECT_TRUE(stored(par("A", "B", "D", "C")));
  EXPECT_TRUE(stored(so::equ(ab, so::sum(so::z(7), so::quot(so::z(18), so::z(26))))));
  // What a parallelogram would give is no step of the trapezoid.
  for (const auto& [goal, rule] : {std::pair{"AB = DC", "sk_pgr"}, std::pair{"AD par BC", "par_pgr"},
                                   std::pair{"<DAB = <BCD", "wk_pgr"}}) {
    SCOPED_TRACE(rule);
    EXPECT_NE(step_from_parallelogram(goal, rule), right_step);
    EXPECT_FALSE(proof::proofgraph_facts().knoten.any([&](const fact::knoten& k) { return k.rule == rule; }));
  }
}

// A kite whose stored table calls it a parallelogram; the same kite's true
// table loads whole, and its step from a typed parallelogram stays a step.
TEST_F(StoredKinds, AKiteStoredAsAParallelogramLosesIt) {
  copy_fixture("KITE.BEW", "rel(parallelogramm(n(\"A\"),n(\"B\"),n(\"C\"),n(\"D\")))\n");
  load("KITE.BEW");
  EXPECT_TRUE(box_shown(6370, {pgr("A", "B", "C", "D")}));
  EXPECT_FALSE(stored(pgr("A", "B", "C", "D")));
  EXPECT_NE(step_from_parallelogram("AB = CD", "sk_pgr"), right_step);
  // The sample parallelogram keeps its table, and the same step is right there.
  shown.clear();
  PictureFacts read;
  ASSERT_TRUE(consult_section(read, root / "TASKS" / "PGRSIDES.BEW").ok());
  load("PGRSIDES.BEW");
  EXPECT_EQ(facts().picture.rel.size(), read.rel.size());
  EXPECT_EQ(step_from_parallelogram("BC = DA", "sk_pgr"), right_step);
}

}  // namespace

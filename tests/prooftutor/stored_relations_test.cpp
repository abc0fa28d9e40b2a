// A proof task's stored relation table is read as proved: a relation that
// the task's figure refutes is dropped on load with a note that names it, and
// the demonstration's deduction builds the table again.
#include <algorithm>
#include <filesystem>

#include "prftutor_stage.h"
#include "common/factio.h"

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

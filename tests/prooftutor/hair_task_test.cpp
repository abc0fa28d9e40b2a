// A proof task whose figure has points a hair apart, worked in the proof
// tutor with every rule: a step that only a false row of the figure would
// admit is refused, and the proof is not complete.
#include <filesystem>

#include "common/factio.h"
#include "construct/conmenus.h"
#include "kernel/transf.h"
#include "prftutor_stage.h"
#include "prover/tables.h"
#include "tasks/loadtask.h"

namespace {

using namespace tutor_terms;

class HairTask : public TutorStage {};

// J a hair along the ray HI from H; K on the line HB as far from B as J,
// within 1e-6 of J but 2.5e-6 from H; A the mirror image of C in I. I stands
// 50 px off HB, so <BIC (66 degrees) and <KIA (129) are no vertical angles.
void write_task(const std::filesystem::path& file) {
  PictureFacts p;
  p.streckfaktor.set({26});
  auto& objs = facts().picture.obj;
  objs.clear();
  facts().picture.streckfaktor.set({26});
  auto point = [&](const char* name, double x, double y) { objs.add({name, so::punkt(), ao::p(x, y)}); };
  auto put = [&](const char* name, const Term& def) {
    auto v = transform(def);
    ASSERT_TRUE(v) << name;
    objs.add({name, def, *v});
  };
  point("B", 100, 300);
  point("H", 300, 300);
  point("I", 150, 350);
  point("C", 200, 220);
  put("l9", so::g(N("H"), N("B")));
  put("J", so::pt(so::h(N("H"), N("I")), so::z(0.0000001)));
  put("k8", so::k(N("B"), N("J")));
  put("K", so::schnp(N("l9"), N("k8")));
  put("A", so::ps(N("I"), N("C")));
  put("p1", so::poly({N("B"), N("I"), N("C")}));
  put("p2", so::poly({N("K"), N("I"), N("A")}));
  put("p3", so::poly({N("H"), N("C"), N("I")}));
  for (const auto& o : objs) p.obj.add(o);
  objs.clear();
  p.aufg.set({{so::kgr(ang("B", "I", "C"), ang("K", "I", "A"))}, {sk("B", "K", "B", "J")}});
  ASSERT_TRUE(save_section(p, file).ok());
}

TEST_F(HairTask, AVerticalAngleStepOnAFalseRowIsRefused) {
  write_task(root / "TASKS" / "HAIR.BEW");
  if (HasFatalFailure()) return;
  // The teacher's demonstration fills the task's relations; the task is saved with them.
  load("HAIR.BEW");
  facts().config.sys.clear();
  test_SetModalHook([](Win dlg) { test_PressText(dlg, test_FindCtl(dlg, transl("yes")) ? transl("yes") : "OK"); });
  command(2044);
  ASSERT_TRUE(tasks::savetask());
  const Term g = so::kgr(ang("B", "I", "C"), ang("K", "I", "A"));
  EXPECT_FALSE(facts().picture.rel.any([&](const fact::rel& r) { return prover::id(r.r, g); }));
  answers.install();
  facts().config.sys.set({"zivproof"});
  load("HAIR.BEW");
  const auto all_rules = conops::maxregeln(".BEW");
  ASSERT_TRUE(all_rules);
  prover::prfrules_facts().bew_regeln.set({*all_rules});
  shown.clear();
  command(166);
  left(goal());
  rules = {"wk_sw"};
  right();
  const fact::knoten* k = node(goal());
  ASSERT_TRUE(k);
  EXPECT_NE(k->rule, "wk_sw");
  EXPECT_TRUE(is_open_list_of(goal()));
  shown.clear();
  command(166);
  EXPECT_FALSE(box_shown(6328));
}

}  // namespace

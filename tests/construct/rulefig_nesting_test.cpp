// A rule figure whose definition is nested as deep as a file may hold: the
// demonstration shows it with its program lines, and a drag recomputes it;
// one level deeper, the figure is not shown.
#include <cmath>
#include <fstream>

#include "construct/conmenus.h"
#include "platform/events.h"
#include "pointing_stage.h"
#include "shell/folders.h"
#include "workspace/drawing.h"

namespace {

namespace fs = std::filesystem;
using so::n;

class PtRuleFigureNesting : public PtStage {
 protected:
  void SetUp() override {
    PtStage::SetUp();
    conops::ops_install();
    tmp = fs::temp_directory_path() / ("pt_rulefig_" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    fs::create_directories(tmp / "USER");
    fs::create_directories(tmp / "EXE" / "rules");
    shell::set_program_folder(tmp / "EXE");
    facts().window.workpath.set({(tmp / "USER").string()});
    facts().config.checkbstate.add({"helpfiles_readonly", 1});
    conops::reset_konrules();
    test_SetModalHook([this](Win dlg) {
      shown.push_back(test_Texts(dlg));
      test_Key(dlg, k_esc);
    });
  }
  void TearDown() override {
    conops::demowin_close();
    fs::remove_all(tmp);
    PtStage::TearDown();
  }
  // k.PCT: the free points M and P, and the circle c about the midpoint of
  // the midpoint of ... of M and P, LEVELS deep, through P.
  void rule_figure(int levels) {
    std::string centre = "n(\"M\")";
    for (int i = 0; i < levels; ++i) centre = "mp(" + centre + (i % 2 ? ",n(\"M\"))" : ",n(\"P\"))");
    std::ofstream(tmp / "EXE" / "rules" / "k.PCT", std::ios::binary)
        << "obj(\"M\",punkt,p(220,180))\r\nobj(\"P\",punkt,p(310,180))\r\nobj(\"c\",k(" << centre
        << ",n(\"P\")),k(p(220,180),90))\r\n";
  }
  fs::path tmp;
};

TEST_F(PtRuleFigureNesting, AtTheReadersLimitTheFigureIsShownAndDragged) {
  rule_figure(998);  // 3 + 998 levels: the reader's limit
  conops::demorule("k");
  EXPECT_TRUE(shown.empty());
  ASSERT_NE(find_obj("c"), nullptr);
  // A drag of M in the drawing window recomputes the circle: about the point
  // a third of the way from M to P.
  win_zeichnung_eh(zeichnung, ev::mousedown(220, 180));
  win_zeichnung_eh(zeichnung, ev::mousemove(221, 180));
  win_zeichnung_eh(zeichnung, ev::mousemove(220, 240));
  win_zeichnung_eh(zeichnung, ev::mouseup(220, 240));
  EXPECT_EQ(find_obj("M")->val, ao::p(220, 240));
  double mx, my, r;
  ASSERT_TRUE(ao::match_k(find_obj("c")->val, mx, my, r));
  EXPECT_NEAR(mx, 250, 1e-9);
  EXPECT_NEAR(my, 220, 1e-9);
  EXPECT_NEAR(r, std::hypot(60.0, 40.0), 1e-9);
}

TEST_F(PtRuleFigureNesting, OneLevelBeyondTheFigureIsRefused) {
  rule_figure(999);
  conops::demorule("k");
  EXPECT_EQ(find_obj("c"), nullptr);
  EXPECT_FALSE(shown.empty());
}

}  // namespace

/*
 * Checks the default settings, the quick mode flag and the choice of an object's pen and brush.
 * The functions under test take no store as an argument: they read and write the global one behind
 * facts(), so the fixture empties the sections in use before each test. Tests then call
 * init_setup() for the defaults, change single facts and look at the result. Nothing here touches
 * a file.
 */
#include <gtest/gtest.h>

#include "common/facts.h"
#include "kernel/winnames.h"
#include "shell/setup.h"

namespace {

class SetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    facts().config.clear();
    facts().picture.clear();
    facts().session.clear();
  }
};

TEST_F(SetupTest, DefaultsHoldEveryKeyInOrder) {
  // Old entries are planted so that init_setup() has something to replace: the mode must change
  // and the recorded sequence file must go.
  facts().config.sys.add({"zivcon"});
  facts().config.lsqfile.add({".LSK", "/x/LSQ-A.LSK"});
  shell::init_setup();
  const auto& c = facts().config;
  EXPECT_EQ(c.sys.get()->mode, "tarvek");
  EXPECT_TRUE(c.lsqfile.empty());
  EXPECT_TRUE(c.wordproc.empty());
  ASSERT_EQ(c.lboxedit.size(), 3u);
  EXPECT_EQ(c.lboxedit[0].name, "lang");  // the language is the first key
  EXPECT_EQ(c.lboxedit[0].value, "US");
  std::vector<std::string> checks;
  for (const auto& f : c.checkbstate) checks.push_back(f.name + "=" + std::to_string(f.state));
  EXPECT_EQ(checks, (std::vector<std::string>{"infomode=0", "program_readonly=0", "tutorial_readonly=0",
                                              "helpfiles_readonly=1", "constrmenu=1", "lower_letters=1",
                                              "comma=1", "capital_letters=1", "quickmodus=1"}));
  EXPECT_EQ(c.pen_basobj.get()->pen, (Pen{2, 0, 255}));
  EXPECT_EQ(c.pen_conobj.get()->pen, (Pen{2, 0, 16711680}));
  EXPECT_EQ(c.brush_sys.get()->brush, (Brush{1, 0}));
  EXPECT_EQ(shell::wincol(winname::help_line), 65535);
  EXPECT_EQ(shell::wincol(winname::sequence), 8453888);
  EXPECT_EQ(c.wincol.size(), 8u);
  EXPECT_EQ(c.textcol.size(), 3u);
  EXPECT_EQ(c.radiobutton[0].group, "magnitudes");
  EXPECT_EQ(c.radiobutton[0].choice, 1);
  EXPECT_EQ(c.point_shape.get()->shape, "square");
  EXPECT_EQ(c.filetype.get()->ext, ".KON");
}

TEST_F(SetupTest, QuickModeFollowsTheSetting) {
  shell::init_setup();
  // The defaults already hold quickmodus=1, so there are now two matching entries, and the
  // function is called twice. The flag must still be raised once.
  facts().config.checkbstate.add({"quickmodus", 1});  // twice in the section
  shell::set_quickmodus();
  shell::set_quickmodus();
  EXPECT_EQ(facts().session.quickmodus.size(), 1u);

  // Lowered by hand first, so the last check shows that a setting of 0 does not raise the flag.
  facts().session.quickmodus.lower();
  facts().config.checkbstate.clear();
  facts().config.checkbstate.add({"quickmodus", 0});
  shell::set_quickmodus();
  EXPECT_FALSE(facts().session.quickmodus.on());
}

TEST_F(SetupTest, PenAndBrushOfAnObject) {
  shell::init_setup();
  auto& p = facts().picture;
  p.obj.add({"A", so::punkt(), ao::p(1, 2)});
  p.obj.add({"B", so::punktauf(so::n("g")), ao::p(3, 4)});
  p.obj.add({"M", so::mp(so::n("A"), so::n("B")), ao::p(2, 3)});
  // Built exactly like "M", but with a pen and brush of its own: those go before the pen for its
  // kind of object.
  p.obj.add({"C", so::mp(so::n("A"), so::n("B")), ao::p(2, 3)});
  p.objpen.add({"C", Pen{5, 1, 7}});
  p.objbrush.add({"C", Brush{3, 9}});
  const Pen bas{2, 0, 255}, con{2, 0, 16711680};
  EXPECT_EQ(shell::getoldpen("A"), bas);
  EXPECT_EQ(shell::getoldpen("B"), bas);  // a bound point draws like a free one
  EXPECT_EQ(shell::getoldpen("M"), con);
  EXPECT_EQ(shell::getoldpen("C"), (Pen{5, 1, 7}));
  // A name without an object gets the pen of constructed objects and the system brush, not an
  // error.
  EXPECT_EQ(shell::getoldpen("nobody"), con);
  EXPECT_EQ(shell::getoldbrush("C"), (Brush{3, 9}));
  EXPECT_EQ(shell::getoldbrush("nobody"), (Brush{1, 0}));
  facts().config.brush_sys.clear();
  // The system brush is the last resort, so without it there is no brush to return.
  EXPECT_FALSE(shell::getoldbrush("A"));
}

}  // namespace

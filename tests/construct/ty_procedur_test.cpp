// Procedures and macros: defined from a construction, saved through the save
// dialogue, loaded again from the working folder and used by typing.
#include <gtest/gtest.h>

#include "construct/procedur.h"
#include "ty_gui.h"

namespace {

Term N(const char* s) { return so::n(s); }
using S = std::vector<std::string>;

class TyProcedures : public TyWindows {
 protected:
  void SetUp() override {
    TyWindows::SetUp();
    test_SetCommonDialogHook([this](const CommonRequest& r) -> std::optional<CommonAnswer> {
      requests.push_back(r);
      if (file_answer.empty()) return std::nullopt;
      CommonAnswer a;
      a.text = file_answer;
      return a;
    });
  }
  void TearDown() override {
    test_SetCommonDialogHook({});
    TyWindows::TearDown();
  }
  // The construction of the worked example: A, B, C free, a = g(A,B),
  // h = ortho(C,a), F = schnp(h,a), and a polygon.
  void lot() {
    facts().session.quickmodus.lower();
    ASSERT_TRUE(enter("A = point\n"));
    click(100, 100);
    std::string text = edit_GetText(prog);
    ASSERT_TRUE(enter(text += "B = point\n"));
    click(300, 100);
    ASSERT_TRUE(enter(text = edit_GetText(prog) + "C = point\n"));
    click(200, 50);
    text = edit_GetText(prog);
    for (const char* line : {"a = line(A,B)", "h = perp(C,a)", "F = h & a", "polygon(A,B,C)"})
      ASSERT_TRUE(enter(text += std::string(line) + "\n")) << line;
    ASSERT_EQ(facts().picture.obj.size(), 7u);
  }
  std::vector<CommonRequest> requests;
  std::string file_answer;
};

TEST_F(TyProcedures, AProcedureIsSavedLoadedAndTyped) {
  TyFolder dir;
  lot();
  file_answer = (dir.path() / "lot").string();
  ASSERT_TRUE(defProcedure());
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].start_folder, dir.path().string());
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "LOT.PRZ"));
  EXPECT_TRUE(showed(1010, {N("lot(A, B, C)"), N("LOT.PRZ")}));
  ASSERT_EQ(facts().procedure.proz8.size(), 1u);
  const fact::proz8& p = facts().procedure.proz8[0];
  EXPECT_EQ(p.name, "lot");
  EXPECT_EQ(p.param_names, (S{"A", "B", "C"}));
  EXPECT_EQ(p.header, "lot(A,B,C)");
  // The result is the last constructed object; the polygon is no part of it.
  EXPECT_EQ(p.result, so::schnp(so::ortho(N("C"), so::g(N("A"), N("B"))), so::g(N("A"), N("B"))));
  ASSERT_EQ(facts().session.is_procedure.size(), 1u);
  EXPECT_EQ(facts().session.is_procedure[0].menu_text, "lot(A, B, C)");
  EXPECT_EQ(facts().picture.obj.size(), 7u);  // the construction is unchanged
}

TEST_F(TyProcedures, TheCallOfASavedProcedureIsTypedAsACommand) {
  TyFolder dir;
  lot();
  file_answer = (dir.path() / "lot").string();
  ASSERT_TRUE(defProcedure());
  // The procedure comes from its file, as after a start of the program.
  facts().procedure.clear();
  std::string text;
  for (const auto& l : steps()) text += l + "\n";
  ASSERT_TRUE(enter(text + "X = lot(C,A,B)\n"));
  ASSERT_TRUE(obj("X"));
  EXPECT_EQ(obj("X")->def, so::schnp(so::ortho(N("B"), so::g(N("C"), N("A"))), so::g(N("C"), N("A"))));
  EXPECT_TRUE(obj("X")->val.is(at::p));
  EXPECT_EQ(facts().picture.kschr.all().back().names, S{"nil"});
}

TEST_F(TyProcedures, WhatCannotBeSavedIsSaidBeforeTheDialogue) {
  TyFolder dir;
  file_answer = (dir.path() / "x").string();
  EXPECT_TRUE(defProcedure());
  EXPECT_TRUE(showed(1025));
  point("A", 100, 100);
  point("B", 200, 100);
  EXPECT_TRUE(defProcedure());
  EXPECT_TRUE(showed(1416));
  facts().picture.obj.add(fact::obj{"M", so::mp(N("A"), N("B")), ao::p(150, 100)});
  EXPECT_TRUE(defProcedure());
  EXPECT_TRUE(showed(1418, {N("M")}));
  facts().picture.obj.clear();
  facts().picture.obj.add(fact::obj{"a", so::l(N("A"), N("B")), ao::r(1)});
  EXPECT_TRUE(defProcedure());
  EXPECT_TRUE(showed(1414));
  EXPECT_TRUE(requests.empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(TyProcedures, AMacroIsSavedAndCalledByTyping) {
  TyFolder dir;
  lot();
  facts().picture.hidden.add({"a"});
  file_answer = (dir.path() / "lot").string();
  ASSERT_TRUE(defMacro());
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "LOT.MAC"));
  ASSERT_EQ(facts().macro.macro9.size(), 1u);
  const fact::macro9 m = facts().macro.macro9[0];
  EXPECT_EQ(m.param_names, (S{"A", "B", "C", "h", "F"}));
  EXPECT_EQ(m.param_kinds, (std::vector<Term>{so::punkt(), so::punkt(), so::punkt(), so::klein(), so::gross()}));
  ASSERT_EQ(m.goal_names.size(), 3u);
  EXPECT_EQ(m.goal_names[0], "h");
  EXPECT_EQ(m.goal_kinds[0], so::ortho(N("C"), so::g(N("A"), N("B"))));
  EXPECT_EQ(m.goal_kinds[1], so::schnp(N("h"), so::g(N("A"), N("B"))));
  EXPECT_TRUE(showed(1012, {N("lot(A, B, C, h, F)"), N("LOT.MAC")}));
  // The construction keeps its names and order.
  EXPECT_EQ(facts().picture.obj[6].name, "1");
  // A typed call, the macro read from its file.
  facts().macro.clear();
  std::string text;
  for (const auto& l : steps()) text += l + "\n";
  ASSERT_TRUE(enter(text + "lot(B,C,A,k,S)\n"));
  ASSERT_TRUE(obj("k"));
  ASSERT_TRUE(obj("S"));
  EXPECT_EQ(facts().picture.kschr.all().back().line, "lot(B, C, A, k, S)");
  EXPECT_EQ(facts().picture.kschr.all().back().names.size(), 3u);
  // Goal names of existing objects are refused before anything is stored.
  std::size_t n = facts().picture.obj.size();
  text.clear();
  for (const auto& l : steps()) text += l + "\n";
  shown.clear();
  EXPECT_FALSE(enter(text + "lot(A,B,C,k,T)\n"));
  EXPECT_TRUE(showed(1104, {N("k")}));
  EXPECT_EQ(facts().picture.obj.size(), n);
}

TEST_F(TyProcedures, AMacroCallThatCannotBeComputedLeavesNoObject) {
  // The second goal, the crossing of a line with its own parallel, has no value.
  facts().macro.macro9.add(fact::macro9{"par2", {so::punkt(), so::punkt(), so::klein(), so::gross()},
                                        S{"A", "B", "g", "S"}, S{"g", "S"},
                                        {so::g(N("A"), N("B")), so::schnp(N("g"), so::par(N("A"), N("g")))},
                                        "par2(A, B, g, S)", {}, {}, ""});
  point("P", 100, 100);
  point("Q", 300, 120);
  EXPECT_FALSE(enter("P = point\nQ = point\npar2(P,Q,k,S)\n"));
  EXPECT_FALSE(obj("k"));
  EXPECT_FALSE(obj("S"));
  EXPECT_EQ(facts().picture.obj.size(), 2u);
  EXPECT_EQ(steps(), (S{"P = point", "Q = point"}));
}

}  // namespace

// Procedures and macros: defined from a construction, saved through the save
// dialogue, loaded again from the working folder and used by typing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "common/factio.h"
#include "construct/conmenus.h"
#include "construct/procedur.h"
#include "kernel/language.h"
#include "kernel/winnames.h"
#include "shell/commands.h"
#include "workspace/files.h"
#include "workspace/wshooks.h"
#include "typed_windows.h"
#include "workspace/tables.h"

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
  ASSERT_EQ(procedure_facts().proz8.size(), 1u);
  const fact::proz8& p = procedure_facts().proz8[0];
  EXPECT_EQ(p.name, "lot");
  EXPECT_EQ(p.param_names, (S{"A", "B", "C"}));
  EXPECT_EQ(p.header, "lot(A,B,C)");
  // The result is the last constructed object; the polygon is no part of it.
  EXPECT_EQ(p.result, so::schnp(so::ortho(N("C"), so::g(N("A"), N("B"))), so::g(N("A"), N("B"))));
  ASSERT_EQ(facts().session.is_procedure.size(), 1u);
  EXPECT_EQ(facts().session.is_procedure[0].menu_text, "lot(A, B, C)");
  EXPECT_EQ(facts().picture.obj.size(), 7u);  // the construction is unchanged
}

TEST_F(TyProcedures, SavingUnderAnExistingNameAsksOnceWithNoTheDefault) {
  struct Case {
    const char* what;
    const char* typed;  // the name given in the save dialogue
    bool yes;           // the question answered with Yes, else with Enter
    bool replaced;
  };
  const Case cases[] = {
      {"the exact name, Enter", "LOT.PRZ", false, false},
      {"the exact name, Yes", "LOT.PRZ", true, true},
      {"another case, Enter", "lot.prz", false, false},
      {"another case, Yes", "lot.prz", true, true},
  };
  lot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TyFolder dir;
    const auto file = dir.path() / "LOT.PRZ";
    std::ofstream(file) << "older\n";
    // The dialogue gives the name once; asked again after a No, it is cancelled.
    int given = 0;
    test_SetCommonDialogHook([&](const CommonRequest&) -> std::optional<CommonAnswer> {
      if (given++ > 0) return std::nullopt;
      CommonAnswer a;
      a.text = (dir.path() / c.typed).string();
      return a;
    });
    std::vector<std::string> questions;
    test_PushModalHook([&](Win dlg) {
      for (const auto& t : test_Texts(dlg)) questions.push_back(t);
      if (c.yes)
        test_PressText(dlg, transl("yes"));
      else
        test_Key(dlg, k_enter);
    });
    shown.clear();
    ASSERT_TRUE(defProcedure());
    for (const auto& s : shown) EXPECT_EQ(s.find("already exists"), std::string::npos) << "asked again: " << s;
    EXPECT_EQ(questions.size(), 1u);
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first != "older", c.replaced);
    EXPECT_EQ(showed(1010, {N("lot(A, B, C)"), N("LOT.PRZ")}), c.replaced);
  }
}

TEST_F(TyProcedures, TheCallOfASavedProcedureIsTypedAsACommand) {
  TyFolder dir;
  lot();
  file_answer = (dir.path() / "lot").string();
  ASSERT_TRUE(defProcedure());
  // The procedure comes from its file, as after a start of the program.
  procedure_facts().clear();
  std::string text;
  for (const auto& l : steps()) text += l + "\n";
  ASSERT_TRUE(enter(text + "X = lot(C,A,B)\n"));
  ASSERT_TRUE(obj("X"));
  EXPECT_EQ(obj("X")->def, so::schnp(so::ortho(N("B"), so::g(N("C"), N("A"))), so::g(N("C"), N("A"))));
  EXPECT_TRUE(obj("X")->val.is(at::p));
  EXPECT_EQ(facts().picture.kschr.all().back().names, S{"nil"});
}

// A call of a procedure or macro that does not fit its header, by the number
// of its arguments or by their kinds, is refused with the message that names
// the procedure and its header; a call that fits is built.
TEST_F(TyProcedures, ACallThatDoesNotFitItsHeaderIsRefusedWithItsHeader) {
  TyFolder dir;
  lot();
  file_answer = (dir.path() / "lot").string();
  ASSERT_TRUE(defProcedure());
  ASSERT_TRUE(defMacro());
  procedure_facts().clear();
  macro_facts().clear();
  std::string text;
  for (const auto& l : steps()) text += l + "\n";
  ASSERT_TRUE(enter(text += "k = circle(A,B)\n"));
  ASSERT_TRUE(obj("k"));
  struct Case {
    const char* line;
    const char* header;
  };
  const Case cases[] = {
      {"X = lot(A,B)", "lot(A,B,C)"},            // too few
      {"X = lot(A,B,C,F)", "lot(A,B,C)"},        // too many
      {"X = lot(A,k,C)", "lot(A,B,C)"},          // a circle where a point belongs
      {"lot(B,C,A,k,V)", "lot(A, B, C, a, h, F)"},      // a macro called with one too few
      {"lot(B,C,A,u,k,V,W)", "lot(A, B, C, a, h, F)"},  // and with one too many
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    shown.clear();
    const std::size_t objects = facts().picture.obj.size();
    EXPECT_TRUE(enter(text + c.line + "\n"));
    EXPECT_TRUE(showed(1114, {N("lot"), N(c.header)})) << testing::PrintToString(shown);
    EXPECT_EQ(facts().picture.obj.size(), objects);
    EXPECT_EQ(selected(), c.line);
  }
  ASSERT_TRUE(enter(text + "X = lot(C,A,B)\n"));
  ASSERT_TRUE(obj("X"));
  EXPECT_TRUE(obj("X")->val.is(at::p));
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
  ASSERT_EQ(macro_facts().macro9.size(), 1u);
  const fact::macro9 m = macro_facts().macro9[0];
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
  macro_facts().clear();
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
  EXPECT_TRUE(enter(text + "lot(A,B,C,k,T)\n"));
  EXPECT_TRUE(showed(1104, {N("k")}));
  EXPECT_EQ(facts().picture.obj.size(), n);
}

// A definition is written only under its own kind's extension: a typed other
// one is replaced, so the file is read back as what it holds.
TEST_F(TyProcedures, ADefinitionTypedWithAnotherExtensionGetsItsOwn) {
  struct Case {
    bool macro;
    const char *typed, *written, *not_written;
  };
  const Case cases[] = {
      {true, "mine.prz", "MINE.MAC", "MINE.PRZ"},
      {true, "mine.txt", "MINE.MAC", "MINE.TXT"},
      {false, "mine.mac", "MINE.PRZ", "MINE.MAC"},
  };
  lot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TyFolder dir;
    file_answer = (dir.path() / c.typed).string();
    shown.clear();
    ASSERT_TRUE(c.macro ? defMacro() : defProcedure());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / c.written));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / c.not_written));
    EXPECT_NE(testing::PrintToString(shown).find(c.written), std::string::npos) << testing::PrintToString(shown);
  }
}

TEST_F(TyProcedures, AMacroCallThatCannotBeComputedLeavesNoObject) {
  // The second goal, the crossing of a line with its own parallel, has no value.
  macro_facts().macro9.add(fact::macro9{"par2", {so::punkt(), so::punkt(), so::klein(), so::gross()},
                                        S{"A", "B", "g", "S"}, S{"g", "S"},
                                        {so::g(N("A"), N("B")), so::schnp(N("g"), so::par(N("A"), N("g")))},
                                        "par2(A, B, g, S)", {}, {}, ""});
  point("P", 100, 100);
  point("Q", 300, 120);
  EXPECT_TRUE(enter("P = point\nQ = point\npar2(P,Q,k,S)\n"));
  EXPECT_FALSE(obj("k"));
  EXPECT_FALSE(obj("S"));
  EXPECT_EQ(facts().picture.obj.size(), 2u);
  EXPECT_EQ(steps(), (S{"P = point", "Q = point"}));
}

// Deleting a procedure or macro offers and asks about its menu text, and
// removes the definition from the file that holds it, whatever that file's
// name: VICTIM.PRZ, which defines another procedure, stays.
TEST_F(TyProcedures, DeletingADefinitionRemovesItFromTheFileThatHoldsIt) {
  TyFolder dir;
  facts().config.sys.set({"tarvek"});
  facts().window.w_handle.add({winname::task, task});  // the owner of the choice list
  // The construction menus take a deleted definition's entry out, as the program installs them.
  workspace_hooks().rem_Mp = conops::rem_Mp;
  auto write = [&](const char* name, const std::string& text) {
    std::ofstream(dir.path() / name, std::ios::binary) << text;
  };
  auto proz = [](const char* n) {
    return "proz8(\"" + std::string(n) + "\",[punkt],[\"A\"],g(n(\"A\"),n(\"A\")),\"" + n +
           "(A)\",[obj(\"A\",punkt,p(1,2))],[kschr(\"A = point\",\"A\",[\"A\"])],\"\")\r\n";
  };
  auto mac = [](const char* n) {
    return "macro9(\"" + std::string(n) + "\",[punkt],[\"A\"],[],[],\"" + n +
           "(A)\",[obj(\"A\",punkt,p(1,2))],[kschr(\"A = point\",\"A\",[\"A\"])],\"\")\r\n";
  };
  write("COPY.PRZ", proz("victim"));
  write("VICTIM.PRZ", proz("other"));
  write("BOTH.PRZ", proz("pair") + proz("twin"));
  write("COPY.MAC", mac("victim"));
  write("VICTIM.MAC", mac("other"));
  conops::load_procedures();
  conops::load_macros();
  ASSERT_EQ(facts().session.is_procedure.size(), 4u);
  ASSERT_EQ(facts().session.is_macro.size(), 2u);
  // The list: its entries as shown, and the ones chosen; every question: its text, answered yes.
  S listed, questions;
  S choose;
  test_ClearModalHooks();
  test_SetModalHook([&](Win dlg) {
    if (Win list = win_GetCtlHandle(dlg, 180)) {
      for (int i = 0; i < lbox_CountAll(list); ++i) {
        listed.push_back(lbox_GetItem(list, i));
        for (const std::string& c : choose)
          if (lbox_GetItem(list, i) == c) lbox_SetSel(list, i, true);
      }
      test_PressId(dlg, 1);
      return;
    }
    for (const auto& t : test_Texts(dlg)) questions.push_back(t);
    test_PressText(dlg, transl("yes"));
  });
  choose = {"victim(A)", "twin(A)"};
  ASSERT_TRUE(delProcedure());
  EXPECT_EQ(listed, (S{"other(A)", "pair(A)", "twin(A)", "victim(A)"}));
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_NE(questions[0].find("twin(A)"), std::string::npos) << questions[0];
  EXPECT_NE(questions[1].find("victim(A)"), std::string::npos) << questions[1];
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "COPY.PRZ"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "VICTIM.PRZ"));
  // A file that holds another procedure too keeps that one.
  ProcedureFacts both;
  ASSERT_TRUE(consult_section(both, dir.path() / "BOTH.PRZ"));
  ASSERT_EQ(both.proz8.size(), 1u);
  EXPECT_EQ(both.proz8[0].name, "pair");
  S left;
  for (const auto& p : facts().session.is_procedure) left.push_back(p.menu_text);
  EXPECT_EQ(left, (S{"pair(A)", "other(A)"}));
  // After a new start of the mode the deleted ones stay gone.
  conops::load_procedures();
  EXPECT_EQ(facts().session.is_procedure.size(), 2u);

  listed.clear();
  questions.clear();
  choose = {"victim(A)"};
  ASSERT_TRUE(delMacro());
  EXPECT_EQ(listed, (S{"other(A)", "victim(A)"}));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "COPY.MAC"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "VICTIM.MAC"));
  ASSERT_EQ(facts().session.is_macro.size(), 1u);
  EXPECT_EQ(facts().session.is_macro[0].name, "other");
  workspace_hooks().rem_Mp = {};
}

// A procedure or macro that the menus offer from a file of another name is
// loaded from that file, not from the file of its name, which holds another.
TEST_F(TyProcedures, ADefinitionIsLoadedFromTheFileThatHoldsIt) {
  TyFolder dir;
  facts().config.sys.set({"tarvek"});
  auto write = [&](const char* name, const char* kind, const char* def) {
    std::ofstream(dir.path() / name, std::ios::binary)
        << kind << "(\"" << def << "\",[punkt],[\"A\"]," << (std::string(kind) == "proz8" ? "g(n(\"A\"),n(\"A\"))" : "[],[]")
        << ",\"" << def << "(A)\",[obj(\"A\",punkt,p(1,2))],[kschr(\"A = point\",\"A\",[\"A\"])],\"\")\r\n";
  };
  write("COPY.PRZ", "proz8", "victim");
  write("VICTIM.PRZ", "proz8", "other");
  write("COPY.MAC", "macro9", "victim");
  write("VICTIM.MAC", "macro9", "other");
  conops::load_procedures();
  conops::load_macros();
  ASSERT_TRUE(loadProcedure("victim"));
  ASSERT_EQ(procedure_facts().proz8.size(), 1u);
  EXPECT_EQ(procedure_facts().proz8[0].name, "victim");
  ASSERT_TRUE(loadProcedure("other"));
  EXPECT_EQ(procedure_facts().proz8[0].name, "other");
  ASSERT_TRUE(loadMacro("victim"));
  ASSERT_EQ(macro_facts().macro9.size(), 1u);
  EXPECT_EQ(macro_facts().macro9[0].name, "victim");
  // A name the menus do not offer is looked for only in the file of its name.
  EXPECT_FALSE(loadProcedure("nothing"));
}

// A definition file damaged after its first line is offered for deletion as
// the menus are filled and offers nothing, not even that line; the other
// files are read, and a damaged file is not where an offered definition is
// loaded from.
TEST_F(TyProcedures, ADamagedDefinitionFileIsAskedAboutAndOffersNothing) {
  TyFolder dir;
  facts().config.sys.set({"tarvek"});
  auto write = [&](const char* name, const std::string& text) {
    std::ofstream(dir.path() / name, std::ios::binary) << text;
  };
  auto def = [](const char* kind, const char* name) {
    return std::string(kind) + "(\"" + name + "\",[punkt],[\"A\"]," +
           (std::string(kind) == "proz8" ? "g(n(\"A\"),n(\"A\"))" : "[],[]") + ",\"" + name +
           "(A)\",[obj(\"A\",punkt,p(1,2))],[kschr(\"A = point\",\"A\",[\"A\"])],\"\")\r\n";
  };
  write("LOT.PRZ", def("proz8", "lot") + def("proz8", "solo") + "garbage(\r\n");
  write("MID.PRZ", def("proz8", "mid") + def("proz8", "lot"));
  write("LOT.MAC", def("macro9", "lot") + "macro9(\"x\",[punkt]\r\n");
  const std::string lot_prz = (dir.path() / "LOT.PRZ").string(), lot_mac = (dir.path() / "LOT.MAC").string();
  auto asked = [&](const std::string& file) {
    const auto text = message_text("w", 1002, {N(file.c_str())});
    return text && std::any_of(shown.begin(), shown.end(), [&](const std::string& s) { return s.find(*text) != std::string::npos; });
  };
  // The question's default keeps the file.
  conops::load_procedures();
  EXPECT_TRUE(asked(lot_prz));
  EXPECT_TRUE(std::filesystem::exists(lot_prz));
  S offered;
  for (const auto& p : facts().session.is_procedure) offered.push_back(p.menu_text);
  EXPECT_EQ(offered, (S{"mid(A)", "lot(A)"})) << "lot is offered from MID.PRZ alone, solo not at all";
  EXPECT_TRUE(procedure_facts().proz8.empty());
  // Picked, lot comes from the file that holds it whole, without a question.
  shown.clear();
  EXPECT_TRUE(loadProcedure("lot"));
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(procedure_facts().proz8.any([](const fact::proz8& p) { return p.name == "lot"; }));
  // "yes" deletes the damaged macro file; nothing of it is offered.
  test_PushModalHook([&](Win dlg) {
    std::string all;
    for (const auto& t : test_Texts(dlg)) all += t + "\n";
    shown.push_back(all);
    test_PressText(dlg, transl("yes"));
  });
  conops::load_macros();
  EXPECT_TRUE(asked(lot_mac));
  EXPECT_FALSE(std::filesystem::exists(lot_mac));
  EXPECT_TRUE(facts().session.is_macro.empty());
  EXPECT_TRUE(macro_facts().macro9.empty());
}

// A macro file larger than any real one is named and none of it offered.
TEST_F(TyProcedures, AFileTooLargeToBeADefinitionIsNamedAndNotOffered) {
  TyFolder dir;
  facts().config.sys.set({"tarvek"});
  const std::filesystem::path huge = dir.path() / "HUGE.MAC";
  std::ofstream(huge, std::ios::binary)
      << "macro9(\"m\",[punkt],[\"A\"],[],[],\"m(A)\",[obj(\"A\",punkt,p(1,2))],[],\"\")\r\n";
  std::filesystem::resize_file(huge, kMaxFileBytes + 1);
  conops::load_macros();
  EXPECT_TRUE(facts().session.is_macro.empty());
  EXPECT_TRUE(showed(1242, {N(huge.string().c_str())}));
}

}  // namespace

namespace {

// A typed procedure call stays in the program window as typed. Typed with the
// decimal comma off, it still stands for its step once the comma is on: a
// line inserted before it rebuilds the construction with the call read as
// it was typed, its two numbers apart.
TEST_F(TyProcedures, ACallTypedWithoutTheDecimalCommaIsRebuiltAsTyped) {
  TyFolder dir;
  const auto set_comma = [](int state) {
    facts().config.checkbstate.remove_all([](const fact::checkbstate& f) { return f.name == "comma"; });
    facts().config.checkbstate.add({"comma", state});
  };
  set_comma(0);
  facts().session.quickmodus.lower();
  ASSERT_TRUE(enter("A = point\n"));
  click(100, 100);
  answers = {"2", "3"};
  ASSERT_TRUE(enter(edit_GetText(prog) + "x = number\n"));
  ASSERT_TRUE(enter(edit_GetText(prog) + "y = number\n"));
  ASSERT_TRUE(enter(edit_GetText(prog) + "k = circle_r(A, x + y)\n"));
  ASSERT_EQ(facts().picture.obj.size(), 4u);
  file_answer = (dir.path() / "ring").string();
  ASSERT_TRUE(defProcedure());
  ASSERT_EQ(procedure_facts().proz8.size(), 1u);
  ASSERT_EQ(procedure_facts().proz8[0].param_names, (S{"A", "x", "y"}));
  procedure_facts().clear();
  facts().picture.clear();
  point("A", 100, 100);
  ASSERT_TRUE(enter("A = point\nc = ring(A, 2,5)\n"));
  ASSERT_TRUE(obj("c"));
  const Term def = obj("c")->def;
  ASSERT_EQ(steps(), (S{"A = point", "c = ring(A, 2,5)"}));
  int replays = 0;
  shell::add_command(1041, [&] {
    ++replays;
    return true;
  });
  set_comma(1);
  shown.clear();
  ASSERT_TRUE(enter("A = point\nB = point\nc = ring(A, 2,5)\n"));
  EXPECT_TRUE(showed(1206));
  EXPECT_EQ(selected(), "");
  EXPECT_EQ(replays, 1);
  ASSERT_TRUE(obj("c"));
  EXPECT_EQ(obj("c")->def, def);
  shell::remove_command(1041);
}

}  // namespace

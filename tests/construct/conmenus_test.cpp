// The construction menus, the admitted operations and rules, the rule
// figures and the rule demonstration with its window.
#include <fstream>

#include "construct/conmenus.h"
#include "kernel/language.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "shell/modemenus.h"
#include "kernel/termtext.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "pointing_stage.h"
#include "shell/folders.h"
#include "shell/commands.h"
#include "shell/shellhooks.h"
#include "workspace/drawing.h"
#include "construct/tables.h"
#include "prooftutor/tables.h"
#include "prover/tables.h"
#include "workspace/tables.h"

namespace {

namespace fs = std::filesystem;
using conops::Strings;
using so::n;

class PtOps : public PtStage {
 protected:
  void SetUp() override {
    PtStage::SetUp();
    conops::ops_install();
    tmp = fs::temp_directory_path() / ("pt_ops_" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    fs::create_directories(tmp / "USER");
    fs::create_directories(tmp / "EXE" / "rules");
    old_cwd = fs::current_path();
    fs::current_path(tmp / "USER");
    shell::set_program_folder(tmp / "EXE");
    facts().window.workpath.set({(tmp / "USER").string()});
  }
  void TearDown() override {
    conops::demowin_close();
    shell::reset_commands();
    shell::hooks() = {};
    fs::current_path(old_cwd);
    fs::remove_all(tmp);
    PtStage::TearDown();
  }
  void ship_rule(const std::string& key) {
    fs::copy_file(fs::path(TARVEK_DATA) / "rules" / (key + ".PCT"), tmp / "EXE" / "rules" / (key + ".PCT"));
  }
  void write(const fs::path& f, const std::string& text) { std::ofstream(f) << text; }
  Strings menu(int id) { return conops::zul_ops(id).value_or(Strings{"<fails>"}); }
  Win demo_list() {
    auto w = w_handle_of(winname::demonstration);
    return w ? win_GetCtlHandle(*w, conops::kDemoList) : 0;
  }
  Strings demo_entries() {
    Strings out;
    Win lb = demo_list();
    for (int i = 0; lb && i < lbox_CountAll(lb); ++i) out.push_back(lbox_GetItem(lb, i));
    return out;
  }
  fs::path tmp, old_cwd;
};

TEST_F(PtOps, EachModeOffersItsOperationsInItsMenus) {
  const std::vector<std::pair<int, Strings>> full = {
      {800, {"punkt", "punktauf", "schnp", "pt", "anfp", "krmp"}}, {900, {"gerade", "g", "ortho", "par"}},
      {300, {"halbgerade", "h", "hg"}}, {400, {"kreis", "k", "kr"}}, {500, {"zahl", "l", "w", "w2"}},
      {600, {"norm", "s", "poly"}}};
  for (const char* mode : {"tarvek", "zivproof"}) {
    facts().config.sys.set({mode});
    for (const auto& [id, ops] : full) EXPECT_EQ(menu(id), ops) << mode << " " << id;
  }
  const std::vector<std::pair<int, Strings>> narrowed = {
      {800, {"punkt", "punktauf", "schnp", "pt", "mp", "ps"}}, {900, {"ortho", "par", "paral", "ms"}},
      {300, {"h", "hg"}}, {400, {"k", "kr", "thales", "fasskr"}}, {500, {"l", "w"}}, {600, {"norm", "s", "poly"}},
      {700, {}}};
  for (const char* mode : {"zivexpert", "zivcon"}) {
    facts().config.sys.set({mode});
    facts().session.is_macro.add({"M", "M(A)"});
    conops::reset_konrules();
    for (const auto& [id, ops] : narrowed) EXPECT_EQ(menu(id), ops) << mode << " " << id;
  }
  // A word admitted twice is offered twice; without the list the menu fails.
  conops::conrules_facts().kon_regeln.set({{"mp", "ortho", "mp"}});
  EXPECT_EQ(menu(800), (Strings{"mp", "mp"}));
  conops::conrules_facts().kon_regeln.clear();
  EXPECT_EQ(menu(800), Strings{"<fails>"});
  // setMenu in the expert mode fills the shell's menus from here.
  conops::reset_konrules();
  const auto* d = facts().session.dynmenu.find([](const fact::dynmenu& m) { return m.id == 900; });
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->keys, translate({"ortho", "par", "paral", "ms"}));
}

TEST_F(PtOps, ProceduresAndMacrosOfTheWorkingFolderJoinTheirMenus) {
  write(tmp / "USER" / "LOT.PRZ", "proz8(\"Lot\",[punkt,gerade],[\"P\",\"g\"],ortho(n(\"P\"),n(\"g\")),\"\",[],[],\"\")\n");
  write(tmp / "USER" / "aMid.PRZ", "proz8(\"aMid\",[punkt,punkt],[\"A\",\"B\"],mp(n(\"A\"),n(\"B\")),\"\",[],[],\"\")\n");
  write(tmp / "USER" / "ZS.PRZ", "proz8(\"Zs\",[punkt,punkt],[\"A\",\"B\"],s(n(\"A\"),n(\"B\")),\"\",[],[],\"\")\n");
  write(tmp / "USER" / "Drei.MAC",
        "macro9(\"Drei\",[punkt],[\"A\"],[],[],\"\",[],[],\"\")\nmacro9(\"Vier\",[],[],[],[],\"\",[],[],\"\")\n");
  conops::load_procedures();
  conops::load_macros();
  EXPECT_TRUE(procedure_facts().proz8.empty());
  EXPECT_EQ(facts().session.is_procedure.size(), 2u);  // mp has no menu kind
  EXPECT_EQ(menu(900), (Strings{"gerade", "g", "ortho", "par", "separator", "Lot(P, g)"}));
  EXPECT_EQ(menu(600), (Strings{"norm", "s", "poly", "separator", "Zs(A, B)"}));
  EXPECT_EQ(menu(700), (Strings{"Drei(A)", "Vier()"}));
  shell::setMenu();
  // Removing a definition takes its entry out; an extension in small letters changes nothing.
  conops::rem_Mp("Lot", ".prz");
  EXPECT_EQ(facts().session.is_procedure.size(), 2u);
  conops::rem_Mp("Lot", ".PRZ");
  const auto* d = facts().session.dynmenu.find([](const fact::dynmenu& m) { return m.id == 900; });
  EXPECT_EQ(d->keys.back(), "separator");
  conops::rem_Mp("Drei", ".MAC");
  conops::rem_Mp("Vier", ".MAC");
  EXPECT_FALSE(facts().session.dynmenu.any([](const fact::dynmenu& m) { return m.id == 700; }));
  conops::add_macro("Neu(A)");
  d = facts().session.dynmenu.find([](const fact::dynmenu& m) { return m.id == 700; });
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->keys, Strings{"Neu(A)"});
  // Outside the full mode nothing is registered.
  facts().config.sys.set({"zivcon"});
  facts().session.is_procedure.clear();
  conops::load_procedures();
  EXPECT_TRUE(facts().session.is_procedure.empty());
}

TEST_F(PtOps, AMenuEntryRunsItsCommandThroughTheDispatcher) {
  pt("A", 100, 100);
  pt("B", 300, 100);
  shell::setMenu();
  // Menu 800 item 7 in the expert list would be mp; in tarvek 905 is par.
  ASSERT_TRUE(shell::hooks().runFig);
  ASSERT_TRUE(shell::hooks().runFig("mp"));
  click(100, 100);
  click(300, 100);
  EXPECT_EQ(last_obj().def, so::mp(n("A"), n("B")));
}

// The construction parked for a demonstration goes into the working folder,
// wherever the current folder has moved to (a course folder may be
// read-only); where it cannot be written, the note says so and no
// demonstration starts.
TEST_F(PtOps, TheParkedConstructionGoesIntoTheWorkingFolderOrTheNoteSaysWhyNot) {
  fs::create_directories(tmp / "TASKS");
  fs::current_path(tmp / "TASKS");
  conops::demo_konrules();
  EXPECT_TRUE(fs::exists(tmp / "USER" / "DEMOPCT"));
  EXPECT_FALSE(fs::exists(tmp / "TASKS" / "DEMOPCT"));
  conops::demowin_close();

  write(tmp / "NOFOLDER", "a file where the working folder should be");
  facts().window.workpath.set({(tmp / "NOFOLDER").string()});
  std::vector<std::string> texts;
  test_SetModalHook([&](Win dlg) {
    const auto t = test_Texts(dlg);
    if (!t.empty()) texts.push_back(t.front());
    test_Key(dlg, k_enter);
  });
  conops::demo_konrules();
  EXPECT_FALSE(w_handle_of(winname::demonstration).has_value());
  EXPECT_THROW(conops::save_demopct(), std::runtime_error);
  test_SetModalHook({});
  ASSERT_EQ(texts.size(), 2u);
  for (const std::string& t : texts)
    EXPECT_NE(t.find((tmp / "NOFOLDER" / "DEMOPCT").string() + " cannot be written"), std::string::npos) << t;
}

TEST_F(PtOps, TheAdmittedListsResetShowAndShrink) {
  conops::reset_konrules();
  const Strings kon = conops::conrules_facts().kon_regeln.get()->ops;
  ASSERT_EQ(kon.size(), 21u);
  EXPECT_EQ(kon[0], "s");
  EXPECT_EQ(kon[1], "poly");
  conops::reset_prfrules();
  EXPECT_EQ(prover::prfrules_facts().bew_regeln.get()->rules.size(), 50u);
  conops::demo_konrules();
  const Strings shown = demo_entries();
  ASSERT_EQ(shown.size(), 19u);
  EXPECT_EQ(shown.front(), transl("l"));
  EXPECT_EQ(shown.back(), transl("hg"));
  EXPECT_TRUE(fs::exists(tmp / "USER" / "DEMOPCT"));
  conops::demo_prfrules();
  EXPECT_EQ(demo_entries().size(), 48u);
  // In the tutor mode the second call closes the window.
  conops::demowin_close();
  facts().config.sys.set({"zivcon"});
  conops::demo_konrules();
  EXPECT_TRUE(w_handle_of(winname::demonstration).has_value());
  conops::demo_konrules();
  EXPECT_FALSE(w_handle_of(winname::demonstration).has_value());
  // Removing s and poly: the choice list gives the keys back.
  test_PushModalHook([](Win dlg) {
    for (const TestCtl& c : test_Controls(dlg))
      if (c.kind == wc_lbox) {
        for (int i = 0; i < lbox_CountAll(c.win); ++i) {
          const std::string t = lbox_GetItem(c.win, i);
          if (t == transl("s") || t == transl("poly")) lbox_SetSel(c.win, i, true);
        }
      }
    test_PressText(dlg, "OK");
  });
  ASSERT_TRUE(conops::del_konrules());
  EXPECT_EQ(ordne(facts().session.deactiv_rules.get()->rules), (Strings{"poly", "s"}));
  EXPECT_EQ(conops::conrules_facts().kon_regeln.get()->ops.front(), "l");
  EXPECT_EQ(menu(600), Strings{"norm"});
}

// Every construction operation of the "con" rules has a correct example
// figure: it loads, its constructed objects recompute to their stored values,
// and it shows the operation itself.
TEST(PtRuleFigures, EveryOperationHasACorrectFigure) {
  clear_all_facts();
  ASSERT_TRUE(consult_section(facts().language, fs::path(TARVEK_DATA) / "LANGUS" / "TARVEK.MES"));
  Strings keys;
  for (const auto& r : facts().language.rule)
    if (r.a == "con") keys.push_back(r.b);
  Strings ops = *conops::maxregeln(".KON");
  for (const std::string& k : ops) EXPECT_TRUE(on(k, keys)) << k;
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    facts().picture.clear();
    const fs::path file = fs::path(TARVEK_DATA) / "rules" / (key + ".PCT");
    ASSERT_TRUE(consult_section(facts().picture, file)) << file;
    ASSERT_FALSE(facts().picture.obj.empty());
    bool shows_it = false;
    for (const fact::obj& o : facts().picture.obj) {
      if (o.def.is_compound() && o.def.functor().name() == key) shows_it = true;
      if (o.def.arity() == 0 || o.def.is(at::punktauf)) continue;  // free objects
      auto v = transform(o.def);
      ASSERT_TRUE(v) << o.name;
      EXPECT_EQ(term_string(*v), term_string(o.val)) << o.name;
    }
    if (key != "dr") {
      EXPECT_TRUE(shows_it);
    }
    // The program tree carries the same figure in the program's rules folder.
    EXPECT_TRUE(fs::exists(fs::path(TARVEK_EXE_DIR) / "rules" / (key + ".PCT")));
  }
}

TEST_F(PtOps, ARuleIsDemonstratedAndTheUsersPictureComesBack) {
  ship_rule("ortho");
  facts().config.checkbstate.add({"helpfiles_readonly", 1});
  pt("X", 50, 60);
  facts().picture.kschr.add({"X = point", "X", {"X"}});
  file_facts().datei.add({".PCT", (tmp / "USER" / "MINE.PCT").string()});
  conops::reset_konrules();
  conops::demo_konrules();
  // A double click on the operation's entry in the window.
  Win lb = demo_list();
  const Strings entries = demo_entries();
  const auto it = std::find(entries.begin(), entries.end(), transl("ortho"));
  ASSERT_NE(it, entries.end());
  test_DblClickItem(lb, static_cast<int>(it - entries.begin()));
  ASSERT_NE(facts().session.drule.get(), nullptr);
  EXPECT_EQ(facts().session.drule.get()->rule, "ortho");
  const fact::rule* entry = facts().language.rule.find([](const fact::rule& r) { return r.b == "ortho"; });
  EXPECT_EQ(win_GetText(zeichnung), entry->c);
  // The notebook shows the rule's note in the lower third of the drawing window.
  const auto note = w_handle_of(winname::notebook);
  ASSERT_TRUE(note);
  EXPECT_EQ(edit_GetText(*note), entry->e);
  EXPECT_EQ(win_GetOuterRect(*note).top, 2 * win_GetClientRect(zeichnung).bottom / 3);
  // The program window shows the figure's program.
  const auto prog = w_handle_of(winname::program);
  ASSERT_TRUE(prog);
  Strings lines;
  for (int i = 1; i <= edit_GetNumberOfLines(*prog); ++i)
    if (std::string l = edit_GetLine(*prog, i); !l.empty()) lines.push_back(l);
  EXPECT_EQ(lines.size(), facts().picture.obj.size());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "b = " + term_string(so::ortho(n("P"), n("a"))));
  EXPECT_EQ(file_facts().datei.get()->file, conops::rule_figure_file("ortho"));
  EXPECT_FALSE(find_obj("X"));
  // Esc ends it: the program window closes, the picture and its own file come back.
  ASSERT_TRUE(conops::reset_demorul());
  EXPECT_FALSE(w_handle_of(winname::program));
  EXPECT_TRUE(find_obj("X"));
  EXPECT_EQ(facts().picture.obj.size(), 1u);
  EXPECT_EQ(file_facts().datei.get()->file, (tmp / "USER" / "MINE.PCT").string());
  EXPECT_EQ(facts().session.drule.get(), nullptr);
  EXPECT_FALSE(w_handle_of(winname::demonstration).has_value());
  EXPECT_EQ(win_GetText(zeichnung), transl("drawing"));
}

TEST_F(PtOps, AMissingFigureIsReportedAndAProofRuleLeavesTheProgramAlone) {
  facts().config.checkbstate.add({"helpfiles_readonly", 1});
  conops::reset_konrules();
  ok_box();
  EXPECT_TRUE(conops::demorule("par"));
  EXPECT_TRUE(shown_text(text("n", 5125, {n("par")})));
  EXPECT_TRUE(facts().picture.obj.empty());
  // A figure behind a link loop is no figure either (and no error).
  fs::create_symlink(tmp / "EXE" / "rules" / "mp.PCT", tmp / "EXE" / "rules" / "mp.PCT");
  ok_box();
  EXPECT_TRUE(conops::demorule("mp"));
  EXPECT_TRUE(shown_text(text("n", 5125, {n("mp")})));
  // A proof rule's figure: shown with its note, no program lines.
  const fact::rule* prf = facts().language.rule.find([](const fact::rule& r) { return r.a == "prf" && !r.e.empty(); });
  ASSERT_NE(prf, nullptr);
  fs::copy_file(fs::path(TARVEK_DATA) / "rules" / "g.PCT", tmp / "EXE" / "rules" / (prf->b + ".PCT"));
  EXPECT_TRUE(conops::demorule(prf->b));
  EXPECT_FALSE(w_handle_of(winname::program));
  EXPECT_FALSE(facts().picture.obj.empty());
  // With a proof graph, the ending starts a new picture instead.
  proof::proofgraph_facts().knoten.add({});
  ASSERT_TRUE(conops::reset_demorul());
  EXPECT_TRUE(facts().picture.obj.empty());
  EXPECT_TRUE(file_facts().datei.empty());
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

// The modes with a task figure: two drawing windows, each construction parked
// in its exchange file while the other is the drawing context.
class PtTwoContexts : public PtOps {
 protected:
  void SetUp() override {
    PtOps::SetUp();
    facts().config.sys.set({"zivexpert"});
    aufgabe = win_Create(w_toplevel, Rct{0, 0, 600, 450}, "task figure", 0, 0, [](Win, const Event&) { return true; });
    facts().window.w_handle.add({winname::task_figure, aufgabe});
  }
  void TearDown() override {
    if (win_IsValid(aufgabe)) win_Destroy(aufgabe);
    PtOps::TearDown();
  }
  std::string context() { return draw_context().value_or("<none>"); }
  Win aufgabe = 0;
};

TEST_F(PtTwoContexts, APickInTheTaskFigureMakesItTheDrawingContext) {
  pt("Z", 50, 60);
  ASSERT_TRUE(pick::runFig("punkt"));
  EXPECT_TRUE(win_SendEvent(aufgabe, ev::mousedown(100, 100, 0, mouse_left)));
  EXPECT_EQ(context(), winname::task_figure);
  ASSERT_TRUE(find_obj("A"));
  EXPECT_EQ(find_obj("A")->val, ao::p(100, 100));
  EXPECT_FALSE(find_obj("Z"));
  // The drawing window's construction waits in its exchange file.
  ASSERT_TRUE(change_DrawWin(winname::task_figure, winname::drawing));
  EXPECT_TRUE(find_obj("Z"));
  EXPECT_FALSE(find_obj("A"));
}

TEST_F(PtTwoContexts, ADemonstrationFromTheTaskFigureGivesBothConstructionsBack) {
  ship_rule("ortho");
  facts().config.checkbstate.add({"helpfiles_readonly", 1});
  pt("Z", 50, 60);
  facts().picture.kschr.add({"Z = point", "Z", {"Z"}});
  ASSERT_TRUE(change_DrawWin(winname::drawing, winname::task_figure));
  pt("T", 70, 80);
  facts().picture.kschr.add({"T = point", "T", {"T"}});
  conops::reset_konrules();
  conops::demo_konrules();
  conops::demowin_run("ortho");
  // The figure is shown in the drawing window.
  EXPECT_EQ(context(), winname::drawing);
  EXPECT_FALSE(find_obj("T"));
  EXPECT_TRUE(find_obj("b"));
  ASSERT_TRUE(conops::reset_demorul());
  // The task figure is the drawing context again with its construction, and
  // the drawing window's construction is not replaced by the rule figure.
  EXPECT_EQ(context(), winname::task_figure);
  EXPECT_TRUE(find_obj("T"));
  EXPECT_EQ(facts().picture.obj.size(), 1u);
  ASSERT_TRUE(change_DrawWin(winname::task_figure, winname::drawing));
  EXPECT_TRUE(find_obj("Z"));
  EXPECT_FALSE(find_obj("b"));
  EXPECT_EQ(facts().picture.obj.size(), 1u);
}

}  // namespace

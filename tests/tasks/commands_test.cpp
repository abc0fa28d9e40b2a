// The task commands through the task window's menu and buttons: loading the
// fixture tasks of both kinds, showing them, saving them again and under a new
// name, and the refusals: a cancelled dialog, a kind the mode does not admit, a
// damaged file, an incomplete task.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

#include "common/factio.h"
#include "kernel/termtext.h"
#include "kernel/winnames.h"
#include "other_user.h"
#include "tasks/loadtask.h"
using tasks::task_ext;
#include "file_text.h"
#include "task_stage.h"
#include "kernel/language.h"
#include "workspace/files.h"
#include "workspace/drawing.h"
#include "prover/tables.h"
#include "tasks/tables.h"
#include "workspace/tables.h"

namespace fs = std::filesystem;

namespace {

Term N(const char* s) { return so::n(s); }
Term S(const char* a, const char* b) { return so::s(N(a), N(b)); }

class TaskCommands : public TaskStage {
 protected:
  fs::path task_file(const char* name) { return root / "TASKS" / name; }
  // The fixture T1.KON loaded through menu 2012.
  void load(const char* name) {
    choose_file(task_file(name).string());
    win_SendEvent(task, ev::menu(2012));
  }
  void load_without_parking();
  PictureFacts read_back(const fs::path& file) {
    PictureFacts p;
    EXPECT_TRUE(consult_section(p, file).ok()) << file;
    return p;
  }
};

TEST_F(TaskCommands, ConstructionTaskIsShownWithItsGivens) {
  load("T1.KON");
  auto& f = facts();
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].proposed_name, "*.KON");
  ASSERT_EQ(offered[0].filters.size(), 2u);
  EXPECT_EQ(offered[0].filters[0].mask, "*.KON");
  EXPECT_EQ(offered[0].filters[1].mask, "*.BEW");
  // The real path is kept for the file, the upper-case name is shown.
  ASSERT_TRUE(file_facts().datei.get());
  EXPECT_EQ(file_facts().datei.get()->ext, ".KON");
  EXPECT_EQ(file_facts().datei.get()->file, task_file("T1.KON").string());
  EXPECT_EQ(win_GetText(aufgabe), "T1.KON");
  EXPECT_EQ(f.config.filetype.get()->ext, ".KON");
  EXPECT_EQ(given_texts(), (std::vector<std::string>{"AC = BC", "AB = 4"}));
  EXPECT_EQ(list_lines(), given_texts());
  // The student starts with an empty figure and the task facts; the task figure is parked.
  EXPECT_TRUE(f.picture.obj.empty());
  EXPECT_EQ(f.picture.zeile.size(), 2u);
  EXPECT_TRUE(f.picture.taskfr.get());
  EXPECT_EQ(f.session.draw_window.get()->win, winname::drawing);
  EXPECT_FALSE(prover::configuration_facts().empty());
  EXPECT_TRUE(facts().session.task_changed.empty());
  const PictureFacts parked = read_back(root / "USER" / "AUFGABE.HHH");
  EXPECT_EQ(parked.obj.size(), 4u);
  EXPECT_EQ(fs::current_path(), root / "TASKS");
}

// The note about a given of unknown form runs other handlers while it is
// open; one that clears the task (as a focus change in the tutor does) must
// not pull the givens from under the listing.
TEST_F(TaskCommands, GivenOfUnknownFormIsNamedInTheNotationAndTheTaskMayGoMeanwhile) {
  load("T1.KON");
  const Term par = Term::compound(at::par, {so::g(N("Q"), N("R")), so::g(N("S"), N("T"))});
  facts().picture.aufg.set({{}, {so::kgr(S("A", "C"), S("B", "C")), par, so::equ(S("A", "B"), so::z(4.0))}});
  test_PushModalHook([this](Win dlg) {
    shown.push_back(test_Texts(dlg));
    facts().picture.clear();
    test_PressText(dlg, "OK");
  });
  tasks::taskgiven_facts().given.clear();
  tasks::printgivens(facts().picture.aufg.get()->givens);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], (std::vector<std::string>{
                          "This relation is of a form the program does not know: par(QR, ST). It is shown as ****."}));
  EXPECT_EQ(given_texts(), (std::vector<std::string>{"AC = BC", "****", "AB = 4"}));
}

// A given whose text needs a note, or that is written with a root, is shown
// without the task leaving its drawing context: the construction tutor keeps
// the task's facts with the student's empty drawing and the task figure
// parked; a proof task keeps its figure and saves it whole.
TEST_F(TaskCommands, GivensWithRootsOrNotesLeaveTheTaskWhereItIsShown) {
  const Term root_ac = so::equ(S("A", "C"), so::sqrt(so::z(25.0)));
  const Term root_dab = so::equ(so::w(N("D"), N("A"), N("B")), so::sqrt(so::z(3600.0)));
  struct Case {
    const char* from;     // the task it is made from
    const char* file;     // the task with the given added
    int mode;             // 1084 the construction tutor, 1082 the expert
    Term given;
    const char* text;     // as the givens list shows it
    std::size_t notes;
  };
  const Case cases[] = {
      {"EQUILAT.KON", "ROOT.KON", 1084, root_ac, "AC = sqrt(25)", 0},
      {"EQUILAT.KON", "NIL.KON", 1084, so::nil(), "****", 1},
      {"EQUILAT.KON", "CIRCLE.KON", 1084,
       so::equ(so::w(N("A"), N("B"), N("C")), Term::compound(at::k, {N("A"), N("B")})), "<ABC = ****", 1},
      {"P1.BEW", "ROOT.BEW", 1082, root_dab, "<DAB = sqrt(3600)", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path from = std::string(c.from) == "P1.BEW" ? task_file("P1.BEW") : fs::path(TARVEK_DATA) / "tasks" / c.from;
    PictureFacts p = read_back(from);
    ASSERT_TRUE(p.aufg.get());
    fact::aufg a = *p.aufg.get();
    a.givens.push_back(c.given);
    p.aufg.set(a);
    ASSERT_TRUE(save_section(p, task_file(c.file)).ok());
    command(c.mode);
    zeichnung = window(winname::drawing);
    aufgabe = window(winname::task_figure);
    shown.clear();
    for (std::size_t i = 0; i < c.notes; ++i) ok_box();
    load(c.file);
    EXPECT_EQ(shown.size(), c.notes);
    EXPECT_TRUE(test_UnansweredDialogs().empty());
    ASSERT_FALSE(given_texts().empty());
    EXPECT_EQ(given_texts().back(), c.text);
    const bool construction = task_ext(c.file) == ".KON";
    ASSERT_TRUE(facts().session.draw_window.get());
    EXPECT_EQ(facts().session.draw_window.get()->win, construction ? winname::drawing : winname::task_figure);
    ASSERT_TRUE(facts().picture.aufg.get());
    EXPECT_EQ(facts().picture.aufg.get()->givens.back(), c.given);
    if (construction) {
      EXPECT_FALSE(facts().picture.zeile.empty());
      EXPECT_TRUE(facts().picture.taskfr.get());
      EXPECT_TRUE(facts().picture.obj.empty());
      EXPECT_EQ(read_back(root / "USER" / "AUFGABE.HHH").obj.size(), p.obj.size());
      continue;
    }
    EXPECT_EQ(facts().picture.obj.size(), p.obj.size());
    press(transl("yes"));
    win_SendEvent(task, ev::menu(2013));
    const PictureFacts saved = read_back(task_file(c.file));
    EXPECT_EQ(saved.obj.size(), p.obj.size());
    ASSERT_TRUE(saved.aufg.get());
    EXPECT_EQ(saved.aufg.get()->givens, a.givens);
  }
}

// A task of many givens: every given a line, in the file's order, an equation
// whose value entry was cancelled neither; after the load no line is selected,
// whatever was selected in the list before, for a construction and a proof task.
TEST_F(TaskCommands, ManyGivensAreListedInTheirOrderWithNoLineSelected) {
  std::string givens = "kgr(s(n(\"A\"),n(\"C\")),s(n(\"B\"),n(\"C\"))),equ(s(n(\"A\"),n(\"B\")),n(\"esc\"))";
  std::vector<std::string> expected = {"AC = BC"};
  for (int i = 1; i <= 12; ++i) {
    givens += ",equ(s(n(\"A\"),n(\"B\")),z(" + std::to_string(i % 5) + "))";
    expected.push_back("AB = " + std::to_string(i % 5));
  }
  std::ifstream in(task_file("T1.KON"));
  std::ostringstream out;
  for (std::string line; std::getline(in, line);)
    out << (line.rfind("aufg(", 0) == 0 ? "aufg([],[" + givens + "])" : line) << '\n';
  std::ofstream(task_file("MANY.KON")) << out.str();
  in.close();
  std::ifstream proof_in(task_file("P1.BEW"));
  std::ostringstream proof_out;
  std::vector<std::string> proof_expected;
  for (std::string line; std::getline(proof_in, line);) {
    if (line.rfind("aufg(", 0) == 0) {
      const std::size_t end = line.rfind("])");
      std::string more;
      for (int i = 0; i < 7; ++i) more += ",equ(s(n(\"A\"),n(\"B\")),z(" + std::to_string(i) + "))";
      line.insert(end, more);
    }
    proof_out << line << '\n';
  }
  std::ofstream(task_file("MANY.BEW")) << proof_out.str();

  Win lb = win_GetCtlHandle(window(winname::givens), 187);
  ASSERT_TRUE(lb);
  load("T1.KON");
  lbox_SetSel(lb, 1, true);  // the user's selection of the moment
  load("MANY.KON");
  EXPECT_EQ(given_texts(), expected);
  EXPECT_EQ(list_lines(), expected);
  EXPECT_TRUE(lbox_GetSel(lb).indices.empty());

  lbox_SetSel(lb, 3, true);
  load("MANY.BEW");
  ASSERT_EQ(given_texts().size(), 9u);
  EXPECT_EQ(given_texts()[8], "AB = 6");
  EXPECT_EQ(list_lines(), given_texts());
  EXPECT_TRUE(lbox_GetSel(lb).indices.empty());
}

TEST_F(TaskCommands, ConstructionTaskSavedAgainKeepsEverySection) {
  load("T1.KON");
  const PictureFacts before = read_back(task_file("T1.KON"));
  press(transl("yes"));
  EXPECT_TRUE(tasks::savetask());
  const PictureFacts after = read_back(task_file("T1.KON"));
  // Everything as it was; drawing the figure placed its labels (tpos).
  PictureFacts a = after;
  a.tpos.clear();
  EXPECT_EQ(section_to_text(a), section_to_text(before));
  EXPECT_EQ(facts().session.draw_window.get()->win, winname::task_figure);
  EXPECT_FALSE(construction_changed());
}

TEST_F(TaskCommands, ProofTaskIsShownWithGoalAndSavedWithoutDeductionLines) {
  load("P1.BEW");
  auto& f = facts();
  ASSERT_TRUE(tasks::taskgiven_facts().goalobj.get());
  EXPECT_EQ(tasks::taskgiven_facts().goalobj.get()->text, "AD par BC");
  EXPECT_EQ(given_texts(), (std::vector<std::string>{"AB = DC", "AB par DC"}));
  EXPECT_EQ(f.session.draw_window.get()->win, winname::task_figure);
  EXPECT_EQ(f.picture.obj.size(), 4u);
  EXPECT_EQ(f.config.filetype.get()->ext, ".BEW");
  // Deduction lines of the moment never reach a proof task file; its rel pool does.
  f.picture.zeile.add({0, "vor", so::kgr(S("A", "B"), S("D", "C")), {}, so::nil(), so::nil()});
  choose_file((root / "TASKS" / "p2").string(), 0);
  EXPECT_TRUE(tasks::savetask_as());
  const PictureFacts saved = read_back(root / "TASKS" / "P2.BEW");  // the name in capitals
  EXPECT_TRUE(saved.zeile.empty());
  EXPECT_EQ(saved.rel.size(), 1u);
  ASSERT_TRUE(saved.aufg.get());
  EXPECT_EQ(saved.aufg.get()->goals.size(), 1u);
  EXPECT_EQ(saved.aufg.get()->givens.size(), 2u);
  EXPECT_EQ(win_GetText(aufgabe), "P2.BEW");
  // The file loaded stays the current one.
  EXPECT_EQ(file_facts().datei.get()->file, task_file("P1.BEW").string());
}

// The kind is the extension in any case; the file keeps its real name, the title is upper case.
TEST_F(TaskCommands, LowerCaseNamesKeepTheirPath) {
  fs::copy_file(task_file("T1.KON"), root / "TASKS" / "t3.kon");
  load("t3.kon");
  ASSERT_TRUE(file_facts().datei.get());
  EXPECT_EQ(file_facts().datei.get()->ext, ".KON");
  EXPECT_EQ(file_facts().datei.get()->file, task_file("t3.kon").string());
  EXPECT_EQ(win_GetText(aufgabe), "T3.KON");
  EXPECT_EQ(given_texts().size(), 2u);
}

TEST_F(TaskCommands, CancelledDialogChangesNothing) {
  load("T1.KON");
  const std::string before = section_to_text(facts().picture);
  choose_file(std::nullopt);
  win_SendEvent(task, ev::menu(2012));
  EXPECT_EQ(section_to_text(facts().picture), before);
  EXPECT_EQ(file_facts().datei.get()->file, task_file("T1.KON").string());
}

TEST_F(TaskCommands, DamagedFileLeavesTheTaskAndItsFile) {
  load("T1.KON");
  const std::string before = section_to_text(facts().picture);
  const auto givens = given_texts();
  press(transl("no"));  // keep the damaged file
  load("BROKEN.KON");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(section_to_text(facts().picture), before);
  EXPECT_EQ(given_texts(), givens);
  EXPECT_EQ(file_facts().datei.get()->file, task_file("T1.KON").string());
  EXPECT_EQ(win_GetText(aufgabe), "T1.KON");
  EXPECT_TRUE(fs::exists(task_file("BROKEN.KON")));
}

// In a tutor the student is not offered to delete the teacher's damaged task
// file: the note names it, and it stays whatever is pressed.
TEST_F(TaskCommands, ADamagedTaskFileLoadedInATutorIsNamedAndKept) {
  for (const auto& [mode, file] : {std::pair{1084, "BROKEN.KON"}, std::pair{1085, "BROKEN.BEW"}}) {
    SCOPED_TRACE(file);
    if (!fs::exists(task_file(file))) fs::copy_file(task_file("BROKEN.KON"), task_file(file));
    win_SendEvent(task, ev::menu(mode));
    test_SetModalHook([this](Win dlg) {
      shown.push_back(test_Texts(dlg));
      test_PressText(dlg, test_FindCtl(dlg, transl("yes")) ? transl("yes") : "OK");
    });
    shown.clear();
    load(file);
    test_ClearModalHooks();
    ASSERT_EQ(shown.size(), 1u);
    const auto note = message_text("n", 1243, {so::n(task_file(file).string())});
    ASSERT_TRUE(note);
    EXPECT_TRUE(std::any_of(shown[0].begin(), shown[0].end(),
                            [&](const std::string& t) { return t.find(*note) != std::string::npos; }))
        << shown[0].front();
    EXPECT_TRUE(fs::exists(task_file(file)));
  }
}

TEST_F(TaskCommands, KindNotAdmittedIsRefusedBeforeAnythingIsCleared) {
  load("T1.KON");
  const std::string before = section_to_text(facts().picture);
  fs::copy_file(task_file("T1.KON"), root / "TASKS" / "T1.PCT");
  press("OK");
  load("T1.PCT");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(std::find(shown[0].begin(), shown[0].end(), text("n", 3012)), shown[0].end());
  EXPECT_EQ(section_to_text(facts().picture), before);
  EXPECT_EQ(facts().config.filetype.get()->ext, ".KON");
}

// A file without a task (a bare picture, a frame alone, a proof task with
// two goals), loaded from the file menu: a note names it, the task loaded
// before stays whole.
TEST_F(TaskCommands, AFileWithoutATaskLeavesTheCurrentTask) {
  const fs::path dir = root / "TASKS";
  { std::ofstream(dir / "PICTURE.KON") << "streckfaktor(26)\r\nobj(\"A\",punkt,p(60,200))\r\n"; }
  { std::ofstream(dir / "FRAME.KON") << "taskfr(\"aufg\",[\"mp\"],[],1,0)\r\n"; }
  load("T1.KON");
  const std::string before = section_to_text(facts().picture);
  for (const char* file : {"PICTURE.KON", "FRAME.KON"}) {
    SCOPED_TRACE(file);
    shown.clear();
    press("OK");
    load(file);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(std::find(shown[0].begin(), shown[0].end(),
                        message_text("n", 6120, {so::n((dir / file).string())}).value_or("?")),
              shown[0].end());
    EXPECT_EQ(section_to_text(facts().picture), before);
    EXPECT_EQ(file_facts().datei.get()->file, task_file("T1.KON").string());
  }
}

TEST_F(TaskCommands, IncompleteTasksAreNotSaved) {
  // A construction task without deduction lines.
  load("T1.KON");
  file_facts().datei.clear();
  change_DrawWin(winname::drawing, winname::task_figure);
  facts().picture.zeile.clear();
  choose_file((root / "TASKS" / "T9.KON").string());
  press("OK");
  EXPECT_FALSE(tasks::savetask_as());
  EXPECT_FALSE(fs::exists(root / "TASKS" / "T9.KON"));
  // A proof task without a goal keeps its task facts.
  press(transl("no"));  // the changed construction task is let go
  load("P1.BEW");
  tasks::taskgiven_facts().goalobj.clear();
  choose_file((root / "TASKS" / "P9.BEW").string(), 1);
  press("OK");
  EXPECT_FALSE(tasks::savetask_as());
  EXPECT_FALSE(fs::exists(root / "TASKS" / "P9.BEW"));
  EXPECT_TRUE(facts().picture.aufg.get());
  EXPECT_EQ(facts().picture.rel.size(), 1u);
}

TEST_F(TaskCommands, SavetaskAsksAboutItsFileAndNoGoesToSaveAs) {
  load("T1.KON");
  press(transl("no"));
  choose_file((root / "TASKS" / "T2").string());
  EXPECT_TRUE(tasks::savetask());
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[1].proposed_name, "T1");
  EXPECT_TRUE(fs::exists(root / "TASKS" / "T2.KON"));
  EXPECT_EQ(win_GetText(aufgabe), "T2.KON");
}

// A task is never saved over a write-protected file, whoever runs the
// program: save and save as end, after the replace question, in the error box
// that names the file, and the file stays byte for byte as it was. The task's
// own file stays its current file.
TEST_F(TaskCommands, ATaskIsNotSavedOverAWriteProtectedFile) {
  constexpr fs::perms read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  auto bytes = [](const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  struct Case {
    const char* loaded;
    int command;         // 2013 save, 2014 save as
    const char* target;  // the read-only file the save would replace
  };
  const Case cases[] = {
      {"T1.KON", 2013, "T1.KON"},
      {"P1.BEW", 2013, "P1.BEW"},
      {"T1.KON", 2014, "T1.KON"},
      {"P1.BEW", 2014, "OTHER.BEW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.loaded) + " " + std::to_string(c.command) + " " + c.target);
    const fs::path target = task_file(c.target);
    if (!fs::exists(target)) fs::copy_file(task_file("T1.KON"), target);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    press(transl("no"));  // the work of the case before is let go
    load(c.loaded);
    test_ClearModalHooks();
    fs::permissions(target, read_only);
    const std::string before = bytes(target);
    // A deduction of the moment, which a save that fails keeps with the task's other sections.
    facts().picture.zeile.add({0, "vor", so::kgr(S("A", "B"), S("D", "C")), {}, so::nil(), so::nil()});
    PictureFacts kept;
    kept.aufg = facts().picture.aufg;
    kept.zeile = facts().picture.zeile;
    kept.rel = facts().picture.rel;
    std::vector<std::string> boxes;
    test_SetModalHook([&](Win dlg) {
      const auto t = test_Texts(dlg);
      boxes.push_back(win_GetText(dlg) + ": " + (t.empty() ? std::string() : t.front()));
      test_PressText(dlg, transl(test_FindCtl(dlg, transl("yes")) ? "yes" : "ok"));
    });
    choose_file(target.string(), std::string(c.target).ends_with(".BEW") ? 1 : 0);
    win_PostEvent(task, ev::menu(c.command));
    vpi_ProcessEvents();
    test_ClearModalHooks();
    ASSERT_EQ(boxes.size(), 2u);  // the replace question, then the error
    EXPECT_EQ(boxes[1], "Program Error: " + message_text("n", 1249, {N(target.string().c_str())}).value_or("?"));
    EXPECT_EQ(bytes(target), before);
    EXPECT_EQ(fs::status(target).permissions(), read_only);
    for (const auto& e : fs::directory_iterator(root / "TASKS"))
      EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    EXPECT_EQ(file_facts().datei.get()->file, task_file(c.loaded).string());
    PictureFacts now;
    now.aufg = facts().picture.aufg;
    now.zeile = facts().picture.zeile;
    now.rel = facts().picture.rel;
    EXPECT_EQ(section_to_text(now), section_to_text(kept)) << "the task's sections as they were";
  }
}

// A task figure that cannot be parked in the working folder: the load ends
// in its error box and leaves no task, neither a figure under the task's name
// nor a current file; saving then writes nothing over the task file.
void TaskCommands::load_without_parking() {
  const std::string before = file_text(task_file("T1.KON"));
  test_SetModalHook([this](Win dlg) {
    shown.push_back(test_Texts(dlg));
    test_PressText(dlg, "OK");
  });
  load("T1.KON");
  test_ClearModalHooks();
  EXPECT_FALSE(shown.empty()) << "the error box";
  EXPECT_TRUE(given_texts().empty());
  EXPECT_TRUE(facts().picture.empty());
  EXPECT_TRUE(file_facts().datei.empty());
  EXPECT_EQ(win_GetText(aufgabe), transl("planfigur"));
  choose_file(std::nullopt);
  press(transl("yes"));
  win_SendEvent(task, ev::menu(2013));
  test_ClearModalHooks();
  EXPECT_EQ(file_text(task_file("T1.KON")), before);
}

TEST_F(TaskCommands, ALoadThatCannotParkTheTaskFigureLeavesNoHalfTask) {
  fs::create_directories(root / "USER" / "AUFGABE.HHH");
  std::ofstream(root / "USER" / "AUFGABE.HHH" / "KEEP") << "x";
  load_without_parking();
}

// A working folder that the user may not write; the superuser runs the load
// as the user nobody, whom file modes bind.
TEST_F(TaskCommands, ALoadIntoAReadOnlyWorkingFolderLeavesNoHalfTask) {
  const fs::path user = root / "USER";
  const bool superuser = ::geteuid() == 0;
  if (superuser) {
    ASSERT_TRUE(give_tree_to_other_user(root));
  }
  fs::permissions(user, fs::perms::owner_read | fs::perms::owner_exec);
  if (superuser) {
    ASSERT_TRUE(as_other_user([&] {
      load_without_parking();
      return std::string();
    }));
  } else {
    load_without_parking();
  }
  fs::permissions(user, fs::perms::owner_all);
}

// Where file modes bind the user, a task is not saved over a file the user
// may not write, though the folder would let a rename replace it: the
// superuser's file of mode 0644 in a folder that everyone may write, without
// the sticky bit, stays the superuser's, byte for byte, after the error box
// that names it. The user's own file of mode 0644 is replaced as ever.
TEST_F(TaskCommands, ATaskIsNotSavedOverAFileTheUserMayNotWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to make a file of another owner";
  // the program's tree is the user's own, where the exchange files go too
  ASSERT_TRUE(give_tree_to_other_user(root));
  const fs::path shared = root / "SHARED";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all);  // 0777, no sticky bit
  const fs::path theirs = shared / "ROOT.KON", mine = shared / "MINE.KON";
  fs::copy_file(task_file("T1.KON"), theirs);
  ::chmod(theirs.c_str(), 0644);
  const std::string before = file_text(theirs);
  // As the other user, the task loaded, then each save as: how many boxes
  // it showed and the error boxes among them.
  const std::optional<std::string> said = as_other_user([&] {
    load("T1.KON");
    std::string out;
    for (const fs::path& file : {theirs, mine, mine}) {  // the second save of MINE replaces it
      std::vector<std::string> boxes;
      test_SetModalHook([&](Win dlg) {
        const auto t = test_Texts(dlg);
        boxes.push_back(win_GetText(dlg) + ": " + (t.empty() ? std::string() : t.front()));
        test_PressText(dlg, transl(test_FindCtl(dlg, transl("yes")) ? "yes" : "ok"));
      });
      choose_file(file.string());
      win_PostEvent(task, ev::menu(2014));
      vpi_ProcessEvents();
      test_ClearModalHooks();
      out += std::to_string(boxes.size()) + " |";
      for (const std::string& b : boxes)
        if (b.starts_with("Program Error")) out += " " + b + " |";
      out += "\n";
    }
    return out;
  });
  ASSERT_TRUE(said);
  const std::string error = "Program Error: " + message_text("n", 1249, {N(theirs.string().c_str())}).value_or("?");
  EXPECT_EQ(*said, "2 | " + error + " |\n"  // the replace question, then the error
                   "0 |\n"
                   "1 |\n");  // the replace question
  struct stat st {};
  ASSERT_EQ(::stat(theirs.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(file_text(theirs), before);
  ASSERT_EQ(::stat(mine.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kOtherUser);
  EXPECT_EQ(read_back(mine).aufg.get()->givens, read_back(task_file("T1.KON")).aufg.get()->givens);
}

TEST_F(TaskCommands, NewTaskClearsTaskAndTitles) {
  load("T1.KON");
  win_SendEvent(task, ev::menu(168));
  auto& f = facts();
  EXPECT_TRUE(f.picture.empty());
  EXPECT_TRUE(tasks::taskgiven_facts().given.empty());
  EXPECT_TRUE(file_facts().datei.empty());
  EXPECT_TRUE(list_lines().empty());
  EXPECT_EQ(win_GetText(aufgabe), transl("planfigur"));
  EXPECT_FALSE(fs::exists(root / "USER" / "AUFGABE.HHH"));
}

}  // namespace

namespace {

class UnsavedTaskWork : public TaskCommands {
 protected:
  static bool asks(const std::vector<std::string>& texts, int question) {
    return std::find(texts.begin(), texts.end(), text("w", question)) != texts.end();
  }
  static std::string bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A step that was not saved, added to the loaded construction.
  static void add_point(const char* name, double x, double y) {
    facts().picture.obj.add({name, so::punkt(), ao::p(x, y)});
    facts().picture.kschr.add({std::string(name) + " = point", name, {name}});
  }
  static bool holds(const PictureFacts& p, const char* name) {
    return p.obj.any([&](const fact::obj& o) { return o.name == name; });
  }
};

TEST_F(UnsavedTaskWork, NewTaskAsksBeforeUnsavedStepsAreLost) {
  load("T1.KON");
  // A step of the student's construction.
  facts().picture.obj.add({"P", so::punkt(), ao::p(10, 10)});
  facts().picture.kschr.add({"P = point", "P", {"P"}});
  press(transl("cancel"));
  win_SendEvent(task, ev::menu(168));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(asks(shown[0], 6191));  // about the drawing
  EXPECT_EQ(facts().picture.obj.size(), 1u);
  EXPECT_EQ(given_texts().size(), 2u);
  press(transl("no"));
  win_SendEvent(task, ev::menu(168));
  EXPECT_TRUE(facts().picture.obj.empty());
  // Nothing unsaved: no question.
  win_SendEvent(task, ev::menu(168));
  EXPECT_EQ(shown.size(), 2u);
}

// In the expert mode each construction is saved as what it is: the changed
// task figure as the task (asked first), the changed drawing as a picture
// without the task.
TEST_F(UnsavedTaskWork, TheExpertSavesTheTaskFigureAsTheTaskAndTheDrawingAsAPicture) {
  load("T1.KON");
  change_DrawWin(winname::drawing, winname::task_figure);
  add_point("Q", 50, 50);
  change_DrawWin(winname::task_figure, winname::drawing);
  add_point("P", 10, 10);
  press(transl("yes"));  // the task
  press(transl("yes"));  // and over its file
  press(transl("yes"));  // the drawing
  choose_file("DRAWING");
  win_SendEvent(task, ev::menu(168));
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(asks(shown[0], 6190));
  EXPECT_TRUE(asks(shown[2], 6191));
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[1].kind, CommonRequest::file_save);
  EXPECT_EQ(offered[1].start_folder, (root / "USER").string());
  const PictureFacts drawing = read_back(root / "USER" / "DRAWING.PCT");
  EXPECT_TRUE(holds(drawing, "P"));
  EXPECT_FALSE(holds(drawing, "Q"));
  EXPECT_TRUE(drawing.aufg.empty() && drawing.zeile.empty() && drawing.taskfr.empty());
  const PictureFacts task_file_now = read_back(task_file("T1.KON"));
  EXPECT_TRUE(holds(task_file_now, "Q"));
  EXPECT_FALSE(holds(task_file_now, "P"));
  EXPECT_TRUE(facts().picture.empty());
}

// A changed task figure that the user let go with the last task is not asked
// about for the next one.
TEST_F(UnsavedTaskWork, WorkLetGoIsNotAskedAboutAgain) {
  load("T1.KON");
  change_DrawWin(winname::drawing, winname::task_figure);
  add_point("Q", 50, 50);
  change_DrawWin(winname::task_figure, winname::drawing);
  press(transl("no"));
  win_SendEvent(task, ev::menu(168));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(asks(shown[0], 6190));
  load("T1.KON");
  win_SendEvent(task, ev::menu(168));
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

TEST_F(UnsavedTaskWork, ModesAdmitTheirKinds) {
  struct Case {
    const char* mode;
    const char* ext;
    bool admitted;
  };
  const Case cases[] = {{"zivexpert", ".KON", true}, {"zivcon", ".KON", true},  {"zivproof", ".KON", false},
                        {"zivexpert", ".BEW", true}, {"zivproof", ".BEW", true}, {"zivcon", ".BEW", false},
                        {"tarvek", ".KON", false},   {"zivexpert", ".PCT", false}};
  for (const Case& c : cases) {
    facts().config.sys.set({c.mode});
    if (!c.admitted) press("OK");
    EXPECT_EQ(tasks::admitted(c.ext), c.admitted) << c.mode << " " << c.ext;
  }
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

}  // namespace

namespace {

// The construction tutor: the student's drawing is the work to keep.
class TutorTaskWork : public UnsavedTaskWork {
 protected:
  void SetUp() override {
    UnsavedTaskWork::SetUp();
    if (HasFatalFailure()) return;
    command(1084);
    zeichnung = window(winname::drawing);
    aufgabe = window(winname::task_figure);
    ASSERT_TRUE(zeichnung);
    ASSERT_TRUE(aufgabe);
  }
};

// Yes saves the student's drawing as a picture in the working folder; the
// teacher's task file stays byte for byte as it was.
TEST_F(TutorTaskWork, SavingFirstKeepsTheDrawingAsAPictureAndLeavesTheTaskFile) {
  constexpr int kFreePoint = 801;
  load("T1.KON");
  const std::string task_before = bytes(task_file("T1.KON"));
  test_SetModalHook([](Win dlg) { test_PressText(dlg, "OK"); });  // the tutor's word on the step
  answer("A");  // the point's name
  command(kFreePoint);
  click(200, 200);
  ASSERT_TRUE(holds(facts().picture, "A"));
  shown.clear();
  press(transl("yes"));
  choose_file("MINE");
  win_SendEvent(task, ev::menu(168));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(asks(shown[0], 6191));
  EXPECT_EQ(bytes(task_file("T1.KON")), task_before);
  ASSERT_EQ(offered.size(), 2u);
  ASSERT_FALSE(offered[1].filters.empty());
  EXPECT_EQ(offered[1].filters[0].mask, "*.PCT");
  const PictureFacts picture = read_back(root / "USER" / "MINE.PCT");
  EXPECT_TRUE(holds(picture, "A"));
  EXPECT_TRUE(picture.aufg.empty());
  // The new task went ahead; a cancelled save would have kept the drawing.
  EXPECT_TRUE(facts().picture.obj.empty());
  EXPECT_FALSE(fs::exists(root / "USER" / "AUFGABE.HHH"));
}

TEST_F(TutorTaskWork, ACancelledSaveKeepsTheDrawingAndTheTask) {
  load("T1.KON");
  const std::string task_before = bytes(task_file("T1.KON"));
  add_point("P", 10, 10);
  press(transl("yes"));
  choose_file(std::nullopt);
  win_SendEvent(task, ev::menu(168));
  EXPECT_TRUE(holds(facts().picture, "P"));
  EXPECT_EQ(given_texts().size(), 2u);
  EXPECT_EQ(bytes(task_file("T1.KON")), task_before);
}

}  // namespace

namespace {

class ProofTutorTasks : public TaskCommands {
 protected:
  void SetUp() override {
    TaskCommands::SetUp();
    if (HasFatalFailure()) return;
    command(1085);  // the proof tutor: no givens window
    aufgabe = window(winname::task_figure);
    ASSERT_TRUE(aufgabe);
    ASSERT_FALSE(window(winname::givens));
    ASSERT_TRUE(window(winname::proof));
  }
};

TEST_F(ProofTutorTasks, ProofTaskIsShownWithoutAGivensWindow) {
  int graphs = 0;
  task_hooks().set_StartGraph = [&] { return ++graphs, true; };
  load("P1.BEW");
  EXPECT_EQ(win_GetText(aufgabe), "P1.BEW");
  EXPECT_EQ(given_texts(), (std::vector<std::string>{"AB = DC", "AB par DC"}));
  ASSERT_TRUE(tasks::taskgiven_facts().goalobj.get());
  EXPECT_EQ(graphs, 1);
  EXPECT_FALSE(prover::configuration_facts().empty());
  // A construction task is not this mode's. (Labels placed by a repaint meanwhile are left out.)
  auto without_labels = [] {
    PictureFacts p = facts().picture;
    p.tpos.clear();
    return section_to_text(p);
  };
  const std::string before = without_labels();
  press("OK");
  load("T1.KON");
  EXPECT_EQ(without_labels(), before);
  // A new task here clears the task but leaves the titles.
  win_SendEvent(task, ev::menu(168));
  EXPECT_TRUE(tasks::taskgiven_facts().given.empty());
  EXPECT_TRUE(facts().picture.empty());
  EXPECT_EQ(win_GetText(aufgabe), "P1.BEW");
}

}  // namespace

namespace {

// Two copies of the program on one working folder. The other copy is this
// test program started once more, with the folder and what it does there.
class TwoCopies : public TaskCommands {};

// The other copy, only when the test below starts it: in the working folder
// it is given it loads EQUILAT.KON and lets its process end, or it only ends
// the program (1018).
TEST_F(TwoCopies, OtherCopy) {
  const char* folder = std::getenv("TARVEK_OTHER_COPY_FOLDER");
  const char* does = std::getenv("TARVEK_OTHER_COPY_DOES");
  if (!folder || !does) GTEST_SKIP() << "run by TwoCopies.EachCopyKeepsItsOwnTaskFigure";
  facts().window.workpath.set({folder});
  if (std::string(does) == "load") {
    fs::copy_file(fs::path(TARVEK_DATA) / "tasks" / "EQUILAT.KON", task_file("EQUILAT.KON"));
    load("EQUILAT.KON");
    ASSERT_TRUE(facts().picture.aufg.get());
    return;
  }
  command(1018);
}

TEST_F(TwoCopies, EachCopyKeepsItsOwnTaskFigure) {
  const fs::path self = fs::read_symlink("/proc/self/exe");
  for (const char* other : {"load", "end"}) {
    SCOPED_TRACE(std::string("the other copy does: ") + other);
    load("T1.KON");
    ASSERT_EQ(given_texts().size(), 2u);
    PictureFacts before = read_back(task_file("T1.KON"));
    before.tpos.clear();  // labels placed by drawing, saved by the round before
    // The other copy runs its one test whole, and writes no report over this one's.
    const std::string run = "env -u GTEST_OUTPUT -u GTEST_SHARD_INDEX -u GTEST_TOTAL_SHARDS TARVEK_OTHER_COPY_FOLDER='" +
                            (root / "USER").string() + "' TARVEK_OTHER_COPY_DOES=" + other + " '" + self.string() +
                            "' --gtest_filter=TwoCopies.OtherCopy >/dev/null 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);
    shown.clear();
    press(transl("yes"));
    win_SendEvent(task, ev::menu(2013));
    EXPECT_EQ(shown.size(), 1u) << "only the question before the file is replaced";
    EXPECT_TRUE(test_UnansweredDialogs().empty());
    PictureFacts after = read_back(task_file("T1.KON"));
    after.tpos.clear();
    EXPECT_EQ(section_to_text(after), section_to_text(before));
  }
}

}  // namespace

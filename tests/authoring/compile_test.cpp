// The compile of KURS with our help compiler in the background: the project
// check, the run and its end, and the compiled help file in the help window.
#include "kurs_support.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QCursor>

#include "authoring/edithlp.h"
#include "authoring/hyper.h"
#include "authoring/tables.h"
#include "kernel/message.h"
#include "shell/text.h"

namespace {

using namespace authoring;
using kurs::Kurs;

// The text of the list of findings that a compile left open, and that list closed.
std::string take_findings_list() {
  std::string text;
  for (Win w : test_AllWindows())
    for (const TestCtl& c : test_Controls(w))
      if (c.kind == wc_edit && c.text.find("Page ") != std::string::npos) {
        text = c.text;
        win_Destroy(w);
        return text;
      }
  return text;
}

TEST_F(Kurs, TheCheckListsItsFindingsInOrderAndStopsTheCompile) {
  diagnosis(true);
  std::vector<std::string> offers;
  test_PushModalHook([&](Win dlg) {  // the unused bitmaps offered for deletion: kept
    offers.push_back(win_GetText(dlg));
    test_PressText(dlg, "Cancel");
  });
  EXPECT_FALSE(compile_hlp());
  EXPECT_EQ(offers, (std::vector<std::string>{"Delete unused bitmaps"}));
  EXPECT_TRUE(fs::exists(project / "Res" / "UNUSED.BMP"));
  std::string list = take_findings_list();
  std::erase(list, '\r');
  while (!list.empty() && list.back() == '\n') list.pop_back();
  EXPECT_EQ(list,
            "Page Vergessen is not linked from the start page: it is left out of the help file.\n"
            "Page Kreis: the link \"Nirgends\" leads to no page of the project.\n"
            "Page \xC3\x9c" "bung: the link \"Vergessen\" leads to the page \"Vergessen\", which the start page does not "
            "bring into the help file.\n"
            "Page Intro;Start: the bitmap FEHLT.BMP is not in the folder Res.\n"
            "Page Ohne Leerzeile has no empty line after its head: it is left out of the help file.");
  // Stopped before the help project: nothing written there, no compiler started.
  EXPECT_FALSE(fs::exists(hlp / "HPJDatei.HPJ"));
  EXPECT_EQ(shell::compiler_process(), 0);
  EXPECT_TRUE(findings().empty());
  // With the toggle up the same project compiles without a list or an offer.
  diagnosis(false);
  boxes.clear();
  EXPECT_TRUE(compile_hlp());
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(take_findings_list().empty());
  EXPECT_TRUE(wait_for_compiler());
}

TEST_F(Kurs, TheWaitCursorShowsWhileAProjectIsMadeAndGoesOnEveryWayOut) {
  diagnosis(false);
  kurs::write(project / "KURS.CFG", "nonsense\r\n");  // its question comes while the project is made
  bool waiting = false;
  test_PushModalHook([&](Win dlg) {
    waiting = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    test_PressText(dlg, "No");
  });
  EXPECT_TRUE(compile_hlp());
  EXPECT_TRUE(waiting);
  EXPECT_FALSE(QApplication::overrideCursor());
  ASSERT_TRUE(wait_for_compiler());
  // a page that cannot be read ends the compile with its error, which names it
  kurs::unreadable(project / "TEXT" / "GROSS.TXT");
  fs::remove(project / "KURS.RTF");
  fs::remove(hlp / "HPJDatei.HPJ");
  try {
    compile_hlp();
    ADD_FAILURE() << "the unreadable page was passed over";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "The file " + (project / "TEXT" / "GROSS.TXT").string() +
                                         " is too large to be read: no file of this program is larger than 16 MB.");
  }
  EXPECT_FALSE(QApplication::overrideCursor());
  EXPECT_FALSE(fs::exists(project / "KURS.RTF"));
  EXPECT_FALSE(fs::exists(hlp / "HPJDatei.HPJ"));
  EXPECT_EQ(shell::compiler_process(), 0);
}

TEST_F(Kurs, ABrokenRunLeavesNoFindingsForTheNextOne) {
  diagnosis(true);
  fs::create_directory(project / "KURS.RTF");  // the RTF file cannot be made
  EXPECT_FALSE(compile_hlp());
  EXPECT_EQ(boxes, (std::vector<std::string>{"Not possible: The RTF file KURS.RTF cannot be written."}));
  fs::remove(project / "KURS.RTF");
  diagnosis(false);
  boxes.clear();
  EXPECT_TRUE(compile_hlp());
  EXPECT_TRUE(take_findings_list().empty());
  EXPECT_TRUE(wait_for_compiler());
}

// A write-protected RTF file or help file is refused, by the superuser's
// compile too: the box names it, the compile says that it did not finish, and
// the file keeps its bytes and its mode. The RTF file is refused before the
// help project is written or the compiler started.
TEST_F(Kurs, TheCompileRefusesAWriteProtectedRtfOrHelpFile) {
  diagnosis(false);
  ASSERT_TRUE(compile_hlp());
  ASSERT_TRUE(wait_for_compiler());
  vpi_HelpClose();
  constexpr fs::perms read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const std::string failed = "Note: " + shell::transl("comp_failed");
  for (const fs::path& file : {project / "KURS.RTF", projects / "KURS.HLP"}) {
    SCOPED_TRACE(file.filename().string());
    const bool rtf = file.extension() == ".RTF";
    kurs::write(file, "other bytes");
    fs::permissions(file, read_only);
    fs::remove(hlp / "HPJDatei.HPJ");
    boxes.clear();
    EXPECT_EQ(compile_hlp(), !rtf);
    if (!rtf) {
      ASSERT_TRUE(wait_for_compiler());
    }
    EXPECT_EQ(boxes, (std::vector<std::string>{"Not possible: " + message_text("n", 1249, {so::n(file.string())}).value_or("?"),
                                               failed}));
    EXPECT_EQ(kurs::read(file), "other bytes");
    EXPECT_EQ(fs::status(file).permissions(), read_only);
    EXPECT_EQ(fs::exists(hlp / "HPJDatei.HPJ"), !rtf);
    EXPECT_EQ(shell::compiler_process(), 0);
    EXPECT_FALSE(test_HelpView().open);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  }
  // Writable again, both are replaced; the help file keeps its mode.
  fs::permissions(projects / "KURS.HLP", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  boxes.clear();
  ASSERT_TRUE(compile_hlp());
  ASSERT_TRUE(wait_for_compiler());
  EXPECT_TRUE(boxes.empty());
  EXPECT_NE(kurs::read(project / "KURS.RTF"), "other bytes");
  EXPECT_NE(kurs::read(projects / "KURS.HLP"), "other bytes");
  EXPECT_EQ(fs::status(projects / "KURS.HLP").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(test_HelpView().file, (projects / "KURS.HLP").string());
}

// The whole road: RTF, help project, settings, the compiler in the
// background, and its end moves the help file beside the project and shows it.
TEST_F(Kurs, ACompiledProjectOpensAtItsStartPageWithJumpsPopUpsPicturesAndIndex) {
  diagnosis(false);
  kurs::write(hlp / "HPJDatei.HLP", "stale");  // an old output never passes for the new one
  ASSERT_TRUE(compile_hlp());
  ASSERT_NE(shell::compiler_process(), 0);
  EXPECT_FALSE(fs::exists(hlp / "HPJDatei.HLP"));
  EXPECT_EQ(help_line(), "The help compiler is running. The help file opens when it has finished.");
  EXPECT_TRUE(authoring::helpwin_facts().empty());  // saved and forgotten
  EXPECT_TRUE(fs::exists(project / "KURS.CFG"));
  // Another process that ends meanwhile does not finish the compile.
  Event other = ev::endapplication();
  other.data = shell::compiler_process() + 100;
  win_SendEvent(task, other);
  EXPECT_EQ(facts().session.hlp_file.size(), 1u);
  // A second compile is refused while the compiler runs.
  EXPECT_TRUE(compile_hlp());
  EXPECT_EQ(boxes.back(),
            "Hint: The help compiler is still working on the last compile. Wait until it has finished.");
  ASSERT_TRUE(wait_for_compiler());
  EXPECT_TRUE(facts().session.hlp_file.empty());
  EXPECT_EQ(help_line(), "");
  ASSERT_TRUE(fs::exists(projects / "KURS.HLP"));
  EXPECT_FALSE(fs::exists(hlp / "HPJDatei.HLP"));

  HelpView v = test_HelpView();
  ASSERT_TRUE(v.open);
  EXPECT_EQ(v.file, (projects / "KURS.HLP").string());
  EXPECT_EQ(v.page_id, "Inhalt");
  EXPECT_EQ(v.title, "Inhalt");
  EXPECT_EQ(v.links, (std::vector<std::string>{"Kreis", "\xC3\x9c" "bung", "Intro;Start", "Ohne Leerzeile", "Anhang",
                                               "Hinweis"}));
  EXPECT_NE(v.text.find("Willkommen im Kurs Dreiecke und Kreise."), std::string::npos) << v.text;
  EXPECT_TRUE(v.on_top);
  EXPECT_EQ(v.background, 0xFFFFFF);
  // A jump, with its picture; back again.
  ASSERT_TRUE(test_HelpClickLink("Kreis"));
  v = test_HelpView();
  EXPECT_EQ(v.page_id, "Kreis");
  EXPECT_EQ(v.bitmaps, (std::vector<std::string>{"PIC.BMP 24x16"}));
  EXPECT_NE(v.text.find("Geschweifte {Klammern}, ein \\R\xC3\xBC" "ckstrich"), std::string::npos) << v.text;
  // A note on the page is a pop-up: a click closes it, and so does Esc.
  ASSERT_TRUE(test_HelpClickLink("\xC3\x9c" "bung"));
  v = test_HelpView();
  EXPECT_TRUE(v.popup_open);
  EXPECT_NE(v.popup_text.find("Berechne den Umfang"), std::string::npos) << v.popup_text;
  EXPECT_EQ(v.page_id, "Kreis");
  test_HelpPopupClick();
  vpi_ProcessEvents();
  EXPECT_FALSE(test_HelpView().popup_open);
  ASSERT_TRUE(test_HelpClickLink("Inhalt"));
  ASSERT_TRUE(test_HelpClickLink("\xC3\x9c" "bung"));
  EXPECT_TRUE(test_HelpView().popup_open);
  test_HelpPopupEsc();
  vpi_ProcessEvents();
  EXPECT_FALSE(test_HelpView().popup_open);
  // The ";" topic is reached by its whole first line; a page the compile left out is said to be missing.
  ASSERT_TRUE(test_HelpClickLink("Intro;Start"));
  EXPECT_EQ(test_HelpView().title, "Intro");
  test_HelpPress(HelpButton::back);
  ASSERT_TRUE(test_HelpClickLink("Ohne Leerzeile"));
  EXPECT_EQ(test_HelpView().text, "The topic Ohne_Leerzeile is not in this help file.");
  test_HelpPress(HelpButton::back);
  // A pop-up and a jump into the other help file beside this one.
  ASSERT_TRUE(test_HelpClickLink("Hinweis"));
  EXPECT_NE(test_HelpView().popup_text.find("Ein Hinweis aus der anderen Hilfedatei."), std::string::npos);
  test_HelpPopupEsc();
  ASSERT_TRUE(test_HelpClickLink("Anhang"));
  v = test_HelpView();
  EXPECT_EQ(v.file, (projects / "EXTERN.HLP").string());
  EXPECT_EQ(v.page_id, "Anhang");
  EXPECT_EQ(v.background, -1);  // the other file's own look
  test_HelpPress(HelpButton::back);  // back into the tutorial
  v = test_HelpView();
  EXPECT_EQ(v.file, (projects / "KURS.HLP").string());
  EXPECT_EQ(v.page_id, "Inhalt");
  EXPECT_EQ(v.background, 0xFFFFFF);
  // The index of the compiled file: every page's keywords.
  ASSERT_TRUE(vpi_ShowHelp((projects / "KURS.HLP").string()));
  test_HelpPress(HelpButton::index);
  v = test_HelpView();
  for (const char* k : {"Inhalt", "Start (Intro)", "Start (Inhalt)", "Kreis", "Umfang", "\xC3\x9c" "bung", "Einleitung"})
    EXPECT_NE(std::find(v.index.begin(), v.index.end(), k), v.index.end()) << k;
  test_HelpSearch("Umf", true);
  EXPECT_EQ(test_HelpView().page_id, "Kreis");
}

// A help file may only name another one beside it; a missing one is said.
TEST_F(Kurs, TheHelpWindowRefusesHelpFilesOutsideItsFolder) {
  kurs::write(projects / "sub" / "IN.HLP",
              "#TARVEK-HELP 1\n@page a\n[[Anhang@../EXTERN.HLP|up]] [[?Hinweis@..|pop]] [[x@NONE.HLP|none]]\n");
  ASSERT_TRUE(vpi_ShowHelp((projects / "sub" / "IN.HLP").string()));
  ASSERT_TRUE(test_HelpClickLink("up"));
  EXPECT_EQ(test_HelpView().text, "The help file ../EXTERN.HLP is not beside this one; it is not opened.");
  EXPECT_EQ(test_HelpView().file, (projects / "sub" / "IN.HLP").string());
  test_HelpPress(HelpButton::back);
  ASSERT_TRUE(test_HelpClickLink("pop"));
  EXPECT_EQ(test_HelpView().popup_text, "The help file .. is not beside this one; it is not opened.");
  test_HelpPopupEsc();
  ASSERT_TRUE(test_HelpClickLink("none"));
  EXPECT_EQ(test_HelpView().text, "The help file " + (projects / "sub" / "NONE.HLP").string() + " cannot be shown.");
}

TEST_F(Kurs, TheWindowLineOfTheSettingsPlacesAndColoursTheHelpWindow) {
  diagnosis(false);
  kurs::write(project / "KURS.CFG",
              "helpcolor(\"255\",\"255\",\"192\")\r\nhelpposition(\"Dreiecke\",\"0\",\"100\",\"200\",\"512\",\"400\")\r\n");
  ASSERT_TRUE(compile_hlp());
  ASSERT_TRUE(wait_for_compiler());
  HelpView v = test_HelpView();
  ASSERT_TRUE(v.open);
  EXPECT_EQ(v.background, 0xFFFFC0);
  EXPECT_FALSE(v.on_top);
  EXPECT_GE(v.width, 240);
  EXPECT_GE(v.height, 160);
  // The file's title is the settings' title.
  auto h = help_parse(kurs::read(projects / "KURS.HLP"));
  ASSERT_TRUE(h);
  EXPECT_EQ(h->title, "Dreiecke");
  EXPECT_EQ(h->window, (HelpWindowLine{100, 200, 512, 400, 255, 255, 192, false}));
}

// The settings of the open project, edited and then compiled; cancelled: nothing.
TEST_F(Kurs, TheSettingsOfTheOpenProjectAreEditedThenCompiled) {
  diagnosis(false);
  test_PushModalHook([](Win dlg) { test_PressId(dlg, 2); });
  EXPECT_FALSE(comp_setup());
  EXPECT_FALSE(fs::exists(project / "KURS.CFG"));
  std::string name;
  test_PushModalHook([&](Win dlg) {
    name = win_GetText(win_GetCtlHandle(dlg, 307));
    win_SetText(win_GetCtlHandle(dlg, 307), "Kreise");
    test_PressId(dlg, 1);
  });
  ASSERT_TRUE(comp_setup());
  EXPECT_EQ(name, "KURS");  // the project's name as the default title
  ASSERT_TRUE(wait_for_compiler());
  EXPECT_EQ(help_parse(kurs::read(projects / "KURS.HLP"))->title, "Kreise");
  EXPECT_NE(kurs::read(project / "KURS.CFG").find("\"Kreise\""), std::string::npos);
  // Without an open page there is no project to set up.
  authoring::textfile_facts().clear();
  EXPECT_FALSE(comp_setup());
  EXPECT_TRUE(compile_hlp());  // the note that the start page is missing
  EXPECT_EQ(boxes.back(), "Note: No file\n@START.TXT\nin the folder");
}

TEST_F(Kurs, WithoutACompilerThatRunsNothingIsWrittenOrTheStartFails) {
  // No compiler: message 1016, nothing written.
  fs::remove(hlp / "hcp");
  diagnosis(false);
  EXPECT_TRUE(compile_hlp());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("The help compiler is not installed"), std::string::npos);
  EXPECT_FALSE(fs::exists(project / "KURS.RTF"));
  EXPECT_FALSE(fs::exists(hlp / "HPJDatei.HPJ"));
  // A compiler that cannot start: the compile fails as a failed start.
  kurs::write(hlp / "hcp", "\x7f" "ELF not really");
  fs::permissions(hlp / "hcp", fs::perms::owner_all);
  boxes.clear();
  EXPECT_FALSE(compile_hlp());
  EXPECT_EQ(boxes, (std::vector<std::string>{"Note: Compilation not successful"}));
  EXPECT_TRUE(facts().session.hlp_file.empty());
  EXPECT_EQ(help_line(), "");
  EXPECT_EQ(shell::compiler_process(), 0);
}

TEST_F(Kurs, ACompiledRtfFileOfTheAuthorsChoiceGoesBesideItsFolder) {
  // An RTF file outside any project, with its own settings set in the dialog.
  const fs::path rtf = home / "A" / "B" / "X.RTF";
  kurs::write(rtf, "{\\rtf1\\ansi {\\up6 #{\\footnote {\\up6 #}eins}}{\\up6 ${\\footnote {\\up6 $}Eins}}Text\\par\\page}");
  fs::create_directories(home / "A" / "B" / "Res");
  test_PushModalHook([](Win dlg) {
    win_SetText(win_GetCtlHandle(dlg, 307), "Eigene Hilfe");
    test_PressId(dlg, 1);
  });
  ASSERT_TRUE(compile_rtf(rtf.string()));
  ASSERT_TRUE(wait_for_compiler());
  EXPECT_TRUE(fs::exists(home / "A" / "X.HLP"));
  EXPECT_EQ(kurs::read(home / "A" / "B" / "X.CFG"),
            "helpcolor(\"255\",\"255\",\"255\")\r\nhelpposition(\"Eigene Hilfe\",\"1\",\"676\",\"115\",\"344\",\"865\")\r\n");
  EXPECT_EQ(test_HelpView().page_id, "eins");
  // An RTF file without a topic: the compiler's report says why.
  kurs::write(rtf, "{\\rtf1 {\\b }}");
  boxes.clear();
  test_PushModalHook([](Win dlg) { test_PressId(dlg, 1); });
  ASSERT_TRUE(compile_rtf(rtf.string()));
  ASSERT_TRUE(wait_for_compiler());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Compilation not successful"), std::string::npos);
  EXPECT_NE(boxes[0].find("error: no topic"), std::string::npos) << boxes[0];
  // Cancelled settings: nothing compiled.
  test_PushModalHook([](Win dlg) { test_PressId(dlg, 2); });
  EXPECT_FALSE(compile_rtf(rtf.string()));
  EXPECT_EQ(shell::compiler_process(), 0);
}

// Two copies of the program on one program folder compile their own projects
// KURS at the same time. The other copy is this test program started once
// more, told the program folder to compile in.
class TwoCopiesCompile : public Kurs {
 protected:
  static constexpr int kRounds = 8;
  // Compiles KURS kRounds times with MARK on its page Kreis; gives every
  // fault: a help file that holds the page of the project marked OTHER, or
  // lacks its own, a compile that failed, a box that is not the refusal.
  std::string compile_rounds(const std::string& mark, const std::string& other) {
    diagnosis(false);
    kurs::write(project / "TEXT" / "KREIS.TXT", kurs::read(project / "TEXT" / "KREIS.TXT") + mark + "\r\n");
    const std::string refused = "Hint: " + message_text("n", 9118, {}).value_or("?");
    std::string faults;
    for (int i = 0; i < kRounds; ++i) {
      const std::string round = "round " + std::to_string(i) + ": ";
      fs::remove(projects / "KURS.HLP");
      boxes.clear();
      if (!compile_hlp()) faults += round + "the compile failed\n";
      if (!wait_for_compiler()) faults += round + "the compiler did not end\n";
      vpi_HelpClose();
      if (boxes.size() == 1 && boxes[0] == refused) {
        ++refusals;
        if (fs::exists(projects / "KURS.HLP")) faults += round + "a refused compile wrote the help file\n";
        continue;
      }
      for (const std::string& b : boxes) faults += round + b + "\n";
      const std::string help = kurs::read(projects / "KURS.HLP");
      if (help.find(mark) == std::string::npos) faults += round + "its own page is missing\n";
      if (help.find(other) != std::string::npos) faults += round + "it holds the other project's page\n";
      ++compiled;
    }
    return faults;
  }
  static bool wait_for(const fs::path& file) {
    for (int i = 0; i < 1200 && !fs::exists(file); ++i) ::usleep(50 * 1000);
    return fs::exists(file);
  }
  int refusals = 0, compiled = 0;
};

// The other copy, only when the test below starts it: its own project, the
// shared program folder.
TEST_F(TwoCopiesCompile, OtherCopy) {
  const char* folder = std::getenv("TARVEK_OTHER_COPY_FOLDER");
  if (!folder) GTEST_SKIP() << "run by TwoCopiesCompile.NeitherTakesTheOthersPages";
  const fs::path shared(folder);
  exe = shared / "EXE";
  hlp = exe / "@Hlp";
  shell::set_program_folder(exe);
  std::ofstream(shared / "READY") << "ready";
  ASSERT_TRUE(wait_for(shared / "GO"));
  const std::string faults = compile_rounds("Marke der zweiten Kopie", "Marke der ersten Kopie");
  std::ofstream(shared / "OTHER-FAULTS.TXT") << faults;
  EXPECT_EQ(faults, "");
}

// Each compile's help file holds only its own project's pages, or the compile
// is refused with the note that another one is running.
TEST_F(TwoCopiesCompile, NeitherTakesTheOthersPages) {
  const fs::path self = fs::read_symlink("/proc/self/exe");
  const std::string run = "env -u GTEST_OUTPUT -u GTEST_SHARD_INDEX -u GTEST_TOTAL_SHARDS TARVEK_OTHER_COPY_FOLDER='" +
                          home.string() + "' '" + self.string() +
                          "' --gtest_filter=TwoCopiesCompile.OtherCopy >/dev/null 2>&1";
  FILE* other = ::popen(run.c_str(), "r");
  ASSERT_NE(other, nullptr);
  const bool ready = wait_for(home / "READY");
  std::ofstream(home / "GO") << "go";
  const std::string faults = ready ? compile_rounds("Marke der ersten Kopie", "Marke der zweiten Kopie") : "";
  const int status = ::pclose(other);
  ASSERT_TRUE(ready) << "the other copy did not start";
  EXPECT_EQ(faults, "");
  EXPECT_EQ(status, 0) << kurs::read(home / "OTHER-FAULTS.TXT");
  EXPECT_GT(compiled, 0);
  // Alone, a copy compiles as before, and no lock is left behind.
  fs::remove(projects / "KURS.HLP");
  boxes.clear();
  ASSERT_TRUE(compile_hlp());
  ASSERT_TRUE(wait_for_compiler());
  EXPECT_TRUE(boxes.empty());
  EXPECT_NE(kurs::read(projects / "KURS.HLP").find("Marke der ersten Kopie"), std::string::npos);
  EXPECT_FALSE(fs::exists(hlp / ".HPJDatei.HPJ.lock"));
}

}  // namespace

// Projects on disk, the word processor and the task window's commands for
// help and RTF files (1075, 1078, 1079).
#include "kurs_support.h"

#include "authoring/edithlp.h"
#include "authoring/hyper.h"
#include "shell/commands.h"
#include "authoring/tables.h"

namespace {

using namespace authoring;
using kurs::Kurs;

TEST_F(Kurs, TheProjectsFolderIsFoundOrMadeBesideAProgramFolderNamedExe) {
  fs::remove_all(projects);
  ASSERT_EQ(get_tutpath(), projects);
  EXPECT_TRUE(fs::is_directory(projects));
  EXPECT_EQ(fs::current_path(), projects);
  shell::set_program_folder(home / "exe");
  fs::create_directories(home / "exe");
  EXPECT_FALSE(get_tutpath());  // not named EXE
}

TEST_F(Kurs, ProjectsAreMadeAndReplacedWithoutFollowingLinks) {
  EXPECT_TRUE(exist_startfile(project));
  EXPECT_FALSE(exist_startfile(projects / "Leer"));
  EXPECT_EQ(boxes.back(), "Hint: The project " + helpc::upper_az((projects / "Leer").string()) +
                              " has no start page TEXT/@START.TXT.");
  // Replacing a project deletes its tree, its help file and its index file;
  // a link inside it goes, and what it points to stays.
  fs::create_directories(home / "outside");
  kurs::write(home / "outside" / "keep.txt", "kept");
  fs::create_directory_symlink(home / "outside", project / "link");
  kurs::write(projects / "KURS.HLP", "h");
  kurs::write(projects / "KURS.GID", "g");
  EXPECT_TRUE(make_dir("KURS", projects));
  EXPECT_TRUE(fs::is_empty(project));
  EXPECT_FALSE(fs::exists(projects / "KURS.HLP"));
  EXPECT_FALSE(fs::exists(projects / "KURS.GID"));
  EXPECT_EQ(kurs::read(home / "outside" / "keep.txt"), "kept");
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "c:"}) EXPECT_FALSE(make_dir(bad, projects)) << bad;
  EXPECT_TRUE(make_dir("esc", projects));
  EXPECT_FALSE(fs::exists(projects / "esc"));
}

TEST_F(Kurs, APageIsReadWithoutItsCrBytesOrIsNewAndEmpty) {
  EXPECT_EQ(get_file_data(project / "TEXT" / "OHNE.TXT"), "Ohne Leerzeile\nkeine leere Zeile\nhier\n");
  EXPECT_EQ(get_file_data(project / "TEXT" / "NEU.TXT"), "");
  facts().config.checkbstate.add({"tutorial_readonly", 1});
  EXPECT_FALSE(get_file_data(project / "TEXT" / "NEU.TXT"));
  EXPECT_TRUE(boxes.empty());
  // The open page names its project; its title is the settings' title.
  std::optional<Project> p = get_projpath();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->folder, project);
  EXPECT_EQ(p->name, "KURS");
  kurs::write(project / "kurs.cfg", "helpcolor(\"1\",\"2\",\"3\")\r\nhelpposition(\"Mein Kurs\",\"1\",\"1\",\"1\",\"1\",\"1\")\r\n");
  EXPECT_EQ(get_projname(), "Mein Kurs");
  authoring::textfile_facts().textfile.clear();
  authoring::textfile_facts().textfile.add({helpc::upper_az((project / "KREIS.TXT").string())});
  EXPECT_FALSE(get_projpath());  // not in TEXT
  // A whole text file keeps the one before as .BAK.
  ASSERT_TRUE(write_text_file(home / "T.TXT", "a\nb\n"));
  ASSERT_TRUE(write_text_file(home / "T.TXT", "c\n"));
  EXPECT_EQ(kurs::read(home / "T.TXT"), "c\r\n");
  EXPECT_EQ(kurs::read(home / "T.BAK"), "a\r\nb\r\n");
}

class Commands : public Kurs {
 protected:
  void SetUp() override {
    Kurs::SetUp();
    authoring_install();
    // The stand-in word processor writes down what it was given.
    stand_in = home / "wp.sh";
    kurs::write(stand_in, "#!/bin/sh\nprintf '%s' \"$1\" > \"" + (home / "opened.txt").string() + "\"\n");
    fs::permissions(stand_in, fs::perms::owner_all);
    fs::copy_file(fs::path(TARVEK_FIXTURES) / "authoring" / "KURS.RTF", project / "KURS.RTF");
  }
  void TearDown() override {
    test_SetCommonDialogHook({});
    Kurs::TearDown();
  }
  // File dialogs answered with ANSWER (empty: cancelled), their requests kept.
  void answer_files(const std::vector<std::string>& answers) {
    auto left = std::make_shared<std::vector<std::string>>(answers);
    test_SetCommonDialogHook([this, left](const CommonRequest& rq) -> std::optional<CommonAnswer> {
      requests.push_back(rq);
      if (left->empty() || left->front().empty()) return std::nullopt;
      CommonAnswer a;
      a.text = left->front();
      left->erase(left->begin());
      return a;
    });
  }
  bool opened_waits(const std::string& expected) {
    for (int i = 0; i < 2000; ++i) {
      vpi_ProcessEvents();
      if (kurs::read(home / "opened.txt") == expected) return true;
      vpi_Sleep(2);
    }
    return false;
  }
  fs::path stand_in;
  std::vector<CommonRequest> requests;
};

TEST_F(Commands, Menu1078OpensTheRtfFileInTheWordProcessorChosenOnceAndStored) {
  answer_files({(project / "KURS.RTF").string(), stand_in.string(), (project / "KURS.RTF").string()});
  ASSERT_TRUE(shell::run_command(1078));
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].title, "Choose an RTF file");
  EXPECT_EQ(requests[0].start_folder, shell::program_folder_text());
  EXPECT_EQ(requests[1].title, "Choose the word processor");
  EXPECT_TRUE(opened_waits((project / "KURS.RTF").string()));
  EXPECT_EQ(facts().config.wordproc.all().at(0).path, stand_in.string());
  // The stored one is used at once; its end finishes no compile.
  fs::remove(home / "opened.txt");
  facts().session.hlp_file.set({(projects / "KURS.HLP").string()});
  ASSERT_TRUE(shell::run_command(1078));
  EXPECT_EQ(requests.size(), 3u);
  EXPECT_TRUE(opened_waits((project / "KURS.RTF").string()));
  for (int i = 0; i < 50; ++i) vpi_ProcessEvents(), vpi_Sleep(2);
  EXPECT_EQ(facts().session.hlp_file.size(), 1u);
  EXPECT_TRUE(boxes.empty());
  // A stored one that cannot start: the note, the command fails, the setting stays.
  facts().config.wordproc.set({(home / "gone").string()});
  answer_files({(project / "KURS.RTF").string()});
  EXPECT_FALSE(shell::run_command(1078));
  EXPECT_EQ(boxes, (std::vector<std::string>{"Note: Wordprocessor not found"}));
  EXPECT_EQ(facts().config.wordproc.size(), 1u);
  // None stored and none chosen: the note.
  facts().config.wordproc.clear();
  boxes.clear();
  answer_files({(project / "KURS.RTF").string(), ""});
  EXPECT_TRUE(shell::run_command(1078));
  EXPECT_EQ(boxes, (std::vector<std::string>{"Note: Wordprocessor not found"}));
  answer_files({""});
  EXPECT_FALSE(shell::run_command(1078));  // the RTF dialog cancelled
}

TEST_F(Commands, Menu1079CompilesTheChosenRtfFileAnd1075ShowsAHelpFile) {
  answer_files({(project / "KURS.RTF").string()});
  test_PushModalHook([](Win dlg) { test_PressId(dlg, 1); });
  ASSERT_TRUE(shell::run_command(1079));
  ASSERT_TRUE(wait_for_compiler());
  EXPECT_EQ(test_HelpView().page_id, "Inhalt");
  vpi_HelpClose();
  answer_files({(projects / "EXTERN.HLP").string()});
  ASSERT_TRUE(shell::run_command(1075));
  EXPECT_EQ(requests.back().start_folder, projects.string());
  EXPECT_EQ(requests.back().filters.at(0).mask, "*.hlp");
  EXPECT_EQ(test_HelpView().page_id, "Anhang");
  answer_files({""});
  EXPECT_FALSE(shell::run_command(1079));
  EXPECT_FALSE(shell::run_command(1075));
}

// Hostile pages: every byte, a brace group typed into the text, lone field
// bytes, a bitmap named outside RES, a line of a megabyte. The compile neither
// crashes nor reads outside RES, and the other pages come out whole.
TEST_F(Kurs, HostilePagesCompileAndLeaveTheOtherPagesWhole) {
  std::string every = "B\xF6se\nB\xF6se\n\n";
  for (int c = 1; c < 256; ++c)
    if (c != '\n' && c != '\r') every.push_back(static_cast<char>(c));
  every += "\n{\\b x} \x0B lone \x0E\x0F {bmc ../../secret.bmp} [N]Kreis[n] [N][N]x[n][n]\n";
  every += std::string(1 << 20, '[') + "\n" + std::string(1 << 20, '{') + "\n";
  std::string many;
  for (int i = 0; i < 200000; ++i) many += "[B]x[b][N]Kreis[n]";
  every += many + "\n";
  kurs::write(project / "TEXT" / "BOESE.TXT", every);
  kurs::write(home / "secret.bmp", "BMsecret");
  std::string start = kurs::read(project / "TEXT" / "@START.TXT");
  kurs::write(project / "TEXT" / "@START.TXT", start + "\x0B" "B\xF6se\x0E{\\v Boese> main}\x0F\r\n");
  diagnosis(false);
  ASSERT_TRUE(compile_hlp());
  ASSERT_TRUE(wait_for_compiler());
  auto h = help_parse(kurs::read(projects / "KURS.HLP"));
  ASSERT_TRUE(h);
  for (const char* id : {"Inhalt", "Kreis", "Uebung", "Intro_Start", "Boese"}) EXPECT_TRUE(h->find_id(id)) << id;
  EXPECT_NE(h->find_id("Kreis")->body.find("Mittelpunkt"), std::string::npos);
  for (const HelpBitmap& b : h->bitmaps) EXPECT_NE(b.bytes, "BMsecret") << b.name;
}

}  // namespace

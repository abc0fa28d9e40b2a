/*
 * Follows the start-up steps on a temporary program tree: choosing the working folder, loading or
 * replacing the settings, loading the language file and entering the folder of a learning
 * sequence. Each step depends on what the earlier ones left: the settings file is looked for in
 * the working folder, and the language code comes from the settings. Failures are told apart by
 * the notes the fixture captures, usually a path as title and a reason as text. The working folder
 * belongs to the whole process, so the fixture restores it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

#include "common/factio.h"
#include "common/facts.h"
#include "shell/folders.h"
#include "shell/langfile.h"
#include "shell/setup.h"
#include "shell_fixture.h"

namespace fs = std::filesystem;

namespace {

using shell_test::ProgramTree;
using shell_test::write_file;
using shell_test::read_file;

// setwkdir() both returns the folder and enters it, so both are checked. In this case the returned
// path has no trailing separator.
TEST_F(ProgramTree, UserBesideExeIsTheWorkingFolder) {
  make_tree(true);
  EXPECT_EQ(shell::setwkdir(), (root / "USER").string());
  EXPECT_EQ(fs::current_path(), root / "USER");
}

TEST_F(ProgramTree, WithoutUserTheProgramFolderIsTheWorkingFolder) {
  make_tree(false);
  std::string dir = shell::setwkdir();
  EXPECT_EQ(dir, (root / "EXE").string() + "/");  // the trailing separator stays
  EXPECT_EQ(fs::current_path(), root / "EXE");
  EXPECT_FALSE(fs::exists(root / "USER"));  // never created
}

// USER exists beside the program folder in all these cases, yet it is passed over, because the
// last part of the path is not exactly "EXE". The comparison minds the letter case.
TEST_F(ProgramTree, OnlyAnExactExeFolderCounts) {
  for (const char* name : {"exe", "Bin"}) {
    fs::create_directories(root / name);
    fs::create_directories(root / "USER");
    shell::set_program_folder(root / name);
    EXPECT_EQ(shell::setwkdir(), (root / name).string() + "/") << name;
  }
  fs::create_directories(root / "EXE" / "Bin");  // EXE inside, not at the end
  shell::set_program_folder(root / "EXE" / "Bin");
  EXPECT_EQ(shell::setwkdir(), (root / "EXE" / "Bin").string() + "/");
}

TEST_F(ProgramTree, MissingSettingsGiveTheDefaultsSilently) {
  start_folder(true);
  shell::loadcfg(true);
  // The defaults exist in memory only; loading writes neither a settings file nor a backup.
  EXPECT_EQ(section_to_text(facts().config), defaults_text());
  EXPECT_FALSE(fs::exists(root / "USER" / "TARVEK.CFG"));
  EXPECT_FALSE(fs::exists(root / "USER" / "TARVEK.BAK"));
}

TEST_F(ProgramTree, DefaultsAreSavedAsThirtyLines) {
  start_folder(true);
  shell::init_setup();
  // The file format in full: facts grouped by kind, whole numbers in decimal, strings in quotes
  // and "\r\n" behind each line, the last one included. A changed default or order shows up here.
  const std::string expected =
      "sys(\"tarvek\")\r\nfiletype(\".KON\")\r\npoint_shape(\"square\")\r\npen_basobj(pen(2,0,255))\r\n"
      "pen_conobj(pen(2,0,16711680))\r\nbrush_sys(brush(1,0))\r\nwincol(\"zeichnung\",12632256)\r\n"
      "wincol(\"messen\",16777215)\r\nwincol(\"helpline\",65535)\r\nwincol(\"toolbar\",8421504)\r\n"
      "wincol(\"graph\",8454143)\r\nwincol(\"aufgabe\",16776960)\r\nwincol(\"konfiguration\",16711680)\r\n"
      "wincol(\"lsq\",8453888)\r\ntextcol(\"zeichnung\",0)\r\ntextcol(\"messen\",0)\r\ntextcol(\"helpline\",0)\r\n"
      "checkbstate(\"infomode\",0)\r\ncheckbstate(\"program_readonly\",0)\r\ncheckbstate(\"tutorial_readonly\",0)\r\n"
      "checkbstate(\"helpfiles_readonly\",1)\r\ncheckbstate(\"constrmenu\",1)\r\ncheckbstate(\"lower_letters\",1)\r\n"
      "checkbstate(\"comma\",1)\r\ncheckbstate(\"capital_letters\",1)\r\ncheckbstate(\"quickmodus\",1)\r\n"
      "lboxedit(\"lang\",\"US\")\r\nlboxedit(\"delay\",\"0\")\r\nlboxedit(\"decimals\",\"1\")\r\n"
      "radiobutton(\"magnitudes\",1)\r\n";
  ASSERT_TRUE(save_section(facts().config, shell::settings_file()));
  EXPECT_EQ(read_file(shell::settings_file()), expected);
}

TEST_F(ProgramTree, AReadableSettingsFileReplacesTheSectionWhole) {
  start_folder(true);
  write_file(root / "USER" / "TARVEK.CFG", "sys(\"zivcon\")\r\nlboxedit(\"lang\",\"US\")\r\n");
  shell::loadcfg(true);
  // Two lines in the file leave two facts in the section: missing settings are not filled up from
  // the defaults.
  EXPECT_EQ(section_to_text(facts().config), "sys(\"zivcon\")\r\nlboxedit(\"lang\",\"US\")\r\n");
  EXPECT_TRUE(notes.empty());
}

// At start-up more is demanded of the file: an empty one, or one without a known mode or a
// language, counts as damaged only then. A line that cannot be read, or a second sys, is damage at
// any time.
TEST_F(ProgramTree, DamagedSettingsAreReportedBackedUpAndReplaced) {
  struct Case {
    const char* what;
    std::string content;
    bool at_startup;
    bool damaged;
  } cases[] = {
      {"second sys", "sys(\"zivcon\")\r\nsys(\"tarvek\")\r\n", false, true},
      {"bad 11th line", defaults_text().substr(0, nth_line_end(defaults_text(), 10)) + "wincol(\"x\",\r\n", false, true},
      {"empty file at start", "", true, true},
      {"no mode at start", "lboxedit(\"lang\",\"US\")\r\n", true, true},
      {"unknown mode at start", "sys(\"other\")\r\nlboxedit(\"lang\",\"US\")\r\n", true, true},
      {"no language at start", "sys(\"tarvek\")\r\n", true, true},
      {"empty file later", "", false, false},
  };
  for (const auto& c : cases) {
    notes.clear();
    test_ClearTones();
    // A backup left by the case before would hold other bytes, and the new copy would then go
    // under another name than the TARVEK.BAK read below.
    fs::remove(root / "USER" / "TARVEK.BAK");
    start_folder(true);
    write_file(root / "USER" / "TARVEK.CFG", c.content);
    shell::loadcfg(c.at_startup);
    if (c.damaged) {
      EXPECT_EQ(section_to_text(facts().config), defaults_text()) << c.what;
      ASSERT_EQ(notes.size(), 1u) << c.what;
      EXPECT_EQ(notes[0].first, (root / "USER" / "TARVEK.CFG").string()) << c.what;
      EXPECT_EQ(notes[0].second, "File is damaged and will be removed") << c.what;
      EXPECT_EQ(read_file(root / "USER" / "TARVEK.BAK"), c.content) << c.what;
      EXPECT_EQ(read_file(root / "USER" / "TARVEK.CFG"), c.content) << c.what;  // left in place
      // The tones are compared after this call, which brings the captured list up to date.
      capture.sync();
      EXPECT_EQ(tones, (std::vector<std::pair<int, int>>{{1000, 500}})) << c.what;
    } else {
      // Later than start-up an empty file is a valid, empty section: no defaults, no note.
      EXPECT_TRUE(facts().config.empty()) << c.what;
      EXPECT_TRUE(notes.empty()) << c.what;
    }
  }
}

// A settings file that cannot be read at all is not damaged: the note says
// so, the defaults follow without a backup, and the settings are never
// written over it. A pipe in its place does not hold up the start.
TEST_F(ProgramTree, UnreadableSettingsAreLeftAsTheyAre) {
  const fs::path cfg = root / "USER" / "TARVEK.CFG";
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
  };
  const Case cases[] = {
      {"pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"folder", [](const fs::path& f) { fs::create_directories(f / "x"); }},
      {"too large", [](const fs::path& f) {
         write_file(f, "sys(\"zivcon\")\r\n");
         // One byte above the limit is the smallest size that must be refused; the sound first
         // line shows that the size alone decides.
         fs::resize_file(f, kMaxFileBytes + 1);
       }},
      {"no permission", [](const fs::path& f) {
         write_file(f, "sys(\"zivcon\")\r\nlboxedit(\"lang\",\"US\")\r\n");
         fs::permissions(f, fs::perms::none);
       }},
  };
  for (const Case& c : cases) {
    if (std::string(c.what) == "no permission" && ::geteuid() == 0) continue;  // the superuser reads it
    notes.clear();
    start_folder(true);
    // The case before may have left a folder with contents, which a plain remove would refuse.
    fs::remove_all(cfg);
    fs::remove(root / "USER" / "TARVEK.BAK");
    c.make(cfg);
    shell::loadcfg(true);
    EXPECT_EQ(section_to_text(facts().config), defaults_text()) << c.what;
    ASSERT_EQ(notes.size(), 1u) << c.what;
    EXPECT_EQ(notes[0], std::make_pair(cfg.string(), std::string("File cannot be read and is left as it is")))
        << c.what;
    EXPECT_FALSE(fs::exists(root / "USER" / "TARVEK.BAK")) << c.what;
    EXPECT_FALSE(shell::settings_replaceable(cfg)) << c.what;
  }
  fs::remove_all(cfg);
  // A path with nothing at it can be written to, in contrast to the four cases above.
  EXPECT_TRUE(shell::settings_replaceable(cfg));
  write_file(cfg, "sys(\n");  // a damaged one is replaced
  EXPECT_TRUE(shell::settings_replaceable(cfg));
}

// A second damaged settings file keeps the first one's backup: its copy goes
// beside it; the same damaged file again makes no further copy.
TEST_F(ProgramTree, EveryDamagedSettingsFileKeepsItsBackup) {
  start_folder(true);
  const fs::path user = root / "USER";
  // The first file goes to TARVEK.BAK. The second differs from it and goes to TARVEK.BA1. The
  // third equals the first backup, so TARVEK.BA2 is not made, though the damage is still reported
  // a third time.
  for (const char* bytes : {"sys(\n", "wincol(\n", "sys(\n"}) {
    write_file(user / "TARVEK.CFG", bytes);
    shell::loadcfg(true);
  }
  EXPECT_EQ(read_file(user / "TARVEK.BAK"), "sys(\n");
  EXPECT_EQ(read_file(user / "TARVEK.BA1"), "wincol(\n");
  EXPECT_FALSE(fs::exists(user / "TARVEK.BA2"));
  EXPECT_EQ(notes.size(), 3u);
}

TEST_F(ProgramTree, ABackupThatCannotBeWrittenDoesNotStopTheDefaults) {
  start_folder(true);
  write_file(root / "USER" / "TARVEK.CFG", "sys(\n");
  // The folder is not empty, so it cannot simply be removed or replaced by the copy.
  fs::create_directories(root / "USER" / "TARVEK.BAK" / "in_the_way");  // a folder where the copy goes
  shell::loadcfg(true);
  EXPECT_EQ(section_to_text(facts().config), defaults_text());
  // The one note is the report of the damage; the failed copy adds none.
  EXPECT_EQ(notes.size(), 1u);
}

TEST_F(ProgramTree, LanguageFileLoading) {
  start_folder(true);
  // The defaults set the language to "US", which leads to the folder LANGUS.
  shell::init_setup();
  const fs::path mes = root / "EXE" / "LANGUS" / "TARVEK.MES";
  // Missing folder: one note titled with the path.
  EXPECT_FALSE(shell::loadmess());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], std::make_pair(mes.string(), std::string("File not found")));

  // Damaged at its third line: the first two lines stay.
  notes.clear();
  // The third line lacks its closing bracket. Reading stops there, so the sound fourth line is not
  // taken in either and two facts remain.
  write_file(mes, "menu(\"file\",\"File\",\"\")\r\nlexicon(\"a\",\"A\")\r\nmenu(\"x\"\r\nlexicon(\"b\",\"B\")\r\n");
  EXPECT_FALSE(shell::loadmess());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], std::make_pair(mes.string(), std::string("File damaged!!!")));
  EXPECT_EQ(facts().language.menu.size() + facts().language.lexicon.size(), 2u);

  // An empty file is no language file; one that cannot be read is said to be so.
  for (const char* what : {"empty", "folder"}) {
    notes.clear();
    fs::remove_all(mes);
    if (std::string(what) == "empty") write_file(mes, "");
    else fs::create_directories(mes / "x");
    EXPECT_FALSE(shell::loadmess()) << what;
    ASSERT_EQ(notes.size(), 1u) << what;
    EXPECT_EQ(notes[0].first, mes.string()) << what;
    EXPECT_EQ(notes[0].second, std::string(what) == "empty" ? "File damaged!!!" : "File not found") << what;
    // The two facts left by the damaged file are gone as well: a load empties the section before
    // it reads.
    EXPECT_TRUE(facts().language.empty()) << what;
  }
  // In the last round a folder stood at this path, and a file cannot be written until it is gone.
  fs::remove_all(mes);

  // A good file loads twice without doubling.
  notes.clear();
  write_file(mes, "menu(\"file\",\"File\",\"\")\r\nlexicon(\"a\",\"A\")\r\n");
  EXPECT_TRUE(shell::loadmess());
  EXPECT_TRUE(shell::loadmess());
  EXPECT_EQ(facts().language.menu.size(), 1u);
  EXPECT_TRUE(notes.empty());

  // Folder and file are found whatever their letter case.
  fs::rename(root / "EXE" / "LANGUS", root / "EXE" / "LangUs");
  fs::rename(root / "EXE" / "LangUs" / "TARVEK.MES", root / "EXE" / "LangUs" / "tarvek.mes");
  EXPECT_TRUE(shell::loadmess());
  EXPECT_EQ(facts().language.lexicon.size(), 1u);

  // No language set: failure without a note.
  facts().config.lboxedit.clear();
  EXPECT_FALSE(shell::loadmess());
  EXPECT_TRUE(notes.empty());
  // The texts loaded just before are dropped even though no file was looked for.
  EXPECT_TRUE(facts().language.empty());
}

TEST_F(ProgramTree, ALanguageCodeMustNameOneFolder) {
  start_folder(true);
  write_file(root / "EXE" / "LANGUS" / "TARVEK.MES", "lexicon(\"a\",\"A\")\r\n");
  // A sound language file outside the program folder. The first code would lead to it if it were
  // simply joined to the path, so loading it would show in the lexicon.
  write_file(root / "LANG" / "TARVEK.MES", "lexicon(\"evil\",\"E\")\r\n");
  // The last code is given with its length, because a string literal taken without one would end
  // at the zero byte and become "U".
  for (std::string code : std::vector<std::string>{"/../../LANG", "..", ".", "US/..", std::string("U\0S", 3)}) {
    notes.clear();
    facts().config.lboxedit.clear();
    facts().config.lboxedit.add({"lang", code});
    EXPECT_FALSE(shell::loadmess()) << code;
    ASSERT_EQ(notes.size(), 1u) << code;
    EXPECT_EQ(notes[0].second, "File not found");
    EXPECT_TRUE(facts().language.empty());
  }
}

TEST_F(ProgramTree, LearningSequenceFolder) {
  start_folder(true);
  fs::create_directories(root / "seq");
  shell::init_setup();
  EXPECT_TRUE(shell::setlsqdir(".LSK"));  // nothing recorded: the folder stays
  EXPECT_EQ(fs::current_path(), root / "USER");
  // The sequence file itself does not exist; the folder part of its recorded path is enough.
  facts().config.lsqfile.add({".LSK", (root / "seq" / "LSQ-A.LSK").string()});
  facts().config.lsqfile.add({".LSB", (root / "gone" / "LSQ-B.LSB").string()});
  EXPECT_TRUE(shell::setlsqdir(".LSK"));
  EXPECT_EQ(fs::current_path(), root / "seq");
  EXPECT_FALSE(shell::setlsqdir(".LSB"));
  ASSERT_EQ(notes.size(), 1u);
  // Title and text are the other way round than in the language notes: the reason comes first,
  // then the folder with a trailing separator.
  EXPECT_EQ(notes[0], std::make_pair(std::string("Path not found"), (root / "gone").string() + "/"));
  // A failed change leaves the working folder where the last successful one put it.
  EXPECT_EQ(fs::current_path(), root / "seq");
}

}  // namespace

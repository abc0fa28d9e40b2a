// The tutorial editor on KURS: window places, projects, pages, links,
// formats and bitmaps, the editor's events, menu and toolbar.
#include "kurs_support.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "authoring/edithlp.h"
#include "authoring/hyper.h"
#include "authoring/tutor.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/hyperedit.h"
#include "platform/menu.h"
#include "platform/toolbar.h"
#include "shell/commands.h"
#include "shell/shellhooks.h"
#include "shell/text.h"
#include "authoring/tables.h"

namespace {

using namespace authoring;
using kurs::Kurs;

TEST(TutorPlaces, RectanglesBesideAndAfterTheEditor) {
  struct Case {
    Rct client;
    Rct editor, full, other, after;
  };
  for (const Case& c : std::vector<Case>{
           {{0, 0, 900, 600}, {600, 24, 895, 544}, {5, 24, 592, 544}, {230, 24, 592, 544}, {228, 24, 895, 543}},
           {{0, 0, 901, 600}, {600, 24, 896, 544}, {5, 24, 592, 544}, {230, 24, 592, 544}, {228, 24, 896, 543}},
           {{0, 0, 1001, 700}, {667, 24, 996, 644}, {5, 24, 659, 644}, {255, 24, 659, 644}, {253, 24, 996, 643}},
           // a tiny task window: no rectangle turns over
           {{0, 0, 30, 50}, {20, 24, 60, 64}, {5, 24, 45, 64}, {12, 24, 52, 64}, {10, 24, 50, 64}},
       }) {
    SCOPED_TRACE(c.client.right);
    EXPECT_EQ(get_edrct(c.client), c.editor);
    EXPECT_EQ(beside_editor_rect(c.client, true), c.full);
    EXPECT_EQ(beside_editor_rect(c.client, false), c.other);
    EXPECT_EQ(after_editor_rect(c.client), c.after);
  }
}

TEST(TutorNames, ProjectAndPageNames) {
  struct Case {
    std::string name;
    bool project, page;
  };
  for (const Case& c : std::vector<Case>{{"KURS1234", true, true},
                                         {"KURS12345", false, true},
                                         {"", false, true},
                                         {".", false, true},
                                         {"..", false, true},
                                         {"a/b", false, false},
                                         {"a\\b", false, false},
                                         {"../x", false, false},
                                         {"a:b", false, true},
                                         {"esc", true, true},
                                         {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", true, true},
                                         {"a\tb", false, false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(good_project_name(c.name), c.project);
    EXPECT_EQ(good_page_name(c.name), c.page);
  }
}

std::optional<CommonAnswer> answer_file(const std::string& file) {
  CommonAnswer a;
  a.text = file;
  return a;
}

class Tutor : public Kurs {
 protected:
  void SetUp() override {
    Kurs::SetUp();
    authoring::textfile_facts().clear();
    facts().config.wincol.add({winname::toolbar, 0x808080});
    facts().config.sys.set({"tarvek"});
    facts().config.checkbstate.add({"tutorial_readonly", 0});
    facts().config.lboxedit.add({"lang", "US"});
    facts().window.w_rect.clear();
    tutor_install();
    fs::create_directories(exe / "LANGUS");
    fs::copy_file(shell::find_nocase(fs::path(TARVEK_EXE_DIR) / "LANGUS", "edhelp.HLP"), exe / "LANGUS" / "edhelp.HLP");
  }
  void TearDown() override {
    for (Win w : test_AllWindows())
      if (w != task) win_SetHandler(w, {});
    Kurs::TearDown();
  }
  // Opens the page NAME of KURS in the editor.
  Win open(const std::string& name) {
    EXPECT_TRUE(tutfile_open((project / "TEXT" / name).string()));
    return w_handle_of(winname::tutorial_editor).value_or(0);
  }
  // The next question is answered with TEXT (OK).
  void answer(const std::string& text) {
    test_PushModalHook([this, text](Win dlg) {
      boxes.push_back(win_GetText(dlg) + ": " + (test_Texts(dlg).empty() ? "" : test_Texts(dlg).front()));
      Win field = 0;
      for (const TestCtl& c : test_Controls(dlg))
        if (c.kind == wc_edit || c.kind == wc_lboxedit) field = c.win;
      win_SetText(field, text);
      test_PressId(dlg, 1);
    });
  }
  // The next box is answered by its button TEXT.
  void press(const std::string& text) {
    test_PushModalHook([this, text](Win dlg) {
      boxes.push_back(win_GetText(dlg) + ": " + (test_Texts(dlg).empty() ? "" : test_Texts(dlg).front()));
      test_PressText(dlg, text);
    });
  }
  std::string page(const std::string& name) { return kurs::read(project / "TEXT" / name); }
};

TEST_F(Tutor, ANewProjectHasItsFilesAndTitlesAndOpensItsStartPage) {
  answer("Kreise \xC3\xBC" "berall");  // the title (1001), with an umlaut
  answer("a/b");                      // folder names refused until one fits
  answer("KREISE123");
  answer("KREISE");
  EXPECT_TRUE(project_new());
  const fs::path made = projects / "KREISE";
  EXPECT_EQ(kurs::read(made / "Text" / "@START.TXT"), "Contents of the tutorial\r\nContents of the tutorial\r\n\r\n");
  EXPECT_TRUE(fs::is_directory(made / "Res"));
  EXPECT_EQ(kurs::read(made / "KREISE.CFG"),
            "helpcolor(\"255\",\"255\",\"255\")\r\nhelpposition(\"Kreise \xC3\xBC" "berall\",\"1\",\"676\",\"115\",\"344\",\"865\")\r\n");
  EXPECT_EQ(win_GetText(task), "RED-Izever - Kreise \xC3\xBC" "berall");
  EXPECT_EQ(textfile(), helpc::upper_az((made / "Text" / "@START.TXT").string()));
  Win ed = w_handle_of(winname::tutorial_editor).value_or(0);
  EXPECT_EQ(win_GetText(ed), "Contents of the tutorial");
  EXPECT_TRUE(wait_for_compiler());
  EXPECT_TRUE(fs::exists(projects / "KREISE.HLP"));
  EXPECT_FALSE(fs::exists(projects / "a"));
}

TEST_F(Tutor, TheFolderNameQuestionEndsWhenCancelledOrMissing) {
  answer("Titel");
  test_PushModalHook([](Win dlg) { test_PressId(dlg, 2); });
  EXPECT_FALSE(project_new());
  facts().language.mess.remove_all([](const fact::mess& m) { return m.kind_ == "f" && m.no == 1002; });
  answer("Titel");
  EXPECT_FALSE(project_new());  // the missing text ends the loop
  EXPECT_EQ(std::distance(fs::directory_iterator(projects), fs::directory_iterator()), 2);
}

// A new project's start page replaces the open page only after a change to
// it was offered for saving; a save that fails makes nothing and keeps the
// page in the editor as it was.
TEST_F(Tutor, ANewProjectOffersTheChangedOpenPageFirst) {
  const fs::path kreis = project / "TEXT" / "KREIS.TXT";
  const std::string before = kurs::read(kreis);
  struct Case {
    bool protect;  // the page file marked read-only: the save fails
    const char* folder;
  };
  for (const Case& c : std::vector<Case>{{true, "NEU1"}, {false, "NEU2"}}) {
    SCOPED_TRACE(c.folder);
    Win ed = open("KREIS.TXT");
    hyper_SetText(ed, hyper_GetText(ed) + "Neu\n");
    const std::string edited = hyper_GetText(ed);
    if (c.protect) fs::permissions(kreis, fs::perms::owner_read | fs::perms::group_read);
    answer("Neu");
    answer(c.folder);
    press("Yes");
    boxes.clear();
    EXPECT_EQ(project_new(), !c.protect);
    fs::permissions(kreis, fs::perms::owner_read | fs::perms::owner_write);
    const std::string asked = "KREIS.TXT: This page has been changed.\nDo you want to save it?";
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), asked), boxes.end());
    EXPECT_EQ(fs::exists(projects / c.folder), !c.protect);
    if (c.protect) {
      EXPECT_EQ(kurs::read(kreis), before);
      EXPECT_EQ(w_handle_of(winname::tutorial_editor), ed);
      EXPECT_EQ(hyper_GetText(ed), edited);
      EXPECT_EQ(textfile(), helpc::upper_az(kreis.string()));
    } else {
      EXPECT_EQ(read_page(kreis), edited);
      EXPECT_EQ(textfile(), helpc::upper_az((projects / c.folder / "Text" / "@START.TXT").string()));
      EXPECT_TRUE(wait_for_compiler());
    }
  }
}

TEST_F(Tutor, ReplacingAProjectWhoseFolderIsALinkDeletesOnlyTheLink) {
  const fs::path elsewhere = home / "KEEP";
  kurs::write(elsewhere / "Text" / "@START.TXT", "x\nx\n\n");
  fs::create_directory_symlink(elsewhere, projects / "LINKED");
  answer("T");
  answer("LINKED");
  press("Yes");
  EXPECT_TRUE(project_new());
  EXPECT_FALSE(fs::is_symlink(projects / "LINKED"));
  EXPECT_EQ(kurs::read(elsewhere / "Text" / "@START.TXT"), "x\nx\n\n");
  EXPECT_TRUE(wait_for_compiler());
}

// Projects and pages are opened by their names without regard to case, so a
// new one whose name differs from an old one only in case is the old one.
TEST_F(Tutor, ANewProjectOrPageNamedLikeAnOldOneInOtherCaseReplacesIt) {
  toolbar_tutorials(task);  // the diagnosis toggle up: no project check
  kurs::write(projects / "KURS.HLP", "old help");
  answer("Titel");
  answer("kurs");
  press("No");                                                 // 1008: keep KURS
  test_PushModalHook([](Win dlg) { test_PressId(dlg, 2); });  // 1002 again: cancelled
  boxes.clear();
  EXPECT_FALSE(project_new());
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[2], ": The file kurs already exists.\nDo you want to replace it?");
  EXPECT_TRUE(fs::exists(project / "TEXT" / "KREIS.TXT"));
  EXPECT_FALSE(fs::exists(projects / "kurs"));
  answer("Titel");
  answer("kurs");
  press("Yes");
  EXPECT_TRUE(project_new());
  EXPECT_FALSE(fs::exists(project));
  EXPECT_FALSE(fs::exists(projects / "KURS.HLP"));
  const fs::path start = projects / "kurs" / "Text" / "@START.TXT";
  EXPECT_EQ(kurs::read(start), "Contents of the tutorial\r\nContents of the tutorial\r\n\r\n");
  EXPECT_EQ(textfile(), helpc::upper_az(start.string()));
  EXPECT_EQ(hyper_GetText(w_handle_of(winname::tutorial_editor).value_or(0)), "Contents of the tutorial\nContents of the tutorial\n\n");
  ASSERT_TRUE(wait_for_compiler());
  EXPECT_NE(kurs::read(projects / "KURS.HLP"), "old help");

  // A new page "kreis" beside KREIS.TXT: asked about, and made in its place.
  const fs::path text = projects / "kurs" / "Text";
  kurs::write(text / "KREIS.TXT", "Kreis\r\nalt\r\n\r\n");
  Win ed = w_handle_of(winname::tutorial_editor).value_or(0);
  hyper_SetText(ed, "Neue Seite\n");
  hyper_SetSelection(ed, 1, 11);
  answer("kreis");  // 1003
  press("No");      // 1008
  answer("kreis");
  press("Yes");
  boxes.clear();
  EXPECT_TRUE(link());
  ASSERT_EQ(boxes.size(), 4u);
  const std::string replace = ": The file " + (text / "KREIS.TXT").string() + " already exists.\nDo you want to replace it?";
  EXPECT_EQ(boxes[1], replace);
  EXPECT_EQ(boxes[3], replace);
  EXPECT_EQ(kurs::read(text / "KREIS.TXT"), "Neue Seite\r\nNeue Seite\r\n\r\n");
  EXPECT_EQ(kurs::read(text / "KREIS.BAK"), "Kreis\r\nalt\r\n\r\n");
  EXPECT_FALSE(fs::exists(text / "kreis.TXT"));
  EXPECT_EQ(find_topics(text), (std::vector<std::string>{"Contents of the tutorial", "Neue Seite"}));
}

TEST_F(Tutor, AProjectOpensByItsHelpFileWhateverTheFolderCase) {
  kurs::write(projects / "kurs.hlp", "");
  test_SetCommonDialogHook([&](const CommonRequest&) { return answer_file((projects / "kurs.hlp").string()); });
  EXPECT_TRUE(project_open());
  EXPECT_EQ(textfile(), helpc::upper_az((project / "TEXT" / "@START.TXT").string()));
  EXPECT_EQ(win_GetText(task), "RED-Izever - KURS");
  // a help file without its project: 9101, the editor unchanged
  kurs::write(projects / "LEER.HLP", "");
  test_SetCommonDialogHook([&](const CommonRequest&) { return answer_file((projects / "LEER.HLP").string()); });
  boxes.clear();
  EXPECT_FALSE(project_open());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("has no start page"), std::string::npos);
  EXPECT_EQ(textfile(), helpc::upper_az((project / "TEXT" / "@START.TXT").string()));
}

// A page file that is a link: the save writes the file it names and keeps
// that file's former version beside it; the link stays.
TEST_F(Tutor, APageThatIsALinkIsSavedIntoTheFileItNames) {
  const fs::path kreis = project / "TEXT" / "KREIS.TXT", real = home / "ELSEWHERE" / "KREIS.TXT";
  kurs::write(real, kurs::read(kreis));
  const std::optional<std::string> old = read_page(real);
  fs::remove(kreis);
  fs::create_symlink(real, kreis);
  Win ed = open("KREIS.TXT");
  hyper_SetText(ed, hyper_GetText(ed) + "Neu\n");
  EXPECT_TRUE(win_SendEvent(ed, ev::menu(5013, 0)));  // save the page
  EXPECT_TRUE(fs::is_symlink(kreis));
  EXPECT_EQ(read_page(real), hyper_GetText(ed));
  EXPECT_EQ(read_page(home / "ELSEWHERE" / "KREIS.BAK"), old);
  EXPECT_FALSE(fs::exists(project / "TEXT" / "KREIS.BAK"));
}

TEST_F(Tutor, TheSaveQuestionComesOnlyForAChangedWritablePage) {
  Win ed = open("KREIS.TXT");
  boxes.clear();
  EXPECT_TRUE(checktut());  // unchanged
  EXPECT_TRUE(boxes.empty());
  std::string text = hyper_GetText(ed);
  hyper_SetText(ed, text + "x");
  press("Yes");
  EXPECT_TRUE(checktut());
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(kurs::read(project / "TEXT" / "KREIS.TXT").substr(0, 7), "Kreis\r\n");
  EXPECT_EQ(read_page(project / "TEXT" / "KREIS.TXT"), text + "x");
  EXPECT_EQ(read_page(project / "TEXT" / "KREIS.BAK"), text);
  hyper_SetText(ed, text);
  facts().config.checkbstate.clear();
  facts().config.checkbstate.add({"tutorial_readonly", 1});
  boxes.clear();
  EXPECT_TRUE(checktut());  // read-only: never asks
  facts().config.checkbstate.clear();
  facts().config.checkbstate.add({"tutorial_readonly", 0});
  // the file is gone: its page is offered for saving, and "yes" writes it anew
  fs::remove(project / "TEXT" / "KREIS.TXT");
  press("Yes");
  EXPECT_TRUE(checktut());
  EXPECT_EQ(boxes, (std::vector<std::string>{"KREIS.TXT: This page has been changed.\nDo you want to save it?"}));
  EXPECT_EQ(read_page(project / "TEXT" / "KREIS.TXT"), text);
}

// A compile reads the pages on disk: the editor's changed page is offered
// for saving first, through the menu and through the bar's button alike.
TEST_F(Tutor, ACompileFromTheEditorOffersTheChangedPageFirst) {
  toolbar_tutorials(task);  // the diagnosis toggle up: no project check
  const fs::path kreis = project / "TEXT" / "KREIS.TXT";
  const std::string before = kurs::read(kreis);
  struct Case {
    int id;
    const char* answer;
    bool protect;  // the page file marked read-only: the save fails
    bool saved, compiled;
  };
  for (const Case& c : std::vector<Case>{{6018, "Yes", false, true, true},
                                         {194, "Yes", false, true, true},
                                         {6018, "No", false, false, true},
                                         {194, "Yes", true, false, false}}) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.answer + (c.protect ? " protected" : ""));
    kurs::write(kreis, before);
    fs::remove(project / "KURS.RTF");
    fs::remove(projects / "KURS.HLP");
    fs::remove(hlp / "HPJDatei.HPJ");
    Win ed = open("KREIS.TXT");
    const std::string edit = "Neu beim Kompilieren " + std::to_string(c.id) + c.answer;
    hyper_SetText(ed, hyper_GetText(ed) + edit + "\n");
    if (c.protect) fs::permissions(kreis, fs::perms::owner_read | fs::perms::group_read);
    press(c.answer);
    boxes.clear();
    EXPECT_TRUE(win_SendEvent(ed, ev::menu(c.id, 0)));
    if (c.protect) fs::permissions(kreis, fs::perms::owner_all);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0], "KREIS.TXT: This page has been changed.\nDo you want to save it?");
    EXPECT_EQ(read_page(kreis)->find(edit) != std::string::npos, c.saved);
    if (!c.compiled) {
      // the save's note alone, and nothing made from the old page
      EXPECT_EQ(boxes, (std::vector<std::string>{boxes[0], "Note: The page cannot be saved."}));
      EXPECT_FALSE(fs::exists(project / "KURS.RTF"));
      EXPECT_FALSE(fs::exists(hlp / "HPJDatei.HPJ"));
      EXPECT_EQ(shell::compiler_process(), 0);
      continue;
    }
    EXPECT_EQ(kurs::read(project / "KURS.RTF").find(edit) != std::string::npos, c.saved);
    ASSERT_TRUE(wait_for_compiler());
    ASSERT_TRUE(test_HelpClickLink("Kreis"));
    EXPECT_EQ(test_HelpView().text.find(edit) != std::string::npos, c.saved);
    vpi_HelpClose();
  }
}

TEST_F(Tutor, AWriteProtectedPageIsRefusedAndKeepsItsFileAndBackup) {
  Win ed = open("KREIS.TXT");
  const fs::path file = project / "TEXT" / "KREIS.TXT";
  const std::string before = kurs::read(file);
  kurs::write(project / "TEXT" / "KREIS.BAK", "old");
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
  hyper_SetText(ed, "changed\n");
  boxes.clear();
  EXPECT_FALSE(file_save());
  EXPECT_EQ(boxes, (std::vector<std::string>{"Note: The page cannot be saved."}));
  EXPECT_EQ(kurs::read(file), before);
  EXPECT_EQ(kurs::read(project / "TEXT" / "KREIS.BAK"), "old");
  fs::permissions(file, fs::perms::owner_all);
}

TEST_F(Tutor, PagesOpenAndAreDeletedByTheirTopics) {
  kurs::write(project / "TEXT" / "ZWEI.TXT", "Kreis\r\nZweiter\r\n\r\n");  // a second topic "Kreis"
  kurs::write(project / "TEXT" / "ESC.TXT", "esc\r\nesc\r\n\r\n");
  open("@START.TXT");
  std::vector<std::string> listed;
  test_PushModalHook([&](Win dlg) {
    Win lb = 0;
    for (const TestCtl& c : test_Controls(dlg))
      if (c.kind == wc_lbox) lb = c.win;
    for (int i = 0; i < lbox_CountAll(lb); ++i) listed.push_back(lbox_GetItem(lb, i));
    for (int i = 0; i < lbox_CountAll(lb); ++i)
      if (lbox_GetItem(lb, i) == "Kreis") lbox_SetSel(lb, i, true);
    test_PressId(dlg, 1);
  });
  EXPECT_TRUE(openpage());
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "Kreis"), 2);
  EXPECT_EQ(textfile(), helpc::upper_az((project / "TEXT" / "KREIS.TXT").string()));  // the first of the two
  // Cancel gives "esc", which names the page ESC.TXT
  test_PushModalHook([](Win dlg) { test_PressId(dlg, 2); });
  EXPECT_TRUE(openpage());
  EXPECT_EQ(textfile(), helpc::upper_az((project / "TEXT" / "ESC.TXT").string()));
  // deleting the start page is refused; deleting the open page saves it and opens the start page first
  open("VERGESS.TXT");
  boxes.clear();
  press("OK");
  press("Yes");
  EXPECT_TRUE(rempages(project / "TEXT", {"Inhalt", "Vergessen"}));
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("is the start page"), std::string::npos);
  EXPECT_FALSE(fs::exists(project / "TEXT" / "VERGESS.TXT"));
  EXPECT_TRUE(fs::exists(project / "TEXT" / "VERGESS.BAK"));
  EXPECT_EQ(textfile(), helpc::upper_az((project / "TEXT" / "@START.TXT").string()));
}

// The folder write-protected for as long as it lives: nothing can be made
// or removed in it, not by the superuser either (for whom it is immutable).
class WriteProtected {
 public:
  explicit WriteProtected(const fs::path& dir) : dir_(dir) { on_ = set(true); }
  ~WriteProtected() {
    if (on_) set(false);
  }
  WriteProtected(const WriteProtected&) = delete;
  WriteProtected& operator=(const WriteProtected&) = delete;
  bool on() const { return on_; }

 private:
  bool set(bool on) {
    if (::geteuid() != 0) {
      std::error_code ec;
      fs::permissions(dir_, on ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all, ec);
      return !ec;
    }
    const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }
  fs::path dir_;
  bool on_ = false;
};

// Deleting pages through the editor's menu on a write-protected folder: the
// first page that cannot be removed ends the command with the program's error
// report, and it and the pages after it stay.
TEST_F(Tutor, APageThatCannotBeDeletedIsReportedAndKeptWithThoseAfterIt) {
  Win ed = open("@START.TXT");
  const fs::path text = project / "TEXT";
  test_PushModalHook([](Win dlg) {  // the list: Kreis and Vergessen chosen
    Win lb = 0;
    for (const TestCtl& c : test_Controls(dlg))
      if (c.kind == wc_lbox) lb = c.win;
    for (int i = 0; i < lbox_CountAll(lb); ++i)
      if (lbox_GetItem(lb, i) == "Kreis" || lbox_GetItem(lb, i) == "Vergessen") lbox_SetSel(lb, i, true);
    test_PressId(dlg, 1);
  });
  press("Yes");  // 1010 for Kreis
  boxes.clear();
  {
    WriteProtected locked(text);
    if (!locked.on()) GTEST_SKIP() << "the folder cannot be write-protected here";
    win_PostEvent(ed, ev::menu(5015, 0));
    vpi_ProcessEvents();
  }
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       ": Do you really want to delete Kreis?",
                       "Program Error: The page Kreis cannot be deleted: its file " + (text / "KREIS.TXT").string() +
                           " cannot be removed. Perhaps the folder is write-protected. The page stays in the project."}));
  const std::vector<std::string> topics = find_topics(text);
  for (const char* kept : {"Kreis", "Vergessen"})
    EXPECT_NE(std::find(topics.begin(), topics.end(), kept), topics.end()) << kept;
}

// A page that cannot be read is never left out of a list without a word: the
// command that lists the pages ends with the error that names it.
TEST_F(Tutor, APageThatCannotBeReadEndsEveryCommandThatListsThePages) {
  Win ed = open("@START.TXT");
  hyper_SetText(ed, "Kreis\n");
  hyper_SetSelection(ed, 1, 6);
  kurs::unreadable(project / "TEXT" / "GROSS.TXT");
  const std::string why = "The file " + (project / "TEXT" / "GROSS.TXT").string() +
                          " is too large to be read: no file of this program is larger than 16 MB.";
  const std::vector<std::pair<std::string, std::function<bool()>>> commands = {
      {"open page", openpage},
      {"delete page", delpage},
      {"link", authoring::link},
      {"follow a link", [] { return display_link("{\\v Kreis> main}"); }},
  };
  for (const auto& [name, run] : commands) {
    boxes.clear();
    try {
      run();
      ADD_FAILURE() << name << ": the page was passed over";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), why) << name;
    }
    EXPECT_TRUE(boxes.empty()) << name;  // no list offered
    EXPECT_EQ(hyper_GetText(ed), "Kreis\n") << name;
    EXPECT_EQ(textfile(), helpc::upper_az((project / "TEXT" / "@START.TXT").string())) << name;
  }
}

// A project whose start page cannot be opened leaves the editor as it was:
// the page open before, unsaved, and the open project.
TEST_F(Tutor, AProjectWhoseStartPageCannotBeOpenedLeavesTheEditorAsItWas) {
  Win ed = open("KREIS.TXT");
  hyper_SetText(ed, "Kreis\nnicht gespeichert\n");
  win_SetText(task, "RED-Izever - KURS");
  const std::string page = textfile().value_or("");
  auto unchanged = [&](const std::string& what) {
    EXPECT_EQ(w_handle_of(winname::tutorial_editor), std::optional<Win>(ed)) << what;
    EXPECT_EQ(hyper_GetText(ed), "Kreis\nnicht gespeichert\n") << what;
    EXPECT_EQ(textfile(), page) << what;
    EXPECT_EQ(win_GetText(task), "RED-Izever - KURS") << what;
  };
  const fs::path neu = projects / "NEU" / "TEXT" / "@START.TXT";
  kurs::write(projects / "NEU.HLP", "");
  test_SetCommonDialogHook([&](const CommonRequest&) { return answer_file((projects / "NEU.HLP").string()); });
  // no line end: the page has no title
  kurs::write(neu, "Nur eine Zeile");
  boxes.clear();
  EXPECT_FALSE(project_open());
  EXPECT_EQ(boxes, (std::vector<std::string>{"Not possible: The page " + neu.string() +
                                             " cannot be opened: its first line, the title of the page, has no "
                                             "line end."}));
  unchanged("no title");
  // a start page that cannot be read: its error
  kurs::unreadable(neu);
  boxes.clear();
  EXPECT_THROW(project_open(), std::exception);
  EXPECT_TRUE(boxes.empty());
  unchanged("unreadable");
  // a new project whose start page comes out too large to be read (from a
  // language text beyond half the largest file): nothing after it is done
  facts().language.lexicon.remove_all([](const fact::lexicon& l) { return l.key == "contents"; });
  facts().language.lexicon.add({"contents", std::string(kMaxFileBytes / 2 + 1, '\x01')});
  answer("Gross");
  answer("GROSS");
  press("No");  // the changed page: not saved
  try {
    project_new();
    ADD_FAILURE() << "the start page was passed over";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("GROSS/Text/@START.TXT is too large"), std::string::npos) << e.what();
  }
  unchanged("new project");
  EXPECT_FALSE(fs::exists(projects / "GROSS" / "GROSS.CFG"));
  EXPECT_EQ(shell::compiler_process(), 0);
}

TEST_F(Tutor, BackTogglesBetweenTheLastTwoPagesAndTheStartPageSaves) {
  open("@START.TXT");
  test_ClearTones();
  EXPECT_TRUE(back());  // no page before: a beep
  EXPECT_EQ(test_Tones().size(), 1u);
  open("KREIS.TXT");
  EXPECT_TRUE(back());
  EXPECT_EQ(textfile(), helpc::upper_az((project / "TEXT" / "@START.TXT").string()));
  EXPECT_TRUE(back());
  EXPECT_EQ(textfile(), helpc::upper_az((project / "TEXT" / "KREIS.TXT").string()));
  EXPECT_TRUE(startpage());
  EXPECT_TRUE(fs::exists(project / "TEXT" / "KREIS.BAK"));
  EXPECT_EQ(lastfile(), helpc::upper_az((project / "TEXT" / "KREIS.TXT").string()));
}

TEST_F(Tutor, LinksOnTheStartPageNeedNoDialogAndMakeNewPages) {
  Win ed = open("@START.TXT");
  const std::string text = "Lies Kreis und Satz des Pythagoras.\n";
  hyper_SetText(ed, text);
  hyper_SetSelection(ed, 6, 11);  // "Kreis", a topic: no question
  EXPECT_TRUE(link());
  EXPECT_EQ(hyper_GetText(ed), "Lies \x0BKreis\x0E{\\v Kreis> main}\x0F und Satz des Pythagoras.\n");
  EXPECT_EQ(hyper_GetPos(ed), 6);
  const std::string now = hyper_GetText(ed);
  const int at = static_cast<int>(now.find("Satz")) + 1;
  hyper_SetSelection(ed, at, at + 19);
  answer("Satz");  // question 1003: the new page's file name
  EXPECT_TRUE(link());
  EXPECT_EQ(page("Satz.TXT"), "Satz des Pythagoras\r\nSatz des Pythagoras\r\n\r\n");
  EXPECT_NE(hyper_GetText(ed).find("\x0BSatz des Pythagoras\x0E{\\v Satz_des_Pythagoras> main}\x0F"),
            std::string::npos);
  // a name that leaves the folder is refused
  hyper_SetText(ed, "Neu\n");
  hyper_SetSelection(ed, 1, 4);
  answer("../x");
  boxes.clear();
  EXPECT_FALSE(link());
  EXPECT_EQ(boxes.back(), "Note: That is no allowed file name: the page was not made.");
  EXPECT_FALSE(fs::exists(project / "x.TXT"));
  EXPECT_EQ(hyper_GetText(ed), "Neu\n");
}

// Keys on the letters of a start-page link change only those letters: the
// saved page keeps the link and its target. A typo fixed in the link "Kreis"
// brings the page Kreis into the page list and the compiled help file.
TEST_F(Tutor, KeysOnALinksLettersKeepTheLinkThroughSaveAndCompile) {
  toolbar_tutorials(task);  // the diagnosis toggle up: no project check
  const fs::path start = project / "TEXT" / "@START.TXT";
  const std::string link = "\x0BKreis\x0E{\\v Kreis> main}\x0F";
  std::string typo = kurs::read(start);
  typo.replace(typo.find(link), 7, "\x0BKries\x0E");
  kurs::write(start, typo);
  Win ed = open("@START.TXT");
  const int e = static_cast<int>(hyper_GetText(ed).find("\x0BKries")) + 4;  // the position of "ie"
  ASSERT_GT(e, 4);
  hyper_SetSelection(ed, e, e + 2);
  test_Key(ed, 'e');
  test_Key(ed, 'i');
  vpi_ProcessEvents();
  press("Yes");  // the compile's save question
  EXPECT_TRUE(win_SendEvent(ed, ev::menu(194, 0)));
  const std::string fixed = read_page(start).value_or("");
  EXPECT_NE(fixed.find("\n" + link + "\n"), std::string::npos);
  ASSERT_TRUE(set_topicfiles(project));
  std::vector<std::string> names;
  for (const std::string& key : page_list()) names.push_back(fs::path(key).filename().string());
  clear_page_tables();
  EXPECT_EQ(names, (std::vector<std::string>{"@START.TXT", "KREIS.TXT", "UEBUNG.TXT", "INTRO.TXT", "OHNE.TXT"}));
  ASSERT_TRUE(wait_for_compiler());
  ASSERT_TRUE(test_HelpClickLink("Kreis"));
  EXPECT_NE(test_HelpView().text.find("Ein Kreis"), std::string::npos);
  vpi_HelpClose();

  // a letter typed over, Backspace and Delete, each saved with F2
  struct Case {
    int from, to;
    int key;
    std::string shown;
  };
  for (const Case& c :
       std::vector<Case>{{e, e + 1, 'E', "KrEis"}, {e + 1, e + 1, k_bs, "Kris"}, {e, e, k_del, "Kris"}}) {
    SCOPED_TRACE(c.shown + " " + std::to_string(c.key));
    hyper_SetText(ed, fixed);
    hyper_SetSelection(ed, c.from, c.to);
    test_Key(ed, c.key);
    vpi_ProcessEvents();
    std::string after = fixed;
    after.replace(fixed.find(link), link.size(), "\x0B" + c.shown + "\x0E{\\v Kreis> main}\x0F");
    EXPECT_EQ(hyper_GetText(ed), after);
    test_Key(ed, k_f2);
    EXPECT_EQ(read_page(start), after);
  }
}

// Replace from the editor's pop-up menu changes the letters it finds and
// nothing between them: on the start page the links between the two "und"
// keep their marks and targets through F2, and the page list keeps its
// pages; a link whose text is found, in part or whole, keeps its target.
// Undo and Redo from the pop-up menu give the page's bytes back.
TEST_F(Tutor, ReplaceFromThePopUpMenuKeepsTheLinksAndTheirTargets) {
  toolbar_tutorials(task);  // the diagnosis toggle up: no project check
  const fs::path start = project / "TEXT" / "@START.TXT";
  const auto pages = [&] {
    EXPECT_TRUE(set_topicfiles(project));
    std::vector<std::string> names;
    for (const std::string& key : page_list()) names.push_back(fs::path(key).filename().string());
    clear_page_tables();
    return names;
  };
  const std::vector<std::string> all = pages();
  ASSERT_EQ(all.size(), 5u);
  const std::string link = "\x0BKreis\x0E{\\v Kreis> main}\x0F";
  struct Case {
    std::string find, by;
    std::vector<std::pair<std::string, std::string>> changes;  // in the page's bytes, each once
    bool same_pages;  // false where a link names another page by its new text
  };
  for (const Case& c : std::vector<Case>{
           {"und", "UND", {{"Dreiecke und Kreise", "Dreiecke UND Kreise"}, {"\x0F und ein", "\x0F UND ein"}}, true},
           {"Hinweis", "Tipp", {{"\x0B" "FN: Hinweis\x0E", "\x0B" "FN: Tipp\x0E"}}, true},
           {"Kreis",
            "KREIS",
            {{"und Kreise[b]", "und KREISe[b]"}, {link, "\x0BKREIS\x0E{\\v Kreis> main}\x0F"}},
            false},
       }) {
    SCOPED_TRACE(c.find);
    Win ed = open("@START.TXT");
    const std::string text = hyper_GetText(ed);
    std::string replaced = text;
    for (const auto& [from, to] : c.changes) {
      const std::size_t at = replaced.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      replaced.replace(at, from.size(), to);
    }
    test_PushModalHook([&c](Win dlg) {
      win_SetText(win_GetCtlHandle(dlg, 101), c.find);
      win_SetText(win_GetCtlHandle(dlg, 102), c.by);
      test_PressId(dlg, 1);
    });
    EXPECT_TRUE(win_SendEvent(ed, ev::menu(kPopupFirst + 8, 0)));  // replace
    vpi_ProcessEvents();
    EXPECT_EQ(hyper_GetText(ed), replaced);
    EXPECT_TRUE(win_SendEvent(ed, ev::menu(kPopupFirst, 0)));  // undo
    EXPECT_EQ(hyper_GetText(ed), text);
    EXPECT_TRUE(win_SendEvent(ed, ev::menu(kPopupFirst + 1, 0)));  // redo
    EXPECT_EQ(hyper_GetText(ed), replaced);
    test_Key(ed, k_f2);
    EXPECT_EQ(read_page(start), replaced);
    if (c.same_pages) {
      EXPECT_EQ(pages(), all);
    }
    kurs::write(start, kurs::read(fs::path(TARVEK_FIXTURES) / "authoring" / "KURS" / "TEXT" / "@START.TXT"));
  }
}

TEST_F(Tutor, LinksElsewhereGoThroughTheTargetDialogAndAreChecked) {
  kurs::write(project / "TEXT" / "WS.TXT", "Winkel-Satz\r\nx\r\n\r\n");
  Win ed = open("KREIS.TXT");
  hyper_SetText(ed, "Winkel hier\n");
  hyper_SetSelection(ed, 1, 7);
  // the dialog offers the topics; pop-up chosen
  std::vector<std::string> offered;
  test_PushModalHook([&](Win dlg) {
    Win combo = win_GetCtlHandle(dlg, 316);
    for (int i = 0; i < lbox_CountAll(combo); ++i) offered.push_back(lbox_GetItem(combo, i));
    win_SetText(combo, "Kreis");
    win_Check(win_GetCtlHandle(dlg, 317), false);
    win_Check(win_GetCtlHandle(dlg, 318), true);
    test_PressId(dlg, 1);
  });
  EXPECT_TRUE(link());
  EXPECT_NE(std::find(offered.begin(), offered.end(), "Winkel-Satz"), offered.end());
  EXPECT_EQ(hyper_GetText(ed), "\x0B" "FN: Winkel\x0E{\\v Kreis FN}\x0F hier\n");
  // a target with another topic's context name: 9120; no topic: 9106
  for (const char* target : {"Winkel Satz", "Nirgends"}) {
    hyper_SetText(ed, "abc\n");
    hyper_SetSelection(ed, 1, 4);
    answer(target);
    boxes.clear();
    EXPECT_FALSE(link());
    EXPECT_EQ(hyper_GetText(ed), "abc\n");
    ASSERT_EQ(boxes.size(), 2u) << target;
  }
  EXPECT_NE(boxes[1].find("There is no page Nirgends"), std::string::npos);
  // external links name the help file
  hyper_SetSelection(ed, 1, 4);
  test_SetCommonDialogHook([&](const CommonRequest&) { return answer_file((projects / "EXTERN.HLP").string()); });
  answer("Winkel");
  EXPECT_TRUE(link_extern());
  EXPECT_EQ(hyper_GetText(ed), "\x0B" "abc\x0E{\\v Winkel> main @ EXTERN.HLP}\x0F\n");
}

TEST_F(Tutor, FollowingALinkSavesAndOpensItsPageOrNamesTheOtherHelpFile) {
  open("@START.TXT");
  EXPECT_TRUE(display_link("{\\v Uebung FN}"));  // a pop-up is followed like a jump
  EXPECT_EQ(textfile(), helpc::upper_az((project / "TEXT" / "UEBUNG.TXT").string()));
  EXPECT_TRUE(fs::exists(project / "TEXT" / "@START.BAK"));
  EXPECT_FALSE(display_link("{\\v Weg> main}"));  // a gone target: nothing
  EXPECT_EQ(textfile(), helpc::upper_az((project / "TEXT" / "UEBUNG.TXT").string()));
  boxes.clear();
  EXPECT_TRUE(display_link("{\\v Anhang> main @ EXTERN.HLP}"));
  EXPECT_TRUE(display_link("{\\v Anhang @ EXTERN.HLP FN}"));
  EXPECT_EQ(boxes, (std::vector<std::string>(2, "Hint: This link leads into the help file EXTERN.HLP.")));
  // the editor's double click reaches it through the handler
  Win ed = w_handle_of(winname::tutorial_editor).value_or(0);
  win_SendEvent(ed, ev::user(kHyperFieldDbl, 0, "{\\v Kreis> main}"));
  EXPECT_EQ(textfile(), helpc::upper_az((project / "TEXT" / "KREIS.TXT").string()));
  EXPECT_FALSE(win_SendEvent(w_handle_of(winname::tutorial_editor).value_or(0), ev::user(10004, 0, "{\\v Kreis> main}")));
}

TEST_F(Tutor, FormatsWrapTheSelectionAndBitmapsAreCopiedIntoRes) {
  Win ed = open("KREIS.TXT");
  struct Case {
    std::string text;
    int from, to;
    std::string open, close, result;
  };
  for (const Case& c : std::vector<Case>{
           {"abc", 1, 4, "[B]", "[b]", "[B]abc[b]"},
           {"a\nb", 1, 4, "[U]", "[u]", "[U]a\nb[u]"},
           {"x[B]S[b]y", 2, 9, "[I]", "[i]", "x[I][B]S[b][i]y"},
           {"abc", 2, 2, "[B]", "[b]", "abc"},  // nothing selected: a beep
       }) {
    hyper_SetText(ed, c.text);
    hyper_SetSelection(ed, c.from, c.to);
    EXPECT_TRUE(form(c.open, c.close));
    EXPECT_EQ(hyper_GetText(ed), c.result);
    EXPECT_EQ(hyper_GetPos(ed), c.from);
  }
  // from elsewhere: copied; from RES: left; onto itself under another spelling: left whole
  kurs::write(home / "pics" / "Bild.bmp", "BM-bytes");
  hyper_SetText(ed, "ab");
  hyper_SetPos(ed, 3);
  test_SetCommonDialogHook([&](const CommonRequest&) { return answer_file((home / "pics" / "Bild.bmp").string()); });
  EXPECT_TRUE(bitmap());
  EXPECT_EQ(hyper_GetText(ed), "ab{bmc Bild.bmp}");
  EXPECT_EQ(hyper_GetPos(ed), 3);
  EXPECT_EQ(kurs::read(project / "Res" / "Bild.bmp"), "BM-bytes");
  EXPECT_TRUE(copy_bitmap(project / "RES", project / "Res", "Bild.bmp"));
  EXPECT_EQ(kurs::read(project / "Res" / "Bild.bmp"), "BM-bytes");
  EXPECT_FALSE(copy_bitmap(project / "Res", home / "none", "X.bmp"));
  // onto a write-protected bitmap of that name: no copy, whoever copies
  kurs::write(home / "pics" / "Alt.bmp", "BM-new");
  kurs::write(project / "Res" / "Alt.bmp", "BM-old");
  fs::permissions(project / "Res" / "Alt.bmp", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_FALSE(copy_bitmap(project / "Res", home / "pics", "Alt.bmp"));
  EXPECT_EQ(kurs::read(project / "Res" / "Alt.bmp"), "BM-old");
}

TEST_F(Tutor, FocusSwapsTheBarsAndTitleAndClosingRestoresThem) {
  win_SetHandler(task, [](Win w, const Event& e) {
    return (e.type == e_menu || e.type == e_endapplication) && shell::task_win_eh(w, e);
  });
  shell::tb_project_toolbar_Create(task);
  Win z = win_Create(w_toplevel, {0, 0, 200, 200}, "z", task, wsf_titlebar, [](Win, const Event&) { return false; });
  facts().window.w_handle.add({winname::drawing, z});
  Win ed = open("KREIS.TXT");
  win_SendEvent(ed, ev::focus(true));
  EXPECT_TRUE(w_handle_of(winname::tutorial_bar));
  EXPECT_FALSE(w_handle_of(winname::toolbar));
  EXPECT_EQ(win_GetText(task), "RED-Izever - KURS");
  // a second page while the editor has the focus: the bar stays
  Win ed2 = open("@START.TXT");
  win_SendEvent(ed2, ev::focus(true));
  EXPECT_TRUE(w_handle_of(winname::tutorial_bar));
  // the tutorial bar's presses are the editor's: 181 saves the page, not the picture
  EXPECT_TRUE(test_ToolbarPress(task, 181));
  vpi_ProcessEvents();
  EXPECT_TRUE(fs::exists(project / "TEXT" / "@START.BAK"));
  // close answered "no": stays; "yes": gone, main bar and the mode's title back
  press("No");
  win_SendEvent(ed2, ev::closerequest());
  EXPECT_TRUE(w_handle_of(winname::tutorial_editor));
  press("Yes");
  EXPECT_TRUE(win_SendEvent(ed2, ev::closerequest()));
  EXPECT_FALSE(w_handle_of(winname::tutorial_editor));
  EXPECT_FALSE(textfile());
  EXPECT_TRUE(w_handle_of(winname::toolbar));
  EXPECT_FALSE(w_handle_of(winname::tutorial_bar));
  EXPECT_EQ(win_GetText(task), shell::transl("tarvek"));
}

TEST_F(Tutor, TheHelpToggleShowsOneCommandsTopicInsteadOfRunningIt) {
  Win ed = open("KREIS.TXT");
  toolbar_tutorials(task);
  hyper_SetText(ed, "abc");
  hyper_SetSelection(ed, 1, 4);
  struct Case {
    int id, mod;
    std::string keyword;
  };
  for (const Case& c : std::vector<Case>{{6011, 0, "bold"}, {6011, 3, "bold"}, {194, 0, "compile_hlp"},
                                         {199, 0, "helpfile"}, {101, 0, "rearrange"}}) {
    shell::ui::toolbar_set(task, 200, {1, 0});
    vpi_HelpClose();
    EXPECT_TRUE(win_SendEvent(ed, ev::menu(c.id, c.mod)));
    EXPECT_EQ(hyper_GetText(ed), "abc") << c.id;
    EXPECT_EQ(shell::ui::toolbar_get(task, 200)->state, 1) << c.id;
    EXPECT_EQ(test_HelpView().page_id, c.keyword) << c.id;
  }
  // up: the command runs; a bar id with a modifier is no command
  EXPECT_TRUE(win_SendEvent(ed, ev::menu(6011, 0)));
  EXPECT_EQ(hyper_GetText(ed), "[B]abc[b]");
  EXPECT_FALSE(win_SendEvent(ed, ev::menu(191, 2)));
  EXPECT_EQ(hyper_GetText(ed), "[B]abc[b]");
}

TEST_F(Tutor, TheMenuIsEnabledBySelectionAndCompilerOrWholeInHelpMode) {
  Win ed = open("KREIS.TXT");
  hyper_SetText(ed, "abc");
  hyper_SetPos(ed, 1);
  win_SetFocus(ed);
  fs::remove(hlp / "hcp");
  initmenu(ed, 1);
  for (int id : {6011, 6012, 6013, 6014, 6015, 6016, 6018, 6019, 6020}) EXPECT_FALSE(test_MenuEntry(ed, id).enabled) << id;
  EXPECT_TRUE(test_MenuEntry(ed, 6017).enabled);
  initmenu(ed, 0);
  for (int id : {6011, 6012, 6013, 6014, 6015, 6016, 6018, 6019, 6020}) EXPECT_TRUE(test_MenuEntry(ed, id).enabled) << id;
}

TEST_F(Tutor, KeysAndTheRightClickComeToTheEditorsHandler) {
  Win ed = open("KREIS.TXT");
  hyper_SetText(ed, "x\n");
  EXPECT_TRUE(win_SendEvent(ed, ev::chr(k_f2, mod_shift)));
  EXPECT_EQ(read_page(project / "TEXT" / "KREIS.TXT"), "x\n");
  EXPECT_FALSE(win_SendEvent(ed, ev::mousedown(5, 5, mod_ctrl, mouse_right)));
  EXPECT_FALSE(win_SendEvent(ed, ev::chr('a')));
}

TEST_F(Tutor, TheProofWindowsHookMovesWindowsOnlyWhileAPageIsOpen) {
  Win z = win_Create(w_toplevel, {0, 0, 100, 100}, "z", task, wsf_titlebar, [](Win, const Event&) { return false; });
  facts().window.w_handle.add({winname::drawing, z});
  tutor_install();
  EXPECT_TRUE(shell::hooks().moveWin());
  EXPECT_FALSE(facts().window.w_rect.find([](const fact::w_rect& r) { return r.name == winname::drawing; }));
  open("KREIS.TXT");
  EXPECT_TRUE(shell::hooks().moveWin());
  const auto* r = facts().window.w_rect.find([](const fact::w_rect& f) { return f.name == winname::drawing; });
  ASSERT_TRUE(r);
  EXPECT_EQ(r->rect, beside_editor_rect(win_GetClientRect(task), true));
}

}  // namespace

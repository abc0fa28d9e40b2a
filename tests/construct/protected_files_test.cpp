// Saving over a file that cannot be written, through the menus of the whole
// program: a picture, a procedure and a macro. The command ends in the error
// box, which names the file and says why it cannot be written; the file stays
// byte for byte as it was and the folder keeps no temporary file. A file
// marked read-only counts as such for every user, the superuser included.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "construct/conmenus.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "platform/edit.h"
#include "shell/langfile.h"
#include "other_user.h"
#include "program_stage.h"
#include "workspace/files.h"
#include "workspace/region.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSegment = 602, kProgramWindow = 163, kSavePicture = 1013, kSavePictureAs = 1014, kRegion = 1015,
              kDefineProcedure = 1032, kDefineMacro = 1034, kDeleteProcedure = 1036;
constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
const char* const kOld = "streckfaktor(26)\r\nobj(\"P\",punkt,p(1,2))\r\n";

class ProtectedFiles : public AppStage {
 protected:
  void SetUp() override {
    AppStage::SetUp();
    if (HasFatalFailure()) return;
    command(kSegment);
    click(100, 100);
    click(300, 100);
    ASSERT_EQ(names(), (std::vector<std::string>{"A", "B", "1"}));
  }
  void TearDown() override {
    region::resetall();
    test_SetCommonDialogHook({});
    AppStage::TearDown();
  }
  // Every file dialog answers FILE.
  void file_dialog(const fs::path& file) {
    test_SetCommonDialogHook([file](const CommonRequest&) -> std::optional<CommonAnswer> {
      return CommonAnswer{file.string(), 0, 0, {}};
    });
  }
  // Every box is answered "Yes", or "OK" when it asks nothing, and recorded
  // as "title: text".
  void record_boxes() {
    test_SetModalHook([this](Win dlg) {
      const auto t = test_Texts(dlg);
      boxes.push_back(win_GetText(dlg) + ": " + (t.empty() ? std::string() : t.front()));
      test_PressText(dlg, test_FindCtl(dlg, "Yes") ? "Yes" : "OK");
    });
  }
  // The menu command ID, run as the user's choice runs it: an error it
  // throws ends in the event's error box.
  void menu(int id) {
    win_PostEvent(task, ev::menu(id));
    vpi_ProcessEvents();
  }
  static fs::path old_file(const fs::path& file) {
    std::ofstream(file, std::ios::binary) << kOld;
    fs::permissions(file, kReadOnly);
    return file;
  }
  static std::string bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::string error_box(int nr, const fs::path& file) {
    return "Program Error: " + message_text("n", nr, {so::n(file.string())}).value_or("<missing>");
  }
  // FILE is as OLD_FILE made it, and no temporary file lies beside it.
  void expect_untouched(const fs::path& file) {
    EXPECT_EQ(bytes(file), kOld) << file;
    EXPECT_EQ(fs::status(file).permissions(), kReadOnly) << file;
    for (const auto& e : fs::directory_iterator(file.parent_path()))
      EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
  }
  fs::path user() const { return root / "USER"; }
  std::vector<std::string> boxes;
};

TEST_F(ProtectedFiles, APictureIsNotSavedOverAWriteProtectedFile) {
  // Save as over an existing read-only picture: after the replace question
  // the error box; the picture keeps no current file.
  const fs::path old = old_file(user() / "OLD.PCT");
  file_dialog(old);
  record_boxes();
  menu(kSavePictureAs);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), error_box(1249, old));
  EXPECT_EQ(boxes.size(), 2u);  // the replace question, then the error
  expect_untouched(old);
  EXPECT_FALSE(file_facts().datei.get());
  EXPECT_TRUE(construction_changed());

  // Save of the current picture after its file was made read-only.
  const fs::path mine = user() / "MINE.PCT";
  file_dialog(mine);
  boxes.clear();
  menu(kSavePictureAs);
  ASSERT_TRUE(boxes.empty()) << boxes.front();
  ASSERT_TRUE(fs::exists(mine));
  old_file(mine);
  command(kSegment);  // one more step to save
  click(100, 300);
  click(300, 300);
  ASSERT_EQ(names().size(), 6u);
  menu(kSavePicture);
  EXPECT_EQ(boxes, (std::vector<std::string>{error_box(1249, mine)}));
  expect_untouched(mine);
  EXPECT_TRUE(construction_changed());
  EXPECT_EQ(names().size(), 6u);  // the construction itself stays
  EXPECT_EQ(file_facts().datei.get()->file, mine.string());
}

// Where file modes bind the user, a picture is not saved over a file the user
// may not write, though the folder would let a rename replace it: a file of
// the superuser's, mode 0644, in a folder that everyone may write, without
// the sticky bit. The error box names it and it stays the superuser's file,
// byte for byte. The user's own file of mode 0644 is replaced as ever.
TEST_F(ProtectedFiles, APictureIsNotSavedOverAFileTheUserMayNotWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to make a file of another owner";
  const fs::path shared = root / "SHARED";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all);  // 0777, no sticky bit
  const fs::path theirs = shared / "ROOT.PCT", mine = shared / "MINE.PCT";
  std::ofstream(theirs, std::ios::binary) << kOld;
  fs::permissions(theirs, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  // Each save as the other user: how many boxes it showed, the error boxes
  // among them and the picture's current file afterwards.
  const std::optional<std::string> said = as_other_user([&] {
    std::string out;
    for (const fs::path& file : {theirs, mine, mine}) {  // the second save of MINE replaces it
      boxes.clear();
      file_dialog(file);
      record_boxes();
      menu(kSavePictureAs);
      out += std::to_string(boxes.size()) + " |";
      for (const std::string& b : boxes)
        if (b.starts_with("Program Error")) out += " " + b + " |";
      const auto* current = file_facts().datei.get();
      out += " " + (current ? current->file : std::string("-")) + "\n";
    }
    return out;
  });
  ASSERT_TRUE(said);
  EXPECT_EQ(*said, "2 | " + error_box(1249, theirs) + " | -\n" +  // the replace question, then the error
                       "0 | " + mine.string() + "\n" +            //
                       "1 | " + mine.string() + "\n");             // the replace question
  struct stat st {};
  ASSERT_EQ(::stat(theirs.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(bytes(theirs), kOld);
  ASSERT_EQ(::stat(mine.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kOtherUser);
  EXPECT_NE(bytes(mine).find("obj(\"B\""), std::string::npos);
  for (const auto& e : fs::directory_iterator(shared))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

// A picture saved over a symbolic link writes the file that the link names,
// in that file's folder, and the link stays; a link to a read-only file ends
// in the error box, the file it names byte for byte as it was.
TEST_F(ProtectedFiles, APictureSavedOverALinkWritesTheFileItNames) {
  const fs::path elsewhere = root / "ELSEWHERE";
  fs::create_directory(elsewhere);
  std::ofstream(elsewhere / "TARGET.PCT", std::ios::binary) << kOld;
  const fs::path readonly = old_file(elsewhere / "RO.PCT");
  fs::create_symlink(elsewhere / "TARGET.PCT", user() / "LINK.PCT");
  fs::create_symlink("../ELSEWHERE/RO.PCT", user() / "ROLINK.PCT");
  record_boxes();
  file_dialog(user() / "LINK.PCT");
  menu(kSavePictureAs);
  EXPECT_EQ(boxes.size(), 1u);  // the replace question
  EXPECT_TRUE(fs::is_symlink(user() / "LINK.PCT"));
  EXPECT_NE(bytes(elsewhere / "TARGET.PCT").find("obj(\"B\""), std::string::npos);
  boxes.clear();
  file_dialog(user() / "ROLINK.PCT");
  menu(kSavePictureAs);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), error_box(1249, user() / "ROLINK.PCT"));
  EXPECT_TRUE(fs::is_symlink(user() / "ROLINK.PCT"));
  expect_untouched(readonly);
}

// A procedure or a macro over a read-only file of its name, or into a folder
// that cannot take it (here a folder path that is a file, which refuses the
// superuser too): the error box names the file, and the definition is neither
// announced nor registered.
TEST_F(ProtectedFiles, AProcedureOrMacroThatCannotBeWrittenNamesItsFile) {
  facts().session.quickmodus.lower();  // typed lines take the points as named
  command(kProgramWindow);
  type_line("a = line(A,B)");
  ASSERT_TRUE(obj("a"));
  std::ofstream(user() / "PLAIN", std::ios::binary) << "a file, not a folder";
  struct Case {
    const char* what;
    int command;
    const char* ext;
    bool existing;  // a read-only file of the name, else the folder is a file
  };
  const Case cases[] = {
      {"procedure over a read-only file", kDefineProcedure, ".PRZ", true},
      {"procedure into no folder", kDefineProcedure, ".PRZ", false},
      {"macro over a read-only file", kDefineMacro, ".MAC", true},
      {"macro into no folder", kDefineMacro, ".MAC", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = (c.existing ? user() : user() / "PLAIN") / (std::string("SEG") + c.ext);
    if (c.existing) old_file(file);
    file_dialog(file);
    boxes.clear();
    record_boxes();
    menu(c.command);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), error_box(c.existing ? 1249 : 1248, file));
    EXPECT_EQ(boxes.size(), c.existing ? 2u : 1u);  // with the replace question before it
    if (c.existing) expect_untouched(file);
    EXPECT_TRUE(facts().session.is_procedure.empty());
    EXPECT_TRUE(facts().session.is_macro.empty());
  }
  EXPECT_EQ(bytes(user() / "PLAIN"), "a file, not a folder");
}

// Deleting one of two procedures of a write-protected file would write the
// file again without it: the file stays whole, the error box names it, and
// both procedures stay in the menus.
TEST_F(ProtectedFiles, ADefinitionIsNotDeletedFromAWriteProtectedFile) {
  auto proz = [](const char* n) {
    return "proz8(\"" + std::string(n) + "\",[punkt],[\"A\"],g(n(\"A\"),n(\"A\")),\"" + n +
           "(A)\",[obj(\"A\",punkt,p(1,2))],[kschr(\"A = point\",\"A\",[\"A\"])],\"\")\r\n";
  };
  const fs::path both = user() / "BOTH.PRZ";
  const std::string text = proz("pair") + proz("twin");
  std::ofstream(both, std::ios::binary) << text;
  fs::permissions(both, kReadOnly);
  conops::load_procedures();
  ASSERT_EQ(facts().session.is_procedure.size(), 2u);
  test_SetModalHook([this](Win dlg) {
    if (Win list = win_GetCtlHandle(dlg, 180)) {  // the list of procedures: twin chosen
      for (int i = 0; i < lbox_CountAll(list); ++i)
        if (lbox_GetItem(list, i) == "twin(A)") lbox_SetSel(list, i, true);
      test_PressId(dlg, 1);
      return;
    }
    const auto t = test_Texts(dlg);
    boxes.push_back(win_GetText(dlg) + ": " + (t.empty() ? std::string() : t.front()));
    test_PressText(dlg, test_FindCtl(dlg, "Yes") ? "Yes" : "OK");
  });
  menu(kDeleteProcedure);
  ASSERT_EQ(boxes.size(), 2u);  // the question, then the error
  EXPECT_EQ(boxes[1], error_box(1249, both));
  EXPECT_EQ(bytes(both), text);
  EXPECT_EQ(facts().session.is_procedure.size(), 2u);
}

// Where modes hold for the user, a folder without write permission refuses a
// new procedure the same way. The superuser, whom a read-only folder does not
// stop, defines it as the user nobody.
TEST_F(ProtectedFiles, AProcedureIntoAReadOnlyFolderNamesItsFile) {
  const fs::path folder = user() / "RO";
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  const fs::path file = folder / "SEG.PRZ";
  facts().session.quickmodus.lower();
  command(kProgramWindow);
  type_line("a = line(A,B)");
  ASSERT_TRUE(obj("a"));
  file_dialog(file);
  record_boxes();
  if (::geteuid() == 0) {
    ASSERT_TRUE(as_other_user([&] {
      menu(kDefineProcedure);
      return std::string();
    }));
  } else {
    menu(kDefineProcedure);
  }
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(boxes, (std::vector<std::string>{error_box(1248, file)}));
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_TRUE(facts().session.is_procedure.empty());
}

// The superuser's save over a picture of another user, who may write it,
// keeps the file that user's: owner, group and mode, so that the user's own
// next save of it is no refused one.
TEST_F(ProtectedFiles, ASuperusersSaveKeepsTheOwnerOfThePicture) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to make a file of another owner";
  const fs::path shared = root / "SHARED";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all);
  const fs::path theirs = shared / "THEIRS.PCT";
  std::ofstream(theirs, std::ios::binary) << kOld;
  ASSERT_EQ(::chown(theirs.c_str(), kOtherUser, kOtherGroup), 0);
  ASSERT_EQ(::chmod(theirs.c_str(), 0640), 0);
  file_dialog(theirs);
  record_boxes();
  menu(kSavePictureAs);
  EXPECT_EQ(boxes.size(), 1u);  // the replace question
  struct stat st {};
  ASSERT_EQ(::stat(theirs.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kOtherUser);
  EXPECT_EQ(st.st_gid, kOtherGroup);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_NE(bytes(theirs).find("obj(\"B\""), std::string::npos);
  const std::optional<std::string> said = as_other_user([&] {
    boxes.clear();
    menu(kSavePictureAs);
    std::string out;
    for (const std::string& b : boxes) out += b + "\n";
    return out;
  });
  ASSERT_TRUE(said);
  EXPECT_EQ(said->find("Program Error"), std::string::npos) << *said;
  for (const auto& e : fs::directory_iterator(shared))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

// A region of the drawing written to a bitmap file (1015, Enter, "File"): the
// file is named in upper case, and an existing file of that name gets the
// replace question, whatever case the user typed; No asks for the name again.
// A write-protected file is refused for every user, and a write that fails
// (here the file size limit, as a full disk would) leaves the old file whole.
TEST_F(ProtectedFiles, ABitmapOfARegionReplacesAFileOnlyWithConsentAndWhole) {
  const std::string old_bitmap = "BM an old bitmap";
  auto bitmap = [&](const char* name, bool read_only) {
    const fs::path file = user() / name;
    std::ofstream(file, std::ios::binary) << old_bitmap;
    if (read_only) fs::permissions(file, kReadOnly);
    return file;
  };
  // The dialog answers TYPED first and gives up when asked again.
  auto export_region = [&](const fs::path& typed, const std::string& answer) {
    int asked = 0;
    test_SetCommonDialogHook([typed, &asked](const CommonRequest&) -> std::optional<CommonAnswer> {
      if (asked++) return std::nullopt;
      return CommonAnswer{typed.string(), 0, 0, {}};
    });
    boxes.clear();
    test_SetModalHook([this, answer](Win dlg) {
      if (test_FindCtl(dlg, transl("file"))) {  // clipboard, print or file
        test_PressText(dlg, transl("file"));
        return;
      }
      const auto t = test_Texts(dlg);
      boxes.push_back(win_GetText(dlg) + ": " + (t.empty() ? std::string() : t.front()));
      test_PressText(dlg, test_FindCtl(dlg, answer) ? answer : "OK");
    });
    win_SetFocus(zeichnung);
    vpi_ProcessEvents();
    menu(kRegion);
    EXPECT_TRUE(selection_active());
    win_PostEvent(zeichnung, ev::chr(k_enter));
    vpi_ProcessEvents();
    EXPECT_FALSE(selection_active());
    return asked;
  };
  auto is_new_bitmap = [&](const fs::path& file) {
    const std::string b = bytes(file);
    return b != old_bitmap && b.starts_with("BM");
  };

  // Typed in lower case, over SHOT.BMP: the question names SHOT.BMP.
  const fs::path shot = bitmap("SHOT.BMP", false);
  EXPECT_EQ(export_region(user() / "shot", "No"), 2);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(shot.string()), std::string::npos) << boxes[0];
  EXPECT_EQ(bytes(shot), old_bitmap);
  EXPECT_EQ(export_region(user() / "shot", "Yes"), 1);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(is_new_bitmap(shot));
  EXPECT_FALSE(fs::exists(user() / "shot.BMP"));

  // A read-only file: the question, then the refusal, for the superuser too.
  const fs::path ro = bitmap("RO.BMP", true);
  export_region(ro, "Yes");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], error_box(1249, ro));
  EXPECT_EQ(bytes(ro), old_bitmap);

  // A write cut off after a few bytes.
  const fs::path full = bitmap("OLD.BMP", false);
  struct rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  struct rlimit small = before;
  small.rlim_cur = 64;
  void (*signal_before)(int) = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  export_region(full, "Yes");
  ::setrlimit(RLIMIT_FSIZE, &before);
  ::signal(SIGXFSZ, signal_before);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], error_box(1248, full));
  EXPECT_EQ(bytes(full), old_bitmap);
  for (const auto& e : fs::directory_iterator(user()))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

// During a rule demonstration with editable help texts, the rule's
// explanation edited in the notebook is written to the language file when the
// notebook closes (3004, or its button 164). A language file that cannot be
// written ends in the error box that names it, and the notebook stays open
// with the edit; once the file may be written again, the edit is saved.
TEST_F(ProtectedFiles, ARuleTextThatCannotBeWrittenKeepsTheNotebookOpen) {
  facts().config.checkbstate.remove_all([](const fact::checkbstate& c) { return c.name == "helpfiles_readonly"; });
  facts().config.checkbstate.add({"helpfiles_readonly", 0});
  test_SetModalHook([](Win dlg) { test_PressText(dlg, test_FindCtl(dlg, "No") ? "No" : "OK"); });
  menu(1082);  // the expert mode
  menu(2036);  // the rules window
  const auto demo = facts().window.w_handle.find([](const fact::w_handle& h) { return h.name == winname::demonstration; });
  ASSERT_TRUE(demo);
  Win list = win_GetCtlHandle(demo->win, conops::kDemoList);
  ASSERT_GT(lbox_CountAll(list), 0);
  test_DblClickItem(list, 0);
  ASSERT_TRUE(facts().session.drule.get());
  const std::string rule = facts().session.drule.get()->rule;
  auto notebook = [] {
    const auto* h = facts().window.w_handle.find([](const fact::w_handle& w) { return w.name == winname::notebook; });
    return h ? h->win : Win{0};
  };
  ASSERT_TRUE(notebook());
  edit_SetText(notebook(), "An edited explanation.");
  const fs::path mes = *shell::language_file("US");
  const std::string before = bytes(mes);
  fs::permissions(mes, kReadOnly);
  for (int id : {3004, 164}) {
    SCOPED_TRACE(id);
    boxes.clear();
    record_boxes();
    menu(id);
    EXPECT_EQ(boxes, (std::vector<std::string>{error_box(1249, mes)}));
    ASSERT_TRUE(notebook());
    EXPECT_EQ(edit_GetText(notebook()), "An edited explanation.");
    EXPECT_EQ(bytes(mes), before);
  }
  fs::permissions(mes, fs::perms::owner_read | fs::perms::owner_write);
  boxes.clear();
  menu(3004);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  EXPECT_FALSE(notebook());
  LanguageFacts saved;
  ASSERT_TRUE(consult_section(saved, mes));
  const fact::rule* r = saved.rule.find([&](const fact::rule& f) { return f.b == rule; });
  ASSERT_TRUE(r);
  EXPECT_EQ(r->e, "An edited explanation.");
}

// An explanation edited during a demonstration is saved when the
// demonstration ends or another rule is shown; a language file that cannot
// be written keeps the demonstration with the edit after its error box, and
// the next Esc ends it.
TEST_F(ProtectedFiles, AnEditedRuleTextIsSavedWhenTheDemonstrationEnds) {
  facts().config.checkbstate.remove_all([](const fact::checkbstate& c) { return c.name == "helpfiles_readonly"; });
  facts().config.checkbstate.add({"helpfiles_readonly", 0});
  // Every box is recorded and answered "No", or "OK" when it asks nothing.
  test_SetModalHook([this](Win dlg) {
    const auto t = test_Texts(dlg);
    boxes.push_back(win_GetText(dlg) + ": " + (t.empty() ? std::string() : t.front()));
    test_PressText(dlg, test_FindCtl(dlg, "No") ? "No" : "OK");
  });
  menu(1082);  // the expert mode, the segment not saved
  zeichnung = window(winname::drawing);
  ASSERT_TRUE(zeichnung);
  boxes.clear();
  // Esc as the user's key: an error it throws ends in the event's error box.
  auto esc = [this] {
    win_PostEvent(zeichnung, ev::chr(k_esc));
    vpi_ProcessEvents();
  };
  menu(2036);
  Win list = win_GetCtlHandle(window(winname::demonstration), conops::kDemoList);
  ASSERT_GT(lbox_CountAll(list), 1);
  const fs::path mes = *shell::language_file("US");
  auto saved_text = [&](const std::string& rule) {
    LanguageFacts saved;
    EXPECT_TRUE(consult_section(saved, mes));
    const fact::rule* r = saved.rule.find([&](const fact::rule& f) { return f.b == rule; });
    return r ? r->e : std::string();
  };
  auto show = [&](int index) {
    test_DblClickItem(list, index);
    EXPECT_TRUE(window(winname::notebook));
    return facts().session.drule.get() ? facts().session.drule.get()->rule : std::string();
  };
  const std::string first = show(0);
  edit_SetText(window(winname::notebook), "First, edited.");
  const std::string second = show(1);
  EXPECT_EQ(saved_text(first), "First, edited.") << "another rule shown";
  edit_SetText(window(winname::notebook), "Second, edited.");
  esc();
  EXPECT_FALSE(facts().session.drule.get());
  EXPECT_EQ(saved_text(second), "Second, edited.") << "Esc";
  EXPECT_TRUE(boxes.empty()) << boxes.front();

  menu(2036);
  list = win_GetCtlHandle(window(winname::demonstration), conops::kDemoList);
  EXPECT_EQ(show(0), first);
  edit_SetText(window(winname::notebook), "Not written.");
  const std::string before = bytes(mes);
  fs::permissions(mes, kReadOnly);
  esc();
  EXPECT_EQ(boxes, (std::vector<std::string>{error_box(1249, mes)}));
  ASSERT_TRUE(facts().session.drule.get()) << "the demonstration stays";
  ASSERT_TRUE(window(winname::notebook));
  EXPECT_EQ(edit_GetText(window(winname::notebook)), "Not written.");
  EXPECT_EQ(bytes(mes), before);
  boxes.clear();
  esc();
  EXPECT_FALSE(facts().session.drule.get());
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  fs::permissions(mes, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace

// The picture commands, the working folder and printing, through their
// dialogs answered by the test hooks.
#include <filesystem>
#include <fstream>

#include "platform/print.h"
#include "platform/toolbar.h"
#include "workspace/files.h"
#include "ws2_support.h"

namespace fs = std::filesystem;

namespace {

using so::n;

class WS2Pict : public ws2::Figure {
 public:
  void SetUp() override {
    Figure::SetUp();
    task = vpi_CreateTaskWin(wsf_titlebar | wsf_close, [](Win, const Event&) { return false; }, Term::atom(at::no_menu),
                             "task", "TARVEK");
    facts().window.w_handle.add({"task", task});
    folder = fs::temp_directory_path() / ("ws2_pict_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    facts().window.workpath.set({folder.string()});
    auto& m = facts().language.mess;
    m.add({"w", 1063, {"%1"}, "Save %1 first?"});
    m.add({"w", 1002, {"%1"}, "Delete %1?"});
    m.add({"w", 1019, {"%1"}, "Make %1?"});
    m.add({"n", 1005, {"%1"}, "Working folder %1"});
    m.add({"n", 1025, {}, "Empty figure."});
    facts().file.datei.clear();
    mark_construction_saved();
  }
  void TearDown() override {
    test_SetCommonDialogHook({});
    print_SetOutputFile("");
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
    Figure::TearDown();
    win_Destroy(task);
  }
  // File dialogs answer with NAME (cancel when empty) and count their calls.
  void dialogs_answer(std::vector<std::string> names) {
    test_SetCommonDialogHook([this, names](const CommonRequest& rq) -> std::optional<CommonAnswer> {
      asked.push_back(rq.title);
      const std::size_t i = asked.size() - 1;
      if (i >= names.size() || names[i].empty()) return std::nullopt;
      CommonAnswer a;
      a.text = names[i];
      return a;
    });
  }
  int questions() { return static_cast<int>(test_ShownDialogs().size()); }
  Win task = 0;
  fs::path folder;
  std::vector<std::string> asked;
};

TEST_F(WS2Pict, SaveAsThenLoadGivesThePictureBackAndItsName) {
  pt("A", 10, 20);
  facts().picture.obj.add({"B", so::punkt(), ao::p(100.0 / 3.0, 7)});
  put("M", so::mp(n("A"), n("B")));
  dialogs_answer({(folder / "triangle").string()});
  ASSERT_TRUE(savepict_as());
  EXPECT_TRUE(fs::exists(folder / "TRIANGLE.PCT"));
  EXPECT_EQ(facts().file.datei.get()->file, (folder / "TRIANGLE.PCT").string());
  EXPECT_EQ(win_GetText(win), "TRIANGLE");
  EXPECT_FALSE(construction_changed());
  // A new picture of saved work asks nothing.
  ASSERT_TRUE(newpict());
  EXPECT_EQ(questions(), 0);
  EXPECT_TRUE(facts().picture.obj.empty());
  EXPECT_EQ(facts().picture.streckfaktor.get()->f, 26.0);
  asked.clear();
  dialogs_answer({(folder / "triangle.pct").string()});
  ASSERT_TRUE(loadpict());
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "M"}));
  EXPECT_EQ(val("B"), ao::p(33.3333333333, 7));
  EXPECT_EQ(win_GetText(win), "TRIANGLE");
}

// The replace question is about the file that is written: the upper-cased
// name, found whatever the letter case of the existing entry.
TEST_F(WS2Pict, SaveAsAsksBeforeTheFinalNameIsReplacedWhateverItsCase) {
  auto& m = facts().language.mess;
  m.add({"w", 1008, {"%1"}, "Replace %1?"});
  m.add({"n", 1246, {"%1"}, "No wildcard in %1"});
  pt("A", 1, 1);
  struct Case {
    const char* existing;  // the file there before
    const char* typed;
    const char* answer;    // to the replace question
    const char* written;   // the file that holds the picture afterwards; "" for none
  };
  const Case cases[] = {
      {"SEG1.PCT", "seg1.pct", "no", ""},
      {"SEG1.PCT", "seg1.pct", "yes", "SEG1.PCT"},
      {"Seg2.pct", "seg2", "yes", "Seg2.pct"},
  };
  for (const Case& c : cases) {
    const fs::path old = folder / c.existing;
    std::ofstream(old, std::ios::binary) << "old";
    std::vector<std::string> texts;
    test_ClearModalHooks();
    test_PushModalHook([&](Win dlg) {
      for (const auto& t : test_Texts(dlg)) texts.push_back(t);
      test_PressText(dlg, c.answer);
    });
    asked.clear();
    dialogs_answer({(folder / c.typed).string()});  // a second dialog is cancelled
    EXPECT_EQ(savepict_as(), *c.written != 0) << c.typed;
    ASSERT_FALSE(texts.empty()) << c.typed;
    EXPECT_EQ(texts.front(), "Replace " + old.string() + "?") << c.typed;
    if (*c.written) {
      EXPECT_EQ(facts().file.datei.get()->file, (folder / c.written).string());
      EXPECT_NE(std::ifstream(folder / c.written).peek(), 'o') << c.typed;
      EXPECT_EQ(asked.size(), 1u);
    } else {
      EXPECT_EQ(asked.size(), 2u);  // the dialog came back
      std::ifstream in(old);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    }
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(folder)) files += e.path().extension() != "" ? 1 : 0;
    EXPECT_EQ(files, 1u) << c.typed;
    fs::remove(folder / c.existing);
  }
  // The proposed "*.PCT" is refused with a note, and the dialog comes back.
  test_ClearModalHooks();
  std::vector<std::string> texts;
  for (int i = 0; i < 2; ++i)
    test_PushModalHook([&](Win dlg) {
      if (texts.empty()) texts = test_Texts(dlg);
      test_Key(dlg, k_enter);
    });
  asked.clear();
  dialogs_answer({(folder / "*.PCT").string(), (folder / "x?").string()});
  EXPECT_FALSE(savepict_as());
  EXPECT_EQ(asked.size(), 3u);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "No wildcard in *.PCT");
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(WS2Pict, UnsavedStepsAreNeverDroppedWithoutTheQuestion) {
  struct Case {
    const char* what;
    const char* mode;
    const char* ext;  // current file's extension; "" for none
    bool last_op;
    bool changed;
    int questions;
  } cases[] = {
      {"no menu command, nothing changed", "tarvek", ".PCT", false, false, 0},
      {"no menu command, a step made", "tarvek", ".PCT", false, true, 1},
      {"expert mode, nothing changed", "zivexpert", ".PCT", true, false, 0},
      {"expert mode, a step made", "zivexpert", ".PCT", true, true, 1},
      {"a task file, nothing changed", "tarvek", ".KON", true, false, 0},
      {"a task file, a step made", "tarvek", ".KON", true, true, 1},
      {"a picture after a menu command", "tarvek", ".PCT", true, false, 1},
  };
  for (const Case& c : cases) {
    facts().picture.obj.clear();
    facts().session.last_op.clear();
    pt("A", 1, 1);
    mark_construction_saved();
    if (c.changed) pt("B", 2, 2);
    if (c.last_op) facts().session.last_op.set({1012});
    facts().config.sys.set({c.mode});
    facts().file.datei.set({c.ext, (folder / (std::string("X") + c.ext)).string()});
    test_ClearModalHooks();
    test_SetModalHook([](Win dlg) { test_PressText(dlg, "no"); });
    EXPECT_TRUE(aske_save_old()) << c.what;
    EXPECT_EQ(questions(), c.questions) << c.what;
  }
  // Dragging changes no step.
  facts().picture.obj.clear();
  pt("A", 1, 1);
  mark_construction_saved();
  vary3("p", "A", 50, 50, 0);
  EXPECT_FALSE(construction_changed());
}

TEST_F(WS2Pict, SaveOfATaskFileAsksForANameAndACancelledSaveKeepsThePicture) {
  pt("A", 1, 1);
  facts().file.datei.set({".KON", (folder / "TASK.KON").string()});
  dialogs_answer({""});
  EXPECT_FALSE(savepict());
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_FALSE(fs::exists(folder / "TASK.KON"));
  // "yes" to the question, then cancel: the new picture is abandoned.
  facts().file.datei.clear();
  facts().session.last_op.set({1012});
  test_PushModalHook([](Win dlg) { test_PressText(dlg, "yes"); });
  EXPECT_FALSE(newpict());
  EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
}

TEST_F(WS2Pict, ADeletedOrMissingPictureLeavesTheOldOneInFull) {
  pt("A", 1, 1);
  std::ofstream(folder / "BAD.PCT", std::ios::binary) << "obj(\"Q\",punkt,p(1,\r\n";
  test_PushModalHook([](Win dlg) { test_PressText(dlg, "yes"); });
  dialogs_answer({(folder / "BAD.PCT").string(), (folder / "NONE.PCT").string()});
  EXPECT_FALSE(loadpict());
  EXPECT_FALSE(fs::exists(folder / "BAD.PCT"));
  EXPECT_FALSE(loadpict());
  EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(questions(), 1);
  // A name that leads nowhere readable is said to be so.
  facts().language.mess.add({"n", 1240, {"%1"}, "Unreadable %1"});
  fs::create_symlink(folder / "LOOP.PCT", folder / "LOOP.PCT");
  std::vector<std::string> texts;
  test_PushModalHook([&](Win dlg) {
    texts = test_Texts(dlg);
    test_Key(dlg, k_enter);
  });
  asked.clear();
  dialogs_answer({(folder / "loop.pct").string()});
  EXPECT_FALSE(loadpict());
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "Unreadable " + (folder / "LOOP.PCT").string());
  EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
}

// A damaged picture that the user keeps is loaded as far as it could be read:
// a new picture without a file name, after the question before the old one is
// replaced; saving it asks for a name.
TEST_F(WS2Pict, AKeptDamagedPictureGivesItsReadablePartAsANewPicture) {
  const std::string bad = (folder / "BAD.PCT").string();
  std::ofstream(bad, std::ios::binary) << "streckfaktor(30)\r\nobj(\"Q\",punkt,p(1,2))\r\n"
                                          "kschr(\"Q = punkt\",\"Q\",[\"Q\"])\r\nobj(\"R\",punkt,p(3,\r\n";
  pt("A", 1, 1);
  // Keep the file, then save the old picture first and cancel its save: nothing changes.
  test_PushModalHook([](Win dlg) { test_PressText(dlg, "no"); });
  test_PushModalHook([](Win dlg) { test_PressText(dlg, "yes"); });
  dialogs_answer({bad});
  EXPECT_FALSE(loadpict());
  EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(questions(), 2);
  // Keep the file, and go on without saving the old picture.
  test_ClearModalHooks();
  test_PushModalHook([](Win dlg) { test_PressText(dlg, "no"); });
  test_PushModalHook([](Win dlg) { test_PressText(dlg, "no"); });
  asked.clear();
  dialogs_answer({bad});
  ASSERT_TRUE(loadpict());
  EXPECT_EQ(questions(), 2);
  EXPECT_EQ(names(), (std::vector<std::string>{"Q"}));
  EXPECT_EQ(facts().picture.kschr.size(), 1u);
  EXPECT_EQ(facts().picture.streckfaktor.get()->f, 30.0);
  EXPECT_EQ(facts().file.datei.get(), nullptr);
  EXPECT_TRUE(construction_changed());
  EXPECT_TRUE(fs::exists(bad));
  // Its save asks for a name.
  asked.clear();
  dialogs_answer({(folder / "rescued").string()});
  ASSERT_TRUE(savepict());
  EXPECT_EQ(asked.size(), 1u);
  PictureFacts back;
  ASSERT_TRUE(consult_section(back, folder / "RESCUED.PCT"));
  EXPECT_EQ(back.obj.size(), 1u);
}

TEST_F(WS2Pict, PrintingGivesOnePageAndLeavesEveryCoordinate) {
  pt("A", 10, 20);
  pt("B", 110, 20);
  put("s", so::s(n("A"), n("B")));
  facts().picture.obj.add({"a", so::zahl(), ao::r(2.25)});
  facts().picture.kschr.add({"A = punkt", "A", {"A"}});
  const auto before = facts().picture.obj.all();
  const fs::path pdf = folder / "page.pdf";
  print_SetOutputFile(pdf.string());
  ASSERT_TRUE(printpict());
  const auto after = facts().picture.obj.all();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(after[i] == before[i]) << i;
  ASSERT_TRUE(fs::exists(pdf));
  std::ifstream in(pdf, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
  std::size_t pages = 0;
  for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
    if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
  EXPECT_EQ(pages, 1u);
  // An empty figure prints nothing.
  facts().picture.obj.clear();
  fs::remove(pdf);
  test_PushModalHook([](Win dlg) { test_Key(dlg, k_enter); });
  EXPECT_TRUE(printpict());
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(WS2Pict, PrintingWithoutAPrinterSaysWhichFileThePageWentTo) {
  pt("A", 10, 20);
  facts().language.mess.add({"n", 1214, {"%1"}, "Printed to %1."});
  print_SetOutputFile("");
  fs::current_path(folder);
  std::string said;
  test_SetModalHook([&](Win dlg) {
    for (const std::string& t : test_Texts(dlg)) said += t;
    test_Key(dlg, k_enter);
  });
  ASSERT_TRUE(printpict());
  const std::string pdf = print_FallbackFile();
  if (pdf.empty()) {
    // A printer of the system took the job: nothing to say.
    EXPECT_TRUE(said.empty()) << said;
    return;
  }
  EXPECT_TRUE(fs::exists(pdf));
  EXPECT_NE(said.find("Printed to " + pdf), std::string::npos) << said;
  // A file chosen for the job is no fallback: nothing is said.
  said.clear();
  print_SetOutputFile((folder / "chosen.pdf").string());
  ASSERT_TRUE(printpict());
  EXPECT_TRUE(print_FallbackFile().empty());
  EXPECT_TRUE(said.empty()) << said;
}

TEST_F(WS2Pict, TheWorkingFolderIsChosenAndMadeAfterTheQuestion) {
  const fs::path fresh = folder / "NEU" / "KURS1";
  // Cancelled, then the same folder: a beep each, nothing changes.
  dialogs_answer({"", folder.string(), fresh.string(), fresh.string()});
  test_ClearTones();
  EXPECT_TRUE(workingDir());
  EXPECT_TRUE(workingDir());
  EXPECT_EQ(test_Tones().size(), 2u);
  EXPECT_EQ(facts().window.workpath.get()->dir, folder.string());
  // A folder that does not exist: "no" keeps everything as it was.
  test_PushModalHook([](Win dlg) { test_PressText(dlg, "no"); });
  EXPECT_TRUE(workingDir());
  EXPECT_FALSE(fs::exists(folder / "NEU"));
  EXPECT_EQ(facts().window.workpath.get()->dir, folder.string());
  // "yes" makes it with its parents and moves the program there.
  test_PushModalHook([](Win dlg) { test_PressText(dlg, "yes"); });
  test_SetModalHook([](Win dlg) { test_Key(dlg, k_enter); });
  workingDir();
  EXPECT_TRUE(fs::is_directory(fresh));
  EXPECT_EQ(facts().window.workpath.get()->dir, fresh.string());
  EXPECT_EQ(fs::current_path(), fresh);
}

}  // namespace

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

TEST_F(WS2Pict, ADamagedOrMissingPictureLeavesTheOldOneInFull) {
  pt("A", 1, 1);
  std::ofstream(folder / "BAD.PCT", std::ios::binary) << "obj(\"Q\",punkt,p(1,\r\n";
  test_PushModalHook([](Win dlg) { test_PressText(dlg, "no"); });
  dialogs_answer({(folder / "BAD.PCT").string(), (folder / "NONE.PCT").string()});
  EXPECT_FALSE(loadpict());
  EXPECT_FALSE(loadpict());
  EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
  EXPECT_TRUE(fs::exists(folder / "BAD.PCT"));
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

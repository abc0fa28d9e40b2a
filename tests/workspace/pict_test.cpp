// The picture commands, the working folder and printing, through their
// dialogs answered by the test hooks.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/print.h"
#include "shell/folders.h"
#include "platform/toolbar.h"
#include "workspace/drawing.h"
#include "workspace/files.h"
#include "drawing_fixture.h"
#include "kernel/winnames.h"
#include "workspace/tables.h"

namespace fs = std::filesystem;

namespace {

using so::n;

class WS2Pict : public ws2::Figure {
 public:
  void SetUp() override {
    Figure::SetUp();
    task = vpi_CreateTaskWin(wsf_titlebar | wsf_close, [](Win, const Event&) { return false; }, Term::atom(at::no_menu),
                             winname::task, "TARVEK");
    facts().window.w_handle.add({winname::task, task});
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
    file_facts().datei.clear();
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
  EXPECT_EQ(file_facts().datei.get()->file, (folder / "TRIANGLE.PCT").string());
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
      EXPECT_EQ(file_facts().datei.get()->file, (folder / c.written).string());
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
      {"a picture after a menu command that changed nothing", "tarvek", ".PCT", true, false, 0},
  };
  for (const Case& c : cases) {
    facts().picture.obj.clear();
    facts().session.last_op.clear();
    pt("A", 1, 1);
    mark_construction_saved();
    if (c.changed) pt("B", 2, 2);
    if (c.last_op) facts().session.last_op.set({1012});
    facts().config.sys.set({c.mode});
    file_facts().datei.set({c.ext, (folder / (std::string("X") + c.ext)).string()});
    test_ClearModalHooks();
    test_SetModalHook([](Win dlg) { test_PressText(dlg, "no"); });
    EXPECT_TRUE(aske_save_old()) << c.what;
    EXPECT_EQ(questions(), c.questions) << c.what;
  }
}

TEST_F(WS2Pict, ADragIsAChangeThatNewPictureAsksAbout) {
  struct Case {
    const char* what;
    std::vector<Pnt> moves;  // between press and release at (100, 100)
    bool changed;
  } cases[] = {
      {"a press and release", {}, false},
      {"the point picked, not moved", {{103, 100}}, false},
      {"the point dragged", {{103, 100}, {160, 140}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    facts().picture.obj.clear();
    pt("A", 100, 100);
    mark_construction_saved();
    ASSERT_TRUE(mouseEv(win, "down", {100, 100}, 0));
    for (Pnt p : c.moves) mouseEv(win, "move", p, 0);
    mouseEv(win, "up", c.moves.empty() ? Pnt{100, 100} : c.moves.back(), 0);
    EXPECT_EQ(construction_changed(), c.changed);
    test_ClearModalHooks();
    test_SetModalHook([](Win dlg) { test_PressText(dlg, "no"); });
    EXPECT_TRUE(newpict());
    EXPECT_EQ(questions(), c.changed ? 1 : 0);
    EXPECT_FALSE(construction_changed()) << "the new picture is unchanged";
  }
  // The recomputation alone (a locus traced, which puts its point back) is none.
  pt("A", 1, 1);
  mark_construction_saved();
  vary3("p", "A", 50, 50, 0);
  vary3("p", "A", 1, 1, 0);
  EXPECT_FALSE(construction_changed());
}

TEST_F(WS2Pict, SaveOfATaskFileAsksForANameAndACancelledSaveKeepsThePicture) {
  pt("A", 1, 1);
  file_facts().datei.set({".KON", (folder / "TASK.KON").string()});
  dialogs_answer({""});
  EXPECT_FALSE(savepict());
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_FALSE(fs::exists(folder / "TASK.KON"));
  // "yes" to the question, then cancel: the new picture is abandoned.
  file_facts().datei.clear();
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
  EXPECT_EQ(file_facts().datei.get(), nullptr);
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

// A picture whose lines end in CR alone loads whole and saves whole; one
// with a fact on a line that cannot be read is damaged: the question, its
// readable part as a new picture, and the file never saved over.
TEST_F(WS2Pict, EveryLineEndAndEveryFactOfALineIsRead) {
  const std::string cr = (folder / "SEG1CR.PCT").string();
  std::ofstream(cr, std::ios::binary)
      << "streckfaktor(26)\rkschr(\"A = point\",\"A\",[\"A\"])\rkschr(\"B = point\",\"B\",[\"B\"])\r"
         "obj(\"A\",punkt,p(100,240))\robj(\"B\",punkt,p(360,200))\r"
         "obj(\"a\",g(n(\"A\"),n(\"B\")),g(p(100,240),v(260,-40)))\r";
  dialogs_answer({cr});
  ASSERT_TRUE(loadpict());
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "a"}));
  EXPECT_EQ(facts().picture.kschr.size(), 2u);
  ASSERT_TRUE(savepict());
  PictureFacts back;
  ASSERT_TRUE(consult_section(back, cr));
  EXPECT_EQ(back.obj.size(), 3u);
  EXPECT_EQ(questions(), 0);

  const std::string two = (folder / "TWOPERLINE.PCT").string();
  const std::string bytes = "streckfaktor(26)\r\nobj(\"P\",punkt,p(100,240)) obj(\"Q\",punkt,p(360,200))\r\n"
                            "obj(\"R\",punkt,p(10,20))trailing junk\r\n";
  std::ofstream(two, std::ios::binary) << bytes;
  test_PushModalHook([](Win dlg) { test_PressText(dlg, "no"); });  // keep the damaged file
  asked.clear();
  dialogs_answer({two, ""});
  ASSERT_TRUE(loadpict());
  EXPECT_EQ(questions(), 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"P", "Q", "R"}));
  EXPECT_FALSE(savepict());  // asks for a name, and the answer is Cancel
  EXPECT_EQ(asked.size(), 2u);
  std::ifstream in(two, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

// "Do you really want to delete SEG1.PCT?" closed with its close box keeps the file.
TEST_F(WS2Pict, ADeletionQuestionClosedByItsCloseBoxKeepsTheFile) {
  facts().language.mess.add({"w", 1010, {"%1"}, "Delete %1?"});
  std::ofstream(folder / "SEG1.PCT", std::ios::binary) << "streckfaktor(26)\r\n";
  test_PushModalHook([](Win dlg) {  // the list of pictures: SEG1.PCT
    for (const TestCtl& c : test_Controls(dlg))
      if (c.kind == wc_lbox) lbox_SetSel(c.win, 0, true);
    test_PressId(dlg, 1);
  });
  std::vector<std::string> texts;
  test_PushModalHook([&](Win dlg) {
    texts = test_Texts(dlg);
    test_Close(dlg);
  });
  EXPECT_TRUE(delpict());
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "Delete SEG1.PCT?");
  EXPECT_TRUE(fs::exists(folder / "SEG1.PCT"));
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
  test_SetCommonDialogHook([](const CommonRequest&) { return std::optional<CommonAnswer>(CommonAnswer{}); });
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

TEST_F(WS2Pict, PrintingAsksWhereThePageGoesAndProposesAPdfFileNamedAfterThePicture) {
  pt("A", 10, 20);
  std::vector<std::string> proposed;
  const fs::path pdf = folder / "chosen.pdf";
  std::vector<std::string> answers = {"", pdf.string()};
  test_SetCommonDialogHook([&](const CommonRequest& rq) -> std::optional<CommonAnswer> {
    if (rq.kind != CommonRequest::print_setup) return std::nullopt;
    proposed.push_back(rq.proposed_name);
    const std::string a = answers[proposed.size() - 1];
    if (a.empty()) return std::nullopt;
    CommonAnswer answer;
    answer.text = a;
    return answer;
  });
  // Cancelled: nothing is printed, and nothing is said.
  EXPECT_TRUE(printpict());
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_EQ(questions(), 0);
  EXPECT_TRUE(printpict());
  EXPECT_TRUE(fs::exists(pdf));
  ASSERT_EQ(proposed.size(), 2u);
  EXPECT_EQ(proposed[0], fs::path(get_filename()).replace_extension(".pdf").string());
  EXPECT_EQ(questions(), 0);
}

// A printed page read back: its words with their boxes (pdftotext -bbox) and
// its first page as pixels (pdftoppm, without smoothing), in PDF points.
struct PdfWord {
  int page = 0;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::string text;
};
struct PdfPage {
  int width = 0, height = 0;  // pixels = points
  std::vector<unsigned char> rgb;
  bool dark(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return p[0] < 100 && p[1] < 100 && p[2] < 100;
  }
  bool coloured(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 60;
  }
};

std::string run_tool(const std::string& command) {
  std::string out;
  if (FILE* f = ::popen(command.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    ::pclose(f);
  }
  return out;
}

double attr(const std::string& tag, const std::string& name) {
  const std::size_t at = tag.find(name + "=\"");
  return at == std::string::npos ? -1 : std::stod(tag.substr(at + name.size() + 2));
}

std::vector<PdfWord> pdf_words(const fs::path& pdf, double& page_w, double& page_h) {
  const std::string html = run_tool("pdftotext -bbox '" + pdf.string() + "' - 2>/dev/null");
  std::vector<PdfWord> words;
  int page = 0;
  for (std::size_t at = 0; (at = html.find('<', at)) != std::string::npos; ++at) {
    const std::size_t end = html.find('>', at);
    const std::string tag = html.substr(at, end - at);
    if (tag.rfind("<page ", 0) == 0) {
      ++page;
      page_w = attr(tag, "width");
      page_h = attr(tag, "height");
    } else if (tag.rfind("<word ", 0) == 0) {
      PdfWord w{page, attr(tag, "xMin"), attr(tag, "yMin"), attr(tag, "xMax"), attr(tag, "yMax"), {}};
      w.text = html.substr(end + 1, html.find('<', end) - end - 1);
      words.push_back(w);
    }
  }
  return words;
}

PdfPage first_page(const fs::path& pdf) {
  const std::string ppm = run_tool("pdftoppm -r 72 -f 1 -l 1 -aa no -aaVector no '" + pdf.string() + "' 2>/dev/null");
  PdfPage p;
  std::size_t at = 0;
  std::string fields[4];
  for (int i = 0; i < 4; ++i) {  // P6, width, height, maximum
    while (at < ppm.size() && std::isspace(static_cast<unsigned char>(ppm[at]))) ++at;
    while (at < ppm.size() && !std::isspace(static_cast<unsigned char>(ppm[at]))) fields[i] += ppm[at++];
  }
  if (fields[0] != "P6") return p;
  ++at;
  p.width = std::stoi(fields[1]);
  p.height = std::stoi(fields[2]);
  p.rgb.assign(ppm.begin() + static_cast<std::ptrdiff_t>(at), ppm.end());
  if (p.rgb.size() < static_cast<std::size_t>(p.width) * p.height * 3) p.width = p.height = 0;
  return p;
}

// The frame: the outermost rows and columns drawn dark over most of the frame's length.
struct Box {
  int left = -1, top = -1, right = -1, bottom = -1;
};
Box find_frame(const PdfPage& p) {
  Box b;
  for (int y = 0; y < p.height; ++y) {
    int run = 0, best = 0;
    for (int x = 0; x < p.width; ++x) best = std::max(best, run = p.dark(x, y) ? run + 1 : 0);
    if (best > p.width / 3) {
      if (b.top < 0) b.top = y;
      b.bottom = y;
    }
  }
  for (int x = 0; x < p.width && b.top >= 0; ++x) {
    int n = 0;
    for (int y = b.top; y <= b.bottom; ++y) n += p.dark(x, y);
    if (n > (b.bottom - b.top) * 9 / 10) {
      if (b.left < 0) b.left = x;
      b.right = x;
    }
  }
  return b;
}

TEST_F(WS2Pict, ThePrintedPageKeepsTheFigureInsideItsFrameAndTheTextsBelowItUncut) {
  ASSERT_FALSE(run_tool("command -v pdftotext pdftoppm").empty()) << "poppler-utils is needed (scripts/setup.sh)";
  // Points at the four edges of the drawing window's visible area (400 x 325,
  // the measuring strip above y 25), a circle much larger than the window.
  pt("West", 2, 170);
  pt("East", 398, 170);
  pt("North", 200, 27);
  pt("South", 200, 323);
  put("s", so::s(n("West"), n("East")));
  facts().picture.obj.add({"k", so::zahl(), ao::k(200, 170, 900)});
  for (int i = 1; i <= 30; ++i) facts().picture.obj.add({std::string("z").append(std::to_string(i)), so::zahl(), ao::r(i + 0.25)});
  // A program longer than one page, with a line longer than the page is wide.
  constexpr int kLines = 90;
  for (int i = 1; i <= kLines; ++i) {
    std::string line = "Step";
    line += std::to_string(i) + " = point";
    facts().picture.kschr.add({line, "", {}});
  }
  std::string long_line = "Long";
  for (int i = 0; i < 60; ++i) long_line.append(" word").append(std::to_string(i));
  facts().picture.kschr.add({long_line, "", {}});
  const fs::path pdf = folder / "page.pdf";
  print_SetOutputFile(pdf.string());
  test_SetCommonDialogHook([](const CommonRequest&) { return std::optional<CommonAnswer>(CommonAnswer{}); });
  ASSERT_TRUE(printpict());
  ASSERT_TRUE(fs::exists(pdf));

  double page_w = 0, page_h = 0;
  const std::vector<PdfWord> words = pdf_words(pdf, page_w, page_h);
  const PdfPage page = first_page(pdf);
  ASSERT_GT(page.width, 0);
  ASSERT_FALSE(words.empty());
  const Box frame = find_frame(page);
  ASSERT_GE(frame.top, 0);
  ASSERT_LT(frame.top, frame.bottom);
  ASSERT_LT(frame.left, frame.right);
  const auto inside_frame = [&](const PdfWord& w) {
    return w.page == 1 && w.x0 > frame.left && w.x1 < frame.right && w.y0 > frame.top && w.y1 < frame.bottom;
  };
  // Nothing of the figure is drawn outside the frame: only black texts are.
  int outside = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if ((x < frame.left || x > frame.right || y < frame.top || y > frame.bottom) && page.coloured(x, y)) ++outside;
  EXPECT_EQ(outside, 0);
  // The labels of the points at the edges are whole inside the frame.
  for (const char* label : {"West", "East", "North", "South"}) {
    const auto it = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == label; });
    ASSERT_NE(it, words.end()) << label;
    EXPECT_TRUE(inside_frame(*it)) << label << " at " << it->x0 << "," << it->y0 << " - " << it->x1 << "," << it->y1
                                   << " frame " << frame.left << "," << frame.top << " - " << frame.right << ","
                                   << frame.bottom;
  }
  // Every other word is a text of the page: the file name above the frame,
  // the numbers and the program below it; all on the paper, none in the frame.
  std::vector<std::string> steps;
  std::string long_words;
  int numbers = 0;
  for (const PdfWord& w : words) {
    const std::string t = w.text;
    // The labels of the figure (those of the segment and the circle may lie outside the window).
    if (t == "West" || t == "East" || t == "North" || t == "South" || t == "s" || t == "k") continue;
    EXPECT_GE(w.x0, 0) << t;
    EXPECT_LE(w.x1, page_w) << t;
    EXPECT_LE(w.y1, page_h) << t;
    EXPECT_FALSE(w.page == 1 && w.y1 > frame.top && w.y0 < frame.bottom) << t << " overlaps the frame";
    if (w.page == 1 && w.y1 <= frame.top) continue;  // the file name
    if (t.rfind("Step", 0) == 0) steps.push_back(t);
    if (t.rfind("z", 0) == 0 && t.find('=') != std::string::npos) ++numbers;
    if (t == "Long" || t.rfind("word", 0) == 0) long_words += (long_words.empty() ? "" : " ") + t;
  }
  EXPECT_EQ(numbers, 30);
  ASSERT_EQ(steps.size(), static_cast<std::size_t>(kLines));
  for (int i = 0; i < kLines; ++i) {
    std::string step = "Step";
    step += std::to_string(i + 1);
    EXPECT_EQ(steps[static_cast<std::size_t>(i)], step);
  }
  EXPECT_EQ(long_words, long_line);
  EXPECT_GT(words.back().page, 1);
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

// A working folder that has gone (deleted, unmounted) while the program runs:
// the dialog opens at the nearest folder that is still there, and another
// working folder can be chosen.
TEST_F(WS2Pict, AWorkingFolderThatHasGoneLeavesTheDialogOpenAtTheNearestFolder) {
  const fs::path keep = shell::program_folder();
  fs::create_directories(folder / "EXE");
  fs::create_directories(folder / "USER");
  std::ofstream(folder / "PLAIN") << "a file, no folder";
  shell::set_program_folder(folder / "EXE");
  fs::current_path(folder);
  struct Case {
    fs::path gone;   // the recorded working folder
    fs::path start;  // where the dialog opens
  };
  const Case cases[] = {
      {folder / "KURS" / "A", folder},
      {folder / "PLAIN" / "A", folder},
      {fs::path("NOWHERE") / "A", folder / "USER"},  // no parent of it left: the program tree's USER
  };
  for (const Case& c : cases) {
    facts().window.workpath.set({c.gone.string()});
    std::vector<std::string> starts;
    test_SetCommonDialogHook([&](const CommonRequest& rq) -> std::optional<CommonAnswer> {
      starts.push_back(rq.start_folder);
      return std::nullopt;
    });
    test_ClearTones();
    EXPECT_TRUE(workingDir()) << c.gone;
    ASSERT_EQ(starts.size(), 1u) << c.gone;
    EXPECT_EQ(fs::path(starts[0]), c.start) << c.gone;
    EXPECT_EQ(fs::current_path(), c.start) << c.gone;
    EXPECT_EQ(test_Tones().size(), 1u) << "cancelled";
    EXPECT_EQ(facts().window.workpath.get()->dir, c.gone.string());
  }
  // Another folder is taken.
  facts().window.workpath.set({(folder / "KURS" / "A").string()});
  dialogs_answer({(folder / "USER").string()});
  test_SetModalHook([](Win dlg) { test_Key(dlg, k_enter); });
  workingDir();
  EXPECT_EQ(facts().window.workpath.get()->dir, (folder / "USER").string());
  shell::set_program_folder(keep);
}

}  // namespace

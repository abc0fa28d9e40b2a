// File dialogs, printing, outside processes, tones and editors.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fixture.h"
#include "platform/edit.h"
#include "platform/print.h"
#include "platform/services.h"

namespace fs = std::filesystem;

namespace {
// A scratch folder of this process: runs side by side (several suites, several
// users of one temporary folder such as /dev/shm) never share one.
// The folders are removed when the process ends.
fs::path temp_dir(const std::string& name) {
  struct Made {
    std::vector<fs::path> folders;
    ~Made() {
      std::error_code ec;
      for (const auto& f : folders) fs::remove_all(f, ec);
    }
  };
  static Made made;
  fs::path d = fs::temp_directory_path() / ("tarvek_platform_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  made.folders.push_back(d);
  return d;
}
CommonHook answer(std::string text, int filter = 0) {
  return [text, filter](const CommonRequest&) { return std::optional<CommonAnswer>(CommonAnswer{text, filter, 0, {}}); };
}
const std::vector<FileFilter> kPictures = {{"Picture", "*.PCT"}, {"All", "*.*"}};
}  // namespace

TEST_F(PlatformTest, SaveDialogAddsExtensionJudgedOnTheFileNameAndAsksAboutTheFinalName) {
  fs::path d = temp_dir("save");
  fs::create_directories(d / "v1.2");
  struct Case {
    std::string typed;
    int filter;
    fs::path expect;
  } cases[] = {
      {"drawing", 0, d / "drawing.PCT"},
      {"v1.2/drawing", 0, d / "v1.2" / "drawing.PCT"},  // the folder's point does not count
      {"drawing.txt", 0, d / "drawing.txt"},
      {"drawing", 1, d / "drawing"},  // "*.*" has no extension to give
  };
  for (auto& c : cases) {
    test_SetCommonDialogHook(answer(c.typed, c.filter));
    auto got = dlg_GetFileName(true, "Save", kPictures, 0, d.string(), "");
    ASSERT_TRUE(got.has_value()) << c.typed;
    EXPECT_EQ(fs::path(*got), c.expect) << c.typed;
  }
  // An existing final name: asked about that name; "No" shows the dialog again.
  std::ofstream(d / "old.PCT") << "x";
  int asked = 0;
  std::string question;
  test_SetCommonDialogHook([&](const CommonRequest&) {
    return std::optional<CommonAnswer>(CommonAnswer{asked == 0 ? "old" : "new", 0, 0, {}});
  });
  test_SetModalHook([&](Win dlg) {
    question = test_Texts(dlg).at(0);
    ++asked;
    test_PressText(dlg, "No");
  });
  auto got = dlg_GetFileName(true, "Save", kPictures, 0, d.string(), "");
  EXPECT_EQ(asked, 1);
  EXPECT_NE(question.find("old.PCT"), std::string::npos);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(fs::path(*got), d / "new.PCT");
  // Closing the question, or Esc, keeps the old file too.
  for (bool esc : {false, true}) {
    asked = 0;
    test_SetModalHook([&](Win dlg) {
      ++asked;
      if (esc) test_Key(dlg, k_esc, 0);
      else test_Close(dlg);
    });
    got = dlg_GetFileName(true, "Save", kPictures, 0, d.string(), "");
    EXPECT_EQ(asked, 1) << esc;
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(fs::path(*got), d / "new.PCT") << esc;
  }
  test_SetCommonDialogHook([](const CommonRequest&) { return std::optional<CommonAnswer>(); });
  EXPECT_FALSE(dlg_GetFileName(false, "Open", kPictures, 0, d.string(), "").has_value());
}

TEST_F(PlatformTest, PdfJobWritesItsTextWithPrinterMapping) {
  fs::path d = temp_dir("print");
  fs::path pdf = d / "job.pdf";
  test_SetCommonDialogHook(answer(pdf.string()));
  ASSERT_TRUE(dlg_PrintSetup());
  Win job = print_StartJob("Print Picture");
  ASSERT_NE(job, 0);
  std::int64_t dpi = win_GetAttrVal(job, attr_printer_vres);
  EXPECT_GT(dpi, 0);
  win_SetMapMode(job, mm_anisotropic);
  std::int64_t sv = win_GetAttrVal(job, attr_screen_vres), sh = win_GetAttrVal(job, attr_screen_hres);
  win_SetMapScale(job, {0, 0}, {int(sv), int(sh)}, {0, 0}, {int(dpi), int(win_GetAttrVal(job, attr_printer_hres))});
  print_StartPage(job);
  win_SetFont(job, font_Create(ff_courier, 0, 12));
  draw_Text(job, 50, 100, "Triangle ABC");
  draw_Line(job, {50, 120}, {300, 120});
  print_EndPage(job);
  print_EndJob(job);
  EXPECT_FALSE(win_IsValid(job));
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_GT(fs::file_size(pdf), 500u);
  QProcess gs;
  gs.start("gs", {"-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=txtwrite", "-sOutputFile=-", QString::fromStdString(pdf.string())});
  if (!gs.waitForFinished(20000) || gs.exitCode() != 0) GTEST_SKIP() << "no text extraction here";
  QByteArray text = gs.readAllStandardOutput();
  EXPECT_TRUE(text.contains("Triangle")) << text.toStdString();
  EXPECT_TRUE(text.contains("ABC")) << text.toStdString();
  // Cancelling the set-up fails it.
  test_SetCommonDialogHook([](const CommonRequest&) { return std::optional<CommonAnswer>(); });
  EXPECT_FALSE(dlg_PrintSetup());
  print_SetOutputFile("");
}

TEST_F(PlatformTest, EndOfAnOutsideProgramArrivesAsEvent29AtTheTaskWindow) {
  task_rec.take = {e_endapplication};
  fs::path d = temp_dir("proc");
  // The argument list is passed as it is, without a shell: the ";" stays in the argument.
  const long first = vpi_CreateProcess("/bin/sh", {"-c", "printf '%s' \"$0\" > out.txt; echo report; exit 3", "a;b c"},
                                       d.string());
  ASSERT_NE(first, 0);
  for (int i = 0; i < 500 && task_rec.count(e_endapplication) == 0; ++i) {
    vpi_ProcessEvents();
    vpi_Sleep(1);
  }
  ASSERT_EQ(task_rec.count(e_endapplication), 1);
  std::ifstream in(d / "out.txt");
  std::string got((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(got, "a;b c");
  // The event says which process ended, how, and what it wrote.
  const Event& end = *task_rec.last(e_endapplication);
  EXPECT_EQ(end.data, first);
  EXPECT_EQ(end.id, 3);
  EXPECT_EQ(end.text, "report\n");
  EXPECT_EQ(vpi_CreateProcess((d / "no-such-program").string(), {}), 0);
  // A program past its time is stopped, and its end says so.
  const long slow = vpi_CreateProcess("/bin/sleep", {"30"}, d.string(), 200);
  ASSERT_NE(slow, 0);
  for (int i = 0; i < 3000 && task_rec.count(e_endapplication) == 1; ++i) {
    vpi_ProcessEvents();
    vpi_Sleep(1);
  }
  ASSERT_EQ(task_rec.count(e_endapplication), 2);
  EXPECT_EQ(task_rec.last(e_endapplication)->data, slow);
  EXPECT_EQ(task_rec.last(e_endapplication)->id, -1);
}

TEST_F(PlatformTest, TonesAreRecorded) {
  sound_Tone(1000, 100);
  sound_Tone(165, 150);
  EXPECT_EQ(test_Tones(), (std::vector<Tone>{{1000, 100}, {165, 150}}));
  test_ClearTones();
  EXPECT_TRUE(test_Tones().empty());
}

TEST_F(PlatformTest, EditorHandlerFirstThenTypingUndoSearchReplace) {
  Recorder rec;
  Win e = edit_Create(w_toplevel, Rct{0, 0, 300, 200}, "prog", task, 0, Font{}, false, false, "A = p(1,2)\n", 1,
                      [&](Win w, const Event& ev) {
                        rec.events.push_back(ev);
                        if (ev.type == e_char && ev.key == k_f2) return true;   // taken: not typed
                        if (ev.type == e_char && ev.key == k_enter && ev.mod == mod_shift) {
                          edit_Enter(w);
                          return true;
                        }
                        return false;
                      });
  win_SetFocus(e);
  edit_FileEnd(e);
  test_Key(e, 'B');
  test_Key(e, k_f2);
  test_Key(e, k_enter, mod_shift);
  test_Key(e, 'C');
  EXPECT_EQ(edit_GetText(e), "A = p(1,2)\nB\nC");
  EXPECT_EQ(rec.count(e_char), 4);
  EXPECT_EQ(edit_GetNumberOfLines(e), 3);
  EXPECT_EQ(edit_GetLine(e, 2), "B");
  edit_Undo(e);
  EXPECT_EQ(edit_GetText(e), "A = p(1,2)\nB\n");
  edit_Redo(e);
  EXPECT_EQ(edit_GetText(e), "A = p(1,2)\nB\nC");
  edit_SetPos(e, 1);
  EXPECT_TRUE(edit_Search(e, "p("));
  EXPECT_EQ(edit_GetSelection(e).from, 5);
  EXPECT_EQ(edit_GetSelectedText(e), "p(");
  EXPECT_FALSE(edit_Search(e, "zzz"));
  EXPECT_EQ(edit_Replace(e, "p(", "q("), 1);
  edit_SetSelection(e, 1, 2);
  edit_Delete(e);
  edit_PasteStr(e, 1, "Z");
  EXPECT_EQ(edit_GetText(e), "Z = q(1,2)\nB\nC");
  test_PushModalHook([](Win d) {
    win_SetText(win_GetCtlHandle(d, 101), "B");
    test_PressId(d, 1);
  });
  edit_SetPos(e, 1);
  EXPECT_TRUE(edit_SearchDlg(e));
  EXPECT_EQ(edit_GetSelection(e).from, 12);
  EXPECT_TRUE(edit_SearchAgain(e));  // wraps round to the same hit
}

// With its switch on, an editor starts the line after Enter at the
// indentation of the line the caret was on (as far as it reaches before the
// caret); one undo takes the break back. The program's line break does the same.
TEST_F(PlatformTest, EditorsIndentANewLineWhereTheirSwitchIsOn) {
  struct Case {
    bool wrap, indent;
    std::string text;
    int caret;
    bool program_break;
    std::string after;
  } cases[] = {
      {false, true, "  A = p\nB", 8, false, "  A = p\n  x\nB"},
      {true, true, "\t x", 4, false, "\t x\n\t x"},
      {false, false, "  A = p", 8, false, "  A = p\nx"},
      {false, true, "  ab", 4, true, "  a\n  xb"},
      {false, true, "    a", 3, false, "  \n  x  a"},
      {true, true, "a", 2, false, "a\nx"},
  };
  for (const Case& c : cases) {
    auto create = c.wrap ? edit_CreateWrap : edit_Create;
    Win e = create(w_toplevel, Rct{0, 0, 300, 200}, "note", task, 0, Font{}, false, c.indent, c.text, c.caret,
                   [](Win, const Event&) { return false; });
    win_SetFocus(e);
    if (c.program_break) edit_Enter(e);
    else test_Key(e, k_enter);
    test_Key(e, 'x');
    EXPECT_EQ(edit_GetText(e), c.after) << c.text;
    edit_Undo(e);
    edit_Undo(e);
    EXPECT_EQ(edit_GetText(e), c.text) << c.text;
    win_Destroy(e);
  }
  // A read-only editor takes no line break, the program's neither.
  Win e = edit_Create(w_toplevel, Rct{0, 0, 300, 200}, "prog", task, 0, Font{}, true, true, "  a", 4,
                      [](Win, const Event&) { return false; });
  test_Key(e, k_enter);
  edit_Enter(e);
  EXPECT_EQ(edit_GetText(e), "  a");
  win_Destroy(e);
}

// An editor whose handler takes the right click (to show its own pop-up menu)
// opens no built-in menu as well; one whose handler leaves it does.
TEST_F(PlatformTest, EditorRightClickTakenByTheHandlerOpensNoSecondMenu) {
  for (bool taken : {true, false}) {
    Win e = edit_Create(w_toplevel, Rct{0, 0, 300, 200}, "prog", task, 0, Font{}, false, false, "A = point\n", 1,
                        [taken](Win, const Event& ev) { return taken && ev.type == e_mousedown && ev.button == mouse_right; });
    QPlainTextEdit* editor = nullptr;
    for (QWidget* w : QApplication::allWidgets())
      if (auto* p = qobject_cast<QPlainTextEdit*>(w); p && p->isVisible()) editor = p;
    ASSERT_TRUE(editor);
    // As the display sends them: the press, then the context-menu request, to the text area.
    QWidget* area = editor->viewport();
    const QPointF at(20, 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, area->mapToGlobal(at), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(area, &press);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(20, 10), editor->viewport()->mapToGlobal(QPoint(20, 10)));
    QApplication::sendEvent(editor->viewport(), &menu);
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_EQ(popup != nullptr, !taken) << taken;
    if (popup) popup->close();
    win_Destroy(e);
    vpi_ProcessEvents();
  }
}

// Pasting from a clipboard or selection that holds nothing (under X: that no
// client owns) leaves an editor's text as it was: a middle click, the paste
// command and a dialog's multi-line field alike. What it holds is pasted.
TEST_F(PlatformTest, EditorsPasteNothingFromAnEmptyClipboardOrSelection) {
  QClipboard* cb = QGuiApplication::clipboard();
  auto middle_click = [](QPlainTextEdit* ed) {
    QWidget* area = ed->viewport();
    const QPointF at(20, 10);
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent ev(type, at, area->mapToGlobal(at), Qt::MiddleButton,
                     type == QEvent::MouseButtonPress ? Qt::MiddleButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(area, &ev);
    }
  };
  auto empty_both = [cb](bool no_data) {
    for (auto mode : {QClipboard::Clipboard, QClipboard::Selection}) {
      if (mode == QClipboard::Selection && !cb->supportsSelection()) continue;
      if (no_data) cb->clear(mode);
      else cb->setMimeData(new QMimeData, mode);
    }
    vpi_ProcessEvents();
  };
  Win e = edit_Create(w_toplevel, Rct{0, 0, 300, 200}, "prog", task, 0, Font{}, false, false, "A = point\n", 1,
                      [](Win, const Event&) { return false; });
  QPlainTextEdit* editor = nullptr;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* p = qobject_cast<QPlainTextEdit*>(w); p && p->isVisible()) editor = p;
  ASSERT_TRUE(editor);
  for (bool no_data : {true, false}) {
    empty_both(no_data);
    middle_click(editor);
    edit_Paste(e);
    EXPECT_EQ(edit_GetText(e), "A = point\n") << no_data;
  }
  cb->setText("B", QClipboard::Clipboard);
  edit_SetPos(e, 1);
  edit_Paste(e);
  EXPECT_EQ(edit_GetText(e), "BA = point\n");
  if (cb->supportsSelection()) {
    cb->setText("S", QClipboard::Selection);
    vpi_ProcessEvents();
    middle_click(editor);
    EXPECT_NE(edit_GetText(e).find('S'), std::string::npos);
  }

  empty_both(true);
  std::string answer;
  test_PushModalHook([&](Win d) {
    auto* field = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(field);
    middle_click(field);
    field->paste();
    test_PressId(d, 1);
  });
  win_CreateDynDialog(0, DlgDef{w_modal, Rct{0, 0, 200, 60}, "Note", wsf_titlebar | wsf_close},
                      {{wc_pushbutton, Rct{150, 2, 190, 14}, "OK", 1, ctl_default},
                       {wc_edit, Rct{4, 4, 140, 50}, "x", 181, ctl_multiline | ctl_wantreturn}},
                      [&](Win w, const Event& ev) {
                        if (ev.type == e_create) {
                          win_SetFocus(win_GetCtlHandle(w, 181));
                          return true;
                        }
                        if (ev.type != e_control || ev.id != 1) return false;
                        answer = win_GetText(win_GetCtlHandle(w, 181));
                        win_Destroy(w);
                        return true;
                      });
  EXPECT_EQ(answer, "x");
}

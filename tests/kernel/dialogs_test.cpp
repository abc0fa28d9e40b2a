/*
 * Runs the kernel's questions, choice lists, string lists and list printing without a user. A
 * modal call returns only when its dialog closes, so a test first queues an answer with K1Dialogs
 * and then makes the call; the answer runs while the dialog is open, notes what it sees and
 * presses a button. String lists from dialog_stringlist are modeless, so they are looked up by
 * title and pressed directly. Facts, kernel hooks and the common dialog hook are shared by the
 * whole process, so the fixtures set them up and clear them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dialog_answers.h"
#include "language_facts.h"
#include "kernel/dialogs.h"
#include "kernel/hooks.h"
#include "kernel/winnames.h"
#include "platform/print.h"

namespace {

using S = std::vector<std::string>;

// Gives each test fresh facts, a few words of the lexicon and a task window for the dialogs to
// open over. The lexicon is small on purpose: "green" and "proof" are not in it, which lets tests
// see what a word without a translation does.
class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come first, since the words and the window handle added below are facts too.
    k1_reset_facts();
    kernel_hooks() = KernelHooks{};
    facts().language.lexicon.add(fact::lexicon{"cancel", "Cancel"});
    facts().language.lexicon.add(fact::lexicon{"help", "Help"});
    facts().language.lexicon.add(fact::lexicon{"print", "Print"});
    facts().language.lexicon.add(fact::lexicon{"consequences", "Consequences"});
    facts().language.lexicon.add(fact::lexicon{"red", "Red"});
    facts().language.lexicon.add(fact::lexicon{"blue", "Blue"});
    task = vpi_CreateTaskWin(wsf_titlebar | wsf_close, [](Win, const Event&) { return false; },
                             Term::atom(at::no_menu), winname::task, "TARVEK");
    ASSERT_NE(task, 0);
    // The window is made known through this fact; without it printStrlist returns false, as
    // ListForReading checks.
    facts().window.w_handle.add(fact::w_handle{winname::task, task});
  }
  void TearDown() override {
    // The hook set by Printing holds a pointer to its fixture, so it must be gone before the
    // fixture is destroyed.
    test_SetCommonDialogHook({});
    win_Destroy(task);
    kernel_hooks() = KernelHooks{};
  }
  static Win list_of(Win dlg) { return win_GetCtlHandle(dlg, 180); }
  Win task = 0;
};

TEST_F(Dialogs, QuestionLayoutAndEditOptions) {
  K1Dialogs d;
  Win field_seen = 0;
  // The numbers are control ids: 181 is the edit field, 182 the prompt beside it, 1 the OK button
  // and 3 the help button.
  d.answer([&](Win dlg) {
    field_seen = win_GetCtlHandle(dlg, 181);
    EXPECT_EQ(win_GetText(field_seen), "abc");
    EXPECT_EQ(win_GetFocus(), field_seen);
    EXPECT_NE(win_GetCtlHandle(dlg, 182), 0);
    test_PressId(dlg, 1);
  });
  EXPECT_EQ(get_string("", 10, 10, 280, 80, 0, EditStyle::single_line, "Prompt", "abc"), "abc");
  // Shows that the answer really ran; if no dialog had opened, the checks inside it would have
  // been skipped without a sound.
  EXPECT_NE(field_seen, 0);
  ASSERT_EQ(d.shown.size(), 1u);
  EXPECT_TRUE(d.shown[0].has_text("Prompt"));
  // Help number 0: the help button is there but hidden, OK and cancel keep their places.
  bool help_hidden = false;
  // The flag starts as false, so a help button that is missing altogether fails the test just like
  // a visible one.
  for (const auto& c : d.shown[0].controls)
    if (c.id == 3) help_hidden = !c.visible;
  EXPECT_TRUE(help_hidden);

  // Several lines: Enter starts a new line instead of pressing OK.
  K1Dialogs m;
  // Enter goes in between two typed words. Had it pressed OK, the dialog would have closed with
  // "one" alone and the search for "two" would fail.
  m.answer([](Win dlg) {
    test_Type(dlg, "one");
    test_Key(dlg, k_enter);
    test_Type(dlg, "two");
    test_PressId(dlg, 1);
  });
  auto text = get_string("", 10, 10, 280, 80, 0, EditStyle::multi_line, "Text", "");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("one"), std::string::npos);
  EXPECT_NE(text->find("two"), std::string::npos);
  EXPECT_NE(text->find('\n'), std::string::npos);
  // The user typing esc answers as a cancel does.
  K1Dialogs e;
  e.answer([](Win dlg) {
    test_Type(dlg, "esc");
    test_PressId(dlg, 1);
  });
  EXPECT_EQ(get_string("", 0, -20, 200, 50, 0, EditStyle::single_line, "?", "x"), "esc");
}

// Where a question and a choice list open: over the task window, below its
// menus and bars, wherever the caller's coordinates point; a question of one
// line with its prompt beside the field and the keyboard in the field, also
// for the second of two in a row.
TEST_F(Dialogs, QuestionsAndChoiceListsOpenOverTheTaskWindow) {
  // Moves the window away from the screen's corner, so that a dialog placed at the caller's
  // coordinates would fall outside it.
  win_Move(task, Rct{100, 80, 900, 680});
  const Pnt client = test_ScreenPos(task, {0, 0});
  const Rct area = win_GetClientRect(task);
  // Turns the dialog's client area into screen coordinates and checks that it lies within the
  // client area of the task window on all four sides.
  auto over_task = [&](Win dlg) {
    const Pnt at = test_ScreenPos(dlg, {0, 0});
    const Rct r = win_GetClientRect(dlg);
    EXPECT_GE(at.y, client.y + 20) << "below the menus and the bar";
    EXPECT_GE(at.x, client.x);
    EXPECT_LE(at.x + r.right, client.x + area.right);
    EXPECT_LE(at.y + r.bottom, client.y + area.bottom);
  };
  // The second round finds a place or a focus that is right only for the first dialog.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    K1Dialogs d;
    d.answer([&](Win dlg) {
      over_task(dlg);
      Rct prompt{}, field{};
      for (const auto& l : test_DialogLayout(dlg)) {
        if (l.id == 182) prompt = l.rect;
        if (l.id == 181) field = l.rect;
      }
      EXPECT_LE(prompt.right, field.left) << "the prompt left of the field";
      // The two comparisons together say that prompt and field overlap in height, so they share a
      // line. A prompt from 10 to 30 and a field from 8 to 32 pass, since 10 < 32 and 8 < 30; a
      // prompt wholly above the field fails the second.
      EXPECT_LT(prompt.top, field.bottom);
      EXPECT_LT(field.top, prompt.bottom);
      EXPECT_EQ(win_GetFocus(), win_GetCtlHandle(dlg, 181));
      // Typed without clicking the field first, so the "P" comes back only if the keyboard is
      // already there.
      test_Type(dlg, "P");
      test_PressId(dlg, 1);
    });
    EXPECT_EQ(get_string("", 0, -20, 200, 50, 0, EditStyle::single_line, "Name of the new point:", ""), "P");
  }
  K1Dialogs c;
  c.answer([&](Win dlg) {
    over_task(dlg);
    test_PressId(dlg, 2);
  });
  wahlbox(0, 1, 0, 0, 0, 100, "", "", S{"a", "b"});
}

TEST_F(Dialogs, ChoiceListAnswers) {
  struct Case {
    int single;
    K1Dialogs::Act act;
    S chosen;
  };
  // Builds an answer that marks the given rows and presses OK. The rows are captured by copy
  // because the answer runs later, when this call has long returned.
  auto select = [](std::vector<int> rows) {
    return [rows](Win dlg) {
      for (int r : rows) lbox_SetSel(list_of(dlg), r, true);
      test_PressId(dlg, 1);
    };
  };
  const Case cases[] = {
      {1, K1Dialogs::press("OK"), {}},
      {1, K1Dialogs::press("Cancel"), {"esc"}},
      {1, K1Dialogs::key(k_esc), {"esc"}},
      {1, K1Dialogs::close(), {"esc"}},
      {1, select({1}), {"b"}},
      {0, select({2, 0}), {"a", "c"}},
      {1, [](Win dlg) { test_DblClickItem(list_of(dlg), 2); }, {"c"}},
  };
  for (const Case& c : cases) {
    K1Dialogs d;
    d.answer(c.act);
    // OK with nothing marked gives an empty list, while each way of cancelling gives the single
    // entry "esc", so a caller can tell them apart. Rows marked in the order 2, 0 come back in
    // list order as "a", "c".
    EXPECT_EQ(wahlbox(0, c.single, 0, 10, 10, 100, "Pick", "", {"a", "b", "c"}), c.chosen);
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].title, "Pick");
  }
}

// Nothing looks chosen before the user picks an entry, and Enter takes what
// OK takes: nothing, or the entry picked with the keyboard or the mouse.
TEST_F(Dialogs, ChoiceListShowsAsChosenOnlyWhatEnterTakes) {
  struct Case {
    int single;
    K1Dialogs::Act pick;
    S chosen;
  };
  const Case cases[] = {
      {1, [](Win) {}, {}},
      {0, [](Win) {}, {}},
      {1, [](Win dlg) { test_Key(dlg, k_down); }, {"a"}},
      {1, [](Win dlg) { lbox_SetSel(list_of(dlg), 1, true); }, {"b"}},
      {0, [](Win dlg) { lbox_SetSel(list_of(dlg), 2, true); }, {"c"}},
  };
  for (const Case& c : cases) {
    // The fill of each row at its right end, past its text.
    std::vector<int> before, after;
    // Reads one pixel for each of the three rows, at mid height and 4 pixels in from the right
    // end. With rows 16 high, row 1 is read 24 pixels below the top of the list.
    auto fills = [&](Win dlg) {
      std::vector<int> out;
      for (const TestCtlLayout& l : test_DialogLayout(dlg)) {
        if (l.id != 180) continue;
        const Image im = test_GrabWindow(dlg);
        for (int row = 0; row < 3; ++row)
          out.push_back(im.at(l.text_room.right - 4, l.text_room.top + row * l.row_height + l.row_height / 2));
      }
      return out;
    };
    K1Dialogs d;
    d.answer([&](Win dlg) {
      before = fills(dlg);
      c.pick(dlg);
      after = fills(dlg);
      // Enter is used here and not the OK button, as the test compares what looks chosen with what
      // Enter returns.
      test_Key(dlg, k_enter);
    });
    // The entries are given as b, a, c with sorting on, so the rows show a, b, c. That is why the
    // down key, pressed with nothing chosen, picks "a".
    EXPECT_EQ(wahlbox(0, c.single, 1, 10, 10, 100, "Pick", "", {"b", "a", "c"}), c.chosen) << c.single;
    ASSERT_EQ(before.size(), 3u);
    // All rows must look alike before the pick; a row already highlighted would differ from the
    // others.
    EXPECT_EQ(before, std::vector<int>(3, before[2])) << c.single;
    // The picked row, and only it, stands out.
    for (int row = 0; row < 3; ++row) {
      // Looks up the entry of this row in sorted order. Where nothing was picked, no row may have
      // changed its colour.
      const bool picked = !c.chosen.empty() && c.chosen[0] == S{"a", "b", "c"}[row];
      EXPECT_EQ(after[row] != before[row], picked) << c.single << " row " << row;
    }
  }
}

TEST_F(Dialogs, ChoiceListPreselectionAndSorting) {
  // Opens a list, notes its marked rows and the order of its entries, and cancels. The notes are
  // taken before any input, so they show the state in which the list opened.
  auto selected_at_start = [&](int single, int sorted, const std::string& pre) {
    K1Dialogs d;
    std::vector<int> sel;
    S items;
    d.answer([&](Win dlg) {
      sel = lbox_GetSel(list_of(dlg)).indices;
      for (int i = 0; i < lbox_CountAll(list_of(dlg)); ++i) items.push_back(lbox_GetItem(list_of(dlg), i));
      test_PressId(dlg, 2);
    });
    auto r = wahlbox(0, single, sorted, 10, 10, 100, "", pre, {"c", "a", "b"});
    EXPECT_EQ(r, (S{"esc"}));
    return std::pair{sel, items};
  };
  // In the unsorted list c, a, b the preselected "a" is row 1, counted from 0.
  EXPECT_EQ(selected_at_start(1, 0, "a"), (std::pair{std::vector<int>{1}, S{"c", "a", "b"}}));
  EXPECT_EQ(selected_at_start(1, 0, ""), (std::pair{std::vector<int>{}, S{"c", "a", "b"}}));
  // Several entries: none selected at the start, even with a preselection.
  EXPECT_EQ(selected_at_start(0, 0, "a").first, std::vector<int>{});
  // Sorted: the preselection is ignored, even when it is no entry.
  EXPECT_EQ(selected_at_start(1, 1, "zzz"), (std::pair{std::vector<int>{}, S{"a", "b", "c"}}));
  // An unsorted list with a preselection that is no entry, and bad flags: no dialog.
  K1Dialogs d;
  // These calls give no value at all, unlike a cancelled list, which gives "esc".
  EXPECT_FALSE(wahlbox(0, 1, 0, 10, 10, 100, "", "zzz", {"c", "a"}));
  EXPECT_FALSE(wahlbox(2, 1, 0, 10, 10, 100, "", "", {"c"}));
  EXPECT_FALSE(wahlbox(0, 3, 0, 10, 10, 100, "", "", {"c"}));
  EXPECT_FALSE(wahlbox(0, 1, -1, 10, 10, 100, "", "", {"c"}));
  EXPECT_TRUE(d.shown.empty());
}

TEST_F(Dialogs, ChoiceListTranslatesBothWays) {
  K1Dialogs d;
  S shown;
  d.answer([&](Win dlg) {
    for (int i = 0; i < lbox_CountAll(list_of(dlg)); ++i) shown.push_back(lbox_GetItem(list_of(dlg), i));
    lbox_SetSel(list_of(dlg), 0, true);
    lbox_SetSel(list_of(dlg), 2, true);
    test_PressId(dlg, 1);
  });
  // The first argument 1 turns translation on: the list shows "Red" and "Blue", but the answer
  // holds the original words. "green" has no lexicon entry and is shown as it is.
  EXPECT_EQ(wahlbox(1, 0, 0, 10, 10, 100, "", "", {"red", "green", "blue"}), (S{"red", "blue"}));
  EXPECT_EQ(shown, (S{"Red", "green", "Blue"}));
}

TEST_F(Dialogs, ChoiceListHeightFollowsTheEntries) {
  // Gives the height of the dialog for that many entries. It starts at 0 and is set only inside
  // the answer, so the check that h0 is above 0 also proves that the dialog opened.
  auto height = [&](int count) {
    S entries;
    for (int i = 0; i < count; ++i) entries.push_back(std::string("e").append(std::to_string(i)));
    int h = 0;
    K1Dialogs d;
    d.answer([&](Win dlg) {
      h = win_GetClientRect(dlg).bottom;
      test_PressId(dlg, 2);
    });
    wahlbox(0, 1, 0, 10, 10, 100, "", "", entries);
    return h;
  };
  const int h0 = height(0), h1 = height(1), h12 = height(12), h13 = height(13), h40 = height(40);
  ASSERT_GT(h0, 0);
  // Up to 12 entries the list grows with them (each row shown whole); more scroll in a list of 10 rows.
  EXPECT_LT(h0, h1);
  // Works out the row height in two ways. From 1 to 12 entries the list gains 11 rows; from 12 to
  // 13 it shrinks from 12 rows to 10, a loss of 2. With rows of 16 pixels that is 176 / 11 and 32
  // / 2, both 16. The tolerance is 2 pixels.
  EXPECT_NEAR(static_cast<double>(h12 - h1) / 11, static_cast<double>(h12 - h13) / 2, 2.0);
  EXPECT_LT(h13, h12);
  EXPECT_EQ(h13, h40);
}

TEST_F(Dialogs, ListForReading) {
  K1Dialogs d;
  d.answer(K1Dialogs::press("OK"));
  EXPECT_TRUE(printStrlist("Tasks", {"t1", "t2"}));
  ASSERT_EQ(d.shown.size(), 1u);
  EXPECT_EQ(d.shown[0].title, "Tasks");
  // Takes away the handle of the task window, after which the list cannot be shown.
  facts().window.w_handle.clear();
  EXPECT_FALSE(printStrlist("Tasks", {"t1"}));
}

// A modeless dialog hands its window to no hook, so this tries the handles from 1 upwards and
// returns the first valid modeless window with the title, or 0. With two windows of one title the
// lower handle wins, so tests close a dialog before opening another of the same name.
Win find_dialog(const std::string& title) {
  for (Win w = 1; w < 100000; ++w)
    if (win_IsValid(w) && win_GetType(w) == w_modeless && win_GetText(w) == title) return w;
  return 0;
}

TEST_F(Dialogs, StringListOkStartsTheProverOnlyForConsequences) {
  int proved = 0;
  // Stands in for the prover and only counts its calls.
  kernel_hooks().prove_rels = [&] {
    ++proved;
    return true;
  };
  dialog_stringlist(10, 10, 200, 150, "consequences", {"AB = CD", "g par h"});
  // The key "consequences" appears in the title through the lexicon. "proof" and the empty key
  // below have no entry there, so the title is the key itself.
  Win dlg = find_dialog("Consequences");
  ASSERT_NE(dlg, 0);
  EXPECT_EQ(win_GetText(win_GetCtlHandle(dlg, 200)), "AB = CD\ng par h\n");
  test_PressId(dlg, 1);
  EXPECT_FALSE(win_IsValid(dlg));
  EXPECT_EQ(proved, 1);
  for (const char* key : {"proof", ""}) {
    dialog_stringlist(10, 10, 200, 150, key, {"x"});
    Win other = find_dialog(key);
    ASSERT_NE(other, 0) << key;
    test_PressId(other, 1);
    EXPECT_FALSE(win_IsValid(other));
  }
  // Still 1: neither of the other two dialogs added a call.
  EXPECT_EQ(proved, 1);
}

// The number of pages of a PDF file.
int pdf_pages(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string pdf = ss.str();
  int pages = 0;
  // The page tree's own entry, "/Type /Pages", starts with the same 11 characters, so the 12
  // character comparison leaves it out of the count. An unreadable file gives 0. This counts right
  // only while the page entries stand in the file uncompressed and with this spacing.
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
  return pages;
}

// Adds to the dialog fixture a PDF file as the printer's output and a hook that answers the print
// setup, so that printing needs neither a printer nor a user.
class Printing : public Dialogs {
 protected:
  void SetUp() override {
    // The base must run first: it resets the facts and opens the task window.
    Dialogs::SetUp();
    pdf = std::filesystem::temp_directory_path() / ("k1_print_" + std::to_string(::getpid()) + ".pdf");
    // A file left from before would spoil the check that a cancelled print writes none.
    std::filesystem::remove(pdf);
    print_SetOutputFile(pdf.string());
    test_SetCommonDialogHook([this](const CommonRequest& r) -> std::optional<CommonAnswer> {
      // Counted before the kind is looked at, so a common dialog of another kind would show up in
      // the count too.
      ++setups;
      // An empty answer acts as a cancel. The flag is read when the dialog opens, so a test can
      // set it after SetUp.
      if (r.kind != CommonRequest::print_setup || cancel) return std::nullopt;
      return CommonAnswer{};
    });
  }
  void TearDown() override {
    // Takes back the output file, so later prints in this process do not go to it.
    print_SetOutputFile("");
    std::filesystem::remove(pdf);
    Dialogs::TearDown();
  }
  std::filesystem::path pdf;
  int setups = 0;
  bool cancel = false;
};

TEST_F(Printing, EveryPageIsPrinted) {
  EXPECT_TRUE(print_list({"one", "two"}));
  EXPECT_EQ(pdf_pages(pdf), 1);
  S many;
  for (int i = 0; i < 200; ++i) many.push_back("line " + std::to_string(i));
  EXPECT_TRUE(print_list(many));
  // 200 lines cannot fit on two pages; a print that stopped after the first page would fail here.
  EXPECT_GE(pdf_pages(pdf), 3);
  EXPECT_TRUE(print_list({}));
  // An empty list still prints one page. The count falls from at least 3 to 1, so each print
  // replaces the file and does not add to it.
  EXPECT_EQ(pdf_pages(pdf), 1);
}

TEST_F(Printing, CancelledSetupPrintsNothing) {
  cancel = true;
  EXPECT_FALSE(print_list({"one"}));
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(Printing, PrintButtonPrintsTheLatestList) {
  dialog_stringlist(10, 10, 200, 150, "proof", {"first"});
  Win a = find_dialog("proof");
  dialog_stringlist(20, 20, 200, 150, "consequences", {"second"});
  Win b = find_dialog("Consequences");
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  // The text in the first window stays as it was after the second list has opened.
  EXPECT_EQ(win_GetText(win_GetCtlHandle(a, 200)), "first\n");
  test_PressText(a, "Print");
  EXPECT_EQ(setups, 1);
  EXPECT_EQ(pdf_pages(pdf), 1);
  // After the OK of one, the other's print does nothing and its OK only closes it.
  int proved = 0;
  kernel_hooks().prove_rels = [&] {
    ++proved;
    return true;
  };
  test_PressId(a, 1);
  EXPECT_EQ(proved, 0);  // a proof's OK never starts the prover
  // The window of b is still open, but since the OK of a there is nothing left to print: no
  // further setup dialog appears and the count stays at 1.
  test_PressText(b, "Print");
  EXPECT_EQ(setups, 1);
  test_PressId(b, 1);
  EXPECT_FALSE(win_IsValid(b));
  // Pressed on its own, the OK of a consequences list starts the prover; here the OK of the other
  // list came first, so it does not.
  EXPECT_EQ(proved, 0);
}

}  // namespace

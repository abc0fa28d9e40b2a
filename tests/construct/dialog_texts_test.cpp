// Every dialog of the program shows its texts whole, in both languages: each
// text fits into its control in the control's font, a list shows the rows its
// height promises, the controls inside a frame stay inside it below its title,
// no two controls lie over each other and every control lies inside the dialog.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "program_stage.h"
#include "common/factio.h"
#include "kernel/dialogs.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "workspace/fileutil.h"
#include "workspace/loci.h"

namespace {

// The comparisons are strict, so controls that only share an edge do not count as overlapping:
// spans 0-10 and 10-20 fail at 10 < 10.
bool overlap(const Rct& a, const Rct& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
// Edges may coincide here: a rectangle lies within itself.
bool within(const Rct& inner, const Rct& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}
std::string show(const Rct& r) {
  std::string s = "(";
  s += std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
       std::to_string(r.bottom) + ")";
  return s;
}

// The lines a text breaks into between words at WIDTH, as a word-wrapping label does.
int wrapped_lines(Win ctl, const std::string& text, int width) {
  int lines = 0;
  std::size_t at = 0;
  // The <= gives an empty text one line and counts the empty paragraph after a final newline:
  // "a\n" makes 2 lines.
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string para = text.substr(at, end - at);
    std::string line;
    int in_para = 1;
    std::size_t p = 0;
    while (p < para.size()) {
      std::size_t q = para.find(' ', p);
      if (q == std::string::npos) q = para.size();
      const std::string word = para.substr(p, q - p);
      const std::string longer = line.empty() ? word : line + " " + word;
      // With room for 5 characters of equal width, "aa bbb cc" takes 3 lines, as both "aa bbb" and
      // "bbb cc" need 6. A word too wide by itself is still put on a line and not split, so the
      // caller has to check the width of single words.
      if (!line.empty() && test_TextWidth(ctl, longer) > width) {
        ++in_para;
        line = word;
      } else {
        line = longer;
      }
      p = q + 1;
    }
    lines += in_para;
    at = end + 1;
  }
  return lines;
}

// Checks the open dialog DLG; WHAT names it in the failures.
void expect_texts_fit(Win dlg, const std::string& what) {
  const Rct client = win_GetClientRect(dlg);
  const std::vector<TestCtlLayout> ctls = test_DialogLayout(dlg);
  // With no controls the loops below would pass without checking anything. The ASSERT leaves only
  // this function, so the caller still goes on to close the dialog.
  ASSERT_FALSE(ctls.empty()) << what;
  for (const TestCtlLayout& c : ctls) {
    const std::string where = what + ", control " + std::to_string(c.id);
    const int room_w = c.text_room.right - c.text_room.left, room_h = c.text_room.bottom - c.text_room.top;
    EXPECT_TRUE(within(c.rect, client)) << where << " " << show(c.rect) << " outside the dialog " << show(client);
    // What an edit field contains is not measured. As the control C of this loop it is only tested
    // for lying inside the dialog.
    if (c.kind == wc_edit) continue;
    for (const std::string& t : c.texts) {
      if (t.empty()) continue;
      if (c.wraps) {
        const int lines = wrapped_lines(c.win, t, room_w);
        EXPECT_LE(lines * c.line_height, room_h) << where << ": \"" << t << "\" needs " << lines << " lines";
        // wrapped_lines() accepts a word wider than the label, so each word is measured here by
        // itself, split at blanks and newlines.
        std::size_t p = 0;
        while (p < t.size()) {
          std::size_t q = t.find_first_of(" \n", p);
          if (q == std::string::npos) q = t.size();
          EXPECT_LE(test_TextWidth(c.win, t.substr(p, q - p)), room_w) << where << ": a word of \"" << t << "\"";
          p = q + 1;
        }
      } else {
        // An entry of a list has a little margin on either side.
        const int margin = c.kind == wc_lbox ? 4 : 0;
        EXPECT_LE(test_TextWidth(c.win, t) + margin, room_w) << where << ": \"" << t << "\" is cut";
      }
    }
    if (c.kind == wc_lbox) {
      const int count = static_cast<int>(c.texts.size());
      // Rows of entries broken into several lines scroll.
      if (!c.wraps) {
        // A list with more entries than rows need only hold the rows it promises: 20 entries in 8
        // rows of height 16 need 128, not 320.
        EXPECT_LE(std::min(count, c.rows) * c.row_height, room_h) << where << ": the last row is cut";
      }
      // A choice of up to 12 entries shows them all.
      if (count <= 12) {
        EXPECT_GE(c.rows, count) << where << ": not every entry is shown";
      }
    } else if (!c.wraps && c.kind != wc_edit && !c.texts.empty() && !c.texts.front().empty()) {
      // A single line may be up to 2 higher than its room: height 16 passes with room 14.
      EXPECT_LE(c.line_height, room_h + 2) << where << ": the text is cut at its top or bottom";
    }
    if (c.kind == wc_groupbox) {
      for (const TestCtlLayout& o : ctls) {
        if (o.win == c.win) continue;
        // The centre decides whether a control belongs to the frame. With a frame from 0 to 100, a
        // control from 60 to 110 has its centre at 85, belongs to it and fails; one from 90 to 130
        // has its centre at 110 and is left to the overlap test.
        const Pnt mid{(o.rect.left + o.rect.right) / 2, (o.rect.top + o.rect.bottom) / 2};
        if (mid.x < c.rect.left || mid.x >= c.rect.right || mid.y < c.rect.top || mid.y >= c.rect.bottom) continue;
        EXPECT_TRUE(within(o.rect, c.inside)) << where << ": control " << o.id << " " << show(o.rect)
                                              << " reaches over the frame, whose inside is " << show(c.inside);
      }
      // A frame lies over its own controls by design, so it takes no part in the overlap test.
      continue;
    }
    for (const TestCtlLayout& o : ctls) {
      // Skipping the lower ids compares a pair with different ids once, from the control with the
      // lower id.
      if (o.win == c.win || o.kind == wc_groupbox || o.id < c.id) continue;
      EXPECT_FALSE(overlap(c.rect, o.rect)) << where << " " << show(c.rect) << " lies over control " << o.id << " "
                                              << show(o.rect);
    }
  }
}

// The parameter is both the source of the texts, through texts_from(), and the prefix that tells
// the languages apart in failures.
class DialogTexts : public AppStage, public ::testing::WithParamInterface<const char*> {
 protected:
  std::string texts_from() const override { return GetParam(); }
  // The next dialog is checked as WHAT and closed with Esc.
  void check_next(const std::string& what) {
    // The hook has to be in place before the dialog opens. It runs after check_next() has
    // returned, hence the copy of WHAT.
    test_PushModalHook([what](Win dlg) {
      expect_texts_fit(dlg, what);
      test_Key(dlg, k_esc);
    });
  }
  std::string lang() const { return GetParam(); }
};

TEST_P(DialogTexts, TheDialogsOfTheMenusShowTheirTextsWhole) {
  check_next(lang() + " options");
  command(1068);
  check_next(lang() + " shape of points");
  command(1066);
  for (int kind = 10670; kind <= 10675; ++kind) {
    check_next(lang() + " text chooser " + std::to_string(kind));
    command(kind);
  }
  // Pictures with long names to delete.
  for (const char* name : {"DREIECK_MIT_UMKREIS_UND_INKREIS.PCT", "A.PCT", "VIERECK.PCT"})
    std::ofstream(root / "USER" / name) << "\r\n";
  check_next(lang() + " delete pictures");
  command(1011);
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

TEST_P(DialogTexts, EveryQuestionAndMessageShowsItsTextWhole) {
  // The loop walks its own copy, independent of changes to the stored messages while dialogs run.
  const std::vector<fact::mess> messages = facts().language.mess.all();
  int asked = 0;
  for (const auto& m : messages) {
    const std::string what = lang() + " " + m.kind_ + " " + std::to_string(m.no);
    std::vector<Term> objects;
    // Every placeholder gets an eight-character name, so the texts are measured filled in.
    for (std::size_t i = 0; i < m.placeholders.size(); ++i) objects.push_back(so::n("Kreis_k1"));
    check_next(what);
    if (m.kind_ == "f") {
      (void)anfrage(m.no, "", 0, objects, "");
    } else if (m.kind_ == "w") {
      (void)auswahl(m.no, "", objects, {"yes", "no", "cancel"});
      // This kind is shown in two forms, each with its own hook, but counts once in ASKED.
      check_next(what + " yes or no");
      (void)ask_yes_no(m.no, objects, true);
    } else if (m.kind_ == "n") {
      (void)nachricht(m.no, 0, "hint", objects);
    } else {
      // No dialog is opened for other kinds, so the hook set above is removed; otherwise it would
      // still be waiting when the next message adds its own.
      test_ClearModalHooks();
      continue;
    }
    ++asked;
  }
  // Without this bound the test would pass on an empty message table.
  EXPECT_GT(asked, 50);
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

TEST_P(DialogTexts, TheModelessDialogsShowTheirTextsWhole) {
  for (int kind : {1, 2}) {
    ASSERT_TRUE(dlg_variieren_einer_zahl_create(kind, task));
    Win vary = 0;
    // No modal hook is involved here: the window is found by its type and translated title, and
    // the last match counts. Destroying it at the end of each round keeps the search for kind 2
    // from meeting the window of kind 1.
    for (Win w : test_AllWindows())
      if (win_GetType(w) == w_modeless && win_GetText(w) == transl("var_values")) vary = w;
    ASSERT_TRUE(vary) << kind;
    expect_texts_fit(vary, lang() + " number variation " + std::to_string(kind));
    win_Destroy(vary);
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DialogTexts, ::testing::Values("LANGUS", "LANGDE"));

}  // namespace

// The help file format: what the compiler writes, the window reads back.
#include <gtest/gtest.h>

#include "helpc/helpfile.h"

namespace {

// Writes one paragraph as a compact string so that a whole table of cases can be compared as text.
// Each piece gives a letter for its kind (T, J, P or B), then b, i and u for its looks, then its
// text in parentheses; a bold "x" becomes Tb(x).
std::string spans_text(const std::vector<HelpSpan>& para) {
  std::string out;
  for (const HelpSpan& s : para) {
    switch (s.kind) {
      case HelpSpan::plain: out += "T"; break;
      case HelpSpan::link: out += s.popup ? "P" : "J"; break;
      case HelpSpan::bitmap: out += "B"; break;
      // The continue belongs to the for loop, not the switch, so a line break adds its "|" and
      // skips the looks and the parentheses.
      case HelpSpan::line_break: out += "|"; continue;
    }
    out += std::string(s.bold ? "b" : "") + (s.italic ? "i" : "") + (s.underline ? "u" : "") + "(" + s.text;
    if (s.kind == HelpSpan::link) out += ">" + s.target + (s.file.empty() ? "" : "@" + s.file);
    out += ")";
  }
  return out;
}

TEST(HelpFormat, ParagraphsGiveTheirPiecesWithLooksLinksBitmapsAndEscapes) {
  struct Case {
    const char* body;
    const char* pieces;
  } cases[] = {
      {"plain text\n", "T(plain text)"},
      {"two\nlines\n\nnext\n", "T(two lines)/T(next)"},
      {"a [b]bold [i]both[/b] it[/i] [u]u[/u]\n", "T(a )Tb(bold )Tbi(both)Ti( it)T( )Tu(u)"},
      {"[[ctx]] [[ctx|shown]]\n", "J(ctx>ctx)T( )J(shown>ctx)"},
      {"[[?pop|Note]]\n", "P(Note>pop)"},
      {"[[Kreis@KURS.HLP|there]] [[?x@O.HLP|p]]\n", "J(there>Kreis@KURS.HLP)T( )P(p>x@O.HLP)"},
      {"see {{PIC.BMP}} here\n", "T(see )B(PIC.BMP)T( here)"},
      {"\\[\\[no link\\]\\] \\{\\{x\\}\\} \\\\ \\@ \\[b\\]\n", "T([[no link]] {{x}} \\ @ [b])"},
      {"[[a\\|b\\]c|x\\]y]]\n", "J(x]y>a|b]c)"},
      {"line one\\\nline two\n", "T(line one)|T(line two)"},
      {"[[unclosed {{open [b]x\n", "T([[unclosed {{open )Tb(x)"},
      {"[[|nothing]]\n", ""},
  };
  for (const Case& c : cases) {
    std::string got;
    // Paragraphs are joined with "/", so a wrong split shows up in the compared text as well as a
    // wrong piece.
    for (const auto& para : help_paragraphs(c.body)) got += (got.empty() ? "" : "/") + spans_text(para);
    EXPECT_EQ(got, c.pieces) << c.body;
  }
}

TEST(HelpFormat, TheWrittenFileReadsBackWithItsTitleWindowPagesAndBitmaps) {
  HelpFile h;
  h.title = "Dreiecke";
  h.window = HelpWindowLine{676, 115, 344, 865, 0, 128, 255, true};
  // The special characters pass through help_escape, so they must come back as plain text and not
  // as markup, a separator or a directive.
  h.pages.push_back(HelpPage{"Start", "Start page", {"Start", "Übung"}, "Hello " + help_escape("[x]|@#\\{") + "\n", true});
  h.pages.push_back(HelpPage{"two", "Two", {}, help_escape("#no comment") + "\n", false});
  // The length 6 is given because the first byte is zero; without it the string would end there
  // and be empty.
  h.bitmaps.push_back(HelpBitmap{"PIC.BMP", std::string("\0\x01\xFFxyz", 6)});
  auto back = help_parse(help_text(h));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->title, "Dreiecke");
  EXPECT_EQ(back->window, h.window);
  ASSERT_EQ(back->pages.size(), 2u);
  EXPECT_TRUE(back->pages[0].own_heading);
  EXPECT_FALSE(back->pages[1].own_heading);
  EXPECT_EQ(back->pages[0].keywords, h.pages[0].keywords);
  EXPECT_EQ(spans_text(help_paragraphs(back->pages[0].body).at(0)), "T(Hello [x]|@#\\{)");
  EXPECT_EQ(spans_text(help_paragraphs(back->pages[1].body).at(0)), "T(#no comment)");  // escaped: no comment
  // Stored as PIC.BMP and asked for in small letters: the lookup ignores case.
  ASSERT_TRUE(back->find_bitmap("pic.bmp"));
  EXPECT_EQ(back->find_bitmap("pic.bmp")->bytes, h.bitmaps[0].bytes);
  // A window line that is not eight numbers is no window line.
  EXPECT_FALSE(help_parse("#TARVEK-HELP 1\n@window 1 2 x\n@page a\n")->window);
}

TEST(HelpFormat, AContextNameIsFoundExactlyFirstAndOnlyThenWithoutRegardToCase) {
  // The small-letter id stands first on purpose. A search that only ignored case would return
  // pages[0] for "Kreis" too, and the first check below would fail.
  auto h = help_parse("#TARVEK-HELP 1\n@page kreis\n@page Kreis\n@page Dreieck\n");
  ASSERT_TRUE(h);
  EXPECT_EQ(h->find_id("Kreis"), &h->pages[1]);
  EXPECT_EQ(h->find_id("kreis"), &h->pages[0]);
  // No id is written KREIS, so the search without case decides, and the earlier of the two
  // matching pages wins.
  EXPECT_EQ(h->find_id("KREIS"), &h->pages[0]);
  EXPECT_EQ(h->find_id("dreieck"), &h->pages[2]);
  EXPECT_EQ(h->find_id("Kreis2"), nullptr);
}

}  // namespace

// Pages become RTF: context names, character escapes, the escaping and format
// passes, the topic header, the page list and the RTF file of KURS.
#include "kurs_support.h"

#include <cstdlib>

#include "authoring/hyper.h"

namespace {

using namespace authoring;
using kurs::Kurs;

TEST(ContextNames, LettersAndDigitsStayGermanLettersAreWrittenOutTheRestIsUnderscore) {
  // Each byte is mapped alone and runs are not merged, so in "a-b, c" the comma and the space give
  // two underscores. The \xE9 letter has no spelling of its own and becomes an underscore too.
  // "Gr\xF6\xDF" "e" is split because a hex escape would swallow the e as another digit.
  const std::pair<const char*, const char*> cases[] = {
      {"Satz des Pythagoras", "Satz_des_Pythagoras"}, {"Gr\xF6\xDF" "e", "Groesse"}, {"a-b, c", "a_b__c"},
      {"", ""}, {"\xC4\xD6\xDC", "AeOeUe"}, {"x.y", "x_y"}, {"a\nb", "a_b"}, {"\xE4\xFC\xE9_1", "aeue__1"},
  };
  for (auto [text, name] : cases) EXPECT_EQ(subst_komma(text), name) << text;
}

TEST(RtfCharacters, EveryByteHasItsEscapeOrNone) {
  // An int counter, since an unsigned char would wrap at 255 and never end the loop.
  for (int c = 0; c < 256; ++c) {
    std::optional<std::string> e = rtf_code(static_cast<unsigned char>(c));
    if (c == 0x91) EXPECT_EQ(e, "\\lquote ");
    else if (c == 0x92) EXPECT_EQ(e, "\\rquote ");
    else if (c == 0xA0) EXPECT_EQ(e, "\\~");
    else if (c >= 0xA1 && c <= 0xFD) {
      static const char* hex = "0123456789abcdef";
      // Lower-case hex, high digit first: 0xF6 gives f and 6, so \'f6.
      EXPECT_EQ(e, std::string("\\'") + hex[c >> 4] + hex[c & 15]) << c;
    } else {
      // Backslash and braces land here too; escaping them is left to scan_line2, which has to look
      // at their neighbours.
      EXPECT_FALSE(e) << c;
    }
  }
  // A whole escape shrinks to one underscore, including the blank that ends \lquote and \rquote.
  // Escaped backslashes and braces stay.
  EXPECT_EQ(subst_str("Gr\\'f6\\'dfe \\lquote x\\rquote \\~ \\\\ \\{"), "Gr__e _x__ \\\\ \\{");
  EXPECT_EQ(subst_char("Gr\\'f6\\'dfe \\lquote x"), "Gr\xF6\xDF" "e \x91x");
  // \'a0 is kept because that byte is written \~, and \'E4 because the lookup wants lower-case
  // hex.
  EXPECT_EQ(subst_char("\\'fe \\'a0 \\'E4"), "\\'fe \\'a0 \\'E4");  // not in the table: kept
}

TEST(RtfMarkup, TheEscapingPassFollowsItsRulesByteForByte) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\\b", "a\\\\b"},
      {"\\}", "\\\\\\}"},
      {"{x}", "\\{x\\}"},
      {"{\\b x}", "{\\b x\\}"},
      {"domain}", "domain}"},
      {"Main}", "Main\\}"},
      {"{FN}", "\\{}"},
      {"\x0E", "}"},
      {"\x0F", ""},
      {"\x0B" "FN:x", "{\\uldb FN:x"},
      {"\x0BKreis\x0E{\\v Kreis> main}\x0F", "{\\uldb Kreis}{\\v Kreis> main}"},
      {"\x0B" "FN: Pop\x0E{\\v Pop FN}\x0F", "{\\ul Pop}{\\v Pop }"},
      {"\x0BX\x0E{\\v X> main @ O.HLP}\x0F", "{\\uldb X}{\\v X> main @ O.HLP}"},
      {"{bmc pic.bmp}", "\\{bmc pic.bmp\\}"},
      {"\x93\x80\xE4\x91", "@\x80\\'e4\\lquote "},
  };
  for (const auto& [line, rtf] : cases) EXPECT_EQ(scan_line2(line), rtf) << line;
}

TEST_F(Kurs, TheFormatPassPairsMarkersAndTranslatesNotesWhosePageExists) {
  ASSERT_TRUE(set_topicfiles(project));
  // A marker is replaced only if its partner follows. Closers all become the same brace, so the
  // crossed [B]a[I]b[b]c[i] still yields properly nested groups: [b] ends the italic one and [i]
  // the bold one.
  const std::pair<std::string, std::string> cases[] = {
      {"[B]a[I]b[b]c[i]", "{\\b a{\\i b}c}"},
      {"[B]a[B]b[b]c[b]", "{\\b a{\\b b}c}"},
      {"[B][b]", "{\\b }"},
      {"[B]x", "[B]x"},
      {"[b]x[B]", "[b]x[B]"},
      {"[U]u[u] [I]i", "{\\ul u} [I]i"},
      {"[N]Kreis[n]", "{\\ul Kreis}{\\v Kreis }"},
      // The note reaches the page's own context name.
      {scan_line2("[N]\xDC" "bung[n]"), "{\\ul \\'dcbung}{\\v Uebung }"},
  };
  for (const auto& [text, rtf] : cases) EXPECT_EQ(subst_fonttype(text), rtf) << text;
  EXPECT_TRUE(boxes.empty());
  // A note whose page is missing: one box, and it and every later note stay literal.
  EXPECT_EQ(subst_fonttype("[B]b[b][N]Nix[n] [N]Kreis[n]"), "{\\b b}[N]Nix[n] [N]Kreis[n]");
  EXPECT_EQ(boxes, (std::vector<std::string>{"Nix: Page does not exist"}));
}

TEST(RtfMarkup, TheHeadBecomesTheTopicHeaderWithItsFootnotes) {
  EXPECT_EQ(subst_linefeed("Kreis\nKreis\n"), "Kreis;Kreis;");
  // The head stops at the line beginning with a blank, so c is not reached.
  EXPECT_EQ(subst_linefeed("T\na\n b\nc\n"), "T;a;");
  EXPECT_EQ(subst_linefeed(""), "");
  // The text before the first semicolon is the title, used for the # and $ footnotes and the bold
  // line. The rest, its leading semicolon included, becomes the K keywords.
  EXPECT_EQ(translate_line(1, "Kreis;Kreis;"),
            "{\\up6 #{\\footnote \\pard\\plain \\s245 \\lang2057 {\\up6 #}Kreis}}"
            "{\\up6 ${\\footnote \\pard\\plain \\s245 \\lang2057 {\\up6 $}Kreis}}"
            "{\\up6 K{\\footnote \\pard\\plain \\s245 \\lang2057 {\\up6 K};Kreis;}}\n"
            "\\pard \\f1\\fs20 {\\b Kreis}\n");
  const std::string g = translate_line(1, "Gr\xF6\xDF" "e 2;");
  EXPECT_NE(g.find("{\\up6 #}Groesse_2}}"), std::string::npos);
  EXPECT_NE(g.find("{\\b Gr\\'f6\\'dfe 2}"), std::string::npos);
  EXPECT_EQ(translate_line(2, ""), "\\par\n");
  EXPECT_EQ(translate_line(3, "abc [B]x[b]"), "\\par abc {\\b x}\n");
  EXPECT_NE(translate_line(1, "[B]T[b];k;").find("{\\b [B]T[b]}"), std::string::npos);  // no formats in a title
}

TEST_F(Kurs, PagesAreListedByNameAndThePageListFollowsTheStartPagesFirstLinks) {
  std::vector<std::string> topics = find_topics(project / "TEXT");
  // "\xDC" "bung" stands before Vergessen although its first byte is higher than V, so this is not
  // the byte order of the titles.
  EXPECT_EQ(topics, (std::vector<std::string>{"Inhalt", "Intro;Start", "Kreis", "Ohne Leerzeile", "\xDC" "bung",
                                              "Vergessen"}));
  EXPECT_EQ(topic_filename(project / "TEXT", "Kreis"), project / "TEXT" / "KREIS.TXT");
  EXPECT_FALSE(topic_filename(project / "TEXT", "kreis"));
  // File names match in any case, whereas the topic lookup above is exact.
  EXPECT_EQ(filename_topic(project / "text" / "kreis.txt"), "Kreis");
  ASSERT_TRUE(set_topicfiles(project));
  std::vector<std::string> names;
  for (const std::string& key : page_list()) names.push_back(fs::path(key).filename().string());
  // VERGESSEN.TXT is a topic but absent from this list.
  EXPECT_EQ(names, (std::vector<std::string>{"@START.TXT", "KREIS.TXT", "UEBUNG.TXT", "INTRO.TXT", "OHNE.TXT"}));
  clear_page_tables();
}

// The committed KURS.RTF is what the compile writes, line for line, whether
// the pages end their lines in CR LF or in LF. (TARVEK_WRITE_KURS_RTF=1
// writes it anew into the fixtures, to be read and committed.)
TEST_F(Kurs, TheRtfFileOfKursIsTheCommittedOneForCrLfAndLfPagesAlike) {
  diagnosis(false);
  if (std::getenv("TARVEK_WRITE_KURS_RTF")) {
    ASSERT_TRUE(gen_rtf(project, project / "KURS.RTF"));
    fs::copy_file(project / "KURS.RTF", fs::path(TARVEK_FIXTURES) / "authoring" / "KURS.RTF",
                  fs::copy_options::overwrite_existing);
  }
  const std::string expected = kurs::read(fs::path(TARVEK_FIXTURES) / "authoring" / "KURS.RTF");
  // kurs::read returns an empty string for a file it cannot open, so a missing fixture stops here.
  ASSERT_FALSE(expected.empty());
  // The LF pass must come second, because it strips the CR bytes from the project's pages in
  // place.
  for (bool lf : {false, true}) {
    if (lf)
      for (const fs::path& f : helpc::list_files(project / "TEXT")) {
        std::string t = kurs::read(f);
        std::erase(t, '\r');
        kurs::write(f, t);
      }
    ASSERT_TRUE(gen_rtf(project, project / "KURS.RTF"));
    const std::string got = kurs::read(project / "KURS.RTF");
    std::size_t a = 0, b = 0;
    for (int line = 1; a < expected.size() || b < got.size(); ++line) {
      std::size_t ea = expected.find('\n', a), eb = got.find('\n', b);
      // On a last line without a newline, eb or ea is npos; the huge length is cut to the end of
      // the string.
      ASSERT_EQ(got.substr(b, eb - b), expected.substr(a, ea - a)) << "line " << line << (lf ? " (LF pages)" : "");
      // Leave before npos + 1 wraps to 0 and the comparison starts over. Both texts must end on
      // the same line.
      if (ea == std::string::npos || eb == std::string::npos) {
        EXPECT_EQ(ea, eb);
        break;
      }
      a = ea + 1, b = eb + 1;
    }
    EXPECT_EQ(got.back(), '}');
  }
  EXPECT_TRUE(page_list().empty());  // nothing is kept after the run
}

}  // namespace

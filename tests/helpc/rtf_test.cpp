// Our help compiler: the RTF reader and the compile of a help project.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "helpc/hpj.h"
#include "helpc/rtf.h"

namespace fs = std::filesystem;

namespace {

// Writes a topic as context|title|keywords|body with commas between the keywords. A topic without
// footnotes therefore starts with "|||" in the expected texts.
std::string topic_text(const helpc::RtfTopic& t) {
  std::string k;
  for (const std::string& w : t.keywords) k += (k.empty() ? "" : ",") + w;
  // Works on a copy, since the topic is const, and drops the line feeds at the end so the cases
  // need not spell them out.
  std::string body = t.body;
  while (!body.empty() && body.back() == '\n') body.pop_back();
  return t.context + "|" + t.title + "|" + k + "|" + body;
}

TEST(RtfReader, TopicsFootnotesParagraphsFormatsAndLinks) {
  // The three footnotes that describe a topic: # gives the context name, $ the title and K the
  // keywords. The mark is repeated inside each footnote and must not become part of its text. The
  // keyword text ";Kreis;Umfang;" must give just two words, with nothing for the empty pieces at
  // its ends.
  const std::string foot = "{\\up6 #{\\footnote \\pard\\plain \\s245 \\lang2057 {\\up6 #}Kreis}}"
                           "{\\up6 ${\\footnote \\pard\\plain \\s245 \\lang2057 {\\up6 $}Der Kreis}}"
                           "{\\up6 K{\\footnote \\pard\\plain \\s245 \\lang2057 {\\up6 K};Kreis;Umfang;}}\n";
  struct Case {
    std::string rtf;
    const char* topics;  // topic_text of each, "/" between
  } cases[] = {
      {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}" + foot + "\\pard \\f1\\fs20 {\\b Der Kreis}\n\\par\n\\par Text\n\\par\\pard\\plain \\page\n}",
       "Kreis|Der Kreis|Kreis,Umfang|[b]Der Kreis[/b]\n\nText"},
      {"{\\rtf1 \\par a {\\i b}{\\ul c}\\par\\page \\par d\\page}", "|||a [i]b[/i][u]c[/u]/|||d"},
      {"{\\rtf1 \\par {\\uldb Kreis}{\\v Kreis> main} {\\ul Pop}{\\v Pop } {\\uldb X}{\\v X> main @ O.HLP}}",
       "|||[[Kreis|Kreis]] [[?Pop|Pop]] [[X@O.HLP|X]]"},
      {"{\\rtf1 \\par \\{bmc pic.bmp\\} and \\{bml ../x.bmp\\}}", "|||{{pic.bmp}} and "},
      {"{\\rtf1 \\par Gr\\'f6\\'dfe \\lquote a\\rquote  \\\\ \\{x\\} [b] @}",
       "|||Gr\xC3\xB6\xC3\x9F" "e \xE2\x80\x98" "a\xE2\x80\x99 \\\\ \\{x\\} \\[b\\] \\@"},
      {"{\\rtf1 \\par x\\line y\\tab z}", "|||x\\\ny z"},
      {"{\\rtf1 {\\*\\generator Word;}{\\info{\\title T}}\\par visible}", "|||visible"},
      {"{\\rtf1 \\par {\\uldb broken}{\\v Ziel @ ../ANDERE.HLP}}", "|||[u]broken[/u]"},
  };
  for (const Case& c : cases) {
    // Each text is read on its own, and its topics are joined with "/" in the order of the source,
    // so a missing or an extra topic changes the compared string.
    helpc::RtfContent r = helpc::read_rtf(c.rtf);
    std::string got;
    for (const auto& t : r.topics) got += (got.empty() ? "" : "/") + topic_text(t);
    EXPECT_EQ(got, c.topics) << c.rtf;
  }
}

TEST(RtfReader, WhatItDoesNotKnowAndBracesThatDoNotPairOnlyWarn) {
  // The text opens with a stray closing brace, uses the unknown word \zzz twice and leaves two
  // groups open at its end.
  helpc::RtfContent r = helpc::read_rtf("}{\\rtf1 \\par \\zzz a\\zzz b {\\b c");
  ASSERT_EQ(r.topics.size(), 1u);
  // The space after \zzz only ends the control word, so "a" and "b" join to "ab". The bold still
  // open at the end of the text is closed in the body.
  EXPECT_EQ(topic_text(r.topics[0]), "|||ab [b]c[/b]");
  // The repeated \zzz is reported once, and the two open groups share one warning.
  EXPECT_EQ(r.warnings, (std::vector<std::string>{"a closing brace without its opening one", "skipped \\zzz",
                                                  "an opening brace without its closing one",
                                                  "topic 1 has no context name: no link reaches it"}));
  // Bitmaps named with a folder part are left out with a warning.
  r = helpc::read_rtf("{\\rtf1 {\\up6 #{\\footnote x}}\\par \\{bmc ..\\\\..\\\\x.bmp\\}\\{bmc sub/y.bmp\\}\\{bmc Z.BMP\\}}");
  // Both a backslash and a slash count as a folder part. The name that is kept stays in the
  // capitals of the source.
  EXPECT_EQ(r.bitmaps, (std::vector<std::string>{"Z.BMP"}));
  // The topic has the context name x, so the two warnings are those of the two bitmaps left out.
  EXPECT_EQ(r.warnings.size(), 2u);
}

// Builds a small help project on disk for each test: a bitmap folder, a folder beside it that must
// stay unread, and, through files(), the RTF text with its project file.
class Project : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tarvek_hcp_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                                         std::to_string(::getpid()));
    fs::remove_all(dir);
    // The project file says RES while the folder is Res, so on a file system that tells case apart
    // the compiler has to search for it.
    fs::create_directories(dir / "Res");
    fs::create_directories(dir / "secret");
    std::ofstream(dir / "Res" / "PIC.BMP", std::ios::binary) << "BMpicture";
    // This bitmap exists and can be read, so its absence from the help file shows that its name
    // was refused, not that the file was missing.
    std::ofstream(dir / "secret" / "S.BMP", std::ios::binary) << "BMsecret";
  }
  void TearDown() override { fs::remove_all(dir); }
  // Writes the RTF text and the project that names it. The options text goes in before [FILES], so
  // it still belongs to the [OPTIONS] section and each of its lines needs its own line end.
  void files(const std::string& rtf, const std::string& options = "") {
    std::ofstream(dir / "P.RTF", std::ios::binary) << rtf;
    // The project names its folders in capitals; they are found whatever their case.
    std::ofstream(dir / "P.HPJ", std::ios::binary)
        << "[OPTIONS]\r\nWARNING=3\r\nREPORT=ON\r\nBMROOT=" << (dir / "RES").string() << "\r\nTITLE=Titel\r\n" << options
        << "[FILES]\r\n" << (dir / "p.rtf").string()
        << "\r\n[WINDOWS]\r\nmain=,(676,x,344,865),0,(255,128,0),(192,192,192),0\r\n[CONFIG]\r\n";
  }
  // Gives an empty string when no help file was written.
  std::string output() {
    std::ifstream in(dir / "P.HLP", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path dir;
};

TEST_F(Project, TheHelpFileHoldsTheTopicsBitmapsTitleAndWindowOfTheProject) {
  // One text with four things to warn about: a bitmap named with a folder, a bitmap that does not
  // exist, a link to no topic, and two topics that both use the context name b.
  files("{\\rtf1 {\\up6 #{\\footnote {\\up6 #}a}}\\par x \\{bmc pic.bmp\\} \\{bmc ../secret/S.BMP\\} \\{bmc NONE.BMP\\}"
        "\\par {\\uldb to b}{\\v b> main} {\\uldb lost}{\\v nowhere> main}\\page"
        "{\\up6 #{\\footnote {\\up6 #}b}}\\par second\\page{\\up6 #{\\footnote {\\up6 #}b}}\\par third\\page}");
  helpc::CompileReport rep = helpc::compile_project(dir / "P.HPJ");
  // All four are only warnings, so the compile still succeeds.
  ASSERT_TRUE(rep.ok);
  auto h = help_parse(output());
  ASSERT_TRUE(h);
  EXPECT_EQ(h->title, "Titel");
  // Only the unreadable second number falls back, to 115; the numbers around it keep their values.
  // The colour comes from the first triple, 255, 128, 0, and the 192s of the second do not appear.
  EXPECT_EQ(h->window, (HelpWindowLine{676, 115, 344, 865, 255, 128, 0, false}));  // "x": the default
  ASSERT_EQ(h->pages.size(), 3u);
  EXPECT_EQ(h->find_id("b"), &h->pages[1]);  // the first of two topics keeps the context name
  // Three bitmaps are named in the text and one gets in: pic.bmp, found as PIC.BMP in the Res
  // folder.
  ASSERT_EQ(h->bitmaps.size(), 1u);
  EXPECT_EQ(h->bitmaps[0].bytes, "BMpicture");  // nothing outside the bitmap folder is read
  std::string report;
  for (const std::string& l : rep.lines) report += l + "\n";
  for (const char* w : {"../secret/S.BMP\" is not a bare file name", "the bitmap NONE.BMP is not in",
                        "the context name b is used twice", "leads to the missing context name nowhere"})
    EXPECT_NE(report.find(w), std::string::npos) << w << "\n" << report;
}

TEST_F(Project, AnErrorWritesNothingAndKeepsTheOldFile) {
  // An earlier result must be there before the compile, as the checks below look for its unchanged
  // bytes.
  std::ofstream(dir / "P.HLP", std::ios::binary) << "old";
  // An RTF text without any paragraph has no topic, which is an error and not a warning.
  files("{\\rtf1 }");
  helpc::CompileReport rep = helpc::compile_project(dir / "P.HPJ");
  EXPECT_FALSE(rep.ok);
  EXPECT_EQ(rep.lines.back(), "error: no topic");
  EXPECT_EQ(output(), "old");
  // The project file still names the RTF file, so this run fails at reading its source.
  fs::remove(dir / "P.RTF");
  rep = helpc::compile_project(dir / "P.HPJ");
  EXPECT_FALSE(rep.ok);
  EXPECT_NE(rep.lines.back().find("cannot be read"), std::string::npos);
  // A project file that does not exist gives a report with ok unset, not an exception.
  EXPECT_FALSE(helpc::compile_project(dir / "NONE.HPJ").ok);
}

}  // namespace

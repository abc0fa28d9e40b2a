// The shipped help files from their page sources: shared pages, checks, output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "helpc/helpfile.h"
#include "helpc/pages.h"

namespace fs = std::filesystem;

namespace {

// Creates the folders above the file first, so a test can name a nested path directly. Binary mode
// keeps the line feeds as written.
void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}
// A file that cannot be opened reads as an empty string.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PageSources : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name and the process id go into the folder name, so tests running at the same
    // time do not delete each other's files.
    dir = fs::temp_directory_path() / ("tarvek_pages_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                         "_" + std::to_string(::getpid()));
    // Clears what a stopped run with the same process id may have left; the folder itself is made
    // by the first write.
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(PageSources, FoldersBecomeHelpFilesWithTheirSharedPagesInFileNameOrder) {
  write(dir / "src/shared/a.txt", "@page common\n@title Common\nShared text.\n");
  // Written before 10_a.txt, so the expected page order can come only from the file names, not
  // from the order of creation.
  write(dir / "src/MAIN/20_b.txt", "@page second\nSee [[first]].\n");
  write(dir / "src/MAIN/10_a.txt", "@page first\n@keywords One\n[b]Go[/b] to [[second|the second]].\n@use common\n");
  std::vector<std::string> report;
  ASSERT_TRUE(helpc::compile_pages(dir / "src", dir / "out", report)) << report.front();
  EXPECT_FALSE(fs::exists(dir / "out/shared.HLP"));
  auto h = help_parse(read(dir / "out/MAIN.HLP"));
  ASSERT_TRUE(h);
  ASSERT_EQ(h->pages.size(), 3u);
  EXPECT_EQ(h->pages[0].id, "first");
  // The shared page lands where its @use stands: after "first", which asks for it, and before the
  // page of the next source file.
  EXPECT_EQ(h->pages[1].id, "common");
  EXPECT_EQ(h->pages[2].id, "second");
}

TEST_F(PageSources, AFaultySourceStopsItsFileWithTheReason) {
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"@page a\n@page a\n", "page twice: a"},
      {"@page a\n@keywords k\n@page b\n@keywords K\n", "\"K\" finds both a and b"},
      {"@page a\n[[nowhere]]\n", "link to a missing page: nowhere"},
      {"@page a\n{{PIC.BMP}}\n", "missing bitmap: PIC.BMP"},
      {"@page a\n@use none\n", "no shared page none"},
      {"@page\n", "not a help file"},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty tree; otherwise GOOD.HLP from the case before would satisfy
    // the last check.
    fs::remove_all(dir);
    write(dir / "src/F/page.txt", c.text);
    write(dir / "src/GOOD/page.txt", "@page g\n");
    std::vector<std::string> report;
    EXPECT_FALSE(helpc::compile_pages(dir / "src", dir / "out", report)) << c.text;
    // Exactly one line is expected, so the good folder must add none and one fault must not be
    // reported twice. The keywords "k" and "K" count as one, which is why the second case is a
    // fault.
    ASSERT_EQ(report.size(), 1u) << c.text;
    EXPECT_NE(report[0].find(c.reason), std::string::npos) << report[0];
    EXPECT_FALSE(fs::exists(dir / "out/F.HLP")) << c.text;
    EXPECT_TRUE(fs::exists(dir / "out/GOOD.HLP")) << c.text;  // the other files are built
  }
}

}  // namespace

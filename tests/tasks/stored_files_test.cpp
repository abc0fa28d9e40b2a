// Every stored file in the tree (the sample course, the rule figures, the
// language files and the test fixtures) reads into the section of its kind
// and is written again as it stands, whichever layer declares the section.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/factio.h"
#include "tasks/tables.h"

namespace fs = std::filesystem;

namespace {

std::string bytes_of(const fs::path& file) {
  std::string bytes;
  EXPECT_TRUE(factio::read_file_bytes(file, bytes).ok()) << file;
  return bytes;
}

std::vector<fs::path> files_in(const fs::path& dir, const std::vector<std::string>& exts) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (std::find(exts.begin(), exts.end(), e.path().extension().string()) != exts.end()) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

enum class Written { by_the_program, by_hand };

// FILE read into a fresh S and written again gives its own bytes; a file
// written by hand (LF line ends, other spacing) gives them at the second write.
template <class S>
void expect_same_bytes(const fs::path& file, Written how = Written::by_the_program) {
  S section;
  ASSERT_TRUE(consult_section(section, file).ok()) << file;
  EXPECT_FALSE(section.empty()) << file;
  const std::string first = section_to_text(section);
  if (how == Written::by_the_program) {
    EXPECT_EQ(first, bytes_of(file)) << file;
    return;
  }
  S again;
  ASSERT_TRUE(consult_section_text(again, first).ok()) << file;
  EXPECT_EQ(section_to_text(again), first) << file;
}

}  // namespace

TEST(StoredFiles, EachReadsIntoItsSectionAndWritesBackByteForByte) {
  const fs::path data = TARVEK_DATA, fixtures = TARVEK_FIXTURES;
  std::size_t files = 0;
  for (const fs::path& dir : {data / "tasks", data / "rules"})
    for (const fs::path& f : files_in(dir, {".KON", ".BEW", ".PCT"})) {
      expect_same_bytes<PictureFacts>(f);
      ++files;
    }
  for (const fs::path& f : files_in(fixtures / "tasks", {".KON", ".BEW"})) {
    if (f.filename() == "BROKEN.KON") continue;  // damaged on purpose
    expect_same_bytes<PictureFacts>(f, Written::by_hand);
    ++files;
  }
  for (const fs::path& f : files_in(data / "tasks", {".LSK", ".LSB"})) {
    expect_same_bytes<LsqFacts>(f);
    ++files;
  }
  for (const char* lang : {"LANGUS", "LANGDE"}) {
    expect_same_bytes<LanguageFacts>(data / lang / "TARVEK.MES");
    ++files;
  }
  EXPECT_GE(files, 20u);  // the folders were found
}

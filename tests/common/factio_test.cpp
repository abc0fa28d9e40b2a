#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/factio.h"
#include "other_user.h"
// The saved sections of the layers: their headers declare them, the store makes them.
#include "authoring/tables.h"
#include "prover/tables.h"
#include "tasks/tables.h"
#include "workspace/tables.h"

namespace fs = std::filesystem;

void PrintTo(const Term& t, std::ostream* os) { *os << term_to_text(t); }

namespace {

class FactFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tarvek-factio-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path path(const std::string& name) const { return dir_ / name; }
  void write(const fs::path& p, std::string_view bytes) const {
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  fs::path dir_;
};

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every fact of a section as kind(args) terms, in file order.
template <class S>
std::vector<Term> all_facts(const S& s) {
  std::vector<Term> out;
  s.each([&](const auto& table) {
    for (const auto& f : table) out.push_back(fact_to_term(f));
  });
  return out;
}

// A value of TYPE made from its declaration. ALT picks the alternative of the
// outermost compound; deeper down terms stay small.
Term sample(const ArgType& type, int& seed, int depth = 0, int alt = -1) {
  using B = ArgType::Base;
  ++seed;
  switch (type.base) {
    case B::Int32: return Term::integer(seed % 2 ? -2147483647 - 1 + seed : 12632256 + seed);
    case B::Int16: return Term::integer(seed % 2 ? -32768 : 32767);
    case B::Real: return Term::real(seed % 3 == 0 ? -0.0000000001 : 180.25 + seed);
    case B::String: return Term::string(seed % 2 ? "A\"\\x\ny " + std::to_string(seed) : "grün");
    case B::Symbol: return Term::string("tarvek");
    case B::Opaque: return Term::integer(0);
    case B::List: {
      std::vector<Term> items;
      if (depth < 3)
        for (int i = 0; i < 2; ++i) items.push_back(sample(*type.elem, seed, depth + 1));
      return Term::list(std::move(items));
    }
    case B::Compound: {
      const auto& alts = type.comp->alts;
      const Alternative* a = nullptr;
      if (alt >= 0) {
        a = &alts[static_cast<std::size_t>(alt)];
      } else if (depth >= 3) {
        for (const auto& x : alts) {
          bool flat = true;
          for (const ArgType* t : x.args) flat = flat && t->base != B::Compound && t->base != B::List;
          if (flat) {
            a = &x;
            break;
          }
        }
        if (!a) a = &alts.front();
      } else {
        a = &alts[static_cast<std::size_t>(seed) % alts.size()];
      }
      std::vector<Term> args;
      for (const ArgType* t : a->args) args.push_back(sample(*t, seed, depth + 1));
      return Term::compound(a->atom, std::move(args));
    }
  }
  return {};
}

// Fills SECTION with one fact of each kind, its arguments made from the kind's declaration.
template <class S>
void fill_one_of_each(S& section, int seed) {
  section.each([&](auto& table) {
    using T = typename std::decay_t<decltype(table)>::value_type;
    std::vector<Term> args;
    for (const ArgType* t : T::arg_types()) args.push_back(sample(*t, seed));
    T f;
    ASSERT_TRUE(fact_from_args(args, f)) << T::kind;
    table.add(std::move(f));
  });
}

template <class S>
void expect_round_trip(const S& original, const fs::path& file) {
  ASSERT_TRUE(save_section(original, file));
  S back;
  FileResult r = consult_section(back, file);
  ASSERT_TRUE(r) << S::name << ": error " << r.error << " at line " << r.line << "\n" << section_to_text(original);
  EXPECT_EQ(all_facts(back), all_facts(original)) << S::name;
  EXPECT_EQ(section_to_text(back), read(file)) << S::name;
}

}  // namespace

TEST_F(FactFile, EverySavedSectionRoundTripsWithOneFactOfEachKind) {
  int seed = 0;
  auto check = [&](auto section) {
    fill_one_of_each(section, seed += 7);
    expect_round_trip(section, path(std::string(decltype(section)::name)));
  };
  check(ConfigFacts{});
  check(PictureFacts{});
  check(ProcedureFacts{});
  check(MacroFacts{});
  check(ConfigurationFacts{});
  check(StudentrecordFacts{});
  check(LsqFacts{});
  check(LanguageFacts{});
  check(HelpwinFacts{});
}

TEST_F(FactFile, EveryTermAlternativeRoundTripsIncludingFilesOnlyOnes) {
  // Definitions and values read from files (wurzel, neuz, splw, ..., endmarke,
  // the aobj s and strf) are stored and written again unchanged.
  PictureFacts pic;
  int seed = 3;
  const auto& salts = types::sobj().comp->alts;
  const auto& aalts = types::aobj().comp->alts;
  for (std::size_t i = 0; i < std::max(salts.size(), aalts.size()); ++i) {
    Term def = sample(types::sobj(), seed, 0, static_cast<int>(i % salts.size()));
    Term val = sample(types::aobj(), seed, 0, static_cast<int>(i % aalts.size()));
    pic.obj.add({"o" + std::to_string(i), def, val});
  }
  expect_round_trip(pic, path("terms.pct"));
  const std::string text = section_to_text(pic);
  for (const char* alt : {"wurzel(", "neuz(", "splw(", "swpaar(", "wwpaar(", "stwpaar(", "whalb(", ",endmarke,",
                          ",s(p(", ",strf("})
    EXPECT_NE(text.find(alt), std::string::npos) << alt;
}

TEST_F(FactFile, WritesTheSettingsExampleGroupedByKind) {
  ConfigFacts cfg;
  cfg.lboxedit.add({"decimals", "1"});
  cfg.radiobutton.add({"magnitudes", 1});
  cfg.checkbstate.add({"comma", 1});
  cfg.sys.add({"tarvek"});
  cfg.pen_basobj.add({Pen{2, 0, 255}});
  cfg.brush_sys.add({Brush{1, 0}});
  cfg.wincol.add({"zeichnung", 12632256});
  cfg.wincol.add({"messen", 16777215});
  ASSERT_TRUE(save_section(cfg, path("TARVEK.CFG")));
  EXPECT_EQ(read(path("TARVEK.CFG")),
            "sys(\"tarvek\")\r\n"
            "pen_basobj(pen(2,0,255))\r\n"
            "brush_sys(brush(1,0))\r\n"
            "wincol(\"zeichnung\",12632256)\r\n"
            "wincol(\"messen\",16777215)\r\n"
            "checkbstate(\"comma\",1)\r\n"
            "lboxedit(\"decimals\",\"1\")\r\n"
            "radiobutton(\"magnitudes\",1)\r\n");
}

TEST_F(FactFile, WritesThePictureExampleInDeclarationOrder) {
  PictureFacts pic;
  // Added in another order than the kinds are declared.
  pic.hidden.add({"M"});
  pic.pseudoname.add({3});
  pic.obj.add({"M", so::punkt(), ao::p(100, 100)});
  pic.obj.add({"k", so::k(so::n("M"), so::n("A")), ao::k(100, 100, 80.58729738612655)});
  pic.obj.add_front({"A", so::punkt(), ao::p(180.5, 96.25)});
  pic.streckfaktor.add({26.0});
  const std::string expected =
      "streckfaktor(26)\r\n"
      "obj(\"A\",punkt,p(180.5,96.25))\r\n"
      "obj(\"M\",punkt,p(100,100))\r\n"
      "obj(\"k\",k(n(\"M\"),n(\"A\")),k(p(100,100),80.5872973861))\r\n"
      "pseudoname(3)\r\n"
      "hidden(\"M\")\r\n";
  ASSERT_TRUE(save_section(pic, path("a.pct")));
  EXPECT_EQ(read(path("a.pct")), expected);

  // Read back type-directed: 26 is a real, k is the sobj k in the definition
  // and the aobj k in the value.
  PictureFacts back;
  ASSERT_TRUE(consult_section(back, path("a.pct")));
  ASSERT_EQ(back.obj.size(), 3u);
  EXPECT_EQ(back.streckfaktor.get()->f, 26.0);
  EXPECT_EQ(back.obj[2].def, so::k(so::n("M"), so::n("A")));
  EXPECT_EQ(back.obj[2].val, ao::k(100, 100, 80.5872973861));
}

TEST_F(FactFile, EmptySectionIsAnEmptyFile) {
  ConfigFacts cfg;
  ASSERT_TRUE(save_section(cfg, path("e")));
  EXPECT_EQ(fs::file_size(path("e")), 0u);
  EXPECT_TRUE(consult_section(cfg, path("e")));
  EXPECT_TRUE(cfg.empty());
}

TEST(FactText, DamagedFilesKeepTheFactsBeforeTheBadLine) {
  struct Case {
    const char* name;
    std::string_view bytes;
    int error;
    std::size_t line;
    std::size_t stored;  // facts in the section afterwards
  } cases[] = {
      {"lf only", "sys(\"tarvek\")\nwincol(\"a\",1)\n", 0, 0, 2},
      {"no last line end", "sys(\"tarvek\")\r\nwincol(\"a\",1)", 0, 0, 2},
      {"cr only", "wincol(\"a\",1)\rwincol(\"b\",2)\r", 0, 0, 2},
      {"cr only, a bad second line", "wincol(\"a\",1)\rwincol(\"b\",\rsys(\"x\")\r", 1401, 2, 1},
      {"cr, lf and cr lf mixed", "sys(\"x\")\rwincol(\"a\",1)\nwincol(\"b\",2)\r\nwincol(\"c\",3)", 0, 0, 4},
      {"blanks where allowed", "  sys( \"tarvek\" )\r\npen_basobj( pen( 2 ,0, 255 ) )  \r\n", 0, 0, 2},
      {"two facts on a line", "wincol(\"a\",1) wincol(\"b\",2)\r\nsys(\"x\")\r\n", 0, 0, 3},
      {"two facts without a blank", "wincol(\"a\",1)wincol(\"b\",2)\r\n", 0, 0, 2},
      {"text after a fact", "wincol(\"lsq\",8453888) and more\r\nsys(\"x\")\r\n", 1407, 1, 1},
      {"a cut second fact", "wincol(\"a\",1) wincol(\"b\",\r\n", 1401, 1, 1},
      {"blank line", "sys(\"tarvek\")\r\n\r\nwincol(\"a\",1)\r\n", 1407, 2, 1},
      {"extra line end", "sys(\"tarvek\")\r\n\r\n", 1407, 2, 1},
      {"unknown kind", "sys(\"tarvek\")\r\nobj(\"A\",punkt,p(1,2))\r\n", 1407, 2, 1},
      {"other case", "Sys(\"tarvek\")\r\n", 1407, 1, 0},
      {"blank before paren", "sys (\"tarvek\")\r\n", 1407, 1, 0},
      {"no paren", "wincol(\"a\",1)\r\nsys\r\n", 1408, 2, 1},
      {"no quote", "sys(tarvek)\r\n", 1403, 1, 0},
      {"second one-kind fact", "sys(\"tarvek\")\r\nsys(\"zivcon\")\r\n", 1041, 2, 1},
      {"truncated", "wincol(\"a\",1)\r\nwincol(\"b\",12", 1409, 2, 1},
      {"truncated string", "wincol(\"a\",1)\r\nlboxedit(\"decimals\",\"1", 1409, 2, 1},
      {"short too wide", "radiobutton(\"magnitudes\",40000)\r\n", 1401, 1, 0},
      {"plus sign integer", "checkbstate(\"comma\",+1)\r\n", 1401, 1, 0},
      {"missing argument", "wincol(\"a\")\r\n", 1409, 1, 0},
      {"extra argument", "wincol(\"a\",1,2)\r\n", 1409, 1, 0},
  };
  for (const auto& c : cases) {
    ConfigFacts cfg;
    FileResult r = consult_section_text(cfg, c.bytes);
    EXPECT_EQ(r.error, c.error) << c.name;
    EXPECT_EQ(r.line, c.line) << c.name;
    EXPECT_EQ(all_facts(cfg).size(), c.stored) << c.name;
  }
}

TEST(FactText, ListsOfTheLanguageSection) {
  struct Case {
    const char* name;
    const char* bytes;
    int error;
  } cases[] = {
      {"blanks", "mess( \"n\" , 5 ,[ \"a\" , \"b\" ] , \"t\" )", 0},
      {"unclosed string in list", "mess(\"n\",1,[\"a,\"b\"],\"t\")", 1406},
      {"list without bracket", "mess(\"n\",1,\"a\",\"t\")", 1405},
      {"element without comma", "mess(\"n\",1,[\"a\" \"b\"],\"t\")", 1406},
      {"unclosed list", "mess(\"n\",1,[\"a\"", 1406},
  };
  for (const auto& c : cases) {
    LanguageFacts lang;
    EXPECT_EQ(consult_section_text(lang, c.bytes).error, c.error) << c.name;
    if (c.error == 0) {
      ASSERT_EQ(lang.mess.size(), 1u);
      EXPECT_EQ(lang.mess[0].placeholders, (std::vector<std::string>{"a", "b"}));
    }
  }
}

TEST(FactText, RealSlotsOfAPicture) {
  struct Case {
    const char* line;
    int error;
    double value;
  } cases[] = {
      {"streckfaktor(26)", 0, 26},    {"streckfaktor(5.)", 0, 5},      {"streckfaktor(1.E+09)", 0, 1e9},
      {"streckfaktor(1e3)", 0, 1000}, {"streckfaktor(1E)", 0, 1},      {"streckfaktor(+2.5)", 0, 2.5},
      {"streckfaktor(.5)", 1402, 0},  {"streckfaktor(1E+400)", 1030, 0}, {"streckfaktor(NAN)", 1402, 0},
      {"streckfaktor(INF)", 1402, 0}, {"streckfaktor(2.5.1)", 1409, 0},
  };
  for (const auto& c : cases) {
    PictureFacts pic;
    FileResult r = consult_section_text(pic, c.line);
    EXPECT_EQ(r.error, c.error) << c.line;
    if (c.error == 0) {
      ASSERT_TRUE(pic.streckfaktor.get()) << c.line;
      EXPECT_EQ(pic.streckfaktor.get()->f, c.value) << c.line;
    }
  }
}

TEST(FactText, OneKindAlreadyHeldBeforeTheLoad) {
  ConfigFacts cfg;
  cfg.sys.add({"zivcon"});
  FileResult r = consult_section_text(cfg, "wincol(\"a\",1)\r\nsys(\"tarvek\")\r\ntextcol(\"a\",2)\r\n");
  EXPECT_EQ(r.error, 1041);
  EXPECT_EQ(r.line, 2u);
  EXPECT_EQ(cfg.sys.get()->mode, "zivcon");
  EXPECT_EQ(cfg.wincol.size(), 1u);
  EXPECT_TRUE(cfg.textcol.empty());
}

TEST(FactText, StringEscapes) {
  // Line feed, carriage return, quote and backslash are escaped and read back
  // equal; a raw carriage return in a file ends the line, so the string
  // there is cut off; \t stays two characters.
  PictureFacts pic;
  pic.note.add({"a\nb\"c\\d\re"});
  const std::string text = section_to_text(pic);
  EXPECT_EQ(text, "note(\"a\\nb\\\"c\\\\d\\re\")\r\n");
  PictureFacts back;
  ASSERT_TRUE(consult_section_text(back, text));
  EXPECT_EQ(back.note.get()->text, "a\nb\"c\\d\re");
  PictureFacts raw;
  EXPECT_EQ(consult_section_text(raw, "note(\"x\ry\")\r\n").line, 1u);
  EXPECT_TRUE(raw.note.empty());
  EXPECT_EQ(term_to_text(Term::string("x\ry")), "\"x\\ry\"");

  ASSERT_TRUE(consult_section_text(back, "hidden(\"a\\tb\\\"\")\r\nhidden(\"\\r\\\\\")"));
  ASSERT_EQ(back.hidden.size(), 2u);
  EXPECT_EQ(back.hidden[0].name, "a\\tb\"");
  EXPECT_EQ(back.hidden[1].name, "\r\\");
}

TEST_F(FactFile, NonFiniteRealsAreSavedSoTheyLoadAgain) {
  const double inf = std::numeric_limits<double>::infinity();
  PictureFacts pic;
  pic.streckfaktor.add({-inf});
  pic.obj.add({"A", so::z(inf), ao::p(std::numeric_limits<double>::quiet_NaN(), 1)});
  pic.tpos.add({"A", 1, -inf, inf, 0});
  ASSERT_TRUE(save_section(pic, path("nf.pct")));
  EXPECT_EQ(read(path("nf.pct")),
            "streckfaktor(-inf)\r\nobj(\"A\",z(inf),p(nan,1))\r\ntpos(\"A\",1,-inf,inf,0)\r\n");
  PictureFacts back;
  ASSERT_TRUE(consult_section(back, path("nf.pct")));
  EXPECT_EQ(all_facts(back), all_facts(pic));  // terms compare NaN equal to NaN
  double x = 0, y = 0;
  ASSERT_TRUE(ao::match_p(back.obj[0].val, x, y));
  EXPECT_TRUE(std::isnan(x));
}

TEST_F(FactFile, Windows1252FilesAreReadAndWrittenBackAsUtf8) {
  // "Grün €" in Windows-1252, and a UTF-8 file with the same text.
  write(path("cp.cfg"), "lboxedit(\"x\",\"Gr\xFCn \x80\")\r\n");
  write(path("u8.cfg"), "lboxedit(\"x\",\"Gr\xC3\xBCn \xE2\x82\xAC\")\r\n");
  ConfigFacts a, b;
  ASSERT_TRUE(consult_section(a, path("cp.cfg")));
  ASSERT_TRUE(consult_section(b, path("u8.cfg")));
  EXPECT_EQ(a.lboxedit[0].value, "Gr\xC3\xBCn \xE2\x82\xAC");
  EXPECT_EQ(all_facts(a), all_facts(b));
  ASSERT_TRUE(save_section(a, path("cp.cfg")));
  EXPECT_EQ(read(path("cp.cfg")), read(path("u8.cfg")));
}

TEST_F(FactFile, FileErrorsAndAtomicReplacement) {
  ConfigFacts cfg;
  cfg.sys.add({"tarvek"});
  FileResult r = consult_section(cfg, path("missing.cfg"));
  EXPECT_EQ(r.error, 7000 + ENOENT);
  EXPECT_EQ(cfg.sys.size(), 1u);
  EXPECT_EQ(save_section(cfg, path("no/such/folder/x.cfg")).error, 7000 + ENOENT);

  // A save replaces the old file and leaves no temporary file behind.
  write(path("TARVEK.CFG"), "old");
  ASSERT_TRUE(save_section(cfg, path("TARVEK.CFG")));
  EXPECT_EQ(read(path("TARVEK.CFG")), "sys(\"tarvek\")\r\n");
  // A save that cannot replace its target keeps what was there.
  fs::create_directory(path("taken"));
  write(path("taken") / "keep", "x");
  EXPECT_GT(save_section(cfg, path("taken")).error, 7000);
  EXPECT_TRUE(fs::exists(path("taken") / "keep"));
  std::size_t entries = 0;
  for (const auto& e : fs::directory_iterator(dir_)) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 2u);  // TARVEK.CFG and taken
  // A folder given as the file to load is no file.
  EXPECT_EQ(consult_section(cfg, path("taken")).error, fileerr::not_a_file);
}

// Only a regular file of a real file's size is read; whatever else stands in
// its place fails at once, with nothing stored, and counts as unreadable, not
// as damaged.
TEST_F(FactFile, OnlyRegularFilesOfBoundedSizeAreRead) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);  // no writer: a blocking open would wait for good
  fs::create_directory(path("folder"));
  fs::create_symlink(path("loop2"), path("loop1"));
  fs::create_symlink(path("loop1"), path("loop2"));
  std::ofstream(path("huge"), std::ios::binary).close();
  fs::resize_file(path("huge"), kMaxFileBytes + 1);  // sparse: no real bytes written
  std::ofstream(path("limit"), std::ios::binary).close();
  fs::resize_file(path("limit"), kMaxFileBytes);
  fs::create_symlink(path("limit"), path("link"));
  struct Case {
    const char* name;
    int error;
  };
  const Case cases[] = {
      {"fifo", fileerr::not_a_file},    {"folder", fileerr::not_a_file}, {"loop1", 7000 + ELOOP},
      {"huge", fileerr::too_large},     {"missing", 7000 + ENOENT},
  };
  for (const Case& c : cases) {
    ConfigFacts cfg;
    FileResult r = consult_section(cfg, path(c.name));
    EXPECT_EQ(r.error, c.error) << c.name;
    EXPECT_FALSE(r.damaged()) << c.name;
    EXPECT_TRUE(cfg.empty()) << c.name;
  }
  // A file of exactly the limit is read, also through a link (its zero bytes
  // make the first line damaged, which proves it was read).
  std::string bytes;
  EXPECT_TRUE(factio::read_file_bytes(path("link"), bytes));
  EXPECT_EQ(bytes.size(), kMaxFileBytes);
  ConfigFacts cfg;
  FileResult r = consult_section(cfg, path("limit"));
  EXPECT_TRUE(r.damaged());
  EXPECT_EQ(r.line, 1u);
  if (::geteuid() != 0) {  // the superuser reads every file
    write(path("locked"), "sys(\"tarvek\")\r\n");
    fs::permissions(path("locked"), fs::perms::none);
    EXPECT_EQ(consult_section(cfg, path("locked")).error, 7000 + EACCES);
  }
}

// A file marked read-only is never replaced, whoever saves: the refusal is
// decided by its permission bits, so it holds for the superuser too, who could
// write it. A link to such a file is refused the same way; the folder keeps
// no temporary file. A file that may be written is replaced as before.
TEST_F(FactFile, AWriteProtectedFileIsNeverReplaced) {
  ConfigFacts cfg;
  cfg.sys.add({"tarvek"});
  const std::string old = "sys(\"old\")\r\n";
  struct Case {
    const char* name;
    fs::perms perms;
    bool replaced;
  };
  const Case cases[] = {
      {"R444.CFG", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, false},
      {"R400.CFG", fs::perms::owner_read, false},
      {"R466.CFG", fs::perms::owner_read | fs::perms::group_all | fs::perms::others_all, false},
      {"RW644.CFG", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read, true},
      {"W200.CFG", fs::perms::owner_write, true},
  };
  for (const Case& c : cases) {
    write(path(c.name), old);
    fs::permissions(path(c.name), c.perms);
    EXPECT_EQ(factio::write_protected(path(c.name)), !c.replaced) << c.name;
    const FileResult r = save_section(cfg, path(c.name));
    EXPECT_EQ(r.error, c.replaced ? 0 : fileerr::write_protected) << c.name;
    EXPECT_FALSE(r.damaged()) << c.name;
    EXPECT_EQ(fs::status(path(c.name)).permissions(), c.perms) << c.name;
    fs::permissions(path(c.name), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read(path(c.name)), c.replaced ? "sys(\"tarvek\")\r\n" : old) << c.name;
  }
  write(path("TARGET.CFG"), old);
  fs::permissions(path("TARGET.CFG"), fs::perms::owner_read);
  fs::create_symlink(path("TARGET.CFG"), path("LINK.CFG"));
  EXPECT_EQ(save_section(cfg, path("LINK.CFG")).error, fileerr::write_protected);
  EXPECT_TRUE(fs::is_symlink(path("LINK.CFG")));
  EXPECT_FALSE(factio::write_protected(path("NEW.CFG")));
  EXPECT_TRUE(save_section(cfg, path("NEW.CFG")));
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

// Where file modes bind the user, a file the user may not write is refused
// as one marked read-only is, though its folder would let the rename replace
// it: a file of another owner that only its owner may write, here in a
// folder that everyone may write, without the sticky bit. A file that the
// user's group or everyone may write, and the user's own file, are replaced.
TEST_F(FactFile, AFileThatTheUserMayNotWriteIsNeverReplaced) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to make files of another owner";
  const fs::path shared = path("SHARED");
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all);  // 0777, no sticky bit
  const std::string old = "sys(\"old\")\r\n", saved = "sys(\"tarvek\")\r\n";
  struct Case {
    const char* name;
    gid_t group;
    mode_t mode;
    bool replaced;
  };
  const Case cases[] = {
      {"ROOT644.CFG", 0, 0644, false},
      {"GROUP644.CFG", kOtherGroup, 0644, false},
      {"ROOT600.CFG", 0, 0600, false},
      {"GROUP664.CFG", kOtherGroup, 0664, true},
      {"ROOT666.CFG", 0, 0666, true},
  };
  for (const Case& c : cases) {
    write(shared / c.name, old);
    ASSERT_EQ(::chown((shared / c.name).c_str(), 0, c.group), 0);
    ASSERT_EQ(::chmod((shared / c.name).c_str(), c.mode), 0);
  }
  fs::create_symlink(shared / "ROOT644.CFG", shared / "LINK.CFG");
  const std::optional<std::string> said = as_other_user([&] {
    ConfigFacts cfg;
    cfg.sys.add({"tarvek"});
    std::string out;
    for (const Case& c : cases) out += std::string(c.name) + " " + std::to_string(save_section(cfg, shared / c.name).error) + "\n";
    out += "LINK.CFG " + std::to_string(save_section(cfg, shared / "LINK.CFG").error) + "\n";
    // the user's own file, as the user's saves leave it
    for (int i = 0; i < 2; ++i) out += "MINE.CFG " + std::to_string(save_section(cfg, shared / "MINE.CFG").error) + "\n";
    return out;
  });
  ASSERT_TRUE(said);
  std::string expected;
  for (const Case& c : cases) expected += std::string(c.name) + " " + (c.replaced ? "0" : "1249") + "\n";
  expected += "LINK.CFG 1249\nMINE.CFG 0\nMINE.CFG 0\n";
  EXPECT_EQ(*said, expected);
  for (const Case& c : cases) {
    struct stat st {};
    ASSERT_EQ(::stat((shared / c.name).c_str(), &st), 0);
    EXPECT_EQ(read(shared / c.name), c.replaced ? saved : old) << c.name;
    EXPECT_EQ(st.st_uid, c.replaced ? kOtherUser : 0u) << c.name;
    EXPECT_EQ(st.st_mode & 07777, c.mode) << c.name;
  }
  EXPECT_TRUE(fs::is_symlink(shared / "LINK.CFG"));
  struct stat mine {};
  ASSERT_EQ(::stat((shared / "MINE.CFG").c_str(), &mine), 0);
  EXPECT_EQ(mine.st_uid, kOtherUser);
  EXPECT_EQ(read(shared / "MINE.CFG"), saved);
  for (const auto& e : fs::directory_iterator(shared))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

// A save over a symbolic link replaces the file that the link names, in
// that file's folder, with the file's mode, and the link stays a link; a
// chain of links is followed to its end, a link to nothing makes the file it
// names. A link to a read-only file refuses the save, and a loop of links
// fails with nothing written.
TEST_F(FactFile, ASaveOverALinkWritesTheFileItNames) {
  ConfigFacts cfg;
  cfg.sys.add({"tarvek"});
  const std::string old = "sys(\"old\")\r\n", saved = "sys(\"tarvek\")\r\n";
  fs::create_directory(path("FILES"));
  write(path("FILES") / "A.CFG", old);
  fs::permissions(path("FILES") / "A.CFG", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  write(path("FILES") / "RO.CFG", old);
  fs::permissions(path("FILES") / "RO.CFG", fs::perms::owner_read);
  fs::create_symlink("FILES/A.CFG", path("REL.CFG"));                 // relative to the link's folder
  fs::create_symlink(path("FILES") / "A.CFG", path("FILES") / "ABS.CFG");
  fs::create_symlink("../REL.CFG", path("FILES") / "CHAIN.CFG");      // a link to a link
  fs::create_symlink("FILES/NEW.CFG", path("DANGLING.CFG"));
  fs::create_symlink("FILES/RO.CFG", path("RO.CFG"));
  fs::create_symlink("LOOP2.CFG", path("LOOP1.CFG"));
  fs::create_symlink("LOOP1.CFG", path("LOOP2.CFG"));
  struct Case {
    const char* link;
    const char* target;
    int error;
  };
  const Case cases[] = {
      {"REL.CFG", "FILES/A.CFG", 0},          {"FILES/ABS.CFG", "FILES/A.CFG", 0},
      {"FILES/CHAIN.CFG", "FILES/A.CFG", 0},  {"DANGLING.CFG", "FILES/NEW.CFG", 0},
      {"RO.CFG", "FILES/RO.CFG", fileerr::write_protected},
      {"LOOP1.CFG", nullptr, fileerr::system + ELOOP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    if (c.target && fs::exists(path(c.target)) && !factio::write_protected(path(c.target))) write(path(c.target), old);
    EXPECT_EQ(save_section(cfg, path(c.link)).error, c.error);
    EXPECT_TRUE(fs::is_symlink(path(c.link)));
    if (c.target) {
      EXPECT_EQ(read(path(c.target)), c.error ? old : saved);
    }
  }
  EXPECT_EQ(fs::status(path("FILES") / "A.CFG").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(fs::status(path("FILES") / "RO.CFG").permissions(), fs::perms::owner_read);
  for (const fs::path& folder : {dir_, path("FILES")})
    for (const auto& e : fs::directory_iterator(folder))
      EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

// A save first removes what earlier saves of the same file left behind when
// they were cut off, and nothing else: not another file's temporaries, nor
// one that a save still running may be writing (here or in another copy of
// the program on the folder), which is locked or young.
TEST_F(FactFile, ASaveRemovesStaleTemporariesOfItsOwnFileOnly) {
  const char* stale[] = {".TARVEK.CFG.tmp-a1B2c3", ".TARVEK.CFG.tmp-XXXXXX"};
  const char* kept[] = {".OTHER.CFG.tmp-a1B2c3", ".TARVEK.CFG.tmp-abc", "TARVEK.CFG.tmp-a1B2c3",
                        ".TARVEK.CFG.tmp-a1B2c3d", ".TARVEK.CFG.tmp-young1", ".TARVEK.CFG.tmp-locked"};
  const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const char* n : stale) write(path(n), std::string(1000, 'x'));
  for (const char* n : kept) write(path(n), "keep");
  for (const char* n : stale) fs::last_write_time(path(n), long_ago);
  for (const char* n : kept)
    if (std::string(n) != ".TARVEK.CFG.tmp-young1") fs::last_write_time(path(n), long_ago);
  // The running save's lock, held as its own open file holds it.
  const int held = ::open(path(".TARVEK.CFG.tmp-locked").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // A link of that shape is not followed: its target stays.
  write(path("target"), "target");
  fs::create_symlink(path("target"), path(".TARVEK.CFG.tmp-L1nk00"));
  ConfigFacts cfg;
  cfg.sys.add({"tarvek"});
  ASSERT_TRUE(save_section(cfg, path("TARVEK.CFG")));
  ::close(held);
  for (const char* n : stale) EXPECT_FALSE(fs::exists(path(n))) << n;
  for (const char* n : kept) EXPECT_EQ(read(path(n)), "keep") << n;
  EXPECT_EQ(read(path("target")), "target");
  EXPECT_EQ(read(path("TARVEK.CFG")), "sys(\"tarvek\")\r\n");
  // One that the user may not read shows no lock: an old one goes by its age.
  if (::geteuid() != 0) return;
  const fs::path shared = path("SHARED");
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all);
  write(shared / ".TARVEK.CFG.tmp-noread", "x");
  fs::permissions(shared / ".TARVEK.CFG.tmp-noread", fs::perms::owner_write);
  fs::last_write_time(shared / ".TARVEK.CFG.tmp-noread", long_ago);
  ASSERT_TRUE(as_other_user([&] { return std::to_string(save_section(cfg, shared / "TARVEK.CFG").error); }) == "0");
  EXPECT_FALSE(fs::exists(shared / ".TARVEK.CFG.tmp-noread"));
}

TEST(FactText, DeeplyNestedTermsAreRefusedNotOverflowed) {
  std::string line = "rel(";
  for (int i = 0; i < 100000; ++i) line += "neg(";
  PictureFacts pic;
  FileResult r = consult_section_text(pic, line);
  EXPECT_EQ(r.error, 1409);
  EXPECT_TRUE(pic.empty());
  std::string list = "aufg(";
  for (int i = 0; i < 100000; ++i) list += "[poly(";
  EXPECT_EQ(consult_section_text(pic, list).error, 1409);
}

TEST(FactText, OneTermFromText) {
  EXPECT_EQ(term_from_text("k(n(\"M\"),n(\"A\"))", types::sobj()), so::k(so::n("M"), so::n("A")));
  EXPECT_EQ(term_from_text(" k(p(1,2),3) ", types::aobj()), ao::k(1, 2, 3));
  EXPECT_EQ(term_from_text("k(p(1,2),3)", types::sobj()), std::nullopt);  // p is no sobj
  EXPECT_EQ(term_from_text("[1,2.5]", types::reallist()), Term::list({Term::real(1), Term::real(2.5)}));
  EXPECT_EQ(term_from_text("punkt x", types::sobj()), std::nullopt);
  std::size_t pos = 0;
  Term t;
  EXPECT_EQ(read_term("poly([n(\"A\"),z(.5)])", pos, types::sobj(), t), 1402);
  EXPECT_EQ(fact_to_text(fact::objpen{"A", Pen{1, 2, 3}}), "objpen(\"A\",pen(1,2,3))");
}

TEST(FactText, SectionsNeverSavedStillWriteButDoNotReadHandles) {
  // Window handles and menu terms have no file form to read; writing them
  // (for a debug look) works like any other section.
  WindowFacts win;
  win.w_handle.add({"task", 5});
  win.w_rect.add({"task", 5, Rct{1, 2, 3, 4}});
  win.workpath.add({"/home/x"});
  const std::string text = section_to_text(win);
  EXPECT_EQ(text, "w_handle(\"task\",5)\r\nw_rect(\"task\",5,rct(1,2,3,4))\r\nworkpath(\"/home/x\")\r\n");
  WindowFacts back;
  FileResult r = consult_section_text(back, text);
  EXPECT_EQ(r.error, 1407);
  EXPECT_EQ(r.line, 1u);
  SessionFacts s;
  s.escape.raise();
  s.vardif.add({"a", 0.5});
  EXPECT_EQ(section_to_text(s), "vardif(\"a\",0.5)\r\nescape\r\n");
  SessionFacts s2;
  ASSERT_TRUE(consult_section_text(s2, section_to_text(s)));
  EXPECT_TRUE(s2.escape.on());
}

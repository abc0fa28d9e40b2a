// Guarded reading of the user's files and the construction section as a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "common/error.h"
#include "common/factio.h"
#include "common/facts.h"
#include "platform/events.h"
#include "platform/testhooks.h"
#include "shell/folders.h"
#include "workspace/files.h"
#include "workspace/tables.h"

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own and cleared picture, procedure and language sections,
// because the readers under test add to global facts.
class WS2Files : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    // The removal below clears what an earlier process with the same id may have left.
    dir = fs::temp_directory_path() / ("ws2_files_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    facts().picture.clear();
    procedure_facts().clear();
    facts().language.clear();
    // The tests look for two things in this text: the path that takes the place of %1, and the
    // question at its end, which marks an offer to delete.
    facts().language.mess.add({"w", 1002, {"%1"}, "The file %1 is damaged. Delete it?"});
    test_ClearModalHooks();
  }
  void TearDown() override {
    test_ClearModalHooks();
    fs::remove_all(dir);
  }
  std::string write(const std::string& name, const std::string& text) {
    fs::path p = dir / name;
    // The temporary stream closes at the end of this statement, so the text is written out before
    // a reader opens the path. Binary mode keeps each \r\n as given.
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Answers the next modal dialog: remembers its texts and gives KEY to it.
  void answer(int key_or_zero, const std::string& button = {}) {
    // A button text takes precedence over the key, so callers that name a button pass 0 as the
    // key. The texts are appended to shown, which a test with several dialogs must clear in
    // between.
    test_PushModalHook([this, key_or_zero, button](Win dlg) {
      for (const auto& t : test_Texts(dlg)) shown += t;
      if (!button.empty()) test_PressText(dlg, button);
      else test_Key(dlg, key_or_zero);
    });
  }
  fs::path dir;
  std::string shown;
};

// The third line breaks off inside p(3, so the scale factor and A are read before the damage is
// met at B. That is why the tests expect one object.
const char* kThreeLines = "streckfaktor(26)\r\nobj(\"A\",punkt,p(1,2))\r\nobj(\"B\",punkt,p(3\r\n";

TEST_F(WS2Files, DamagedContentIsOfferedForDeletionAndTheEarlierFactsStay) {
  struct Case {
    const char* what;
    const char* answer;  // button text, or "" for a key
    int key;
    bool deleted;
  };
  const Case cases[] = {
      {"yes deletes", "yes", 0, true},
      {"no keeps", "no", 0, false},
      {"Enter takes the default: no", "", k_enter, false},
      {"Esc keeps", "", k_esc, false},
  };
  for (const Case& c : cases) {
    // A scale factor left from the previous case would itself count as damage, and reading would
    // fail at the first line instead of at B.
    facts().picture.clear();
    shown.clear();
    const std::string file = write("BROKEN.PCT", kThreeLines);
    answer(c.key, c.answer);
    // The reader fails whichever answer is given. The answer decides only whether the file goes,
    // not what was read before the damage.
    EXPECT_FALSE(consultBild(file)) << c.what;
    EXPECT_NE(shown.find(file), std::string::npos) << c.what;
    EXPECT_EQ(facts().picture.obj.size(), 1u) << c.what;
    EXPECT_EQ(facts().picture.streckfaktor.size(), 1u) << c.what;
    EXPECT_EQ(fs::exists(file), !c.deleted) << c.what;
    if (!c.deleted) {
      EXPECT_EQ(read(file), kThreeLines) << c.what;
    }
  }
  EXPECT_TRUE(test_UnansweredDialogs().empty());
}

TEST_F(WS2Files, EveryKindOfDamageIsOffered) {
  // These lines are complete, unlike the one that breaks off above; what is wrong is their
  // content. For example, 99999999999 is larger than 2147483647, the largest 32-bit int.
  const std::pair<const char*, const char*> damaged[] = {
      {"second one-fact kind", "streckfaktor(26)\r\nstreckfaktor(26)\r\n"},
      {"number out of range", "pseudoname(99999999999)\r\n"},
      {"unknown kind", "zeichen(1)\r\n"},
  };
  for (const auto& [what, text] : damaged) {
    facts().picture.clear();
    answer(0, "no");
    EXPECT_FALSE(consultBild(write("D.PCT", text))) << what;
    EXPECT_EQ(test_ShownDialogs().size(), 1u) << what;
    // The list of shown dialogs grows until it is cleared here. Without this the second case would
    // count two dialogs instead of one.
    test_ClearModalHooks();
  }
  // A sound file read into a section that still holds its scale factor is damaged.
  facts().picture.clear();
  // The file alone would be sound. The fact already held makes its line the second of a one-fact
  // kind, and the 26 must not give way to the file's 30.
  facts().picture.streckfaktor.add({26.0});
  answer(0, "no");
  EXPECT_FALSE(consultBild(write("S.PCT", "streckfaktor(30)\r\n")));
  EXPECT_EQ(facts().picture.streckfaktor[0].f, 26.0);
}

// A file that cannot be read at all is not offered for deletion: a note
// names it and says why, and the reader fails at once, also for a pipe that
// no one writes to.
TEST_F(WS2Files, AFileThatCannotBeReadGetsItsNoteAndNoOffer) {
  // Each cause has its own message number, so the text shown tells which check turned the file
  // away.
  auto& m = facts().language.mess;
  m.add({"n", 1240, {"%1"}, "unreadable %1"});
  m.add({"n", 1241, {"%1"}, "not a file %1"});
  m.add({"n", 1242, {"%1"}, "too large %1"});
  m.add({"n", 1244, {"%1"}, "not found %1"});
  m.add({"n", 1245, {"%1"}, "no permission %1"});
  // Opening a pipe to read normally blocks until someone opens it for writing, so a reader that
  // opened before looking at the file type would hang here.
  ASSERT_EQ(::mkfifo((dir / "FIFO.PCT").c_str(), 0600), 0);
  fs::create_directory(dir / "DIR.PRZ");
  // A link to itself exists but leads nowhere, so it is neither missing nor of a wrong kind and
  // falls under the general note.
  fs::create_symlink(dir / "LOOP.MAC", dir / "LOOP.MAC");
  write("HUGE.PCT", "");
  // Resizing reaches one byte over the limit without writing that much text.
  fs::resize_file(dir / "HUGE.PCT", kMaxFileBytes + 1);
  struct Case {
    const char* file;
    bool (*reader)(const std::string&);
    const char* note;
  };
  const Case cases[] = {
      {"FIFO.PCT", &consultBild, "not a file"}, {"DIR.PRZ", &consultProz, "not a file"},
      {"LOOP.MAC", &consultMac, "unreadable"},  {"HUGE.PCT", &consultBild, "too large"},
      {"NONE.PCT", &consultBild, "not found"},
  };
  for (const Case& c : cases) {
    shown.clear();
    answer(k_enter);
    const std::string file = (dir / c.file).string();
    EXPECT_FALSE(c.reader(file)) << c.file;
    // Equality, not a search: the note and the path must be all that was shown, which also rules
    // out the offer to delete.
    EXPECT_EQ(shown, std::string(c.note) + " " + file) << c.file;
    EXPECT_TRUE(test_UnansweredDialogs().empty()) << c.file;
    test_ClearModalHooks();
  }
  EXPECT_TRUE(fs::exists(dir / "HUGE.PCT"));
  EXPECT_TRUE(facts().picture.empty());
  if (::geteuid() != 0) {  // the superuser reads every file
    const std::string locked = write("LOCKED.PCT", "streckfaktor(26)\r\n");
    fs::permissions(locked, fs::perms::none);
    shown.clear();
    answer(k_enter);
    EXPECT_FALSE(consultBild(locked));
    EXPECT_EQ(shown, "no permission " + locked);
  }
}

// The program's own files (a rule figure, say) are never offered for
// deletion: a damaged one gets the note that it cannot be read.
TEST_F(WS2Files, ADamagedFileOfTheProgramFolderIsNotOfferedForDeletion) {
  facts().language.mess.add({"n", 1243, {"%1"}, "damaged %1"});
  // The program folder is not reset by the fixture, so it is put back by hand below. The checks
  // before that are EXPECT, which carry on after a failure; an ASSERT would return and skip the
  // restoring.
  const fs::path keep = shell::program_folder();
  shell::set_program_folder(dir / "EXE");
  fs::create_directories(dir / "EXE" / "rules");
  const std::string figure = (dir / "EXE" / "rules" / "K.PCT").string();
  std::ofstream(figure, std::ios::binary) << kThreeLines;
  answer(k_enter);
  EXPECT_FALSE(consultBild(figure));
  EXPECT_EQ(shown, "damaged " + figure);
  EXPECT_EQ(read(figure), kThreeLines);
  // Only the offer is replaced by a note. The facts before the damage have been read here as well,
  // so A is in the picture.
  EXPECT_EQ(facts().picture.obj.size(), 1u);
  // Without a folder of the user's the program folder is the working folder:
  // the user's pictures there are offered as anywhere else.
  facts().window.workpath.set({(dir / "EXE").string() + "/"});
  const std::string mine = (dir / "EXE" / "MINE.PCT").string();
  std::ofstream(mine, std::ios::binary) << kThreeLines;
  shown.clear();
  answer(0, "yes");
  EXPECT_FALSE(consultBild(mine));
  shell::set_program_folder(keep);
  facts().window.workpath.clear();
  EXPECT_NE(shown.find("Delete it?"), std::string::npos) << shown;
  EXPECT_FALSE(fs::exists(mine));
}

TEST_F(WS2Files, AnEmptyFileReadsAndAProcedureFileAppends) {
  EXPECT_TRUE(consultBild(write("E.PCT", "")));
  EXPECT_TRUE(facts().picture.empty());
  const std::string prz = write("P.PRZ",
                                "proz8(\"p\",[punkt],[\"A\"],punkt,\"p(A)\",[obj(\"A\",punkt,p(1,2))],"
                                "[kschr(\"A\",\"A\",[\"A\"])],\"\")\r\n");
  EXPECT_TRUE(consultProz(prz));
  EXPECT_TRUE(consultProz(prz));
  // The same file read twice gives 1 + 1 = 2 facts: reading neither empties the procedure section
  // first nor drops a duplicate.
  EXPECT_EQ(procedure_facts().proz8.size(), 2u);
  EXPECT_TRUE(test_ShownDialogs().empty());
}

TEST_F(WS2Files, APictureWritesItsKindsInDeclarationOrderAndReadsBackWhole) {
  auto& p = facts().picture;
  // The facts are added out of order, tpos first although it is expected last, so ascending
  // positions in the file must come from the writer.
  p.tpos.add({"A", 1, 2, 3, 4});
  p.note.add({"Note"});
  p.obj.add({"A", so::punkt(), ao::p(1.5, 2)});
  p.kschr.add({"A = punkt", "A", {"A"}});
  p.streckfaktor.add({26.0});
  p.pseudoname.add({7});
  p.aufg.add({{}, {so::n("A")}});
  p.zeile.add({0, "vor", so::n("A"), {}, so::nil(), so::nil()});
  const fs::path file = dir / "ROUND.PCT";
  save_construction(file);
  const std::string text = read(file.string());
  std::vector<std::size_t> at;
  // This list is the expected order. Each search gives the first place of its kind in the text, so
  // the positions must ascend.
  for (const char* kind : {"streckfaktor(", "kschr(", "obj(", "pseudoname(", "note(", "aufg(", "zeile(", "tpos("})
    at.push_back(text.find(kind));
  // npos is the largest size_t, so a missing last kind would still look sorted. Each position is
  // therefore checked before the order is.
  for (std::size_t i = 0; i < at.size(); ++i) ASSERT_NE(at[i], std::string::npos) << i;
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << text;
  // A real copy is needed, since p refers to the store itself, which is emptied next.
  PictureFacts before = p;
  p.clear();
  ASSERT_TRUE(consultBild(file.string()));
  EXPECT_TRUE(p.obj[0] == before.obj[0]);
  EXPECT_EQ(p.pseudoname[0].n, 7);
  EXPECT_EQ(p.zeile.size(), 1u);
  EXPECT_EQ(p.note[0].text, "Note");
}

TEST_F(WS2Files, AFileThatCannotBeWrittenIsAnErrorAndTheOldOneStays) {
  const std::string old = write("KEEP.PCT", "streckfaktor(26)\r\n");
  facts().picture.streckfaktor.add({30.0});
  // The folder NO does not exist, so both writes fail, but they report it differently:
  // save_construction throws, save_exchange returns false. A caller has to handle each in its own
  // way.
  EXPECT_THROW(save_construction(dir / "NO" / "SUCH.PCT"), NumberedError);
  EXPECT_FALSE(save_exchange(dir / "NO" / "ZEICHNUN.HHH"));
  EXPECT_EQ(read(old), "streckfaktor(26)\r\n");
}

TEST_F(WS2Files, ExchangeFilesKeepEveryDoubleWhilePicturesKeepTheirRealTexts) {
  // Both values need 17 significant digits to read back unchanged; 0.1 + 0.2, for one, is
  // 0.30000000000000004 and not 0.3.
  const double x = 100.0 / 3.0, y = 0.1 + 0.2;
  facts().picture.obj.add({"A", so::punkt(), ao::p(x, y)});
  ASSERT_TRUE(save_exchange(dir / "AUFGABE.HHH"));
  save_construction(dir / "A.PCT");
  facts().picture.clear();
  ASSERT_TRUE(consultBild((dir / "AUFGABE.HHH").string()));
  EXPECT_EQ(facts().picture.obj[0].val, ao::p(x, y));
  facts().picture.clear();
  ASSERT_TRUE(consultBild((dir / "A.PCT").string()));
  // The picture file holds 33.3333333333, about 3e-11 less than 100 / 3, so an exact comparison
  // has to fail after reading it back.
  EXPECT_NE(facts().picture.obj[0].val, ao::p(x, y));
  EXPECT_NE(read((dir / "A.PCT").string()).find("33.3333333333,"), std::string::npos);
}

TEST_F(WS2Files, BareNamesGoToTheCurrentFolder) {
  const fs::path keep = fs::current_path();
  // The working folder belongs to the whole process, and this one is deleted in TearDown, so the
  // old one must be restored before the test ends.
  fs::current_path(dir);
  EXPECT_EQ(in_current_folder("DEMOPCT"), dir / "DEMOPCT");
  fs::current_path(keep);
}

}  // namespace

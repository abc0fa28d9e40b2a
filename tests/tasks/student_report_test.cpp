// The evaluation report of a fixture student record file, line by line.
#include <gtest/gtest.h>

#include <QProcess>

#include "common/factio.h"
#include "kernel/language.h"
#include "kernel/winnames.h"
#include "platform/print.h"
#include "tasks/loadtask.h"
#include "task_stage.h"
#include "tasks/report.h"
#include "tasks/student.h"
#include "tasks/tables.h"

using tasks::field;
using tasks::pace;

class StudentReport : public TaskStage {
 protected:
  static std::string z(int nr) { return text("z", nr); }
  static void record(const char* time, const char* level, const char* task, int i1, int i2,
                     std::vector<Term> steps, int complete = 0, const char* ft = ".KON") {
    tasks::studentrecord_facts().lsm.add({"5.1.2027", time, level, task, ft, i1, i2, 1, std::move(steps), complete});
  }
  static std::string quality_header() {
    return field(transl("q_op"), 20) + field(transl("tr"), 10) + field(transl("fs"), 10) + field(transl("hp"), 10) +
           field(transl("q_pct"), 15);
  }
  static std::vector<std::string> legend() {
    std::vector<std::string> l{""};
    for (int nr = 1012; nr <= 1018; ++nr) l.push_back(z(nr));
    l.push_back("");
    return l;
  }
};

TEST_F(StudentReport, FieldsAndDecimals) {
  EXPECT_EQ(field("ab", 5), "   ab");
  EXPECT_EQ(field("ab", -5), "ab   ");
  EXPECT_EQ(field("ABCDEFGHIJKL", 10), "ABCDEFGHIJKL");
  EXPECT_EQ(field("Güte", 6), "  Güte");
  EXPECT_EQ(tasks::one_decimal(10.0 / 3), "3.3");
  EXPECT_EQ(tasks::one_decimal(200.0 / 3), "66.7");
  EXPECT_EQ(tasks::one_decimal(0), "0.0");
}

TEST_F(StudentReport, ConstructionRecordFileLineByLine) {
  auto& rec = tasks::studentrecord_facts();
  rec.bewsum3.set({"C:/SEQ/LSQ-A.LSK", 6, 4});
  record("9 5", "1", "DREIECK", 3, 2, {pace("mp", {"r"}), pace("mp", {"r"}), pace("schnp", {"p6"})});
  record("9 5", "2", "KREIS", 1, 1, {pace("mp", {"h1"})}, 2);             // unfinished: no row
  record("9 20", "1", "DREIECK", 3, 2, {pace("mp", {"r"})});              // a later attempt
  const auto r = tasks::report_lines("/HOME/LSQ-A.SMK");
  ASSERT_TRUE(r.complete);
  std::vector<std::string> want{"/HOME/LSQ-A.SMK", transl("lsq_file") + ": C:/SEQ/LSQ-A.LSK", "", z(1011)};
  want.push_back(field(transl("date"), 10) + field(transl("time"), 10) + field(transl("lu"), 5) + field(transl("task"), 10) +
                 field(transl("tr"), 5) + field(transl("fs"), 5) + field(transl("hp"), 5) + field(transl("ev"), 10) +
                 field(transl("pmax"), 10) + field(transl("peff"), 6));
  EXPECT_EQ(want.back().size(), 76u) << "the headers fit their columns";
  want.push_back(std::string(76, '-'));
  want.push_back("  5.1.2027       9 5    1   DREIECK    2    1    0        67         5   3.3");
  want.push_back("  5.1.2027      9 20    1   DREIECK    1    0    0       100         5   5.0");
  for (const auto& l : legend()) want.push_back(l);
  want.push_back(z(1019));
  want.push_back(quality_header());
  EXPECT_EQ(want.back().size(), 65u) << "the headers fit their columns";
  want.push_back(std::string(16, ' ') + std::string(52, '-'));
  want.push_back(field(transl("schnp"), 20) + "         0         1         0            0.0");
  want.push_back(field(transl("mp"), 20) + "         3         0         0          100.0");
  want.push_back("");
  want.push_back(z(1020));
  want.push_back(field(z(1214), -75) + "   1");
  want.push_back("");
  // Only the first attempt at DREIECK counts: 3.3 of the sequence's 10 points.
  want.push_back("");
  want.push_back(z(1021));
  want.push_back(field(z(1022), 50) + "   3.3");
  want.push_back(field(z(1023), 50) + "    10");
  want.push_back(field(z(1024), 50) + "  33.3");
  want.push_back("");
  want.push_back(z(1025));
  EXPECT_EQ(r.lines, want);
  for (std::size_t k = 6; k < 8; ++k) EXPECT_EQ(r.lines[k].size(), 76u);
  EXPECT_EQ(tasks::studentrecord_facts().lsm.size(), 2u) << "the later attempt at the same task is reduced away";
}

// Each attempt is one record line; only the first line of each level and
// task counts: attempts repeated within one minute (the same date and time)
// and attempts on other days at the same time are later ones, whatever
// their steps.
TEST_F(StudentReport, OnlyTheFirstAttemptAtEachTaskAndLevelCounts) {
  auto& rec = tasks::studentrecord_facts();
  rec.bewsum3.set({"L.LSK", 1, 0});
  const std::vector<Term> right{pace("mp", {"r"})}, wrong{pace("mp", {"p8"})};
  rec.lsm.add({"15.3.1998", "9 5", "1", "T", ".KON", 1, 0, 1, right, 0});
  for (int k = 0; k < 29; ++k) rec.lsm.add({"15.3.1998", "9 5", "1", "T", ".KON", 1, 0, 1, right, 0});
  rec.lsm.add({"15.3.1998", "9 5", "1", "T", ".KON", 1, 0, 1, wrong, 0});
  rec.lsm.add({"16.3.1998", "9 5", "1", "T", ".KON", 1, 0, 1, right, 0});
  rec.lsm.add({"16.3.1998", "9 5", "2", "T", ".KON", 1, 0, 1, wrong, 0});  // another level
  rec.lsm.add({"17.3.1998", "9 5", "2", "T", ".KON", 1, 0, 1, right, 0});
  const auto r = tasks::report_lines("/L.SMK");
  ASSERT_TRUE(r.complete);
  ASSERT_EQ(rec.lsm.size(), 2u);
  EXPECT_EQ(rec.lsm[0].steps, right);
  EXPECT_EQ(rec.lsm[1].s3, "2");
  EXPECT_EQ(rec.lsm[1].steps, wrong);
  EXPECT_EQ(r.lines[r.lines.size() - 5], field(z(1022), 50) + "   1.0");
  EXPECT_EQ(r.lines[r.lines.size() - 3], field(z(1024), 50) + " 100.0");
}

// The quality table names every operation in words and keeps its columns
// whatever the length of the names; texts of the file are cut to a length
// that lays out at once.
TEST_F(StudentReport, QualityRowsAlignedWithoutInternalWordsAndLongTextsCut) {
  auto& rec = tasks::studentrecord_facts();
  rec.bewsum3.set({"L.LSK", 3, 2});
  const std::string huge(4 << 20, 'X');
  record("9 5", "1", "T", 3, 2, {pace("k", {"r"}), pace("nil", {"p1"}), pace("mp", {"r"}), pace(huge, {"r"})});
  rec.lsm.add({"5.1.2027", "9 5", "1", huge, ".KON", 3, 2, 1, {pace("mp", {"r"})}, 0});
  const auto r = tasks::report_lines("/L.SMK");
  const auto at = std::find(r.lines.begin(), r.lines.end(), z(1019));
  ASSERT_NE(at, r.lines.end());
  std::vector<std::string> table(at + 1, at + 7);
  EXPECT_EQ(table[0].find(transl("q_op")) + transl("q_op").size(), table[2].find(transl("k")) + transl("k").size());
  table.erase(table.begin() + 1);  // the rule under the header
  bool none = false;
  for (const auto& row : table) {
    EXPECT_EQ(row.size(), table[0].size()) << row;
    EXPECT_EQ(row.find("nil"), std::string::npos) << row;
    none = none || row.find(transl("op_none")) != std::string::npos;
  }
  EXPECT_TRUE(none);
  for (const auto& line : r.lines) EXPECT_LE(line.size(), 200u);
}

TEST_F(StudentReport, EmptyFileAndZeroTotal) {
  auto r = tasks::report_lines("/X.SMK");
  std::vector<std::string> want{"/X.SMK"};
  for (const auto& l : legend()) want.push_back(l);
  for (const auto& l : {z(1019), quality_header(),
                        std::string(16, ' ') + std::string(52, '-'), std::string(), std::string(), std::string(), z(1021)})
    want.push_back(l);
  EXPECT_FALSE(r.complete);
  EXPECT_EQ(r.lines, want);

  // A proof record file whose sequence totals are 0: the percentage is a dash.
  tasks::studentrecord_facts().bewsum3.set({"P.LSB", 0, 5});
  record("8 0", "1", "P1", 2, 9, {pace("w_sw", {"z", "v1", "w"})}, 0, ".BEW");
  r = tasks::report_lines("/P.SMB");
  ASSERT_TRUE(r.complete);
  ASSERT_GE(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[r.lines.size() - 3], field(z(1024), 50) + "     -");
  EXPECT_NE(std::find(r.lines.begin(), r.lines.end(), field(z(1107), -60) + "   1"), r.lines.end());
}


// The protocol window in the construction tutor, through the menu commands.
class ProtocolWindow : public StudentReport {
 protected:
  void SetUp() override {
    StudentReport::SetUp();
    command(1084);  // the construction tutor
    file = std::filesystem::path(shell::workpath()) / "lsq-a.SMK";
    StudentrecordFacts rec;
    rec.lsm.add({"5.1.2027", "9 5", "1", "DREIECK", ".KON", 3, 2, 1, {pace("mp", {"r"})}, 0});
    rec.bewsum3.set({"LSQ-A.LSK", 3, 2});
    ASSERT_TRUE(save_section(rec, file).ok());
    pdf = root / "report.pdf";
    print_SetOutputFile(pdf.string());
  }
  void TearDown() override {
    print_SetOutputFile("");
    StudentReport::TearDown();
  }
  // The file dialog answers FILE, the print set-up OK.
  void answer_dialogs() {
    test_SetCommonDialogHook([this](const CommonRequest& r) -> std::optional<CommonAnswer> {
      offered.push_back(r);
      CommonAnswer a;
      if (r.kind == CommonRequest::file_open) a.text = file.string();
      return a;
    });
  }
  std::filesystem::path file, pdf;
};

TEST_F(ProtocolWindow, ReportShownInTheWindowAndPrinted) {
  answer_dialogs();
  command(2021);
  ASSERT_TRUE(window(winname::writebox));
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].filters.at(0).mask, "*.SMK");
  const auto lines = tasks::get_studlist();
  ASSERT_TRUE(lines);
  ASSERT_GE(lines->size(), 8u);
  EXPECT_EQ(lines->front(), file.string()) << "the path as it is named";
  // The window shows its longest line whole beside the scroll bar.
  Win lb = win_GetCtlHandle(window(winname::writebox), 194);
  int widest = 0;
  for (const auto& l : *lines) widest = std::max(widest, win_GetTextExtent(lb, l).width);
  EXPECT_GT(win_GetClientRect(lb).right, widest + 16);
  EXPECT_EQ((*lines)[6], "  5.1.2027       9 5    1   DREIECK    1    0    0       100         5   5.0");
  EXPECT_EQ(lines->back(), z(1025));
  EXPECT_EQ(win_GetFont(win_GetCtlHandle(window(winname::writebox), 194)).family, ff_fixed);

  command(2023);
  EXPECT_EQ(offered.size(), 2u) << "the open window is printed, no file is asked for";
  EXPECT_TRUE(std::filesystem::exists(pdf));
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);

  // Closing the window forgets it: printing asks for a file again.
  win_SendEvent(window(winname::writebox), ev::closerequest());
  EXPECT_FALSE(window(winname::writebox));
  command(2023);
  EXPECT_EQ(offered.size(), 4u);
  EXPECT_TRUE(window(winname::writebox));
}

// Two protocol windows: the report commands use the one that stays open when
// the other is closed, whichever it is.
TEST_F(ProtocolWindow, TheReportCommandsUseTheWindowThatStays) {
  answer_dialogs();
  command(2021);
  const Win older = window(winname::writebox);
  command(2021);
  const Win newer = window(winname::writebox);
  ASSERT_TRUE(older);
  ASSERT_TRUE(newer);
  ASSERT_NE(older, newer);
  ASSERT_EQ(offered.size(), 2u);
  win_SendEvent(older, ev::closerequest());
  EXPECT_EQ(window(winname::writebox), newer);
  command(2023);
  EXPECT_EQ(offered.size(), 3u) << "only the print set-up: no record file is asked for";
  EXPECT_TRUE(std::filesystem::exists(pdf));
  // The other way round: the newer closed, the older is used.
  command(2021);
  const Win third = window(winname::writebox);
  win_SendEvent(third, ev::closerequest());
  EXPECT_EQ(window(winname::writebox), newer);
  win_SendEvent(newer, ev::closerequest());
  EXPECT_FALSE(window(winname::writebox));
}

// The printed report keeps every line on an A4 page: the counts at the ends
// of the error lines are read back from the PDF.
TEST_F(ProtocolWindow, EveryPrintedLineFitsTheWidthOfThePage) {
  StudentrecordFacts rec;
  rec.lsm.add({"5.1.2027", "9 5", "1", "DREIECK", ".KON", 3, 2, 1,
               {pace("mp", {"p10", "p10", "m3"}), pace("schnp", {"p10", "m3", "m3"})}, 0});
  rec.bewsum3.set({"LSQ-A.LSK", 3, 2});
  ASSERT_TRUE(save_section(rec, file).ok());
  answer_dialogs();
  command(2021);
  const auto lines = tasks::get_studlist();
  ASSERT_TRUE(lines);
  // The error lines: their text, then their count at the end of the line.
  std::vector<std::pair<std::string, std::string>> counted;
  for (int nr : {1209, 1205})
    for (const auto& l : *lines)
      if (l.rfind(z(nr), 0) == 0) counted.emplace_back(z(nr), l.substr(l.find_last_of(' ') + 1));
  ASSERT_EQ(counted.size(), 2u) << testing::PrintToString(*lines);
  EXPECT_EQ(counted[0].second, "3");
  EXPECT_EQ(counted[1].second, "3");
  command(2023);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  QProcess reader;
  reader.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
  if (!reader.waitForFinished(20000) || reader.exitCode() != 0) GTEST_SKIP() << "no text extraction here";
  const std::string text = reader.readAllStandardOutput().toStdString();
  for (const auto& [label, count] : counted) {
    const std::size_t at = text.find(label);
    ASSERT_NE(at, std::string::npos) << label << "\n" << text;
    const std::string shown = text.substr(at + label.size(), text.find('\n', at) - at - label.size());
    const std::size_t first = shown.find_first_not_of(' ');
    EXPECT_EQ(first == std::string::npos ? std::string() : shown.substr(first), count) << label;
  }
}

TEST_F(ProtocolWindow, SelectionAlwaysRestsOnTheFirstLine) {
  answer_dialogs();
  command(2021);
  ASSERT_TRUE(window(winname::writebox));
  Win lb = win_GetCtlHandle(window(winname::writebox), 194);
  ASSERT_GT(lbox_CountAll(lb), 6);
  // A click on a line and a key that moves the selection, as the user does.
  test_DblClickItem(lb, 5);
  EXPECT_EQ(lbox_GetSelIndex(lb), 0);
  lbox_SetSel(lb, 3, true);
  win_SetFocus(lb);
  test_Key(lb, k_down);
  EXPECT_EQ(lbox_GetSelIndex(lb), 0);
}

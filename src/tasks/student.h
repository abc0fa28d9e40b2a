// Student records: the tutors' step records become a record line (lsm) when a
// tutored sequence task ends; the line and the task's latest score (gsm) are
// appended to the student record file of the sequence. The steps of a record
// are counted as right, wrong and help, and tallied per operation and per
// error code for the evaluation report.
#pragma once

#include <algorithm>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/term.h"

namespace tasks {

// ---- Step counts ----------------------------------------------------------------

// pace(Kind, Codes), one step of a record.
Term pace(const std::string& kind, const std::vector<std::string>& codes);

// The number of right / wrong / help (kind, code) pairs of STEPS for a task of
// kind FILE_TYPE (".KON" or ".BEW"; other kinds count nothing). Each counted
// pair is tallied in the operation table, each wrong one in the error table.
int r_schrittzahl(const std::string& file_type, const std::vector<Term>& steps);
int f_schrittzahl(const std::string& file_type, const std::vector<Term>& steps);
int h_schrittzahl(const std::string& file_type, const std::vector<Term>& steps);

struct OpsRow {
  std::string op;
  int r = 0, f = 0, h = 0;
  bool operator==(const OpsRow&) const = default;
};
struct FehlerRow {
  std::string code;
  int n = 0;
  bool operator==(const FehlerRow&) const = default;
};
// Rows in the order of their latest update, each found by its key at once,
// so that a record of many steps is counted in linear time.
template <class Row>
class UpdateOrdered {
 public:
  using const_iterator = typename std::list<Row>::const_iterator;
  using iterator = const_iterator;
  UpdateOrdered() = default;
  UpdateOrdered(const UpdateOrdered&) = delete;
  UpdateOrdered& operator=(const UpdateOrdered&) = delete;
  // The row of KEY, moved behind all others; a new row when there is none.
  Row& update(const std::string& key) {
    auto [at, fresh] = at_.try_emplace(key);
    if (fresh) at->second = rows_.insert(rows_.end(), Row{key});
    else rows_.splice(rows_.end(), rows_, at->second);
    return *at->second;
  }
  void clear() {
    rows_.clear();
    at_.clear();
  }
  const_iterator begin() const { return rows_.begin(); }
  const_iterator end() const { return rows_.end(); }
  bool operator==(const std::vector<Row>& v) const { return std::equal(rows_.begin(), rows_.end(), v.begin(), v.end()); }

 private:
  std::list<Row> rows_;
  std::unordered_map<std::string, typename std::list<Row>::iterator> at_;
};

// The tables; they grow with every count until the evaluation report clears them.
struct EvaluationTables {
  UpdateOrdered<OpsRow> ops;
  UpdateOrdered<FehlerRow> fehler;
  int zaehler = 0;
  void clear() {
    ops.clear();
    fehler.clear();
    zaehler = 0;
  }
};
EvaluationTables& evaluation();

// The score of R right, F wrong and H help steps: the percentage of right
// steps, halves rounded up; none when nothing was counted.
std::optional<int> score(int r, int f, int h);

// ---- Record file -------------------------------------------------------------------

// "15.3.1998" and "9 5" (hours and minutes joined by a blank).
std::string date_text(int year, int month, int day);
std::string time_text(int hours, int minutes);
std::string get_date();
std::string get_time();

// Writes the record line just made (the first lsm of the student-record
// section) with the task's score to the record file of the sequence; false
// when there is no file name, the existing file is damaged or holds no score
// for the task, a new file finds no sequence totals, or the write fails (the
// message then names the file).
bool save_lsm();

// ---- End of a tutor task -----------------------------------------------------------

// The completeness of the solution: 0 complete, 1 a length or angle still
// without its value, 2 a task point or a proof step still open; none outside
// the tutor modes.
std::optional<int> complness();
// Ends a tutored task: question when it is incomplete, record line, score
// note, record file. False when the student goes on with the task or the
// record could not be written and was kept. An attempt without a score (no
// step counted) cannot join an existing record file: a note says so and the
// task ends without a record line.
//
// Only a task loaded from the sequence is recorded: the attempt at any other
// task is dropped with a note. A complete task is cleared after its record
// was written or dropped; when the write is put off, it stays with its steps.
bool exit_tutor();
// Before a way out gives up the tutored task (a new task, a load, a mode
// change, another working folder, the program's end): an attempt with steps
// is offered for its record, unfinished or complete, in the record file of
// the sequence it came from. Yes records it, no drops the steps, cancel stays:
// false. An attempt at a task that is not the sequence's is dropped without
// a question. The task is read where it is parked (the other drawing
// context's exchange file).
//
// ask_attempt only asks and keeps the answer; settle_asked_attempt carries it
// out once nothing the way out asks later can call it off (a record put off
// at 6181 stays: false). A way out called off leaves the steps as they were:
// an answer given for other steps than the attempt's settles nothing.
bool ask_attempt();
bool settle_asked_attempt();
// The points of the task figure, kept when a task is shown so that the
// completeness test is not misled by configurations of the student's drawing.
void remember_task_points();

}  // namespace tasks

// The evaluation report of a student record file: the record table with step
// counts, score and points, the legend, the quality of each operation, the
// error list and the overall evaluation against the whole sequence's maximum.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tasks {

struct Report {
  std::vector<std::string> lines;
  bool complete = false;  // every part was written
};
// The report of the records loaded into the student-record section, headed by
// PATH. Clears and refills the operation and error tables, and reduces the
// loaded records to the first attempt of each task.
Report report_lines(const std::string& path);

// One line field: VALUE right-aligned in WIDTH columns (left-aligned for a
// negative width); a longer value is written whole.
std::string field(const std::string& value, int width);
// X with exactly one decimal, rounded to the nearest.
std::string one_decimal(double x);

}  // namespace tasks

namespace tasks {

// Menu command: asks for a student record file of the current tutor mode and
// shows its report in a new protocol window; false when it was cancelled, the
// file could not be read or the report stopped early.
bool demostud();
// Menu command: prints the lines of the protocol window, showing a report
// first when none is open.
bool printstud();
// The lines of the registered protocol window, top to bottom.
std::optional<std::vector<std::string>> get_studlist();

}  // namespace tasks

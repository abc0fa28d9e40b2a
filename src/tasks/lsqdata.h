// Learning sequences: which sequence file is current for each kind, choosing
// and opening one, the scores of its student record file, and the reset at a
// mode change.
//
// A sequence file (".LSK" construction, ".LSB" proof) is the learning-sequence
// section as a fact text file. The settings keep the current file of each kind
// (lsqfile) as its full path as it really is named; extensions and names are
// compared in upper case.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/facts.h"
#include "tasks/tables.h"

namespace tasks {

// The other extension of a pair: ".KON" <-> ".LSK", ".BEW" <-> ".LSB".
std::optional<std::string> findext(const std::string& ext);
// The language key that names the kind of sequence LSQ_EXT.
std::optional<std::string> problemclass(const std::string& lsq_ext);

// The current sequence file of the current task type, as recorded.
std::optional<std::string> get_lsqfile();
// Makes FILE the current sequence file of its kind and switches the task type
// to that kind; false (FILE stays recorded) for an extension of no kind.
bool set_lsqfile(const std::string& file);
// The student record file of the current sequence in the current tutor mode:
// the working folder joined with the sequence file's base name and the mode's
// record extension (an existing file of that name in another letter case is
// taken). None without a current sequence file or outside the tutor modes.
std::optional<std::filesystem::path> gsm_filename();

// Menu command: choose a sequence file and open it. The running tutored task
// ends first (exit_tutor), in the record file of the sequence it came from.
bool loadlsq();
// Button: end the current tutor task and open the sequence window.
bool loadLsqTask();
// Opens the current sequence, or lets the user choose one.
bool plotlsq();
// Button 165: ends the tutored task (exit_tutor); when the record of a
// sequence task was written, the sequence window opens again for the next.
bool end_tutored_task();
// Removes every registration of the sequence window and destroys it.
void close_lsq_windows();
// Reads the scores of the sequence's student record file (tutor modes only).
bool get_gsm();
// Clears the sequence, the sequence window's state and the student records.
void reset_lsqmod();

// Reads the sequence file FILE whole into the learning-sequence section,
// replacing it; a damaged or unreadable file gets its message and leaves the
// section as it was. A file without its totals (bewsum) gets them summed from
// the frames of the tasks its levels place, read from FILE's folder.
bool read_lsq(const std::string& file);
// Writes the learning-sequence section to FILE (replacing it once complete);
// a file that cannot be written gets the note that says so, and false.
bool write_lsq(const std::string& file);
// FILE still holds what read_lsq last read from it or write_lsq last wrote
// to it; one that neither has touched counts as unchanged when it holds the
// text of EXPECTED. A file that cannot be read now counts as unchanged (its
// write then says what is wrong).
bool lsq_file_unchanged(const std::string& file, const LsqFacts& expected);

// Reads FILE whole into a scratch section and only then replaces INTO with
// it; a damaged student record file gets the deletion offer, a damaged
// sequence or task file the note that it cannot be read (it stays), an
// unreadable one its note, and INTO stays as it was. Made for the
// learning-sequence, student-record and construction sections. A file whose values lie outside their ranges
// (below) is damaged.
template <class S>
bool read_whole(S& into, const std::string& file);

// The ranges of the values these files hold: levels from 1, the two counts of
// a task frame, the totals of a sequence (two still add up within an int), a
// record's scores (0 to 100, or "$$$"), and a sequence's task and operation
// names, no longer than a file name. A sequence holds each level once.
constexpr int kMaxLevel = 100000;
constexpr std::size_t kMaxNameBytes = 255;
constexpr int kMaxTaskCount = 1000000;
constexpr int kMaxTotal = 1000000000;
bool values_in_range(const LsqFacts& s);
bool values_in_range(const StudentrecordFacts& s);
bool values_in_range(const PictureFacts& s);
// A total grown by COUNT, held at kMaxTotal.
int add_to_total(int total, int count);

// The task file NAME of the folder DIR, its name in any letter case; none
// when there is none, and none (after message 6123 naming them) when several
// files have names that differ only in case, since a sequence cannot tell
// which of them its task is.
std::filesystem::path unique_task_file(const std::filesystem::path& dir, const std::string& name,
                                       bool* twins = nullptr);
// The task files of kind EXT in DIR have names that differ in more than
// letter case; otherwise message 6123 naming those that do not, and false.
bool no_case_twins(const std::filesystem::path& dir, const std::string& ext);

// A task name read from a sequence file may be joined to a folder: a plain
// name, no folder separator, no "." or "..", no root. Otherwise message 6180
// naming it, and false; is_plain_name gives no message.
bool plain_task_name(const std::string& name);
bool is_plain_name(const std::string& name);


void lsq_install();

}  // namespace tasks

// Choosing the new operations of the levels of a learning sequence: proposed
// level after level from what the tasks of its folder need, or picked by the
// teacher from all operations of the sequence's kind.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tasks {

using OpSet = std::vector<std::string>;

// All operations of a sequence kind: ".LSK" the construction operations,
// ".LSB" the proof rules; none for another extension.
std::optional<std::vector<std::string>> operators(const std::string& lsq_ext);

// The operations that the task frames need, without those the teacher
// strikes out (a cancelled choice strikes out nothing).
std::vector<std::string> get_ops();

// The candidates of the next level: for each task frame whose operations are
// all admitted, the operations it needs beyond KNOWN, taken when they are the
// fewest (1 to 5) that any frame needs; frames in order, repetitions kept.
// Empty when no frame needs between 1 and 5 further operations.
std::vector<OpSet> findops(const std::vector<std::string>& admitted, const std::vector<std::string>& known);

// The proposal loop: level after level the teacher chooses one of the
// candidate sets, each shown with the number of tasks it completes. Gives the
// chosen sets in order; none (after message 5140) when a proposal is
// cancelled. The admitted operations that no chosen set holds are listed.
std::optional<std::vector<OpSet>> start_iter(const std::vector<std::string>& admitted);

// Appends the levels LEVEL, LEVEL + 1, ... with the sets, without tasks.
void assertlsq(int level, const std::vector<OpSet>& sets);

// The teacher picks the new operations of level LEVEL, LEVEL + 1, ... from
// REMAINING; each level is added the moment it is picked. Cancel or an empty
// choice ends the levels.
void selops(int level, std::vector<std::string> remaining);

}  // namespace tasks

/*
 * Builds the operation sets that become the levels of a learning sequence, along two paths. The
 * proposal path works on the frames that taskframes() holds at that moment, so these must be read
 * first: get_ops gathers their operations, and start_iter asks findops for candidates again and
 * again, each round knowing the sets chosen before. That path keeps its choices in local lists,
 * and assertlsq then writes them to the sequence facts. The manual path, selops, adds to those
 * facts during the dialogue itself. Neither path fills in tasks or saves the sequence.
 */
#include "tasks/lsqops.h"

#include <algorithm>
#include <unordered_set>

#include "common/facts.h"
#include "common/numtext.h"
#include "kernel/dialogs.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "tasks/loadtask.h"
#include "tasks/lsqdef.h"
#include "tasks/tables.h"

namespace tasks {

namespace {

using KeySet = std::unordered_set<std::string>;

KeySet key_set(const std::vector<std::string>& l) { return KeySet(l.begin(), l.end()); }

// The list without repetitions, each key at the place of its last occurrence.
std::vector<std::string> list_set(const std::vector<std::string>& l) {
  std::vector<std::string> out;
  KeySet seen;
  // Walking backwards meets the last occurrence first, and the reversal below restores the order:
  // {a, b, a} gives {b, a}.
  for (auto it = l.rbegin(); it != l.rend(); ++it)
    if (seen.insert(*it).second) out.push_back(*it);
  std::reverse(out.begin(), out.end());
  return out;
}

// The elements of A that B does not hold, in A's order.
std::vector<std::string> dif(const std::vector<std::string>& a, const KeySet& b) {
  std::vector<std::string> out;
  for (const auto& x : a)
    if (!b.count(x)) out.push_back(x);
  return out;
}

std::string joined(const std::vector<std::string>& l, const std::string& sep) {
  std::string out;
  for (const auto& x : l) out += (out.empty() ? "" : sep) + x;
  return out;
}

// The teacher's choice among SETS, shown with their COUNTS: the chosen set,
// ["esc"] on cancel, none when nothing was chosen.
std::optional<OpSet> getleops(const std::string& title, const std::vector<OpSet>& sets, const std::vector<int>& counts) {
  if (sets.empty()) return std::nullopt;
  std::vector<std::string> lines;
  // The lines run parallel to SETS, so the position of the chosen text below is the index of the
  // untranslated set.
  for (std::size_t i = 0; i < sets.size(); ++i)
    lines.push_back(joined(translate(sets[i]), ",   ") + "  " + int_to_text(counts[i]));
  const auto chosen = wahlbox(1, 1, 0, 20, 20, 200, title, lines.front(), lines);
  if (!chosen || chosen->empty()) return std::nullopt;
  if (chosen->front() == "esc") return OpSet{"esc"};
  const auto it = std::find(lines.begin(), lines.end(), chosen->front());
  if (it == lines.end()) return std::nullopt;
  return sets[static_cast<std::size_t>(it - lines.begin())];
}

}  // namespace

// Every word a task frame can hold: the construction expert's operation
// categories with the measured length and angle, and every rule a proof
// can use.
std::optional<std::vector<std::string>> operators(const std::string& lsq_ext) {
  if (upper(lsq_ext) == ".LSK")
    return std::vector<std::string>{"norm", "punkt", "punktauf", "schnp", "mp", "ps",     "ortho", "par", "paral", "ms",
                                    "k",    "kr",    "pt",       "thales", "fasskr", "h", "hg",    "l",   "w"};
  if (upper(lsq_ext) == ".LSB")
    return std::vector<std::string>{
        "par_pgr", "par_ww",  "par_stw", "par_orth", "orth_par", "orth_wk", "orth_w",   "pgr_par",
        "pgr_sk",  "pgr_skp", "pgr_skd", "dk_sss",   "dk_sws",   "dk_wsw",  "dk_ssw",   "sk_dk",
        "sk_wk",   "sk_sz",   "sk_pgr",  "sk_pgrmp", "sk_sgl",   "sk_sk",   "wk_dk",    "wk_sk",
        "wk_orth", "wk_ww",   "wk_stw",  "wk_sw",    "wk_nw",    "wk_dr",   "wk_wz",    "wk_pgr",
        "wk_wgl",  "wk_wk",   "s_sk",    "s_mp",     "s_sz",     "s_schwp", "s_abst",   "w_wk",
        "w_wh",    "w_pgr",   "w_orth",  "w_sw",     "w_nw",     "w_dr",    "w_glschd", "w_glsdr",
        "w_gw",    "w_wz"};
  return std::nullopt;
}

std::vector<std::string> get_ops() {
  std::vector<std::string> all;
  for (const auto& f : taskframes()) all.insert(all.end(), f.ops.begin(), f.ops.end());
  const std::vector<std::string> distinct = list_set(all);
  const std::string title = transl("del_ops");
  kurzanweisung(title);
  // The box returns the keys to strike out, not those to keep. An "esc" result removes nothing as
  // long as no frame has an operation of that name.
  const auto struck = wahlbox(1, 0, 1, 0, 10, 73, title, "", distinct);
  // The proposals that follow are not about striking out.
  clear_helpline();
  return struck ? dif(distinct, key_set(*struck)) : distinct;
}

std::vector<OpSet> findops(const std::vector<std::string>& admitted, const std::vector<std::string>& known) {
  const KeySet adm = key_set(admitted), old = key_set(known);
  std::vector<OpSet> candidates;
  for (const auto& f : taskframes()) {
    const auto set = list_set(f.ops);
    // One operation outside ADMITTED drops the whole frame, so striking out an operation also
    // takes the tasks that need it out of the proposals.
    if (std::all_of(set.begin(), set.end(), [&](const std::string& o) { return adm.count(o) > 0; }))
      candidates.push_back(dif(set, old));
  }
  // Sizes are tried upwards, so the smallest step wins. With a known and frames {a}, {a, b} and
  // {a, b, c}, the candidates are {}, {b} and {b, c}, and only {b} is returned. Size 0, a task
  // already complete, is passed over; otherwise it would be proposed without bringing anything
  // new.
  for (std::size_t k = 1; k <= 5; ++k) {
    std::vector<OpSet> taken;
    for (const auto& c : candidates)
      if (c.size() == k) taken.push_back(c);
    if (!taken.empty()) return taken;
  }
  return {};
}

std::optional<std::vector<OpSet>> start_iter(const std::vector<std::string>& admitted) {
  std::vector<std::string> known;
  std::vector<OpSet> chosen;
  // Every choice adds keys not known before, so the loop ends after at most
  // as many levels as there are admitted keys.
  for (;;) {
    const auto candidates = findops(admitted, known);
    if (candidates.empty()) break;
    std::vector<OpSet> sets;
    std::vector<int> counts;
    for (const auto& c : candidates) {
      const auto it = std::find(sets.begin(), sets.end(), c);
      if (it == sets.end()) {
        sets.push_back(c);
        counts.push_back(1);
      } else {
        // Equal candidates become one line with a count: {b}, {c}, {b} are offered as {b} with 2
        // and {c} with 1.
        ++counts[static_cast<std::size_t>(it - sets.begin())];
      }
    }
    const auto choice = getleops(transl("lu") + ": " + int_to_text(static_cast<int>(chosen.size()) + 1), sets, counts);
    // Choosing nothing ends the levels but keeps the sets chosen so far, whereas "esc" below gives
    // them all up.
    if (!choice) break;
    if (*choice == OpSet{"esc"}) {
      nachricht(5140, 0, "hint");
      return std::nullopt;
    }
    known.insert(known.end(), choice->begin(), choice->end());
    chosen.push_back(*choice);
  }
  if (const auto rest = dif(admitted, key_set(known)); !rest.empty()) printStrlist(transl("no_task_for_ops"), rest);
  return chosen;
}

void assertlsq(int level, const std::vector<OpSet>& sets) {
  // LEVEL rises with each set: two sets from level 3 become levels 3 and 4. Facts already in the
  // table stay.
  for (const auto& s : sets) tasks::lsq_facts().lsq.add({level++, s, {}});
}

void selops(int level, std::vector<std::string> remaining) {
  while (!remaining.empty()) {
    const std::string number = int_to_text(level);
    anweisung(5260, {so::n(number)});
    const auto picked = wahlbox(1, 0, 1, 100, 100, 100, transl("lu") + ": " + number, "", remaining);
    // Levels added in earlier rounds stay in the sequence facts when a later one is cancelled.
    if (!picked || picked->empty() || *picked == std::vector<std::string>{"esc"}) break;
    tasks::lsq_facts().lsq.add({level++, *picked, {}});
    // A picked operation is not offered again, so no later level repeats it. From {a, b, c},
    // picking b for level 1 leaves {a, c} for level 2; once nothing is left, the loop ends without
    // another box.
    remaining = dif(remaining, key_set(*picked));
  }
  clear_helpline();
}

}  // namespace tasks

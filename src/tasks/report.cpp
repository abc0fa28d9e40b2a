/*
 * Builds the evaluation report of a loaded student record file as text lines and shows it in a
 * protocol window. report_lines runs the parts in a fixed order over the loaded records and the
 * shared tables in evaluation(). Counting the steps for the record table also fills the operation
 * and error tables, which the next two parts print. The overall evaluation comes last, because it
 * cuts the records down to first attempts and counts steps once more. demostud puts the lines into
 * a list box, and get_studlist reads them back from there for printstud.
 */
#include "tasks/report.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

#include "common/facts.h"
#include "common/numtext.h"
#include "kernel/language.h"
#include "kernel/dialogs.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "shell/folders.h"
#include "tasks/loadtask.h"
#include "tasks/lsqdata.h"
#include "workspace/files.h"
#include "tasks/student.h"
#include "tasks/tables.h"

namespace fs = std::filesystem;

namespace tasks {

namespace {

std::optional<std::string> z(int nr) { return message_text("z", nr, {}); }

std::string i(int v) { return int_to_text(v); }

// Columns as the eye counts them: UTF-8 continuation bytes take none.
int columns(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The maximum points of one record, by its kind: with i1 = 6 and i2 = 4, ".KON" gives 10 and
// ".BEW" gives 6. Another kind has no maximum, and both callers leave such a record out.
std::optional<int> maxpunktzahl(const std::string& ft, int i1, int i2) {
  if (ft == ".KON") return i1 + i2;
  if (ft == ".BEW") return i1;
  return std::nullopt;
}

// Turns an error code into the number of its message. The two tables share no code, so a lookup
// with the wrong kind finds nothing; demo_fehler relies on this to split one common error table by
// kind.
std::optional<int> fehler_nr(const std::string& ft, const std::string& code) {
  static const std::pair<const char*, int> proof[] = {
      {"z1", 1101}, {"z2", 1102}, {"z3", 1103}, {"z4", 1104}, {"z5", 1105}, {"z6", 1106}, {"v1", 1107}, {"v2", 1108},
      {"v3", 1109}, {"v4", 1110}, {"v5", 1111}, {"v6", 1112}, {"v7", 1113}, {"w1", 1114}, {"w2", 1115}};
  static const std::pair<const char*, int> con[] = {
      {"f1", 1201}, {"f2", 1202}, {"f3", 1203}, {"m1", 1204}, {"m3", 1205}, {"m4", 1206}, {"m5", 1207},
      {"p1", 1208}, {"p10", 1209}, {"p2", 1210}, {"p3", 1211}, {"p4", 1212}, {"p5", 1213}, {"p6", 1214},
      {"p7", 1215}, {"p8", 1216}, {"p9", 1217}, {"s1", 1218}};
  if (ft == ".BEW") {
    for (const auto& [c, n] : proof)
      if (code == c) return n;
  } else {
    for (const auto& [c, n] : con)
      if (code == c) return n;
  }
  return std::nullopt;
}

struct Counted {
  int r = 0, f = 0, h = 0;
  int n() const { return r + f + h; }
};
// Not a pure count: the three functions also tally each step they count in evaluation(). Every
// call for the same record therefore adds to the operation and error tables again.
Counted count_steps(const fact::lsm& l) {
  return {r_schrittzahl(l.s5, l.steps), f_schrittzahl(l.s5, l.steps), h_schrittzahl(l.s5, l.steps)};
}

// Keeps, for each level and task, only its first attempt in the file. Each
// attempt is one record line, so attempts repeated within one minute, or on
// other days at the same time, are later attempts and go.
void reduzlsm() {
  auto& t = tasks::studentrecord_facts().lsm;
  std::set<std::pair<std::string, std::string>> seen;  // level and task
  std::vector<fact::lsm> kept;
  for (const auto& l : t)
    if (seen.emplace(l.s3, l.s4).second) kept.push_back(l);
  // With nothing dropped, the table stays untouched. Otherwise it is rebuilt from the copies in
  // kept, in file order. A first attempt stays even if eval_user then skips it, so a later attempt
  // never takes its place.
  if (kept.size() == t.size()) return;
  t.clear();
  for (auto& l : kept) t.add(std::move(l));
}

// A text from the record file as the report shows it: cut so that a line
// lays out at once whatever the file holds.
constexpr int kShownColumns = 60;
std::string shown(const std::string& s) {
  if (columns(s) <= kShownColumns) return s;
  std::size_t k = 0;
  // Stops at the first byte of the 58th character, so no UTF-8 sequence is cut in two: 57 columns
  // and the three dots make 60.
  for (int n = 0; k < s.size(); ++k)
    if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80 && ++n > kShownColumns - 3) break;
  return s.substr(0, k) + "...";
}

// The name of an operation in the quality table; "nil" marks steps of none.
std::string op_name(const std::string& op) { return shown(transl(op == "nil" ? "op_none" : op)); }

// Returns false just when a legend message is absent, which ends the report. Without the bewsum3
// fact or message 1011 the record table is left out, and since the steps are counted in its loop,
// the operation and error tables then stay empty.
bool demo_lsm(std::vector<std::string>& out) {
  const auto& rec = tasks::studentrecord_facts();
  if (const auto* b = rec.bewsum3.get()) {
    out.push_back(transl("lsq_file") + ": " + shown(b->file));
    out.push_back("");
    if (const auto head = z(1011)) {
      out.push_back(*head);
      out.push_back(field(transl("date"), 10) + field(transl("time"), 10) + field(transl("lu"), 5) +
                    field(transl("task"), 10) + field(transl("tr"), 5) + field(transl("fs"), 5) +
                    field(transl("hp"), 5) + field(transl("ev"), 10) + field(transl("pmax"), 10) +
                    field(transl("peff"), 6));
      // 76 is the sum of the ten column widths above; a change to one of them must be made here
      // and in the rows too.
      out.push_back(std::string(76, '-'));
      for (const auto& l : rec.lsm) {
        if (l.i4 != 0 || l.steps.empty()) continue;
        const Counted c = count_steps(l);
        // Guards the division below and the dereferenced score, which has no value when no step
        // counts.
        if (c.n() == 0) continue;
        const auto max = maxpunktzahl(l.s5, l.i1, l.i2);
        if (!max) continue;
        // The share of right steps applied to the maximum: 3 right of 4 counted steps with a
        // maximum of 10 give 7.5. The cast keeps the fraction, which integer division would drop.
        const double points = *max * static_cast<double>(c.r) / c.n();
        out.push_back(field(shown(l.s1), 10) + field(shown(l.s2), 10) + field(shown(l.s3), 5) + field(shown(l.s4), 10) +
                      field(i(c.r), 5) + field(i(c.f), 5) + field(i(c.h), 5) + field(i(*score(c.r, c.f, c.h)), 10) +
                      field(i(*max), 10) + field(one_decimal(points), 6));
      }
    }
  }
  out.push_back("");
  for (int nr = 1012; nr <= 1018; ++nr) {
    const auto t = z(nr);
    if (!t) return false;
    out.push_back(*t);
  }
  out.push_back("");
  return true;
}

void demo_ops(std::vector<std::string>& out) {
  if (const auto head = z(1019)) {
    out.push_back(*head);
    // The first column is as wide as its longest name, so every row keeps its columns.
    int width = 20;
    for (const auto& o : evaluation().ops) width = std::max(width, columns(op_name(o.op)) + 2);
    out.push_back(field(transl("q_op"), width) + field(transl("tr"), 10) + field(transl("fs"), 10) +
                  field(transl("hp"), 10) + field(transl("q_pct"), 15));
    out.push_back(field(std::string(width + 32, '-'), width + 48));
    for (const auto& o : evaluation().ops) {
      // add_ops raises one of the three counts whenever it touches a row, so a row it made has a
      // divisor of at least 1. Help counts against the quality: 3 right, 0 wrong and 1 help give
      // 75.0.
      const double q = 100.0 * o.r / (o.r + o.f + o.h);
      out.push_back(field(op_name(o.op), width) + field(i(o.r), 10) + field(i(o.f), 10) + field(i(o.h), 10) +
                    field(one_decimal(q), 15));
    }
  }
  out.push_back("");
}

void demo_fehler(std::vector<std::string>& out) {
  const auto& lsm = tasks::studentrecord_facts().lsm;
  // The negative widths make field left-align the error texts, with the counts in a column after
  // them.
  for (const auto& kind : {std::pair{std::string(".BEW"), -60}, std::pair{std::string(".KON"), -75}}) {
    const std::string& ft = kind.first;
    const int width = kind.second;
    if (!lsm.any([&](const fact::lsm& l) { return l.s5 == ft; })) continue;
    const auto head = z(1020);
    if (!head) continue;
    out.push_back(*head);
    for (const auto& e : evaluation().fehler) {
      // A code without a message number, or a number without a text, drops its row and the list
      // goes on.
      const auto nr = e.n != 0 ? fehler_nr(ft, e.code) : std::nullopt;
      const auto text = nr ? z(*nr) : std::nullopt;
      if (text) out.push_back(field(*text, width) + field(i(e.n), 4));
    }
  }
  out.push_back("");
}

bool eval_user(std::vector<std::string>& out) {
  reduzlsm();
  auto& rec = tasks::studentrecord_facts();
  // Stays empty until a record counts, which tells "nothing to evaluate" from a sum of 0 points.
  std::optional<double> sum;
  for (const auto& l : rec.lsm) {
    // The same conditions as in demo_lsm, so the sum covers the rows shown there less the repeated
    // attempts.
    if (l.i4 != 0 || l.steps.empty()) continue;
    const Counted c = count_steps(l);
    const auto max = maxpunktzahl(l.s5, l.i1, l.i2);
    if (c.n() == 0 || !max) continue;
    sum = sum.value_or(0) + *max * static_cast<double>(c.r) / c.n();
  }
  out.push_back("");
  const auto head = z(1021);
  if (!head) return false;
  out.push_back(*head);
  if (rec.lsm.empty() || !sum) return false;
  const std::string ft = rec.lsm[0].s5;
  const auto* b = rec.bewsum3.get();
  if (!b || (ft != ".KON" && ft != ".BEW")) return false;
  // The maximum of the whole sequence, combined by kind as in maxpunktzahl. Tasks not attempted
  // thus lower the percentage: 12.5 points of 50 give 25.0.
  const int total = ft == ".KON" ? b->a + b->b : b->a;
  const auto reached = z(1022), maximum = z(1023), percent = z(1024);
  if (!reached || !maximum || !percent) return false;
  out.push_back(field(*reached, 50) + field(one_decimal(*sum), 6));
  out.push_back(field(*maximum, 50) + field(i(total), 6));
  out.push_back(field(*percent, 50) + field(total != 0 ? one_decimal(*sum * 100 / total) : std::string("-"), 6));
  out.push_back("");
  const auto end = z(1025);
  if (!end) return false;
  out.push_back(*end);
  return true;
}

}  // namespace

// Pads by columns, not bytes, so names with accented letters still line up: "12" in width 5 gets
// three blanks in front, "ab" in width -4 two behind.
std::string field(const std::string& value, int width) {
  const int w = width < 0 ? -width : width;
  const int pad = w - columns(value);
  if (pad <= 0) return value;
  return width < 0 ? value + std::string(pad, ' ') : std::string(pad, ' ') + value;
}

// Works on whole tenths: 66.666 becomes 667 and prints as "66.7". The sign is written separately
// because -5 / 10 is 0 and would lose it; -0.04 rounds to 0 and prints as "0.0" without a sign.
std::string one_decimal(double x) {
  const long long tenths = std::llround(x * 10);
  const long long a = tenths < 0 ? -tenths : tenths;
  return std::string(tenths < 0 ? "-" : "") + int_to_text(a / 10) + "." + int_to_text(a % 10);
}

// The tables must be empty before demo_lsm counts into them, and eval_user must follow the parts
// that print them, or its second count would show up in their figures. On an early stop the lines
// written so far are returned with complete still false.
Report report_lines(const std::string& path) {
  evaluation().clear();
  Report r;
  r.lines.push_back(path);
  if (!demo_lsm(r.lines)) return r;
  demo_ops(r.lines);
  demo_fehler(r.lines);
  r.complete = eval_user(r.lines);
  return r;
}

namespace {

constexpr int id_protocol = 194;

// Each protocol window is registered while it is open, the newest first: the
// report commands use the newest that stays.
void forget_writebox(Win w) {
  facts().window.w_handle.remove_all([w](const fact::w_handle& h) { return h.name == winname::writebox && h.win == w; });
}

bool win_writebox_eh(Win w, const Event& e) {
  switch (e.type) {
    case e_size:
      if (Win lb = win_GetCtlHandle(w, id_protocol)) win_Move(lb, win_GetClientRect(w));
      return true;
    case e_closerequest:
      forget_writebox(w);
      win_Destroy(w);
      return true;
    case e_destroy:
      // Covers a window that goes without a close request; after one, the entry is already gone
      // and nothing is removed.
      forget_writebox(w);
      return true;
    case e_control:
      if (e.id != id_protocol || e.notify != cn_selchanged) return false;
      // Puts the selection back on the first line whenever it moves. The test for index 0 ends the
      // matter should setting the selection notify again.
      if (lbox_GetSelIndex(e.ctl) != 0 && lbox_CountAll(e.ctl) > 0) lbox_SetSel(e.ctl, 0, true);
      return true;
    default:
      return false;
  }
}

Win win_writebox_create(Win parent) {
  Win w = win_Create(w_toplevel, Rct{10, 30, 600, 350}, transl("student_protocol"), parent,
                     wsf_titlebar | wsf_close | wsf_sizeborder | wsf_maximize | wsf_minimize | wsf_clipchildren |
                         wsf_clipsiblings,
                     win_writebox_eh);
  facts().window.w_handle.add_front({winname::writebox, w});
  const Rct c = win_GetClientRect(w);
  Win lb = win_CreateControl(w, {wc_lbox, c, "", id_protocol, ctl_pixels | ctl_vscroll | ctl_nointegralheight});
  // The columns are lined up with blanks, which needs a font of fixed width.
  win_SetFont(lb, font_Create(ff_fixed, fs_none, win_GetFont(w).size));
  return w;
}

// Widens the window so that its longest line shows whole beside the scroll
// bar, within the screen.
void fit_columns(Win w, Win lb, const std::vector<std::string>& lines) {
  const std::string* longest = nullptr;
  int most = -1;
  for (const auto& l : lines)
    if (const int c = columns(l); c > most) {
      most = c;
      longest = &l;
    }
  if (!longest) return;
  constexpr int kScrollBarAndMargin = 40;
  const int need = win_GetTextExtent(lb, *longest).width + kScrollBarAndMargin;
  const int have = win_GetClientRect(w).right;
  if (need <= have) return;
  Rct outer = win_GetOuterRect(w);
  // Grows the right edge by what is lacking, up to 10 short of the screen width. With the edge at
  // 610, 590 available and 800 needed, it goes to 820, or to 790 on a screen 800 wide. The inner
  // max keeps a window already beyond that limit from shrinking.
  outer.right = std::min(outer.right + need - have, std::max(outer.right, win_GetScreenWidth(w) - 10));
  win_Move(w, outer);
}

}  // namespace

std::optional<std::vector<std::string>> get_studlist() {
  const auto w = w_handle_of(winname::writebox);
  Win lb = w ? win_GetCtlHandle(*w, id_protocol) : 0;
  if (!lb) return std::nullopt;
  std::vector<std::string> lines;
  for (int k = 0; k < lbox_CountAll(lb); ++k) lines.push_back(lbox_GetItem(lb, k));
  return lines;
}

bool demostud() {
  evaluation().clear();
  const fs::path before = fs::current_path();
  setpath(shell::workpath());
  const auto* d = facts().session.lsqdat.get();
  if (!d) return false;
  const std::string mask = "*" + d->record_ext;
  const auto file = dlg_GetFileName(false, transl("sel_filename"), {{transl("user_protocol"), mask}}, 0, "", mask);
  if (!file || file->empty()) return false;
  if (!read_whole(tasks::studentrecord_facts(), *file)) return false;
  // The current folder was switched to the work path for the file dialog; this returns to the one
  // saved at the start.
  shell::make_current(before.string());
  const auto task = w_handle_of(winname::task);
  if (!task) return false;
  Win w = win_writebox_create(*task);
  const Report r = report_lines(*file);
  if (Win lb = win_GetCtlHandle(w, id_protocol)) {
    lbox_AddList(lb, r.lines);
    fit_columns(w, lb, r.lines);
  }
  // An incomplete report is still shown in its window; the result only tells the caller that it
  // stopped early.
  return r.complete;
}

bool printstud() {
  // When demostud has to open the report first and it stops early, nothing is printed on this
  // call.
  if (!w_handle_of(winname::writebox) && !demostud()) return false;
  const auto lines = get_studlist();
  return lines && print_list(*lines);
}

}  // namespace tasks

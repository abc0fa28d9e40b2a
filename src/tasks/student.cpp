#include "tasks/student.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <optional>
#include <utility>

#include "common/factio.h"
#include "common/facts.h"
#include "common/numtext.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "platform/dialog.h"
#include "prover/figtests.h"
#include "shell/setup.h"
#include "tasks/loadtask.h"
#include "tasks/lsqdata.h"
#include "workspace/drawing.h"
#include "workspace/files.h"
#include "workspace/wshooks.h"
#include "prover/tables.h"
#include "tasks/taskhooks.h"
#include "tasks/tables.h"

namespace fs = std::filesystem;

namespace tasks {

namespace {

std::string mode_now() { return shell::mode().value_or(""); }

// ---- Code classes ----

enum class Cls { none, right, wrong, help };

Cls classify(const std::string& ft, const std::string& code) {
  if (code.empty()) return Cls::none;
  const char c = code[0];
  if (ft == ".KON") {
    if (code == "r") return Cls::right;
    if (c == 'p' || c == 'f' || c == 'm') return Cls::wrong;
    if (c == 'h') return Cls::help;
  } else if (ft == ".BEW") {
    if (code.size() == 1 && (c == 'z' || c == 'u' || c == 'v' || c == 'w')) return Cls::right;
    if (code.size() > 1 && (c == 'z' || c == 'v' || c == 'w')) return Cls::wrong;
    if (c == 'h') return Cls::help;
  }
  return Cls::none;
}

void add_ops(Cls cls, const std::string& op) {
  OpsRow& row = evaluation().ops.update(op);
  if (cls == Cls::right) ++row.r;
  else if (cls == Cls::wrong) ++row.f;
  else ++row.h;
}

void add_fehler(const std::string& code) { ++evaluation().fehler.update(code).n; }

// Every (kind, code) pair of STEPS of class CLS, in pair order, tallied.
int count(Cls cls, const std::string& ft, const std::vector<Term>& steps) {
  int n = 0;
  for (const Term& p : steps) {
    if (!p.is(at::pace, 2) || !p[0].is_string() || !p[1].is_list()) continue;
    const std::string& kind = p[0].as_string();
    for (const Term& c : p[1].items()) {
      if (!c.is_string() || classify(ft, c.as_string()) != cls) continue;
      ++n;
      if (cls == Cls::wrong) add_fehler(c.as_string());
      add_ops(cls, kind);
    }
  }
  return n;
}

std::vector<std::string>& task_points() {
  static std::vector<std::string> p;
  return p;
}
bool& task_points_kept() {
  static bool kept = false;
  return kept;
}

std::tm local_now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

// ---- Where the task and the student's construction are ----

// The construction of the drawing context CONTEXT: the loaded one, or the
// one parked in its exchange file (kept in PARKED); none when it is empty.
const PictureFacts* construction_of(const char* context, std::optional<PictureFacts>& parked) {
  const fact::draw_window* dw = facts().session.draw_window.get();
  if (dw && dw->win == context) return &facts().picture;
  const fs::path file = exchange_file(context);
  std::error_code ec;
  if (!file.empty() && fs::is_regular_file(file, ec)) parked = parked_picture(file);
  return parked ? &*parked : nullptr;
}

// The picture that holds the task's facts: the loaded construction, or the
// other drawing context's, parked while the focus is there (the proof
// tutor's task figure while the drawing window has it).
const PictureFacts* task_picture(std::optional<PictureFacts>& parked) {
  if (facts().picture.aufg.get()) return &facts().picture;
  const fact::draw_window* dw = facts().session.draw_window.get();
  const bool figure = dw && dw->win == winname::task_figure;
  const PictureFacts* other = construction_of(figure ? winname::drawing : winname::task_figure, parked);
  return other && other->aufg.get() ? other : nullptr;
}

bool task_shown() {
  std::optional<PictureFacts> parked;
  return task_picture(parked) != nullptr;
}

// ---- Completeness ----

// The task's points missing from the student's construction, which is the
// drawing window's wherever it is parked, never the task figure's.
bool unsolved() {
  std::optional<PictureFacts> parked;
  const PictureFacts* drawing = construction_of(winname::drawing, parked);
  // A figure without its unit has no size: it solves no construction task.
  if (!drawing || !drawing->obj.any([](const fact::obj& o) { return o.def.is(at::norm, 3); })) return true;
  auto missing = [&](const std::string& name) {
    return !drawing || !drawing->obj.find([&](const fact::obj& o) { return o.name == name; });
  };
  if (task_points_kept()) {
    for (const auto& name : task_points())
      if (missing(name)) return true;
    return false;
  }
  for (const auto& p : prover::configuration_facts().punkt2) {
    std::string name;
    if (so::match_n(p.point, name) && missing(name)) return true;
  }
  return false;
}

// ---- The record line ----

bool ausstieg() {
  const std::string m = mode_now();
  const auto code = complness();
  if (!code) return false;
  if (*code == 0) return true;
  int nr = 8212;
  if (m == modename::proof_tutor) nr = *code == 1 ? 4023 : 4022;
  const auto answer = auswahl(nr, "", {}, {"no", "yes"});
  return answer && *answer == 1;
}

bool gen_lsm() {
  auto& f = facts();
  const auto* le = tasks::lsqtask_facts().le_aufg.get();
  std::optional<PictureFacts> parked;
  const PictureFacts* task = task_picture(parked);
  const auto* fr = task ? task->taskfr.get() : nullptr;
  const auto* tm = f.session.tutmodus.get();
  const auto* ft = f.config.filetype.get();
  const auto code = complness();
  if (!le || !fr || !tm || !ft || !code) return false;
  std::vector<Term> steps;
  if (mode_now() == modename::construction_tutor)
    for (const auto& k : tasks::tutorstep_facts().k_student) steps.push_back(pace(k.kind_, k.codes));
  else
    for (const auto& b : tasks::tutorstep_facts().b_student) steps.push_back(pace(b.kind_, b.codes));
  tasks::studentrecord_facts().lsm.add({get_date(), get_time(), int_to_text(le->level), le->task_file, ft->ext, fr->n1, fr->n2, tm->m,
                           std::move(steps), *code});
  return true;
}

void set_score(const std::string& task, const std::string& score) {
  auto& g = tasks::studentrecord_facts().gsm;
  g.clear();
  g.add({task, score});
}

// The score note; true when it was shown.
bool feedb2(const std::string& ft, const std::vector<Term>& steps) {
  const int r = r_schrittzahl(ft, steps), w = f_schrittzahl(ft, steps), h = h_schrittzahl(ft, steps);
  const auto s = score(r, w, h);
  if (!s) return false;
  if (const auto* le = tasks::lsqtask_facts().le_aufg.get()) set_score(le->task_file, int_to_text(*s));
  dlg_Note(transl("feedback"), transl("correct") + ": " + int_to_text(r) + "\n" + transl("wrong") + ": " +
                                   int_to_text(w) + "\n" + transl("help") + ": " + int_to_text(h) + "\n" +
                                   transl("eval") + ": " + int_to_text(*s));
  return true;
}

// The score of the attempt; true when the note was shown, and the task is
// then cleared once its record has been written or dropped.
bool feedback() {
  const auto code = complness();
  const auto* le = tasks::lsqtask_facts().le_aufg.get();
  if (code && *code != 0 && le) {
    set_score(le->task_file, "$$$");
    return false;
  }
  for (const auto& l : tasks::studentrecord_facts().lsm)
    if (!l.steps.empty()) return feedb2(l.s5, l.steps);
  return false;
}

// The attempt just recorded has a score, or FILE does not exist yet and
// needs none: no step that counts gives no score.
bool has_score(const fs::path& file) {
  const auto& rec = tasks::studentrecord_facts();
  std::error_code ec;
  if (rec.lsm.empty() || !fs::exists(file, ec)) return true;
  return rec.gsm.any([&](const fact::gsm& g) { return g.task == rec.lsm[0].s4; });
}

bool save_lsm1(const fs::path& file) {
  auto& rec = tasks::studentrecord_facts();
  // Another copy of the program on the same folder may add its line between
  // the read and the rename: its line would be lost.
  const factio::UpdateLock lock(file);
  std::error_code ec;
  if (fs::exists(file, ec)) {
    if (rec.lsm.empty()) return false;
    const fact::lsm line = rec.lsm[0];
    const auto* g = rec.gsm.find([&](const fact::gsm& x) { return x.task == line.s4; });
    if (!g) return false;
    const std::string score = g->score;
    StudentrecordFacts out;
    if (!read_whole(out, file.string())) return false;
    out.gsm.remove_all([&](const fact::gsm& x) { return x.task == line.s4; });
    out.gsm.add({line.s4, score});
    out.lsm.add(line);
    if (!save_section(out, file)) return false;
  } else {
    const auto* b = tasks::lsq_facts().bewsum.get();
    if (!b) return false;
    StudentrecordFacts out = rec;
    out.bewsum3.set({b->file, b->a, b->b});
    if (!save_section(out, file)) return false;
  }
  rec.clear();
  return true;
}

}  // namespace

Term pace(const std::string& kind, const std::vector<std::string>& codes) {
  return Term::compound(at::pace, {Term::string(kind), Term::list(terms_of(codes))});
}

int r_schrittzahl(const std::string& ft, const std::vector<Term>& steps) { return count(Cls::right, ft, steps); }
int f_schrittzahl(const std::string& ft, const std::vector<Term>& steps) { return count(Cls::wrong, ft, steps); }
int h_schrittzahl(const std::string& ft, const std::vector<Term>& steps) { return count(Cls::help, ft, steps); }

EvaluationTables& evaluation() {
  static EvaluationTables t;
  return t;
}

std::optional<int> score(int r, int f, int h) {
  const int all = r + f + h;
  if (all <= 0) return std::nullopt;
  return static_cast<int>(std::floor(100.0 * r / all + 0.5));
}

std::string date_text(int year, int month, int day) {
  return int_to_text(day) + "." + int_to_text(month) + "." + int_to_text(year);
}
std::string time_text(int hours, int minutes) { return int_to_text(hours) + " " + int_to_text(minutes); }
std::string get_date() {
  const std::tm t = local_now();
  return date_text(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}
std::string get_time() {
  const std::tm t = local_now();
  return time_text(t.tm_hour, t.tm_min);
}

bool save_lsm() {
  const auto file = gsm_filename();
  return file && save_lsm1(*file);
}

std::optional<int> complness() {
  const std::string m = mode_now();
  if (m == modename::construction_tutor) return unsolved() ? 2 : 0;
  if (m == modename::proof_tutor) return task_hooks().proof_completeness ? task_hooks().proof_completeness() : std::nullopt;
  return std::nullopt;
}

void remember_task_points() {
  task_points().clear();
  for (const auto& p : prover::configuration_facts().punkt2) {
    std::string name;
    if (so::match_n(p.point, name)) task_points().push_back(name);
  }
  task_points_kept() = true;
}

namespace {

bool has_steps() {
  const std::string m = mode_now();
  const auto& t = tasks::tutorstep_facts();
  return (m == modename::construction_tutor && !t.k_student.empty()) || (m == modename::proof_tutor && !t.b_student.empty());
}

void drop_attempt() {
  tasks::tutorstep_facts().clear();
  tasks::studentrecord_facts().clear();
  clear_helpline();
}

// The attempt's record line, score and record file. A complete attempt's task
// is cleared only once its record is written or dropped: until then it stays
// with its steps.
bool record_attempt() {
  // Lines left by the score display or a report are no part of this record.
  tasks::studentrecord_facts().clear();
  if (!gen_lsm()) return false;
  const bool scored = feedback();
  const auto file = gsm_filename();
  if (!file) return false;
  const StudentrecordFacts record = tasks::studentrecord_facts();
  if (!has_score(*file)) {
    // Trying again could not help: an existing file takes no line without a score.
    nachricht(6196, 0, "errormess", {so::n(file->string())});
    drop_attempt();
    return true;
  }
  while (!save_lsm()) {
    tasks::studentrecord_facts() = record;
    const auto answer = auswahl(6181, "", {so::n(file->string())}, {"retry", "drop", "cancel"});
    if (answer && *answer == 1) break;
    if (!answer || *answer != 0) return false;
  }
  drop_attempt();
  if (scored) newtask();
  return true;
}

}  // namespace

bool exit_tutor() {
  const std::string m = mode_now();
  if (m == modename::expert) return true;
  // The end acts on the task, which a rule demonstration gives back.
  if (!end_demonstration()) return false;
  if (!task_shown()) return true;
  if (!has_steps()) {
    clear_helpline();
    return true;
  }
  if (!tasks::lsqtask_facts().le_aufg.get()) {
    // Only a task taken from the sequence has a record, under its own name.
    nachricht(6262, 0, "hint");
    drop_attempt();
    return true;
  }
  if (!ausstieg()) return false;
  return record_attempt();
}

namespace {

// The answer about an attempt, kept until its way out is certain, with the
// attempt it was given for.
struct Answer {
  bool record = false;
  std::vector<Term> steps;
};

std::optional<Answer>& kept_answer() {
  static std::optional<Answer> a;
  return a;
}

std::vector<Term> attempt_steps() {
  std::vector<Term> out;
  const auto& t = tasks::tutorstep_facts();
  for (const auto& k : t.k_student) out.push_back(pace(k.kind_, k.codes));
  for (const auto& b : t.b_student) out.push_back(pace(b.kind_, b.codes));
  return out;
}

}  // namespace

bool ask_attempt() {
  kept_answer().reset();
  if (!has_steps()) return true;
  const auto* le = tasks::lsqtask_facts().le_aufg.get();
  const auto code = complness();
  if (!task_shown() || !le || !code) {
    kept_answer() = Answer{false, attempt_steps()};  // no task of the sequence: nothing to record them under
    return true;
  }
  const auto answer = auswahl(*code == 0 ? 6261 : 6260, "", {so::n(le->task_file)}, {"yes", "no", "cancel"});
  if (!answer || *answer == 2) return false;
  kept_answer() = Answer{*answer == 0, attempt_steps()};
  return true;
}

bool settle_asked_attempt() {
  const std::optional<Answer> answer = std::exchange(kept_answer(), std::nullopt);
  // An answer given for other steps (a way out called off, steps made since)
  // settles nothing.
  if (!answer || !has_steps() || answer->steps != attempt_steps()) return true;
  if (!answer->record) {
    drop_attempt();
    return true;
  }
  return record_attempt();
}

}  // namespace tasks

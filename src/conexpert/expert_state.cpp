#include "conexpert/expert_state.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/facts.h"
#include "kernel/message.h"
#include "kernel/winnames.h"
#include "workspace/drawing.h"
#include "workspace/files.h"
#include "prover/cfgindex.h"
#include "conexpert/kexpert.h"
#include "conexpert/tables.h"

namespace contutor {

namespace {

// The note that an Esc ended the expert's search.
constexpr int kAbandonedNote = 8050;

}  // namespace

// ---- the loci section ----------------------------------------------------------

void add_locus(const Term& point, const Term& locus) { contutor::locus_facts().locus.add({point, locus}); }

bool has_locus(const Term& point, const Term& locus) {
  return contutor::locus_facts().locus.any([&](const fact::locus& f) { return f.point == point && f.locus_ == locus; });
}

bool locus_recorded(const Term& locus) {
  return contutor::locus_facts().locus.any([&](const fact::locus& f) { return f.locus_ == locus; });
}

void remove_loci() { contutor::locus_facts().locus.clear(); }

namespace {

bool keep_repeats = false;

std::size_t proposal_hash(const Term& construction, const std::vector<std::string>& rules) {
  std::size_t h = construction.hash();
  for (const std::string& r : rules) h = h * 1000003u ^ std::hash<std::string>{}(r);
  return h;
}

}  // namespace

void set_keep_repeated_proposals(bool on) { keep_repeats = on; }

void add_ort_kompl(const Term& construction, const std::vector<std::string>& rules) {
  static prover::cfgindex::Kept kept;
  static std::unordered_map<std::size_t, std::vector<std::size_t>> held;
  auto& table = contutor::locus_facts().ort_kompl;
  if (!keep_repeats) {
    prover::cfgindex::refresh(
        kept, table, [] { held.clear(); },
        [&](std::size_t i) { held[proposal_hash(table[i].locus_, table[i].names)].push_back(i); });
    const auto it = held.find(proposal_hash(construction, rules));
    if (it != held.end())
      for (std::size_t i : it->second)
        if (table[i].locus_ == construction && table[i].names == rules) return;
  }
  table.add({construction, rules});
}

std::optional<std::vector<std::string>> ort_kompl_rules(const Term& construction) {
  const auto* f = contutor::locus_facts().ort_kompl.find([&](const fact::ort_kompl& o) { return o.locus_ == construction; });
  if (!f) return std::nullopt;
  return f->names;
}

void clear_locus_facts() { contutor::locus_facts().clear(); }

// ---- the degree limit ---------------------------------------------------------

std::optional<int> taskdegree() {
  const auto* f = facts().picture.taskdegree.get();
  if (!f) return std::nullopt;
  return f->d;
}

namespace {

// The task figure's objects: the drawing's own while the task figure is the
// drawing context, else those parked in its exchange file (held in PARKED).
const FactTable<fact::obj>* task_figure_objects(std::optional<PictureFacts>& parked) {
  const auto* dw = facts().session.draw_window.get();
  if (dw && dw->win == winname::task_figure) return &facts().picture.obj;
  const std::filesystem::path file = exchange_file(winname::task_figure);
  std::error_code ec;
  if (file.empty() || !std::filesystem::exists(file, ec)) return nullptr;
  parked = parked_picture(file);
  return parked ? &parked->obj : nullptr;
}

}  // namespace

std::optional<Term> task_figure_definition(const std::string& name) {
  std::optional<PictureFacts> parked;
  const FactTable<fact::obj>* objects = task_figure_objects(parked);
  if (!objects) return std::nullopt;
  const fact::obj* o = objects->find_named(name, [](const fact::obj&) { return true; });
  if (!o) return std::nullopt;
  return o->def;
}

namespace {

// DEF with every name of a line, ray or circle of OBJECTS written out as its
// definition, as deep as such definitions go (bounded for a damaged file).
Term written_out(const Term& def, const FactTable<fact::obj>& objects, int depth = 0) {
  if (depth > 64 || !def.is_compound()) return def;
  std::string name;
  if (so::match_n(def, name)) {
    const fact::obj* o = objects.find_named(name, [](const fact::obj&) { return true; });
    if (!o || !(o->val.is(at::g) || o->val.is(at::h) || o->val.is(at::k))) return def;
    return written_out(o->def, objects, depth + 1);
  }
  std::vector<Term> args;
  for (const Term& a : def.items()) args.push_back(written_out(a, objects, depth + 1));
  return Term::compound(def.functor(), std::move(args));
}

}  // namespace

std::vector<Term> task_figure_loci() {
  std::optional<PictureFacts> parked;
  const FactTable<fact::obj>* objects = task_figure_objects(parked);
  std::vector<Term> out;
  if (!objects) return out;
  for (const fact::obj& o : *objects)
    if (o.val.is(at::g) || o.val.is(at::h) || o.val.is(at::k)) out.push_back(written_out(o.def, *objects));
  return out;
}

std::optional<int> task_degrees() {
  std::optional<PictureFacts> parked;
  const FactTable<fact::obj>* objects = task_figure_objects(parked);
  if (!objects || objects->empty()) return std::nullopt;
  const int degrees = degrFreed(*objects);
  const bool has_unit = objects->any([](const fact::obj& o) { return o.def.is(at::norm, 3); });
  // The student's unit fixes one degree of the teacher's free points; the
  // unit itself keeps three (where it lies and how it turns), which a figure
  // whose scale a given radius fixes has as its own.
  return has_unit ? degrees : std::max(3, degrees - 1);
}

std::optional<double> task_number(const std::string& name) {
  auto value_in = [&](const FactTable<fact::obj>& objects) -> std::optional<double> {
    const fact::obj* o = objects.find([&](const fact::obj& x) { return x.name == name; });
    double v = 0;
    if (!o || o->def != so::zahl() || !ao::match_r(o->val, v)) return std::nullopt;
    return v;
  };
  const auto* dw = facts().session.draw_window.get();
  if (dw && dw->win == winname::task_figure) return value_in(facts().picture.obj);
  // The parked figure is read once for each state of its file: the judgement
  // asks for a number at every comparison of sizes.
  static std::filesystem::path read_file;
  static std::filesystem::file_time_type read_time;
  static std::uintmax_t read_size = 0;
  static std::optional<PictureFacts> read;
  const std::filesystem::path file = exchange_file(winname::task_figure);
  std::error_code ec;
  if (file.empty() || !std::filesystem::exists(file, ec)) return std::nullopt;
  const auto time = std::filesystem::last_write_time(file, ec);
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return std::nullopt;
  if (file != read_file || time != read_time || size != read_size) {
    read = parked_picture(file);
    read_file = file;
    read_time = time;
    read_size = size;
  }
  if (!read) return std::nullopt;
  return value_in(read->obj);
}

int ensure_taskdegree() {
  auto& t = facts().picture.taskdegree;
  if (!t.get()) t.set({task_degrees().value_or(100)});
  return t.get()->d;
}

bool minimize(int degrees) {
  const auto limit = taskdegree();
  if (!limit || degrees > *limit) return false;
  facts().picture.taskdegree.set({degrees});
  return true;
}

// ---- Esc -----------------------------------------------------------------------

void abandon_on_escape() {
  if (facts().session.escape.consume()) throw Abandoned{};
}

bool run_abandonable(const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const Abandoned&) {
    // Shown once the search that was abandoned has ended, and with it the
    // holding back of input of a paced search, so that the note takes its OK.
    nachricht(kAbandonedNote, 0, "", {});
    clear_helpline();
    return false;
  }
}

}  // namespace contutor

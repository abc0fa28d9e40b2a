// The deduction lines of random figures and of the proof tasks, for a
// comparison of two builds.
//
// BM_RandomFigureLines: random figures of the soundness runs' generator (5 to
// 14 points), every other one given a second name at a place of the figure
// (the crossing of the bisector of two points with their line, where their
// midpoint is too, or the crossing of a parallelogram's diagonals at the
// midpoint of one diagonal) and triangles through both names, deduced with
// every rule to depth 20. BM_TaskLines: the sample proof tasks and the
// fixture tasks, each deduced by the command of the proof demonstration.
//
// With TARVEK_LINES=FILE each figure's construction, givens and lines are
// appended to FILE. With TARVEK_LINES_REF=FILE, FILE as another build wrote it,
// each figure is compared with its section there: with one name at each place
// the lines must be the same line for line, but for the lines that no rule
// writes now (an angle with a point twice, a triangle rule's step on three
// points of one line, and what rests on them); with two names at a place, every
// line of FILE must be a line of this build's table under some form and
// either name (or settled, as a segment congruent to itself under its two
// names, or a triangle, angle or line congruent or parallel to itself), or
// held with another value (one value line to a segment or an angle, as with
// one name), but for the lines that no rule writes now. Both deductions
// start from the givens of FILE: a construction given that this build adds
// beyond them is taken away first, and where the generator chose other
// givens, FILE's stand in for them. The counters give the outcome, and the
// differences go to stderr.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../tests/prover/support/generator.h"
#include "common/factio.h"
#include "construct/conmenus.h"
#include "kernel/language.h"
#include "offscreen_main.h"
#include "platform/testhooks.h"
#include "prover/cfgindex.h"
#include "prover/deduce.h"
#include "prover/driver.h"
#include "prover/figtests.h"
#include "prover/identity.h"
#include "prover/vrules.h"
#include "tutor_program.h"

namespace {

namespace fs = std::filesystem;
using figs::n;

// ---- one figure's section ----------------------------------------------------------

struct Section {
  std::vector<std::string> objects, givens, lines;
};

std::string text(const Term& t) { return term_to_text(t); }

std::string list_text(const std::vector<Term>& ts) {
  std::string s = "[";
  for (std::size_t i = 0; i < ts.size(); ++i) s += (i ? "," : "") + text(ts[i]);
  return s + "]";
}

std::string line_text(const fact::zeile& z) {
  return std::to_string(z.level) + "\t" + z.rule + "\t" + text(z.statement) + "\t" + list_text(z.premises) + "\t" +
         text(z.aux) + "\t" + text(z.value);
}

Section section_now() {
  Section s;
  for (const fact::obj& o : facts().picture.obj) s.objects.push_back(o.name + "\t" + text(o.def) + "\t" + text(o.val));
  for (const fact::zeile& z : facts().picture.zeile)
    (z.level == 0 ? s.givens : s.lines).push_back(line_text(z));
  return s;
}

// ---- the file ---------------------------------------------------------------------

std::map<std::string, Section> read_file(const std::string& path) {
  std::map<std::string, Section> all;
  std::ifstream in(path);
  std::string line;
  Section* s = nullptr;
  while (std::getline(in, line)) {
    const auto tab = line.find('\t');
    const std::string head = line.substr(0, tab), rest = tab == std::string::npos ? "" : line.substr(tab + 1);
    if (head == "section") s = &all[rest];
    else if (!s) continue;
    else if (head == "obj") s->objects.push_back(rest);
    else if (head == "given") s->givens.push_back(rest);
    else if (head == "line") s->lines.push_back(rest);
  }
  return all;
}

void write_section(std::ofstream& out, const std::string& key, const Section& s) {
  out << "section\t" << key << "\n";
  for (const auto& o : s.objects) out << "obj\t" << o << "\n";
  for (const auto& g : s.givens) out << "given\t" << g << "\n";
  for (const auto& l : s.lines) out << "line\t" << l << "\n";
}

// ---- the comparison ---------------------------------------------------------------

struct Outcome {
  long figures = 0, shared = 0, same = 0, same_but_dropped = 0, differ = 0, other_figure = 0;
  long extra_givens = 0, givens_replaced = 0, other_value = 0, ref_lines = 0, found = 0, settled = 0, degenerate = 0, lost = 0, missing_section = 0;
};

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> f;
  std::size_t at = 0;
  for (;;) {
    const auto tab = line.find('\t', at);
    f.push_back(line.substr(at, tab - at));
    if (tab == std::string::npos) return f;
    at = tab + 1;
  }
}

bool same_value(const Term& a, const Term& b) {
  if (a == b) return true;
  if (a.is(at::z, 1) && b.is(at::z, 1) && a[0].is_real() && b[0].is_real()) {
    const double x = a[0].as_real(), y = b[0].as_real();
    return std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(x));
  }
  return false;
}

// P and Q stand at one place of the figure.
bool one_place(const Term& p, const Term& q) {
  const auto a = figs::pos(p), b = figs::pos(q);
  return p == q || (a && b && figs::dist(*a, *b) <= 1e-6);
}

// An angle with a point twice somewhere in T.
bool repeated_point(const Term& t) {
  if (!t.is_compound()) return false;
  if (t.is(at::w, 3)) return one_place(t[0], t[1]) || one_place(t[1], t[2]) || one_place(t[0], t[2]);
  if (t.is(at::n)) return false;
  for (const Term& i : t.items())
    if (repeated_point(i)) return true;
  return false;
}

// The angle W's three points lie on one line of the figure.
bool flat(const Term& w) {
  if (!w.is(at::w, 3)) return false;
  const auto a = figs::pos(w[0]), s = figs::pos(w[1]), b = figs::pos(w[2]);
  if (!a || !s || !b) return false;
  const double ax = a->x - s->x, ay = a->y - s->y, bx = b->x - s->x, by = b->y - s->y;
  return std::fabs(ax * by - ay * bx) <= 1e-9 * std::hypot(ax, ay) * std::hypot(bx, by);
}

// The lines of LINES that no rule writes now: one whose statement or premise
// holds an angle with a point twice, a triangle rule's step on three points
// of one line, and every line that rests on such a line.
std::vector<bool> dropped_by_design(const std::vector<std::string>& lines) {
  std::vector<bool> dropped(lines.size(), false);
  std::set<std::string> statements;
  const ArgType& type = *ty::sobj();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto f = fields(lines[i]);
    const auto st = term_from_text(f.at(2), type);
    const auto premises = term_from_text(f.at(3), *ty::sobjlist());
    if (!st || !premises) continue;
    bool d = repeated_point(*st);
    const std::string& rule = f.at(1);
    if ((rule == "w_dr" || rule == "w_glschd" || rule == "w_glsdr") && flat(*st)) d = true;
    for (const Term& p : premises->items()) d = d || repeated_point(p) || statements.count(term_to_text(p));
    if (d) {
      dropped[i] = true;
      statements.insert(f.at(2));
    }
  }
  return dropped;
}

void compare(const std::string& key, const Section& mine, const std::map<std::string, Section>& ref, Outcome& out) {
  ++out.figures;
  const bool shared = prover::cfgindex::shared_places();
  out.shared += shared;
  auto it = ref.find(key);
  if (it == ref.end()) {
    ++out.missing_section;
    return;
  }
  const Section& r = it->second;
  if (r.objects != mine.objects || r.givens != mine.givens) {
    ++out.other_figure;
    std::fprintf(stderr, "%s: another figure or other givens\n", key.c_str());
    return;
  }
  const std::vector<bool> dropped = dropped_by_design(r.lines);
  if (!shared) {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < r.lines.size(); ++i)
      if (!dropped[i]) kept.push_back(r.lines[i]);
    if (r.lines == mine.lines) ++out.same;
    else if (kept == mine.lines) {
      ++out.same_but_dropped;
      out.degenerate += static_cast<long>(r.lines.size() - kept.size());
    } else {
      ++out.differ;
      std::fprintf(stderr, "%s: one name at each place, %zu lines against %zu\n", key.c_str(), mine.lines.size(),
                   r.lines.size());
    }
    return;
  }
  if (r.lines == mine.lines) ++out.same;
  const auto& table = facts().picture.zeile;
  const ArgType& type = *ty::sobj();
  for (std::size_t i = 0; i < r.lines.size(); ++i) {
    const std::string& l = r.lines[i];
    ++out.ref_lines;
    const auto f = fields(l);
    const auto statement = term_from_text(f.at(2), type), value = term_from_text(f.at(5), type);
    if (!statement || !value) {
      std::fprintf(stderr, "%s: unreadable line %s\n", key.c_str(), l.c_str());
      ++out.lost;
      continue;
    }
    const bool found = table.any([&](const fact::zeile& z) {
      return same_value(z.value, *value) && prover::id(z.statement, *statement);
    });
    Term x, y;
    const bool self = (so::match_kgr(*statement, x, y) || so::match_par_rel(*statement, x, y)) && prover::id(x, y);
    if (found) ++out.found;
    else if (value->is(at::nil, 0) && (self || prover::geloest(*statement))) ++out.settled;
    else if (!value->is(at::nil, 0) && table.any([&](const fact::zeile& z) { return prover::id(z.statement, *statement); }))
      ++out.other_value;
    else if (dropped[i]) ++out.degenerate;
    else {
      ++out.lost;
      const fact::zeile* other = table.find([&](const fact::zeile& z) { return prover::id(z.statement, *statement); });
      std::fprintf(stderr, "%s: lost %s%s%s\n", key.c_str(), l.c_str(), other ? "\n  held with another value: " : "",
                   other ? line_text(*other).c_str() : "");
    }
  }
}

// Writes or compares the section of the figure or task just deduced.
struct Sink {
  std::ofstream out;
  std::map<std::string, Section> ref;
  bool comparing = false;
  Outcome outcome;
  Sink() {
    if (const char* w = std::getenv("TARVEK_LINES")) out.open(w, std::ios::app);
    if (const char* r = std::getenv("TARVEK_LINES_REF")) {
      ref = read_file(r);
      comparing = true;
    }
  }
  // Where comparing, the givens of the figure just prepared made those of
  // FILE, so that both deductions start from one table: the construction's
  // givens that this build adds beyond them (the straight angle at a
  // midpoint, or of a point along a ray) are taken away, and where a place
  // has two names, so that the generator's joined pairs and measured sizes
  // come in another order, FILE's givens stand in for this build's.
  void same_givens(const std::string& key) {
    if (!comparing) return;
    auto it = ref.find(key);
    if (it == ref.end()) return;
    const ExactReals exact;
    const std::vector<std::string>& theirs = it->second.givens;
    std::vector<std::string> ours;
    for (const fact::zeile& z : facts().picture.zeile)
      if (z.level == 0) ours.push_back(line_text(z));
    if (ours == theirs) return;
    const std::set<std::string> in_theirs(theirs.begin(), theirs.end());
    std::vector<std::string> kept;
    for (const std::string& g : ours)
      if (in_theirs.count(g)) kept.push_back(g);
      else ++outcome.extra_givens;
    if (kept != theirs) ++outcome.givens_replaced;
    facts().picture.zeile.remove_all([](const fact::zeile& z) { return z.level == 0; });
    std::vector<fact::zeile> lines;
    for (const std::string& g : theirs) {
      const auto f = fields(g);
      const ArgType& type = *ty::sobj();
      fact::zeile z;
      z.level = 0;
      z.rule = f.at(1);
      z.statement = *term_from_text(f.at(2), type);
      z.premises = term_from_text(f.at(3), *ty::sobjlist())->items();
      z.aux = *term_from_text(f.at(4), type);
      z.value = *term_from_text(f.at(5), type);
      lines.push_back(std::move(z));
    }
    for (const fact::zeile& z : facts().picture.zeile) lines.push_back(z);  // none at level 0 now
    facts().picture.zeile.clear();
    for (fact::zeile& z : lines) facts().picture.zeile.add(std::move(z));
  }
  void take(const std::string& key) {
    const ExactReals exact;
    const Section s = section_now();
    if (out.is_open()) write_section(out, key, s);
    if (comparing) compare(key, s, ref, outcome);
  }
  void report(benchmark::State& state) const {
    if (!comparing) return;
    const Outcome& o = outcome;
    state.counters["figures"] = o.figures;
    state.counters["shared"] = o.shared;
    state.counters["same"] = o.same;
    state.counters["same_but_dropped"] = o.same_but_dropped;
    state.counters["differ"] = o.differ;
    state.counters["other_figure"] = o.other_figure;
    state.counters["missing"] = o.missing_section;
    state.counters["extra_givens"] = o.extra_givens;
    state.counters["givens_replaced"] = o.givens_replaced;
    state.counters["ref_lines"] = o.ref_lines;
    state.counters["found"] = o.found;
    state.counters["settled"] = o.settled;
    state.counters["other_value"] = o.other_value;
    state.counters["degenerate"] = o.degenerate;
    state.counters["lost"] = o.lost;
  }
};

// ---- the figures ------------------------------------------------------------------

std::vector<std::string> point_names() {
  std::vector<std::string> names;
  for (const fact::obj& o : facts().picture.obj) {
    double x, y;
    if (o.def.is(at::punkt, 0) || ao::match_p(o.val, x, y)) names.push_back(o.name);
  }
  return names;
}

// A second name at a place of the figure, and triangles through both names;
// false where the step cannot be built.
bool second_name(std::mt19937& rng, std::string& log) {
  const std::vector<std::string> pts = point_names();
  if (pts.size() < 3) return false;
  std::uniform_int_distribution<std::size_t> pick(0, pts.size() - 1);
  const std::string a = pts[pick(rng)], b = pts[pick(rng)], c = pts[pick(rng)];
  if (a == b || b == c || a == c) return false;
  const auto pa = figs::pos(n(a)), pb = figs::pos(n(b)), pc = figs::pos(n(c));
  if (!pa || !pb || !pc || figs::dist(*pa, *pb) < 20) return false;
  const double cross = (pb->x - pa->x) * (pc->y - pa->y) - (pb->y - pa->y) * (pc->x - pa->x);
  if (std::fabs(cross) < 20 * figs::dist(*pa, *pb)) return false;  // C at least 20 px off the line AB
  auto put = [&](const std::string& name, const Term& def) {
    log += "put(\"" + name + "\", " + def.debug() + ");\n";
    const bool ok = figs::put(name, def);
    if (!ok && std::getenv("TARVEK_LINES_DIALOGS")) std::fprintf(stderr, "no value: %s\n", def.debug().c_str());
    return ok;
  };
  if (!put("W", so::mp(n(a), n(b))) || !put("tw1", so::g(n(a), n(b)))) return false;
  std::string twin;
  if (std::bernoulli_distribution(0.5)(rng)) {  // the bisector of AB meets AB at W
    if (!put("tw2", so::ms(n(a), n(b))) || !put("Z", so::schnp(n("tw2"), n("tw1")))) return false;
    twin = "Z";
  } else {  // C reflected in W: the diagonals of A C B X cross at W
    if (!put("X", so::ps(n("W"), n(c))) || !put("tw2", so::g(n(c), n("X"))) ||
        !put("Z", so::schnp(n("tw1"), n("tw2"))) || !put("tw3", so::poly({n(a), n(c), n(b), n("X")})))
      return false;
    twin = "Z";
  }
  return put("tw4", so::poly({n(twin), n(c), n(a)})) && put("tw5", so::poly({n("W"), n(b), n(c)}));
}

void BM_RandomFigureLines(benchmark::State& state) {
  const int figures = static_cast<int>(state.range(0));
  Sink sink;
  for (auto _ : state) {
    for (int i = 0; i < figures; ++i) {
      std::mt19937 rng(770000 + i);
      std::string construction;
      if (i % 2 == 0) {
        gen::random_construction(rng, 5 + i / 2 % 10, construction);
      } else {
        do gen::random_construction(rng, 5 + i / 2 % 10, construction);
        while (!second_name(rng, construction));
      }
      const std::string key = "figure " + std::to_string(i);
      figs::prepare();
      gen::add_givens(rng, construction);
      sink.same_givens(key);
      figs::admit(prover::full_rule_list());
      prover::v_expert(so::nil(), 20);
      sink.take(key);
      figs::clear();
    }
  }
  sink.report(state);
}
BENCHMARK(BM_RandomFigureLines)->Arg(1500)->Iterations(1)->Unit(benchmark::kSecond);

// Answers every box of the demonstration with its first button.
void yes(Win dlg) { test_PressText(dlg, test_FindCtl(dlg, transl("yes")) ? transl("yes") : "OK"); }
// Keeps nothing of the task before: the question about its changes answered no.
void no(Win dlg) {
  if (std::getenv("TARVEK_LINES_DIALOGS")) {
    std::fprintf(stderr, "dialog %s:", win_GetText(dlg).c_str());
    for (const TestCtl& c : test_Controls(dlg)) std::fprintf(stderr, " [%s]", c.text.c_str());
    std::fprintf(stderr, "\n");
  }
  test_PressText(dlg, test_FindCtl(dlg, transl("no")) ? transl("no") : "OK");
}

void BM_TaskLines(benchmark::State& state) {
  benchprog::Program program;
  if (!program.start()) {
    state.SkipWithError("the program cannot be started");
    return;
  }
  std::vector<std::string> names;
  for (const fs::path& dir : {fs::path(TARVEK_DATA) / "tasks", fs::path(TARVEK_DATA) / ".." / "tests" / "fixtures" / "tasks"})
    for (const auto& f : fs::directory_iterator(dir))
      if (f.path().extension() == ".BEW") {
        fs::copy_file(f.path(), program.root / "TASKS" / f.path().filename(), fs::copy_options::overwrite_existing);
        names.push_back(f.path().stem().string());
      }
  std::sort(names.begin(), names.end());
  Sink sink;
  for (auto _ : state) {
    for (const std::string& name : names) {
      test_SetModalHook(no);
      const bool loaded = program.load(name);
      test_SetModalHook({});
      if (!loaded) {
        std::fprintf(stderr, "%s: not loaded\n", name.c_str());
        continue;
      }
      // A teacher's task without its own rules is deduced with every rule.
      if (prover::prfrules_facts().bew_regeln.get()->rules.empty())
        prover::prfrules_facts().bew_regeln.set({*conops::maxregeln(".BEW")});
      facts().config.sys.clear();
      facts().picture.rel.clear();  // deduced from the givens, not read from the stored relations
      test_SetModalHook(yes);
      win_SendEvent(program.task, ev::menu(2044));
      test_SetModalHook({});
      sink.take("task " + name);
      facts().config.sys.set({"zivproof"});  // the mode the next task is opened in
    }
  }
  sink.report(state);
}
BENCHMARK(BM_TaskLines)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return bench_main_offscreen(argc, argv); }

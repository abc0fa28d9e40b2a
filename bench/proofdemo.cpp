// The automatic proof of each sample proof task, as the demonstration (menu
// 2044) makes it on its full path, without its pauses and without a window:
// the givens as level-0 lines, the configuration, the deduction of every
// relation to depth 20, the relation table, the extraction of the goal's
// proof, the task frame and the layout in a client area of 700 x 550. The
// counters give the lines of the deduction table and the nodes of the proof.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/factio.h"
#include "common/facts.h"
#include "platform/window.h"
#include "construct/conmenus.h"
#include "kernel/winnames.h"
#include "prooftutor/proof.h"
#include "prooftutor/proofgraph.h"
#include "prover/konfig_build.h"
#include "prover/driver.h"
#include "offscreen_main.h"
#include "prooftutor/tables.h"
#include "tasks/tables.h"

namespace {

namespace fs = std::filesystem;

const char* const kTasks[] = {"BASEANG", "ISOMED", "PGRSIDES", "PGRDIAG", "PERPBIS", "ANGLEBIS", "CIRCUMC", "ALTANG"};

bool load_task(const std::string& name) {
  auto& f = facts();
  clear_all_facts();
  if (!consult_section(f.language, fs::path(TARVEK_DATA) / "LANGUS" / "TARVEK.MES").ok()) return false;
  if (!consult_section(f.picture, fs::path(TARVEK_DATA) / "tasks" / (name + ".BEW")).ok()) return false;
  const fact::aufg* a = f.picture.aufg.get();
  if (!a || a->goals.size() != 1) return false;
  for (const Term& g : a->givens) tasks::taskgiven_facts().given.add({g, ""});
  tasks::taskgiven_facts().goalobj.set({a->goals.front(), ""});
  // A window that stands for the task window, whose help line the frame's text goes to.
  static const Win task = win_Create(w_toplevel, Rct{0, 0, 800, 600}, winname::task, 0, wsf_titlebar,
                                     [](Win, const Event&) { return false; });
  f.window.w_handle.add({winname::task, task});
  // The settings that number texts read.
  f.config.lboxedit.add({"decimals", "1"});
  f.config.checkbstate.add({"comma", 0});
  conops::reset_prfrules();
  return true;
}

void BM_ProofDemo(benchmark::State& state) {
  const std::string name = kTasks[state.range(0)];
  if (!load_task(name)) {
    state.SkipWithError("the task cannot be read");
    return;
  }
  auto& f = facts();
  const Term goal = tasks::taskgiven_facts().goalobj.get()->rel;
  for (auto _ : state) {
    f.picture.zeile.clear();
    proof::set_givens();
    prover::konfig();
    prover::v_expert(Term(), 20);
    proof::set_rel();
    proof::gen_proof(goal);
    proof::setPrfTaskf();
    proof::lay_out(Rct{0, 0, 700, 550}, {});
  }
  state.counters["lines"] = static_cast<double>(f.picture.zeile.size());
  state.counters["nodes"] = static_cast<double>(proof::proofgraph_facts().knoten.size());
  state.SetLabel(name);
}
BENCHMARK(BM_ProofDemo)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_main_offscreen(argc, argv); }

// The tutorial editor on a project of 200 pages: opening a page, the page
// list, following a link, and a format and a link command on a page of 200 KB.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <string>

#include "authoring/hyper.h"
#include "authoring/tutor.h"
#include "common/factio.h"
#include "common/facts.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/hyperedit.h"
#include "platform/window.h"
#include "shell/folders.h"
#include "offscreen_main.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPages = 200;

std::string title(int i) { return "Seite " + std::to_string(i); }

// The constructor writes the project to disk and sets the global facts that the authoring calls
// work with, so it has to run before a page is opened. The destructor deletes only the folder; the
// facts and the task window stay.
struct Tree {
  fs::path home, text;
  Tree() {
    // The folder name is fixed, so whatever an earlier run left there is deleted before the tree
    // is written.
    home = fs::temp_directory_path() / "tarvek_bench_tutor";
    fs::remove_all(home);
    text = home / "PROJECTS" / "GROSS" / "TEXT";
    fs::create_directories(home / "EXE");
    fs::create_directories(text);
    shell::set_program_folder(home / "EXE");
    facts().language.clear();
    consult_section(facts().language, fs::path(TARVEK_DATA) / "LANGUS" / "TARVEK.MES");
    facts().config.checkbstate.add({"tutorial_readonly", 0});
    facts().config.sys.set({"tarvek"});
    facts().window.w_handle.add({winname::task, vpi_CreateTaskWin(0, [](Win, const Event&) { return false; },
                                                           Term::atom(at::no_menu), winname::task, "TARVEK")});
    // The shown title stands between \x0B and \x0E, the target term between \x0E and \x0F. The
    // escape \x0E ends where it should because the brace after it is no hex digit.
    auto link = [](int i) {
      return "\x0B" + title(i) + "\x0E{\\v " + authoring::subst_komma(title(i)) + "> main}\x0F";
    };
    std::string start = "Inhalt\nInhalt\n\n";
    for (int i = 1; i <= kPages; ++i) start += link(i) + "\n";
    std::ofstream(text / "@START.TXT", std::ios::binary) << start;
    for (int i = 1; i <= kPages; ++i) {
      std::string page = title(i) + "\n" + title(i) + "\n\n";
      // page 1 holds 200 KB
      const int lines = i == 1 ? 3200 : 30;
      for (int l = 0; l < lines; ++l) page += "Zeile " + std::to_string(l) + " mit [B]Text[b] und " + link((i + l) % kPages + 1) + ".\n";
      std::ofstream(text / ("S" + std::to_string(i) + ".TXT"), std::ios::binary) << page;
    }
  }
  ~Tree() { fs::remove_all(home); }
};

// The tree is built on the first call, which comes from inside a benchmark and so after main has
// made the QApplication; a global object would be built before it. The benchmarks call this ahead
// of their timed loops, which keeps the building out of the times.
Tree& tree() {
  static Tree t;
  return t;
}

void OpenPage(benchmark::State& state) {
  Tree& t = tree();
  for (auto _ : state)
    if (!authoring::tutfile_open((t.text / "S100.TXT").string())) state.SkipWithError("not opened");
}
BENCHMARK(OpenPage)->Unit(benchmark::kMillisecond);

void PageList(benchmark::State& state) {
  Tree& t = tree();
  // The start page counts as well, so 200 numbered pages give 201 entries.
  for (auto _ : state)
    if (authoring::find_topics(t.text).size() != kPages + 1) state.SkipWithError("not the pages");
}
BENCHMARK(PageList)->Unit(benchmark::kMillisecond);

void FollowLink(benchmark::State& state) {
  Tree& t = tree();
  authoring::tutfile_open((t.text / "S100.TXT").string());
  for (auto _ : state)
    if (!authoring::display_link("{\\v " + authoring::subst_komma(title(100)) + "> main}")) state.SkipWithError("not followed");
}
BENCHMARK(FollowLink)->Unit(benchmark::kMillisecond);

void FormatOnALargePage(benchmark::State& state) {
  Tree& t = tree();
  authoring::tutfile_open((t.text / "S1.TXT").string());
  const Win ed = *w_handle_of(winname::tutorial_editor);
  for (auto _ : state) {
    // The range lies near the middle of page 1 and is set again in each pass, so that the command
    // starts from the same offsets.
    hyper_SetSelection(ed, 100000, 100010);
    authoring::form("[B]", "[b]");
  }
  state.counters["bytes"] = static_cast<double>(hyper_GetText(ed).size());
}
BENCHMARK(FormatOnALargePage)->Unit(benchmark::kMillisecond);

void LinkOnALargePage(benchmark::State& state) {
  Tree& t = tree();
  authoring::tutfile_open((t.text / "S1.TXT").string());
  const Win ed = *w_handle_of(winname::tutorial_editor);
  const std::string field = authoring::link_field(1, "Text", authoring::subst_komma(title(5)));
  for (auto _ : state) {
    // what the link command does once its target is known
    std::string text = hyper_GetText(ed);
    // Index 99999 must lie within the text, or replace throws std::out_of_range; of the pages
    // written here only page 1 is long enough.
    text.replace(99999, 4, field);
    hyper_SetText(ed, text);
    hyper_SetPos(ed, 100000);
  }
}
BENCHMARK(LinkOnALargePage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_main_offscreen(argc, argv); }

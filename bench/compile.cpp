// The compile of a tutorial of 200 pages (30 lines, 5 links and a bitmap
// each): its RTF file with the project check, our help compiler's run on it,
// and the help window's reading of the help file.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "authoring/hyper.h"
#include "common/factio.h"
#include "common/facts.h"
#include "helpc/helpfile.h"
#include "helpc/hpj.h"
#include "kernel/winnames.h"
#include "platform/window.h"
#include "shell/folders.h"
#include "offscreen_main.h"

namespace fs = std::filesystem;

namespace {

// Besides the loops that write the tree, the viewer's page count check and its choice of a middle
// page depend on this number.
constexpr int kPages = 200;

// Builds the whole input on disk in its constructor and removes it in its destructor. The folder
// has a fixed name under the temp directory, so whatever an interrupted run left there is deleted
// before anything is written.
struct Tree {
  fs::path home, project;
  Tree() {
    home = fs::temp_directory_path() / "tarvek_bench_compile";
    fs::remove_all(home);
    project = home / "PROJECTS" / "GROSS";
    fs::create_directories(home / "EXE" / "@Hlp");
    fs::create_directories(project / "TEXT");
    fs::create_directories(project / "Res");
    fs::copy_file(fs::path(TARVEK_DATA) / "@Hlp" / "RtfStart.rta", home / "EXE" / "@Hlp" / "RtfStart.rta");
    shell::set_program_folder(home / "EXE");
    // The task window, whose help line the run writes to.
    facts().window.w_handle.add({winname::task, vpi_CreateTaskWin(0, [](Win, const Event&) { return false; },
                                                           Term::atom(at::no_menu), winname::task, "TARVEK")});
    facts().language.clear();
    consult_section(facts().language, fs::path(TARVEK_DATA) / "LANGUS" / "TARVEK.MES");
    auto title = [](int i) { return std::string("Seite ") + std::to_string(i); };
    // The visible title stands between the bytes 0B and 0E, and the hidden RTF group up to 0F
    // holds the target, made from the same title, and the window main. Link and page heading both
    // come from title(i), so they must change together.
    auto link = [&](int i) {
      std::string field = "\x0B";
      field += title(i) + "\x0E{\\v " + authoring::subst_komma(title(i)) + "> main}\x0F";
      return field;
    };
    // The contents page links to every numbered page and makes the tutorial one page larger than
    // kPages.
    std::string start = "Inhalt\nInhalt\n\n";
    for (int i = 1; i <= kPages; ++i) start += link(i) + "\n";
    std::ofstream(project / "TEXT" / "@START.TXT", std::ios::binary) << start;
    for (int i = 1; i <= kPages; ++i) {
      std::string page = title(i) + "\n" + title(i) + "\nStichwort " + std::to_string(i) + "\n\n";
      page += "Bild {bmc B" + std::to_string(i) + ".BMP} der Seite.\n";
      for (int l = 0; l < 29; ++l) {
        page += "Zeile " + std::to_string(l) + " mit [B]fettem[b] Text, Umlauten \xE4\xF6\xFC und {Klammern}";
        // True for l = 0, 6, 12, 18 and 24, which gives the five links. The modulo keeps targets
        // within 1 to kPages: page 200 with l = 0 links to page 1.
        if (l % 6 == 0) page += " und " + link((i + l) % kPages + 1);
        page += ".\n";
      }
      std::ofstream(project / "TEXT" / (std::string("S") + std::to_string(i) + ".TXT"), std::ios::binary) << page;
      std::ofstream(project / "Res" / (std::string("B") + std::to_string(i) + ".BMP"), std::ios::binary) << "BM" << std::string(200, 'x');
    }
    // The project file names GROSS.RTF by its full path, so gen_rtf has to write exactly there
    // before the help compiler runs.
    std::ofstream(home / "EXE" / "@Hlp" / "HPJDatei.HPJ", std::ios::binary)
        << "[OPTIONS]\nBMROOT=" << (project / "Res").string() << "\nTITLE=Gross\n[FILES]\n"
        << (project / "GROSS.RTF").string() << "\n[WINDOWS]\nmain=,(676,115,344,865),0,(255,255,255),(192,192,192),1\n";
  }
  ~Tree() { fs::remove_all(home); }
};

// Built on the first call and shared by all three benchmarks; it is removed at program exit.
Tree& tree() {
  static Tree t;
  return t;
}

void GenRtfWithCheck(benchmark::State& state) {
  Tree& t = tree();
  for (auto _ : state) {
    if (!authoring::gen_rtf(t.project, t.project / "GROSS.RTF")) state.SkipWithError("the compile failed");
  }
}
BENCHMARK(GenRtfWithCheck)->Unit(benchmark::kMillisecond);

void HelpCompiler(benchmark::State& state) {
  Tree& t = tree();
  // Written outside the timed loop, so this benchmark also works when a filter runs it alone.
  authoring::gen_rtf(t.project, t.project / "GROSS.RTF");
  for (auto _ : state) {
    if (!helpc::compile_project(t.home / "EXE" / "@Hlp" / "HPJDatei.HPJ").ok) state.SkipWithError("hcp failed");
  }
}
BENCHMARK(HelpCompiler)->Unit(benchmark::kMillisecond);

void ViewerReads(benchmark::State& state) {
  Tree& t = tree();
  authoring::gen_rtf(t.project, t.project / "GROSS.RTF");
  helpc::compile_project(t.home / "EXE" / "@Hlp" / "HPJDatei.HPJ");
  // The help file is read into memory once, which leaves disk access out of the timing.
  std::ifstream in(t.home / "EXE" / "@Hlp" / "HPJDatei.HLP", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  for (auto _ : state) {
    auto h = help_parse(text);
    // With 200 numbered pages and the contents page, 201 are expected.
    if (!h || h->pages.size() != kPages + 1) state.SkipWithError("not the help file");
    benchmark::DoNotOptimize(help_paragraphs(h->pages[kPages / 2].body));
  }
}
BENCHMARK(ViewerReads)->Unit(benchmark::kMillisecond);

}  // namespace

// The run's help line and boxes are the windowing layer's: offscreen.
int main(int argc, char** argv) { return bench_main_offscreen(argc, argv); }

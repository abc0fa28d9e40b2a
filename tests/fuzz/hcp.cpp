// links: helpc common
// Arbitrary bytes as the RTF file of a help project, compiled by the help
// compiler: it never crashes, reads nothing outside the project, and the help
// file it writes is one the help window's reader takes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "helpc/helpfile.h"
#include "helpc/hpj.h"

namespace fs = std::filesystem;

namespace {
fs::path dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dir = fs::temp_directory_path() / ("fuzz-hcp-" + std::to_string(::getpid()));
  fs::create_directories(dir / "Res");
  std::ofstream(dir / "Res" / "PIC.BMP", std::ios::binary) << "BM";
  std::ofstream(dir / "P.HPJ", std::ios::binary)
      << "[OPTIONS]\nBMROOT=" << (dir / "Res").string() << "\nTITLE=T\n[FILES]\n" << (dir / "P.RTF").string()
      << "\n[WINDOWS]\nmain=,(1,2,3,4),0,(5,6,7),(192,192,192),1\n[CONFIG]\n";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(dir / "P.RTF", std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                         static_cast<std::streamsize>(size));
  fs::remove(dir / "P.HLP");
  helpc::CompileReport rep = helpc::compile_project(dir / "P.HPJ");
  if (rep.ok != fs::exists(dir / "P.HLP")) std::abort();
  if (!rep.ok) return 0;
  std::ifstream in(dir / "P.HLP", std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto help = help_parse(text);
  if (!help || help->pages.empty()) std::abort();
  for (const HelpBitmap& b : help->bitmaps)
    if (b.bytes != "BM") std::abort();  // only the project's own bitmap is ever read
  return 0;
}

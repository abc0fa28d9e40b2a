// The help compiler.
//
//   hcp PROJECT.HPJ          compiles the help project into PROJECT.HLP beside it
//   hcp --pages SRC DST      builds the help files of one language from their page sources
//
// The report goes to standard output. Exit code 0: the help file was written;
// 1: an error stopped the compile (nothing was written); 2: wrong arguments.
#include <cstdio>
#include <string>

#include "helpc/hpj.h"
#include "helpc/pages.h"

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (argc == 4 && first == "--pages") {
    std::vector<std::string> report;
    bool ok = helpc::compile_pages(argv[2], argv[3], report);
    for (const std::string& l : report) std::printf("%s\n", l.c_str());
    return ok ? 0 : 1;
  }
  if (argc != 2 || first.empty() || first[0] == '-') {
    std::fprintf(stderr, "usage: hcp PROJECT.HPJ | hcp --pages SOURCE_FOLDER TARGET_FOLDER\n");
    return 2;
  }
  helpc::CompileReport rep = helpc::compile_project(argv[1]);
  for (const std::string& l : rep.lines) std::printf("%s\n", l.c_str());
  return rep.ok ? 0 : 1;
}

// The help project and the compile of a help file from it.
//
// A help project (UTF-8 text) names the RTF files and the look of the help file:
//
//   [OPTIONS]
//   BMROOT=/path/to/Res              the folder of the bitmaps
//   TITLE=Title                      the help file's title
//   [FILES]
//   /path/to/FILE.RTF                one RTF file a line
//   [WINDOWS]
//   main=,(X,Y,W,H),0,(R,G,B),(192,192,192),ONTOP
//   [CONFIG]
//
// X, Y, W and H are 1024ths of the screen, (R,G,B) the background colour of
// the pages; a field that is no number takes its default (676, 115, 344,
// 865, white, on top). Paths and bitmap names are found without regard to case.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "helpc/helpfile.h"

namespace helpc {

struct HelpProject {
  std::string title;
  std::string bmroot;
  std::vector<std::string> files;
  HelpWindowLine window;
  bool has_window = false;
  std::vector<std::string> warnings;
};
HelpProject read_hpj(std::string_view text);
// The window line's fields after "main=".
HelpWindowLine window_of(std::string_view fields);

struct CompileReport {
  bool ok = false;
  std::vector<std::string> lines;  // the report: what was read, warnings, errors
  std::filesystem::path output;
};
// Compiles the project HPJ into the help file of the same name with the
// extension ".HLP" beside it, written through a temporary file and only when
// no error occurred.
CompileReport compile_project(const std::filesystem::path& hpj);

}  // namespace helpc

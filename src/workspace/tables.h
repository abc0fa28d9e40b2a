// The workspace's tables: the user procedures and macros read from their files
// (procedure_facts, .PRZ; macro_facts, .MAC) and the current files of the
// construction (file_facts).
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "common/facts.h"

namespace fact {
// procedure_facts
struct proz8 {
  TARVEK_KIND(proz8, N, ty::str(), ty::sobjlist(), ty::slist(), ty::sobj(), ty::str(), ty::objektlist(), ty::kschrlist(), ty::str())
  string name; terms param_kinds; strings param_names; Term result; string header; terms body, lines; string note;
  TARVEK_FIELDS(name, param_kinds, param_names, result, header, body, lines, note)
};
struct proz {
  TARVEK_KIND(proz, N, ty::str(), ty::sobjlist(), ty::slist(), ty::sobj(), ty::str(), ty::objektlist(), ty::kschrlist())
  string name; terms param_kinds; strings param_names; Term result; string header; terms body, lines;
  TARVEK_FIELDS(name, param_kinds, param_names, result, header, body, lines)
};
// macro_facts
struct macro9 {
  TARVEK_KIND(macro9, N, ty::str(), ty::sobjlist(), ty::slist(), ty::slist(), ty::sobjlist(), ty::str(), ty::objektlist(), ty::kschrlist(), ty::str())
  string name; terms param_kinds; strings param_names, goal_names; terms goal_kinds; string header; terms body, lines; string note;
  TARVEK_FIELDS(name, param_kinds, param_names, goal_names, goal_kinds, header, body, lines, note)
};
struct macro {
  TARVEK_KIND(macro, N, ty::str(), ty::sobjlist(), ty::slist(), ty::slist(), ty::sobjlist(), ty::str(), ty::objektlist(), ty::kschrlist())
  string name; terms param_kinds; strings param_names, goal_names; terms goal_kinds; string header; terms body, lines;
  TARVEK_FIELDS(name, param_kinds, param_names, goal_names, goal_kinds, header, body, lines)
};
// file_facts
struct datei { TARVEK_KIND(datei, One, ty::str(), ty::str()) string ext, file; TARVEK_FIELDS(ext, file) };
}  // namespace fact

struct ProcedureFacts {
  static constexpr std::string_view name = "procedure_facts";
  static constexpr bool saved = true;
  FactTable<fact::proz8> proz8;
  FactTable<fact::proz> proz;
  TARVEK_SECTION(proz8, proz)
};

struct MacroFacts {
  static constexpr std::string_view name = "macro_facts";
  static constexpr bool saved = true;
  FactTable<fact::macro9> macro9;
  FactTable<fact::macro> macro;
  TARVEK_SECTION(macro9, macro)
};

struct FileFacts {
  static constexpr std::string_view name = "file_facts";
  static constexpr bool saved = false;
  FactTable<fact::datei> datei;
  TARVEK_SECTION(datei)
};

inline ProcedureFacts& procedure_facts() { return layer_section<ProcedureFacts>(); }
inline MacroFacts& macro_facts() { return layer_section<MacroFacts>(); }
inline FileFacts& file_facts() { return layer_section<FileFacts>(); }

// The current files of the construction, which a save writes to; the layers
// above change them only through these. FILES replace them, in order.
inline void set_current_files(const std::vector<fact::datei>& files) {
  file_facts().datei.clear();
  for (const fact::datei& d : files) file_facts().datei.add(d);
}
inline void forget_current_files() { file_facts().datei.clear(); }
// Forgets the current files whose extension, in capitals, is one of EXTS.
inline void forget_current_files(std::initializer_list<std::string_view> exts) {
  file_facts().datei.remove_all([&](const fact::datei& d) {
    std::string e = d.ext;
    for (char& c : e)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return std::find(exts.begin(), exts.end(), e) != exts.end();
  });
}

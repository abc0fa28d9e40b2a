// The workspace's tables: the user procedures and macros read from their files
// (procedure_facts, .PRZ; macro_facts, .MAC) and the current files of the
// construction (file_facts).
#pragma once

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
  template <class F> void each(F&& f) { f(proz8); f(proz); }
  template <class F> void each(F&& f) const { f(proz8); f(proz); }
  void clear() { each([](auto& t) { t.clear(); }); }
  bool empty() const { bool e = true; each([&](const auto& t) { e = e && t.empty(); }); return e; }
};

struct MacroFacts {
  static constexpr std::string_view name = "macro_facts";
  static constexpr bool saved = true;
  FactTable<fact::macro9> macro9;
  FactTable<fact::macro> macro;
  template <class F> void each(F&& f) { f(macro9); f(macro); }
  template <class F> void each(F&& f) const { f(macro9); f(macro); }
  void clear() { each([](auto& t) { t.clear(); }); }
  bool empty() const { bool e = true; each([&](const auto& t) { e = e && t.empty(); }); return e; }
};

struct FileFacts {
  static constexpr std::string_view name = "file_facts";
  static constexpr bool saved = false;
  FactTable<fact::datei> datei;
  template <class F> void each(F&& f) { f(datei); }
  template <class F> void each(F&& f) const { f(datei); }
  void clear() { each([](auto& t) { t.clear(); }); }
  bool empty() const { bool e = true; each([&](const auto& t) { e = e && t.empty(); }); return e; }
};

inline ProcedureFacts& procedure_facts() { return layer_section<ProcedureFacts>(); }
inline MacroFacts& macro_facts() { return layer_section<MacroFacts>(); }
inline FileFacts& file_facts() { return layer_section<FileFacts>(); }

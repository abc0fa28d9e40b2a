#include "construct/conhooks.h"

#include <algorithm>
#include <cctype>

#include "common/factio.h"
#include "common/facts.h"
#include "kernel/drawmod.h"
#include "kernel/winutil.h"

ConstructHooks& construct_hooks() {
  static ConstructHooks hooks;
  return hooks;
}

namespace {
bool same_nocase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

void call_pruefe_kschritt() {
  if (auto& h = construct_hooks().pruefe_kschritt) h();
}

void call_set_task_changed() {
  if (auto& h = construct_hooks().set_task_changed) return h();
  auto& t = facts().taskgiven.task_changed;
  t.clear();
  t.raise();
}

bool call_change_DrawWin(const std::string& old_ctx, const std::string& new_ctx) {
  if (auto& h = construct_hooks().change_DrawWin) return h(old_ctx, new_ctx);
  return true;
}

bool call_loadProcedure(const std::string& name) {
  if (auto& h = construct_hooks().loadProcedure) return h(name);
  const auto& p = facts().procedure.proz8;
  return !p.empty() && same_nocase(p[0].name, name);
}

bool call_loadMacro(const std::string& name) {
  if (auto& h = construct_hooks().loadMacro) return h(name);
  const auto& m = facts().macro.macro9;
  return !m.empty() && same_nocase(m[0].name, name);
}

bool call_evalMac(const std::string& mode, const std::vector<Term>& objects, const std::vector<std::string>& names) {
  if (auto& h = construct_hooks().evalMac) return h(mode, objects, names);
  return false;
}

bool call_set_prog(int flag, const std::vector<std::string>& lines) {
  if (auto& h = construct_hooks().set_prog) return h(flag, lines);
  return false;
}

void call_close_prog() {
  if (auto& h = construct_hooks().close_prog) h();
}

void call_load_note(Rct rect, int flag, const std::string& title, const std::string& text) {
  if (auto& h = construct_hooks().load_note) h(rect, flag, title, text);
}

void call_destroy_note() {
  if (auto& h = construct_hooks().destroy_note) h();
}

bool call_consultBild(const std::string& file) {
  if (auto& h = construct_hooks().consultBild) return h(file);
  return consult_section(facts().picture, file).ok();
}

bool call_newpict() {
  if (auto& h = construct_hooks().newpict) return h();
  facts().picture.clear();
  facts().file.datei.clear();
  facts().picture.streckfaktor.set({26.0});
  bildausgabe();
  return true;
}

bool call_graph_toTop() {
  if (auto& h = construct_hooks().graph_toTop) return h();
  return setWinTitle("zeichnung", "drawing");
}

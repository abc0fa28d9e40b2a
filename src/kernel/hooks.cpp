/*
 * Keeps one shared set of replaceable functions and looks each up at the moment of the call, so
 * hooks can change at run time; an empty one yields true, no term, or nothing, depending on the
 * return type.
 */
#include "kernel/hooks.h"

KernelHooks& kernel_hooks() {
  static KernelHooks hooks;
  return hooks;
}

bool call_helpMp(int help_nr) {
  auto& h = kernel_hooks().helpMp;
  return h ? h(help_nr) : true;
}

bool call_runChar(int key) {
  auto& h = kernel_hooks().runChar;
  return h ? h(key) : true;
}

std::optional<Term> call_parse(const std::vector<std::string>& tokens) {
  auto& h = kernel_hooks().parse;
  if (h) return h(tokens);
  return std::nullopt;
}

bool call_prove_rels() {
  auto& h = kernel_hooks().prove_rels;
  return h ? h() : true;
}

void call_prog_addLine(const std::string& line) {
  if (auto& h = kernel_hooks().prog_addLine) h(line);
}

void call_add_list(const Term& term, const std::string& name) {
  if (auto& h = kernel_hooks().add_list) h(term, name);
}

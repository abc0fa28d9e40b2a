#include "shell/dispatch.h"

#include <functional>
#include <map>

#include "common/facts.h"
#include "shell/about.h"
#include "shell/modemenus.h"
#include "shell/mode.h"
#include "shell/ops.h"
#include "shell/text.h"

namespace shell {

namespace {

bool set_task_changed() {
  facts().taskgiven.task_changed.lower();
  facts().taskgiven.task_changed.raise();
  return true;
}

struct Command {
  std::function<bool()> run;
  bool marks_task_changed = false;
};

Command op(Op Ops::*member, bool changed = false) {
  return {[member] { return call(ops().*member); }, changed};
}
Command op1(OpS Ops::*member, std::string arg) {
  return {[member, arg] { return call(ops().*member, arg); }};
}

const std::map<int, Command>& table() {
  static const std::map<int, Command> t = {
      {1011, op(&Ops::delpict)},
      {1012, op(&Ops::loadpict)},
      {1013, op(&Ops::savepict)},
      {1014, op(&Ops::savepict_as)},
      {1015, op(&Ops::cutpict)},
      {1016, op(&Ops::printpict)},
      {1018, op(&Ops::exittarvek)},
      {1019, op(&Ops::workingDir)},
      {1021, op(&Ops::hideObj)},
      {1022, op(&Ops::delhide)},
      {1023, op(&Ops::renameObj, true)},
      {1027, op(&Ops::delObj, true)},
      {1029, op(&Ops::hideName)},
      {1032, op(&Ops::defProcedure)},
      {1033, op(&Ops::editProcedure)},
      {1034, op(&Ops::defMacro)},
      {1035, op(&Ops::editMacro)},
      {1036, op(&Ops::delProcedure)},
      {1037, op(&Ops::delMacro)},
      {1060, op(&Ops::saveCfg)},
      {1066, op(&Ops::setSysPntShape)},
      {1068, op(&Ops::input_output)},
      {1069, {[] { return resetSetup(); }}},
      {1071, op1(&Ops::helpfile_open, "TARVEKTT")},
      {1073, op1(&Ops::helpfile_open, "TARVEK")},
      {1074, {[] { return version(); }}},
      {1075, op(&Ops::hlp_open)},
      {1076, op(&Ops::project_open)},
      {1077, op(&Ops::project_new)},
      {1078, op(&Ops::open_rtf)},
      {1079, op(&Ops::comp_rtf)},
      {1081, {[] { return change_mode("tarvek"); }}},
      {1082, {[] { return change_mode("zivexpert"); }}},
      {1084, {[] { return change_mode("zivcon"); }}},
      {1085, {[] { return change_mode("zivproof"); }}},
      {1122, op(&Ops::setPenColor)},
      {1123, op(&Ops::setPenStyle)},
      {1124, op(&Ops::setPatColor)},
      {1125, op(&Ops::setPatStyle)},
      {1126, op(&Ops::resetdrawtools)},
      {1128, op(&Ops::setPntShape)},
      {1129, op1(&Ops::runFig, "w")},
      {2012, {[] {
         // A task file that its own checks do not catch as damaged ends in an error: say so.
         try {
           return call(ops().loadtask);
         } catch (const std::exception&) {
           consult_error();
           return false;
         }
       }}},
      {2013, op(&Ops::savetask)},
      {2014, op(&Ops::savetask_as)},
      {2016, op(&Ops::loadlsq)},
      {2021, op(&Ops::demostud)},
      {2023, op(&Ops::printstud)},
      {2031, op(&Ops::demo_prfrules)},
      {2032, op(&Ops::del_prfrules, true)},
      {2033, op(&Ops::reset_prfrules, true)},
      {2036, op(&Ops::demo_konrules)},
      {2037, op(&Ops::del_konrules)},
      {2038, op(&Ops::reset_konrules)},
      {2042, op(&Ops::constr_Demo)},
      {2043, op(&Ops::correctness)},
      {2044, op(&Ops::prf_demo)},
      {2045, op(&Ops::deduce_all)},
      {2051, op(&Ops::proof_box)},
      {2052, op(&Ops::del_proof)},
      {2055, op(&Ops::print_proof)},
      {2061, op(&Ops::def_lsq)},
      {2062, op(&Ops::actualize_lsq)},
      {2071, op1(&Ops::helpfile_open, "ZIVEXPTT")},
      {2073, op1(&Ops::helpfile_open, "ZIVEXP")},
      {3071, op1(&Ops::helpfile_open, "ZIVCONTT")},
      {3073, op1(&Ops::helpfile_open, "ZIVCON")},
      {4071, op1(&Ops::helpfile_open, "ZIVPRFTT")},
      {4073, op1(&Ops::helpfile_open, "ZIVPRF")},
      {10611, op1(&Ops::wincolor, "zeichnung")},
      {10612, op1(&Ops::wincolor, "messen")},
      {10613, op1(&Ops::wincolor, "helpline")},
      {10614, op1(&Ops::wincolor, "toolbar")},
      {10615, op1(&Ops::wincolor, "graph")},
      {10616, op1(&Ops::wincolor, "lsq")},
      {10617, op1(&Ops::wincolor, "aufgabe")},
      {10618, op1(&Ops::wincolor, "konfiguration")},
      {10621, op1(&Ops::textcolor, "zeichnung")},
      {10622, op1(&Ops::textcolor, "helpline")},
      {10631, op(&Ops::setPenBasColor)},
      {10632, op(&Ops::setPenBasStyle)},
      {10641, op(&Ops::setPenConColor)},
      {10642, op(&Ops::setPenConStyle)},
      {10651, op(&Ops::setSysPatColor)},
      {10652, op(&Ops::setSysPatStyle)},
      {10670, op1(&Ops::editmess, "men")},
      {10671, op1(&Ops::editmess, "lex")},
      {10672, op1(&Ops::editmess, "nachr")},
      {10673, op1(&Ops::editmess, "anw")},
      {10674, op1(&Ops::editmess, "con_ops")},
      {10675, op1(&Ops::editmess, "prf_ops")},
  };
  return t;
}

bool is_letter(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }

}  // namespace

std::optional<std::string> front_token(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i >= text.size()) return std::nullopt;
  unsigned char c = static_cast<unsigned char>(text[i]);
  std::size_t j = i + 1;
  if (is_letter(c)) {
    while (j < text.size() && (is_letter(static_cast<unsigned char>(text[j])) || std::isdigit(static_cast<unsigned char>(text[j])))) ++j;
  } else if (std::isdigit(c)) {
    while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) ++j;
  }
  return text.substr(i, j - i);
}

bool is_fixed_command(int id) { return table().count(id) != 0; }

bool run_Mp(int id) {
  if (id != 154) facts().session.last_op.set({id});

  if (id >= 700 && id <= 799) {
    if (auto shown = get_menuitem(id))
      if (auto name = front_token(transl_back(*shown)))
        if (call(ops().runMac, *name)) return true;
  }
  if (id >= 100 && id <= 999) {
    if (auto shown = get_menuitem(id)) {
      const auto* r = facts().language.rule.find([&](const fact::rule& f) { return f.a == "con" && f.d == *shown; });
      if (r) return call(ops().runFig, r->b);
      if (call(ops().runFig, *shown)) return true;
    }
    return false;
  }
  auto it = table().find(id);
  if (it == table().end()) return false;
  if (!it->second.run()) return false;
  if (it->second.marks_task_changed) set_task_changed();
  return true;
}

bool repeat_last() {
  const auto* l = facts().session.last_op.get();
  if (!l) return false;
  return run_Mp(l->id);
}

bool change_mode(const std::string& m) {
  if (!may_forget_construction()) return true;
  if (!resetTarvek()) return false;
  facts().config.sys.set({m});
  return startTarvek();
}

}  // namespace shell

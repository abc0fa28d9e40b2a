// Deduction tables, admitted operations and small constructions for the
// construction expert's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../prover/prover_support.h"
#include "common/facts.h"
#include "kernel/winnames.h"
#include "platform/testhooks.h"
#include "platform/toolbar.h"
#include "platform/window.h"
#include "construct/tables.h"
#include "conexpert/tables.h"

namespace ktest {

using ptest::N;

// A deduction line; a given is level 0 with no premises.
inline void line(int level, const std::string& rule, const Term& statement, std::vector<Term> premises = {},
                 const Term& value = so::nil()) {
  facts().picture.zeile.add({level, rule, statement, std::move(premises), so::nil(), value});
}
inline void given(const Term& statement, const Term& value = so::nil()) { line(0, "vor", statement, {}, value); }
inline void admit(std::vector<std::string> ops) { conops::conrules_facts().kon_regeln.set({std::move(ops)}); }
inline void object(const std::string& name, const Term& def, const Term& val = ao::nil()) {
  facts().picture.obj.add({name, def, val});
}

// Empties the construction, the configuration, the admitted operations and the
// locus facts before and after each test.
class Expert : public ptest::Config {
 protected:
  void SetUp() override {
    Config::SetUp();
    wipe();
  }
  void TearDown() override {
    wipe();
    Config::TearDown();
  }
  static void wipe() {
    conops::conrules_facts().clear();
    contutor::locus_facts().clear();
  }
  const Term A = N("A"), B = N("B"), C = N("C"), D = N("D"), E = N("E"), F = N("F"), M = N("M"), P = N("P"),
             Q = N("Q"), R = N("R"), S = N("S"), X = N("X"), Y = N("Y"), Z = N("Z");
};

// Empties the degree limit and the escape flag too, the expert's state
// between its commands.
class ExpertState : public Expert {
 protected:
  void SetUp() override {
    Expert::SetUp();
    wipe_state();
  }
  void TearDown() override {
    wipe_state();
    Expert::TearDown();
  }
  static void wipe_state() {
    facts().picture.taskdegree.clear();
    facts().session.escape.clear();
  }
};

// A task window with its help line, whose boxes are recorded ("Title: text
// text ...") and closed with OK, for the operations that show a note.
class TaskWindow {
 public:
  TaskWindow() {
    task = vpi_CreateTaskWin(wsf_titlebar | wsf_close, [](Win, const Event&) { return false; },
                             Term::atom(at::no_menu), winname::task, "TARVEK");
    facts().window.w_handle.add(fact::w_handle{winname::task, task});
    toolbar_create(tb_bottom, 0xC0C0C0, task, {tb_text(179, tb_static, 640, 0, 0, 10, 0, "")});
    test_ClearModalHooks();
    test_SetModalHook([this](Win dlg) {
      std::string shown = win_GetText(dlg) + ":";
      for (const std::string& t : test_Texts(dlg)) shown += " " + t;
      boxes.push_back(shown);
      test_PressText(dlg, "OK");
    });
  }
  ~TaskWindow() {
    test_ClearModalHooks();
    win_Destroy(task);
    facts().window.w_handle.clear();
  }
  std::string help_line() const { return test_ToolbarText(task, 179); }
  Win task = 0;
  std::vector<std::string> boxes;
};

}  // namespace ktest

// A student's walk through a construction task in the tutor, with the help
// pressed on the way: every box the tutor shows is kept (a choice list of
// the help answered by its first line) and closed with OK, so a walk can be
// compared with another and each press and each typed step timed. Shared by
// the tutor's tests and its benchmark.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kernel/winnames.h"
#include "platform/dialog.h"
#include "platform/events.h"
#include "platform/testhooks.h"
#include "tasks/student.h"
#include "tasks/tables.h"

namespace helpwalk {

// What a timed action was: an F1 press or a typed step.
enum class Act { press, step };
using Timed = std::function<void(Act, double ms)>;

template <class Stage>
class Walker : public Stage {
 protected:
  // Every box kept and closed: a choice list by its first line.
  void keep_boxes() {
    test_SetModalHook([this](Win dlg) {
      std::string text;
      if (Win list = win_GetCtlHandle(dlg, 180)) {
        text = "list:";
        for (int i = 0; i < lbox_CountAll(list); ++i) text += " " + lbox_GetItem(list, i);
        shown.push_back(text);
        lbox_SetSel(list, 0, true);
        test_PressId(dlg, 1);
        return;
      }
      for (const auto& t : test_Texts(dlg)) text += t;
      shown.push_back(text);
      test_PressText(dlg, "OK");
    });
  }
  // The unit AB of length UNIT typed and placed from (100, 300) to the right.
  void unit(int length) {
    tasks::tutorstep_facts().k_student.clear();
    if (!this->window(winname::program)) this->command(163);
    this->type_line("e = unit(A, B, " + std::to_string(length) + ")");
    this->click(100, 300);
    this->click(100 + 26 * length, 300);
  }
  // F1 pressed PRESSES times before each of LINES, then the line typed; what
  // each press and each step showed, then the records of the task.
  std::vector<std::string> typed(const std::vector<std::string>& lines, int presses, const Timed& timed = {}) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
      for (int i = 0; i < presses; ++i) out.push_back("F1: " + act(Act::press, timed, [this] { f1(); }));
      out.push_back(line + ": " + act(Act::step, timed, [&] { this->type_line(line); }));
    }
    return with_records(out);
  }
  // F1 pressed until the task is complete, at most PRESSES times.
  std::vector<std::string> helped(int presses, const Timed& timed = {}) {
    std::vector<std::string> out;
    for (int i = 0; i < presses && tasks::complness() != std::optional<int>(0); ++i)
      out.push_back("F1: " + act(Act::press, timed, [this] { f1(); }));
    return with_records(out);
  }

  std::vector<std::string> shown;

 private:
  void f1() { test_Key(this->window(winname::drawing), k_f1); }
  std::string act(Act what, const Timed& timed, const std::function<void()>& run) {
    shown.clear();
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (timed) timed(what, took.count());
    std::string text;
    for (const auto& s : shown) text += "[" + s + "]";
    return text;
  }
  static std::vector<std::string> with_records(std::vector<std::string> out) {
    for (const auto& r : tasks::tutorstep_facts().k_student) {
      std::string line = r.kind_;
      for (const auto& c : r.codes) line += " " + c;
      line += " |";
      for (const auto& e : r.extra) line += " " + e;
      out.push_back(line);
    }
    return out;
  }
};

}  // namespace helpwalk

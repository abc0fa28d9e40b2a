// The whole program in a task mode on the offscreen platform: the program
// stage of the construction input's tests (the shipped language file, every
// subsystem installed, the task window started), switched to MODE through the
// mode menu, so the drawing window, the task-figure window and (in the expert
// mode) the givens window and the proof window are open. A plain top-level
// window opened after them stays in front of the drawing window, whose focus
// would switch the drawing context back to it. The fixture tasks lie in the
// folder TASKS. The user acts through the real handlers and answers the dialogs
// through the test hooks.
#pragma once

#include <fstream>
#include <sstream>

#include "../construct/program_stage.h"
#include "construct/conmenus.h"
#include "kernel/message.h"
#include "kernel/winutil.h"
#include "kernel/winnames.h"
#include "platform/toolbar.h"
#include "tasks/taskhooks.h"
#include "tasks/tables.h"

// Boxes answered from a plan: a box without Yes or Cancel is closed with OK; a
// question takes the next planned answer (an unplanned one fails the test
// and is cancelled). Every box's texts are kept, joined by "|"; the
// questions' among them once more.
struct PlannedAnswers {
  std::vector<std::string> answers, questions, boxes;
  void reply(Win dlg) {
    std::string text;
    for (const auto& t : test_Texts(dlg)) text += t + "|";
    boxes.push_back(text);
    if (!test_FindCtl(dlg, "Yes") && !test_FindCtl(dlg, "Cancel")) {
      test_PressText(dlg, "OK");
      return;
    }
    questions.push_back(text);
    if (answers.empty()) {
      ADD_FAILURE() << "an unplanned question: " << text;
      test_PressText(dlg, test_FindCtl(dlg, "Cancel") ? "Cancel" : "No");
      return;
    }
    const std::string a = answers.front();
    answers.erase(answers.begin());
    test_PressText(dlg, a);
  }
  // The modal hook answers from this plan.
  void answer_boxes() {
    test_SetModalHook([this](Win dlg) { reply(dlg); });
  }
};

class TaskStage : public AppStage {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    task_hooks() = TaskHooks{};
    test_SetCommonDialogHook({});
    AppStage::SetUp();
    if (HasFatalFailure()) return;
    fs::create_directories(root / "TASKS");
    for (const char* f : {"T1.KON", "P1.BEW", "BROKEN.KON"})
      fs::copy_file(fs::path(TARVEK_FIXTURES) / "tasks" / f, root / "TASKS" / f);
    command(1082);  // the expert mode
    zeichnung = window(winname::drawing);
    aufgabe = window(winname::task_figure);
    ASSERT_TRUE(zeichnung);
    ASSERT_TRUE(aufgabe);
    front = win_Create(w_toplevel, Rct{300, 0, 500, 200}, "front", task, wsf_titlebar,
                       [](Win, const Event&) { return false; });
  }
  void TearDown() override {
    test_SetCommonDialogHook({});
    task_hooks() = TaskHooks{};
    AppStage::TearDown();
  }

  static std::string text(const char* kind, int nr) { return message_text(kind, nr, {}).value_or("<missing>"); }
  std::string helpline() { return test_ToolbarText(task, 179); }

  // The next file dialog answers FILE (nothing: cancel) and records what it offered.
  void choose_file(std::optional<std::string> file, int filter = 0) {
    test_SetCommonDialogHook([this, file, filter](const CommonRequest& r) -> std::optional<CommonAnswer> {
      offered.push_back(r);
      if (!file) return std::nullopt;
      CommonAnswer a;
      a.text = *file;
      a.filter = filter;
      return a;
    });
  }
  // The next modal box is answered by the button of TEXT; its texts are recorded.
  void press(const std::string& button_text) {
    test_PushModalHook([this, button_text](Win dlg) {
      shown.push_back(test_Texts(dlg));
      test_PressText(dlg, button_text);
    });
  }
  // 2036, and the first rule of its list shown by a double click.
  void show_first_rule() {
    command(2036);
    const auto w = w_handle_of(winname::demonstration);
    ASSERT_TRUE(w);
    Win lb = win_GetCtlHandle(*w, conops::kDemoList);
    ASSERT_GT(lbox_CountAll(lb), 0);
    test_DblClickItem(lb, 0);
    ASSERT_TRUE(facts().session.drule.get());
  }
  std::vector<std::string> given_texts() {
    std::vector<std::string> out;
    for (const auto& g : tasks::taskgiven_facts().given) out.push_back(g.text);
    return out;
  }
  std::vector<std::string> list_lines() {
    std::vector<std::string> out;
    Win k = window(winname::givens);
    Win lb = k ? win_GetCtlHandle(k, 187) : 0;
    for (int i = 0; lb && i < lbox_CountAll(lb); ++i) out.push_back(lbox_GetItem(lb, i));
    return out;
  }

  Win aufgabe = 0, front = 0;
  std::vector<CommonRequest> offered;
};

// The proof tutor in the whole program: a sample proof task loaded in the
// proof-tutor mode, its proof graph driven through the real handlers, the
// dialogs answered by one standing hook: the rule choice takes the next
// queued rule, a dialog with an input field the next queued text, every
// other box OK. An answer "<cancel>" presses Cancel.
#pragma once

#include <algorithm>
#include <deque>
#include <filesystem>

#include "../construct/program_stage.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/termtext.h"
#include "prooftutor/prftutor.h"
#include "prooftutor/proofgraph.h"

class TutorStage : public AppStage {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    AppStage::SetUp();
    if (HasFatalFailure()) return;
    prftutor::tutor().clear();
    fs::create_directories(root / "TASKS");
    for (const auto& f : fs::directory_iterator(fs::path(TARVEK_DATA) / "tasks"))
      fs::copy_file(f.path(), root / "TASKS" / f.path().filename());
    command(1082);
    graph = window("graph");
    ASSERT_TRUE(graph);
    test_SetModalHook([this](Win dlg) { answer(dlg); });
  }
  void TearDown() override {
    test_SetCommonDialogHook({});
    prftutor::tutor().clear();
    AppStage::TearDown();
  }
  // Loads the task in the expert mode and goes on in the proof tutor's.
  void load(const std::string& name) {
    const std::string file = (root / "TASKS" / name).string();
    test_SetCommonDialogHook([file](const CommonRequest&) -> std::optional<CommonAnswer> {
      CommonAnswer a;
      a.text = file;
      return a;
    });
    command(2012);
    test_SetCommonDialogHook({});
    ASSERT_TRUE(facts().taskgiven.goalobj.get()) << name;
    facts().config.sys.set({"zivproof"});
  }
  void answer(Win dlg) {
    const std::string title = win_GetText(dlg);
    titles.push_back(title);
    shown.push_back(test_Texts(dlg));
    Win list = 0, edit = 0;
    for (const TestCtl& c : test_Controls(dlg)) {
      if (c.kind == wc_lbox && !list) list = c.win;
      if (c.kind == wc_edit && !edit) edit = c.win;
    }
    auto cancel = [&] { test_PressText(dlg, test_FindCtl(dlg, "Cancel") ? "Cancel" : transl("cancel")); };
    if (title == transl("demo_prfrules")) {
      const std::string rule = pop(rules);
      if (rule == "<cancel>") return cancel();
      for (int i = 0; list && i < lbox_CountAll(list); ++i)
        if (lbox_GetItem(list, i) == transl(rule)) lbox_SetSel(list, i, true);
      return test_PressText(dlg, "OK");
    }
    if (edit) {
      const std::string text = pop(typed);
      if (text == "<cancel>") return cancel();
      test_Type(dlg, text);
      return test_PressText(dlg, "OK");
    }
    test_PressText(dlg, "OK");
  }
  static std::string pop(std::deque<std::string>& q) {
    if (q.empty()) return "<cancel>";
    std::string s = q.front();
    q.pop_front();
    return s;
  }

  const fact::knoten* node(const Term& rel) {
    return facts().proofgraph.knoten.find([&](const fact::knoten& k) { return k.rel == rel && k.x > 0; });
  }
  void left(Pnt p) { win_SendEvent(graph, ev::mousedown(p.x, p.y)); }
  void left(const Term& rel) {
    const auto* k = node(rel);
    ASSERT_TRUE(k) << term_string(rel);
    left(Pnt{k->x + 5, k->y + 5});
  }
  // A place in the proof window where no node is hit.
  Pnt empty_spot() {
    const Rct r = win_GetClientRect(graph);
    for (int y = 30; y < r.bottom; y += 13)
      for (int x = 30; x < r.right; x += 17)
        if (!proof::node_at(Pnt{x, y})) return Pnt{x, y};
    ADD_FAILURE() << "no empty place";
    return Pnt{};
  }
  // A relation typed at an empty place.
  void type_at_empty(const std::string& text) {
    typed.push_back(text);
    left(empty_spot());
  }
  void right() { win_SendEvent(graph, ev::mousedown(5, 5, 0, mouse_right)); }
  void key(int k) { win_SendEvent(graph, ev::chr(k)); }
  // Message NR of kind "n" was shown in a box with these objects.
  bool box_shown(int nr, const std::vector<Term>& objects = {}) {
    const auto t = message_text("n", nr, objects);
    return t && std::any_of(shown.begin(), shown.end(), [&](const std::vector<std::string>& box) {
             return std::find(box.begin(), box.end(), *t) != box.end();
           });
  }
  std::vector<std::string> agenda() { return prftutor::tutor().tasklist.value_or(std::vector<std::string>{}); }
  bool is_open_list_of(const Term& rel) {
    const auto* k = node(rel);
    return k && k->premises == std::vector<Term>{so::nil()};
  }
  Term goal() { return facts().taskgiven.goalobj.get()->rel; }
  Term given(std::size_t i = 0) { return facts().picture.aufg.get()->givens.at(i); }

  Win graph = 0;
  std::deque<std::string> rules, typed;
  std::vector<std::string> titles;
  std::vector<std::vector<std::string>> shown;
};

// The proof tutor in the whole program: a sample proof task loaded in the
// proof-tutor mode, its proof graph driven through the real handlers, the
// dialogs answered as the replay's student answers them.
#pragma once

#include <algorithm>
#include <deque>
#include <filesystem>
#include <optional>

#include "../construct/program_stage.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/termtext.h"
#include "kernel/winnames.h"
#include "prooftutor/prftutor.h"
#include "prooftutor/proofgraph.h"
#include "prftutor_replay.h"
#include "prooftutor/tables.h"
#include "tasks/loadtask.h"
#include "tasks/tables.h"

// Terms of the tutor's tests by point names.
namespace tutor_terms {
inline Term N(const char* s) { return so::n(s); }
inline Term seg(const char* a, const char* b) { return so::s(N(a), N(b)); }
inline Term ang(const char* a, const char* s, const char* b) { return so::w(N(a), N(s), N(b)); }
inline Term sk(const char* a, const char* b, const char* c, const char* d) { return so::kgr(seg(a, b), seg(c, d)); }
}  // namespace tutor_terms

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
    graph = window(winname::proof);
    ASSERT_TRUE(graph);
    answers.install();
  }
  void TearDown() override {
    test_SetCommonDialogHook({});
    prftutor::tutor().clear();
    AppStage::TearDown();
  }
  // Loads the task in the expert mode and goes on in the proof tutor's.
  void load(const std::string& name) {
    load_task_file((root / "TASKS" / name).string());
    ASSERT_TRUE(tasks::taskgiven_facts().goalobj.get()) << name;
    facts().config.sys.set({"zivproof"});
  }
  // The fixture task NAME as the teacher prepares it: loaded in the expert
  // mode, deduced (2044: its frame and relation table) and saved; the
  // dialogs of the deduction answered Yes or OK.
  void deduce_and_save_fixture(const std::string& name) {
    namespace fs = std::filesystem;
    fs::copy_file(fs::path(TARVEK_FIXTURES) / "tasks" / name, root / "TASKS" / name);
    load(name);
    facts().config.sys.clear();
    test_PushModalHook([](Win dlg) { test_PressText(dlg, test_FindCtl(dlg, transl("yes")) ? transl("yes") : "OK"); });
    command(2044);
    ASSERT_TRUE(tasks::savetask());
  }
  const fact::knoten* node(const Term& rel) {
    return proof::proofgraph_facts().knoten.find([&](const fact::knoten& k) { return k.rel == rel && k.x > 0; });
  }
  void left(Pnt p) { win_SendEvent(graph, ev::mousedown(p.x, p.y)); }
  void left(const Term& rel) {
    const auto* k = node(rel);
    ASSERT_TRUE(k) << term_string(rel);
    left(Pnt{k->x + 5, k->y + 5});
  }
  Pnt empty_spot() {
    const auto p = replay::empty_spot(graph);
    if (!p) ADD_FAILURE() << "no empty place";
    return p.value_or(Pnt{});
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
  // The help's choice lists answered from `picks`: a display text picks that
  // entry, "" the first one, "<cancel>" (or an empty queue) cancels; a
  // question with an input field whose next queued text is "<help>" asks for
  // help; every other dialog as the replayed student answers it. Each list
  // shown goes to `listed` with the entry picked.
  void answer_help_lists() {
    test_SetModalHook([this](Win dlg) {
      const auto ctls = test_Controls(dlg);
      const bool asks = std::any_of(ctls.begin(), ctls.end(), [](const TestCtl& c) { return c.kind == wc_edit; });
      if (asks && !typed.empty() && typed.front() == "<help>") {
        typed.pop_front();
        return test_PressText(dlg, transl("help"));
      }
      if (win_GetText(dlg) != transl("select")) return answers.answer(dlg);
      Win list = 0;
      for (const TestCtl& c : ctls)
        if (c.kind == wc_lbox && !list) list = c.win;
      std::vector<std::string> items;
      for (int i = 0; list && i < lbox_CountAll(list); ++i) items.push_back(lbox_GetItem(list, i));
      const std::string pick = replay::Answers::pop(picks);
      const auto at = std::find(items.begin(), items.end(), pick);
      if (pick == "<cancel>" || (!pick.empty() && at == items.end()) || items.empty()) {
        listed(items, std::nullopt);
        return test_PressText(dlg, transl("cancel"));
      }
      const std::size_t index = pick.empty() ? 0 : static_cast<std::size_t>(at - items.begin());
      listed(items, index);
      lbox_SetSel(list, static_cast<int>(index), true);
      test_PressText(dlg, "OK");
    });
  }
  // One proof step by the help alone, its lists answered so: the first entry
  // of each list, each new node placed at an empty spot, each value asked of
  // the help. The step ends.
  void help_step() {
    command(166);
    for (int i = 0; i < 20 && prftutor::tutor().token != 0; ++i) {
      typed = {"<help>", "<help>"};
      picks = {""};
      const std::string head = agenda().empty() ? "" : agenda().front();
      if (head == "h_ziel" || head == "h_vor")
        left(empty_spot());
      else
        key(k_f1);
    }
    ASSERT_EQ(prftutor::tutor().token, 0u) << "the step did not end at " << agenda().front();
  }
  virtual void listed(const std::vector<std::string>& /*items*/, std::optional<std::size_t> /*picked*/) {}
  Term goal() { return tasks::taskgiven_facts().goalobj.get()->rel; }
  Term given(std::size_t i = 0) { return facts().picture.aufg.get()->givens.at(i); }

  Win graph = 0;
  replay::Answers answers;
  std::deque<std::string> picks;
  std::deque<std::string>& rules = answers.rules;
  std::deque<std::string>& typed = answers.typed;
  std::vector<std::string>& titles = answers.titles;
  std::vector<std::vector<std::string>>& shown = answers.shown;
};

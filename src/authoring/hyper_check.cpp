// The project check: what would leave the help file incomplete or broken,
// collected while the RTF file is written and listed at the run's end.
#include "authoring/hyper.h"
#include "authoring/hyper_run.h"
#include "common/facts.h"
#include "helpc/names.h"
#include "kernel/dialogs.h"
#include "kernel/message.h"
#include "kernel/msgboxes.h"
#include "shell/taskwin.h"
#include "shell/text.h"
#include "shell/ui.h"

namespace authoring {

namespace {

std::vector<std::string> g_bugs;          // the findings, in order
std::vector<std::string> g_used_bitmaps;  // upper-cased, each once

// Finding NR with its texts (page text, shown in UTF-8); the note "Fehler"
// with the number when its text is missing.
void protocol(int nr, const std::vector<std::string>& texts) {
  std::vector<Term> objects;
  for (const std::string& t : texts) objects.push_back(so::n(helpc::cp1252_to_utf8(t)));
  if (std::optional<std::string> line = message_text("n", nr, objects)) g_bugs.push_back(*line);
  else ui_info_note(shell::transl("error"), std::to_string(nr));
}

const std::string* actual_title() {
  const PageEntry* e = run::actual_entry();
  return e ? &e->topic : nullptr;
}

// The link test of the rest of a line after a link field's opening byte.
void test_link(std::string_view text) {
  const std::size_t e = text.find('\x0E');
  if (e == std::string_view::npos) return;
  const std::string shown(text.substr(0, e));
  std::string_view after = text.substr(e + 1);
  if (after.substr(0, 4) != "{\\v ") return;
  const std::string_view hidden = after.substr(4);
  if (hidden.find('@') != std::string_view::npos) return;
  const std::size_t gt = hidden.find('>'), fn = hidden.find(" FN");
  const std::size_t pos = std::min(gt, fn);
  if (pos == std::string_view::npos) return;
  const std::string target(hidden.substr(0, pos));
  const std::string here = actual_title() ? *actual_title() : std::string();
  // The run's page titles hold every page of the project's TEXT folder.
  for (const PageEntry& t : topic_table())
    if (subst_komma(t.topic) == target) {
      if (!run::in_page_list(t.key)) protocol(9108, {here, shown, t.topic});
      return;
    }
  protocol(9110, {here, shown});
}

}  // namespace

bool check_on() {
  const Win task = shell::task_window();
  std::optional<shell::ui::CtrlValue> v = task ? shell::ui::toolbar_get(task, 201) : std::nullopt;
  return !v || v->state != 1;
}

std::vector<std::string> findings() { return g_bugs; }

void run::clear_check() {
  g_bugs.clear();
  g_used_bitmaps.clear();
}

bool run::test_error(int kind, std::string_view text) {
  if (kind < 1 || kind > 4) return false;
  if (run::project().empty() || !check_on()) return true;
  const std::string* title = actual_title();
  switch (kind) {
    case 1:
      if (text.find("\n\n") != std::string_view::npos) return true;
      if (!title) return false;
      protocol(9109, {*title});
      return true;
    case 2:
      if (text != ";") return true;
      if (!title) return false;
      protocol(9112, {*title});
      return true;
    case 3:
      test_link(text);
      return true;
    default: break;
  }
  // Kind 4: every bitmap reference of the line.
  const fs::path res = helpc::find_nocase(run::project(), "RES");
  for (std::size_t at = 0;;) {
    const std::size_t b = text.find("{bmc ", at);
    if (b == std::string_view::npos) return true;
    const std::size_t e = text.find('}', b + 5);
    if (e == std::string_view::npos) return false;
    const std::string name = helpc::upper_az(std::string(text.substr(b + 5, e - b - 5)));
    std::erase(g_used_bitmaps, name);
    g_used_bitmaps.push_back(name);
    // Only a bare name is looked up in RES.
    const bool there = helpc::is_bare_name(name) && !res.empty() && !helpc::find_nocase(res, name).empty();
    if (!there) protocol(9114, {title ? *title : std::string(), name});
    at = e + 1;
  }
}

void run::files_not_used() {
  if (!check_on()) return;
  for (const PageEntry& t : topic_table())
    if (!run::in_page_list(t.key)) protocol(9116, {t.topic});
}

void run::bitmaps_not_used(const fs::path& project) {
  if (!check_on()) return;
  const fs::path res = helpc::find_nocase(project, "RES");
  if (res.empty()) return;
  std::vector<std::string> offer;
  for (const fs::path& f : helpc::list_files(res)) {
    if (!helpc::equal_nocase(f.extension().string(), ".BMP")) continue;
    const std::string name = helpc::upper_az(f.filename().string());
    if (std::find(g_used_bitmaps.begin(), g_used_bitmaps.end(), name) == g_used_bitmaps.end()) offer.push_back(name);
  }
  if (offer.empty()) return;
  std::optional<std::vector<std::string>> chosen = wahlbox(0, 0, 0, 50, 50, 120, shell::transl("del_bitmaps"), "", offer);
  if (!chosen || (chosen->size() == 1 && chosen->front() == "esc")) return;
  for (const std::string& name : *chosen) {
    const fs::path f = helpc::find_nocase(res, name);
    std::error_code ec;
    if (!f.empty() && fs::is_regular_file(fs::symlink_status(f, ec))) {
      fs::remove(f, ec);
      if (ec) throw std::runtime_error("The bitmap " + f.string() + " cannot be deleted: " + ec.message());
    }
  }
}

bool run::demo_protocol() {
  std::vector<std::string> lines = std::move(g_bugs);
  g_bugs.clear();
  if (lines.empty()) return true;
  dialog_stringlist(20, 10, 320, 150, "", lines);
  return false;
}

}  // namespace authoring

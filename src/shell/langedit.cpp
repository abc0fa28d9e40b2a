#include "shell/langedit.h"

#include "common/facts.h"
#include "kernel/dialogs.h"
#include "kernel/language.h"
#include "kernel/message.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/msgboxes.h"
#include "platform/window.h"
#include "shell/helpsvc.h"
#include "shell/mode.h"
#include "shell/commands.h"
#include "shell/setup.h"

namespace shell {
namespace {

// Whether a language text was changed since the editor started (module state,
// not saved).
bool g_changed = false;
// The texts as the editor found them: edits that the user declines to save
// are given up for them, so that no later save of the language file (a help
// keyword's) writes what the user did not keep.
LanguageFacts g_before;

struct KindInfo {
  const char* kind;
  int list_width;
  int x, y, w, h;
  EditStyle style;
};
constexpr KindInfo kKinds[] = {
    {"men", 100, 10, 10, 200, 50, EditStyle::single_line},
    {"lex", 120, 10, 10, 200, 50, EditStyle::single_line},
    {"nachr", 150, 10, 10, 280, 80, EditStyle::multi_line},
    {"anw", 300, 10, 10, 300, 50, EditStyle::single_line},
    {"con_ops", 80, 10, 10, 200, 50, EditStyle::single_line},
    {"prf_ops", 80, 10, 10, 200, 50, EditStyle::single_line},
};

const KindInfo* kind_info(const std::string& kind) {
  for (const KindInfo& k : kKinds)
    if (kind == k.kind) return &k;
  return nullptr;
}

void mess_texts(std::vector<std::string>& out, const char* message_kind) {
  for (const auto& m : facts().language.mess)
    if (m.kind_ == message_kind) out.push_back(m.text);
}

// The first mess fact of any kind with TEXT, moved to the end with NEW.
bool replace_mess(const std::string& text, const std::string& new_text) {
  auto old = facts().language.mess.remove_first([&](const fact::mess& m) { return m.text == text; });
  if (!old) return false;
  old->text = new_text;
  facts().language.mess.add(std::move(*old));
  return true;
}

}  // namespace

std::optional<std::vector<std::string>> is_mess(const std::string& kind) {
  std::vector<std::string> out;
  const auto& l = facts().language;
  if (kind == "men") {
    for (const auto& m : l.menu) out.push_back(m.text);
  } else if (kind == "lex") {
    for (const auto& x : l.lexicon) out.push_back(x.text);
  } else if (kind == "nachr") {
    for (const char* k : {"n", "w", "f"}) mess_texts(out, k);
  } else if (kind == "anw") {
    for (const char* k : {"a", "z"}) mess_texts(out, k);
  } else if (kind == "con_ops") {
    for (const auto& r : l.rule)
      if (r.a == "con") out.push_back(r.d);
  } else if (kind == "prf_ops") {
    for (const auto& r : l.rule)
      if (r.a == "prf") out.push_back(r.c);
  } else {
    return std::nullopt;
  }
  return out;
}

std::optional<int> width(const std::string& kind) {
  const KindInfo* k = kind_info(kind);
  if (!k) return std::nullopt;
  return k->list_width;
}

bool changed() { return g_changed; }

bool assert_kon(const std::string& item, const std::string& new_text) {
  auto& rules = facts().language.rule;
  auto old = rules.remove_first([&](const fact::rule& r) { return r.a == "con" && r.d == item; });
  if (!old) return false;
  auto tokens = tokl(new_text);
  if (tokens && tokens->size() >= 2 && (*tokens)[1] == "(") old->c = (*tokens)[0];
  old->d = new_text;
  rules.add(std::move(*old));
  g_changed = true;
  return true;
}

bool edm1(const std::string& kind, const std::string& item) {
  const KindInfo* k = kind_info(kind);
  if (!k) return false;
  auto answer = get_string("", k->x, k->y, k->w, k->h, 0, k->style, transl("change_text"), item);
  if (!answer || *answer == "esc") return false;
  const std::string& text = *answer;
  auto& l = facts().language;
  bool stored = false;
  if (kind == "nachr" || kind == "anw") {
    stored = replace_mess(item, text);
  } else if (kind == "men") {
    // The help keyword stays: it ties the entry to its help page, which a
    // new wording of the entry does not change.
    if (auto old = l.menu.remove_first([&](const fact::menu& m) { return m.text == item; })) {
      old->text = text;
      l.menu.add(std::move(*old));
      stored = true;
    }
  } else if (kind == "lex") {
    if (auto old = l.lexicon.remove_first([&](const fact::lexicon& x) { return x.text == item; })) {
      old->text = text;
      l.lexicon.add(std::move(*old));
      stored = true;
    }
  } else if (kind == "prf_ops") {
    if (auto old = l.rule.remove_first([&](const fact::rule& r) { return r.a == "prf" && r.c == item; })) {
      old->c = text;
      l.rule.add(std::move(*old));
      stored = true;
    }
  } else if (kind == "con_ops") {
    return assert_kon(item, text);
  }
  if (stored) g_changed = true;
  return stored;
}

bool edm(const std::string& kind, const std::string& item) {
  if (item != "esc") {
    edm1(kind, item);
    return false;
  }
  if (!g_changed) return true;
  auto save = auswahl(1050, "", {}, {"yes", "no", ""});
  if (!save || *save != 0) {
    facts().language = std::move(g_before);
    g_before.clear();
    g_changed = false;
    return true;
  }
  auto code = lboxedit("lang");
  // A save that fails (declined, or the file cannot be written) leaves the
  // edits pending: the list comes again and its next close asks again.
  try {
    if (!code || !save_mess(*code)) return false;
  } catch (const std::exception& e) {
    vpi_ReportError(e.what());
    return false;
  }
  g_changed = false;
  g_before.clear();
  // The restart that shows the saved texts everywhere forgets the
  // construction; a kept construction sees them at the mode's next start.
  if (!may_forget_construction() || !resetTarvek()) return true;
  startTarvek();
  return true;
}

bool editmess(const std::string& kind) {
  g_changed = false;
  if (ui_window(winname::task) == 0) return false;
  g_before = facts().language;
  auto w = width(kind);
  if (!w) return false;
  const std::string title = transl("select");
  for (;;) {
    auto entries = is_mess(kind).value_or(std::vector<std::string>{});
    auto chosen = wahlbox(0, 1, 1, 10, 30, *w, title, "", entries);
    // A list that cannot be shown is left as a cancel would leave it.
    std::vector<std::string> pick = chosen ? *chosen : std::vector<std::string>{"esc"};
    if (pick.size() != 1) continue;
    if (edm(kind, pick.front())) return true;
  }
}

void langedit_install() {
  add_commands({{10670, "men"}, {10671, "lex"}, {10672, "nachr"}, {10673, "anw"}, {10674, "con_ops"}, {10675, "prf_ops"}},
               editmess);
}

}  // namespace shell

/*
 * Looks up numbered texts by kind and number, fills in the objects and hands the result to a box,
 * a question or the help line. Every numbered output goes through message_text, and a lookup that
 * yields nothing is reported with fehlt. nachricht passes its button on to react, which opens the
 * help when asked. A shared counter of HeldMessages objects silences nachricht alone; questions
 * and help-line texts still appear.
 */
#include "kernel/message.h"

#include "kernel/boxcount.h"
#include "kernel/heldmsg.h"

#include <algorithm>

#include "common/facts.h"
#include "kernel/dialogs.h"
#include "kernel/hooks.h"
#include "kernel/language.h"
#include "kernel/termtext.h"
#include "kernel/winnames.h"
#include "kernel/msgboxes.h"

std::optional<std::string> subststring(std::string_view p, std::string_view insert, std::string_view text) {
  // An empty placeholder matches nothing: the language files list real markers.
  if (p.empty()) return std::nullopt;
  std::size_t at = text.find(p);
  if (at == std::string_view::npos) return std::nullopt;
  std::string out(text.substr(0, at));
  out += insert;
  out += text.substr(at + p.size());
  return out;
}

// Each step works on the result of the one before, so inserted text is searched too: with
// placeholders X and Y, the text "X, Y" and the insertions "Ya" and "b", the first step gives "Ya,
// Y" and the second "ba, Y".
std::optional<std::string> substobjl(const std::vector<std::string>& placeholders, const std::vector<Term>& objects,
                                     std::string_view text) {
  if (placeholders.size() != objects.size()) return std::nullopt;
  std::string out(text);
  for (std::size_t i = 0; i < placeholders.size(); ++i) {
    auto next = subststring(placeholders[i], term_string(objects[i]), out);
    if (!next) return std::nullopt;
    out = std::move(*next);
  }
  return out;
}

// Several entries may share a kind and number. One whose placeholders do not fit the objects is
// passed over and the search goes on, so the number of objects can decide which entry is used.
std::optional<std::string> message_text(std::string_view kind, int nr, const std::vector<Term>& objects) {
  for (const fact::mess& m : facts().language.mess) {
    if (m.kind_ != kind || m.no != nr) continue;
    if (auto filled = substobjl(m.placeholders, objects, m.text)) return filled;
  }
  return std::nullopt;
}

// Closing with OK succeeds without any help call; a button other than 0 and 1 fails.
bool react(int button, int help_nr) {
  if (button == 0) return true;
  if (button != 1) return false;
  if (help_nr == -1) return call_runChar(331);
  return call_helpMp(help_nr);
}

namespace {
// A count rather than a flag, so that scopes can nest: with two alive it is 2, and after the inner
// one ends it is 1 and messages stay held.
int held_messages = 0;
std::uint64_t g_boxes = 0;
}  // namespace

HeldMessages::HeldMessages() { ++held_messages; }
HeldMessages::~HeldMessages() { --held_messages; }

std::uint64_t boxes_shown() { return g_boxes; }

bool nachricht(int nr, int help_nr, std::string_view title_key, const std::vector<Term>& objects, BoxIcon icon) {
  // A held message reports success and is not counted in boxes_shown; a message with a missing
  // text is counted, since the count rises before the lookup.
  if (held_messages > 0) return true;
  ++g_boxes;
  const std::string title = transl(title_key);
  auto text = message_text("n", nr, objects);
  if (!text) {
    fehlt("Nachricht", nr);
    return true;
  }
  if (icon == BoxIcon::usual) icon = help_nr == 0 ? BoxIcon::warning : BoxIcon::question;
  const int shown = icon == BoxIcon::information ? mesbox_iconinfo
                    : icon == BoxIcon::question  ? mesbox_iconquestion
                                                 : mesbox_iconexclamation;
  if (help_nr == 0) {
    ui_box(title, *text, shown);
    return true;
  }
  // Closing the box gives 0 and so counts as OK. The empty third text hides that button, which
  // makes "?" the last one shown and thus the answer to Esc.
  int answer = ui_ask(title, *text, {"OK", "?", ""}, /*dismiss=*/0, /*default_button=*/0, shown);
  return react(answer, help_nr);
}

void anweisung(int nr, const std::vector<Term>& objects) {
  auto text = message_text("a", nr, objects);
  Win task = ui_window(winname::task);
  if (!text || task == 0) {
    fehlt("Anweisung", nr);
    return;
  }
  ui_helpline(task, *text);
}

bool kurzanweisung(std::string_view text) {
  Win task = ui_window(winname::task);
  if (task == 0) return false;
  ui_helpline(task, "");
  ui_helpline(task, text);
  return true;
}

bool clear_helpline() {
  Win task = ui_window(winname::task);
  if (task == 0) return false;
  ui_helpline(task, "");
  return true;
}

std::optional<std::string> anfrage(int nr, std::string_view title, int help_nr, const std::vector<Term>& objects,
                                   std::string_view default_text, AskFailure* why) {
  auto text = message_text("f", nr, objects);
  if (!text) {
    fehlt("Anfrage", nr);
    if (why) *why = AskFailure::missing;
    return std::nullopt;
  }
  auto answer = get_string(title, 0, -20, 200, 50, help_nr, EditStyle::single_line, *text, default_text);
  // The text was found by now, so having no answer is put down to the help button. On success the
  // caller's variable keeps its old value.
  if (!answer && why) *why = AskFailure::help;
  return answer;
}

std::optional<int> auswahl(int nr, std::string_view title, const std::vector<Term>& objects,
                           const std::vector<std::string>& button_keys, int default_button) {
  auto text = message_text("w", nr, objects);
  if (!text) {
    fehlt("auswahl", nr);
    return std::nullopt;
  }
  // The close box gives the safe answer: Cancel, else No, else OK.
  int dismiss = -1;
  // The order of this list decides, not that of the buttons: yes, no, cancel gives 2, and yes, no
  // gives 1. Without any of the three keys -1 remains, and the close box then acts like Esc.
  for (const char* safe : {"cancel", "no", "ok"}) {
    auto it = std::find(button_keys.begin(), button_keys.end(), safe);
    if (it != button_keys.end()) {
      dismiss = static_cast<int>(it - button_keys.begin());
      break;
    }
  }
  return ui_ask(title, *text, translate(button_keys), dismiss, default_button);
}

std::optional<int> auswahl_or_leave(int nr, std::string_view title, const std::vector<Term>& objects,
                                    const std::vector<std::string>& button_keys, int default_button) {
  auto text = message_text("w", nr, objects);
  if (!text) {
    fehlt("auswahl", nr);
    return std::nullopt;
  }
  const int answer = ui_ask(title, *text, translate(button_keys), ask_unanswered, default_button);
  // Button positions start at 0, so a negative number cannot be a pressed button.
  if (answer < 0) return std::nullopt;
  return answer;
}

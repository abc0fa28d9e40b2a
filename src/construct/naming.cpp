/*
 * Finds names for new objects, either by asking the user or by taking the first free entry of a
 * generated series. The definition's kind decides between a pseudo name, a capital and a small
 * letter. Both roads respect the picture's objects and the names the running dialogue has reserved
 * in gr and kl, so one command cannot hand out a name twice. An empty result means that no name
 * was obtained.
 */
#include "construct/naming.h"

#include <limits>

#include "common/facts.h"
#include "common/numtext.h"
#include "construct/names.h"
#include "construct/picking.h"
#include "kernel/message.h"
#include "kernel/objtable.h"
#include "kernel/tools.h"
#include "kernel/winnames.h"
#include "kernel/winutil.h"
#include "platform/toolbar.h"

namespace pick {

namespace {

Dialogue& st() { return dialogue(); }

bool tutor_mode() {
  const auto* s = facts().config.sys.get();
  return s && s->mode == modename::construction_tutor;
}

}  // namespace

bool reads_as_int(const std::string& s) {
  if (s.empty()) return false;
  std::size_t pos = 0;
  std::int64_t v = 0;
  // The whole text must be consumed: "12" passes, but "12a" stops at position 2 of 3 and is an
  // ordinary name.
  return scan_int(s, pos, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), v) == 0 && pos == s.size();
}

std::optional<std::string> getname(const Term& def) {
  if (def.is(at::norm) || def.is(at::s)) return genpsna();
  for (Atom a : {at::punkt, at::schnp, at::pt, at::punktauf, at::anfp, at::krmp, at::mp, at::ps})
    if (def.is(a)) return gross();
  return klein();
}

std::string gettext(const std::string& name, const std::string& text) {
  return reads_as_int(name) ? text : concatlist({name, " = ", text});
}

std::vector<std::string> name_series(bool capital) {
  std::vector<std::string> out;
  const char base = capital ? 'A' : 'a';
  // Digit 0 stands for no suffix, so entry 0 is A, entry 26 is A1 and the last of the 260 is Z9.
  for (int d = 0; d <= 9; ++d)
    for (int l = 0; l < 26; ++l) {
      std::string s(1, static_cast<char>(base + l));
      if (d > 0) s.push_back(static_cast<char>('0' + d));
      out.push_back(s);
    }
  return out;
}

bool naming_toggle_down() {
  auto task = w_handle_of(winname::task);
  if (!task) return false;
  // Without a task window or with a text value the toggle counts as up, and names are generated
  // without a question.
  auto v = toolbar_GetValue(*task, 170);
  return v && !v->is_text && v->state == 0;
}

namespace {
bool taken(const std::string& name) {
  return facts().picture.obj.any([&](const fact::obj& o) { return o.name == name; });
}
// A small name can be in use without an object, as the value of a level 0 "vor" line without
// premises; klein skips these too.
bool given_value(const std::string& name) {
  const Term v = so::n(name);
  return facts().picture.zeile.any([&](const fact::zeile& z) {
    return z.level == 0 && z.rule == "vor" && z.premises.empty() && z.aux == so::nil() && z.value == v;
  });
}
// The shared name check, and a name already reserved by this command for
// another argument is no new name either.
bool name_accepted(const std::string& answer, const Term& letter_case) {
  if (!erlaubt_new_name(letter_case, answer)) return false;
  if (answer != "esc" && (on(answer, st().gr) || on(answer, st().kl))) {
    nachricht(1104, 0, "", {so::n(answer)});
    return false;
  }
  return true;
}
// Asks question MSG until the answer is accepted; "esc" for a cancel (also
// when the question's text is missing, so the loop ends).
std::string ask_name(int msg, const Term& letter_case) {
  for (;;) {
    AskFailure why{};
    auto answer = anfrage(msg, "", 0, {}, "", &why);
    if (!answer) {
      // Any other failure asks again; a missing text would fail each time.
      if (why == AskFailure::missing) return "esc";
      continue;
    }
    if (name_accepted(*answer, letter_case)) return *answer;
  }
}
}  // namespace

std::optional<std::string> readname(int msg_nr, const Term& letter_case) {
  std::string a = ask_name(msg_nr, letter_case);
  if (a == "esc") return std::nullopt;
  return a;
}

std::optional<std::string> gross() {
  if (tutor_mode()) {
    std::string a = ask_name(1106, so::gross());
    // A cancel here ends without a name, whereas below a cancelled question falls through to the
    // generated series.
    if (a == "esc") return std::nullopt;
    return a;
  }
  if (naming_toggle_down())
    if (auto n = readname(1106, so::gross())) return n;
  for (const std::string& s : name_series(true))
    if (!taken(s) && !on(s, st().gr)) return s;
  return std::nullopt;
}

std::optional<std::string> klein() {
  if (naming_toggle_down())
    if (auto n = readname(1107, so::klein())) return n;
  for (const std::string& s : name_series(false))
    if (!taken(s) && !given_value(s) && !on(s, st().kl)) return s;
  return std::nullopt;
}

// Unlike getname, this has no pseudo names: a norm or s definition gets a small letter.
std::optional<std::string> gen_grkl(const Term& def) {
  for (Atom a : {at::punkt, at::punktauf, at::schnp, at::pt, at::anfp, at::krmp, at::mp, at::ps})
    if (def.is(a)) return gross();
  return klein();
}

}  // namespace pick

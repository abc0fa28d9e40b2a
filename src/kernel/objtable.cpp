/*
 * Keeps the picture's obj and kschr facts: the objects in table order and the program steps that
 * made them. add_object stores, draws, records and announces one object, while assertObj and
 * assertProg only load records, without drawing or hooks. erlaubt checks a name a user gives and
 * genpsna makes one for an unnamed object; neither stores the object, so the caller still has to
 * pass the name to add_object.
 */
#include "kernel/objtable.h"

#include <algorithm>
#include <climits>

#include "common/facts.h"
#include "common/numtext.h"
#include "kernel/drawmod.h"
#include "kernel/hooks.h"
#include "kernel/message.h"

namespace {

bool record_text(const Term& t, std::string& s) {
  if (!t.is_string()) return false;
  s = t.as_string();
  return true;
}

// Returns false in every case, so that erlaubt can show the message and fail in one expression.
bool refuse(int nr, const std::string& name) {
  nachricht(nr, 0, "", {so::n(name)});
  return false;
}

bool name_in_use(const std::string& name) {
  return facts().picture.obj.any([&](const fact::obj& o) { return o.name == name; });
}

}  // namespace

void assertObj(const std::vector<Term>& objects) {
  for (const Term& r : objects) {
    fact::obj o;
    // A record of another shape (a damaged body) is left out.
    if (!r.is(at::obj, 3) || !record_text(r[0], o.name)) continue;
    o.def = r[1];
    o.val = r[2];
    facts().picture.obj.add(std::move(o));
  }
}

// One name that is not a string drops the whole record, so no step is stored with part of its
// names.
void assertProg(const std::vector<Term>& lines) {
  for (const Term& r : lines) {
    fact::kschr k;
    if (!r.is(at::kschr, 3) || !record_text(r[0], k.line) || !record_text(r[1], k.key) || !r[2].is_list()) continue;
    bool ok = true;
    for (const Term& s : r[2].items()) {
      if (!s.is_string()) ok = false;
      else k.names.push_back(s.as_string());
    }
    if (ok) facts().picture.kschr.add(std::move(k));
  }
}

void add_object(const NewObject& object, const ObjectEntry& entry) {
  auto& pic = facts().picture;
  fact::obj o{object.name, object.def, object.val};
  // Removal comes before adding, or the new object would be removed as well. Name and definition
  // must both match: an object of the same name with another definition stays. The replacement
  // goes to the end or the front of the table, not to the old place.
  if (entry.replayed) pic.obj.remove_all([&](const fact::obj& x) { return x.name == o.name && x.def == o.def; });
  if (entry.at_front)
    pic.obj.add_front(std::move(o));
  else
    pic.obj.add(std::move(o));
  // Drawn only once it is in the table, and the result is ignored, so an object that cannot be
  // drawn stays stored. The values come from the parameter because the local fact has been moved
  // from.
  if (entry.draw) (void)ausgabe(object.name, object.def, object.val);
  // A replayed object that a step makes already, its own or a macro call's
  // (whose key is the call text and whose names are the call's objects),
  // gets no second step.
  const bool recorded = entry.replayed && pic.kschr.any([&](const fact::kschr& k) {
    return k.key == object.name || std::find(k.names.begin(), k.names.end(), object.name) != k.names.end();
  });
  if (object.line && !recorded)
    pic.kschr.add({*object.line, object.name, object.names.empty() ? std::vector{object.name} : object.names});
  if (entry.picked) call_add_list(so::n(object.name), object.name);
  if (object.line && entry.program_window) call_prog_addLine(*object.line);
}

void add_step(const std::string& line, const std::string& key, std::vector<std::string> names,
              bool program_window) {
  facts().picture.kschr.add({line, key, std::move(names)});
  if (program_window) call_prog_addLine(line);
}

// With the names a, b, a in the table, the result is a with the definition of the first a.
std::optional<StepObject> last_object() {
  const auto& objs = facts().picture.obj;
  if (objs.empty()) return std::nullopt;
  const std::string& name = objs[objs.size() - 1].name;
  const fact::obj* first = objs.find_named(name, [](const fact::obj&) { return true; });
  return StepObject{name, first ? first->def : objs[objs.size() - 1].def};
}

// The checks run in order and the first refusal ends them, so at most one message is shown. An
// empty name counts as character 0 and fails the letter test. A letter case that is neither of the
// two fails without a message.
bool erlaubt(const Term& letter_case, const std::string& name) {
  if (name == "esc") return true;
  if (name_in_use(name)) return refuse(1104, name);
  const Term value = so::n(name);
  bool given = facts().picture.zeile.any([&](const fact::zeile& z) {
    return z.level == 0 && z.rule == "vor" && z.premises.empty() && z.aux == so::nil() && z.value == value;
  });
  if (given) return refuse(1110, name);
  const unsigned char first = name.empty() ? 0 : static_cast<unsigned char>(name.front());
  if (letter_case == so::gross()) return first >= 'A' && first <= 'Z' ? true : refuse(1105, name);
  if (letter_case == so::klein()) return first >= 'a' && first <= 'z' ? true : refuse(1106, name);
  return false;
}

Term letter_case_of(const Term& def) {
  for (Atom f : {at::punkt, at::schnp, at::pt, at::punktauf, at::krmp, at::anfp, at::mp, at::ps})
    if (def.is(f)) return so::gross();
  return so::klein();
}

std::string genpsna() {
  auto& table = facts().picture.pseudoname;
  // Held in 64 bits so that adding 1 to the largest int does not overflow before the range check.
  // The table stores the last name given: a held 7 gives "8" and stores 8, and an empty table
  // gives "1".
  std::int64_t next = 1;
  if (auto held = table.remove_first()) next = static_cast<std::int64_t>(held->n) + 1;
  if (next > INT_MAX || next < 1) {
    // The counter ran out (or a file held a negative one): start again at 1,
    // past the pseudo names in use.
    next = 1;
    while (next < INT_MAX && name_in_use(int_to_text(next))) ++next;
  }
  table.add(fact::pseudoname{static_cast<int>(next)});
  return int_to_text(next);
}

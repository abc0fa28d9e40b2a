#include "kernel/objtable.h"

#include <climits>

#include "common/facts.h"
#include "common/numtext.h"
#include "kernel/message.h"

namespace {

bool record_text(const Term& t, std::string& s) {
  if (!t.is_string()) return false;
  s = t.as_string();
  return true;
}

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

std::string genpsna() {
  auto& table = facts().picture.pseudoname;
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

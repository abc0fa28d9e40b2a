#include "workspace/vary.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "common/numtext.h"
#include "kernel/drawmod.h"
#include "kernel/intersec.h"
#include "kernel/measure.h"
#include "kernel/message.h"
#include "kernel/objtable.h"
#include "kernel/termtext.h"
#include "kernel/tools.h"
#include "kernel/transf.h"
#include "kernel/msgboxes.h"
#include "kernel/winutil.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "prover/figtests.h"
#include "prover/forms.h"
#include "prover/recognise.h"

VaryWorkFacts& vary_work() {
  static VaryWorkFacts s;
  return s;
}
VaryStepFacts& vary_steps() {
  static VaryStepFacts s;
  return s;
}

namespace {

PictureFacts& pic() { return facts().picture; }

std::string draw_window_name() {
  const auto* dw = facts().session.draw_window.get();
  return dw ? dw->win : std::string();
}

// Draws the object whatever stop_ausgabe says; a failed drawing is not an
// error of the pass.
void draw_always(const std::string& name, const Term& def, const Term& val) { (void)ausgabe(name, def, val); }
void ausg(const std::string& name, const Term& def, const Term& val) {
  if (!vary_work().stop_ausgabe.on()) draw_always(name, def, val);
}

void clearscreen(const std::string& win_name) {
  if (!facts().session.not_clear_screen.on()) clearWin(win_name);
}

std::int32_t sub_i32(std::int32_t a, std::int32_t b) {
  std::int64_t r = static_cast<std::int64_t>(a) - b;
  if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
    throw std::range_error("integer overflow");
  return static_cast<std::int32_t>(r);
}

// The drag offset of the first drag state, when it names VNAME with KIND and
// is dragging.
std::optional<std::pair<std::int32_t, std::int32_t>> drag_offset(std::string_view kind, const std::string& vname) {
  const auto& st = vary_work().vary_status;
  if (st.empty()) return std::nullopt;
  const auto& s = st[0];
  if (s.kind_ != kind || s.name != vname || s.state != 1) return std::nullopt;
  return std::make_pair(s.off_x, s.off_y);
}

// Where the pass puts an object it recomputed: appended at the end of the
// table, or, for a pass that stays in place, back at its place PLACE. A pass in
// place notes when the table changed in the meantime but by the pass itself.
struct Put {
  bool in_place = false;
  std::size_t place = 0;
  std::uint64_t stamp = 0;  // the table's stamp before the object's evaluation
  bool disturbed = false;
};

// Recomputes one object (the cases of the pass); puts it back (PUT) and draws it.
// KEEP: the object's value is known to be its definition's value on the values
// the table holds (see PassRecord), so it is not worked out again. True when
// the value put back (APPENDED) is its definition's value.
bool eval(std::string_view kind, const std::string& vname, std::int32_t xi, std::int32_t yi, double d,
          const fact::obj& o, bool keep, Term& appended, Put& put) {
  auto& table = pic().obj;
  const std::string& name = o.name;
  const Term& def = o.def;
  const Term& val = o.val;
  auto reappend = [&](const Term& v) {
    appended = v;
    if (!put.in_place) {
      table.add(fact::obj{name, def, v});
      return;
    }
    if (table.stamp() != put.stamp) put.disturbed = true;
    if (put.place < table.size() && table[put.place].name == name) {
      table.change_at(put.place, [&](fact::obj& f) { f.val = v; });
      put.stamp = table.stamp();
    } else {
      put.disturbed = true;
      table.add(fact::obj{name, def, v});
    }
  };
  const bool varied = name == vname;

  if (def.is(at::nil, 0)) return false;  // the end marker
  if (varied && kind == "z" && def.is(at::zahl, 0)) {
    double v = 0;
    Term nv = ao::match_r(val, v) ? ao::r(v + d) : val;
    reappend(nv);
    draw_always(name, so::zahl(), nv);
    return false;
  }
  if (varied && kind == "p" && def.is(at::punkt, 0)) {
    Term nv = ao::p(xi, yi);
    reappend(nv);
    ausg(name, so::punkt(), nv);
    return false;
  }
  Term fig;
  if (varied && kind == "p" && so::match_punktauf(def, fig)) {
    if (auto fv = fig_value(fig))
      if (auto pt = getPointOnFig(ao::p(xi, yi), *fv)) {
        reappend(*pt);
        ausg(name, so::punkt(), *pt);
        return false;
      }
    reappend(val);
    draw_always(name, so::punkt(), val);
    return false;
  }
  if (varied && ((kind == "g" && def.is(at::gerade, 0)) || (kind == "h" && def.is(at::halbgerade, 0)) ||
                 (kind == "k" && def.is(at::kreis, 0)))) {
    auto off = drag_offset(kind, vname);
    double x, y, dx, dy, r;
    Term nv = val;
    if (off) {
      Term base = ao::p(sub_i32(xi, off->first), sub_i32(yi, off->second));
      if (kind == "g" && ao::match_g(val, x, y, dx, dy)) nv = ao::g(base, val[1]);
      else if (kind == "h" && ao::match_h(val, x, y, dx, dy)) nv = ao::h(base, val[1]);
      else if (kind == "k" && ao::match_k(val, x, y, r)) nv = ao::k(base, r);
    }
    // A call outside a matching drag keeps the object as it was.
    reappend(nv);
    ausg(name, def, nv);
    return false;
  }
  if (basicobj(def)) {
    reappend(val);
    draw_always(name, def, val);
    return false;
  }
  if (so::match_punktauf(def, fig)) {
    if (auto fv = fig_value(fig))
      if (auto pt = getPointOnFig(val, *fv)) {
        reappend(*pt);
        ausg(name, def, *pt);
        return false;
      }
  } else if (keep) {
    reappend(val);
    ausg(name, def, val);
    return true;
  } else if (auto nv = transform(def)) {
    reappend(*nv);
    ausg(name, def, *nv);
    return true;
  }
  reappend(val);
  vary_work().stop_ausgabe.lower();
  vary_work().stop_ausgabe.raise();
  return false;
}

bool is_endmarker(const fact::obj& o) { return o.def.is(at::nil, 0); }

// ---- what a pass may leave as it is ---------------------------------------------
//
// A pass works out an object's definition on the values the table holds when
// its turn comes. The evaluation reads nothing but those values and the scale
// factor, and it shows messages and asks questions only when it fails (quick
// mode aside, where a missing number is asked for). So an object whose value
// came out of its definition in the pass before, with nothing changed since but
// by that pass, and whose arguments are all objects recomputed earlier in this
// pass to the very same values, would get its value again: it keeps it. Every
// other object is recomputed as ever. The pass is the same walk either way, in
// the same order, with the same drawing.

bool plain_recomputation = false;
bool stayed_in_place = false;  // the last pass

// What the last pass left: the table and the scale factor as it left them, and
// for each object in the order of the pass whether its definition is made of
// pure constructions over objects recomputed before it (and which, with the
// very terms that name them), and whether its value is its definition's value
// on the values the table holds.
//
// A pass that follows the record may also leave every object at its place and
// replace its value there, in place of taking it out and appending it behind
// the end marker: the walk is the same, and so is every value, provided that
// no evaluation sees the difference. It reads objects by name only, and the
// names are unique; what remains is an object's own name (taken out, the object
// is not there to be found) and a point on a figure given by its definition
// (found by the first object of that definition, in the order of the moment).
// So a figure where some definition names its own object, or a point lies on a
// figure given so, has every pass made the usual way (IN_PLACE false). A pass
// in place meets the end marker nowhere; as soon as it can no longer follow
// the record, or an object had no value (whose messages may have let other
// handlers run), it brings the table into the usual order of that moment (what
// it recomputed behind an end marker) and goes on the usual way.
struct PassRecord {
  bool valid = false, in_place = false;
  std::uint64_t objects = 0, factor = 0;
  std::vector<std::string> names;
  std::vector<std::uint8_t> pure, sound;
  std::vector<std::uint32_t> arg_begin, args;  // args[arg_begin[k] .. arg_begin[k + 1]): places in the pass
  std::vector<const Term*> arg_terms;          // the n(Name) term of each of args inside the definition
  std::size_t kept = 0;
};
PassRecord& last_pass() {
  static PassRecord r;
  return r;
}

// The constructions whose value depends on their arguments' values alone.
bool pure_construction(Atom f) {
  static const Atom pure[] = {at::g,  at::h,  at::s,  at::mp,     at::ms,   at::ps,   at::thales, at::ortho,
                              at::par, at::kr, at::k,  at::hg,     at::pt,   at::l,    at::w,      at::w2,
                              at::schnp, at::sum, at::dif, at::prod, at::quot, at::neg, at::sqrt, at::krmp,
                              at::anfp, at::poly, at::paral, at::fasskr, at::z};
  for (Atom a : pure)
    if (a == f) return true;
  return false;
}

// The names that DEF's evaluation looks up (their n(Name) terms), into NAMES;
// false when DEF holds anything but names, numbers and the pure constructions,
// or nests too deep.
bool definition_names(const Term& def, std::vector<const Term*>& names, int depth = 0) {
  if (depth > 64) return false;
  if (def.is_real() || def.is_int() || def.is_string()) return true;
  if (def.is_list()) {
    for (const Term& t : def.items())
      if (!definition_names(t, names, depth + 1)) return false;
    return true;
  }
  if (so::is_n(def)) {
    names.push_back(&def);
    return true;
  }
  if (!def.is_compound() || !pure_construction(def.functor())) return false;
  for (const Term& t : def.items())
    if (!definition_names(t, names, depth + 1)) return false;
  return true;
}

// Whether the definition DEF of the object NAME might see that the object
// stays in the table while it is worked out (see PassRecord): it names the
// object, it is a point on a figure given by its definition, or it nests too
// deep to tell.
bool sees_its_place(const Term& def, const std::string& name, int depth = 0) {
  if (depth > 64) return true;
  if (so::is_n(def)) return so::name_of(def) == name;
  if (depth == 0 && def.is(at::punktauf, 1) && !so::is_n(def[0])) return true;
  if (!def.is_compound() && !def.is_list()) return false;
  for (const Term& t : def.items())
    if (sees_its_place(t, name, depth + 1)) return true;
  return false;
}

// Bit for bit the same value (a real and its negative zero differ).
bool same_value(const Term& a, const Term& b) {
  if (a.shares_node(b)) return true;
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Term::Type::Real: {
      const double x = a.as_real(), y = b.as_real();
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case Term::Type::Int: return a.as_int() == b.as_int();
    case Term::Type::Str: return a.as_string() == b.as_string();
    case Term::Type::List:
    case Term::Type::Comp: {
      if (a.functor() != b.functor() || a.arity() != b.arity()) return false;
      for (std::size_t i = 0; i < a.arity(); ++i)
        if (!same_value(a[i], b[i])) return false;
      return true;
    }
  }
  return false;
}

// The bookkeeping of one pass: it follows the record of the last pass while
// the table is as that pass left it, and otherwise makes the record anew.
class Pass {
 public:
  // Made before anything of the pass happens.
  explicit Pass(const std::string& vname)
      : vname_(vname), factor_(pic().streckfaktor.stamp()), objects_(pic().obj.stamp()) {
    PassRecord& r = last_pass();
    follow_ = !plain_recomputation && r.valid && r.objects == objects_ && r.factor == factor_ &&
              !facts().session.quickmodus.on();
    r.valid = false;  // until this pass ends
    r.kept = 0;
    if (!follow_) {
      r.in_place = true;
      r.names.clear();
      r.pure.clear();
      r.sound.clear();
      r.arg_begin.assign(1, 0);
      r.args.clear();
      r.arg_terms.clear();
    }
    changed_.assign(r.names.size(), 0);
  }
  // Called once the table holds the pass's end marker and trace points.
  void check_names() { sound_record_ = pic().obj.names_unique(); }
  // Whether the pass may leave the objects at their places (see PassRecord):
  // it follows the record and nothing changed the table since the pass began
  // (trace points). Then it checks the names, which no end marker joins.
  bool in_place() {
    auto& table = pic().obj;
    if (!follow_ || !last_pass().in_place || table.stamp() != objects_) return false;
    sound_record_ = table.names_unique() && !table.has_named("");
    return sound_record_;
  }
  // Whether the pass in place may go on with O, its next object: it still
  // follows the record and nothing it cannot see ended what it may leave.
  bool stays(const fact::obj& o) const {
    const PassRecord& r = last_pass();
    return follow_ && sound_record_ && k_ < r.names.size() && r.names[k_] == o.name &&
           pic().streckfaktor.stamp() == factor_ && !vary_work().stop_ausgabe.on() &&
           !facts().session.quickmodus.on();
  }
  // For a pass in place: the arguments of the next object (one that stays),
  // whose places in the pass are places in the table after the LEAD objects
  // the pass leaves out in front.
  void known_arguments(std::size_t lead, std::vector<KnownArgument>& out) const {
    const PassRecord& r = last_pass();
    out.clear();
    for (std::uint32_t a = r.arg_begin[k_]; a < r.arg_begin[k_ + 1]; ++a)
      out.push_back({r.arg_terms[a], lead + r.args[a]});
  }
  // Whether O, the next object of the pass, may keep its value.
  bool keeps(const fact::obj& o) {
    PassRecord& r = last_pass();
    // A scale factor set anew, or an object without a value (whose messages
    // may have let other handlers run), ends what the pass may leave.
    if (pic().streckfaktor.stamp() != factor_ || vary_work().stop_ausgabe.on()) sound_record_ = follow_ = false;
    if (follow_ && (k_ >= r.names.size() || r.names[k_] != o.name)) sound_record_ = follow_ = false;
    if (!sound_record_) return false;
    if (!follow_) {
      // Making the record: the places of the objects the definition names.
      if (k_ != r.names.size()) {
        sound_record_ = false;
        return false;
      }
      names_.clear();
      bool pure = !basicobj(o.def) && definition_names(o.def, names_);
      for (const Term* n : names_) {
        auto it = places_.find(so::name_of(*n));
        if (it == places_.end()) {
          pure = false;
          break;
        }
        r.args.push_back(it->second);
        r.arg_terms.push_back(n);
      }
      if (!pure) {
        r.args.resize(r.arg_begin.back());
        r.arg_terms.resize(r.arg_begin.back());
      }
      if (r.in_place && sees_its_place(o.def, o.name)) r.in_place = false;
      r.arg_begin.push_back(static_cast<std::uint32_t>(r.args.size()));
      r.names.push_back(o.name);
      r.pure.push_back(pure);
      r.sound.push_back(0);
      changed_.push_back(0);
      if (!places_.emplace(o.name, static_cast<std::uint32_t>(k_)).second) sound_record_ = false;
      return false;
    }
    if (!r.pure[k_] || !r.sound[k_] || o.name == vname_) return false;
    for (std::uint32_t a = r.arg_begin[k_]; a < r.arg_begin[k_ + 1]; ++a)
      if (changed_[r.args[a]]) return false;
    ++r.kept;
    return true;
  }
  // The next object went through the pass from the value OLD_VAL to the value
  // NEW_VAL, its definition's value when FROM_DEFINITION.
  void done(const Term& old_val, const Term& new_val, bool from_definition) {
    if (!sound_record_) return;
    PassRecord& r = last_pass();
    changed_[k_] = !same_value(old_val, new_val);
    r.sound[k_] = r.pure[k_] && from_definition;
    ++k_;
  }
  void finish() {
    PassRecord& r = last_pass();
    r.objects = pic().obj.stamp();
    r.factor = pic().streckfaktor.stamp();
    r.valid = sound_record_ && k_ == r.names.size() && r.factor == factor_ && !vary_work().stop_ausgabe.on() &&
              !facts().session.quickmodus.on();
  }

 private:
  const std::string& vname_;
  const std::uint64_t factor_, objects_;
  bool follow_ = false, sound_record_ = false;
  std::size_t k_ = 0;  // the place in the pass of the next object
  std::vector<std::uint8_t> changed_;
  std::vector<const Term*> names_;
  std::unordered_map<std::string, std::uint32_t> places_;
};

}  // namespace

void set_plain_recomputation(bool on) { plain_recomputation = on; }
std::size_t kept_by_last_pass() { return last_pass().kept; }
bool last_pass_in_place() { return stayed_in_place; }

std::int32_t round_i32(double v) {
  double r = std::round(v);  // halves away from zero
  if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
    throw std::range_error("real beyond the integer range");
  return static_cast<std::int32_t>(r);
}

bool is_numeral_name(std::string_view name) {
  if (name.empty()) return false;
  std::size_t pos = 0;
  std::int64_t v = 0;
  if (scan_int(name, pos, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), v) != 0)
    return false;
  return pos == name.size();
}

bool basicobj(const Term& def) {
  return def.is(at::punkt, 0) || def.is(at::gerade, 0) || def.is(at::halbgerade, 0) || def.is(at::kreis, 0) ||
         def.is(at::zahl, 0);
}

bool needs_redraw(int x, int y, int old_x, int old_y) { return x != old_x || y != old_y; }

bool ausgabe3(const std::string& name, const Term& def, const Term& val) {
  if (vary_work().stop_ausgabe.on()) return true;
  return ausgabe(name, def, val);
}

std::optional<Term> fig_value(const Term& f) {
  auto& table = pic().obj;
  std::string name;
  if (so::match_n(f, name)) {
    if (const auto* o = table.find_named(name, [](const fact::obj&) { return true; })) return o->val;
  } else if (const auto* o = table.find([&](const fact::obj& x) { return x.def == f; })) {
    return o->val;
  }
  return transform(f);
}

namespace {

// The scale factor as the table holds it, bit for bit (none: the default).
std::optional<std::uint64_t> held_factor() {
  const fact::streckfaktor* s = pic().streckfaktor.get();
  if (!s) return std::nullopt;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &s->f, sizeof bits);
  return bits;
}

void vary_pass(std::string_view kind, const std::string& vname, double x, double y, double d);

}  // namespace

void vary3(std::string_view kind, const std::string& vname, double x, double y, double d) {
  const std::optional<std::uint64_t> factor = held_factor();
  vary_pass(kind, vname, x, y, d);
  // A unit of length sets the scale when the pass reaches it, after the
  // objects in front of it were worked out with the scale of before: they are
  // worked out once more, with nothing varied, under the scale now in force.
  if (held_factor() != factor) vary_pass("", "", 0.0, 0.0, 0.0);
}

void recompute_under_scale() {
  if (pic().obj.empty()) return;
  vary3("", "", 0.0, 0.0, 0.0);
}

void recompute_if_unit() {
  if (pic().obj.any([](const fact::obj& o) { return o.def.is(at::norm, 3); })) recompute_under_scale();
}

namespace {

void vary_pass(std::string_view kind, const std::string& vname, double x, double y, double d) {
  Pass pass(vname);
  stayed_in_place = false;
  if (!facts().session.locuspoint.on()) clearscreen(draw_window_name());
  setlocuspoint();
  vary_work().stop_ausgabe.lower();
  resetGroessen();
  // Converted before the end marker goes in, so an error leaves the table as it was.
  const std::int32_t xi = round_i32(x), yi = round_i32(y);
  auto& table = pic().obj;
  std::size_t i = 0;  // quick drawing leaves trace points in front of this place
  std::optional<fact::obj> current;
  Put put;
  if (pass.in_place()) {
    // The table stays in construction order throughout, so an error leaves it
    // as it is.
    std::vector<KnownArgument> known;
    std::size_t p = 0;
    for (; p < table.size(); ++p) {
      const fact::obj& next = table[p];
      if (is_endmarker(next)) break;  // where the usual pass ends
      if (is_locus(next.name, next.def)) {
        if (p == i) {
          ++i;
          continue;
        }
        break;  // left out behind objects the pass went through
      }
      if (!pass.stays(next)) break;
      current.emplace(next);
      const fact::obj& o = *current;
      const bool keep = pass.keeps(o);
      pass.known_arguments(i, known);
      put = Put{true, p, table.stamp(), false};
      Term appended;
      bool from_definition;
      {
        KnownArguments args(known.data(), known.data() + known.size());
        from_definition = eval(kind, vname, xi, yi, d, o, keep, appended, put);
      }
      pass.done(o.val, appended, from_definition);
      current.reset();
      if (put.disturbed || table.stamp() != put.stamp) {
        ++p;
        break;
      }
    }
    if (p >= table.size()) {
      pass.finish();
      stayed_in_place = true;
      return;
    }
    // The usual order of this moment: what the pass went through behind the end marker.
    table.add(fact::obj{"", so::nil(), ao::r(0)});
    for (std::size_t k = i; k < p; ++k) table.add(table.take(i));
  } else {
    table.add(fact::obj{"", so::nil(), ao::r(0)});
    pass.check_names();
  }
  put = Put{};

  try {
    while (i < table.size()) {
      const fact::obj& next = table[i];
      if (is_endmarker(next)) break;
      if (is_locus(next.name, next.def)) {
        ++i;
        continue;
      }
      current.emplace(table.take(i));
      const fact::obj& o = *current;
      // Facts equal to it leave with it.
      table.remove_all_named(o.name, [&](const fact::obj& f) { return f == o; });
      const bool keep = pass.keeps(o);
      Term appended;
      const bool from_definition = eval(kind, vname, xi, yi, d, o, keep, appended, put);
      pass.done(o.val, appended, from_definition);
      current.reset();
    }
  } catch (...) {
    // Put the table back in construction order: what was recomputed, then
    // the object in hand, then what was not reached; no end marker.
    std::vector<fact::obj> all = table.all();
    std::size_t m = 0;
    while (m < all.size() && !is_endmarker(all[m])) ++m;
    std::vector<fact::obj> order(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(i, m)));
    for (std::size_t k = m + 1; k < all.size(); ++k) order.push_back(all[k]);
    if (current) order.push_back(*current);
    for (std::size_t k = std::min(i, m); k < m; ++k) order.push_back(all[k]);
    table.clear();
    for (auto& f : order)
      if (!is_endmarker(f)) table.add(std::move(f));
    throw;
  }
  table.remove_all(is_endmarker);
  pass.finish();
}

}  // namespace

// ---- Trace points ------------------------------------------------------------

std::vector<std::string> is_locuspoint() {
  std::vector<std::string> out;
  const auto& hidden = pic().hidden;
  for (const auto& o : pic().obj) {
    double px, py;
    Term fig;
    if (!ao::match_p(o.val, px, py)) continue;
    if (o.def.is(at::punkt, 0) || so::match_punktauf(o.def, fig)) continue;
    if (hidden.any([&](const fact::hidden& h) { return h.name == o.name; })) continue;
    out.push_back(o.name);
  }
  return out;
}

void setlocuspoint() {
  if (!facts().session.locuspoint.on()) return;
  auto& table = pic().obj;
  for (const std::string& n : is_locuspoint()) {
    const auto* o = table.find([&](const fact::obj& f) {
      double px, py;
      return f.name == n && ao::match_p(f.val, px, py);
    });
    if (!o) continue;
    const Term val = o->val;
    const std::string pn = genpsna();
    if (vary_work().stop_ausgabe.on()) continue;
    const fact::obj trace{pn, so::punkt(), val};
    if (table.any([&](const fact::obj& f) { return f == trace; })) continue;
    add_object({pn, so::punkt(), val}, {.draw = false, .at_front = true});
  }
}

bool is_locus(const std::string& name, const Term& def) {
  if (!def.is(at::punkt, 0)) return false;
  const auto* ld = facts().session.locus_data.get();
  if (!ld || ld->flag != 1) return false;
  return is_numeral_name(name);
}

// ---- Replay bookkeeping --------------------------------------------------------

void assertobj3(const std::string& name, const Term& def, const Term& val) {
  add_object({name, def, val, name + " = " + term_string(def)}, {.draw = false, .replayed = true});
}

bool unzul_str(const Term& a, const Term& b) {
  return pic().obj.any([&](const fact::obj& o) {
    Term c, d;
    return so::match_s(o.def, c, d) && ((c == a && d == b) || (c == b && d == a));
  });
}

void drawsegments() {
  if (pic().obj.empty()) return;
  auto has_obj = [](const std::string& n) {
    return pic().obj.any([&](const fact::obj& o) { return o.name == n; });
  };
  prover::gen_str_all([&](const Term& a, const Term& b) {
    std::string na, nb;
    if (!so::match_n(a, na) || !so::match_n(b, nb)) return false;
    if (!has_obj(na) || !has_obj(nb) || unzul_str(a, b)) return false;
    const std::string p = genpsna();
    Term def = so::s(a, b);
    auto val = transform(def);
    if (!val) return false;
    add_object({p, def, *val, "s(" + na + "," + nb + ")"});
    return false;
  });
}

// ---- Orientation of point triples ---------------------------------------------

std::optional<std::string> circle_mp(const Term& def) {
  Term m, x;
  std::string name;
  if ((so::match_kr(def, m, x) || so::match_k(def, m, x)) && so::match_n(m, name)) return name;
  return std::nullopt;
}

std::optional<std::string> pairtotripel(const Term& def, const std::string& centre) {
  Term a, b, line;
  std::string na, nb;
  const Term c = so::n(centre);
  if (so::match_ortho(def, a, line)) {
    if (so::match_n(a, na) && prover::id_forms(line, [&](const Term& g) { return g == so::g(c, a); })) return na;
    if (a == c && prover::id_forms(line, [&](const Term& g) {
          Term x, y;
          return so::match_g(g, x, y) && x == c && so::match_n(y, nb);
        }))
      return nb;
  }
  if (so::match_par(def, a, line) && a == c) {
    if (prover::id_forms(line, [&](const Term& g) {
          Term x, y;
          return so::match_g(g, x, y) && so::match_n(y, nb);
        }))
      return nb;
    if (prover::id_forms(line, [&](const Term& g) {
          Term x, y;
          return so::match_g(g, x, y) && so::match_n(x, na);
        }))
      return na;
  }
  if (so::match_thales(def, a, b)) {
    if (b == c && so::match_n(a, na)) return na;
    if (a == c && so::match_n(b, nb)) return nb;
  }
  if (so::match_k(def, a, b)) {
    if (b == c && so::match_n(a, na)) return na;
    if (a == c && so::match_n(b, nb)) return nb;
  }
  return std::nullopt;
}

bool contra_tripel(const Term& def, const std::string& name, const std::string& centre, const std::string& partner) {
  auto point_of = [](const std::string& n) -> std::optional<std::pair<double, double>> {
    const auto* o = pic().obj.find([&](const fact::obj& f) { return f.name == n; });
    double x, y;
    if (o && ao::match_p(o->val, x, y)) return std::make_pair(x, y);
    return std::nullopt;
  };
  const bool recorded_ccw = prover::ltripel(so::n(name), so::n(centre), so::n(partner));
  const bool recorded_cw = !recorded_ccw && prover::ltripel(so::n(name), so::n(partner), so::n(centre));
  if (!recorded_ccw && !recorded_cw) return false;
  auto vp = point_of(partner), vc = point_of(centre);
  auto v = transform(def);
  double x, y;
  if (!vp || !vc || !v || !ao::match_p(*v, x, y)) return false;
  constexpr double margin = -0.000001;
  if (recorded_ccw) return prover::doubled_area(x, y, vp->first, vp->second, vc->first, vc->second) < margin;
  return prover::doubled_area(x, y, vc->first, vc->second, vp->first, vp->second) < margin;
}

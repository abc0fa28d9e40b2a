/*
 * Holds the term values of the program: integers, reals, strings, lists and compounds, each a
 * shared constant node behind a Term. Functor names are interned in one atom table, so comparing
 * functors means comparing ids. Hashes are worked out on demand and kept in the node, and equality
 * uses them to reject unequal terms early. The namespaces so and ao add builders paired with match
 * functions, which test the shape of a term and hand out its parts; the accessors throw on a wrong
 * type, so the matchers check first.
 */
#include "common/term.h"

#include "common/numtext.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <unordered_map>

namespace {

// An atom's id is its index in names, and ids maps the name back, so both must grow together and
// no entry may be removed or moved. The predefined names come first and take the ids 0, 1, 2 and
// so on in the order of atoms.def.
struct AtomTable {
  std::vector<std::string> names;
  std::unordered_map<std::string, std::uint32_t> ids;
  AtomTable() {
    static const char* const predefined[] = {
#define ATOM(x) #x,
#include "common/atoms.def"
#undef ATOM
    };
    for (const char* n : predefined) add(n);
  }
  // A known name gives its old id, so interning twice yields equal atoms.
  std::uint32_t add(std::string_view name) {
    auto it = ids.find(std::string(name));
    if (it != ids.end()) return it->second;
    auto id = static_cast<std::uint32_t>(names.size());
    names.emplace_back(name);
    ids.emplace(names.back(), id);
    return id;
  }
};

// Built on first use, so atoms can be interned while other static objects are still being set up.
AtomTable& atoms() {
  static AtomTable table;
  return table;
}

// The order of mixing matters, so the same arguments in another order normally give another hash.
// Unsigned wrap-around is intended.
std::size_t mix(std::size_t h, std::size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

}  // namespace

Atom Atom::intern(std::string_view name) { return Atom(atoms().add(name)); }

// Unlike intern, this leaves the table as it is: an unknown name gives a default Atom, so probing
// with arbitrary text does not make the table grow.
Atom Atom::lookup(std::string_view name) {
  auto& t = atoms();
  auto it = t.ids.find(std::string(name));
  return it == t.ids.end() ? Atom() : Atom(it->second);
}

std::string_view Atom::name() const {
  auto& t = atoms();
  return id_ < t.names.size() ? std::string_view(t.names[id_]) : std::string_view();
}

namespace {
// The hash of a node, the same whenever it is worked out: mixed from the type
// and the value, or from the functor and the arguments' hashes.
std::size_t node_hash(const Term::Node& n) {
  // Kept in the node after the first call, so a subterm shared by many terms is hashed once. This
  // relies on the content of a node staying fixed after it is built.
  if (n.hashed) return n.hash;
  std::size_t h = static_cast<std::size_t>(n.type);
  switch (n.type) {
    case Term::Type::Int: h = mix(h, std::hash<std::int64_t>()(n.i)); break;
    // Must agree with operator==, which takes 0.0 and -0.0 as equal and one not-a-number as equal
    // to another; without this, equal terms could have different hashes and compare as unequal
    // inside a list.
    case Term::Type::Real: h = mix(h, n.r == 0 || std::isnan(n.r) ? 0 : std::hash<double>()(n.r)); break;
    case Term::Type::Str: h = mix(h, std::hash<std::string>()(n.s)); break;
    case Term::Type::List:
    case Term::Type::Comp:
      h = mix(h, n.functor.id());
      for (const Term& k : n.kids) h = mix(h, k.hash());
      break;
  }
  n.hash = h;
  n.hashed = true;
  return h;
}

// Default terms share this one node, so a fresh Term has a valid node_ and costs no allocation.
const std::shared_ptr<const Term::Node>& nil_node() {
  static const std::shared_ptr<const Term::Node> node =
      std::make_shared<const Term::Node>(Term::Type::Comp, at::nil, std::vector<Term>{});
  return node;
}
}  // namespace

Term::Term() : node_(nil_node()) {}

Term Term::integer(std::int64_t v) { return Term(std::make_shared<const Node>(v)); }
Term Term::real(double v) { return Term(std::make_shared<const Node>(v)); }
Term Term::string(std::string v) { return Term(std::make_shared<const Node>(std::move(v))); }
Term Term::list(std::vector<Term> items) {
  return Term(std::make_shared<const Node>(Type::List, Atom(), std::move(items)));
}
Term Term::compound(Atom functor, std::vector<Term> args) {
  // Leads to the shared nil node, so nil built by name and a default Term compare equal by
  // pointer.
  if (functor == at::nil && args.empty()) return Term();
  if (args.empty() && functor.valid()) {
    // A bare name is made once and shared, so building one to compare with costs nothing.
    static std::vector<std::shared_ptr<const Node>> bare;
    // The id is the index into bare, which is why an invalid atom is kept out above. Slots stay
    // empty until their name is first built.
    const std::uint32_t id = functor.id();
    if (id >= bare.size()) bare.resize(id + 1);
    if (!bare[id]) bare[id] = std::make_shared<const Node>(Type::Comp, functor, std::vector<Term>{});
    return Term(bare[id]);
  }
  return Term(std::make_shared<const Node>(Type::Comp, functor, std::move(args)));
}

void Term::wrong_type(const char* what) const { throw std::logic_error(what + debug()); }

std::int64_t Term::as_int() const {
  if (node_->type != Type::Int) wrong_type("term is no integer: ");
  return node_->i;
}
// An integer term throws too; there is no widening to real.
double Term::as_real() const {
  if (node_->type != Type::Real) wrong_type("term is no real: ");
  return node_->r;
}
// The reference points into the node, so a Term holding that node must outlive it.
const std::string& Term::as_string() const {
  if (node_->type != Type::Str) wrong_type("term is no string: ");
  return node_->s;
}

std::size_t Term::hash() const { return node_hash(*node_); }

bool operator==(const Term& a, const Term& b) {
  if (a.node_ == b.node_) return true;
  const Term::Node& x = *a.node_;
  const Term::Node& y = *b.node_;
  if (x.type != y.type) return false;
  switch (x.type) {
    case Term::Type::Int: return x.i == y.i;
    // Differs from plain double comparison, by which a term holding not-a-number would not equal a
    // copy built separately.
    case Term::Type::Real: return x.r == y.r || (std::isnan(x.r) && std::isnan(y.r));
    case Term::Type::Str: return x.s == y.s;
    case Term::Type::List:
    case Term::Type::Comp:
      // Unequal hashes tell two large terms apart without a walk through them.
      return x.functor == y.functor && x.kids.size() == y.kids.size() && node_hash(x) == node_hash(y) &&
             x.kids == y.kids;
  }
  return false;
}

// Recursive text for messages: a compound without arguments is its bare name, an empty list is
// "[]". Strings are put between quotes without escaping, so a quote inside one cannot be told from
// its end.
std::string Term::debug() const {
  const Node& n = *node_;
  switch (n.type) {
    case Type::Int: return int_to_text(n.i);
    case Type::Real: return real_to_text(n.r);
    case Type::Str: return "\"" + n.s + "\"";
    case Type::List:
    case Type::Comp: {
      std::string s = n.type == Type::List ? "[" : std::string(n.functor.name());
      if (n.type == Type::Comp && n.kids.empty()) return s;
      if (n.type == Type::Comp) s += "(";
      for (std::size_t i = 0; i < n.kids.size(); ++i) {
        if (i) s += ",";
        s += n.kids[i].debug();
      }
      s += n.type == Type::List ? "]" : ")";
      return s;
    }
  }
  return {};
}

std::vector<Term> terms_of(const std::vector<std::string>& strings) {
  std::vector<Term> out;
  out.reserve(strings.size());
  for (const auto& s : strings) out.push_back(Term::string(s));
  return out;
}

// Throws std::logic_error at the first element that is no string, so callers unsure of the content
// must test it first, as match_strl does.
std::vector<std::string> strings_of(const Term& list) {
  std::vector<std::string> out;
  for (const Term& t : list.items()) out.push_back(t.as_string());
  return out;
}

std::vector<double> reals_of(const Term& list) {
  std::vector<double> out;
  for (const Term& t : list.items()) out.push_back(t.as_real());
  return out;
}

namespace so {
// The outputs are written after the shape test, so they keep their values on false. T must not
// itself be one of the outputs: the first assignment would replace it before t[1] is read.
bool match_parallelogramm(const Term& t, Term& a, Term& b, Term& c, Term& d) {
  if (!t.is(at::parallelogramm, 4)) return false;
  a = t[0];
  b = t[1];
  c = t[2];
  d = t[3];
  return true;
}
Term n(std::string name) { return mk(at::n, {Term::string(std::move(name))}); }
// Tests the argument's type as well as the functor, so the as_string calls behind it cannot throw.
bool is_n(const Term& t) { return t.is(at::n, 1) && t[0].is_string(); }
bool match_n(const Term& t, std::string& name) {
  if (!is_n(t)) return false;
  name = t[0].as_string();
  return true;
}
// For callers that already know T is a name; anything else throws. The reference lives in T's
// node.
const std::string& name_of(const Term& t) {
  if (!is_n(t)) throw std::logic_error("term is no name: " + t.debug());
  return t[0].as_string();
}
Term z(double x) { return mk(at::z, {Term::real(x)}); }
bool match_z(const Term& t, double& x) {
  if (!t.is(at::z, 1) || !t[0].is_real()) return false;
  x = t[0].as_real();
  return true;
}
// The points go into a single list argument, so the arity is 1 for any number of points.
Term poly(std::vector<Term> points) { return mk(at::poly, {Term::list(std::move(points))}); }
// Just the list itself is checked; its elements may be any terms.
bool match_poly(const Term& t, std::vector<Term>& points) {
  if (!t.is(at::poly, 1) || !t[0].is_list()) return false;
  points = t[0].items();
  return true;
}
Term neuz(std::vector<Term> items) { return mk(at::neuz, {Term::list(std::move(items))}); }
bool match_neuz(const Term& t, std::vector<Term>& items) {
  if (!t.is(at::neuz, 1) || !t[0].is_list()) return false;
  items = t[0].items();
  return true;
}
Term strl(const std::vector<std::string>& names) { return mk(at::strl, {Term::list(terms_of(names))}); }
bool match_strl(const Term& t, std::vector<std::string>& names) {
  if (!t.is(at::strl, 1) || !t[0].is_list()) return false;
  // The whole list is tested before strings_of runs, which would throw on a non-string; NAMES
  // stays untouched on false.
  for (const Term& e : t[0].items())
    if (!e.is_string()) return false;
  names = strings_of(t[0]);
  return true;
}
Term kon(std::string rule, Term rel, std::vector<Term> premises) {
  return mk(at::kon, {Term::string(std::move(rule)), std::move(rel), Term::list(std::move(premises))});
}
bool match_kon(const Term& t, std::string& rule, Term& rel, std::vector<Term>& premises) {
  if (!t.is(at::kon, 3) || !t[0].is_string() || !t[2].is_list()) return false;
  rule = t[0].as_string();
  rel = t[1];
  premises = t[2].items();
  return true;
}
Term zeile(std::int64_t level, std::string rule, Term statement, std::vector<Term> premises, Term aux, Term value) {
  return mk(at::zeile, {Term::integer(level), Term::string(std::move(rule)), std::move(statement),
                        Term::list(std::move(premises)), std::move(aux), std::move(value)});
}
bool match_zeile(const Term& t, std::int64_t& level, std::string& rule, Term& statement, std::vector<Term>& premises,
                 Term& aux, Term& value) {
  // Only the places read through typed accessors are tested; statement, aux and value may be any
  // terms. The level may be any 64-bit integer here, while the schema's zeile allows 32 bits.
  if (!t.is(at::zeile, 6) || !t[0].is_int() || !t[1].is_string() || !t[3].is_list()) return false;
  level = t[0].as_int();
  rule = t[1].as_string();
  statement = t[2];
  premises = t[3].items();
  aux = t[4];
  value = t[5];
  return true;
}
Term pr(double factor, std::string name) { return mk(at::pr, {Term::real(factor), Term::string(std::move(name))}); }
bool match_pr(const Term& t, double& factor, std::string& name) {
  if (!t.is(at::pr, 2) || !t[0].is_real() || !t[1].is_string()) return false;
  factor = t[0].as_real();
  name = t[1].as_string();
  return true;
}
}  // namespace so

namespace ao {
namespace {
Term reals(Atom f, std::initializer_list<double> xs) {
  std::vector<Term> a;
  a.reserve(xs.size());
  for (double x : xs) a.push_back(Term::real(x));
  return Term::compound(f, std::move(a));
}
// The number of outputs is also the arity asked for. Outputs are written one by one, so when a
// later argument is no real the earlier ones have already changed; callers must not use them after
// false.
bool get_reals(const Term& t, Atom f, std::initializer_list<double*> out) {
  if (!t.is(f, out.size())) return false;
  std::size_t i = 0;
  for (double* o : out) {
    if (!t[i].is_real()) return false;
    *o = t[i].as_real();
    ++i;
  }
  return true;
}
}  // namespace

Term r(double x) { return reals(at::r, {x}); }
bool match_r(const Term& t, double& x) { return get_reals(t, at::r, {&x}); }
Term p(double x, double y) { return reals(at::p, {x, y}); }
bool match_p(const Term& t, double& x, double& y) { return get_reals(t, at::p, {&x, &y}); }
Term v(double dx, double dy) { return reals(at::v, {dx, dy}); }
bool match_v(const Term& t, double& dx, double& dy) { return get_reals(t, at::v, {&dx, &dy}); }
Term s(Term p, Term v) { return Term::compound(at::s, {std::move(p), std::move(v)}); }
Term h(Term p, Term v) { return Term::compound(at::h, {std::move(p), std::move(v)}); }
Term g(Term p, Term v) { return Term::compound(at::g, {std::move(p), std::move(v)}); }
namespace {
// The two parts are handed out as they are, whatever their shape; the overloads with four doubles
// go on to demand p and v inside.
bool match_two(const Term& t, Atom f, Term& a, Term& b) {
  if (!t.is(f, 2)) return false;
  a = t[0];
  b = t[1];
  return true;
}
}  // namespace
bool match_s(const Term& t, Term& p, Term& v) { return match_two(t, at::s, p, v); }
bool match_h(const Term& t, Term& p, Term& v) { return match_two(t, at::h, p, v); }
bool match_g(const Term& t, Term& p, Term& v) { return match_two(t, at::g, p, v); }
Term h(double x, double y, double dx, double dy) { return h(p(x, y), v(dx, dy)); }
Term g(double x, double y, double dx, double dy) { return g(p(x, y), v(dx, dy)); }
namespace {
// The parts are tested from left to right, so x and y may already be set when the second part
// turns out not to be a v.
bool match_pv(const Term& t, Atom f, double& x, double& y, double& dx, double& dy) {
  return t.is(f, 2) && match_p(t[0], x, y) && match_v(t[1], dx, dy);
}
}  // namespace
bool match_h(const Term& t, double& x, double& y, double& dx, double& dy) { return match_pv(t, at::h, x, y, dx, dy); }
bool match_g(const Term& t, double& x, double& y, double& dx, double& dy) { return match_pv(t, at::g, x, y, dx, dy); }
// The centre may be any term, but match_k below accepts a centre of the form p(x, y) alone.
Term k(Term centre, double radius) { return Term::compound(at::k, {std::move(centre), Term::real(radius)}); }
Term k(double mx, double my, double radius) { return k(p(mx, my), radius); }
bool match_k(const Term& t, double& mx, double& my, double& radius) {
  // The radius is tested before match_p runs, so a wrong radius leaves all three outputs alone.
  if (!t.is(at::k, 2) || !t[1].is_real() || !match_p(t[0], mx, my)) return false;
  radius = t[1].as_real();
  return true;
}
Term strf(double f) { return reals(at::strf, {f}); }
bool match_strf(const Term& t, double& f) { return get_reals(t, at::strf, {&f}); }
Term polya(const std::vector<double>& coords) {
  std::vector<Term> a;
  a.reserve(coords.size());
  for (double c : coords) a.push_back(Term::real(c));
  return Term::compound(at::polya, {Term::list(std::move(a))});
}
bool match_polya(const Term& t, std::vector<double>& coords) {
  if (!t.is(at::polya, 1) || !t[0].is_list()) return false;
  // Collected aside and moved over at the end, so COORDS keeps its old content when an element is
  // no real. An empty list matches and empties COORDS.
  std::vector<double> out;
  for (const Term& c : t[0].items()) {
    if (!c.is_real()) return false;
    out.push_back(c.as_real());
  }
  coords = std::move(out);
  return true;
}
Term nil() { return Term(); }
Term tr(double dx, double dy) { return reals(at::tr, {dx, dy}); }
bool match_tr(const Term& t, double& dx, double& dy) { return get_reals(t, at::tr, {&dx, &dy}); }
Term str(double cx, double cy, double f) { return reals(at::str, {cx, cy, f}); }
bool match_str(const Term& t, double& cx, double& cy, double& f) { return get_reals(t, at::str, {&cx, &cy, &f}); }
Term rot(double cx, double cy, double a) { return reals(at::rot, {cx, cy, a}); }
bool match_rot(const Term& t, double& cx, double& cy, double& a) { return get_reals(t, at::rot, {&cx, &cy, &a}); }
Term ps(double cx, double cy) { return reals(at::ps, {cx, cy}); }
bool match_ps(const Term& t, double& cx, double& cy) { return get_reals(t, at::ps, {&cx, &cy}); }
// Four reals directly under the functor, unlike g, which wraps them in p and v; match_g therefore
// does not accept a gs term.
Term gs(double x, double y, double dx, double dy) { return reals(at::gs, {x, y, dx, dy}); }
bool match_gs(const Term& t, double& x, double& y, double& dx, double& dy) {
  return get_reals(t, at::gs, {&x, &y, &dx, &dy});
}
// The order is centre, factor, then shift, and must stay the same in match_str_tr, as five reals
// in another order would still match.
Term str_tr(double cx, double cy, double f, double dx, double dy) { return reals(at::str_tr, {cx, cy, f, dx, dy}); }
bool match_str_tr(const Term& t, double& cx, double& cy, double& f, double& dx, double& dy) {
  return get_reals(t, at::str_tr, {&cx, &cy, &f, &dx, &dy});
}
}  // namespace ao
